/*
 * Median filters by two methods. The 3x3 ones sort the columns of the window and combine them with
 * the median network, which lets neighbouring windows reuse columns; the M x N one copies each
 * window to scratch memory and runs a quickselect there. The remaining functions offer the column
 * sort and the combining step separately, on a window that the caller holds.
 */
#include "cpu/smoothing/median.h"

#include <utility>

#include "catalogue/smoothing.h"
#include "support/border.h"
#include "support/log.h"
#include "support/scratch.h"
#include "support/selection.h"

namespace orx {

using Network = smoothing::MedianNetwork<smoothing::ScalarOrder>;

void smoothing::medianInterior(Image<const uint8_t> src, Image<uint8_t> dst) {
  // The first two columns are read before the loop tests the width, so narrow images have to leave
  // here.
  if (src.width < 3) return;
  for (Index y = 1; y < src.height - 1; ++y) {
    const auto column = [&](Index x) { return Network::sort(src(x, y - 1), src(x, y), src(x, y + 1)); };
    Network::Sorted left = column(0), centre = column(1);
    for (Index x = 1; x < src.width - 1; ++x) {
      // Only the column that enters is sorted; the other two move one place left. `dst` must not
      // be `src`, because the next row still reads this one unfiltered.
      const Network::Sorted right = column(x + 1);
      dst(x, y) = Network::median(left, centre, right);
      left = std::exchange(centre, right);
    }
  }
}

void orxFilterMedian3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  smoothing::medianInterior({src, width, height, srcStride}, {dst, width, height, dstStride});
}

orxStatus orxFilterMedian3x3u8_v3C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  const Image in(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  smoothing::medianInterior(in, out);
  // With other border types the frame pixels of `dst` are left unwritten, and the call still
  // succeeds.
  if (borderType != ORVIX_BORDER_FILL && borderType != ORVIX_BORDER_CLAMP) return ORVIX_SUCCESS;

  const auto pixel = [&](Index x, Index y) { return extendedPixel(in, x, y, borderType, borderValue); };
  const auto column = [&](Index x, Index y) { return Network::sort(pixel(x, y - 1), pixel(x, y), pixel(x, y + 1)); };
  forEachFramePixel(width, height, 1, 1, [&](Index x, Index y) {
    out(x, y) = Network::median(column(x - 1, y), column(x, y), column(x + 1, y));
  });
  return ORVIX_SUCCESS;
}

// Quickselect. The median-of-three pivot leaves a sentinel at each end, so the scans need no bounds.
int16_t fast_median_sort(int16_t* values, int32_t count) {
  const auto order = [values](Index a, Index b) {
    if (values[a] > values[b]) std::swap(values[a], values[b]);
  };
  // Four values give rank 1, the lower of the two middle ones. `count` must be at least 1.
  const Index rank = (count - 1) / 2;
  Index low = 0, high = count - 1;
  while (high > low + 1) {
    const Index middle = (low + high) / 2;
    // After these three calls the largest of the three is at `high`, the median at `low` and the
    // smallest at `middle`. The swap then puts the smallest at low + 1, where it stops the
    // downward scan as `high` stops the upward one.
    order(middle, high);
    order(low, high);
    order(middle, low);
    std::swap(values[middle], values[low + 1]);

    const int16_t pivot = values[low];
    Index up = low + 1, down = high;
    while (true) {
      // Both scans also stop at values equal to the pivot, so a run of duplicates cannot carry
      // them past the sentinels.
      do ++up;
      while (values[up] < pivot);
      do --down;
      while (values[down] > pivot);
      if (down < up) break;
      std::swap(values[up], values[down]);
    }
    // Puts the pivot in its final place, with nothing larger before it and nothing smaller after
    // it.
    std::swap(values[low], values[down]);
    // Keeps the part that holds the rank. If the pivot landed on the rank itself, both lines
    // apply, `high` drops below `low` and the search ends.
    if (down <= rank) low = up;
    if (down >= rank) high = down - 1;
  }
  if (high == low + 1) order(low, high);
  return values[rank];
}

orxStatus orxFilterMedianMxNs16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t M,
                                 uint32_t N, int16_t* dst, uint32_t dstStride) {
  const uint64_t count = sizeProduct(M, N);
  // The selection takes its count as a signed 32-bit number.
  if (count > INT32_MAX) return ORVIX_NO_MEMORY;
  const Scratch<int16_t> window(count);
  if (!window) return ORVIX_NO_MEMORY;

  const Image in(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  const Index radiusX = M / 2, radiusY = N / 2;
  for (Index y = radiusY; y < height - radiusY; ++y) {
    for (Index x = radiusX; x < width - radiusX; ++x) {
      // A fresh copy for each pixel, since the selection reorders it. An even M reaches one
      // further to the left: M = 4 at x = 5 covers columns 3 to 6.
      copy(in.crop(x - radiusX, y - radiusY, M, N), window.image(M, N));
      out(x, y) = fast_median_sort(window.data(), static_cast<int32_t>(count));
    }
  }
  // Frame pixels, whose window would leave the image, keep their source value.
  forEachFramePixel(width, height, radiusX, radiusY, [&](Index x, Index y) { out(x, y) = in(x, y); });
  return ORVIX_SUCCESS;
}

void sortColumeWiseInWindow3x3(uint8_t* window, int32_t first, int32_t last) {
  if (first > last) return;
  // The length is computed in 64 bits, as last - first + 1 could overflow 32.
  ORX_CHECK_AS("first >= 0 && last < 3", spanInside(first, int64_t{last} - first + 1, 3));
  for (int32_t x = first; x <= last; ++x) {
    const Network::Sorted column = Network::sort(window[x], window[x + 3], window[x + 6]);
    window[x] = column.high;
    window[x + 3] = column.middle;
    window[x + 6] = column.low;
  }
}

uint32_t findMedianInSortedWindow3x3(const uint8_t* window) {
  // Columns are stored largest first, so the rows are read from the bottom up to fill low, middle
  // and high.
  const auto column = [window](int x) { return Network::Sorted{window[x + 6], window[x + 3], window[x]}; };
  return Network::median(column(0), column(1), column(2));
}

void sortColumeWiseInWindow3x3V(uint8_t* window, int32_t first, int32_t last) {
  sortColumeWiseInWindow3x3(window, first, last);
}

uint32_t findMedianInSortedWindow3x3V(const uint8_t* window) { return findMedianInSortedWindow3x3(window); }

}  // namespace orx
