// Start, stop and the modes.
#include "gpgpu/engine/engine.h"

#include "catalogue/smoothing.h"
#include "dispatch/records.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/start_up.h"
#include "tests/fakes/ion.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/runtime/tracing.h"

namespace orx {
ORX_EXPORT Relaxed<AnyFunction> orxBoxFilter11x11u8R_, orxBoxFilter3x3u8R_;
}

namespace orx::test {
namespace {

bool boxFilterLaunches(const uint8_t* src, uint8_t* dst) {
  orxBoxFilter11x11u8(src, 16, 16, 16, dst, 16);
  return !cl::takeLaunches().empty();
}

TEST(Engine, StartsStopsAndStartsAgain) {
  const cl::Census up{{"contexts", 1}, {"queues", 1}, {"programs", 110}, {"memory objects", 7}};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(orxInitGPU(), 1);
    EXPECT_EQ(cl::census(), up);
    EXPECT_EQ(gpu::bundle().externalMemoryPadding, cl::kPadding);
    EXPECT_EQ(gpu::bundle().pageSize, 4096u);
    EXPECT_GT(gpu::bundle().computeUnits, 0u);
    EXPECT_TRUE(boxFilterLaunches(Shared(256), Shared(256)));
    orxCleanupGPU();
    orxCleanupGPU();
    EXPECT_EQ(cl::census(), cl::Census{});
  }
}

TEST(Engine, EveryProgramHasItsKernel) {
  for (int32_t k = 0; k < 110; ++k) {
    int32_t error = 1;
    const cl_kernel kernel = _gpuCreateKernel(k, &error);
    ASSERT_EQ(error, 0) << kernelName[k];
    EXPECT_EQ(_gpuDestroyKernel(kernel), 0);
  }
}

TEST(Engine, JudgesTheDevice) {
  const struct {
    cl::Device device;
    int32_t hasGpu;
    int32_t status;
    Lines messages;
  } cases[] = {
      {{.vendor = ORX_GPU_VENDOR "2"}, 0, 0, {}},
      {{.vendorId = ORX_GPU_VENDOR_ID + 1}, 1, -1, {}},
      {{.hasPlatform = false}, 0, -1, {"No OpenCL platform found!", " Could not get any OpenCL platform."}},
      {{.isGpu = false},
       0,
       0,
       {"There is no GPU device available on the first available platform.",
        "Trying to creating OpenCL context on CPU device...", "Created an OpenCL CPU context."}},
      {{.hasImages = false}, 1, -1, {}},
      {{.failingBuilds = 3}, 1, 0, {"Retry building programs ... OK "}},
      {{.failingBuilds = 4}, 1, -411, {"Programs not created for device 0"}},
  };
  const Tracing tracing;
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    orxGpuDestroySystem();
    cl::device() = c.device;
    LogCapture log;
    EXPECT_EQ(orxHasGPU(), c.hasGpu);
    EXPECT_EQ(orxGpuCreateSystem(0), c.status);
    EXPECT_EQ(gpuMessages(log.take()), c.messages);
    EXPECT_EQ(cl::census().empty(), c.status != 0);
  }
  const LogCapture ignored;
  EXPECT_LT(orxGpuCreateSystem(1), -400) << "the driver refuses text as a binary";
}

TEST(Engine, SurvivesEachCallOfTheStartFailing) {
  std::map<std::string, std::set<int32_t>> statuses;
  int programFailures = 0;
  const LogCapture ignored;
  for (int number = 0;; ++number) {
    orxGpuDestroySystem();
    ASSERT_EQ(cl::census(), cl::Census{}) << cl::failedCall();
    cl::failCall(number);
    const int32_t status = orxGpuCreateSystem(0);
    cl::failCall(-1);
    if (cl::failedCall().empty()) break;
    statuses[cl::failedCall()].insert(status);
    EXPECT_EQ(_isGpuInitialized(), status == 0);
    // Of the 110 programs, the first two and the last will do.
    if (cl::failedCall().find("Program") != std::string::npos && ++programFailures % 3 == 2) number += 107;
  }
  EXPECT_EQ(statuses, (decltype(statuses){{"clGetPlatformIDs", {-405}},
                                          {"clGetDeviceIDs", {397}},
                                          {"clCreateContextFromType", {397}},
                                          {"clGetContextInfo", {397}},
                                          {"clGetDeviceInfo", {-1, 0}},
                                          {"clCreateCommandQueue", {397}},
                                          {"clCreateProgramWithSource", {0}},
                                          {"clBuildProgram", {0}},
                                          {"clCreateBuffer", {0}}}));

  for (int number = 0; number < 5; ++number) {
    cl::failCall(number);
    EXPECT_EQ(orxHasGPU(), 0) << cl::failedCall();
  }
}

