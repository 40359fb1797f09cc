// Combining planes and extracting channels: the drivers that both CPU columns share.
#pragma once

#include "cpu/colour/pixels.h"
#include "orvix/colour.h"
#include "support/log.h"

namespace orx::colour {

// The row kernels of the reference column. Each handles the elements `begin` to `end` - 1.
struct ByteMover {
  template <int kCount>
  static void combine(const std::array<const uint8_t*, kCount> planes, uint8_t* dst, Index end, Index begin = 0) {
    for (Index x = begin; x < end; ++x) {
      for (int i = 0; i < kCount; ++i) dst[x * kCount + i] = planes[i][x];
    }
  }

  // Takes the byte at `offset` from each group of kPitch.
  template <int kPitch>
  static void gather(const uint8_t* src, int offset, uint8_t* dst, Index end, Index begin = 0) {
    for (Index x = begin; x < end; ++x) dst[x] = src[x * kPitch + offset];
  }
};

struct SwapPair {
  static Channels scalar(Channels pair) { return {pair[1], pair[0]}; }
};

template <class Mover, int kCount>
orxStatus combinePlanes(const Source (&planes)[kCount], Destination dst, Index width, Index height) {
  const Image out = dst.pixels<Bytes<kCount>>(width, height);
  for (Index y = 0; y < height; ++y) {
    std::array<const uint8_t*, kCount> rows;
    for (int i = 0; i < kCount; ++i) rows[i] = planes[i].rows(width, height).row(y);
    Mover::template combine<kCount>(rows, out.row(y), width);
  }
  return ORVIX_SUCCESS;
}

// The texts of the kernels' checks are part of the interface, down to their blanks.
#define ORX_YUV_CHANNEL_TEXT                                                  \
  "(((srcChannel >= ORVIX_CHANNEL_0) && (srcChannel <= ORVIX_CHANNEL_2)) || " \
  "((srcChannel >= ORVIX_CHANNEL_Y) && (srcChannel <= ORVIX_CHANNEL_V)))"
#define ORX_EVEN_YUV_TEXT "!(srcHeight & 0x1) && !(srcWidth & 0x1) && " ORX_YUV_CHANNEL_TEXT
inline constexpr char kRgbConditions[] =
    "(srcStride >= srcWidth*3) && (dstStride >= srcWidth) && "
    "(((srcChannel >= ORVIX_CHANNEL_0)&&(srcChannel <= ORVIX_CHANNEL_2)) || "
    "((srcChannel >= ORVIX_CHANNEL_R)&&(srcChannel <= ORVIX_CHANNEL_B)))";
inline constexpr char kRgbaConditions[] =
    "(srcStride >= srcWidth*4) && (dstStride >= srcWidth) && "
    "(srcChannel >= ORVIX_CHANNEL_0) && (srcChannel <= ORVIX_CHANNEL_A)";
inline constexpr char kPseudoPlanarConditions[] =
    "src2 && (src2Stride >= srcWidth ) && (src1Stride >= srcWidth ) && " ORX_EVEN_YUV_TEXT;
inline constexpr char kPackedConditions[] = "( srcStride >= srcWidth*2) && !(srcWidth & 0x1) && " ORX_YUV_CHANNEL_TEXT;
inline constexpr char kTightPackedConditions[] =
    "(srcStride >= srcWidth*2) && !(srcWidth & 0x1) && " ORX_YUV_CHANNEL_TEXT;
inline constexpr char kPlanar420Conditions[] =
    "src2 && (src1Stride>=srcWidth) && (src2Stride*2>=srcWidth) && src3 && (src3Stride*2>=srcWidth) && " ORX_EVEN_YUV_TEXT;
inline constexpr char kPlanar444Conditions[] =
    "src2 && (src1Stride>=srcWidth) && (src2Stride>=srcWidth) && src3 && (src3Stride>=srcWidth) && " ORX_EVEN_YUV_TEXT;
#undef ORX_EVEN_YUV_TEXT
#undef ORX_YUV_CHANNEL_TEXT

// What every extraction kernel is asked, besides its source planes. The destination's stride has no default.
struct Extraction {
  Index width, height;
  orxChannelType channel;
  uint8_t* dst;
  uint32_t dstStride;

  // The channel's place among the `count` that have names from `firstName` on; negative when it is none of them.
  int component(orxChannelType firstName, uint32_t count) const {
    const uint32_t number = channel, place = number > ORVIX_CHANNEL_3 ? number - firstName : number;
    return place < count ? static_cast<int>(place) : -1;
  }
  int yuvComponent() const { return component(ORVIX_CHANNEL_Y, 3); }
  bool hasEvenSize() const { return width % 2 == 0 && height % 2 == 0; }

  // Writes the byte at `offset` of each group of kPitch.
  template <class Mover, int kPitch>
  orxStatus take(Image<const uint8_t> src, int offset = 0) const {
    const Index dstWidth = src.width / kPitch, dstHeight = src.height;
    ORX_CHECK(dstHeight <= 1 || dstStride >= dstWidth, ORVIX_BAD_ARGUMENT);
    const Image out(dst, dstWidth, dstHeight, dstStride);
    if constexpr (kPitch == 1) {
      copy(src, out);
    } else {
      for (Index y = 0; y < dstHeight; ++y) Mover::template gather<kPitch>(src.row(y), offset, out.row(y), dstWidth);
    }
    return ORVIX_SUCCESS;
  }
};

inline bool holdsItsRows(Image<const uint8_t> plane) {
  return plane.stride >= plane.width && plane.stride <= UINT32_MAX;
}

template <class Mover, int kBytes>
orxStatus extractFromRgb(Source src, const Extraction& job) {
  const Image pixels = src.rows(job.width * kBytes, job.height);
  const int component = job.component(ORVIX_CHANNEL_R, kBytes);
  ORX_CHECK_AS(kBytes == 3 ? kRgbConditions : kRgbaConditions,
               holdsItsRows(pixels) && job.dstStride >= job.width && component >= 0, ORVIX_BAD_ARGUMENT);
  return job.take<Mover, kBytes>(pixels, component);
}

// Where U lies in a pair of NV12 or NV21, and where the first luma byte lies in a group of UYVY or YUYV.
inline constexpr int kNv12 = 0, kNv21 = 1, kUyvy = 1, kYuyv = 0;

template <class Mover>
orxStatus extractFromPseudoPlanar(int uOffset, Source y, Source uv, const Extraction& job) {
  const Image luma = y.rows(job.width, job.height), pairs = uv.rows(job.width, job.height / 2);
  const int component = job.yuvComponent();
  ORX_CHECK_AS(kPseudoPlanarConditions,
               uv.data && holdsItsRows(luma) && holdsItsRows(pairs) && job.hasEvenSize() && component >= 0,
               ORVIX_BAD_ARGUMENT);
  return component == 0 ? job.take<Mover, 1>(luma) : job.take<Mover, 2>(pairs, component == 1 ? uOffset : 1 - uOffset);
}

template <class Mover>
orxStatus extractFromPacked(int lumaOffset, Source src, const Extraction& job,
                            const char* conditions = kPackedConditions) {
  const Image groups = src.rows(2 * job.width, job.height);
  const int component = job.yuvComponent();
  ORX_CHECK_AS(conditions, holdsItsRows(groups) && job.width % 2 == 0 && component >= 0, ORVIX_BAD_ARGUMENT);
  return component == 0 ? job.take<Mover, 2>(groups, lumaOffset)
                        : job.take<Mover, 4>(groups, 2 * component - 1 - lumaOffset);
}

}  // namespace orx::colour
