// The fake DSP's side of a block of level entries: the buffers behind the entries travel too, each as long as its
// entry says, and the bodies get records again.
//
//   LevelsOnDsp above(visit, levels, levelsLen, {.first = 1, .alignment = 4, .written = true});
//   if (visit.begin()) {
//     above.records()[0] = {base, width, height};
//     *status = orxNameC(base, ..., above.records());
//     above.returnSizes();
//   }
#pragma once

#include <type_traits>
#include <vector>

#include "tests/dsp/visit.h"
#include "xdsp_rpc/level_entries.h"
#include "xdsp_rpc/levels.h"

namespace orx::test {

// A recorded call lists a block entry by entry, in place of its address: pointer, length, width, height, stride.
// The number of entries follows, as on the wire.
template <class Entry>
void listEntries(Arguments& arguments, const Entry* entries, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const auto& [ptr, length, width, height, last] = entries[i];
    arguments.insert(arguments.end(), {ptr, length, width, height, last});
  }
  arguments.push_back(count);
}

struct LevelUse {
  uint32_t first = 0;    // Records that precede those of the entries, for the caller to fill.
  size_t alignment = 1;  // Of the buffers' elements.
  bool written = false;  // The buffers come back.
};

template <class Entry>
class LevelsOnDsp {
  using Plain = std::remove_const_t<Entry>;

 public:
  using Level = std::conditional_t<std::is_same_v<Plain, orxRemotePyramidLevel>, orxPyramidLevel, orxPyramidLevel_v2>;

  // Before `visit.begin()`. `entries` points to the DSP's copy afterwards.
  LevelsOnDsp(Visit& visit, Entry*& entries, uint32_t count, LevelUse use)
      : entries_(entries), first_(use.first), records_(use.first + count) {
    for (uint32_t i = 0; i < count; ++i) {
      Level& record = records_[use.first + i];
      record.ptr = entries[i].ptr, record.width = entries[i].width, record.height = entries[i].height;
      if constexpr (dsp::kStrided<Level>) record.stride = entries[i].stride;
      visit.carryBytes(record.ptr, entries[i].length, use.alignment, use.written);
    }
    visit.carry(entries, count);
  }
  LevelsOnDsp(const LevelsOnDsp&) = delete;

  Level* records() { return records_.data(); }

  // The entries take the sizes that the body left in the records.
  void returnSizes()
    requires(!std::is_const_v<Entry>)
  {
    for (size_t i = first_; i < records_.size(); ++i) {
      Plain& entry = entries_[i - first_];
      entry.width = records_[i].width, entry.height = records_[i].height;
      if constexpr (dsp::kStrided<Level>) entry.stride = records_[i].stride;
    }
  }

 private:
  Entry*& entries_;
  uint32_t first_;
  std::vector<Level> records_;
};

}  // namespace orx::test
