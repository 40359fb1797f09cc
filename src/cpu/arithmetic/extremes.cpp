/*
 * Finds the least and the greatest element of an image and where they lie, for six element types.
 * findFirst keeps one place for each extreme and leaves the loop to improveExtremes, while findAll
 * lists places up to the caller's capacity, with one Occurrences for each extreme. Both searches
 * start from the value of the first pixel and go row by row, so among equal elements the one with
 * the smallest y, then the smallest x, comes first. The entry points only fix the element type.
 */
#include "cpu/arithmetic/extremes.h"

#include "catalogue/arithmetic.h"
#include "support/log.h"

namespace orx {
namespace {

using namespace arithmetic;

// Ties keep the earlier place, since improveExtremes moves only to strictly better values: in the
// row 4 2 7 2 the least is 2 at x = 1 and the greatest 7 at x = 2. NaN compares false both ways,
// so one after the first pixel is passed over, while one in the first pixel stays as both results,
// at (0, 0).
template <class T>
orxStatus findFirst(const T* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, T* minVal, T* maxVal,
                    uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY) {
  // All six outputs are written without a further test, so even a caller who wants only the values
  // must supply the locations.
  ORX_CHECK(src && minVal && maxVal && minLocX && minLocY && maxLocX && maxLocY, ORVIX_BAD_ARGUMENT);
  // The stride counts bytes and the width counts elements: ten uint16_t need a stride of at least
  // 20. An empty image has no first pixel, so this has to come before *src is read.
  ORX_CHECK(srcWidth && srcHeight && srcStride >= srcWidth * sizeof(*src), ORVIX_BAD_ARGUMENT);
  // The places default to (0, 0), which is where the starting value comes from.
  Extreme<T> least{*src}, greatest{*src};
  // Starting at column 0 searches the whole image. The first pixel meets itself, which changes
  // nothing.
  improveExtremes(Image(src, srcWidth, srcHeight, srcStride), 0, least, greatest);
  least.report(minVal, minLocX, minLocY);
  greatest.report(maxVal, maxLocX, maxLocY);
  return ORVIX_SUCCESS;
}

// The first places of the best value so far.
template <class T>
struct Occurrences {
  // Shared by all the places listed; a better value starts the list over.
  T value;
  // The caller's arrays, filled in step: place i is (columns[i], rows[i]). Entries from `count` on
  // may be left over from a worse value.
  uint32_t* columns;
  uint32_t* rows;
  uint32_t capacity;
  // Never exceeds `capacity`, so a count equal to it does not tell whether more places were
  // dropped.
  uint32_t count = 0;

  // The caller does the comparison with `value`, so that one type serves both extremes. With
  // capacity 2, the least of 5 3 3 3 1 goes like this: 5 is listed at 0, the first 3 restarts the
  // list with 1, the second adds 2, the third finds it full, and 1 restarts it, which leaves count
  // 1 and columns[0] = 4.
  void offer(T candidate, bool better, uint32_t x, uint32_t y) {
    if (better) {
      // Taken before the capacity is looked at, so the value comes out right even with a capacity
      // of 0.
      value = candidate;
      count = 0;
    }
    // A new best equals `value` by now and goes on to be listed. NaN differs even from itself, so
    // it never is.
    if (candidate != value || count == capacity) return;
    columns[count] = x;
    rows[count++] = y;
  }
};

// The image needs at least one pixel, as *src is read first. Each location array needs room for
// one entry even with a capacity of 0, because element 0 is set before the search.
template <class T>
orxStatus findAll(const T* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, T* minVal, T* maxVal,
                  uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount,
                  uint32_t* maxLocCount, uint32_t minLocCapacity, uint32_t maxLocCapacity) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  // The counts start at 0 although the values are those of the first pixel: the loop offers that
  // pixel again, and it is listed then for being equal.
  Occurrences<T> least{*src, minLocX, minLocY, minLocCapacity}, greatest{*src, maxLocX, maxLocY, maxLocCapacity};
  *minLocX = *minLocY = *maxLocX = *maxLocY = 0;  // A leading NaN starts no list.
  // The order of the loops decides the order of the lists, and which places are kept once they are
  // full.
  for (uint32_t y = 0; y < srcHeight; ++y) {
    for (uint32_t x = 0; x < srcWidth; ++x) {
      const T value = image(x, y);
      // The lists fill independently: in an image of a single value, each pixel is offered to both
      // as an equal.
      least.offer(value, value < least.value, x, y);
      greatest.offer(value, value > greatest.value, x, y);
    }
  }
  *minVal = least.value;
  *maxVal = greatest.value;
  *minLocCount = least.count;
  *maxLocCount = greatest.count;
  return ORVIX_SUCCESS;
}

}  // namespace

orxStatus orxMinMaxLocu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          uint8_t* minVal, uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                          uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu16C(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocs16C(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu32C(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocs32C(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                           uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocf32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* minVal,
                           float* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY) {
  return findFirst(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY);
}

// The _v2 forms report how many places were stored, not how many exist. The two capacities are
// separate and may differ.
orxStatus orxMinMaxLocu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* minVal, uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                             uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                             uint32_t maxLocCapacity) {
  return findAll(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY, minLocCount,
                 maxLocCount, minLocCapacity, maxLocCapacity);
}

orxStatus orxMinMaxLocu16_v2C(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                              uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                              uint32_t minLocCapacity, uint32_t maxLocCapacity) {
  return findAll(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY, minLocCount,
                 maxLocCount, minLocCapacity, maxLocCapacity);
}

orxStatus orxMinMaxLocs16_v2C(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                              uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                              uint32_t maxLocCapacity) {
  return findAll(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY, minLocCount,
                 maxLocCount, minLocCapacity, maxLocCapacity);
}

orxStatus orxMinMaxLocu32_v2C(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                              uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                              uint32_t minLocCapacity, uint32_t maxLocCapacity) {
  return findAll(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY, minLocCount,
                 maxLocCount, minLocCapacity, maxLocCapacity);
}

orxStatus orxMinMaxLocs32_v2C(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                              uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                              uint32_t maxLocCapacity) {
  return findAll(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY, minLocCount,
                 maxLocCount, minLocCapacity, maxLocCapacity);
}

// After a NaN in the first pixel nothing is better or equal, so both values are NaN and both
// counts 0. Later NaNs are skipped.
orxStatus orxMinMaxLocf32_v2C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              float* minVal, float* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                              uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                              uint32_t maxLocCapacity) {
  return findAll(src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX, minLocY, maxLocX, maxLocY, minLocCount,
                 maxLocCount, minLocCapacity, maxLocCapacity);
}

}  // namespace orx
