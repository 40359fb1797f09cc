#include <array>
#include <cstdlib>

#include "catalogue/shapes.h"
#include "cpu/shapes/points.h"
#include "support/scratch.h"

namespace orx {
namespace {

// An image of one or three interleaved channels.
template <class T>
struct Channels {
  Image<const T> values;
  Index count;

  const T* at(Vertex p) const { return values.row(p.y) + p.x * count; }

  int64_t distance(const T* a, const T* b) const {
    if (count == 1) return std::abs(a[0] - b[0]);
    const auto square = [&](int k) { return int64_t{a[k] - b[k]} * (a[k] - b[k]); };
    return square(0) + square(1) + square(2);
  }
};

// Gives `label` to `start` and to every unlabelled pixel that can be reached from it by steps for which
// joins(from, to) holds, and visits each. A pixel is labelled before it is stacked, so one place for each is enough.
template <class Joins, class Visit>
void growRegion(Image<uint32_t> labels, Vertex start, uint32_t label, Vertex* stack, Joins joins, Visit visit) {
  Vertex* top = stack;
  const auto take = [&](Vertex p) {
    labels(p.x, p.y) = label;
    *top++ = p;
  };
  for (take(start); top != stack;) {
    const Vertex p = *--top;
    visit(p);
    // A coordinate of -1 wraps to one that no image contains.
    for (const Vertex q : {Vertex{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}}) {
      if (labels.contains(q.x, q.y) && labels(q.x, q.y) == 0 && joins(p, q)) take(q);
    }
  }
}

struct Region {
  uint32_t neighbour;  // The one it would merge with; 0 for none.
  std::array<uint8_t, 3> mean;
  bool small;
  bool likeNeighbour;

  bool mergesInto(uint32_t label) const { return neighbour == label && (small || likeNeighbour); }
};

// Segmentation without seeds. The work buffer holds the previous pass's labels, then the stack (8 bytes a pixel) and
// the regions (12 bytes for each pixel and for label 0), which leaves room to align it.
class Segmentation {
 public:
  Segmentation(Channels<uint8_t> src, int32_t threshold, uint32_t minSize, Image<uint32_t> labels, void* work)
      : src_(src), threshold_(threshold), minSize_(minSize), labels_(labels), previous_(labels) {
    const auto address = roundUp(reinterpret_cast<uintptr_t>(work), alignof(uint32_t));
    previous_.data = reinterpret_cast<uint32_t*>(address);
    stack_ = reinterpret_cast<Vertex*>(previous_.row(labels.height));
    regions_ = reinterpret_cast<Region*>(stack_ + labels.width * labels.height);
  }

  void run() {
    uint32_t count = labelAll([&](Vertex p, Vertex q) { return src_.distance(src_.at(p), src_.at(q)) < threshold_; });
    for (float before = INFINITY; !settled(before, static_cast<float>(count));) {
      before = static_cast<float>(count);
      chooseNeighbours(count);
      count = labelAll([&](Vertex p, Vertex q) {
        const uint32_t a = previous_(p.x, p.y), b = previous_(q.x, q.y);
        return a == b || regions_[a].mergesInto(b) || regions_[b].mergesInto(a);
      });
    }
  }

 private:
  static bool settled(float before, float after) { return 0.05 * before > before - after; }

  // Regions are numbered in raster order, so by the time that a new one is described, the old one of its number has
  // been taken up whole, and they can share the array.
  template <class Joins>
  uint32_t labelAll(Joins joins) {
    fill(labels_, 0);
    uint32_t count = 0;
    for (uint32_t y = 0; y < labels_.height; ++y) {
      for (uint32_t x = 0; x < labels_.width; ++x) {
        if (labels_(x, y) != 0) continue;
        uint64_t pixels = 0, sums[3] = {};
        growRegion(labels_, {x, y}, ++count, stack_, joins, [&](Vertex p) {
          ++pixels;
          for (Index k = 0; k < src_.count; ++k) sums[k] += src_.at(p)[k];
        });
        for (int k = 0; k < 3; ++k) regions_[count].mean[k] = sums[k] / pixels;
        regions_[count].small = pixels < minSize_;
      }
    }
    copy(labels_, previous_);
    return count;
  }

  // The last interior pixel of a region that offers another neighbour decides.
  void chooseNeighbours(uint32_t count) {
    constexpr int64_t kFarthest = 2000;
    for (uint32_t label = 1; label <= count; ++label) regions_[label].neighbour = regions_[label].likeNeighbour = 0;
    for (Index y = 1; y < previous_.height - 1; ++y) {
      for (Index x = 1; x < previous_.width - 1; ++x) {
        Region& region = regions_[previous_(x, y)];
        int64_t best = kFarthest;
        for (const uint32_t other :
             {previous_(x, y - 1), previous_(x, y + 1), previous_(x - 1, y), previous_(x + 1, y)}) {
          if (other == previous_(x, y) || other == region.neighbour) continue;
          const int64_t distance = src_.distance(region.mean.data(), regions_[other].mean.data());
          if (distance < best) {
            best = distance;
            region.neighbour = other;
          }
        }
        region.likeNeighbour |= best < threshold_;
      }
    }
  }

  Channels<uint8_t> src_;
  int32_t threshold_;
  uint32_t minSize_;
  Image<uint32_t> labels_, previous_;
  Vertex* stack_;
  Region* regions_;
};

}  // namespace

orxStatus orxImageSegmentationRegionGrowC(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint32_t nChannel, uint32_t threshold, uint32_t minSize, uint32_t* labels,
                                          uint32_t labelStride, void* workBuffer) {
  if (nChannel != 1 && nChannel != 3) return ORVIX_SUCCESS;
  std::memset(labels, 0, sizeProduct(labelStride, srcHeight));
  const Channels<uint8_t> in{{src, Index{srcWidth} * nChannel, srcHeight, srcStride}, nChannel};
  Segmentation(in, static_cast<int32_t>(threshold), minSize, {labels, srcWidth, srcHeight, labelStride}, workBuffer)
      .run();
  return ORVIX_SUCCESS;
}

orxStatus orxImageSegmentationSeedRegionGrows16C(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, uint32_t nChannel, uint32_t threshold,
                                                 const uint32_t* seeds, uint32_t numSeeds, uint8_t compareToSeed,
                                                 uint32_t* labels, uint32_t labelStride) {
  std::memset(labels, 0, sizeProduct(labelStride, srcHeight));
  const Scratch<Vertex> stack(sizeProduct(srcWidth, srcHeight));
  if (!stack) return ORVIX_NO_MEMORY;

  const Channels<int16_t> in{{src, Index{srcWidth} * nChannel, srcHeight, srcStride}, nChannel};
  const Image out(labels, srcWidth, srcHeight, labelStride);
  uint32_t count = 0;
  for (Index i = 0; i < numSeeds; ++i) {
    const Vertex seed = Vertex::at(seeds, i);
    if (compareToSeed && !out.contains(seed.x, seed.y)) continue;
    const auto joins = [&](Vertex p, Vertex q) {
      return in.distance(in.at(compareToSeed ? seed : p), in.at(q)) < threshold;
    };
    for (const uint32_t y : {seed.y - 1, seed.y, seed.y + 1}) {
      for (const uint32_t x : {seed.x - 1, seed.x, seed.x + 1}) {
        if (out.contains(x, y) && out(x, y) == 0) growRegion(out, {x, y}, ++count, stack.data(), joins, [](Vertex) {});
      }
    }
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx
