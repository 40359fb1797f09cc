// The starts of contours as the DSP sees them: for each contour, the index of its first x in the point buffer,
// counted in 32-bit words. Pointers into the caller's buffer would mean nothing there.
#pragma once

#include <algorithm>
#include <cstdint>

#include "support/scratch.h"
#include "xdsp_rpc/frame.h"

namespace orx::dsp {

class ContourOffsets {
 public:
  // Room for `count` offsets, all 0. No contours need no memory.
  explicit ContourOffsets(uint32_t count)
      : count_(count), block_(count ? Scratch<uint32_t>(count) : Scratch<uint32_t>()) {
    if (block_) std::fill_n(block_.data(), count, 0u);
  }

  // False when there was no memory for the offsets.
  explicit operator bool() const { return count_ == 0 || block_; }
  uint32_t* data() const { return block_.data(); }
  Length length() const { return count_; }

  // The offsets of a drawer's contours, and in `extent` the words of `points` that their points take. False when a
  // start is null, or lies outside the words that an offset can reach from `points`.
  bool measure(uint32_t* const* starts, const uint32_t* points, const uint32_t* pointCounts, Length& extent) const;

  // Points a finder's first `found` starts into `points`, at most as many as there is room for.
  void place(uint32_t found, uint32_t* points, uint32_t** starts) const;

 private:
  uint32_t count_;
  Scratch<uint32_t> block_;
};

}  // namespace orx::dsp
