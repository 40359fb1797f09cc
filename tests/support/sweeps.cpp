#include "tests/support/sweeps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/cpu_mode.h"
#include "tests/support/log_capture.h"

namespace orx::test {
namespace {

struct Run {
  Sample sample;
  int borrows;
  bool logged = false;
};

// Runs `call` with the relays in the slot's two CPU columns, and says whether it reached one.
bool reachesSlot(const SampleInfo& info, const std::function<void()>& call) {
  Relay::reached = false;
  for (ORX_IMPL column : kCpuColumns) {
    Relay::targets[column] = info.slot.entry(column);
    info.slot.entry(column) = info.relays[column];
  }
  call();
  for (ORX_IMPL column : kCpuColumns) info.slot.entry(column) = Relay::targets[column];
  return Relay::reached;
}

// One run on one column. What is wrong with it, whatever the other column does, ends up in its `problems`.
Run run(const SampleInfo& info, Trial trial, ORX_IMPL column, int refusedBorrow = -1) {
  useCpuColumn(column);
  trial.garbage = column == ORX_IMPL_REFERENCE ? 0x7f : 0xc3;
  GuardedScratch scratch(trial.guard, trial.garbage);
  LogCapture log;

  int borrows = 0;
  bool reached = false;
  Sample sample(trial, [&](const std::function<void()>& call) {
    scratch.refuseBorrow(refusedBorrow);
    reached = reachesSlot(info, call);
    borrows = scratch.borrows();
    scratch.refuseBorrow(-1);
  });
  info.run(sample);

  const auto require = [&](bool condition, const std::string& problem) {
    if (!condition) sample.problems.push_back(problem);
  };
  require(sample.calls == 1, "a sample makes exactly one call through `s.call`");
  require(scratch.outstanding() == 0, "scratch memory was not given back");
  require(!scratch.misused(), "scratch memory was overrun");
  if (trial.hostile) {
    // Refusing is the right answer to most of it, and what an accepted call writes inside its buffers is free.
    std::erase_if(sample.problems, [](const std::string& problem) { return problem.ends_with("padding was written"); });
    const bool logged = !log.take().empty();
    if (sample.movedSelection()) {
      // But a selection that leaves its data is always refused, and the refusal writes nothing.
      const bool refused = sample.failed || logged || (sample.refusal && sample.result == sample.refusal);
      require(refused, "a selection outside its data was accepted");
      require(!sample.wroteOutputs || sample.refusalMayWrite, "a refused selection wrote an output");
    }
    return {std::move(sample), borrows, logged};
  }
  // A wrapper calls the body itself; it may borrow memory of its own, and say why it leaves a call to the CPU.
  const bool wrapped = trial.through != nullptr;
  require(reached || wrapped, "the call did not reach its slot");
  require(borrows == 0 || sample.scratchEffect || wrapped,
          "the sample borrows scratch memory but lacks `s.withoutScratch`");
  if (refusedBorrow < 0 && !sample.failureAllowed) {
    require(!sample.failed, "the call returned a failing status");
    for (const std::string& line : log.take()) require(wrapped, "logged " + line);
  }
  return {std::move(sample), borrows};
}

void checkWithoutScratch(const Sample& normal, const Sample& starved) {
  ASSERT_EQ(starved.problems, Lines{});
  if (normal.scratchEffect == WithoutScratch::kCompletes) {
    EXPECT_EQ(difference(normal, starved), "");
    return;
  }
  EXPECT_FALSE(normal.scratchEffect == WithoutScratch::kUntouched && starved.wroteOutputs) << "outputs were written";
  if (starved.result) {
    EXPECT_TRUE(std::ranges::count(normal.scratchResults, *starved.result)) << "unexpected result " << *starved.result;
  }
}

}  // namespace

std::vector<Trial> sweepTrials() {
  std::vector<Size> sizes = {{1, 1}, {2, 2}, {1, 9}, {40, 1}, {41, 2}, {3, 35}, {16, 16}, {32, 33}, {64, 48}};
  for (uint32_t width = 2; width <= 70; ++width) sizes.push_back({width, 1 + width * 7 % 19});
  sizes.insert(sizes.end(), {{79, 67}, {96, 5}, {127, 9}, {128, 32}, {131, 41}, {257, 12}, {531, 7}, {1100, 3}});

  constexpr Content kContents[] = {Content::kNoise, Content::kExtremes, Content::kScene};
  std::vector<Trial> trials;
  for (Size size : sizes) {
    for (GuardSide guard : {GuardSide::kAfter, GuardSide::kBefore}) {
      const size_t number = trials.size();
      trials.push_back({size, number, kContents[number % 3], guard, number % 5 == 4});
    }
  }
  return trials;
}

std::string describe(const Trial& trial) {
  constexpr const char* kContents[] = {"noise", "extremes", "scene"};
  return "seed " + std::to_string(trial.seed) + ": about " + std::to_string(trial.size.width) + " x " +
         std::to_string(trial.size.height) + ", " + kContents[static_cast<int>(trial.content)] +
         (trial.packed ? ", packed" : ", padded") +
         (trial.selection >= 0
              ? ", selection " + std::to_string(trial.selection) + " outside in way " + std::to_string(trial.outside)
          : trial.hostile ? ", hostile arguments " + std::to_string(trial.hostile)
                          : "");
}

void sweepColumns(const SampleInfo& sample) {
  for (const Trial& trial : sweepTrials()) {
    const Run reference = run(sample, trial, ORX_IMPL_REFERENCE);
    ASSERT_EQ(reference.sample.problems, Lines{}) << "reference column, " << describe(trial);
    const Run neon = run(sample, trial, ORX_IMPL_NEON);
    ASSERT_EQ(neon.sample.problems, Lines{}) << "NEON column, " << describe(trial);
    if (reference.sample.comparable) {
      ASSERT_EQ(difference(reference.sample, neon.sample), "") << "NEON against reference, " << describe(trial);
    }
  }
}

void sweepScratchFailures(const SampleInfo& sample) {
  constexpr int kMostBorrows = 40;  // A body that borrows in a loop soon repeats itself.
  constexpr Size kSizes[] = {{9, 7}, {37, 21}, {48, 32}, {66, 35}};
  uint64_t seed = 0;
  for (Size size : kSizes) {
    const Trial trial{size, ++seed};
    for (ORX_IMPL column : kCpuColumns) {
      const Run normal = run(sample, trial, column);
      for (int borrow = 0; borrow < std::min(normal.borrows, kMostBorrows); ++borrow) {
        SCOPED_TRACE(testing::Message() << orxImplChar[column] << ", borrow " << borrow << ", " << describe(trial));
        checkWithoutScratch(normal.sample, run(sample, trial, column, borrow).sample);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

void sweepHostileArguments(const SampleInfo& sample, AnyFunction through) {
  constexpr Size kSizes[] = {{1, 1}, {2, 2}, {9, 7}, {17, 3}, {40, 21}, {67, 9}};
  const auto aimed = [&](Trial trial) {
    trial.through = through;
    trial.slotType = sample.type;
    return trial;
  };
  if (through) {
    // Valid arguments give what the entry point gives.
    const Trial valid{{40, 21}, 1, Content::kScene};
    const Run entry = run(sample, valid, ORX_IMPL_NEON), direct = run(sample, aimed(valid), ORX_IMPL_NEON);
    if (!direct.sample.wentThrough) GTEST_SKIP() << "the sample's entry point has another type than its slot";
    ASSERT_EQ(direct.sample.problems, Lines{});
    ASSERT_EQ(difference(entry.sample, direct.sample), "");
  }
  const char* const runs = std::getenv("ORVIX_HOSTILE_RUNS");
  const uint64_t count = runs ? std::strtoull(runs, nullptr, 10) : 24;
  // The seed of the arguments is the sample's own too, so that runs of different samples differ (FNV-1a).
  uint64_t nameHash = 0xcbf29ce484222325;
  for (const char* c = sample.name; *c; ++c) nameHash = (nameHash ^ static_cast<uint8_t>(*c)) * 0x100000001b3;
  for (uint64_t seed = 1; seed <= count; ++seed) {
    Trial trial{kSizes[seed % std::size(kSizes)], seed, Content::kNoise,
                seed % 2 ? GuardSide::kAfter : GuardSide::kBefore};
    trial.hostile = seed * 0x9e3779b97f4a7c15 ^ nameHash;
    const ORX_IMPL column = kCpuColumns[seed % 2];
    if (std::FILE* const trace = hostileTrace()) {
      std::fprintf(trace, "%s, %s, %s\n", sample.name, orxImplChar[column], describe(trial).c_str());
      std::fflush(trace);
    }
    const Run spoilt = run(sample, aimed(trial), column);
    ASSERT_EQ(spoilt.sample.problems, Lines{}) << orxImplChar[column] << ", " << describe(trial);
  }

  // Then each selection leaves its data in each way, alone, on both columns and with the guard on either side. The
  // seeds differ, so that a sample whose choices may skip a selection makes it in another run.
  constexpr Size kSelectionSizes[] = {{9, 7}, {40, 21}, {17, 3}, {67, 9}};
  for (uint64_t seed = 1; seed <= std::size(kSelectionSizes); ++seed) {
    const Trial valid{kSelectionSizes[seed - 1], seed, Content::kNoise};
    const Run counted = run(sample, valid, ORX_IMPL_REFERENCE);
    for (int selection = 0; selection < counted.sample.selections(); ++selection) {
      for (uint32_t way = 0; way < counted.sample.waysOf(selection); ++way) {
        for (ORX_IMPL column : kCpuColumns) {
          for (GuardSide guard : {GuardSide::kAfter, GuardSide::kBefore}) {
            Trial trial = valid;
            trial.guard = guard;
            trial.hostile = 1;
            trial.selection = selection;
            trial.outside = way;
            const Run moved = run(sample, aimed(trial), column);
            ASSERT_EQ(moved.sample.problems, Lines{}) << orxImplChar[column] << ", " << describe(trial);
          }
        }
      }
    }
  }
}

}  // namespace orx::test
