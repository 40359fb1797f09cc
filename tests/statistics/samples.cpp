/*
 * Builds sample calls for the image statistics entries: differences, histograms, local
 * normalisation, integrals and foreground search. A sample asks s for sizes, makes inputs and
 * outputs to fit them, and hands the entry and its arguments to s.call. Entries with the same
 * argument order share a helper template, which gets the entry as a parameter. Sizes, strides and
 * buffers have to agree, so a change to one has to be followed through the whole call.
 */
#include <tuple>

#include "catalogue/statistics.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

template <class In, class Out>
void differenceSample(Sample& s, void (*entry)(const In*, const In*, uint32_t, uint32_t, uint32_t, Out*, uint32_t)) {
  const auto [width, height] = s.size();
  const auto first = s.input<In>(width, height);
  // The entry takes one stride for both sources, so the second image has to be laid out with the
  // first one's.
  const auto second = s.input<In>(width, height, {.stride = first.stride});
  const auto dst = s.output<Out>(width, height);
  s.call(entry, first, second, width, height, first.stride, dst, dst.stride);
}

ORX_SAMPLE(ImageDiffu8) { differenceSample(s, orxImageDiffu8_v2); }
ORX_SAMPLE(ImageDiffs16) { differenceSample(s, orxImageDiffs16); }
ORX_SAMPLE(ImageDifff32) { differenceSample(s, orxImageDifff32); }
ORX_SAMPLE(ImageDiffu8f32) { differenceSample(s, orxImageDiffu8f32); }
ORX_SAMPLE(ImageDiffu8s8) { differenceSample(s, orxImageDiffu8s8); }

// A rectangle in the bottom right corner of its image, next to the guard page.
struct Corner {
  // Members are initialised in the order of their declaration: x and y have to come before the
  // image's size, and that before the image, as each is computed from the ones ahead.
  int32_t x, y;
  // With x = 3 and a rectangle 16 wide the image is 19 wide, so a read past the rectangle's last
  // column also leaves the row.
  uint32_t imageWidth, imageHeight;
  Buffer<uint8_t> image;

  Corner(Sample& s, Size size, Layout layout = {})
      : x(s.pick({0, 0, 3})),
        y(s.pick({0, 0, 2})),
        imageWidth(x + size.width),
        imageHeight(y + size.height),
        image(s.input<uint8_t>(imageWidth, imageHeight, layout)) {}
};

template <class Entry, class... Rest>
void rectangleSample(Sample& s, Entry entry, Rest... rest) {
  const Size size = s.size({2, 1});
  // The call passes the image's width but no stride, so the rows have to be packed.
  const Corner at(s, size, {.packed = true});
  const auto [x, width] = s.span(at.x, size.width, at.imageWidth);
  // No image height is passed either, so the entry has nothing to check y against.
  const int32_t y = s.position(at.y, size.height, kUnbounded);
  s.call(entry, at.image, at.imageWidth, x, y, width, size.height, rest...);
}

ORX_SAMPLE(ImageIntensityStats) {
  s.budget(0.8);
  rectangleSample(s, orxImageIntensityStats, s.output<float>(1), s.output<float>(1));
}

ORX_SAMPLE(ImageIntensityStats_v2) {
  rectangleSample(s, orxImageIntensityStats_v2, s.output<float>(1), s.output<float>(1),
                  s.pick({ORVIX_VARIANCE_BIASED, ORVIX_VARIANCE_UNBIASED}));
}

ORX_SAMPLE(ImageIntensityHistogram) { rectangleSample(s, orxImageIntensityHistogram, s.output<uint32_t>(256)); }

