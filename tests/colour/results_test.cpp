// Colour spaces, camera frames, units and channels, against worked examples and direct formulas.
#include <cmath>

#include "catalogue/colour.h"
#include "cpu/colour/colour_spaces.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Plane = Picture<uint8_t>;

int clampByte(int value) { return std::clamp(value, 0, 255); }

// Converts a row of each example's pixel, long enough for a block and a tail.
template <class Entry>
void expectPixels(Entry entry, std::initializer_list<std::pair<Bytes, Bytes>> examples) {
  constexpr uint32_t kWidth = 21;
  const auto row = [](const Bytes& pixel) {
    return Plane::from(kWidth * pixel.size(), 1, [&](Index x, Index) { return pixel[x % pixel.size()]; });
  };
  for (const auto& [in, out] : examples) {
    // Filled with 0x5c, which no example expects, so that a byte the entry does not write shows
    // up.
    Plane dst(kWidth * out.size(), 1, 0x5c);
    entry(row(in), kWidth, 1, 0, dst, 0);
    EXPECT_EQ(dst, row(out));
  }
}

ORX_TEST_COLUMNS(ColourSpaces, WorkedExamples) {
  const Bytes white = {255, 255, 255}, black = {0, 0, 0}, red = {255, 0, 0}, green = {0, 255, 0}, blue = {0, 0, 255};
  expectPixels(orxColorRGB888ToGrayu8, {{white, {255}}, {red, {76}}, {green, {150}}, {blue, {29}}});
  // Red fills the second byte and blue the third, so the order is Y, Cr, Cb.
  expectPixels(orxColorRGB888toYCrCbu8_v2, {{black, {0, 128, 128}},
                                            {white, {255, 128, 128}},
                                            {red, {76, 255, 85}},
                                            {blue, {29, 107, 255}},
                                            {{0, 255, 255}, {179, 1, 171}}});
  // A full turn of hue is 255, so green is 85 and blue 170. For {10, 20, 30} the spread is 20:
  // saturation is 20 * 255 / 30 = 170 and hue (4 - 10 / 20) / 6 * 255 = 148.75, rounded to 149.
  // Red with a trace of blue falls just below zero and wraps to 255.
  expectPixels(orxColorRGB888ToHSV888u8, {{black, black},
                                          {white, {0, 0, 255}},
                                          {red, {0, 255, 255}},
                                          {green, {85, 255, 255}},
                                          {blue, {170, 255, 255}},
                                          {{255, 255, 0}, {42, 255, 255}},
                                          {{255, 0, 1}, white},
                                          {{10, 20, 30}, {149, 170, 30}},
                                          {{200, 100, 50}, {14, 191, 200}}});
  // The input bytes are blue, green, red and a fourth that has no effect: {0, 0, 255, 9} gives the
  // Lab values of red. L runs from 0 to 100, while a and b are signed bytes, so the 148 of blue
  // means -108.
  expectPixels(orxColorRGBA8888ToLABu8, {{{0, 0, 0, 9}, {0, 0, 0, 0}},
                                         {{255, 255, 255, 9}, {100, 0, 0, 0}},
                                         {{0, 0, 255, 9}, {53, 80, 67, 0}},
                                         {{255, 0, 0, 9}, {32, 79, 148, 0}},
                                         {{0, 255, 0, 9}, {88, 170, 83, 0}},
                                         {{128, 128, 128, 9}, {54, 0, 0, 0}}});
  // The word is stored low byte first: 0x34, 0x12 is 0x1234, whose low five bits are 20, middle
  // six 17 and high five 2. They are shifted up with zeros below, giving 160, 68 and 16.
  expectPixels(orxColorRGB565ToRGBA8888u8,
               {{{0xff, 0xff}, {0xf8, 0xfc, 0xf8, 0xff}}, {{0x34, 0x12}, {0xa0, 0x44, 0x10, 0xff}}});
}

