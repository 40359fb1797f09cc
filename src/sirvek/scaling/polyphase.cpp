/*
 * Scales byte images, of one channel or two interleaved ones, with four-tap filters in each
 * direction. The vertical pass weighs four rows into one line with a single set of taps; the
 * horizontal pass then filters that line, where each pixel has its own phase and so its own taps.
 * The full-scale functions pair the two passes for makeRowsOfWindow, and the exported functions
 * give the matching one to scalePolyphase.
 */
#include "cpu/scaling/polyphase.h"

#include "catalogue/scaling.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace scaling {
namespace {

using namespace neon;

int16x8_t widen(uint8x8_t pixels) { return vreinterpretq_s16_u16(vmovl_u8(pixels)); }

uint8x8_t roundToBytes(int32x4_t low, int32x4_t high) {
  // The first narrowing rounds but does not saturate, so the shifted sums must fit 16 signed bits.
  // The second clamps to a byte: -3 becomes 0 and 260 becomes 255.
  return vqmovun_s16(vrshrn_high_n_s32(vrshrn_n_s32(low, kTapBits), high, kTapBits));
}

[[gnu::flatten]] void combineRowsNeon(const CubicTaps& cubic, const uint8_t* const* window, uint8_t* line,
                                      Index count) {
  if (count < 8) return combineRows(cubic, window, line, count);
  const int16x4_t taps = vld1_s16(cubic.data());
  const uint8_t* const rows[] = {window[0], window[1], window[2], window[3]};
  forEachBlock<8>(0, count, [&](Index x) {
    int32x4_t low = vdupq_n_s32(0), high = low;
    unroll<4>([&](auto i) {
      const int16x8_t pixels = widen(vld1_u8(rows[i] + x));
      // The lane number must be a compile-time constant, hence the value taken from the type of i.
      low = vmlal_lane_s16(low, vget_low_s16(pixels), taps, decltype(i)::value);
      high = vmlal_high_lane_s16(high, pixels, taps, decltype(i)::value);
    });
    store(line + x, roundToBytes(low, high));
  });
}

// The tap of every phase as a look-up table of 16-bit lanes: one table for each of the four taps.
constexpr auto kTapsByPhase = [] {
  // filterGroups loads 64 bytes, or 32 taps, from each of these tables, and masks the phase with
  // kPhases - 1. Both would break if kPhases were below 32 or not a power of two.
  std::array<std::array<int16_t, kPhases>, 4> tables{};
  for (int phase = 0; phase < kPhases; ++phase) {
    for (int tap = 0; tap < 4; ++tap) tables[tap][phase] = polyphase_tap_table[phase][tap];
  }
  return tables;
}();

// Eight pixels at a time, from a window of 16 pixels of the line. Returns false, with nothing done, for a line that is
// shorter than that, or that shrinks so much that the taps of eight pixels do not fit.
template <int kChannels>
[[gnu::flatten]] bool filterGroups(const ScalingAxis axis, uint8_t* out, Index count, const uint8_t* line) {
  constexpr int kDropped = kPositionBits - kPhaseBits;
  // At the limit of 1.5 source pixels a step, the eighth pixel lies 10.5 after the first. As the
  // first starts less than one pixel into its window, the last tap is at most at 11 + 3 = 14,
  // within the 16 loaded.
  if (count < 8 || axis.step > (3 << kPositionBits) / 2) return false;
  // The last window ends exactly at the last tap of the last pixel, so no load goes further along
  // the line than the filter itself does.
  const Index lastWindow = tapIndex(axis.first + (count - 1) * axis.step) + 4 - 16;
  if (lastWindow < 0) return false;

  constexpr uint32_t kLanes[] = {0, 1, 2, 3};
  const uint32x4_t lowSteps = load(kLanes) * static_cast<uint32_t>(axis.step);
  const uint32x4_t highSteps = lowSteps + 4 * static_cast<uint32_t>(axis.step);
  uint8x16x4_t tables[4];
  unroll<4>([&](int tap) { tables[tap] = vld1q_u8_x4(reinterpret_cast<const uint8_t*>(kTapsByPhase[tap].data())); });

  forEachBlock<8>(0, count, [&](Index x) {
    const int64_t position = axis.first + x * axis.step;
    // Near the end the window is held back, and `first` grows to make up for it: for a pixel at 20
    // with lastWindow 17, the window starts at 17 and the pixel is 3 into it.
    const Index window = std::min<Index>(position >> kPositionBits, lastWindow);
    const uint32x4_t first = vdupq_n_u32(position - (window << kPositionBits));
    // Each lane now holds the pixel's place in the window above its phase. A position that rounds
    // up past the last phase carries into the next pixel at phase 0.
    const uint16x8_t phases = vrshrn_high_n_u32(vrshrn_n_u32(first + lowSteps, kDropped), first + highSteps, kDropped);
    // Byte indices for 16-bit lanes: both bytes of a tap; a pixel, and an index beyond the table, which gives 0.
    const uint8x16_t tapBytes =
        vreinterpretq_u8_u16(vmlaq_n_u16(vdupq_n_u16(0x0100), phases & vdupq_n_u16(kPhases - 1), 0x0202));
    const uint16x8_t pixelBytes = vshrq_n_u16(phases, kPhaseBits) | vdupq_n_u16(0xff00);

    uint8x16_t planes[kChannels];
    if constexpr (kChannels == 1) {
      planes[0] = load(line + window);
    } else {
      const uint8x16x2_t pairs = vld2q_u8(line + 2 * window);
      unroll<2>([&](int c) { planes[c] = pairs.val[c]; });
    }

    int32x4_t low[kChannels] = {}, high[kChannels] = {};
    unroll<4>([&](int tap) {
      const int16x8_t taps = vreinterpretq_s16_u8(vqtbl4q_u8(tables[tap], tapBytes));
      // Adding the tap number moves on by that many pixels. The low byte does not overflow, so the
      // upper one stays at 0xff.
      const uint8x16_t indices = vreinterpretq_u8_u16(pixelBytes + vdupq_n_u16(tap));
      unroll<kChannels>([&](int c) {
        const int16x8_t pixels = vreinterpretq_s16_u8(vqtbl1q_u8(planes[c], indices));
        low[c] = vmlal_s16(low[c], vget_low_s16(pixels), vget_low_s16(taps));
        high[c] = vmlal_high_s16(high[c], pixels, taps);
      });
    });
    if constexpr (kChannels == 1) {
      store(out + x, roundToBytes(low[0], high[0]));
    } else {
      const uint8x8x2_t pairs = {{roundToBytes(low[0], high[0]), roundToBytes(low[1], high[1])}};
      vst2_u8(out + 2 * x, pairs);
    }
  });
  return true;
}

}  // namespace

