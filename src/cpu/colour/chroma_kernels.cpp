// The reference kernels that move and interpolate rows of chroma.
#include "catalogue/colour.h"
#include "cpu/colour/interpolation.h"
#include "cpu/colour/row_kernels.h"
#include "cpu/colour/ycbcr.h"

namespace orx {

using namespace colour;

namespace {

using Planes = SourceRow<Planar444>;
using Pairs = SourceRow<PseudoPlanar444>;
using OutPlanes = DestinationRow<Planar444>;
using OutPairs = DestinationRow<PseudoPlanar444>;

// Takes every kStep-th of `count` samples and writes it kCopies times.
template <int kStep, int kCopies, class From, class To>
void resample(const From src, const To dst, Index count) {
  // count is in source samples, and a last incomplete step still yields one: with kStep 2 and
  // count 5, samples 0, 2 and 4 are taken.
  for (Index i = 0; i * kStep < count; ++i) {
    const Chroma sample = src.chroma(i * kStep);
    for (int copy = 0; copy < kCopies; ++copy) dst.setChroma(i * kCopies + copy, sample);
  }
}

}  // namespace

// Drops every second byte without averaging. An odd count rounds up, so 5 bytes give 3.
void downsample_horizontalC(const uint8_t* src, uint8_t* dst, uint32_t count) {
  for (Index i = 0; 2 * i < count; ++i) dst[i] = src[2 * i];
}

// count is in pairs: 4 pairs give pairs 0 and 2, which are source bytes 0, 1, 4 and 5.
void downsample_horizontal_iC(const uint8_t* src, uint8_t* dst, uint32_t count) {
  resample<2, 1>(Pairs{.first = src}, OutPairs{.first = dst}, count);
}

void downsample_and_interleave_horizontalC(const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t count) {
  resample<2, 1>(Planes{.first = cb, .second = cr}, OutPairs{.first = dst}, count);
}

// count is the length of each source plane. Every sample is written twice, so dst takes 4 * count
// bytes.
void upsample_and_interleave_horizontalC(const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t count) {
  resample<1, 2>(Planes{.first = cb, .second = cr}, OutPairs{.first = dst}, count);
}

void downsample_and_deinterleave_horizontalC(const uint8_t* src, uint8_t* cb, uint8_t* cr, uint32_t count) {
  resample<2, 1>(Pairs{.first = src}, OutPlanes{.first = cb, .second = cr}, count);
}

void upsample_and_deinterleave_horizontalC(const uint8_t* src, uint8_t* cb, uint8_t* cr, uint32_t count) {
  resample<1, 2>(Pairs{.first = src}, OutPlanes{.first = cb, .second = cr}, count);
}

void iorx_yuv_deinterleave_cbcrC(const uint8_t* src, uint32_t count, uint8_t* cb, uint8_t* cr) {
  resample<1, 1>(Pairs{.first = src}, OutPlanes{.first = cb, .second = cr}, count);
}

void iorx_yuv_interleave_chromaC(uint8_t* dst, uint32_t count, const uint8_t* cb, const uint8_t* cr) {
  resample<1, 1>(Planes{.first = cb, .second = cr}, OutPairs{.first = dst}, count);
}

// src serves as both rows, so no second row of chroma takes part. The doubling is done in Index
// rather than in the uint32_t of count.
void chroma_up_hori_planarC(const uint8_t* src, uint8_t* dst, uint32_t count) {
  interpolateRow<1>(src, src, dst, 2 * Index{count});
}

void chroma_up_2d_planarC(const uint8_t* nearer, const uint8_t* farther, uint8_t* dst, uint32_t count) {
  interpolateRow<1>(nearer, farther, dst, 2 * Index{count});
}

// count is in pairs, hence 2 * count bytes. Each byte meets the one at the same place in the other
// row, so the two chroma components never mix.
void chroma_up_vertC(const uint8_t* nearer, const uint8_t* farther, uint8_t* dst, uint32_t count) {
  for (Index i = 0; i < 2 * Index{count}; ++i) dst[i] = blend(nearer[i], farther[i]);
}

// count is passed on as it stands, where the planar kernels pass twice theirs, so the two counts
// are not interchangeable.
void chroma_up_horiC(const uint8_t* src, uint8_t* dst, uint32_t count) { interpolateRow<2>(src, src, dst, count); }

void chroma_up_2dC(const uint8_t* nearer, const uint8_t* farther, uint8_t* dst, uint32_t count) {
  interpolateRow<2>(nearer, farther, dst, count);
}

void yuva_to_yC(const uint8_t* src, uint8_t* dstY, uint32_t width) {
  convertPixels<Bytes<4>, Bytes<1>>(src, dstY, width);
}

void yuva_to_yyuvC(const uint8_t* src, uint8_t* dstY, uint8_t* dstUV, uint32_t width) {
  yuva_to_yC(src, dstY, width);
  // Both chroma bytes come from the even pixel of each two: x = 4 takes byte 1 of pixel 4, and x =
  // 5 takes byte 2 of pixel 4. Exactly width bytes are written, so an odd width ends on a byte 1
  // without its partner.
  for (Index x = 0; x < width; ++x) dstUV[x] = Bytes<4>::load(src, x - x % 2)[1 + x % 2];
}

}  // namespace orx
