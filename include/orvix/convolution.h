/*
 * Separable convolution with control of symmetry, border and output region.
 */
#ifndef ORVIX_CONVOLUTION_H
#define ORVIX_CONVOLUTION_H

#include "orvix/types.h"

/**
 * A promise about a kernel of n taps, which saves half the multiplications. It is not checked: if it is broken, the
 * result depends on the operation mode.
 */
typedef enum orxKernelSymmetry ORX_ENUM_BASE {
  ORVIX_KERNEL_NO_SYMMETRY = 0,
  ORVIX_KERNEL_SYMMETRIC_X = 1,     /**< Horizontal kernel: tap i equals tap n - 1 - i. */
  ORVIX_KERNEL_ANTISYMMETRIC_X = 2, /**< Horizontal kernel: tap i is minus tap n - 1 - i, so the centre is 0. */
  ORVIX_KERNEL_SYMMETRIC_Y = 3,     /**< The same two for the vertical kernel. */
  ORVIX_KERNEL_ANTISYMMETRIC_Y = 4
} orxKernelSymmetry;

/** Which pixels a filter writes. */
typedef enum orxFilterRegion ORX_ENUM_BASE {
  ORVIX_FILTER_REGION_WHOLE = 0,
  ORVIX_FILTER_REGION_BORDER = 1,  /**< Those whose window leaves the image. */
  ORVIX_FILTER_REGION_INTERIOR = 2 /**< All the others. */
} orxFilterRegion;

/**
 * Convolves an image with a horizontal and a vertical kernel, each of an odd number of taps:
 *
 *     dst(x, y) = sum of kernelX[i] * kernelY[j] * src(x + kernelXSize / 2 - i, y + kernelYSize / 2 - j)
 *
 * Nothing is scaled. The sum is formed modulo 2^32 and then saturated to 16 bits. `dst` has the size of `src`, which
 * may be smaller than the kernels. A stride of 0 means packed rows. It does not work in place.
 *
 * Pixels outside `region` are left as they were; an unknown region is empty. ORVIX_BORDER_DEFAULT computes no frame:
 * the whole region then gets zeros above and below the interior and nothing in the left and right kernelXSize / 2
 * columns, and the border region gets nothing.
 *
 * Returns ORVIX_BAD_ARGUMENT also for an unknown border type (unless only the interior is asked for) and for a
 * symmetry of the wrong direction (unless only the border is), and ORVIX_NO_MEMORY without scratch memory, of which
 * it needs up to 8 bytes per pixel. After a bad `symmetryX` or ORVIX_NO_MEMORY the left frame may have been written.
 */
ORX_API orxStatus orxFilterConvSepMxNs16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         const int16_t* kernelX, uint32_t kernelXSize, orxKernelSymmetry symmetryX,
                                         const int16_t* kernelY, uint32_t kernelYSize, orxKernelSymmetry symmetryY,
                                         int16_t* dst, uint32_t dstStride, orxBorderType borderType,
                                         uint8_t borderValue, orxFilterRegion region);

#endif
