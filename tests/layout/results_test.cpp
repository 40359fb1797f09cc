/*
 * Runs the layout entries on real images and compares whole pictures with expected ones. Moves are
 * modelled by gathered, which fetches every destination pixel from its place in the source; the
 * other operations are recomputed element by element from plain formulas. Pixels of several sizes
 * share one byte picture, so widths are multiplied by the pixel size and strides stay in bytes.
 * In-place calls overwrite their input, so the expected picture is made first or from an untouched
 * copy.
 */
#include <bit>
#include <cmath>

#include "catalogue/layout.h"
#include "cpu/layout/rotated_patch.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
// Blocks of 16 leave 7 of the 167 columns, and blocks of 8 leave 3 of the 19 rows.
constexpr uint32_t kWidth = 167, kHeight = 19;  // Odd, and long enough for every block size and a tail.

// The image of `width` x `height` pixels of `bytes` bytes whose pixel (x, y) is the source's at place(x, y).
template <class Place>
Bytes gathered(const Bytes& src, uint32_t bytes, uint32_t width, uint32_t height, Place place) {
  // The lambda runs over bytes, so a pixel is moved whole: with 3 bytes per pixel, x = 7 is byte 1
  // of pixel 2 and is read from column * 3 + 1.
  return Bytes::from(width * bytes, height, [&](Index x, Index y) {
    const auto [column, row] = place(x / bytes, y);
    return src(column * bytes + x % bytes, row);
  });
}

template <class T>
T* pixelsOf(Bytes& picture) {
  return reinterpret_cast<T*>(picture.pixels.data());
}

template <class T, class Entry>
void expectTranspose(Entry entry, uint32_t bytes) {
  Bytes src = Bytes::random(kWidth * bytes, kHeight), dst(kHeight * bytes, kWidth);
  // The stride is too long by 1 byte for uint16_t and by 3 for float. The rows must still land at
  // dst.stride, so the entry has to ignore the part of an element.
  entry(pixelsOf<T>(src), kWidth, kHeight, 0, pixelsOf<T>(dst), dst.stride + sizeof(T) - 1);
  EXPECT_EQ(dst, gathered(src, bytes, kHeight, kWidth, [](Index x, Index y) { return std::pair(y, x); }));
}

// Random bytes can form NaNs when read as floats. Comparing bytes shows that the float entry moves
// them unchanged.
ORX_TEST_COLUMNS(LayoutResults, TransposesBitPatterns) {
  expectTranspose<uint8_t>(orxTransposeu8, 1);
  expectTranspose<uint16_t>(orxTransposeu16, 2);
  expectTranspose<uint8_t>(orxTransposeRGB888u8, 3);
  expectTranspose<float>(orxTransposef32, 4);
}

template <class T, class Entry>
void expectFlips(Entry entry, uint32_t bytes) {
  for (const int32_t dir : {1, 2, 3}) {
    Bytes src = Bytes::random(kWidth * bytes, kHeight), dst(kWidth * bytes, kHeight);
    // Bit 0 of dir mirrors columns and bit 1 mirrors rows. With dir 2, row 0 comes from row 18 and
    // the columns stay; 3 does both.
    const Bytes expected = gathered(src, bytes, kWidth, kHeight, [&](Index x, Index y) {
      return std::pair(dir & 1 ? kWidth - 1 - x : x, dir & 2 ? kHeight - 1 - y : y);
    });
    entry(pixelsOf<T>(src), kWidth, kHeight, 0, pixelsOf<T>(dst), 0, dir);
    EXPECT_EQ(dst, expected) << dir;
    // One side spells its stride out and the other passes 0 for packed rows. Both mean the same,
    // so the in-place check must compare them after the 0 is resolved.
    entry(pixelsOf<T>(src), kWidth, kHeight, src.stride, pixelsOf<T>(src), 0, dir);
    EXPECT_EQ(src, expected) << dir << " in place";
  }
}

ORX_TEST_COLUMNS(LayoutResults, Flips) {
  expectFlips<uint8_t>(orxFlipu8, 1);
  expectFlips<uint16_t>(orxFlipu16, 2);
  expectFlips<uint8_t>(orxFlipRGB888u8, 3);
}

