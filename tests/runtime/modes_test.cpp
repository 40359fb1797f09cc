// The modes on a supported device whose accelerators do not come up.
#include "dispatch/modes.h"

#include "catalogue/runtime.h"
#include "tests/runtime/tracing.h"
#include "tests/support/sample.h"
#include "tests/support/testing.h"
#include "xdsp_rpc/session.h"

// The remote library mode clears the first pointer and leaves the second, which the last test
// checks.
extern "C" orx::Relaxed<orx::AnyFunction> probeD4TimeR_, orxRegiterBufR_;

namespace orx::test {
namespace {

// Takes a plain number so that the tests can also pass values that the call refuses, such as
// 0x80000003.
int32_t setMode(uint32_t mode) { return orxSetOperationMode(static_cast<orxOperationMode>(mode)); }

// Only its address matters: a table entry that still holds it has not been rewritten.
void marker() {}

TEST(Modes, ChooseNeonOrTheReference) {
  struct Case {
    uint32_t mode;
    int32_t result;
    bool neon, triesTheDsp;
    uint32_t constraintChecks = 1;
  };
  // The last two modes are refused with -1, yet they are stored, the DSP is still tried and NEON
  // is still chosen.
  const Case cases[] = {
      {0, 0, true, true},
      {1, 0, true, true},
      {2, 0, true, true},
      {3, 0, true, false},
      {4, 0, false, true},
      {0x80000001, 0, true, false},
      {0x80000002, 0, false, false},
      {0x80000004, 0, true, false},
      {0x80000008, 0, true, true, 0},
      {0x80000020, 0, true, true},
      {0x80000400, 0, true, true, 0},
      {0x80000000, -1, true, true},
      {0x80000003, -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mode);
    for (const SlotInfo& slot : allSlots()) {
      // Starting from the GPU column exposes a slot that the mode call fails to set. Buffer
      // registration is left out because mode calls keep its column, so it would stay on GPU and
      // fail the check below.
      if (slot.id != slot::RegisterBuf::kId) slot.id.chosenColumn() = ORX_IMPL_GPU;
    }
    LogCapture log;
    EXPECT_EQ(setMode(c.mode), c.result);
    // Since the accelerators do not come up, an attempt at the DSP shows as log output.
    EXPECT_EQ(!log.take().empty(), c.triesTheDsp);
    EXPECT_EQ(static_cast<uint32_t>(mode_globalVar.load()), c.mode);
    EXPECT_EQ(HW_constraint_checks_enable, c.constraintChecks);
    EXPECT_EQ(D4_constraint_checks_enable, c.constraintChecks);
    for (const SlotInfo& slot : allSlots()) {
      // A slot without a NEON body falls back to the reference even in the modes that choose NEON.
      EXPECT_EQ(slot.id.chosenColumn(), c.neon && slot.hasNeon ? ORX_IMPL_NEON : ORX_IMPL_REFERENCE) << slot.name;
    }
  }
  EXPECT_EQ(nOrxAvailableProc, sysconf(_SC_NPROCESSORS_ONLN));
}

TEST(Modes, FillTheCpuColumnsAndLaterRebuildOnlyTheRouters) {
  setMode(3);
  size_t ownNeonBodies = 0;
  for (const SlotInfo& slot : allSlots()) {
    const AnyFunction best = slot.id.entry(ORX_IMPL_NEON);
    ownNeonBodies += best != slot.id.entry(ORX_IMPL_REFERENCE);
    EXPECT_TRUE(slot.hasNeon || best == slot.id.entry(ORX_IMPL_REFERENCE)) << slot.name;

    // The markers go in after the first mode call has filled the table. The second call must
    // replace the one in the DSP column with the best CPU body and leave the one in the GPU column
    // alone.
    const Override<AnyFunction> router(slot.id.entry(ORX_IMPL_DSP), marker);
    const Override<AnyFunction> wrapper(slot.id.entry(ORX_IMPL_GPU), marker);
    setMode(3);
    EXPECT_EQ(slot.id.entry(ORX_IMPL_DSP).load(), best) << slot.name;
    EXPECT_EQ(slot.id.entry(ORX_IMPL_GPU).load(), &marker) << slot.name;
  }
  // Guards against a table whose NEON column merely repeats the reference, which the checks in the
  // loop would accept.
  if (ORX_HAVE_NEON && std::ranges::any_of(allSlots(), &SlotInfo::hasNeon)) {
    EXPECT_GT(ownNeonBodies, 0u);
  }
}

TEST(Modes, BufferRegistrationKeepsItsColumn) {
  // Subtraction shows the argument order: 7 and 2 give 5, while swapped arguments would give -5.
  slot::RegisterBuf::Function* const stub = [](void*, int32_t a, int32_t b) { return a - b; };
  const Override entry(slot::RegisterBuf::kId.entry(ORX_IMPL_CDSP), reinterpret_cast<AnyFunction>(stub));
  const Override choice(slot::RegisterBuf::kId.chosenColumn(), ORX_IMPL_CDSP);
  setMode(3);
  EXPECT_EQ(orxRegisterBuf(nullptr, 7, 2), 5);
}

TEST(Modes, TheInternalCallAndTheCleanUpKeepTheApplicationsMode) {
  setMode(0x80000002);
  EXPECT_EQ(orxSetOperationMode_internal(3), 0);
  XDSP_initflag = GPU_initflag = 1;
  orxCleanUp();
  // The second clean-up finds nothing left to release and must change nothing.
  orxCleanUp();
  EXPECT_EQ(static_cast<uint32_t>(mode_globalVar.load()), 0x80000002);
  EXPECT_EQ(XDSP_initflag + GPU_initflag, 0);
  // The stored mode chose the reference, so NEON here shows that the choice changed while the
  // stored mode did not.
  for (const SlotInfo& slot : allSlots()) EXPECT_EQ(slot.id.chosenColumn() == ORX_IMPL_NEON, slot.hasNeon);
}

TEST(Modes, OneAcceleratorModes) {
  const Tracing tracing;
  LogCapture log;
  EXPECT_EQ(orxSetOperationModeExt(ORVIX_OP_EXT_XDSP), 0);
  EXPECT_EQ(static_cast<uint32_t>(mode_globalVar.load()), 0x80000400);
  EXPECT_EQ(orxSetOperationModeExt(ORVIX_OP_EXT_GPU), 0);
  // Drops the lines of the two accepted calls, so that the count below covers just the unknown
  // value 2.
  log.take();
  EXPECT_EQ(orxSetOperationModeExt(static_cast<orxOperationModeExt>(2)), 1);
  EXPECT_EQ(log.take().size(), 3u);
  EXPECT_EQ(static_cast<uint32_t>(mode_globalVar.load()), 0x80000020);
}

TEST(Modes, ReadTheTracingPropertyEachTime) {
  const Tracing restore;
  // The expected results follow a leading integer: "12x" reads as 12 and " -1" as -1, both nonzero
  // and so on, while "yes" and the empty string read as 0.
  for (const auto& [value, on] : {std::pair{"0", false}, {"12x", true}, {"yes", false}, {" -1", true}, {"", false}}) {
    setenv("ORVIX_LOG", value, 1);
    setMode(3);
    EXPECT_EQ(libLogPrint, on) << value;
  }
}

TEST(Modes, TheBringUpTracesItsTimesAndSparesTheGpuInLowPower) {
  const Tracing tracing;
  LogCapture log;
  // Returns one letter for each timing line, in log order, so "DG" means that D4 was timed before
  // the GPU. The hardware mask must be the same whichever mode is asked for.
  const auto timedUnits = [&](int32_t mode) {
    EXPECT_EQ(orxAvailableHardware(mode), 0x986u);
    std::string units;
    for (const std::string& line : log.take()) {
      if (line.starts_with("E/orvix_runtime_log:  D4 Initialization Time : ")) units += "D";
      if (line.starts_with("E/orvix_runtime_log:  GPU Initialization Time : ")) units += "G";
    }
    return units;
  };
  EXPECT_EQ(timedUnits(ORVIX_OP_LOW_POWER), "D");
  EXPECT_EQ(timedUnits(ORVIX_OP_PERFORMANCE), "DG");
  EXPECT_EQ(timedUnits(ORVIX_OP_CPU_PERFORMANCE), "");
}

TEST(Modes, TheRemoteLibraryModeClearsPointersAndKeepsTheCpuChoice) {
  const Override<AnyFunction> ordinary(probeD4TimeR_, marker), irregular(orxRegiterBufR_, marker);
  LogCapture log;
  setMode(3);
  EXPECT_EQ(probeD4TimeR_.load(), &marker);
  // Through setMode, 0x80000002 would choose the reference and 0x80000008 would switch the
  // constraint checks off. Here neither has that effect, and the stored mode stays the one set
  // above.
  for (uint32_t mode : {1u, 0x80000002, 0x80000005, 0x80000008}) {
    orxSetHWFlag(0);
    EXPECT_EQ(orxInitRemoteLib(static_cast<orxOperationMode>(mode)), 0);
    EXPECT_EQ(HW_constraint_checks_enable, 1u);
    for (const SlotInfo& slot : allSlots()) EXPECT_EQ(slot.id.chosenColumn() == ORX_IMPL_NEON, slot.hasNeon);
  }
  EXPECT_EQ(mode_globalVar, ORVIX_OP_CPU_PERFORMANCE);
  EXPECT_EQ(probeD4TimeR_.load(), nullptr);
  EXPECT_EQ(orxRegiterBufR_.load(), &marker);
}

}  // namespace
}  // namespace orx::test
