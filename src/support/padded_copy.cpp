/*
 * Copies an image into the middle of a buffer two pixels wider and higher, and fills the ring
 * around it according to the border type.
 */
#include "support/padded_copy.h"

namespace orx {

Image<const uint8_t> makePaddedCopy(Image<const uint8_t> src, uint8_t* memory, orxBorderType border, uint8_t value) {
  const Image padded(memory, src.width + 2, src.height + 2);
  const bool clamps = border == ORVIX_BORDER_CLAMP;
  const uint8_t outside = border == ORVIX_BORDER_FILL ? value : 0;

  for (Index y = -1; y <= src.height; ++y) {
    uint8_t* const out = padded.row(y + 1);
    // Without clamping, the rows above and below have no source row, so they are filled whole,
    // corners included.
    if (!clamps && (y < 0 || y == src.height)) {
      std::fill_n(out, padded.width, outside);
      continue;
    }
    const uint8_t* const in = &src.clamped(0, y);
    out[0] = clamps ? in[0] : outside;
    std::copy_n(in, src.width, out + 1);
    out[src.width + 1] = clamps ? in[src.width - 1] : outside;
  }
  return padded.crop(1, 1, src.width, src.height);
}

}  // namespace orx