// Noise seldom meets the dark and nearly gray pixels for which the vector code has cases of its own.
TEST(ColourSpaces, ColumnsAgreeOnACubeOfDarkAndBrightLevels) {
  constexpr uint32_t kLevels = 48, kPixels = kLevels * kLevels * kLevels;
  const auto convert = [](auto entry, uint32_t bytes, ORX_IMPL column) {
    // Each row of the image is one pixel, and the entry reads them all as a single row of kPixels,
    // which needs rows without padding.
    Plane image = Plane::from(bytes, kPixels, [](Index c, Index i) {
      // i is read as a number in base 48 whose digits are the channels, so each combination of
      // three levels occurs once. A fourth channel repeats the third.
      const Index level = (c == 0 ? i : c == 1 ? i / kLevels : i / kLevels / kLevels) % kLevels;
      // Levels 0 to 23 are used as they are, 24 to 43 become 33 to 242 in steps of 11, and 44 to
      // 47 become 252 to 255.
      return level < 24 ? level : level < 44 ? (level - 21) * 11 : level + 208;
    });
    Plane dst(bytes, kPixels);
    useCpuColumn(column);
    entry(image, kPixels, 1, 0, dst, 0);
    return dst;
  };
  const auto agree = [&](auto entry, uint32_t bytes) {
    return convert(entry, bytes, ORX_IMPL_REFERENCE) == convert(entry, bytes, ORX_IMPL_NEON);
  };
  EXPECT_TRUE(agree(orxColorRGB888ToHSV888u8, 3));
  EXPECT_TRUE(agree(orxColorRGBA8888ToLABu8, 4));
}

ORX_TEST_COLUMNS(ColourSpaces, LabStaysNearTheTextbook) {
  // The straight part of the sRGB curve ends at 0.04045 * 255 = 10.3, so for whole bytes it covers
  // 0 to 10.
  const auto linear = [](double c) { return c <= 10 ? c / 255 / 12.92 : std::pow((c / 255 + 0.055) / 1.055, 2.4); };
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16 / 116.0; };
  for (const uint8_t brightest : {30, 255}) {
    const Plane src = Plane::random(4, 999, 0, brightest);
    Plane lab = src;
    orxColorRGBA8888ToLABu8(src, src.height, 1, 0, lab, 0);
    for (Index i = 0; i < src.height; ++i) {
      const double b = linear(src(0, i)), g = linear(src(1, i)), r = linear(src(2, i));
      // Each divisor is the sum of its row of weights, so equal channels give x = y = z, and with
      // that a and b of 0.
      const double x = f((0.412453 * r + 0.35758 * g + 0.180423 * b) / 0.950456);
      const double y = f(0.212671 * r + 0.71516 * g + 0.072169 * b);
      const double z = f((0.019334 * r + 0.119193 * g + 0.950227 * b) / 1.088754);
      ASSERT_NEAR(lab(0, i), 116 * y - 16, 1.6);
      // The factors 500 and 200 also enlarge the rounding errors of f, hence the wider limits for
      // a and b.
      ASSERT_NEAR(int8_t(lab(1, i)), 500 * (x - y), 5.6);
      ASSERT_NEAR(int8_t(lab(2, i)), 200 * (y - z), 2.6);
    }
  }
}

TEST(ColourSpaces, TablesFollowTheirFormulas) {
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(OneByxLUT[i], i ? std::round(65536.0 / i) : 0);
    // The power formula is used from the first entry on, so entry 0 is 13 and not 0. The 1e-9
    // keeps entry 255, where the power is 1, from being floored to 16383 after a rounding error.
    EXPECT_EQ(POW2DOT4TABLE2[i], std::floor(16384 * std::pow((i / 255.0 + 0.055) / 1.055, 2.4) + 1e-9));
  }
  // Indices run to 257, one past the 256 that means 1.0, and the last entry repeats 16384. Index
  // 32 is an eighth and gives 8192.
  for (int i = 0; i < 258; ++i) EXPECT_EQ(POW1O3TABLE[i], std::round(16384 * std::cbrt(std::min(i, 256) / 256.0)));
}

