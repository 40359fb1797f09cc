// Generated wrappers allocate nothing: a call through one costs the fake DSP's own allocations and no more.
#include <cstdlib>
#include <new>

#include "dsp/arithmetic.h"
#include "dsp/colour.h"
#include "dsp/layout.h"
#include "tests/dsp/on_dsp.h"

// The replacements below pair malloc with free, which the compiler cannot see through the inlined operators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Counted per thread, so allocations made on other threads do not disturb a measurement.
thread_local long allocations = 0;

void* allocate(std::size_t size, std::size_t alignment) {
  // The count rises before the memory is requested, so a failed request counts as well.
  ++allocations;
  // std::aligned_alloc is given a multiple of the alignment: 70 bytes at 64 become 128.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  // A size of zero still asks for some memory. malloc(0) may return null, which would be taken
  // here for a failure and throw.
  if (void* memory = alignment <= alignof(std::max_align_t)
                         ? std::malloc(size ? size : 1)
                         : std::aligned_alloc(alignment, rounded ? rounded : alignment)) {
    return memory;
  }
  throw std::bad_alloc();
}

}  // namespace

// These replace the global operators for the whole program, so allocations inside library
// containers are counted too. Each form reaches allocate exactly once, directly or through another
// form.
void* operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocate(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms must report failure as null, so the exception is caught here and does not
// escape.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, alignof(std::max_align_t));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, static_cast<std::size_t>(alignment));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}

// Memory from malloc and from aligned_alloc is released by the same free, so the size and
// alignment arguments of the other forms can be ignored. Releasing does not lower the count:
// memory taken and given back within one call still shows.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace orx::test {
namespace {

using Wrappers = OnDsp;

// The allocations of one call, which the DSP answers as done without running it.
template <class Call>
long allocationsOf(Call call) {
  // Emptying the record and preparing the answer both happen before the count is read, so whatever
  // they allocate stays out of the result.
  fakeDsp()->calls.clear();
  // One answer of 0 is queued, enough for the single DSP call that is expected.
  fakeDsp()->answers.assign(1, 0);
  const long before = allocations;
  call();
  return allocations - before;
}

TEST_F(Wrappers, AllocateNothingOfTheirOwn) {
  // Images this small would otherwise be declined by wrappers that have a minimum size, and there
  // would be no DSP call to measure.
  const WithoutLimits unlimited;
  const uint64_t handle = cdsp_domain_handle;
  uint8_t bytes[64] = {};
  float floats[16] = {};
  uint32_t words[8] = {};
  // Wrapping a lambda in std::function may itself allocate. That happens while the table is built,
  // and copying one into allocationsOf ends before the count is read.
  struct Case {
    const char* what;
    std::function<void()> throughWrapper, direct;
  };
  // Each direct call spells out what the wrapper has to add, chiefly the lengths. A packed 4 x 2
  // image is sent as 8 elements.
  const Case cases[] = {
      {"flip", [&] { orxFlipu8Q_abstractionLayer(handle, bytes, 4, 2, 0, bytes, 0, 1); },
       [&] { orvixdsp_orxFlipu8Q(handle, bytes, 8, 4, 2, 0, bytes, 8, 0, 1, 1); }},
      {"set elements", [&] { orxSetElementsc4f32Q_abstractionLayer(handle, floats, 2, 2, 0, 1, 2, 3, 4, bytes, 0); },
       [&] { orvixdsp_orxSetElementsc4f32Q(handle, floats, 16, floats, 16, 2, 2, 0, 1, 2, 3, 4, bytes, 2, 0); }},
      {"channel extraction",
       [&] {
         orxChannelExtractu8Q_abstractionLayer(handle, bytes, 4, 4, 0, bytes, 0, nullptr, 0, ORVIX_CHANNEL_U,
                                               ORVIX_SRC_NV12, bytes, 0);
       },
       [&] {
         // For a 4 x 4 NV12 image the interleaved chroma plane has 4 * 2 = 8 bytes, and the
         // extracted U plane 2 * 2 = 4.
         orxStatus status;
         orvixdsp_orxChannelExtractu8Q(handle, bytes, 16, 4, 4, 0, bytes, 8, 0, nullptr, 0, 0, ORVIX_CHANNEL_U,
                                       ORVIX_SRC_NV12, bytes, 4, 0, &status);
       }},
      {"minimum and maximum",
       [&] {
         orxMinMaxLocu8_v2Q_abstractionLayer(handle, bytes, 4, 4, 0, bytes, bytes + 1, words, words + 2, words + 4,
                                             words + 6, words, words + 1, 2, 2);
       },
       [&] {
         orxStatus status;
         orvixdsp_orxMinMaxLocu8_v2Q(handle, bytes, 16, 4, 4, 0, bytes, bytes + 1, words, 2, words + 2, 2, words + 4, 2,
                                     words + 6, 2, words, words + 1, 2, 2, &status);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first run is discarded: it lets the fake's containers grow, so that the next one
    // measures the steady cost that the wrapper is compared with.
    allocationsOf(c.direct);
    const long own = allocationsOf(c.direct);
    EXPECT_GT(own, 0);  // The fake records the call.
    EXPECT_EQ(allocationsOf(c.throughWrapper), own);
    // Without this, a wrapper that returned early and never reached the DSP could go unnoticed.
    EXPECT_EQ(fakeDsp()->calls.size(), 1u);
  }
}

}  // namespace
}  // namespace orx::test
