#include "cpu/mser/output.h"

#include <span>

#include "catalogue/mser.h"
#include "cpu/mser/boxes.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx::mser {
namespace {

using Regions = std::span<const MSER_sRegion>;

Regions regionsOf(const Pass& pass) { return {pass.regions.data(), pass.regionCount}; }

// Calls visit(index) for the region's pixels, in the order of its list.
template <class Visit>
void forEachPixel(const MSER_sRegion& region, Visit visit) {
  const MSER_sPixel* pixel = region.head;
  for (uint32_t left = region.size; left != 0; --left, pixel = pixel->next) visit(pixel->index);
}

template <class Coordinate>
void writePoint(uint32_t index, uint32_t stride, Coordinate* xy) {
  xy[0] = static_cast<Coordinate>(index % stride);
  xy[1] = static_cast<Coordinate>(index / stride);
}

// Cuts the counts of the passes so that together they fit the caller's arrays. False when regions were dropped.
bool fitRegions(MSER_sHandle& handle) {
  uint32_t &minus = handle.minus.regionCount, &plus = handle.plus.regionCount;
  const uint32_t capacity = handle.maxRegions;
  if (minus + plus <= capacity) return true;
  ORX_LOG_ERROR("ERROR: extracted contours exceed the maximum number allowed of %i. Please increase maxContours.\n",
                static_cast<int>(capacity));
  if (minus == capacity && plus == capacity) {
    minus = plus = capacity / 2;
  } else if (minus >= plus) {
    minus = capacity - plus;
  } else {
    plus = capacity - minus;
  }
  return false;
}

// Copies the details of the plus pass to index `first` of the caller's arrays. Its node numbers go on from those
// of the minus pass, which makes them unique within the run.
void copyPlusDetails(const MSER_sHandle& handle, const Details& to, size_t first) {
  const Details& from = handle.plus.details;
  for (size_t i = 0; i < handle.plus.regionCount; ++i) {
    to.variations[first + i] = from.variations[i];
    to.nodeIds[first + i] = from.nodeIds[i] + handle.minus.nodeCount;
    to.nodeCounters[first + i] = from.nodeCounters[i] + handle.minus.nodeCount;
  }
}

// Completes the details of a list that holds both polarities.
void combineDetails(const MSER_sHandle& handle) {
  const Details& details = handle.minus.details;
  if (!details) return;
  copyPlusDetails(handle, details, handle.minus.regionCount);
  const auto writePolarities = [&](auto* to) {
    if (to) std::fill_n(std::fill_n(to, handle.minus.regionCount, kMinus), handle.plus.regionCount, kPlus);
  };
  writePolarities(details.polarities);
  writePolarities(details.widePolarities);
}

// Writes the points and boxes of some consecutive regions, and nothing that another job touches.
template <class Coordinate>
struct CopyJob {
  Regions regions;
  uint32_t stride;
  const List<Coordinate>* list;
  size_t firstRegion;
  uint64_t firstPoint;

  void run() const {
    Coordinate* const first = list->points + 2 * firstPoint;
    Coordinate* xy = first;
    for (const MSER_sRegion& region : regions) {
      forEachPixel(region, [&](uint32_t index) {
        writePoint(index, stride, xy);
        xy += 2;
      });
    }
    if constexpr (std::is_same_v<Coordinate, uint16_t>) {
      MSER_boundBox_(first, regions.size(), list->sizes + firstRegion, list->boxes + kBoxValues * firstRegion);
    }
  }
};

constexpr size_t kJobsPerPass = 4;

template <class Coordinate>
using CopyJobs = std::array<CopyJob<Coordinate>, 2 * kJobsPerPass>;

// Gives regions their places in a list, and writes their sizes.
template <class Coordinate>
class ListPlan {
 public:
  ListPlan(const List<Coordinate>& list, const MSER_sHandle& handle) : list_(list), stride_(handle.image.stride) {}