ORX_TEST_COLUMNS(CameraFrames, MatchTheirFormulas) {
  for (const auto& [width, height] : {std::pair(1u, 1u), {38u, 4u}, {37u, 5u}}) {
    const Plane src = Plane::random(width, height + (height + 1) / 2);
    Picture<uint32_t> rgba(width, height);
    Picture<uint16_t> words(width, height), turned = words;
    orxColorYUV420toRGB8888u8(src, width, height, rgba);
    orxColorYUV420toRGB565u8(src, width, height, words);
    orxColorYUV420toRGB565u8Rotate180(src, width, height, turned);
    for (Index y = 0; y < height; ++y) {
      for (Index x = 0; x < width; ++x) {
        const uint8_t* pair = &src(x & ~1, height + y / 2);
        // An odd width cuts the last pair in half. At width 37, x = 36 finds its first chroma byte
        // at 36 but takes the second from byte 35, in the pair before. A frame one pixel wide has
        // no such byte and uses the neutral 128.
        const int first = pair[0] - 128, second = ((x | 1) < width ? pair[1] : x > 0 ? pair[-1] : 128) - 128;
        // Ten fraction bits: 1192 / 1024 = 1.164. Luma below 16 counts as 16 here.
        int t = 1192 * std::max(src(x, y) - 16, 0);
        ASSERT_EQ(rgba(x, y), 0xff000000 | clampByte((t + 1634 * first) >> 10) |
                                  clampByte((t - 833 * first - 400 * second) >> 10) << 8 |
                                  clampByte((t + 2066 * second) >> 10) << 16);
        // Eight fraction bits, and 4768 = 298 * 16. Luma below 16 stays negative until the sum is
        // clamped. The chroma bytes have changed roles: the second now drives the low field and
        // the first the high one.
        t = 298 * src(x, y) - 4768;
        ASSERT_EQ(words(x, y), clampByte((t + 409 * second) >> 8) / 8 +
                                   clampByte((t - 100 * first - 208 * second) >> 8) / 4 * 32 +
                                   clampByte((t + 517 * first) >> 8) / 8 * 2048);
      }
    }
    // Half a turn of a packed image is the same as its pixels in reverse order.
    std::ranges::reverse(turned.pixels);
    EXPECT_EQ(turned, words);
  }
}

ORX_TEST_COLUMNS(Rotation, IsTheRepackedImageBackwards) {
  const Plane src = Plane::random(3 * 21, 3);
  Picture<uint16_t> upright(21, 3), turned = upright;
  orxColorRGB888ToRGB565u8(src, 21, 3, 0, reinterpret_cast<uint8_t*>(upright.pixels.data()), 0);
  orxColorRGB888ToRGB565Rotate180u8(src, 21, 3, 0, turned, 0);
  std::ranges::reverse(turned.pixels);
  EXPECT_EQ(turned, upright);
}

ORX_TEST_COLUMNS(Units, MatchTheirFormula) {
  const struct {
    decltype(&orxColorYCrCbH1V1toRGB888u8) entry;
    int h, v;
  } cases[] = {{orxColorYCrCbH1V1toRGB888u8, 1, 1},
               {orxColorYCrCbH2V1toRGB888u8, 2, 1},
               {orxColorYCrCbH1V2toRGB888u8, 1, 2},
               {orxColorYCrCbH2V2toRGB888u8, 2, 2}};
  constexpr int kWidth = 37, kHeight = 27;
  for (const auto& c : cases) {
    const int perRow = divideRoundingUp(kWidth, 8 * c.h), blocks = c.h * c.v;
    // One row of this picture is one unit: its luma blocks of 64 bytes, then one block for each
    // chroma component. Units cut by the right or bottom edge are stored whole, so the counts
    // round up.
    const Plane units = Plane::random(64 * (blocks + 2), perRow * divideRoundingUp(kHeight, 8 * c.v));
    Plane dst(3 * kWidth, kHeight);
    c.entry(units, kWidth, kHeight, dst);
    EXPECT_EQ(
        dst, Plane::from(3 * kWidth, kHeight, [&](int byte, int y) {
          const int x = byte / 3, u = x % (8 * c.h), v = y % (8 * c.v);
          const uint8_t* unit = &units(0, y / (8 * c.v) * perRow + x / (8 * c.h));
          // In the 2 x 2 layout, pixel (13, 9) reads luma byte 64 * 3 + 13 = 205 and chroma byte
          // 256 + 4 * 8 + 6 = 294, with the other chroma byte 64 further on.
          const uint8_t* chroma = unit + 64 * blocks + v / c.v * 8 + u / c.h;
          // Doubling puts the zero point at 127.5, so the factors below are half the usual ones:
          // 22970 / 32768 = 0.701 for 1.402. No byte is neutral: 128 in both blocks shifts the
          // channels by +1, -1 and +1.
          const int cb = 2 * chroma[0] - 255, cr = 2 * chroma[64] - 255;
          const int terms[] = {22970 * cr, -11700 * cr - 5638 * cb, 29032 * cb};
          return clampByte(unit[64 * (v / 8 * c.h + u / 8) + v % 8 * 8 + u % 8] + ((terms[byte % 3] + 16384) >> 15));
        }));
  }
}