// One image to another that is `border` larger each way.
template <class Out>
void imageSample(Sample& s, void (*entry)(const uint8_t*, uint32_t, uint32_t, uint32_t, Out*, uint32_t),
                 uint32_t border) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<Out>(width + border, height + border);
  s.call(entry, src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(ImageHistogramEqualizeu8) {
  s.budget(6.0);
  s.withoutScratch(WithoutScratch::kCompletes);
  imageSample(s, orxImageHistogramEqualizeu8, 0);
}

template <class Entry, class... Factor>
void gridSample(Sample& s, Entry entry, Factor... factor) {
  const auto [width, height] = s.size();
  // 300 bins are more than a byte has values. The output grows with all three picks: 256 bins in 8
  // by 8 cells need 16384 floats.
  const uint32_t bins = s.pick({256, 59, 1, 300}), columns = s.pick({8, 1, 3}), rows = s.pick({8, 1, 2});
  const auto src = s.input<uint8_t>(width, height);
  s.call(entry, src, width, height, src.stride, bins, columns, rows, s.output<float>(bins * columns * rows), factor...);
}

ORX_SAMPLE(ImageSpatialHistogramu8) { gridSample(s, orxImageSpatialHistogramu8); }
ORX_SAMPLE(ImageSpatialHistogramu8_v2) { gridSample(s, orxImageSpatialHistogramu8_v2, s.pick({7.0f, 0.0f})); }

template <class In, class Out, class Entry>
void localBoxSample(Sample& s, Entry entry, Tolerance tolerance) {
  const auto [width, height] = s.size();
  // The box size sets the size of no buffer, so it may be even, wider than the image, or
  // UINT32_MAX, where adding to it would wrap around.
  const uint32_t columns = s.pick({11u, 1u, 2u, 5u, 40u, UINT32_MAX}), rows = s.pick({11u, 1u, 3u, 4u, UINT32_MAX});
  const auto src = s.input<In>(width, height);
  const auto dst = s.output<Out>(width, height).tolerate(tolerance, "halves and the inverse root round differently");
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(entry, src, width, height, src.stride, columns, rows, s.pick({1, 0}), dst, dst.stride);
}

ORX_SAMPLE(NormalizeLocalBoxu8) { localBoxSample<uint8_t, int8_t>(s, orxNormalizeLocalBoxu8, {.absolute = 1}); }
ORX_SAMPLE(NormalizeLocalBoxf32) { localBoxSample<float, float>(s, orxNormalizeLocalBoxf32, {.relative = 1e-6}); }

ORX_SAMPLE(IntegrateImageu8) {
  s.budget(1.9);
  imageSample(s, orxIntegrateImageu8_v2, 1);
}

ORX_SAMPLE(IntegrateImageu8u64) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto sums = s.output<uint32_t>(width, height);
  const auto squares = s.output<uint64_t>(width, height);
  s.call(orxIntegrateImageu8u64, src, width, height, src.stride, sums, squares, sums.stride, squares.stride);
}

ORX_SAMPLE(TiltedIntegralu8s32) {
  s.withoutScratch(WithoutScratch::kUntouched);
  imageSample(s, orxTiltedIntegralu8s32, 1);
}

// A patch of a fixed size, in the corner.
template <class Entry>
void fixedPatchSample(Sample& s, Entry entry, uint32_t side) {
  const Corner at(s, {side, side});
  // The call has no stride for the outputs, so they are single runs: a side of 12 takes 13 * 13 =
  // 169 entries each, a side of 18 takes 361.
  const auto sums = s.output<uint32_t>((side + 1) * (side + 1)), squares = s.output<uint32_t>((side + 1) * (side + 1));
  const int32_t x = s.position(at.x, side, at.imageWidth), y = s.position(at.y, side, at.imageHeight);
  s.call(entry, at.image, at.imageWidth, at.imageHeight, at.image.stride, x, y, sums, squares);
}

ORX_SAMPLE(IntegratePatch12x12u8) { fixedPatchSample(s, orxIntegratePatch12x12u8_v2, 12); }
ORX_SAMPLE(IntegratePatch18x18u8) { fixedPatchSample(s, orxIntegratePatch18x18u8_v2, 18); }

// A patch of any size, in the corner, and its place and size as the call is given them.
struct CornerPatch : Corner {
  // The base's x and y keep the place that the image was built around; these are what the entry is
  // told, as s.span returns them.
  int32_t patchX, patchY;
  uint32_t patchW, patchH;

  CornerPatch(Sample& s, Size size) : Corner(s, size) {
    std::tie(patchX, patchW) = s.span(x, size.width, imageWidth);
    std::tie(patchY, patchH) = s.span(y, size.height, imageHeight);
  }
};

ORX_SAMPLE(IntegratePatchu8) {
  const Size size = s.size();
  // This entry takes no output stride, so each output is one run: 16 by 8 pixels need 17 * 9 = 153
  // entries.
  const size_t entries = (size.width + 1) * (size.height + 1);
  const auto sums = s.output<uint32_t>(entries), squares = s.output<uint32_t>(entries);
  const CornerPatch at(s, size);
  s.call(orxIntegratePatchu8_v2, at.image, at.imageWidth, at.imageHeight, at.image.stride, at.patchX, at.patchY,
         at.patchW, at.patchH, sums, squares);
}

