/*
 * Builds one sample call per layout entry. Each ORX_SAMPLE picks a helper that matches the entry's
 * parameter order; the helper asks the Sample for a size, images and options, then passes them all
 * to s.call. Shapes must agree before that call, because the entry trusts the sizes it is told.
 * Masks come from maskOf, which the fills and the OR entries share.
 */
#include "catalogue/layout.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// From one image to another, which has the source's shape or the transposed one.
template <class T, class Entry, class... Extra>
void moveSample(Sample& s, Entry entry, uint32_t channels, bool transposed, bool inPlace, Extra... extra) {
  const auto [width, height] = s.size();
  const Layout pixels = {.channels = channels};
  // In place, one image serves as both sides, so the two strides are equal, as the entries demand.
  // A transposed shape wouldn't fit into the same image, which is why transposeSample passes false
  // for inPlace.
  const auto src = inPlace ? s.inputOutput<T>(width, height, pixels) : s.input<T>(width, height, pixels);
  const auto dst = inPlace ? src : s.output<T>(transposed ? height : width, transposed ? width : height, pixels);
  s.call(entry, src, width, height, src.stride, dst, dst.stride, extra...);
}

template <class T, class Entry>
void transposeSample(Sample& s, Entry entry, uint32_t channels = 1) {
  moveSample<T>(s, entry, channels, true, false);
}

template <class T, class Entry>
void flipSample(Sample& s, Entry entry, uint32_t channels = 1) {
  const int32_t dir = s.pick({ORVIX_FLIP_HORIZONTAL, ORVIX_FLIP_VERTICAL, ORVIX_FLIP_BOTH});
  // A flip keeps the shape, so it can run in place as well as into a second image.
  moveSample<T>(s, entry, channels, false, s.pick({false, true}), dir);
}

template <class Pixel, class Entry>
void rotateSample(Sample& s, Entry entry) {
  const int32_t degree = s.pick({ORVIX_ROTATE_90, ORVIX_ROTATE_180, ORVIX_ROTATE_270});
  const auto [width, height] = s.size();
  // Pixel contributes only its size. For uint16_t the images are bytes with 2 channels, and the
  // stride grows in steps of 2 so that no pixel is split.
  const Layout pixels = {.channels = sizeof(Pixel), .strideStep = sizeof(Pixel)};
  const auto src = s.input<uint8_t>(width, height, pixels);
  // A half turn keeps the shape, while the quarter turns swap width and height.
  const auto dst =
      degree == ORVIX_ROTATE_180 ? s.output<uint8_t>(width, height, pixels) : s.output<uint8_t>(height, width, pixels);
  // Argument 6, counted from 0, is degree. The destination is already shaped for it, so another
  // value could make the entry write rows that don't fit.
  s.keep({6}, "the turn chooses the destination's shape");
  s.call(entry, src, width, height, src.stride, dst, dst.stride, degree);
}

// The defaults mean that there is no mask, and maskOf returns them for that case.
struct Mask {
  const uint8_t* data = nullptr;
  uint32_t stride = 0;
};

// A whole mask, one repeated row or none. It has runs that are set, clear and speckled.
Mask maskOf(Sample& s, uint32_t width, uint32_t height) {
  // Height stands twice in the list, so a whole mask takes two of the four choices, a single row
  // one and no mask one.
  const uint32_t rows = s.pick({height, height, 1u, 0u});
  if (rows == 0) return {};
  const auto mask = s.input<uint8_t>(width, rows);
  for (Index y = 0; y < rows; ++y) {
    for (Index x = 0; x < width; ++x) {
      // Runs are 37 pixels long and repeat after five. In row 0, pixels 0 to 73 are set, 74 to 110
      // are speckled and 111 to 184 are clear. Each further row shifts the pattern by 7, so the
      // edges fall at changing offsets.
      const Index run = (x + 7 * y) / 37 % 5;
      const bool set = run < 2 || (run == 2 && s.random().next() % 2);
      // Set pixels take any value from 1 to 255, since every nonzero value selects.
      mask.view()(x, y) = set ? s.random().between(1, 255) : 0;
    }
  }
  // Stride 0 makes the entry read the single row again for each image row.
  return {mask, rows == 1 ? 0 : mask.stride};
}

template <class T, class Entry>
void orSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  // The entry has one stride parameter for both sources, so the second image must be made with the
  // stride of the first.
  const auto src1 = s.input<T>(width, height), src2 = s.input<T>(width, height, {.stride = src1.stride});
  const auto dst = s.output<T>(width, height);
  const Mask mask = maskOf(s, width, height);
  s.call(entry, src1, src2, width, height, src1.stride, dst, dst.stride, mask.data, mask.stride);
}

template <class Entry>
void bitsSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  // Unlike the OR entries, these take a stride for each source, so the two may differ.
  const auto src1 = s.input<uint8_t>(width, height), src2 = s.input<uint8_t>(width, height);
  const auto dst = s.output<uint8_t>(width, height);
  s.call(entry, src1, width, height, src1.stride, src2, src2.stride, dst, dst.stride);
}

template <class T, class Entry, class... Values>
void fillSample(Sample& s, Entry entry, Values... values) {
  const auto [width, height] = s.size();
  // There is one channel per fill value, but the stride steps by one element and not by one pixel:
  // three int32_t channels allow steps of 4 bytes, not 12. The image is also an input because
  // masked-out pixels keep their content.
  const auto image = s.inputOutput<T>(width, height, {.channels = sizeof...(Values), .strideStep = sizeof(T)});
  const Mask mask = maskOf(s, width, height);
  s.call(entry, image, width, height, image.stride, values..., mask.data, mask.stride);
}

