/*
 * Allocates, frees and fills image pyramids, which are arrays of level records with a pointer, a
 * size and, in the _v2 records, a stride in bytes. Allocation and filling are separate calls that
 * each work out the level sizes anew, so both must be given the same base size and use the same
 * rounding rule. Each level is made from the one above it, so levels are filled in order from the
 * base. The gradient functions walk an existing image pyramid and write two more pyramids of
 * derivatives.
 */
#include "catalogue/pyramid.h"

#include <tuple>

#include "cpu/pyramid/levels.h"
#include "cpu/scaling/halving.h"
#include "orvix/edges.h"
#include "orvix/runtime.h"
#include "orvix/scaling.h"
#include "orvix/smoothing.h"
#include "support/scratch.h"

namespace orx {
using pyramid::imageOf;
using pyramid::pixelsOf;

namespace {

// 2^(-i/4) for level i of an octave, with a whole halving for the level that starts the next. The last two are one
// unit above the nearest floats, which decides some level sizes.
constexpr float orxPyramidScaleFactors[4] = {0.5f, 0x1.ae89fap-1f, 0x1.6a09e8p-1f, 0x1.306fe2p-1f};

// The sizes of successive levels.
class LevelSizes {
 public:
  // A size of 5 becomes 2 with kHalfDown and 3 with kHalfUp. With kQuarterOctave, four levels
  // together halve the size.
  enum Rule { kHalfDown, kHalfUp, kQuarterOctave };

  LevelSizes(Rule rule, uint32_t baseWidth, uint32_t baseHeight) : rule_(rule), from_{baseWidth, baseHeight} {}

  // The base is level 0, so the counter goes up before the size is formed. A base of 100 in
  // quarter octaves gives 85, 71, 60, 50 and then 43.
  std::pair<uint32_t, uint32_t> next() {
    ++level_;
    const std::pair size = {shrink(from_.first), shrink(from_.second)};
    // Levels inside an octave are all scaled from its first level, so that rounding up does not
    // add up from level to level. The halving rules go on from the latest size.
    if (rule_ != kQuarterOctave || level_ % 4 == 0) from_ = size;
    return size;
  }

 private:
  uint32_t shrink(uint32_t size) const {
    if (rule_ == kQuarterOctave) return ceilTo<uint32_t>(orxPyramidScaleFactors[level_ % 4] * static_cast<float>(size));
    // A size of 1 stays 1 with kHalfUp but becomes 0 with kHalfDown.
    return size / 2 + (rule_ == kHalfUp ? size % 2 : 0);
  }