ORX_TEST_COLUMNS(Upsampling, IsBilinearWithAClampedFrame) {
  const struct {
    decltype(&orxUpsample2Du8) entry;
    int channels, across, down;
  } cases[] = {{orxUpsampleVerticalu8, 1, 1, 2},
               {orxUpsampleHorizontalu8, 1, 2, 1},
               {orxUpsample2Du8, 1, 2, 2},
               {orxUpsampleVerticalInterleavedu8, 2, 1, 2},
               {orxUpsampleHorizontalInterleavedu8, 2, 2, 1},
               {orxUpsample2DInterleavedu8, 2, 2, 2}};
  // An output sample leans towards the input sample on its own side: output 5 lies in input 2 and
  // leans to 3, output 4 leans to 1. The clamp makes an edge sample its own neighbour, as happens
  // throughout at side 1.
  const auto neighbour = [](int i, int scale, int size) {
    return scale == 1 ? i : std::clamp(i / 2 + (i % 2 ? 1 : -1), 0, size - 1);
  };
  for (const auto& c : cases) {
    for (const Index side : {1, 19}) {
      const Plane src = Plane::random(side * c.channels, side);
      Plane dst(src.width * c.across, side * c.down);
      c.entry(src, side, side, 0, dst, 0);
      EXPECT_EQ(dst, Plane::from(dst.width, dst.height, [&](int byte, int y) {
                  const auto at = [&](int i, int row) { return src(i * c.channels + byte % c.channels, row); };
                  const int x = byte / c.channels, x0 = x / c.across, y0 = y / c.down;
                  const int x1 = neighbour(x, c.across, side), y1 = neighbour(y, c.down, side);
                  // Along an axis that is not scaled both positions coincide, and the weights
                  // shrink to (3 * a + b + 2) / 4.
                  return (9 * at(x0, y0) + 3 * at(x1, y0) + 3 * at(x0, y1) + at(x1, y1) + 8) / 16;
                }));
    }
  }
}

// Every `pitch`-th byte from `offset` on.
Plane every(const Plane& src, int pitch, int offset) {
  return Plane::from(src.width / pitch, src.height, [&](Index x, Index y) { return src(x * pitch + offset, y); });
}

ORX_TEST_COLUMNS(Channels, CombineSplitAndSwap) {
  constexpr uint32_t kWidth = 37, kHeight = 3;
  const Plane two = Plane::random(2 * kWidth, kHeight), three = Plane::random(3 * kWidth, kHeight),
              four = Plane::random(4 * kWidth, kHeight);
  Plane dst(4 * kWidth, kHeight);
  orxChannelCombine4Planesu8(every(four, 4, 0), kWidth, kHeight, 0, every(four, 4, 1), 0, every(four, 4, 2), 0,
                             every(four, 4, 3), 0, dst, 0);
  EXPECT_EQ(dst, four);
  dst = Plane(3 * kWidth, kHeight);
  orxChannelCombine3Planesu8(every(three, 3, 0), kWidth, kHeight, 0, every(three, 3, 1), 0, every(three, 3, 2), 0, dst,
                             0);
  EXPECT_EQ(dst, three);
  dst = Plane(2 * kWidth, kHeight);
  orxChannelCombine2Planesu8(every(two, 2, 0), kWidth, kHeight, 0, every(two, 2, 1), 0, dst, 0);
  EXPECT_EQ(dst, two);

  Plane first(kWidth, kHeight), second = first;
  orxColorCbCrSwapu8(dst, kWidth, kHeight, 0, dst, 0);  // In place.
  // dst still holds the two combined planes, now swapped, so first receives what had been the
  // second byte of each pair.
  orxDeinterleaveu8(dst, kWidth, kHeight, 0, first, 0, second, 0);
  EXPECT_EQ(first, every(two, 2, 1));
  EXPECT_EQ(second, every(two, 2, 0));
}

