// Fetches the same columns from row after row, sixteen at a time.
#pragma once

#include "cpu/scaling/tap_pairs.h"
#include "sirvek/common/rows.h"
#include "support/scratch.h"

namespace orx::scaling {

// Where the columns of every group lie close together, a group is one load and one table look-up; otherwise it is
// fetched lane by lane. No load leaves the range from the least column to the greatest.
class RowGather {
 public:
  static constexpr Index kGroup = 16;

  // Asks for columnOf(0) .. columnOf(count - 1), in that order. False when there is no scratch memory.
  template <class ColumnOf>
  RowGather(Index count, ColumnOf columnOf) : RowGather(count) {
    if (!memory_) return;
    for (Index i = 0; i < count; ++i) columns_[i] = columnOf(i);
    planWindows();
  }

  explicit operator bool() const { return static_cast<bool>(memory_); }
  const int32_t* columns() const { return columns_; }

  // Calls use(i, pixels of columns i .. i + 15) for every whole group, and returns how many columns that covers.
  template <class Use>
  [[gnu::flatten]] Index forEachGroup(const uint8_t* row, Use use) const {
    const Window* const windows = windows_;
    const int32_t* const columns = columns_;
    const auto run = [use, groups = count_ / kGroup](auto fetch) {
      for (Index g = 0; g < groups; ++g) use(g * kGroup, fetch(g));
      return groups * kGroup;
    };
    if (windowBytes_ == 32) {
      return run(
          [=](Index g) { return vqtbl2q_u8(vld1q_u8_x2(row + windows[g].first), vld1q_u8(windows[g].offsets)); });
    }
    if (windowBytes_ == 64) {
      return run(
          [=](Index g) { return vqtbl4q_u8(vld1q_u8_x4(row + windows[g].first), vld1q_u8(windows[g].offsets)); });
    }
    return run([=](Index g) {
      uint8x16_t pixels = vdupq_n_u8(0);
      neon::unroll<kGroup>([&](int lane) { pixels[lane] = row[columns[g * kGroup + lane]]; });
      return pixels;
    });
  }

 private:
  struct Window {
    uint8_t offsets[kGroup];
    int32_t first;
  };

  explicit RowGather(Index count);
  void planWindows();

  Index count_;
  Scratch<uint8_t> memory_;
  int32_t* columns_ = nullptr;
  Window* windows_ = nullptr;
  Index windowBytes_ = 0;
};

// The horizontal pass over tap pairs. storeSums(first pixels, second pixels, weight pairs, sums) makes eight sums.
template <class Weight, auto storeSums>
class GatheringInterpolator {
 public:
  explicit GatheringInterpolator(TapPairs<Weight> columns)
      : columns_(columns), gather_(2 * columns.count, [&](Index i) { return columns.indices[i]; }) {}

  explicit operator bool() const { return static_cast<bool>(gather_); }

  void operator()(const uint8_t* row, auto* sums) const {
    const Index done = gather_.forEachGroup(row, [weights = columns_.weights, sums](Index i, uint8x16_t pixels) {
      const uint16x8_t pairs = vreinterpretq_u16_u8(pixels);
      storeSums(pairs & 0xff, pairs >> 8, weights + i, sums + i / 2);
    });
    columns_.interpolate(row, sums, done / 2);
  }

 private:
  TapPairs<Weight> columns_;
  RowGather gather_;
};

}  // namespace orx::scaling