  Rule rule_;
  std::pair<uint32_t, uint32_t> from_;
  uint32_t level_ = 0;
};

LevelSizes::Rule roundingUp(uint32_t quarterOctave) {
  return quarterOctave ? LevelSizes::kQuarterOctave : LevelSizes::kHalfUp;
}

void* allocateRows(uint64_t stride, uint32_t height) {
  const uint64_t size = sizeProduct(stride, height);
  // A size beyond 32 bits gives null like a failed allocation, so callers have one case to check.
  return size <= UINT32_MAX ? orxMemAlloc(size, 16) : nullptr;
}

// Fills in the records of all levels and allocates their rows. The base keeps the stride it was
// given; the other levels get their own. Without allocateBase, level 0 keeps the pointer in
// `base`, which is null for both callers.
bool allocateStrided(orxPyramidLevel_v2* pyr, orxPyramidLevel_v2 base, LevelSizes::Rule rule, uint32_t bytesPerPixel,
                     uint32_t alignment, uint32_t numLevels, bool allocateBase) {
  pyr[0] = base;
  if (allocateBase && !(pyr[0].ptr = allocateRows(base.stride, base.height))) return false;
  LevelSizes sizes(rule, base.width, base.height);
  for (uint32_t i = 1; i < numLevels; ++i) {
    const auto [width, height] = sizes.next();
    // The alignment counts pixels, not bytes: a width of 85 with alignment 16 and 4 bytes per
    // pixel gives 96 * 4 = 384 bytes.
    const uint64_t stride = sizeProduct(roundUp<uint64_t>(width, alignment), bytesPerPixel);
    pyr[i] = {allocateRows(stride, height), width, height, static_cast<uint32_t>(stride)};
    if (!pyr[i].ptr) {
      // Frees the levels before i, and level 0 just when it was allocated here. Records after i
      // have not been written yet.
      orxPyramidDelete_v2(pyr, i, allocateBase ? 0 : 1);
      return false;
    }
  }
  return true;
}

// numLevels is the end of the range, not a count from startLevel: 4 and 1 free levels 1 to 3. The
// records keep their sizes and lose their pointers.
void freeLevels(auto* pyr, uint32_t numLevels, uint32_t startLevel) {
  for (uint32_t i = startLevel; i < numLevels; ++i) {
    orxMemFree(pixelsOf<void>(pyr[i]));
    pyr[i].ptr = nullptr;
  }
}

// The two overloads let buildStrided call the right routine for its pixel type by one name.
void halveLevel(Image<const uint8_t> src, Image<uint8_t> dst) {
  if (!scaling::isLargeEnoughToHalve(src)) return scaling::halveWithCutKernel(src, dst);
  orxScaleDownBy2Gaussian5x5u8_v2(src.data, src.width, src.height, src.stride, dst.data, dst.stride);
}

void halveLevel(Image<const float> src, Image<float> dst) {
  orxScaleDownBy2Gaussian5x5f32_v2(src.data, src.width, src.height, src.stride, dst.data, dst.stride);
}

template <class Pixel>
int32_t buildPacked(orxPyramidLevel base, uint32_t numLevels, orxPyramidLevel* pyr,
                    void (*halve)(const Pixel*, uint32_t, uint32_t, Pixel*)) {
  // Level 0 becomes a view of the caller's base, with no copy. Deleting the pyramid from
  // startLevel 0 would therefore free the caller's buffer.
  pyr[0] = base;
  for (uint32_t i = 1; i < numLevels; ++i) {
    const orxPyramidLevel& above = pyr[i - 1];
    // The pointer comes from the allocation and is kept, while the size is written anew: a 7 x 5
    // base gives 3 x 2 and then 1 x 1. A null pointer ends the work with the levels above it
    // already filled.
    pyr[i] = {pyr[i].ptr, above.width / 2, above.height / 2};
    if (!pyr[i].ptr) return -1;
    halve(pixelsOf<const Pixel>(above), above.width, above.height, pixelsOf<Pixel>(pyr[i]));
  }
  return 0;
}

template <class Pixel>
int32_t buildStrided(orxPyramidLevel_v2 base, uint32_t numLevels, orxPyramidLevel_v2* pyr) {
  pyr[0] = base;
  for (uint32_t i = 1; i < numLevels; ++i) {
    const uint32_t width = pyr[i - 1].width / 2;
    // The stride is that of rows without padding, as orxPyramidAllocate_v2C lays them out: a float
    // level 320 wide gets 1280 bytes.
    pyr[i] = {pyr[i].ptr, width, pyr[i - 1].height / 2, width * uint32_t{sizeof(Pixel)}};
    if (!pyr[i].ptr) return -1;
    halveLevel(imageOf<const Pixel>(pyr[i - 1]), imageOf<Pixel>(pyr[i]));
  }
  return 0;
}

// A level too small for the blur is resized as it is.
orxStatus shrinkLevel(Image<const uint8_t> src, Image<uint8_t> dst, Image<uint8_t> blurred) {
  if (src.width >= 5 && src.height >= 5) {
    orxFilterGaussian5x5u8_v2(src.data, src.width, src.height, src.stride, blurred.data, blurred.stride, 1);
    // The buffer has the size of the base, so the view is cut to the level at hand before it is
    // resized.
    src = blurred.crop(0, 0, src.width, src.height);
  }
  return orxScaleu8(src.data, src.width, src.height, src.stride, dst.data, dst.width, dst.height, dst.stride,
                    ORVIX_INTERPOLATION_NEAREST);
}

// Element is deduced from the entry's output pointers and sets the type to which the dx and dy
// buffers are cast.
template <class Element>
int32_t withEntry(const orxPyramidLevel* images, orxPyramidLevel* dx, orxPyramidLevel* dy, uint32_t numLevels,
                  void (*sobel)(const uint8_t*, uint32_t, uint32_t, uint32_t, Element*, Element*)) {
  return pyramid::gradientLevels<Element>(
      images, dx, dy, numLevels, [sobel](const uint8_t* src, uint32_t width, uint32_t height, Element* x, Element* y) {
        sobel(src, width, height, 0, x, y);
      });
}

}  // namespace

int32_t orxPyramidAllocateC(orxPyramidLevel* pyr, uint32_t baseWidth, uint32_t baseHeight, uint32_t bytesPerPixel,
                            uint32_t numLevels, int32_t allocateBase) {
  uint32_t width = baseWidth, height = baseHeight;
  for (uint32_t i = 0; i < numLevels; ++i, width /= 2, height /= 2) {
    // Without allocateBase the record of level 0 is not written at all, but the sizes still halve
    // from it.
    if (i == 0 && !allocateBase) continue;
    pyr[i] = {allocateRows(uint64_t{width} * bytesPerPixel, height), width, height};
    if (!pyr[i].ptr) return -1;
  }
  return 0;
}

int32_t orxPyramidAllocate_v2C(orxPyramidLevel_v2* pyr, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                               uint32_t bytesPerPixel, uint32_t numLevels, int32_t allocateBase) {
  const orxPyramidLevel_v2 base = {nullptr, baseWidth, baseHeight, baseStride};
  // An alignment of 1 gives the levels below the base rows without padding.
  return allocateStrided(pyr, base, LevelSizes::kHalfDown, bytesPerPixel, 1, numLevels, allocateBase) ? 0 : -1;
}

orxStatus orxPyramidAllocate_v3C(orxPyramidLevel_v2* pyr, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                                 uint32_t bytesPerPixel, uint32_t alignment, uint32_t numLevels, uint32_t quarterOctave,
                                 int32_t allocateBase) {
  const orxPyramidLevel_v2 base = {nullptr, baseWidth, baseHeight, baseStride};
  return allocateStrided(pyr, base, roundingUp(quarterOctave), bytesPerPixel, alignment, numLevels, allocateBase)
             ? ORVIX_SUCCESS
             : ORVIX_NO_MEMORY;
}

void orxPyramidDeleteC(orxPyramidLevel* pyr, uint32_t numLevels, uint32_t startLevel) {
  freeLevels(pyr, numLevels, startLevel);
}

void orxPyramidDelete_v2C(orxPyramidLevel_v2* pyr, uint32_t numLevels, uint32_t startLevel) {
  freeLevels(pyr, numLevels, startLevel);
}

int32_t orxPyramidCreateu8C(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                            orxPyramidLevel* pyramid) {
  return buildPacked({base, baseWidth, baseHeight}, numLevels, pyramid, orxScaleDownBy2Gaussian5x5u8);
}

int32_t orxPyramidCreatef32C(const float* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                             orxPyramidLevel* pyramid) {
  return buildPacked({base, baseWidth, baseHeight}, numLevels, pyramid, orxScaleDownBy2Gaussian5x5f32);
}

int32_t orxPyramidCreateu8_v2C(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                               uint32_t numLevels, orxPyramidLevel_v2* pyramid) {
  return buildStrided<uint8_t>({base, baseWidth, baseHeight, baseStride}, numLevels, pyramid);
}

int32_t orxPyramidCreatef32_v2C(const float* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                                uint32_t numLevels, orxPyramidLevel_v2* pyramid) {
  return buildStrided<float>({base, baseWidth, baseHeight, baseStride}, numLevels, pyramid);
}

orxStatus orxPyramidCreateu8_v3C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint32_t numLevels, uint32_t quarterOctave, orxPyramidLevel_v2* pyramid) {
  orxPyramidLevel_v2& base = pyramid[0];
  // An empty base record becomes a view of src and passes the two checks below. A base with its
  // own buffer must match src in size and stride, and gets a copy.
  if (!base.ptr) base = {src, srcWidth, srcHeight, srcStride};
  if (base.width != srcWidth || base.height != srcHeight || base.stride != srcStride) return ORVIX_FAILURE;
  if (base.ptr != src) copy({src, srcWidth, srcHeight, srcStride}, imageOf<uint8_t>(base));

  Scratch<uint8_t> blurred;
  // Sized for the base, which serves the later levels too, since they are no larger. Plain halving
  // needs no buffer.
  if (quarterOctave && !(blurred = Scratch<uint8_t>(sizeProduct(srcWidth, srcHeight)))) return ORVIX_NO_MEMORY;
  LevelSizes sizes(roundingUp(quarterOctave), srcWidth, srcHeight);
  for (uint32_t i = 1; i < numLevels; ++i) {
    // Just the size is replaced: pointer and stride stay as allocated, so padded rows are kept.
    std::tie(pyramid[i].width, pyramid[i].height) = sizes.next();
    if (!pyramid[i].ptr) return ORVIX_NO_MEMORY;
    const Image<const uint8_t> above = imageOf(pyramid[i - 1]);
    const Image<uint8_t> level = imageOf<uint8_t>(pyramid[i]);
    if (!quarterOctave) {
      halveLevel(above, level);
    } else if (const orxStatus status = shrinkLevel(above, level, blurred.image(srcWidth, srcHeight))) {
      return status;
    }
  }
  return ORVIX_SUCCESS;
}

// Returns -1 at the first level where the image, dx or dy pointer is null; the levels before it
// are done by then.
int32_t orxPyramidSobelGradientCreatei16C(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                          uint32_t numLevels) {
  return withEntry(imgPyr, dxPyr, dyPyr, numLevels, orxImageGradientSobelPlanars16);
}

int32_t orxPyramidSobelGradientCreatei8C(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                         uint32_t numLevels) {
  return withEntry(imgPyr, dxPyr, dyPyr, numLevels, orxImageGradientSobelPlanars8);
}

// The sizes are halved from image level 0 and written to the dx and dy records; the sizes in the
// later image records are not read.
int32_t orxPyramidSobelGradientCreatef32C(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                          uint32_t numLevels) {
  return withEntry(imgPyr, dxPyr, dyPyr, numLevels, orxImageGradientSobelPlanarf32);
}

}  // namespace orx
