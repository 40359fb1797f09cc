// Integral images: their terms, their layouts and the reference kernel.
#pragma once

#include "orvix/types.h"
#include "support/export.h"
#include "support/image.h"

namespace orx::statistics {

// What an integral adds up. Position x of a row is made of the kBytes bytes from x * kBytes on.
struct Pixels {
  static constexpr int kBytes = 1;
  static uint32_t at(const uint8_t* row, Index x) { return row[x]; }
};
struct Squares {
  static constexpr int kBytes = 1;
  static uint32_t at(const uint8_t* row, Index x) { return row[x] * row[x]; }
};
template <int kChannel>
struct Chroma {
  static constexpr int kBytes = 2;
  static uint32_t at(const uint8_t* row, Index x) { return row[2 * x + kChannel]; }
};

// A kernel sets dst(x, y) to the sum of the terms of columns 0 to x and rows 0 to y, modulo the size of an entry.
// The size is that of `dst`. VectorIntegral is the NEON kernel.
struct ScalarIntegral {
  template <class Term, class Entry>
  static void integrate(Term, Image<const uint8_t> src, Image<Entry> dst) {
    for (Index y = 0; y < dst.height; ++y) {
      Entry rowSum = 0;
      for (Index x = 0; x < dst.width; ++x) {
        rowSum += Term::at(src.row(y), x);
        dst(x, y) = y == 0 ? rowSum : rowSum + dst(x, y - 1);
      }
    }
  }
};

// The integral of `src` behind a first row and a first column of zeros.
template <class Kernel, class Term>
void integrateBordered(Term term, Image<const uint8_t> src, uint32_t* table, Index stride) {
  const Image dst(table, src.width + 1, src.height + 1, stride);
  std::fill_n(table, dst.width, 0);
  for (Index y = 1; y < dst.height; ++y) dst(0, y) = 0;
  if (src.width > 0 && src.height > 0) Kernel::integrate(term, src, dst.crop(1, 1, src.width, src.height));
}

template <class Kernel>
void integratePatch(Image<const uint8_t> patch, uint32_t* sums, Index sumStride, uint32_t* squares,
                    Index squareStride) {
  integrateBordered<Kernel>(Pixels(), patch, sums, sumStride);
  integrateBordered<Kernel>(Squares(), patch, squares, squareStride);
}

// The same into packed tables.
template <class Kernel>
void integratePatch(Image<const uint8_t> patch, uint32_t* sums, uint32_t* squares) {
  const Index stride = (patch.width + 1) * sizeof(uint32_t);
  integratePatch<Kernel>(patch, sums, stride, squares, stride);
}

// `pairs` is as wide as a row has Cb, Cr pairs.
template <class Kernel>
void integrateChroma(Image<const uint8_t> pairs, uint32_t* cb, Index cbStride, uint32_t* cr, Index crStride) {
  integrateBordered<Kernel>(Chroma<0>(), pairs, cb, cbStride);
  integrateBordered<Kernel>(Chroma<1>(), pairs, cr, crStride);
}

// orxIntegratePatchu8_v3C under another name, for clients, except that a patch that leaves the image is refused with
// ORVIX_BAD_ARGUMENT and nothing written.
ORX_EXPORT orxStatus integratePatchu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t x,
                                       int32_t y, uint32_t patchW, uint32_t patchH, uint32_t* sums, uint32_t sumStride,
                                       uint32_t* squares, uint32_t squareStride);

}  // namespace orx::statistics
