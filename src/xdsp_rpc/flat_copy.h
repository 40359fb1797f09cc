// The block in which a wrapper lays out the caller's records of pointers for one remote call.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace orx::dsp {

struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};

template <class T>
using FlatCopy = std::unique_ptr<T[], FreeBlock>;

// `count` zeroed records, their padding included. Null only when there is no memory, also for a count of 0.
template <class T>
FlatCopy<T> flatCopy(size_t count) {
  return FlatCopy<T>(static_cast<T*>(std::calloc(std::max<size_t>(count, 1), sizeof(T))));
}

}  // namespace orx::dsp
