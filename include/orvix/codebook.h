/*
 * The code-book model of a video's background.
 *
 * Every pixel keeps a list of code words: colour boxes that grow while they keep matching the pixel. Frames have three
 * interleaved 8-bit channels and masks one byte per pixel; a stride of 0 means packed rows. A frame may be smaller
 * than the model, whose top left corner it then covers; a larger one is refused. A `cbMap` other than the map that
 * create returned is refused with the assertion line "cbMap == cbmodel->cbMap". A model serves one thread at a time.
 */
#ifndef ORVIX_CODEBOOK_H
#define ORVIX_CODEBOOK_H

#include "orvix/types.h"

typedef struct orxBGCodeBookModel orxBGCodeBookModel;
typedef struct orxBGCodeWord orxBGCodeWord;

/**
 * Makes an empty model, stores its handle in `*cbmodel` and returns its code-book map, which the other functions take
 * as `cbMap` and which belongs to the model. Returns NULL, with `*cbmodel` untouched, when there is no memory.
 */
ORX_API orxBGCodeWord** orxCreateBGCodeBookModel(uint32_t srcWidth, uint32_t srcHeight, orxBGCodeBookModel** cbmodel);

/**
 * Sets the parameters, three bytes each, one per channel. A NULL array leaves its parameter as it is.
 *
 * learnBounds  How far from a code word's colours an update still matches it. At first 10, 10, 10.
 * minMargins   How far below the colours that a code word has seen a pixel is still background. At first 3, 1, 1.
 * maxMargins   Likewise above. At first 10, 1, 1.
 */
ORX_API void orxConfigBGCodeBookModel(orxBGCodeBookModel* cbmodel, const uint8_t* learnBounds,
                                      const uint8_t* minMargins, const uint8_t* maxMargins);

/**
 * Learns the pixels of a frame whose byte in `updateMask` is not 0, or all of them when the mask is NULL.
 * `*updateTime` (optional) receives the number of updates so far. When memory runs out the call logs it and stops,
 * with the frame partly learnt and `*updateTime` unwritten.
 */
ORX_API void orxBGCodeBookUpdateu8(orxBGCodeBookModel* cbmodel, const uint8_t* src, uint32_t srcWidth,
                                   uint32_t srcHeight, uint32_t srcStride, const uint8_t* updateMask,
                                   uint32_t updateMaskStride, orxBGCodeWord** cbMap, uint32_t* updateTime);

/**
 * Writes 0 to `fgMask` where a code word explains the pixel and 255 elsewhere. `*numFg` (optional) receives the
 * number of foreground pixels. The model does not change.
 */
ORX_API void orxBGCodeBookDiffu8(const orxBGCodeBookModel* cbmodel, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, uint8_t* fgMask, uint32_t fgMaskStride,
                                 orxBGCodeWord** cbMap, uint32_t* numFg);

/**
 * At the pixels whose byte in `fgMask` is not 0, drops the code words that have at some time gone unmatched for more
 * than `staleThresh` updates. The other code words of those pixels count as just matched.
 */
ORX_API void orxBGCodeBookClearStaleu8(orxBGCodeBookModel* cbmodel, int32_t staleThresh, const uint8_t* fgMask,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t fgMaskStride,
                                       orxBGCodeWord** cbMap);

/** Frees the model and its map, and sets `*cbmodel` to NULL. A handle that is NULL already is left alone. */
ORX_API void orxReleaseBGCodeBookModel(orxBGCodeBookModel** cbmodel);

#endif
