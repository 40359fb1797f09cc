// The blocks of level entries that the pyramid, tracking and line-segment wrappers build for one remote call.
#pragma once

#include <algorithm>
#include <type_traits>

#include "dsp/link.h"
#include "orvix/types.h"
#include "support/scratch.h"
#include "xdsp_rpc/frame.h"
#include "xdsp_rpc/level_entries.h"

namespace orx::dsp {

template <class Level>
using EntryOf =
    std::conditional_t<std::is_same_v<Level, orxPyramidLevel>, orxRemotePyramidLevel, orxRemotePyramidLevel_v2>;

template <class Level>
inline constexpr bool kStrided = std::is_same_v<Level, orxPyramidLevel_v2>;

// The entries live as long as the block, which comes from the scratch lender. A block of no entries is a block all
// the same, so that only a lack of memory reads as one.
template <class Entry>
class LevelBlock {
 public:
  explicit LevelBlock(uint32_t count) : entries_(std::max<uint32_t>(count, 1), alignof(Entry)), count_(count) {}

  // There was memory.
  explicit operator bool() const { return static_cast<bool>(entries_); }
  // Every length that was set fits the 32 bits in which it travels.
  bool fits() const { return fits_; }

  Entry* data() const { return entries_.data(); }
  uint32_t count() const { return count_; }
  const Entry& operator[](uint32_t i) const { return entries_[i]; }

  // A level whose buffer has `bytes` bytes. A level without a buffer travels with length 0.
  void set(uint32_t i, const void* data, Length bytes, uint32_t width, uint32_t height, uint32_t stride = 0) {
    const Length length = data ? bytes : 0;
    fits_ = fits_ && sendable(length);
    entries_[i] = {data, static_cast<uint32_t>(length), width, height, stride};
  }
  // The level as its record describes it. Packed rows hold `width` pixels of `pixelBytes`; a stride has no default.
  void set(uint32_t i, const orxPyramidLevel& level, uint32_t pixelBytes) {
    set(i, level.ptr, Length{level.width} * level.height * pixelBytes, level.width, level.height);
  }
  void set(uint32_t i, const orxPyramidLevel_v2& level, uint32_t /*pixelBytes*/ = 1) {
    set(i, level.ptr, Length{level.stride} * level.height, level.width, level.height, level.stride);
  }

  // Tells the DSP that it is about to write the buffer of an entry.
  void declareOutput(uint32_t i) const {
    orxInvalidateOutputBufferQ(const_cast<void*>(entries_[i].ptr), entries_[i].length);
  }

 private:
  Scratch<Entry> entries_;
  uint32_t count_;
  bool fits_ = true;
};

// An image and its pyramid as a tracker sends them: entry 0 is the image itself, since record 0 of the pyramid is
// not read, and the further entries come from the pyramid's records.
template <class Level>
void setTracked(LevelBlock<EntryOf<Level>>& block, const uint8_t* image, uint32_t width, uint32_t height,
                uint32_t stride, const Level* pyramid) {
  const uint32_t rowBytes = kStrided<Level> && stride != 0 ? stride : width;
  block.set(0, image, Length{rowBytes} * height, width, height, kStrided<Level> ? rowBytes : 0);
  for (uint32_t i = 1; i < block.count(); ++i) block.set(i, pyramid[i], 1);
}

}  // namespace orx::dsp