void iorx_scale_polyphase_vscale_byteV(uint32_t position, uint8_t* line, uint32_t count, const uint8_t* const* rows) {
  combineRowsNeon(tapsAt(position), rows, line, count);
}

void iorx_scale_polyphase_vscale_2bytesV(uint32_t position, uint8_t* line, uint32_t count, const uint8_t* const* rows) {
  // Both channels use the same taps, so pairs are just twice as many bytes. Widening count first
  // keeps the doubling from wrapping at 32 bits.
  combineRowsNeon(tapsAt(position), rows, line, 2 * Index{count});
}

void iorx_scale_polyphase_hscale_byteV(const ScalingAxis* axis, uint8_t* out, uint32_t count, const uint8_t* line) {
  // filterGroups refuses before it writes anything, so the scalar routine can make the whole line.
  if (!filterGroups<1>(*axis, out, count, line)) iorx_scale_polyphase_hscale_byte(axis, out, count, line);
}

void iorx_scale_polyphase_hscale_2bytesV(const ScalingAxis* axis, uint8_t* out, uint32_t count, const uint8_t* line) {
  if (!filterGroups<2>(*axis, out, count, line)) iorx_scale_polyphase_hscale_2bytes(axis, out, count, line);
}

void ppfScalePolyphaseFullScaleByteV(const ScalingBorder* border, ScalingState* state, const ScalingSource* source,
                                     ScalingTarget* target, uint32_t entries) {
  makeRowsOfWindow({1, iorx_scale_polyphase_vscale_byteV, iorx_scale_polyphase_hscale_byteV}, *border, *state,
                   source->width, *target, entries);
}

void ppfScalePolyphaseFullScale2ByteV(const ScalingBorder* border, ScalingState* state, const ScalingSource* source,
                                      ScalingTarget* target, uint32_t entries) {
  makeRowsOfWindow({2, iorx_scale_polyphase_vscale_2bytesV, iorx_scale_polyphase_hscale_2bytesV}, *border, *state,
                   source->width, *target, entries);
}

}  // namespace scaling

using namespace scaling;

void orxScaleUpPolyu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  scalePolyphase(1, ppfScalePolyphaseFullScaleByteV, {src, srcWidth, srcHeight, srcStride, 0},
                 {dst, dstWidth, dstHeight, dstStride, 0});
}

void orxScaleUpPolyInterleaveu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  scalePolyphase(2, ppfScalePolyphaseFullScale2ByteV, {src, srcWidth, srcHeight, srcStride, 0},
                 {dst, dstWidth, dstHeight, dstStride, 0});
}

}  // namespace orx
