// HSV and L*a*b*.
#include "cpu/colour/colour_spaces.h"

#include "catalogue/colour.h"
#include "sirvek/colour/pixels.h"
#include "sirvek/colour/row_kernels.h"

namespace orx {

using namespace colour;

namespace {

// ---- HSV ----

// One byte of each reciprocal.
template <int kByte>
constexpr std::array<uint8_t, 256> kReciprocalBytes = [] {
  std::array<uint8_t, 256> bytes{};
  // The cast keeps one byte of the shifted reciprocal. That of 1, 65536, has its only set bit
  // above bytes 0 and 1, so both its entries are 0 and saturation and hue have to make up for it.
  for (uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(reciprocal(i) >> 8 * kByte);
  return bytes;
}();

// Each lookup covers a quarter of the table, and leaves the lanes whose index lies elsewhere as they are.
uint8x16_t lookUp(const std::array<uint8_t, 256>& table, uint8x16_t index) {
  uint8x16_t found = vqtbl4q_u8(vld1q_u8_x4(&table[0]), index);
  neon::unroll<3>([&](int i) {
    const uint8_t first = 64 * (i + 1);
    // The exclusive or maps the indices from first to first + 63 onto 0 to 63 and the others to 64
    // or more, which vqtbx4q_u8 skips. Index 130 becomes 2 when first is 128, but 194 and 66 in
    // the other two turns.
    found = vqtbx4q_u8(found, vld1q_u8_x4(&table[first]), index ^ first);
  });
  return found;
}

// The low 16 bits of the reciprocals, which is all of them except for that of 1, 65536.
uint16x8x2_t reciprocals(uint8x16_t value) {
  const uint8x16_t low = lookUp(kReciprocalBytes<0>, value), high = lookUp(kReciprocalBytes<1>, value);
  return {vreinterpretq_u16_u8(vzip1q_u8(low, high)), vreinterpretq_u16_u8(vzip2q_u8(low, high))};
}

struct HsvLanes : Hsv {
  // S = (255 * range * reciprocal + 32768) >> 16: value 2 and range 1 give (255 * 32768 + 32768)
  // >> 16 = 128. Black needs no case of its own, as its range of 0 makes the product 0.
  static uint8x16_t saturation(uint8x16_t value, uint8x16_t range) {
    const auto half = [](uint16x8_t perValue, uint8x8_t halfRange) {
      const uint16x8_t scaled = vmull_u8(halfRange, vdup_n_u8(255));
      return vrshrn_high_n_u32(vrshrn_n_u32(vmull_u16(vget_low_u16(perValue), vget_low_u16(scaled)), 16),
                               vmull_high_u16(perValue, scaled), 16);
    };
    const uint16x8x2_t perValue = reciprocals(value);
    // A pixel of value 1 is gray or fully saturated.
    const uint8x16_t ofValueOne = vceqq_u8(value, vdupq_n_u8(1)) & vtstq_u8(range, range);
    // For value 1 the reciprocal reads as 0, and so does the scaled result; the mask then supplies
    // 255 where range is not 0.
    return neon::narrow(half(perValue.val[0], vget_low_u8(range)), half(perValue.val[1], vget_high_u8(range))) |
           ofValueOne;
  }

  // H = (85 * (65536 * sixths + reciprocal * (a - b)) + 65536) >> 17. Read as signed 16-bit numbers, the reciprocals
  // of 1 and 2 are 65536 too small, which a - b more sixths make up for.
  static uint8x16_t hue(uint8x16_t sixths, uint8x16_t a, uint8x16_t b, uint8x16_t range) {
    // With sixths 6, a - b = -1 and range 2, whole is 5 and the reciprocal reads as -32768.
    // fraction is then 85, half of it 42, and (5 * 85 + 42 + 1) >> 1 = 234.
    const int8x16_t whole = vreinterpretq_s8_u8(sixths + ((a - b) & vcleq_u8(range, vdupq_n_u8(2))));
    const auto half = [](int8x8_t halfWhole, uint16x8_t difference, uint16x8_t perRange) {
      // The difference times 85 stays within 21675 either way, so it fits a signed lane. This step
      // shifts the product by 15 bits, the next line by one more, and the rounding narrowing at
      // the end of hue by the last of the 17.
      const int16x8_t fraction = vqdmulhq_s16(vreinterpretq_s16_u16(perRange), vreinterpretq_s16_u16(difference) * 85);
      return vreinterpretq_u16_s16(vsraq_n_s16(vmull_s8(halfWhole, vdup_n_s8(85)), fraction, 1));
    };
    const uint16x8x2_t perRange = reciprocals(range);
    const uint16x8_t low = half(vget_low_s8(whole), vsubl_u8(vget_low_u8(a), vget_low_u8(b)), perRange.val[0]);
    const uint16x8_t high = half(vget_high_s8(whole), vsubl_high_u8(a, b), perRange.val[1]);
    return vrshrn_high_n_u16(vrshrn_n_u16(low, 1), high, 1);
  }

  static ChannelLanes vector(const ChannelLanes& rgb) {
    const uint8x16_t r = rgb.c0, g = rgb.c1, b = rgb.c2;
    const uint8x16_t value = vmaxq_u8(vmaxq_u8(r, g), b), range = value - vminq_u8(vminq_u8(r, g), b);
    const uint8x16_t isRed = vceqq_u8(value, r), isGreen = vceqq_u8(value, g);
    // On a tie red goes before green and green before blue. A gray pixel therefore counts as red,
    // with a - b = 0, and gets hue 0.
    const auto choose = [&](uint8x16_t forRed, uint8x16_t forGreen, uint8x16_t forBlue) {
      return vbslq_u8(isRed, forRed, vbslq_u8(isGreen, forGreen, forBlue));
    };
    // Red with g < b starts from 6 sixths instead of 0, so that its negative a - b cannot take the
    // hue below zero.
    const uint8x16_t sixths = choose(vcltq_u8(g, b) & 6, vdupq_n_u8(2), vdupq_n_u8(4));
    return {hue(sixths, choose(g, b, r), choose(b, r, g), range), saturation(value, range), value};
  }
};

// ---- L*a*b* ----

// The steps of Lab::scalar on one group. The tables are the caller's, so their entries are fetched lane by lane.
struct LabLanes : Lab {
  // (value * factor) >> kShift, rounded.
  template <int kShift>
  static int16x8_t scale(int16x8_t value, int16_t factor) {
    // The shift turns the multiplication's rounding at bit 15 into one at kShift. The shifted
    // value must fit a signed lane, so value has to stay below 1 << kShift, which is 4096 for a
    // shift of 12.
    return vqrdmulhq_n_s16(value << (15 - kShift), factor);
  }

  uint16x8_t linearLanes(uint8x8_t bytes) const {
    uint16x8_t curve = {};
    neon::unroll<kLabGroup>([&](int i) { curve[i] = linearTable[bytes[i]]; });
    const uint16x8_t wide = vmovl_u8(bytes);
    const int16x8_t line = scale<12>(vreinterpretq_s16_u16(wide), kDarkSlope);
    return vbslq_u16(vcleq_u16(wide, vdupq_n_u16(kLastDark)), vreinterpretq_u16_s16(line), curve);
  }

  // The low 7 bits of ratio say how far it lies between two entries: 16064 is halfway from entry
  // 125 to 126. The largest ratio, 32769, reads entries 256 and 257, so cubeRootTable needs at
  // least 258.
  int16x8_t cubeRootLanes(uint16x8_t ratio) const {
    // One load fetches an entry and its right-hand neighbour.
    const uint16x8_t entry = ratio >> 7;
    uint32x4_t low = {}, high = {};
    neon::unroll<4>([&](int i) {
      low[i] = loadUnaligned<uint32_t>(cubeRootTable + entry[i]);
      high[i] = loadUnaligned<uint32_t>(cubeRootTable + entry[i + 4]);
    });
    const int16x8_t left = vreinterpretq_s16_u16(neon::narrow(low, high));
    const int16x8_t right = vreinterpretq_s16_u16(neon::narrowHigh(low, high));
    const int16x8_t curve = left + vqrdmulhq_s16(right - left, vreinterpretq_s16_u16((ratio & 127) << 8));
    // Lanes from kFirstCurved up may overflow the shift in scale without effect, since the select
    // below takes the curve for them.
    const int16x8_t line = scale<13>(vreinterpretq_s16_u16(ratio), kLineSlope) + int16_t{kLineOffset};
    return vbslq_s16(vcltq_u16(ratio, vdupq_n_u16(kFirstCurved)), line, curve);
  }

  // Takes the channels as blue, green, red and a fourth that is not read, and returns L, a, b and
  // 0.
  uint8x8x4_t group(uint8x8x4_t bgra) const {
    const uint16x8_t b = linearLanes(bgra.val[0]), g = linearLanes(bgra.val[1]), r = linearLanes(bgra.val[2]);
    const auto root = [&](const Weights& w, uint16_t perWhite) {
      const uint32x4_t low = vmlal_n_u16(vmlal_n_u16(vmull_n_u16(vget_low_u16(r), w.red), vget_low_u16(g), w.green),
                                         vget_low_u16(b), w.blue);
      const uint32x4_t high = vmlal_high_n_u16(vmlal_high_n_u16(vmull_high_n_u16(r, w.red), g, w.green), b, w.blue);
      // The ratios reach 32769, so these lanes are unsigned.
      return cubeRootLanes(vrshrn_high_n_u32(vrshrn_n_u32(vmull_n_u16(vrshrn_n_u32(low, 15), perWhite), 13),
                                             vmull_n_u16(vrshrn_n_u32(high, 15), perWhite), 13));
    };
    const int16x8_t x = root(kToX, kPerWhiteX), y = root(kToY, kPerWhiteY), z = root(kToZ, kPerWhiteZ);
    const auto times = [](int16x8_t q14, int16_t factor) {
      // Doubling the factor makes this a rounded shift by 14: a y of 16384 gives 116, and so an L
      // of 100. vmovn_s16 keeps the low byte, which leaves negative a and b in two's complement.
      return vreinterpret_u8_s8(vmovn_s16(vqrdmulhq_n_s16(q14, 2 * factor)));
    };
    return {times(y, 116) - 16, times(x - y, 500), times(y - z, 200), vdup_n_u8(0)};
  }
};

}  // namespace

void rgb8882hsvV(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<RedFirst<3>, Bytes<3>, HsvLanes>(src, dst, width);
}

orxStatus orxColorRGB888ToHSV888u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride) {
  convertRows<RedFirst<3>, Bytes<3>>(rgb8882hsvV, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
  return ORVIX_SUCCESS;
}

[[gnu::flatten]] void rgb2labV(const uint8_t* src, uint8_t* dst, uint32_t width, const uint16_t* linearTable,
                               const int16_t* cubeRootTable) {
  // The inner braces fill the Lab base with the two table pointers, so the tables must outlive the
  // call.
  const LabLanes lab{{linearTable, cubeRootTable}};
  forWholeBlocks<kLabGroup>(width, [=](Index x) { vst4_u8(dst + 4 * x, lab.group(vld4_u8(src + 4 * x))); });
}

}  // namespace orx