ORX_SAMPLE(IntegratePatchu8_v3) {
  const auto [width, height] = s.size();
  const auto sums = s.output<uint32_t>(width + 1, height + 1), squares = s.output<uint32_t>(width + 1, height + 1);
  const CornerPatch at(s, {width, height});
  s.call(orxIntegratePatchu8_v3, at.image, at.imageWidth, at.imageHeight, at.image.stride, at.patchX, at.patchY,
         at.patchW, at.patchH, sums, sums.stride, squares, squares.stride);
}

ORX_SAMPLE(IntegrateImageLineu8) {
  const uint16_t width = s.length(640);
  s.call(orxIntegrateImageLineu8, s.input<uint8_t>(width), width, s.output<uint32_t>(1), s.output<uint32_t>(1));
}

// The length is fixed, so none is passed. 64 bytes add up to at most 16320, which a uint16_t
// holds; their squares can reach 4161600 and need the uint32_t.
ORX_SAMPLE(IntegrateImageLine64u8) {
  s.call(orxIntegrateImageLine64u8, s.input<uint8_t>(64), s.output<uint16_t>(1), s.output<uint32_t>(1));
}

ORX_SAMPLE(IntegrateImageYCbCr420PseudoPlanaru8) {
  const auto [width, height] = s.size({2, 2});
  const auto luma = s.input<uint8_t>(width, height);
  // Cb and Cr share this plane, so a row holds two half-width rows' worth of bytes. Its stride is
  // picked apart from the luma's.
  const auto chroma = s.input<uint8_t>(width / 2 * 2, height / 2, {.stride = width + s.pick({0, 5})});
  const auto y = s.output<uint32_t>(width + 1, height + 1);
  const auto cb = s.output<uint32_t>(width / 2 + 1, height / 2 + 1);
  const auto cr = s.output<uint32_t>(width / 2 + 1, height / 2 + 1);
  // These are the places, counted from 0, of the three output strides in the call. The buffers are
  // made for width + 1 or width / 2 + 1 entries a row, so a 0 there could claim more than they
  // hold.
  s.keep({9, 10, 11}, "an output stride of 0 means rows of srcWidth + 8 entries");
  s.call(orxIntegrateImageYCbCr420PseudoPlanaru8, luma, chroma, width, height, luma.stride, chroma.stride, y, cb, cr,
         y.stride, cb.stride, cr.stride);
}

// The integrals of the scene, and of the same with a bright square in the middle.
std::pair<Buffer<uint32_t>, Buffer<uint32_t>> integralPair(Sample& s, uint32_t width, uint32_t height) {
  const auto background = s.input<uint32_t>(width + 1, height + 1);
  // The foreground entry takes one stride for a background plane and its frame, so the two have to
  // share it.
  const auto frame = s.input<uint32_t>(width + 1, height + 1, {.stride = background.stride});
  for (const auto& integral : {background, frame}) {
    auto plane =
        Picture<uint8_t>::from(width, height, [](Index x, Index y) { return syntheticScene().view().clamped(x, y); });
    // Zeros are the whole answer when the plane is empty, as for the chroma of an image 1 pixel
    // wide, where 1 / 2 gives 0 columns.
    fill(integral.view(), 0);
    if (plane.pixels.empty()) continue;
    // The loop runs over copies of the two handles, so the frame is told by its data pointer. For
    // 16 by 8 pixels the square starts at (4, 2) and is 8 by 4.
    if (integral.data == frame.data) fill(plane.view().crop(width / 4, height / 4, width / 2, height / 2), 255);
    // The input is made by the library's own entry, called directly and not through s.call.
    orxIntegrateImageu8_v2(plane, width, height, 0, integral, integral.stride);
  }
  return {background, frame};
}

ORX_SAMPLE(FindForegroundIntegrateImageYCbCr420u32) {
  const auto [width, height] = s.size();
  const auto [bgY, fgY] = integralPair(s, width, height);
  const auto [bgCb, fgCb] = integralPair(s, width / 2, height / 2);
  const auto [bgCr, fgCr] = integralPair(s, width / 2, height / 2);
  const uint32_t columns = s.between(1u, width + 1, width / 8), rows = s.between(1u, height + 1, height / 8);
  const auto mask = s.output<uint8_t>(columns, rows);
  s.call(orxFindForegroundIntegrateImageYCbCr420u32, bgY, bgCb, bgCr, fgY, fgCb, fgCr, width, height, bgY.stride,
         bgCb.stride, bgCr.stride, mask, columns, rows, mask.stride, s.pick({10.0f, 0.0f}));
}

}  // namespace
}  // namespace orx::test
