// A copy of an image inside a ring of one pixel, which lets bilinear sampling do without edge tests.
#pragma once

#include <cstdint>

#include "orvix/types.h"
#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {

inline uint64_t paddedCopyBytes(Image<const uint8_t> src) { return sizeProduct(src.width + 2, src.height + 2); }

// Makes the copy in `memory`, which holds paddedCopyBytes(src). The view that it returns has the size of `src`, and
// may also be read at columns -1 and width and at rows -1 and height. There it holds the nearest pixel under
// ORVIX_BORDER_CLAMP, `value` under ORVIX_BORDER_FILL, and otherwise 0.
Image<const uint8_t> makePaddedCopy(Image<const uint8_t> src, uint8_t* memory, orxBorderType border, uint8_t value);

}  // namespace orx
