/*
 * Sets the pixels of an image to one value, either all of them or those with a nonzero mask byte.
 * The entry points pack their channel values into a pixel and pass VectorFill to setElements as
 * the row kernel. VectorFill::row builds a Pattern, uses it for whole groups of 16 pixels, and
 * leaves the rest of the row to PlainFill. The channel type matters only for packing, since from
 * there on a pixel is just a number of bytes.
 */
#include "cpu/layout/fill.h"

#include "catalogue/layout.h"
#include "sirvek/common/rows.h"
#include "sirvek/layout/selectors.h"

namespace orx {
namespace {

using namespace layout;
using namespace neon;

constexpr Index kGroup = 16;  // Pixels: one register of the mask, and kBytes registers of the image.

// A pixel, repeated over a group. Every pixel size divides 48, so three registers hold the whole period.
template <size_t kBytes>
class Pattern {
 public:
  explicit Pattern(Pixel<kBytes> pixel) : pixel_(pixel) {
    // PlainFill writes the period, so both kernels share one byte order. It holds 16 pixels of
    // three bytes, or 4 pixels of twelve.
    uint8_t period[48];
    PlainFill::row(period, sizeof period / kBytes, pixel, nullptr);
    unroll<3>([&](int i) { vectors_[i] = load(period + 16 * i); });
  }

  void fillGroup(uint8_t* out) const {
    // Register i starts at byte 16 * i of the group, and the pattern repeats every three
    // registers. For pixels of twelve bytes the group is 192 bytes, which is four periods.
    unroll<kBytes>([&](int i) { store(out + 16 * i, vectors_[i % 3]); });
  }

  // Pixels of one or four bytes are blended in. Of the other sizes only the selected pixels are stored to.
  void fillGroup(uint8_t* out, const uint8_t* mask) const {
    const uint8x16_t flags = load(mask);
    // These sizes divide 16, so all three registers of the period are equal and the first one
    // serves everywhere.
    if constexpr (kBytes == 1 || kBytes == 4) {
      uint8x16_t blended[kBytes];
      unroll<kBytes>(
          [&](int i) { blended[i] = vbslq_u8(selector<kBytes>(flags, i), vectors_[0], load(out + 16 * i)); });
      // Pixels that are not selected are written back as they were read, so nothing else may
      // change them in the meantime.
      unroll<kBytes>([&](int i) { store(out + 16 * i, blended[i]); });
    } else if (vminvq_u8(flags) != 0) {
      // The smallest mask byte is not 0, so the whole group is selected and needs no reading of
      // the image. Any nonzero byte selects, not just 255.
      fillGroup(out);
    } else if (vmaxvq_u8(flags) != 0) {
      // A mixed group goes pixel by pixel, each as a row of width 1 with its own mask byte. A
      // group whose mask is all 0 reaches neither branch and is left untouched.
      unroll<kGroup>([&](int i) { PlainFill::row(out + i * kBytes, 1, pixel_, mask + i); });
    }
  }

 private:
  Pixel<kBytes> pixel_;
  uint8x16_t vectors_[3];
};

// The row kernel for setElements. A null mask selects the whole row.
struct VectorFill {
  template <size_t kBytes>
  [[gnu::flatten]] static void row(uint8_t* out, Index width, Pixel<kBytes> pixel, const uint8_t* mask) {
    const Pattern<kBytes> pattern(pixel);
    // Rounds down to whole groups: a width of 37 gives 32 grouped pixels and a tail of 5. Below 16
    // the tail is the entire row.
    const Index grouped = width / kGroup * kGroup;
    if (mask) {
      for (Index x = 0; x < grouped; x += kGroup) pattern.fillGroup(out + x * kBytes, mask + x);
    } else {
#pragma GCC unroll 4
      for (Index x = 0; x < grouped; x += kGroup) pattern.fillGroup(out + x * kBytes);
    }
    // The mask advances with the pixels, but a null one must stay null, because that is how
    // PlainFill knows that there is no mask.
    PlainFill::row(out + grouped * kBytes, width - grouped, pixel, mask ? mask + grouped : nullptr);
  }
};

}  // namespace

void orxSetElementsu8V(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value,
                       const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value), mask, maskStride);
}

void orxSetElementss32V(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value,
                        const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value), mask, maskStride);
}

void orxSetElementsf32V(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value,
                        const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value), mask, maskStride);
}

// Three bytes do not divide a register, so masked groups of these pixels take the path that stores
// only what is selected.
void orxSetElementsc3u8V(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                         uint8_t value2, uint8_t value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3), mask, maskStride);
}

void orxSetElementsc3s32V(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value1,
                          int32_t value2, int32_t value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3), mask, maskStride);
}

void orxSetElementsc3f32V(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                          float value2, float value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3), mask, maskStride);
}

// Four channels of one byte make a pixel of four bytes, which is blended just like a single 32-bit
// value.
void orxSetElementsc4u8V(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                         uint8_t value2, uint8_t value3, uint8_t value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3, value4), mask,
                          maskStride);
}

void orxSetElementsc4s32V(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value1,
                          int32_t value2, int32_t value3, int32_t value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3, value4), mask,
                          maskStride);
}

void orxSetElementsc4f32V(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                          float value2, float value3, float value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<VectorFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3, value4), mask,
                          maskStride);
}

}  // namespace orx
