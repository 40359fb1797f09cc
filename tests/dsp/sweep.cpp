// The programs' main function, and the sweep of every sample through its slot's CDSP stub.
#include <algorithm>
#include <map>
#include <set>

#include "dispatch/builders.h"
#include "tests/dsp/on_dsp.h"
#include "tests/dsp/visit.h"
#include "tests/support/sweeps.h"

namespace orx::test {
namespace {

struct Rule {
  std::vector<std::string> together;
  bool mayFallBack = false;
};

Rule& ruleOf(const std::string& stub) {
  static std::map<std::string, Rule> rules;
  return rules[stub];
}

// The samples whose entry points keep to the NEON column whatever the mode.
std::set<std::string>& entriesOnCpu() {
  static std::set<std::string> samples;
  return samples;
}

const DspMember& memberOf(SlotId id) { return *std::ranges::find(dspMembers(), id, &DspMember::id); }

// Odd sizes that are not square, and too large for any length to be negative.
std::vector<Trial> dspTrials() {
  constexpr Size kSizes[] = {{9, 7}, {17, 11}, {11, 23}, {37, 21}, {48, 32}, {66, 35}, {25, 40}, {131, 13}};
  constexpr Content kContents[] = {Content::kScene, Content::kNoise, Content::kExtremes};
  std::vector<Trial> trials;
  for (size_t number = 0; number < 3 * std::size(kSizes); ++number) {
    trials.push_back({kSizes[number % std::size(kSizes)], number, kContents[number % 3]});
    trials.back().packed = number % 5 == 4;
    trials.back().padLastRow = true;
  }
  return trials;
}

class Sweep : public OnDsp {
 public:
  explicit Sweep(const SampleInfo& info) : info_(info), member_(memberOf(info.slot)) {}

  void TestBody() override {
    useCpuColumn(ORX_IMPL_REFERENCE);
    orxTableHWInit(orxFuncTable, orxInternalFuncTable, true, false);  // A DSP's handle leads to its domain's column.
    const WithoutLimits unlimited;
    const bool remoted = member_.kind == "remoted";
    const bool entryOnCpu = entriesOnCpu().contains(info_.name);
    int delivered = 0;
    for (const Trial& trial : dspTrials()) {
      SCOPED_TRACE(describe(trial));
      Sample expected(trial, [](const auto& call) { call(); });
      info_.run(expected);
      Lines expectedLog = log.take();
      if (!remoted) expectedLog.insert(expectedLog.begin(), errorLine(member_.stub + "Qc is not yet remoted."));

      const Sample actual = runThroughStub(trial);
      const bool onCpu = !remoted || entryOnCpu || (ruleOf(member_.stub).mayFallBack && remoteCalls_ == 0);
      ASSERT_EQ(remoteCalls_, onCpu ? 0 : 1);
      ASSERT_EQ(fellBack_, onCpu);
      ASSERT_EQ(actual.problems, Lines{});
      ASSERT_EQ(difference(expected, actual), "");
      ASSERT_EQ(log.take(), expectedLog);
      delivered += remoteCalls_;
    }
    EXPECT_EQ(delivered > 0, remoted && !entryOnCpu);
  }

 private:
  // Entry points keep misaligned calls off the DSP's columns, so the stubs stand in column 0.
  static Override<AnyFunction> install(const DspMember& member) {
    return {member.id.entry(ORX_IMPL_REFERENCE), member.exported("Qc")};
  }

  Sample runThroughStub(const Trial& trial) {
    std::vector<std::unique_ptr<Override<AnyFunction>>> companions;
    Relay::targets[ORX_IMPL_NEON] = info_.slot.entry(ORX_IMPL_REFERENCE);
    for (const std::string& stub : ruleOf(member_.stub).together) {
      companions.emplace_back(new auto(install(*std::ranges::find(dspMembers(), stub, &DspMember::stub))));
    }

    Sample sample(trial, [&](const std::function<void()>& call) {
      const auto stub = install(member_);
      const Override fallBack(info_.slot.entry(ORX_IMPL_NEON), info_.relays[ORX_IMPL_NEON]);
      Relay::reached = false;
      fakeDsp()->calls.clear();
      call();
      fellBack_ = Relay::reached;
      remoteCalls_ = std::ranges::count_if(fakeDsp()->calls, [](const RemoteCallRecord& record) {
        return record.function != "orvixdsp_orxInvalidateOutputBufferQ";
      });
    });
    info_.run(sample);
    return sample;
  }

