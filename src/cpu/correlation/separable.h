// The drivers of the separable correlations. Their parameter Column does the sums (see ScalarColumn).
#pragma once

#include <array>

#include "cpu/correlation/column.h"
#include "orvix/types.h"
#include "support/export.h"
#include "support/scratch.h"

namespace orx {

// ceil(log2 n), and 0 for n = 0: the bits by which a sum of n products can outgrow one product.
ORX_EXPORT const std::array<uint32_t, 33> Shifts_Tbl;

namespace correlation {

enum class Axis { kAcross, kDown };

// One pass with a border of zeros. Each line near an edge is filtered with just the taps that fall inside; the lines
// between, which need them all, are filtered together.
template <class Column, Axis kAxis, class Tap, class Finish, class In, class Out>
void correlateAlong(std::span<const Tap> taps, Finish finish, Image<const In> src, Image<Out> dst) {
  constexpr bool kDown = kAxis == Axis::kDown;
  const auto lines = [](auto image, Index first, Index count) {
    return kDown ? image.crop(0, first, image.width, count) : image.crop(first, 0, count, image.height);
  };
  const Index length = kDown ? src.height : src.width, size = std::ssize(taps);
  for (Index line = 0; line < length;) {
    const Index start = line - size / 2;
    const Index begin = std::max<Index>(-start, 0), end = std::min(size, length - start);
    const Index count = end - begin == size ? length - size + 1 : 1;
    const LineKernel<Tap> kernel{taps.subspan(begin, end - begin), kDown ? pitchOf(src) : 1};
    Column::filter(kernel, finish, lines(src, start + begin, count + end - begin - 1), lines(dst, line, count));
    line += count;
  }
}

template <class Column>
void correlateQ15(std::span<const int16_t> taps, Image<const int16_t> src, int16_t* intermediate, Image<int16_t> dst) {
  if (!src.data || !intermediate || !dst.data) return;
  const Image<int16_t> mid(intermediate, src.width, src.height, src.stride);
  correlateAlong<Column, Axis::kDown>(taps, RoundedQ15(), src, mid);
  correlateAlong<Column, Axis::kAcross>(taps, RoundedQ15(), Image<const int16_t>(mid), dst);
}

template <class Column>
orxStatus correlateSeparable(std::span<const int8_t> tapsX, std::span<const int8_t> tapsY, int shift,
                             Image<const uint8_t> src, Image<uint8_t> dst) {
  const Scratch<int16_t> memory(sizeProduct(src.width, src.height));
  if (!memory) return ORVIX_NO_MEMORY;
  const Image<int16_t> mid = memory.image(src.width, src.height);
  // One product fits 16 bits, so after this shift their sum does too.
  const int firstShift = static_cast<int>(Shifts_Tbl[tapsX.size()]);
  correlateAlong<Column, Axis::kAcross>(tapsX, Shifted{firstShift}, src, mid);
  correlateAlong<Column, Axis::kDown>(tapsY, Shifted{2 * shift - firstShift}, Image<const int16_t>(mid), dst);
  return ORVIX_SUCCESS;
}

}  // namespace correlation
}  // namespace orx