ORX_TEST_COLUMNS(Channels, Extract) {
  constexpr uint32_t kWidth = 38, kHeight = 4;
  // A new seed for each plane keeps planes of equal size different. Otherwise u taken for v would
  // go unnoticed.
  auto next = [seed = 0](uint32_t width, uint32_t height) mutable {
    return Plane::random(width, height, 0, 255, ++seed);
  };
  const Plane rgb = next(3 * kWidth, kHeight), rgba = next(4 * kWidth, kHeight), packed = next(2 * kWidth, kHeight);
  const Plane y = next(kWidth, kHeight), u = next(kWidth, kHeight), v = next(kWidth, kHeight), none;
  const Plane pairs = next(kWidth, kHeight / 2), smallU = next(kWidth / 2, kHeight / 2),
              smallV = next(kWidth / 2, kHeight / 2);
  const struct {
    orxChannelSourceFormat format;
    Plane a, b, c;
    std::vector<Plane> channels;
  } cases[] = {
      {ORVIX_SRC_RGB888, rgb, none, none, {every(rgb, 3, 0), every(rgb, 3, 1), every(rgb, 3, 2)}},
      {ORVIX_SRC_RGBA8888,
       rgba,
       none,
       none,
       {every(rgba, 4, 0), every(rgba, 4, 1), every(rgba, 4, 2), every(rgba, 4, 3)}},
      {ORVIX_SRC_NV12, y, pairs, none, {y, every(pairs, 2, 0), every(pairs, 2, 1)}},
      {ORVIX_SRC_NV21, y, pairs, none, {y, every(pairs, 2, 1), every(pairs, 2, 0)}},
      {ORVIX_SRC_UYVY, packed, none, none, {every(packed, 2, 1), every(packed, 4, 0), every(packed, 4, 2)}},
      {ORVIX_SRC_YUYV, packed, none, none, {every(packed, 2, 0), every(packed, 4, 1), every(packed, 4, 3)}},
      {ORVIX_SRC_IYUV, y, smallU, smallV, {y, smallU, smallV}},
      {ORVIX_SRC_YUV4, y, u, v, {y, u, v}},
  };
  LogCapture log;
  for (const auto& c : cases) {
    for (uint32_t channel = 0; channel <= ORVIX_CHANNEL_V; ++channel) {
      SCOPED_TRACE(testing::Message() << "format " << c.format << ", channel " << channel);
      const auto extract = [&](uint8_t* dst, uint32_t stride) {
        return orxChannelExtractu8(c.a, kWidth, kHeight, 0, c.b, 0, c.c, 0, orxChannelType(channel), c.format, dst,
                                   stride);
      };
      // Channels 0 to 3 count by position, 4 to 7 are the letters of the RGB formats, and those
      // from 8 on belong to the YUV formats. A letter of the wrong family lands outside the list:
      // for NV12, 5 - 8 wraps to a huge unsigned number, and for RGBA 8 - 4 is 4.
      const uint32_t place = channel < 4 ? channel : channel - (c.format <= ORVIX_SRC_RGBA8888 ? 4 : 8);
      if (place >= c.channels.size()) {
        EXPECT_EQ(extract(fakePointer(), kWidth), ORVIX_BAD_ARGUMENT);
      } else {
        Plane dst(c.channels[place].width, c.channels[place].height);
        EXPECT_EQ(extract(fakePointer(), dst.stride - 1), ORVIX_BAD_ARGUMENT);
        EXPECT_EQ(extract(dst, dst.stride), ORVIX_SUCCESS);
        EXPECT_EQ(dst, c.channels[place]);
      }
      // Each pass makes exactly one call that is refused, so a second line would mean that the
      // successful call logged too.
      EXPECT_EQ(log.take().size(), 1u);
    }
  }
}

}  // namespace
}  // namespace orx::test
