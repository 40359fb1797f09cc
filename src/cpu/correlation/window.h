// The drivers of the filters with a two-dimensional kernel. Their parameter Column does the sums (see ScalarColumn).
#pragma once

#include "cpu/correlation/column.h"
#include "cpu/correlation/padding.h"
#include "support/scratch.h"

namespace orx::correlation {

using ConvolutionKernel = WindowKernel<int16_t, Orientation::kRotated>;

// Leaves a frame of side / 2 pixels all round, although an even window would fit one more row and column.
template <class Column, class Out, class Tap, class Finish>
void correlateInterior(const Tap* taps, Index side, Finish finish, Image<const uint8_t> src, Image<Out> dst) {
  const Index frame = side / 2, columns = src.width - 2 * frame, rows = src.height - 2 * frame;
  if (columns <= 0 || rows <= 0) return;
  const WindowKernel<Tap, Orientation::kAsStored> kernel{{taps, side, side}, pitchOf(src)};
  Column::filter(kernel, finish, src, dst.crop(frame, frame, columns, rows));
}

// `padImage` is PadImageu8 or its twin of the same effect.
template <class Column, class Out>
orxStatus convolvePadded(decltype(PadImageu8)* padImage, Image<const int16_t> taps, int shift, Image<const uint8_t> src,
                         Image<Out> dst, orxBorderType border, uint8_t borderValue) {
  const Index left = taps.width / 2, top = taps.height / 2;
  const Index width = src.width + 2 * left, height = src.height + 2 * top;
  const Scratch<uint8_t> memory(sizeProduct(width, height));
  if (!memory) return ORVIX_NO_MEMORY;
  const Image<uint8_t> padded = memory.image(width, height);
  padImage(src.data, static_cast<uint32_t>(src.width), static_cast<uint32_t>(src.height),
           static_cast<uint32_t>(src.stride), padded.data, static_cast<uint32_t>(taps.width),
           static_cast<uint32_t>(taps.height), border, borderValue);
  Column::filter(ConvolutionKernel{taps, pitchOf(padded)}, Shifted{shift}, Image<const uint8_t>(padded), dst);
  return ORVIX_SUCCESS;
}

// The three images of the valid convolution. A stride of 0 means packed rows.
struct ValidConvolution {
  Image<const int16_t> image, taps;
  Image<int32_t> sums;

  ValidConvolution(const int16_t* src1, Index src1Width, Index src1Height, Index src1Stride, const int16_t* src2,
                   Index src2Width, Index src2Height, Index src2Stride, int32_t* dst, Index dstStride)
      : image(view(src1, src1Width, src1Height, src1Stride)),
        taps(view(src2, src2Width, src2Height, src2Stride)),
        sums(view(dst, src1Width - src2Width + 1, src1Height - src2Height + 1, dstStride)) {}

  ConvolutionKernel kernel() const { return {taps, pitchOf(image)}; }

 private:
  template <class T>
  static Image<T> view(T* data, Index width, Index height, Index stride) {
    return stride ? Image(data, width, height, stride) : Image(data, width, height);
  }
};

}  // namespace orx::correlation
