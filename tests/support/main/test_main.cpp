// The main function of every family's test program: its own tests, and the sweeps of its samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "dispatch/builders.h"
#include "tests/support/add_test.h"
#include "tests/support/sweeps.h"

namespace orx::test {
namespace {

void everySlotHasASample() {
  std::set<std::string> families;
  for (const SampleInfo& sample : allSamples()) families.insert(slotInfo(sample.slot).family);
  for (const SlotInfo& slot : allSlots()) {
    const bool hasSample = std::ranges::count(allSamples(), slot.id, &SampleInfo::slot) > 0;
    EXPECT_TRUE(hasSample || !families.contains(slot.family)) << slot.name << " has no sample";
  }
}

// The GPU wrapper of each slot that has one, as the builder installs them. A client may call it directly, through
// its remote pointer. Without the engine it leaves every call to the CPU.
AnyFunction gpuWrapperOf(SlotId id) {
  static ORX_FUNC_TABLE table[kSlotCount];
  [[maybe_unused]] static const int32_t filled = [] {
    ORX_FUNC_MANAGER manager{nullptr, kSlotCount, table, nullptr, 0, orxInternalFuncTable, kColumnCount};
    return uGTable(&manager, ORX_IMPL_GPU);
  }();
  return id.table == Table::kMain ? table[id.number].columns[ORX_IMPL_GPU].load() : nullptr;
}

void addSweeps() {
  for (const SampleInfo& sample : allSamples()) {
    addTest("Sweep", sample.name, [&sample] { sweepColumns(sample); });
    addTest("ScratchFailure", sample.name, [&sample] { sweepScratchFailures(sample); });
    addTest("Hostile", sample.name, [&sample] { sweepHostileArguments(sample); });
    if (const AnyFunction wrapper = gpuWrapperOf(sample.slot)) {
      addTest("HostileThroughGpuWrapper", sample.name, [&sample, wrapper] { sweepHostileArguments(sample, wrapper); });
    }
  }
  if (!allSamples().empty()) addTest("Samples", "CoverTheFamily", everySlotHasASample);
}

}  // namespace
}  // namespace orx::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  orx::test::addSweeps();
  return RUN_ALL_TESTS();
}
