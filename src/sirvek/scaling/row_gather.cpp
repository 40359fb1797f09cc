/*
 * Works out, once for all rows, a window to load for each group of sixteen columns and the offsets
 * to look up in it.
 */
#include "sirvek/scaling/row_gather.h"

namespace orx::scaling {

// One allocation holds room for alignment, the columns and a Window per whole group. Window aligns
// like int32_t, so it can follow the columns directly.
RowGather::RowGather(Index count)
    : count_(count),
      memory_(
          Scratch<uint8_t>::unaligned(alignof(int32_t) + count * sizeof(int32_t) + count / kGroup * sizeof(Window))) {
  if (!memory_) return;
  const uintptr_t address = reinterpret_cast<uintptr_t>(memory_.data());
  columns_ = reinterpret_cast<int32_t*>(memory_.data() + (roundUp(address, alignof(int32_t)) - address));
  windows_ = reinterpret_cast<Window*>(columns_ + count);
}

void RowGather::planWindows() {
  const Index groups = count_ / kGroup;
  if (groups == 0) return;

  Index least = columns_[0], greatest = columns_[0], widest = 0;
  for (Index g = 0; g < groups; ++g) {
    const int32x4x4_t c = vld1q_s32_x4(columns_ + g * kGroup);
    const Index low = vminvq_s32(vminq_s32(vminq_s32(c.val[0], c.val[1]), vminq_s32(c.val[2], c.val[3])));
    const Index high = vmaxvq_s32(vmaxq_s32(vmaxq_s32(c.val[0], c.val[1]), vmaxq_s32(c.val[2], c.val[3])));
    windows_[g].first = low;
    least = std::min(least, low);
    greatest = std::max(greatest, high);
    widest = std::max(widest, high - low + 1);
  }
  const Index bytes = widest <= 32 ? 32 : 64;
  // With windowBytes_ left at 0, forEachGroup fetches lane by lane.
  if (widest > bytes || greatest - least + 1 < bytes) return;

  windowBytes_ = bytes;
  for (Index g = 0; g < groups; ++g) {
    Window& window = windows_[g];
    // Keeps the load from passing the greatest column: if that is 99, a 32-byte window starts at
    // 68 at the latest.
    window.first = std::min<Index>(window.first, greatest + 1 - bytes);
    for (Index lane = 0; lane < kGroup; ++lane) window.offsets[lane] = columns_[g * kGroup + lane] - window.first;
  }
}

}  // namespace orx::scaling
