// The main function of every family's test program: its own tests, and the sweeps of its samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/support/sweeps.h"

namespace orx::test {
namespace {

class FunctionTest : public testing::Test {
 public:
  explicit FunctionTest(std::function<void()> body) : body_(std::move(body)) {}
  void TestBody() override { body_(); }

 private:
  std::function<void()> body_;
};

void addTest(const char* suite, const char* name, std::function<void()> body) {
  testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__, [body] { return new FunctionTest(body); });
}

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
