// The main function of every family's test program: its own tests, and the sweeps of its samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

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

void addSweeps() {
  for (const SampleInfo& sample : allSamples()) {
    addTest("Sweep", sample.name, [&sample] { sweepColumns(sample); });
    addTest("ScratchFailure", sample.name, [&sample] { sweepScratchFailures(sample); });
    addTest("Hostile", sample.name, [&sample] { sweepHostileArguments(sample); });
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
