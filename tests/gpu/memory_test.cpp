// The allocator, the registry, the caches, and the parts of the call object that hold them.
#include "gpgpu/engine/memory.h"

#include <list>
#include <numeric>

#include "tests/fakes/ion.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/runtime/tracing.h"

namespace orx::test {
namespace {

// Follows GPU memory from its allocation to its use in a call. Blocks are allocated from the fake
// ION device and looked up by their start address, with ION and CL steps made to fail in turn. The
// caches then lend buffers, which must be given back through the same record, and create what they
// cannot lend. Last, a host call combines these parts: it looks up caller memory, takes
// temporaries, launches kernels and reports a status.
constexpr cl_image_format kRgba{CL_RGBA, CL_UNSIGNED_INT8};

TEST(Memory, IsIonMemoryThatTheRegistryKnowsByItsStart) {
  cl_mem object = nullptr;
  auto* block = static_cast<uint8_t*>(orxGpuMemAllocPro(5000, 16, &object));
  EXPECT_EQ(ion::buffers(), (std::vector<ion::Buffer>{{5000 + cl::kPadding, 4096, 1 << 25, 1}}));
  ASSERT_EQ(ion::registrations().size(), 1u);
  EXPECT_EQ(ion::registrations()[0].address, block);
  EXPECT_EQ(_gpuGetCLBuf(block)->object, object);
  // The registry keeps the size asked for, while the ION buffer above is longer by the padding.
  EXPECT_EQ(_gpuGetCLBuf(block)->size, 5000u);
  EXPECT_EQ(_gpuGetCLBuf(block + 16), nullptr);
  EXPECT_EQ(_gpuGetCLBuf(nullptr), nullptr);
  // A pointer into the block frees nothing, so the free by its start still succeeds. The second
  // free of the start fails because the block is no longer registered.
  EXPECT_EQ(orxGpuMemFree(block + 16), -1);
  EXPECT_EQ(orxGpuMemFree(block), 0);
  EXPECT_EQ(orxGpuMemFree(block), -1);

  EXPECT_EQ(orxGpuMemAlloc(0, 16), nullptr);
  EXPECT_EQ(orxGpuMemAlloc(64, 8192), nullptr);
  EXPECT_EQ(orxGpuMemRegister(&object), nullptr);
}

TEST(Memory, ComesFromTheHeapWhenTheRegistryIsFull) {
  // The list keeps all blocks alive until the test ends, so each one holds its registry entry. The
  // first 128 fill the registry, and the last is allocated without an entry or an ION buffer.
  std::list<Shared<>> blocks;
  for (int i = 0; i < 129; ++i) EXPECT_EQ(_gpuGetCLBuf(blocks.emplace_back(64)) != nullptr, i < 128);
  EXPECT_EQ(ion::buffers().size(), 128u);
}

TEST(Memory, AFailedAllocationHoldsNothing) {
  const Tracing tracing;
  const std::pair<ion::Step, Lines> steps[] = {{ion::Step::kOpen, {"mem_alloc_ion : Open ion device failed "}},
                                               {ion::Step::kAllocate, {"mem_alloc_ion : ION alloc length 164 12 "}},
                                               {ion::Step::kShare, {"mem_alloc_ion : ION map call failed -1 "}},
                                               {ion::Step::kMap, {}}};
  LogCapture log;
  for (const auto& [step, messages] : steps) {
    ion::failAt(step);
    EXPECT_EQ(orxGpuMemAlloc(100, 16), nullptr);
    EXPECT_EQ(gpuMessages(log.take()), messages);
  }
  ion::failAt(ion::Step::kNone);
  for (int number = 0; number < 3; ++number) {
    cl::failCall(number);
    EXPECT_EQ(orxGpuMemAlloc(100, 16), nullptr) << cl::failedCall();
    // The image allocation is failed at its calls 0, 1 and 0 again, the buffer allocation above at
    // calls 0, 1 and 2.
    cl::failCall(number % 2);
    EXPECT_EQ(orxGpuImageAlloc(8, 8, 1, 0, 0, &kRgba), nullptr) << cl::failedCall();
  }
}

TEST(Memory, ImagesCountTheirPitches) {
  // Gives the bytes allocated without the padding, or 0 for a refused image. Each image is freed
  // before the next one, so its buffer is the first in the list.
  const auto lengthOf = [](int32_t width, int32_t height, int32_t depth, int32_t row, int32_t slice,
                           cl_image_format format) {
    void* image = orxGpuImageAlloc(width, height, depth, row, slice, &format);
    const uint64_t length = image ? ion::buffers().at(0).length - cl::kPadding : 0;
    EXPECT_EQ(orxGpuMemFree(image), image ? 0 : -1);
    return length;
  };
  // A depth of 0 counts as one slice and a pitch of 0 as packed rows: 10 * 4 * 6 = 240. Given
  // pitches replace the packed ones, so the next two lengths are 256 * 6 and 512 * 3, both 1536.
  EXPECT_EQ(lengthOf(10, 6, 0, 0, 0, kRgba), 240u);
  EXPECT_EQ(lengthOf(10, 6, 1, 256, 0, {CL_RGBA, CL_FLOAT}), 1536u);
  EXPECT_EQ(lengthOf(10, 6, 3, 64, 512, kRgba), 1536u);
  // 65536 * 16385 * 4 is 262144 more than 2^32, so a 32-bit product would wrap to a small,
  // plausible length. Likewise two negative sides would multiply to a positive one.
  EXPECT_EQ(lengthOf(65536, 16385, 1, 0, 0, kRgba), 0u);
  EXPECT_EQ(lengthOf(-1, -1, 1, 0, 0, kRgba), 0u);
  EXPECT_EQ(lengthOf(10, 6, 1, 0, 0, {0x1234, CL_FLOAT}), 0u);
}

TEST(Memory, CacheOperationsNeedAnIonBuffer) {
  const Shared block(64);
  IonAllocation record = _gpuGetCLBuf(block)->ion;
  ion::failAt(ion::Step::kCacheCommand);
  EXPECT_EQ(apr_pmem_cache_ops_start(&record), -1);
  // Without a device the call succeeds although cache commands are still set to fail.
  record.device = 0;
  EXPECT_EQ(apr_pmem_cache_ops_end(&record), 0);
  EXPECT_EQ(apr_pmem_cache_ops_end(nullptr), -1);
  ion::failAt(ion::Step::kNone);
}

TEST(Caches, LendTheFirstBufferThatFitsAndCreateWhatTheyLack) {
  std::vector<GpuCachedBuffer> taken;
  for (int i = 0; i < 8; ++i) {
    taken.push_back(_gpuGetBufferObjectFromCache(4'000'000));
    // The first four loans come from slots of 4296704 bytes and the next three from larger ones.
    // With those lent out too, the eighth buffer is created with exactly the size asked for.
    EXPECT_EQ(taken[i].capacity, i < 4 ? 4'296'704u : i < 7 ? 35'389'440u : 4'000'000u);
    EXPECT_EQ(taken[i].cached, i < 7);
  }
  for (GpuCachedBuffer& buffer : taken) {
    EXPECT_EQ(_gpuReleaseSingleBufferObjectFromCache(&buffer), 0);
    // The first release also invalidates the caller's record, so a second one is refused, for
    // created buffers as for cached ones.
    EXPECT_EQ(_gpuReleaseSingleBufferObjectFromCache(&buffer), -1);
  }
  EXPECT_EQ(_gpuPrepareCacheBufferObj("ab", 1, 2, 1, &taken[0]), nullptr);

  GpuCachedImage image = _gpuGetImageObjectFromCache(8, 4, 0, 0, 0, kRgba);
  EXPECT_TRUE(image.object && image.size == 128 && !image.cached);
  EXPECT_EQ(_gpuReleaseSingleImageObjectFromCache(&image), 0);
  EXPECT_EQ(_gpuReleaseSingleImageObjectFromCache(&image), -1);
}

TEST(Caches, WithoutSlotsCreateEveryBuffer) {
  _gpuReleaseBufferObjectCache(gpu::bundle().bufferCache);
  GpuCachedBuffer buffer = _gpuGetBufferObjectFromCache(64);
  EXPECT_TRUE(buffer.object && buffer.capacity == 64 && !buffer.cached);
  EXPECT_EQ(_gpuReleaseSingleBufferObjectFromCache(&buffer), 0);
  // Puts back the slots released above, so that the engine has its buffer cache again.
  EXPECT_EQ(_gpuInitBufferObjectCache(), 0);
}

TEST(Caches, CopiesStayWithinTheBuffer) {
  GpuClBundle* const engine = _gpuGetClBundle();
  GpuCachedBuffer buffer = _gpuGetBufferObjectFromCache(16);
  std::string text(10, ' ');
  EXPECT_EQ(_gpuInitializeMembufFromSrc(engine, &buffer, "0123456789", 10), 0);
  // Rows of 3 in a stride of 4 copy 4 + 3 = 7 bytes, the gap between the rows included and nothing
  // after the last row. In the next call the width equals the stride, there is no gap to keep, and
  // nothing is copied, so the text stays in lower case.
  EXPECT_EQ(_gpuInitializeMembufFromDst(engine, &buffer, "abcdefghij", 3, 4, 2), 0);
  EXPECT_EQ(_gpuInitializeMembufFromDst(engine, &buffer, "ABCDEFGHIJ", 4, 4, 2), 0);
  EXPECT_EQ(_gpuCopyResultBuff(engine, &buffer, text.data(), 10), 0);
  EXPECT_EQ(text, "abcdefg789");

  EXPECT_EQ(_gpuInitializeMembufFromSrc(engine, &buffer, "", -1), -1);
  EXPECT_EQ(_gpuInitializeMembufFromDst(engine, &buffer, "", 3, 4, 0), -1);
  // The capacity is used rather than the 16 asked for, because a cached buffer may be larger than
  // the request.
  EXPECT_EQ(_gpuCopyResultBuff(engine, &buffer, text.data(), buffer.capacity + 1), -1);
  _gpuReleaseSingleBufferObjectFromCache(&buffer);
}

// Through two temporaries and back. One caller buffer is named twice.
int32_t sharpenThroughTemporaries(const uint8_t* src, uint8_t* dst) {
  gpu::HostCall call("src/gpgpu/engine/test", gpu::StatusKind::kMapBackOne);
  const auto [in, again] = call.lookUp(src, src);
  const cl_mem first = call.borrowBuffer(64), second = call.createBuffer(CL_MEM_ALLOC_HOST_PTR, 64);
  const cl_kernel kernel = call.createKernel(gpu::Program::tzxSharpenu8);
  const cl_ushort side = 8;
  call.write(first, src, 64);
  call.handOver({in, again});
  call.setArguments(kernel, {}, in, first, side, side, side, side);
  // Sizes of 0 are raised to 1, so this launches {1, 1}.
  call.enqueue(kernel, {.global = {0, 0}});
  // Only the first two arguments change. A kernel keeps its arguments between launches, so the
  // four sides set above still hold.
  call.setArguments(kernel, {}, first, second);
  // The 0 becomes 1 and is then rounded up to the group's 4 items, giving {4, 2}.
  call.enqueue(kernel, {.global = {0, 2}, .local = {std::min<size_t>(call.workGroupLimit(kernel), 4), 1}});
  call.finish();
  call.read(first, dst, 64);
  call.withMapped<uint8_t>(second, 64, CL_MAP_READ, [&](const uint8_t* pixels) { std::copy_n(pixels, 64, dst + 64); });
  return call.status();
}

TEST(HostCall, HoldsTemporariesAndHandsEachBufferOverOnce) {
  const Shared src(64, uint8_t{90});
  std::vector<uint8_t> dst(128);
  ion::takeCacheCommands();
  EXPECT_EQ(sharpenThroughTemporaries(src, dst.data()), 0);
  // Sharpening leaves a flat image as it is, so both halves, one read back and one mapped, must
  // still be 90.
  EXPECT_EQ(dst, std::vector<uint8_t>(128, 90));
  // The source is handed over under two names, but only one pair of cache commands may result.
  EXPECT_EQ(ion::takeCacheCommands(), (std::vector<uint32_t>{0xc0184d00, 0xc0184d01}));
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"tzxSharpenu8", {1, 1}}, {"tzxSharpenu8", {4, 2}, {4, 1}}}));
}

TEST(HostCall, ReportsTheFirstFailure) {
  const auto sample = [](Sample& s) {
    s.call(sharpenThroughTemporaries, s.input<uint8_t>(64), s.output<uint8_t>(128));
  };
  expectStatusKind(failEachCall(sample), gpu::StatusKind::kMapBackOne);
}

}  // namespace
}  // namespace orx::test
