/*
 * Public entries that allocate, fill and delete image pyramids and derive gradient pyramids from
 * them. Storage comes from an allocate entry, is then filled by a create or gradient entry and is
 * given back by the delete entry for the same level type, as packed and strided levels are
 * different structures. The four builders with exact halving share admitBuild for rules, trace and
 * checks; the third 8-bit builder has looser conditions of its own. Most failures show as -1, the
 * two _v3 entries return ORVIX_BAD_ARGUMENT, and the deletes assert.
 */
#include "catalogue/pyramid.h"

#include "api/image_arguments.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// The level type is deduced from the pointer, so one body serves packed and strided pyramids.
template <class Slot, class Level>
void deleteLevels(const char* entry, Level* pyr, uint32_t numLevels, uint32_t startLevel) {
  Call<Slot> call(entry);
  call.trace();
  // The cast refuses a startLevel of 0x80000000 or more, such as a negative number passed as
  // unsigned, even if numLevels is larger still. startLevel may equal numLevels: 4 of 4 passes.
  ORX_REQUIRE(pyr && ((signed)startLevel >= 0) && (startLevel <= numLevels));
  call(pyr, numLevels, startLevel);
}

// True if both sides can be halved numLevels - 1 times without a remainder. The OR has its low
// bits clear only where both sides do: 640 | 480 = 992, which is divisible by 32, so 6 levels
// work, while 7 levels need 64 and fail. A single level has the divisor 1 and fits every size.
bool halveExactly(uint32_t width, uint32_t height, uint32_t numLevels) {
  // The remainder by 32 keeps the shift defined for any numLevels, which matters because the GPU
  // rule in admitBuild runs before the range check.
  return (width | height) % (1u << (numLevels - 1) % 32) == 0;
}

// The column rule, the trace and the checks of the four builders that halve exactly. `pitch` is the stride in the
// strided forms and the width in the others. The GPU keeps only those calls that look unfit for it.
template <class Slot, class Pixel>
bool admitBuild(Call<Slot>& call, const Pixel* base, uint32_t width, uint32_t height, uint32_t pitch,
                uint32_t numLevels, const void* pyramid) {
  if constexpr (std::is_same_v<Pixel, float>) {
    // For float images the pixel count alone decides about the DSP; neither alignment nor pitch is
    // asked for.
    call.dspNeeds(width * height >= kDspMinPixels32);
    call.gpuNeeds(!(aligned<16>(base) && halveExactly(pitch, height, numLevels)));
  } else {
    call.dspNeeds(aligned<4>(base) && multipleOf<4>(width, pitch) && height >= 5 && width * height >= kDspMinPixelsU8);
    call.gpuNeeds(!halveExactly(pitch, height, numLevels));
  }
  call.trace();
  // The range of numLevels must be tested beside halveExactly, which wraps: 33 levels would give
  // the divisor 1 and pass for every size.
  return base && pyramid && width && height && numLevels >= 1 && numLevels <= 32 &&
         halveExactly(width, height, numLevels);
}

template <class Slot, class Pixel>
int32_t buildPacked(const char* entry, const Pixel* base, uint32_t width, uint32_t height, uint32_t numLevels,
                    orxPyramidLevel* pyramid) {
  Call<Slot> call(entry);
  // The width doubles as the pitch. The Call goes in by reference, so the rules that admitBuild
  // states act on the very object invoked below.
  if (!admitBuild(call, base, width, height, width, numLevels, pyramid)) return -1;
  return call(base, width, height, numLevels, pyramid);
}

template <class Slot, class Pixel>
int32_t buildStrided(const char* entry, const Pixel* base, uint32_t width, uint32_t height, uint32_t stride,
                     uint32_t numLevels, orxPyramidLevel_v2* pyramid) {
  // Strides count bytes, not pixels: a packed float row of 640 pixels takes 2560.
  defaultStride(stride, rowBytes<Pixel>(width));
  Call<Slot> call(entry);
  // The stride is tested after admitBuild, so that a call with too short a stride is still traced.
  if (!admitBuild(call, base, width, height, stride, numLevels, pyramid) || stride < rowBytes<Pixel>(width)) return -1;
  return call(base, width, height, stride, numLevels, pyramid);
}

template <class Slot>
int32_t buildGradients(const char* entry, const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                       uint32_t numLevels) {
  Call<Slot> call(entry);
  // The base level is read only if the DSP is the current choice and the pointer is not null; the
  // null check proper comes later, after the trace.
  if (call.onDsp() && imgPyr) call.dspNeeds(imgPyr->width * imgPyr->height >= kDspMinPixelsU8);
  call.trace();
  if (!imgPyr || !dxPyr || !dyPyr) return -1;
  return call(imgPyr, dxPyr, dyPyr, numLevels);
}

}  // namespace