  const SampleInfo& info_;
  const DspMember& member_;
  int remoteCalls_ = 0;
  bool fellBack_ = false;
};

// The hostile sweep through the CDSP stub, which a client may call directly, with no channel open: every call that
// the stub makes fails, and the wrapper falls back to the NEON column. It must refuse what the entry point refuses.
// The members that are not remoted yet log that at every call; they share the fall-back with the others.
class HostileThroughStub : public WithDsp {
 public:
  explicit HostileThroughStub(const SampleInfo& info) : info_(info) {}

  void TestBody() override {
    const WithoutLimits unlimited;
    sweepHostileArguments(info_, memberOf(info_.slot).exported("Qc"));
  }

 private:
  const SampleInfo& info_;
};

// Once every slot of the family is wired, each is exported under the names of its stubs.
class Unwired : public OnDsp {
 public:
  Unwired(std::string family, std::string slots) : family_(std::move(family)), slots_(std::move(slots)) {}
  void TestBody() override {
    ASSERT_EQ(slots_, "") << "remoted, but without wire keys";
    for (const DspMember& member : dspMembers()) {
      if (slotInfo(member.id).family != family_ || member.kind == "none") continue;
      for (const char* suffix : {"Qa", "Qc", "Qm"})
        EXPECT_NE(member.exported(suffix), nullptr) << member.stub << suffix;
      // A slot without a sample call would never be swept. The link's own calls, buffer registration and the time
      // probe, have their tests in frame_test.cpp.
      const bool sampled = std::ranges::count(allSamples(), member.id, &SampleInfo::slot) > 0;
      EXPECT_TRUE(sampled || family_ == "runtime") << member.stub << " has no sample";
    }
  }

 private:
  std::string family_;
  std::string slots_;
};

void addTest(const std::string& suite, const char* name, std::function<WithDsp*()> make) {
  testing::RegisterTest(suite.c_str(), name, nullptr, nullptr, __FILE__, __LINE__, std::move(make));
}

void addSweeps() {
  if (allSamples().empty()) return;
  for (const SampleInfo& info : allSamples()) {
    const DspMember& member = memberOf(info.slot);
    const std::string family = slotInfo(info.slot).family;
    if (member.hasStubs) addTest("Sweep_" + family, info.name, [&] { return new Sweep(info); });
    if (member.hasStubs && member.kind == "remoted") {
      addTest("HostileThroughStub_" + family, info.name, [&] { return new HostileThroughStub(info); });
    }
  }
  std::map<std::string, std::string> unwired;
  for (const DspMember& member : dspMembers()) {
    if (member.kind == "none") continue;
    std::string& slots = unwired[slotInfo(member.id).family];
    if (!member.hasStubs) slots += " " + member.stub;
  }
  for (const auto& [family, slots] : unwired) {
    addTest("Sweep_" + family, "EverySlotIsWired", [family, slots] { return new Unwired(family, slots); });
  }
}

}  // namespace

bool sweepTogether(std::vector<std::string> stubs) {
  for (const std::string& stub : stubs) ruleOf(stub).together = stubs;
  return true;
}

bool sweepMayFallBack(std::string stub, const char*) { return ruleOf(stub).mayFallBack = true; }

bool sweepEntryStaysOnCpu(std::string sample, const char*) { return entriesOnCpu().insert(std::move(sample)).second; }

}  // namespace orx::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  orx::test::addSweeps();
  return RUN_ALL_TESTS();
}
