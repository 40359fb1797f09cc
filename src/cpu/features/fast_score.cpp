// Scores and non-maximum suppression of FAST corners. The corners themselves come from the public detectors, so they
// are found by whichever column the mode chose for those.
#include "catalogue/features.h"
#include "cpu/features/fast.h"
#include "support/log.h"

namespace orx {
namespace {

using namespace features;

using ScoreKernel = int32_t(const uint8_t* centre, const int32_t* offsets, int32_t barrier);

// The largest barrier at which a corner passes, by bisection. It passes at `barrier`, and nothing passes at 255.
template <int kArc>
int32_t bisectScore(const uint8_t* centre, const int32_t* offsets, int32_t barrier) {
  int32_t passes = clampBarrier(barrier), fails = 255;
  while (fails - passes > 1) {
    const int32_t middle = (passes + fails) / 2;
    (isCorner<kArc>(centre, offsets, middle) ? passes : fails) = middle;
  }
  return passes;
}

struct ScoredCorners {
  uint32_t* xy;
  uint32_t* scores;

  Index x(Index i) const { return xy[2 * i]; }
  Index y(Index i) const { return xy[2 * i + 1]; }
};

void scoreCorners(ScoreKernel* kernel, Image<const uint8_t> src, int32_t barrier, ScoredCorners corners, Index count) {
  // The kernels take 32-bit offsets. Where rows are too far apart for those, they get a copy of the neighbourhood.
  constexpr Index kSide = 2 * kRingRadius + 1;
  uint8_t pixels[kSide * kSide];
  const Image patch(pixels, kSide, kSide);
  const bool direct = ringOffset(1, src.stride) <= INT32_MAX;
  const auto offsets = ringOffsets<int32_t>(direct ? src.stride : patch.stride);

  for (Index i = 0; i < count; ++i) {
    const Index x = corners.x(i), y = corners.y(i);
    if (!direct) copy(src.crop(x - kRingRadius, y - kRingRadius, kSide, kSide), patch);
    corners.scores[i] = kernel(direct ? &src(x, y) : &patch(kRingRadius, kRingRadius), offsets.data(), barrier);
  }
}

// Copies the corners that score higher than all their neighbours, and returns their number. The list is in scan
// order, so one cursor for each of a corner's three rows, which only ever advances, finds the neighbours.
uint32_t suppress(ScoredCorners found, Index count, ScoredCorners kept) {
  const auto place = [&](Index i) { return std::pair(found.y(i), found.x(i)); };
  Index cursors[3] = {}, survivors = 0;
  for (Index i = 0; i < count; ++i) {
    const auto [y, x] = place(i);
    bool beaten = false;
    for (Index row = 0; row < 3 && !beaten; ++row) {
      const std::pair first(y - 1 + row, x - 1), last(y - 1 + row, x + 1);
      Index& cursor = cursors[row];
      while (cursor < count && place(cursor) < first) ++cursor;
      for (Index j = cursor; j < count && place(j) <= last; ++j) beaten |= j != i && found.scores[j] >= found.scores[i];
    }
    if (beaten) continue;
    std::copy_n(found.xy + 2 * i, 2, kept.xy + 2 * survivors);
    kept.scores[survivors++] = found.scores[i];
  }
  return survivors;
}

template <class Detector, class... Mask>
void detectAndScore(Detector detector, ScoreKernel* kernel, Image<const uint8_t> src, int32_t barrier, uint32_t border,
                    ScoredCorners result, uint32_t capacity, uint32_t* count, bool suppressing, uint32_t* tempBuf,
                    Mask... mask) {
  if (suppressing) ORX_CHECK(tempBuf);
  if (src.stride == 0) src.stride = src.width;
  const ScoredCorners found = suppressing ? ScoredCorners{tempBuf, tempBuf + 2 * Index{capacity}} : result;
  detector(src.data, src.width, src.height, src.stride, barrier, border, found.xy, capacity, count, mask...);
  scoreCorners(kernel, src, clampBarrier(barrier), found, *count);
  if (suppressing) *count = suppress(found, *count, result);
}

}  // namespace

int32_t fast9_corner_scoreC(const uint8_t* centre, const int32_t* offsets, int32_t barrier) {
  return bisectScore<9>(centre, offsets, barrier);
}

int32_t fast10_corner_scoreC(const uint8_t* centre, const int32_t* offsets, int32_t barrier) {
  return bisectScore<10>(centre, offsets, barrier);
}

void orxCornerFast9Scoreu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                            uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax, uint32_t* nCorners) {
  orxCornerFast9Scoreu8_v2C(src, width, height, stride, barrier, border, xy, scores, nCornersMax, nCorners, 0, nullptr);
}

void orxCornerFast9InMaskScoreu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                                  uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax,
                                  uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  orxCornerFast9InMaskScoreu8_v2C(src, width, height, stride, barrier, border, xy, scores, nCornersMax, nCorners, mask,
                                  maskWidth, maskHeight, 0, nullptr);
}

void orxCornerFast9Scoreu8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                               uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax,
                               uint32_t* nCorners, uint32_t nmsEnabled, uint32_t* tempBuf) {
  detectAndScore(orxCornerFast9u8, fast9_corner_score_, {src, width, height, stride}, barrier, border, {xy, scores},
                 nCornersMax, nCorners, nmsEnabled, tempBuf);
}

void orxCornerFast9InMaskScoreu8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                     int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                     uint32_t nCornersMax, uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth,
                                     uint32_t maskHeight, uint32_t nmsEnabled, uint32_t* tempBuf) {
  detectAndScore(orxCornerFast9InMasku8, fast9_corner_score_, {src, width, height, stride}, barrier, border,
                 {xy, scores}, nCornersMax, nCorners, nmsEnabled, tempBuf, mask, maskWidth, maskHeight);
}

void orxCornerFast10Scoreu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                             uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax, uint32_t* nCorners,
                             uint32_t nmsEnabled, uint32_t* tempBuf) {
  detectAndScore(orxCornerFast10u8, fast10_corner_score_, {src, width, height, stride}, barrier, border, {xy, scores},
                 nCornersMax, nCorners, nmsEnabled, tempBuf);
}

void orxCornerFast10InMaskScoreu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                   int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                   uint32_t nCornersMax, uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth,
                                   uint32_t maskHeight, uint32_t nmsEnabled, uint32_t* tempBuf) {
  detectAndScore(orxCornerFast10InMasku8, fast10_corner_score_, {src, width, height, stride}, barrier, border,
                 {xy, scores}, nCornersMax, nCorners, nmsEnabled, tempBuf, mask, maskWidth, maskHeight);
}

}  // namespace orx
