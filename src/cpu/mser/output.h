// From the regions that the two passes recorded to the caller's arrays, in the three forms of output.
#pragma once

#include "cpu/mser/handle.h"
#include "cpu/mser/jobs.h"

namespace orx::mser {

// Each region's points after those of the one before.
template <class Coordinate>
struct List {
  uint32_t* count;
  uint32_t* sizes;
  uint16_t* boxes;  // With 16-bit coordinates only.
  Coordinate* points;
  uint32_t maxPoints;
};

// Nested regions share their points.
struct Paths {
  uint32_t* count;
  uint32_t* sizes;
  uint16_t* boxes;
  uint32_t* starts;
  uint16_t* path;
  uint32_t pathSize;
};

// The regions of one polarity.
struct Set {
  List<uint16_t> list;
  Details details;
};

// Each returns whether every recorded region was delivered. The minus pass has written its details in place.
template <class Coordinate>
bool deliverList(MSER_sHandle& handle, const List<Coordinate>& list, Threads threads);
bool deliverPaths(MSER_sHandle& handle, const Paths& paths);
bool deliverSplit(const MSER_sHandle& handle, const Set& minus, const Set& plus, Threads threads);

}  // namespace orx::mser
