// A run: prepare the handle, make the two passes, deliver the regions.
#pragma once

#include "cpu/mser/output.h"

namespace orx::mser {

// What all forms of run are given.
struct Request {
  void* handle;
  Neighbourhood neighbourhood;
  Image<const uint8_t> image;
  uint32_t maxRegions;
  Threads threads;
};

// Each returns whether all the regions of the image were delivered.
template <class Coordinate>
bool findList(const Request& request, const List<Coordinate>& list, const Details& details = {});
bool findPaths(const Request& request, const Paths& paths, const Details& details);
bool findSplit(const Request& request, const Set& minus, const Set& plus);

}  // namespace orx::mser
