/*
 * Finds the least and the greatest element of an image, and where each is first met, in one pass
 * over the rows. searchVectors feeds the columns that fill whole registers to two Trackers, one
 * ordered by Lower and one by Higher. endRow must follow the last add of a row, because it ties an
 * improvement to that row; locate comes after all rows. findFirst then has improveExtremes look
 * through the columns left at the right, and reports both results.
 */
#include "cpu/arithmetic/extremes.h"

#include <bit>

#include "catalogue/arithmetic.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace arithmetic;
using namespace neon;

// Floats are compared and selected, because FMIN and FMINNM would let a NaN replace the best value.
struct Lower {
  // Strict, so an equal value in a later row does not displace the earlier one.
  static bool beats(auto candidate, auto best) { return candidate < best; }
  static auto pick(auto best, auto candidate) { return min(best, candidate); }
  static float32x4_t pick(float32x4_t best, float32x4_t candidate) {
    return vbslq_f32(vcltq_f32(candidate, best), candidate, best);
  }
};

struct Higher {
  static bool beats(auto candidate, auto best) { return candidate > best; }
  static auto pick(auto best, auto candidate) { return max(best, candidate); }
  static float32x4_t pick(float32x4_t best, float32x4_t candidate) {
    return vbslq_f32(vcgtq_f32(candidate, best), candidate, best);
  }
};

// Follows one extreme through the rows. Only its row is noted; the column is looked for once, at the end.
template <class T, class Order>
class Tracker {
 public:
  static constexpr int kLanes = 16 / sizeof(T);

  // All lanes start from an element of the image, so no made-up limit can be reported. When that
  // element is a NaN, comparisons with it are false and it stays.
  explicit Tracker(T first) : extreme_{first}, lanes_(splat(first)) {}

  void add(Lanes<T> values) { lanes_ = Order::pick(lanes_, values); }

  // Integers are paired first, which shortens the chain of dependent instructions.
  void add(Lanes<T> a, Lanes<T> b) {
    // Pairing floats could lose a value: if a is NaN and b is 1, pick(a, b) keeps the NaN, which
    // the next pick rejects, and the 1 is gone.
    if constexpr (std::is_integral_v<T>) return add(Order::pick(a, b));
    add(a);
    add(b);
  }

  void endRow(Index y) {
    // Folds the register onto itself, shifted by 1, 2, 4 and 8 lanes for bytes and by 1 and 2 for
    // 32-bit values. Lane 0 then holds the best of all lanes.
    unroll<std::countr_zero(unsigned{kLanes})>([&](auto round) { add(slide<(1 << round)>(lanes_, lanes_)); });
    // The lanes carry over from row to row, so lane 0 beats the noted value only if this row
    // improved it. The column 0 is provisional until locate.
    if (Order::beats(lanes_[0], extreme_.value)) extreme_ = {lanes_[0], 0, y};
  }

  // The element itself is reported, with the sign that a zero has there. Only a leading NaN equals nothing.
  Extreme<T> locate(Image<const T> src) const {
    const T* const row = src.row(extreme_.y);
    for (Index x = 0; x < src.width; x += kLanes) {
      // A lane that matches becomes all ones, so a maximum of zero means that none did. If column
      // 6 of 32-bit values matches, the register at x = 4 stops the loop and find goes on from
      // there.
      if (vmaxvq_u8(reinterpret_cast<uint8x16_t>(load(row + x) == splat(extreme_.value))) == 0) continue;
      const T* const found = std::find(row + x, row + x + kLanes, extreme_.value);
      return {*found, found - row, extreme_.y};
    }
    // Reached when the cropped image has no columns, or when a leading NaN matches nothing.
    return extreme_;
  }

 private:
  Extreme<T> extreme_;
  Lanes<T> lanes_;
};

// `src` is a whole number of registers wide, possibly none.
template <class T>
[[gnu::flatten]] std::pair<Extreme<T>, Extreme<T>> searchVectors(Image<const T> src) {
  constexpr int kLanes = 16 / sizeof(T), kBlock = 8 * kLanes;
  // The first element is read before any loop, so the image must have one. It is there even when
  // the crop is zero columns wide.
  Tracker<T, Lower> least(*src.data);
  Tracker<T, Higher> greatest(*src.data);
  const auto add = [&](auto... vectors) {
    least.add(vectors...);
    greatest.add(vectors...);
  };
  for (Index y = 0; y < src.height; ++y) {
    const T *p = src.row(y), *const end = p + src.width;
    for (; end - p >= kBlock; p += kBlock) {
      unroll<4>([&](int i) { add(load(p + 2 * i * kLanes), load(p + (2 * i + 1) * kLanes)); });
    }
    for (; p != end; p += kLanes) add(load(p));
    least.endRow(y);
    greatest.endRow(y);
  }
  return {least.locate(src), greatest.locate(src)};
}

template <class T>
orxStatus findFirst(const T* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, T* minVal, T* maxVal,
                    uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  // With 8 lanes and a width of 21, columns 0 to 15 go to the registers and 16 to 20 to
  // improveExtremes.
  const Index vectorWidth = srcWidth - srcWidth % (16 / sizeof(T));
  auto [least, greatest] = searchVectors(image.crop(0, 0, vectorWidth, srcHeight));
  // An equal value in these columns may lie in an earlier row than the one found, so the positions
  // matter as well as the values.
  if (vectorWidth < image.width) improveExtremes(image, vectorWidth, least, greatest);
  least.report(minVal, minLocX, minLocY);
  greatest.report(maxVal, maxLocX, maxLocY);
  return ORVIX_SUCCESS;
}

}  // namespace

orxStatus orxMinMaxLocu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          uint8_t* minVal, uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                          uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu16V(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocs16V(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu32V(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocs32V(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

// Floats take the overloads of pick that compare and select, and their registers are added one by
// one.
orxStatus orxMinMaxLocf32V(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* minVal,
                           float* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

}  // namespace orx