int32_t orxPyramidAllocate(orxPyramidLevel* pyr, uint32_t baseWidth, uint32_t baseHeight, uint32_t bytesPerPixel,
                           uint32_t numLevels, int32_t allocateBase) {
  Call<slot::PyramidAllocate> call(__func__);
  call.trace();
  if (!pyr || !numLevels) return -1;
  return call(pyr, baseWidth, baseHeight, bytesPerPixel, numLevels, allocateBase);
}

int32_t orxPyramidAllocate_v2(orxPyramidLevel_v2* pyr, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                              uint32_t bytesPerPixel, uint32_t numLevels, int32_t allocateBase) {
  // Widened to 64 bits, because 65536 pixels of 65536 bytes would wrap to 0 in 32 bits and pass
  // for an empty row.
  const uint64_t baseRow = uint64_t{baseWidth} * bytesPerPixel;
  defaultStride(baseStride, baseRow);
  Call<slot::PyramidAllocate_v2> call(__func__);
  call.trace();
  // A row that does not fit into 32 bits cannot be described by baseStride, so it is refused here.
  if (!pyr || !numLevels || baseRow > UINT32_MAX) return -1;
  return call(pyr, baseWidth, baseHeight, baseStride, bytesPerPixel, numLevels, allocateBase);
}

orxStatus orxPyramidAllocate_v3(orxPyramidLevel_v2* pyr, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                                uint32_t bytesPerPixel, uint32_t alignment, uint32_t numLevels, uint32_t quarterOctave,
                                int32_t allocateBase) {
  const uint64_t baseRow = uint64_t{baseWidth} * bytesPerPixel;
  defaultStride(baseStride, baseRow);
  Call<slot::PyramidAllocate_v3> call(__func__);
  call.trace();
  // An alignment of 0 needs its own test, since 0 % 8 is 0. Comparing the 32-bit stride with the
  // 64-bit row also refuses rows above UINT32_MAX, so no separate limit is needed.
  if (!pyr || !baseWidth || !baseHeight || !alignment || alignment % 8 != 0 || baseStride < baseRow || !numLevels)
    return ORVIX_BAD_ARGUMENT;
  return call(pyr, baseWidth, baseHeight, baseStride, bytesPerPixel, alignment, numLevels, quarterOctave, allocateBase);
}

void orxPyramidDelete(orxPyramidLevel* pyr, uint32_t numLevels, uint32_t startLevel) {
  deleteLevels<slot::PyramidDelete>(__func__, pyr, numLevels, startLevel);
}

void orxPyramidDelete_v2(orxPyramidLevel_v2* pyr, uint32_t numLevels, uint32_t startLevel) {
  deleteLevels<slot::PyramidDelete_v2>(__func__, pyr, numLevels, startLevel);
}

int32_t orxPyramidCreateu8(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                           orxPyramidLevel* pyramid) {
  return buildPacked<slot::PyramidCreateu8>(__func__, base, baseWidth, baseHeight, numLevels, pyramid);
}

int32_t orxPyramidCreateu8_v2(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                              uint32_t numLevels, orxPyramidLevel_v2* pyramid) {
  return buildStrided<slot::PyramidCreateu8_v2>(__func__, base, baseWidth, baseHeight, baseStride, numLevels, pyramid);
}

int32_t orxPyramidCreatef32(const float* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                            orxPyramidLevel* pyramid) {
  return buildPacked<slot::PyramidCreatef32>(__func__, base, baseWidth, baseHeight, numLevels, pyramid);
}

int32_t orxPyramidCreatef32_v2(const float* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                               uint32_t numLevels, orxPyramidLevel_v2* pyramid) {
  return buildStrided<slot::PyramidCreatef32_v2>(__func__, base, baseWidth, baseHeight, baseStride, numLevels, pyramid);
}

orxStatus orxPyramidCreateu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint32_t numLevels, uint32_t quarterOctave, orxPyramidLevel_v2* pyramid) {
  Call<slot::PyramidCreateu8_v3> call(__func__);
  call.trace();
  // Sizes need not halve exactly here, unlike in the two earlier 8-bit builders: 641x481 with
  // several levels is not refused for its size.
  if (!pyramid || !numLevels || !acceptImage(src, srcWidth, srcHeight, srcStride)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, numLevels, quarterOctave, pyramid);
}

int32_t orxPyramidSobelGradientCreatei16(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                         uint32_t numLevels) {
  return buildGradients<slot::PyramidSobelGradientCreatei16>(__func__, imgPyr, dxPyr, dyPyr, numLevels);
}

int32_t orxPyramidSobelGradientCreatei8(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                        uint32_t numLevels) {
  return buildGradients<slot::PyramidSobelGradientCreatei8>(__func__, imgPyr, dxPyr, dyPyr, numLevels);
}

int32_t orxPyramidSobelGradientCreatef32(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                         uint32_t numLevels) {
  return buildGradients<slot::PyramidSobelGradientCreatef32>(__func__, imgPyr, dxPyr, dyPyr, numLevels);
}
