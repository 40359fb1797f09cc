// Runs of each form, with their outputs unpacked into one shape.
#pragma once

#include <algorithm>
#include <array>

#include "tests/mser/handle.h"
#include "tests/support/testing.h"

namespace orx::test {

using Grey = Picture<uint8_t>;
using Point = std::array<int, 2>;

// Equality includes the order of the points, so forms compared through it must deliver them alike.
struct Region {
  std::vector<Point> points;
  // Least x, greatest x, greatest y, least y.
  std::array<uint16_t, 4> box;
  // -1 for bright regions, 1 for dark ones.
  int polarity;
  uint32_t variation, nodeId, nodeCounter;
  bool operator==(const Region&) const = default;
};

// An empty Found{} has result 0 and no regions, which is what a failed run is compared with.
struct Found {
  int result;
  std::vector<Region> regions;
  bool operator==(const Found&) const = default;

  size_t count(int polarity) const { return std::ranges::count(regions, polarity, &Region::polarity); }
};

struct Arrays {
  static constexpr uint32_t kUntouched = 0xdead;

  // Being first, these can be set alone, as in Arrays{9, 78}; the vectors below take their lengths
  // from them and must stay after them.
  uint32_t capacity = 2000, maxPoints = 200000, count = kUntouched;
  std::vector<uint32_t> sizes = std::vector<uint32_t>(capacity), variations = sizes, ids = sizes, counters = sizes;
  std::vector<int8_t> polarities = std::vector<int8_t>(capacity);
  std::vector<uint16_t> boxes = std::vector<uint16_t>(4 * capacity), points = std::vector<uint16_t>(2 * maxPoints);

  std::vector<Region> unpack(const uint32_t* starts = nullptr) const {
    std::vector<Region> regions;
    // Here at counts coordinates, not points: a first region of 3 points puts the second at 6. An
    // untouched count yields no regions, since 0xdead would run past the arrays.
    for (uint32_t k = 0, at = 0; count != kUntouched && k < count; ++k) {
      Region region{{}, {}, polarities[k], variations[k], ids[k], counters[k]};
      std::copy_n(&boxes[4 * k], 4, region.box.begin());
      if (starts) at = starts[k];
      for (uint32_t i = 0; i < sizes[k]; ++i, at += 2) region.points.push_back({points[at], points[at + 1]});
      regions.push_back(region);
    }
    return regions;
  }

  Found list(const MserHandle& handle, const Grey& image, decltype(orxMserExtu8_v2) entry = orxMserExtu8_v2) {
    const int result =
        entry(handle.get(), image, image.width, image.height, 0, capacity, &count, boxes.data(), sizes.data(),
              maxPoints, points.data(), variations.data(), polarities.data(), ids.data(), counters.data());
    return {result, unpack()};
  }

  Found paths(const MserHandle& handle, const Grey& image, int sizeError = 0) {
    std::vector<uint32_t> starts(capacity);
    // The entry insists on exactly four values per pixel; sizeError breaks that on purpose.
    points.resize(4 * image.pixels.size() + sizeError);
    const int result = orxMserExtu8_v3(handle.get(), image, image.width, image.height, 0, capacity, &count,
                                       boxes.data(), starts.data(), sizes.data(), points.size(), points.data(),
                                       variations.data(), polarities.data(), ids.data(), counters.data());
    return {result, unpack(starts.data())};
  }

  Found split(const MserHandle& handle, const Grey& image) {
    // The copy gives the dark regions their own count and arrays of equal capacity.
    Arrays plus = *this;
    const int result = orxMserSplitExtu8(
        handle.get(), image, image.width, image.height, 0, maxPoints, points.data(), plus.points.data(), capacity,
        &count, sizes.data(), boxes.data(), variations.data(), ids.data(), counters.data(), &plus.count,
        plus.sizes.data(), plus.boxes.data(), plus.variations.data(), plus.ids.data(), plus.counters.data());
    // This form reports no polarity, so it is filled in here. Bright regions go first, as in the
    // other forms, or the comparison would fail.
    std::ranges::fill(polarities, -1);
    std::ranges::fill(plus.polarities, 1);
    Found found{result, unpack()};
    for (const Region& region : plus.unpack()) found.regions.push_back(region);
    return found;
  }
};

// Criteria under which noise has many regions.
inline constexpr mser::Criteria kLenient = {2, 3, 400, 5.f, 0.1f};
inline Grey noise(uint32_t width = 83, uint32_t height = 40) { return Grey::random(width, height, 100, 140); }

}  // namespace orx::test