template <class In, class Out, class Entry, class... Options>
void mapSample(Sample& s, Entry entry, Options... options) {
  const auto [width, height] = s.size();
  const auto src = s.input<In>(width, height);
  const auto dst = s.output<Out>(width, height);
  // The options sit between the source stride and the destination, where these entries expect a
  // table, or a shift and policy.
  s.call(entry, src, width, height, src.stride, options..., dst, dst.stride);
}

ORX_SAMPLE(Transposeu8) {
  s.budget(0.5);
  transposeSample<uint8_t>(s, orxTransposeu8);
}
ORX_SAMPLE(Transposeu16) { transposeSample<uint16_t>(s, orxTransposeu16); }
ORX_SAMPLE(Transposef32) { transposeSample<float>(s, orxTransposef32); }
ORX_SAMPLE(TransposeRGB888u8) { transposeSample<uint8_t>(s, orxTransposeRGB888u8, 3); }

ORX_SAMPLE(Flipu8) {
  s.budget(0.23);
  flipSample<uint8_t>(s, orxFlipu8);
}
ORX_SAMPLE(Flipu16) { flipSample<uint16_t>(s, orxFlipu16); }
ORX_SAMPLE(FlipRGB888u8) { flipSample<uint8_t>(s, orxFlipRGB888u8, 3); }

ORX_SAMPLE(RotateImageu8) {
  s.budget(0.53);
  rotateSample<uint8_t>(s, orxRotateImageu8);
}
ORX_SAMPLE(RotateImageInterleavedu8) { rotateSample<uint16_t>(s, orxRotateImageInterleavedu8); }

ORX_SAMPLE(Copy) {
  const uint32_t length = s.length(4096);
  const auto src = s.input<uint8_t>(length), dst = s.output<uint8_t>(length);
  // The destination comes first here, unlike in the other entries.
  s.call(orxCopy, dst.data, src.data, length);
}

ORX_SAMPLE(CopyRotated17x17u8) {
  // The entry has no stride parameters, so rows must follow each other directly, 25 bytes apart in
  // the region and 17 in the patch.
  const auto region = s.input<uint8_t>(25, 25, {.packed = true}), patch = s.output<uint8_t>(17, 17, {.packed = true});
  s.call(orxCopyRotated17x17u8, region, patch, s.between(INT32_MIN, INT32_MAX, 100));
}

ORX_SAMPLE(BitwiseOru8) { orSample<uint8_t>(s, orxBitwiseOru8); }
ORX_SAMPLE(BitwiseOrs32) { orSample<int32_t>(s, orxBitwiseOrs32); }
ORX_SAMPLE(BitwiseAndu8) { bitsSample(s, orxBitwiseAndu8); }
ORX_SAMPLE(BitwiseXoru8) { bitsSample(s, orxBitwiseXoru8); }
ORX_SAMPLE(BitwiseNotu8) { mapSample<uint8_t, uint8_t>(s, orxBitwiseNotu8); }

ORX_SAMPLE(SetElementsu8) { fillSample<uint8_t>(s, orxSetElementsu8, 201); }
ORX_SAMPLE(SetElementss32) { fillSample<int32_t>(s, orxSetElementss32, -123456789); }
ORX_SAMPLE(SetElementsf32) { fillSample<float>(s, orxSetElementsf32, 0.1f); }
ORX_SAMPLE(SetElementsc3u8) { fillSample<uint8_t>(s, orxSetElementsc3u8, 1, 2, 203); }
ORX_SAMPLE(SetElementsc3s32) { fillSample<int32_t>(s, orxSetElementsc3s32, 1, -2, 123456789); }
ORX_SAMPLE(SetElementsc3f32) { fillSample<float>(s, orxSetElementsc3f32, 0.1f, -0.2f, 3.3f); }
ORX_SAMPLE(SetElementsc4u8) { fillSample<uint8_t>(s, orxSetElementsc4u8, 1, 2, 203, 4); }
ORX_SAMPLE(SetElementsc4s32) { fillSample<int32_t>(s, orxSetElementsc4s32, 1, -2, 123456789, 4); }
ORX_SAMPLE(SetElementsc4f32) { fillSample<float>(s, orxSetElementsc4f32, 0.1f, -0.2f, 3.3f, 4.0f); }

ORX_SAMPLE(TableLookupu8) {
  s.budget(0.9);
  // A table of 256 covers every byte value. It is requested as an argument, so before mapSample
  // asks for the size and the images.
  mapSample<uint8_t, uint8_t>(s, orxTableLookupu8, s.input<uint8_t>(256).data);
}

// Shifts stay within 0 to 8, because the entries refuse 9.
ORX_SAMPLE(ConvertDepthu8s16) { mapSample<uint8_t, int16_t>(s, orxConvertDepthu8s16, s.between(0, 8, 4)); }

ORX_SAMPLE(ConvertDepths16u8) {
  const orxOverflowPolicy policy = s.pick({ORVIX_OVERFLOW_SATURATE, ORVIX_OVERFLOW_WRAP});
  mapSample<int16_t, uint8_t>(s, orxConvertDepths16u8, s.between(0, 8, 4), policy);
}

}  // namespace
}  // namespace orx::test
