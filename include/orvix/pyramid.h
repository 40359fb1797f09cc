/*
 * Image pyramids.
 *
 * A pyramid is the caller's array of `numLevels` records; level 0 is the full image, and each further level is made
 * from the one before. Allocate it, build it (again for every frame), and delete it. The records do not say who owns
 * a buffer: when level 0 is the caller's own image, delete from level 1. A level of 4 GiB cannot be allocated. A
 * stride of 0 means packed rows. Functions with an int32_t result return 0, or -1 on failure.
 */
#ifndef ORVIX_PYRAMID_H
#define ORVIX_PYRAMID_H

#include "orvix/types.h"

/* ---- Allocating and deleting ---- */

/**
 * Gives the levels packed buffers, each half the size of the one before, rounded down. Level 0 is touched only with
 * `allocateBase`. After a failure the levels allocated so far remain.
 */
ORX_API int32_t orxPyramidAllocate(orxPyramidLevel* pyr, uint32_t baseWidth, uint32_t baseHeight,
                                   uint32_t bytesPerPixel, uint32_t numLevels, int32_t allocateBase);

/** Likewise, but level 0 is always filled in (null without `allocateBase`), and a failure frees what was allocated. */
ORX_API int32_t orxPyramidAllocate_v2(orxPyramidLevel_v2* pyr, uint32_t baseWidth, uint32_t baseHeight,
                                      uint32_t baseStride, uint32_t bytesPerPixel, uint32_t numLevels,
                                      int32_t allocateBase);

/**
 * orxPyramidAllocate_v2 with sizes rounded up, in halves or, with `quarterOctave`, in steps of 2^(-1/4). The rows of
 * the levels above 0 are padded to `alignment` pixels, a positive multiple of 8.
 */
ORX_API orxStatus orxPyramidAllocate_v3(orxPyramidLevel_v2* pyr, uint32_t baseWidth, uint32_t baseHeight,
                                        uint32_t baseStride, uint32_t bytesPerPixel, uint32_t alignment,
                                        uint32_t numLevels, uint32_t quarterOctave, int32_t allocateBase);

/** Frees the buffers of the levels from `startLevel` on, and sets their pointers to null. */
ORX_API void orxPyramidDelete(orxPyramidLevel* pyr, uint32_t numLevels, uint32_t startLevel);

/** orxPyramidDelete for records with strides. */
ORX_API void orxPyramidDelete_v2(orxPyramidLevel_v2* pyr, uint32_t numLevels, uint32_t startLevel);

/* ---- Building ---- */

/**
 * Fills the levels by 5x5 Gaussian halving. Both sizes must be multiples of 2^(numLevels - 1). Level 0 is made to
 * point to `base`, so allocate without `allocateBase`, or that buffer is lost.
 */
ORX_API int32_t orxPyramidCreateu8(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                                   orxPyramidLevel* pyramid);

/** orxPyramidCreateu8 for a base with a stride. The other levels are packed. */
ORX_API int32_t orxPyramidCreateu8_v2(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                                      uint32_t numLevels, orxPyramidLevel_v2* pyramid);

/** orxPyramidCreateu8 for floats. */
ORX_API int32_t orxPyramidCreatef32(const float* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                                    orxPyramidLevel* pyramid);

/** orxPyramidCreateu8_v2 for floats. */
ORX_API int32_t orxPyramidCreatef32_v2(const float* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t baseStride,
                                       uint32_t numLevels, orxPyramidLevel_v2* pyramid);

/**
 * Fills a pyramid from orxPyramidAllocate_v3 of the same size and `quarterOctave`. A level 0 without a buffer is
 * made to point to `src`. Otherwise `src` is COPIED INTO it, even when it is an earlier call's `src`: set its `ptr` to
 * null between frames to prevent that. Returns 1 when level 0 has another size or stride, and ORVIX_NO_MEMORY for a
 * level without a buffer or, with `quarterOctave`, without scratch memory for one image.
 */
ORX_API orxStatus orxPyramidCreateu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint32_t numLevels, uint32_t quarterOctave, orxPyramidLevel_v2* pyramid);

/* ---- Gradients ---- */

/**
 * orxImageGradientSobelPlanars16 of every level of a packed 8-bit pyramid. Level i is taken to be level 0's size
 * shifted right by i, whatever the other records of `imgPyr` say. `dxPyr` and `dyPyr` bring the buffers and receive
 * the sizes. Nothing is given to check them against: each of the three arrays holds `numLevels` records, and every
 * buffer of level i holds (width >> i) x (height >> i) packed values. A level without a buffer ends the call with -1.
 */
ORX_API int32_t orxPyramidSobelGradientCreatei16(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr,
                                                 orxPyramidLevel* dyPyr, uint32_t numLevels);

/** Likewise with orxImageGradientSobelPlanars8. */
ORX_API int32_t orxPyramidSobelGradientCreatei8(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr,
                                                orxPyramidLevel* dyPyr, uint32_t numLevels);

/** Likewise with orxImageGradientSobelPlanarf32. */
ORX_API int32_t orxPyramidSobelGradientCreatef32(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr,
                                                 orxPyramidLevel* dyPyr, uint32_t numLevels);

#endif
