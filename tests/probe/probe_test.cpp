// The library reads the processor's description once, and builds its tables once. So each case runs in a child of
// this program, which never calls the library itself.
#include <sys/wait.h>
#include <unistd.h>

#include "catalogue/runtime.h"
#include "dispatch/builders.h"
#include "tests/fakes/device.h"
#include "tests/support/sample.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

void onDevice(const std::optional<std::string>& description, const std::function<void()>& checks) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    setCpuDescription(description);
    checks();
    std::fflush(stdout);
    _exit(testing::Test::HasFailure());
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0) << "on: " << description.value_or("no description");
}

bool allOnReference() {
  return std::ranges::all_of(allSlots(), [](const SlotInfo& s) { return s.id.chosenColumn() == ORX_IMPL_REFERENCE; });
}

const std::string kSupported = "Features\t: fp asimd\nCPU implementer\t: 0x51\n";
const std::string kForeign = "Features\t: fp asimd\nCPU implementer\t: 0x42\n";

TEST(Probe, ReadsTheDescription) {
  const std::pair<std::optional<std::string>, orxHardwareFlags> cases[] = {
      {std::nullopt, 0x002},
      {"", 0x002},
      {"Features\t: half thumb fastmult vfp edsp neon vfpv3 tls vfpv4\n", 0x086},
      {"Features\t: evtstrm\tfp  asimd", 0x086},
      {"Features\t: vfpv3 neonx fphp asimdhp\n", 0x002},
      {"Features\t: fp\nasimd\n", 0x082},
      {"Features\t:fp asimd\n", 0x002},
      {"Features\t:", 0x002},
      {"CPU architecture: 7\n", 0x102},
      {"CPU architecture: 6TEJ\n", 0x002},
      {"CPU architecture: AArch64\n", 0x002},
      {"CPU architecture: \n8\n", 0x002},
      {"model\t: CPU architecture: 5\nCPU architecture: 8\n", 0x102},
      {"CPU implementer\t: 0x41\n", 0x802},
      {"CPU implementer\t: 81\n", 0x802},
      {"CPU implementer\t: 0x42\nCPU implementer\t: 0x51\n", 0x002},
      {std::string(4082, '\n') + "Features: neonx\n", 0x006},  // Only 4096 bytes are read.
  };
  for (const auto& entry : cases) {
    onDevice(entry.first, [&] { EXPECT_EQ(orxAvailableHardware(ORVIX_OP_CPU_PERFORMANCE), entry.second); });
  }
}

TEST(Probe, ABoardPropertyCanVouchForAForeignProcessor) {
  onDevice(kForeign, [] {
    for (const auto& [board, known] :
         {std::pair{"kra", true}, {"krd845", true}, {"kre", false}, {"kr", false}, {"xkrb", false}}) {
      setenv("ORVIX_BOARD_PLATFORM", board, 1);
      EXPECT_EQ(orxAvailableHardware(ORVIX_OP_CPU_PERFORMANCE), known ? 0x886u : 0x086u) << board;
    }
  });
}

TEST(Probe, AForeignProcessorGetsNeonOnlyFromExtendedModes) {
  onDevice(kForeign, [] {
    LogCapture log;
    EXPECT_EQ(orxSetOperationMode(ORVIX_OP_PERFORMANCE), 0);
    EXPECT_TRUE(allOnReference());
    EXPECT_EQ(orxSetOperationModeExt(ORVIX_OP_EXT_GPU), 0);
    for (const SlotInfo& slot : allSlots()) EXPECT_EQ(slot.id.chosenColumn() == ORX_IMPL_NEON, slot.hasNeon);
    EXPECT_EQ(log.take(), Lines{});  // No session was tried.
  });
}

TEST(Probe, WithoutNeonEveryCpuColumnHoldsTheReference) {
  onDevice("Features\t: vfp\nCPU implementer\t: 0x41\n", [] {
    EXPECT_EQ(orxSetOperationMode(ORVIX_OP_CPU_PERFORMANCE), 0);
    EXPECT_TRUE(allOnReference());
    for (const SlotInfo& slot : allSlots()) {
      EXPECT_EQ(slot.id.entry(ORX_IMPL_NEON).load(), slot.id.entry(ORX_IMPL_REFERENCE).load()) << slot.name;
    }
  });
}

TEST(Probe, WithoutNeonAndVfpModesAreRefused) {
  onDevice("flags\t: fpu sse2\n", [] {
    slot::probeD4Time::kId.chosenColumn() = ORX_IMPL_GPU;
    orxSetOperationModeExt(ORVIX_OP_EXT_XDSP);
    EXPECT_EQ(orxSetOperationMode(ORVIX_OP_CPU_PERFORMANCE), 999);
    EXPECT_EQ(orxInitRemoteLib(ORVIX_OP_PERFORMANCE), 999);
    EXPECT_EQ(orxSetOperationModeExt(ORVIX_OP_EXT_GPU), 1);
    EXPECT_EQ(slot::probeD4Time::kId.chosenColumn(), ORX_IMPL_GPU);
    EXPECT_EQ(HW_constraint_checks_enable, 1u);
  });
}

TEST(Probe, ACpuOnlyBoardTurnsEveryModeIntoCpuPerformance) {
  onDevice(kSupported + "Hardware\t: Board KRD416 rev 2\n", [] {
    LogCapture log;
    EXPECT_EQ(orxSetOperationModeExt(ORVIX_OP_EXT_XDSP), 0);
    EXPECT_EQ(mode_globalVar, ORVIX_OP_CPU_PERFORMANCE);
    EXPECT_EQ(log.take(), Lines{errorLine("DSP and GPU not present. Setting ORVIX mode to ORVIX_OP_CPU_PERFORMANCE.")});
  });
  onDevice("Hardware\t: KRD410\n", [] { EXPECT_TRUE(orx_check_only_cpu()); });
  onDevice("Hardware\t: krd410\nRevision: KRD410\n", [] { EXPECT_FALSE(orx_check_only_cpu()); });
}

TEST(AtLoad, EverySlotRunsItsReferenceAndNoRecordIsRegistered) {
  onDevice(kSupported, [] {
    EXPECT_TRUE(allOnReference());
    for (const SlotInfo& slot : allSlots()) {
      const AnyFunction reference = slot.id.entry(ORX_IMPL_REFERENCE);
      EXPECT_NE(reference, nullptr) << slot.name;
      for (uint32_t column = 1; column < kColumnCount; ++column) {
        EXPECT_EQ(slot.id.entry(ORX_IMPL{column}).load(), column < ORX_IMPL_ADSP ? reference : nullptr) << slot.name;
      }
    }
    EXPECT_EQ(probeD4Time(1, 2), 0);
    EXPECT_EQ(orxRegisterBuf(nullptr, 1, 2), 0);

    LogCapture log;
    EXPECT_EQ(orxTableHWInit(orxFuncTable, orxInternalFuncTable, true, true), 2);
    EXPECT_EQ(orxInitRemoteLib(ORVIX_OP_CPU_OFFLOAD), 0);
    EXPECT_TRUE(allOnReference());
  });
}

}  // namespace
}  // namespace orx::test
