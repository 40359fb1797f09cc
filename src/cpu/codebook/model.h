// The records behind the handles of the background model.
#pragma once

#include <array>
#include <cstdint>

#include "orvix/codebook.h"
#include "support/block_storage.h"

namespace orx::codebook {

inline constexpr int kChannels = 3;
using Colour = std::array<uint8_t, kChannels>;

}  // namespace orx::codebook

// A code word is in one pixel's list or in the model's free list.
struct orxBGCodeWord {
  orxBGCodeWord* next;
  uint32_t lastMatch;                         // The model's time.
  int32_t stale;                              // The longest run of updates without a match.
  orx::codebook::Colour seenMin, seenMax;     // The box of the colours matched so far.
  orx::codebook::Colour matchLow, matchHigh;  // The box that an update matches against.
};

struct orxBGCodeBookModel {
  uint32_t width;
  uint32_t height;
  uint32_t time = 0;  // The number of updates.
  orx::codebook::Colour learnBounds = {10, 10, 10};
  orx::codebook::Colour minMargins = {3, 1, 1};
  orx::codebook::Colour maxMargins = {10, 1, 1};
  orxBGCodeWord** cbMap = nullptr;  // The head of each pixel's list; packed rows.
  orx::orxMemStorage* storage = nullptr;
  orxBGCodeWord* freeList = nullptr;
  const uint8_t* clampTable = nullptr;  // Entry v + 255 is v clamped to 0 .. 255, for v from -255 to 512.

  bool covers(uint32_t columns, uint32_t rows) const { return columns <= width && rows <= height; }
};

namespace orx {

// A batch of up to 1024 code words from a heap storage, linked in address order; null when there is no memory.
ORX_EXPORT orxBGCodeWord* iorxBGCodeWordListAllocate(orxMemStorage* storage);

}  // namespace orx