ORX_TEST_COLUMNS(LayoutResults, RotatesClockwise) {
  for (const auto& [entry, bytes] : {std::pair(&orxRotateImageu8, 1u), std::pair(&orxRotateImageInterleavedu8, 2u)}) {
    const Bytes src = Bytes::random(kWidth * bytes, kHeight);
    Bytes expected = src;
    // The model adds one quarter turn per pass, so it has turned `degree` times when the entry is
    // called. The shape goes from 167 x 19 to 19 x 167 and back.
    for (const int32_t degree : {1, 2, 3}) {
      const uint32_t width = expected.height, height = expected.width / bytes;
      // `width` is the new width, which is the old height. In the first turn the top left pixel
      // therefore comes from column 0 of row 18, the old bottom left.
      expected =
          gathered(expected, bytes, width, height, [&](Index x, Index y) { return std::pair(y, width - 1 - x); });
      Bytes dst(width * bytes, height);
      EXPECT_EQ(entry(src, kWidth, kHeight, 0, dst, 0, degree), ORVIX_SUCCESS);
      EXPECT_EQ(dst, expected) << degree;
    }
  }
}

ORX_TEST_COLUMNS(LayoutResults, InPlaceWithUnequalStridesFails) {
  const Bytes before = Bytes::random(16, 2);
  Bytes image = before;
  const auto line = [](const std::string& entry) {
    return errorLine("Error: " + entry + " - Try to do in place but srcStride != dstStride");
  };
  LogCapture log;
  // The zero strides resolve to packed rows of 12, 4 and 8 bytes in these three calls, none of
  // which equals 16.
  EXPECT_EQ(orxFlipRGB888u8(image, 4, 2, 16, image, 0, 1), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(orxRotateImageu8(image, 4, 2, 16, image, 0, 2), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(orxRotateImageInterleavedu8(image, 4, 2, 16, image, 0, 2), ORVIX_BAD_ARGUMENT);
  // A half turn is reported under the name of the flip of the same pixel size, so these lines also
  // pin which entry does that work.
  EXPECT_EQ(log.take(), (Lines{line("orxFlipRGB888u8"), line("orxFlipu8"), line("orxFlipu16")}));
  EXPECT_EQ(image, before);
}

ORX_TEST_COLUMNS(LayoutResults, Copies) {
  char text[] = "abcd";
  EXPECT_EQ(orxCopy(text, "xyz", 2), 0);
  EXPECT_STREQ(text, "xycd");
  // A null pointer is refused even when there is nothing to copy.
  EXPECT_EQ(orxCopy(nullptr, text, 0), -1);
  EXPECT_EQ(orxCopy(text, nullptr, 0), -1);
}

ORX_TEST_COLUMNS(LayoutResults, BitwiseOperationsAndLookupWorkInPlace) {
  const Bytes a = Bytes::random(kWidth, 3), b = Bytes::random(kWidth, 3, 0, 255, 2);
  // The mask is a single row. It is passed with stride 0, which applies it to all three rows,
  // hence mask(x, 0) in the formulas.
  const Bytes mask = Bytes::random(kWidth, 1, 0, 2), table = Bytes::random(256, 1);
  const auto expect = [&](auto call, auto formula) {
    Bytes image = a;
    call(image);
    EXPECT_EQ(image, Bytes::from(kWidth, 3, [&](Index x, Index y) { return formula(a(x, y), b(x, y), mask(x, 0)); }));
  };
  expect([&](uint8_t* p) { orxBitwiseAndu8(p, kWidth, 3, 0, b, 0, p, 0); }, [](int p, int q, int) { return p & q; });
  expect([&](uint8_t* p) { orxBitwiseXoru8(p, kWidth, 3, 0, b, 0, p, 0); }, [](int p, int q, int) { return p ^ q; });
  expect([&](uint8_t* p) { orxBitwiseNotu8(p, kWidth, 3, 0, p, 0); }, [](int p, int, int) { return 255 - p; });
  expect([&](uint8_t* p) { orxBitwiseOru8(p, b, kWidth, 3, kWidth, p, kWidth, nullptr, 0); },
         [](int p, int q, int) { return p | q; });
  // Pixels that the mask leaves out become 0; they don't keep their old value.
  expect([&](uint8_t* p) { orxBitwiseOru8(p, b, kWidth, 3, kWidth, p, kWidth, mask, 0); },
         [](int p, int q, int selected) { return selected ? p | q : 0; });
  expect([&](uint8_t* p) { orxTableLookupu8(p, kWidth, 3, 0, table, p, 0); },
         [&](int p, int, int) { return table(p, 0); });

  const auto words = Picture<int32_t>::random(kWidth, 3);
  Picture<int32_t> dst(kWidth, 3, 5);
  // The second source is also the destination, filled with 5. The source stride has 2 bytes too
  // many for whole int32_t elements, and these must be dropped for the rows to line up.
  orxBitwiseOrs32(words, dst, kWidth, 3, dst.stride + 2, dst, dst.stride, mask, 0);
  EXPECT_EQ(dst, Picture<int32_t>::from(kWidth, 3, [&](Index x, Index y) { return mask(x, 0) ? words(x, y) | 5 : 0; }));
}

// With packed rows and no mask, then with a mask and a stride that is not a whole number of elements.
template <class T, class Entry, class... Values>
void expectFill(Entry entry, Values... values) {
  const T pixel[] = {static_cast<T>(values)...};
  const Bytes mask = Bytes::random(kWidth, 3, 0, 3);
  for (const bool masked : {false, true}) {
    // The masked pass makes each row one byte longer than its pixels: three int32_t values give
    // 167 * 12 + 1 = 2005 bytes. The extra byte belongs to the comparison, so the entry must leave
    // it alone.
    Bytes image = Bytes::random(kWidth * sizeof pixel + masked, 3), expected = image;
    for (Index y = 0; y < 3; ++y) {
      for (Index x = 0; x < kWidth; ++x) {
        // memcpy keeps the exact bits and works at the unaligned addresses that the odd stride
        // causes.
        if (!masked || mask(x, y)) std::memcpy(&expected(x * sizeof pixel, y), pixel, sizeof pixel);
      }
    }
    entry(pixelsOf<T>(image), kWidth, 3, masked ? image.stride : 0, values..., masked ? &mask(0, 0) : nullptr, kWidth);
    EXPECT_EQ(image, expected) << sizeof pixel << " bytes, masked " << masked;
  }
}

ORX_TEST_COLUMNS(LayoutResults, FillsWithBitPatterns) {
  // The exponent is all ones and the top fraction bit is clear, so this is a signalling NaN.
  // Arithmetic on it would set that bit, so a fill passes only if it stores the pattern as given.
  const float signalling = std::bit_cast<float>(0x7f812345);
  expectFill<uint8_t>(orxSetElementsu8, 9);
  expectFill<int32_t>(orxSetElementss32, -9);
  expectFill<float>(orxSetElementsf32, signalling);
  expectFill<uint8_t>(orxSetElementsc3u8, 1, 2, 3);
  expectFill<int32_t>(orxSetElementsc3s32, 1, 2, -3);
  expectFill<float>(orxSetElementsc3f32, 1.0f, -0.0f, signalling);
  expectFill<uint8_t>(orxSetElementsc4u8, 1, 2, 3, 4);
  expectFill<int32_t>(orxSetElementsc4s32, 1, 2, -3, 4);
  expectFill<float>(orxSetElementsc4f32, 1.0f, -0.0f, signalling, 4.0f);

  // With a width of 0 the vector version must not write even one element.
  uint8_t untouched = 1;
  orxSetElementsu8V(&untouched, 0, 1, 0, 9, nullptr, 0);
  EXPECT_EQ(untouched, 1);
}

ORX_TEST_COLUMNS(LayoutResults, ConvertsDepth) {
  const auto bytes = Bytes::from(256, 1, [](Index x, Index) { return x; });
  const auto words = Picture<int16_t>::random(256, 1);
  Picture<int16_t> wide(256, 1);
  Bytes narrow(256, 1);
  for (uint8_t shift = 0; shift <= 8; ++shift) {
    orxConvertDepthu8s16(bytes, 256, 1, 0, shift, wide, 0);
    // The cap matters only at shift 8, from 128 up: 128 << 8 is 32768, while 255 << 7 is 32640 and
    // still fits.
    EXPECT_EQ(wide, wide.from(256, 1, [&](Index x, Index) { return std::min<Index>(x << shift, 32767); }));
    // floor makes negative values round down as an arithmetic shift does: -1 shifted by 1 stays
    // -1. Wrapping then stores 255, and saturating stores 0.
    const auto scaled = [&](Index x, Index) { return static_cast<int>(std::floor(std::ldexp(words(x, 0), -shift))); };
    orxConvertDepths16u8(words, 256, 1, 0, shift, ORVIX_OVERFLOW_WRAP, narrow, 0);
    EXPECT_EQ(narrow, Bytes::from(256, 1, scaled));
    orxConvertDepths16u8(words, 256, 1, 0, shift, ORVIX_OVERFLOW_SATURATE, narrow, 0);
    EXPECT_EQ(narrow, Bytes::from(256, 1, [&](Index x, Index y) { return std::clamp(scaled(x, y), 0, 255); }));
  }
  // A known content shows that the refused policy leaves the destination untouched.
  narrow = bytes;
  EXPECT_EQ(orxConvertDepths16u8(words, 256, 1, 0, 0, orxOverflowPolicy{2}, narrow, 0), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(narrow, bytes);
}

TEST(LayoutResults, PhasorTableFollowsItsFormula) {
  for (int step = 0; step < 256; ++step) {
    const double angle = 2 * std::numbers::pi * step / 256;
    // The table holds 1.0 as 16384, and the cast cuts towards zero rather than rounding.
    EXPECT_EQ(phasorLUT[step].cosine, static_cast<int>(16384 * std::cos(angle))) << step;
    EXPECT_EQ(phasorLUT[step].sine, static_cast<int>(16384 * std::sin(angle))) << step;
  }
}

ORX_TEST_COLUMNS(LayoutResults, RotatedPatchFollowsARamp) {
  // The largest value is 7 * 24 + 3 * 24 = 240, so the ramp never wraps. It is linear, so
  // interpolation should give the plane itself, with 120 at the centre (12, 12).
  const auto ramp = Bytes::from(25, 25, [](Index x, Index y) { return 7 * x + 3 * y; });
  const auto noise = Bytes::random(25, 25);
  Bytes patch(17, 17), reference(17, 17);
  for (int orientation = 0; orientation < 1024; orientation += 4) {
    orxCopyRotated17x17u8(ramp, patch, orientation);
    const double c = std::cos(orientation * std::numbers::pi / 512), s = std::sin(orientation * std::numbers::pi / 512);
    for (int i = 0; i < 17 * 17; ++i) {
      // u and v are offsets from the patch centre, from -8 to 8. Two roundings down lose less than
      // 2 in all, so adding 1 centres the error and 1.02 leaves 0.02 for anything else.
      const int u = i % 17 - 8, v = i / 17 - 8;
      // Each of the two blends rounds down.
      ASSERT_NEAR(patch.pixels[i] + 1, 120 + 7 * (c * u - s * v) + 3 * (s * u + c * v), 1.02) << orientation;
    }
    orxCopyRotated17x17u8(noise, patch, orientation);
    // Noise has no simple formula, so the C version gives the expected patch, to the bit.
    orxCopyRotated17x17u8C(noise, reference, orientation);
    ASSERT_EQ(patch, reference) << orientation;
  }
  // 1024 units are a full turn, and each of these lies within 2 units of a whole number of turns.
  // They must all give the upright patch, which is the middle 17 x 17 of the 25 x 25 region.
  for (const int32_t upright : {-2, 1, 1022, INT32_MAX}) {
    orxCopyRotated17x17u8(noise, patch, upright);
    EXPECT_EQ(patch, Bytes::from(17, 17, [&](Index x, Index y) { return noise(x + 4, y + 4); })) << upright;
  }
}

}  // namespace
}  // namespace orx::test
