// The main function of the GPU tests: the tests of this folder, and the sweeps of every sample that has a wrapper.
#include <cstdlib>
#include <string_view>

#include "dispatch/builders.h"
#include "gpgpu/engine/programs.h"
#include "tests/fakes/ion.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/support/add_test.h"

// The driver and its compiler keep memory to the end. The library's OpenCL objects are counted by the layer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpocl\nleak:libLLVM\nleak:libclang\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace orx::test {
namespace {

class CleanSlate : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    cl::device() = {};
    cl::failCall(-1);
    cl::takeLaunches();
    useGpu();
    census_ = cl::census();
  }

  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(cl::takeMisuses(), Lines{});
    EXPECT_EQ(ion::heldResources(), 0u);
    EXPECT_EQ(cl::census(), gpu::engineUp() ? census_ : cl::Census{});
    for (uint64_t i = 0; i < gpu::bundle().bufferCacheCount; ++i) {
      EXPECT_NE(gpu::bundle().bufferCache[i].state, GpuCacheState::kTaken) << "cached buffer " << i << " was kept";
    }
  }

  cl::Census census_;
};

// A whole run has enqueued every kernel that has a body.
class EveryKernelRuns : public testing::Environment {
  void TearDown() override {
    if (GTEST_FLAG_GET(filter) != "*") return;
    for (int k = 0; k < gpu::kProgramCount; ++k) {
      const bool empty = std::string_view(kernelBuffer[k]).ends_with("(void) {}\n");
      EXPECT_TRUE(empty || cl::launchedKernels().contains(kernelName[k])) << kernelName[k] << " never ran";
    }
  }
};

void addSweeps() {
  static ORX_FUNC_TABLE table[kSlotCount];
  ORX_FUNC_MANAGER manager{nullptr, kSlotCount, table, nullptr, 0, orxInternalFuncTable, kColumnCount};
  uGTable(&manager, ORX_IMPL_GPU);

  for (const SampleInfo& info : allSamples()) {
    const GpuRule::Settings rule = GpuRule::of(info.name);
    if (info.slot.table != Table::kMain || !table[info.slot.number].columns[ORX_IMPL_GPU].load() || rule.skipped)
      continue;
    const GpuSample sample = rule.instead ? rule.instead : info.run;
    addTest("Sweep", info.name, [sample] { sweepGpu(sample); });
    addTest("EachCallFailing", info.name, [sample] { failEachCall(sample); });
    if (!rule.takesAnyMemory) addTest("ForeignBuffers", info.name, [sample] { expectCpuForForeignBuffers(sample); });
  }
}

}  // namespace
}  // namespace orx::test

int main(int argc, char** argv) {
  setenv("POCL_CACHE_DIR", ORX_DRIVER_CACHE, 0);
  setenv("POCL_WORK_GROUP_SPECIALIZATION", "0", 0);  // Otherwise each new range compiles its kernel again.
  setenv("POCL_MAX_PTHREAD_COUNT", "3", 0);          // The same compute units on every machine.

  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new orx::test::CleanSlate);
  testing::AddGlobalTestEnvironment(new orx::test::EveryKernelRuns);
  orx::test::addSweeps();
  return RUN_ALL_TESTS();
}
