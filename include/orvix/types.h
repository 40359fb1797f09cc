/*
 * Types and conventions shared by all families.
 *
 * Images    An image is a pointer to its first pixel, a width and a height in pixels, and a stride: the distance
 *           in bytes between the starts of two rows. Functions without stride arguments take packed rows. Unless a
 *           function says otherwise, an image needs (height - 1) * stride + width * bytesPerPixel bytes, the bytes
 *           between rows are neither read nor written, and a stride that is not a whole number of elements is
 *           rounded down to one. Pointers are aligned for their element type. A call that runs on the DSP sends
 *           whole rows, so in the modes that use the DSP an image needs height * stride bytes.
 * Overlap   Outputs must not overlap inputs unless a function says that it works in place.
 * Refusals  A function that returns an orxStatus answers bad arguments with ORVIX_BAD_ARGUMENT. The others write
 *           "Assertion failed @function: condition" to the error log, unless their header names another line
 *           ("Error at function") or a silent refusal. Either way the outputs are left as they were.
 * Threads   Any number of threads may call at once, on different outputs.
 */
#ifndef ORVIX_TYPES_H
#define ORVIX_TYPES_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* Every enumeration is 32 bits wide. C++ is told so, which makes any value that a caller passes a valid one. */
#ifdef __cplusplus
#define ORX_API extern "C" __attribute__((visibility("default")))
#define ORX_ENUM_BASE : int32_t
#else
#define ORX_API extern __attribute__((visibility("default")))
#define ORX_ENUM_BASE
#endif

/** The result of the functions that report success or failure. */
typedef enum orxStatus ORX_ENUM_BASE {
  ORVIX_SUCCESS = 0,
  ORVIX_FAILURE = 1,      /**< The work could not be carried out. */
  ORVIX_BAD_ARGUMENT = 3, /**< An argument was refused. */
  ORVIX_NO_MEMORY = 5,    /**< Scratch or working memory was not available. */
  ORVIX_NOT_SUPPORTED = 6 /**< The function does not offer the requested method. */
} orxStatus;

/** What a filter takes for the pixels of its window that lie outside the image. */
typedef enum orxBorderType ORX_ENUM_BASE {
  ORVIX_BORDER_DEFAULT = 0, /**< The function's own rule, stated with each function. */
  ORVIX_BORDER_FILL = 1,    /**< The border value. */
  ORVIX_BORDER_CLAMP = 2    /**< The nearest image pixel. */
} orxBorderType;

/** How an image is sampled between its pixels. */
typedef enum orxInterpolationType ORX_ENUM_BASE {
  ORVIX_INTERPOLATION_NEAREST = 0,
  ORVIX_INTERPOLATION_BILINEAR = 1,
  ORVIX_INTERPOLATION_AREA = 2
} orxInterpolationType;

/** What becomes of a result that does not fit its destination. Any other value gives ORVIX_BAD_ARGUMENT. */
typedef enum orxOverflowPolicy ORX_ENUM_BASE {
  ORVIX_OVERFLOW_WRAP = 0,    /**< Its low bits are kept. */
  ORVIX_OVERFLOW_SATURATE = 1 /**< It is clamped to the destination's range. */
} orxOverflowPolicy;

/** One level of a pyramid with packed rows. A pyramid is an array of levels, the full-size image first. */
typedef struct orxPyramidLevel {
  const void* ptr;
  uint32_t width;
  uint32_t height;
} orxPyramidLevel;

/** One level of a pyramid whose rows are `stride` bytes apart. */
typedef struct orxPyramidLevel_v2 {
  const void* ptr;
  uint32_t width;
  uint32_t height;
  uint32_t stride;
} orxPyramidLevel_v2;

#endif