TEST(Engine, BuffersThatOutliveItStayUsableAndAreFreed) {
  for (bool restart : {false, true}) {
    useGpu();
    const Shared src(256, uint8_t{200}), dst(256);
    orxCleanUp();
    if (restart) useGpu();
    EXPECT_FALSE(boxFilterLaunches(src, dst));
    EXPECT_EQ(dst[8 * 16 + 8], 200);
    EXPECT_EQ(ion::buffers().size(), 2u);
  }
  EXPECT_EQ(ion::heldResources(), 0u);
}

TEST(Modes, ChooseTheirSlots) {
  const auto onGpuColumn = [](SlotId slot) { return slot.chosenColumn() == ORX_IMPL_GPU; };
  const auto box11 = slot::BoxFilter11x11u8::kId, box3 = slot::BoxFilter3x3u8::kId,
             median = slot::FilterMedian3x3u8::kId;
  const LogCapture ignored;

  EXPECT_TRUE(onGpuColumn(box11) && onGpuColumn(box3) && onGpuColumn(median));
  EXPECT_FALSE(onGpuColumn(slot::FilterGaussian11x11u8::kId));
  EXPECT_EQ(orxBoxFilter3x3u8R_.load(), reinterpret_cast<AnyFunction>(orxBoxFilter3x3u8G));

  orxBoxFilter11x11u8R_ = nullptr;
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_PERFORMANCE), 0);
  EXPECT_TRUE(onGpuColumn(box11) && !onGpuColumn(box3) && !onGpuColumn(median));
  EXPECT_EQ(orxBoxFilter11x11u8R_.load(), reinterpret_cast<AnyFunction>(orxBoxFilter11x11u8G));
  EXPECT_TRUE(boxFilterLaunches(Shared(256), Shared(256)));

  // In the offload mode a DSP, if there is one, takes what both offer.
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_CPU_OFFLOAD), 0);
  EXPECT_TRUE(onGpuColumn(median) && onGpuColumn(box3) == !XDSP_initflag);

  for (orxOperationMode mode : {ORVIX_OP_LOW_POWER, ORVIX_OP_CPU_PERFORMANCE}) {
    orxCleanUp();
    ASSERT_EQ(orxSetOperationMode(mode), 0);
    EXPECT_FALSE(gpu::engineUp() || onGpuColumn(box11) || onGpuColumn(median));
  }
}

// The slots that each mode puts on the GPU column, with the GPU up and no DSP: the whole GPU set in the offload and
// GPU-only modes, the performance mode's nine in that mode, and none in the others.
TEST(Modes, PutTheirWholeSetsOnTheGpu) {
  constexpr uint32_t kGpuSet[] = {1,   2,   29,  43,  44,  45,  66,  75,  136, 137, 138, 139, 140, 141, 147,
                                  160, 202, 209, 210, 212, 215, 216, 217, 219, 257, 266, 270, 283, 284, 292,
                                  338, 341, 342, 344, 346, 349, 380, 381, 382, 394, 395, 409, 412, 458};
  constexpr uint32_t kPerformanceSet[] = {1, 2, 29, 43, 136, 160, 338, 394, 395};
  const auto onGpu = [] {
    std::vector<uint32_t> slots;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      if (orxImplTable[slot] == ORX_IMPL_GPU) slots.push_back(slot);
    }
    return slots;
  };
  const auto list = [](std::span<const uint32_t> slots) { return std::vector(slots.begin(), slots.end()); };
  const LogCapture ignored;
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_CPU_OFFLOAD), 0);
  EXPECT_EQ(onGpu(), list(kGpuSet));
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_PERFORMANCE), 0);
  EXPECT_EQ(onGpu(), list(kPerformanceSet));
  ASSERT_EQ(orxSetOperationModeExt(ORVIX_OP_EXT_GPU), 0);
  EXPECT_EQ(onGpu(), list(kGpuSet));
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_LOW_POWER), 0);
  EXPECT_EQ(onGpu(), std::vector<uint32_t>{});
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_CPU_OFFLOAD), 0);
  EXPECT_EQ(std::ranges::count(std::span(orxInternalImplTable, kInternalSlotCount), ORX_IMPL_GPU), 0);
}

}  // namespace
}  // namespace orx::test