  // Shares the regions of a pass out among kJobsPerPass jobs; the last one takes the remainder.
  void add(const Pass& pass, CopyJob<Coordinate>* jobs) {
    const size_t share = pass.regionCount / kJobsPerPass;
    for (size_t j = 0; j < kJobsPerPass; ++j) {
      const Regions regions = regionsOf(pass).subspan(j * share, j + 1 < kJobsPerPass ? share : std::dynamic_extent);
      jobs[j] = {regions, stride_, &list_, regions_, points_};
      for (const MSER_sRegion& region : regions) {
        list_.sizes[regions_++] = region.size;
        points_ += region.size;
      }
    }
  }

  bool checkRoom() const {
    if (points_ <= list_.maxPoints) return true;
    ORX_LOG_ERROR(
        "ERROR: %i contour points extracted. Exceeds the maximum number of %i points allowed in the contour output buffers. Please increase pointsArraySize.\n",
        saturate<int>(points_), saturate<int>(list_.maxPoints));
    return false;
  }

 private:
  const List<Coordinate>& list_;
  uint32_t stride_;
  size_t regions_ = 0;
  uint64_t points_ = 0;
};

// Writes the regions of one pass from element `next` of the path on. A region is recorded before those that enclose
// it, and its pixels are a run within theirs: going backwards, it is either there already or wholly new.
void writePaths(Regions regions, uint32_t stride, std::span<uint32_t> placeOfPixel, const Paths& paths,
                size_t firstRegion, uint32_t next) {
  constexpr uint32_t kNowhere = UINT32_MAX;
  std::ranges::fill(placeOfPixel, kNowhere);
  for (size_t k = regions.size(); k-- > 0;) {
    const MSER_sRegion& region = regions[k];
    if (placeOfPixel[region.head->index] == kNowhere) {
      forEachPixel(region, [&](uint32_t index) {
        placeOfPixel[index] = next;
        writePoint(index, stride, paths.path + next);
        next += 2;
      });
    }
    paths.sizes[firstRegion + k] = region.size;
    paths.starts[firstRegion + k] = placeOfPixel[region.head->index];
  }
}

}  // namespace

template <class Coordinate>
bool deliverList(MSER_sHandle& handle, const List<Coordinate>& list, Threads threads) {
  const bool whole = fitRegions(handle);
  CopyJobs<Coordinate> jobs;
  ListPlan plan(list, handle);
  plan.add(handle.minus, &jobs[0]);
  plan.add(handle.plus, &jobs[kJobsPerPass]);
  if (!plan.checkRoom()) return false;
  runJobs(jobs, threads);
  combineDetails(handle);
  *list.count = handle.minus.regionCount + handle.plus.regionCount;
  return whole;
}

template bool deliverList(MSER_sHandle&, const List<uint16_t>&, Threads);
template bool deliverList(MSER_sHandle&, const List<uint32_t>&, Threads);

bool deliverPaths(MSER_sHandle& handle, const Paths& paths) {
  const bool whole = fitRegions(handle);
  const uint32_t stride = handle.image.stride;
  const Scratch<uint32_t> placeOfPixel(handle.image.height * stride, kRowAlignment);
  if (!placeOfPixel) {
    ORX_LOG_ERROR("Out of memory.\n");
    return false;
  }
  // Each half of the path has room for every pixel once.
  writePaths(regionsOf(handle.minus), stride, placeOfPixel.span(), paths, 0, 0);
  writePaths(regionsOf(handle.plus), stride, placeOfPixel.span(), paths, handle.minus.regionCount, paths.pathSize / 2);
  *paths.count = handle.minus.regionCount + handle.plus.regionCount;
  MSER_boundBox_v3_(*paths.count, paths.sizes, paths.starts, paths.path, paths.boxes);
  combineDetails(handle);
  return whole;
}

bool deliverSplit(const MSER_sHandle& handle, const Set& minus, const Set& plus, Threads threads) {
  CopyJobs<uint16_t> jobs;
  const auto place = [&](const Pass& pass, const Set& set, size_t firstJob) {
    ListPlan plan(set.list, handle);
    plan.add(pass, &jobs[firstJob]);
    return plan.checkRoom();
  };
  if (!place(handle.minus, minus, 0) || !place(handle.plus, plus, kJobsPerPass)) return false;
  runJobs(jobs, threads);
  copyPlusDetails(handle, plus.details, 0);
  *minus.list.count = handle.minus.regionCount;
  *plus.list.count = handle.plus.regionCount;
  return true;
}

}  // namespace orx::mser
