// The FFT's lane types on NEON. ScalarLanes documents the members.
#pragma once

#include "cpu/transforms/fft_scalar.h"
#include "sirvek/common/vector.h"

namespace orx::transforms {

// Four points, their first words in one vector and their second words in another.
struct VectorLanes {
  static constexpr Index kLanes = 4;

  using Word = int32x4_t;
  struct Value {
    Word low, high;
  };
  // In Q31, where the rounding doubling multiplication is the Q15 product. The negated imaginary part can be +1,
  // which Q31 lacks; `negatedIsOne` marks those lanes.
  struct Factor {
    Word real, imaginary, negated;
    uint32x4_t negatedIsOne;
  };

  static Value load(const void* points) {
    const int32x4x2_t words = vld2q_s32(static_cast<const int32_t*>(points));
    return {words.val[0], words.val[1]};
  }
  static void store(void* points, Value x) {
    const int32x4x2_t words = {{x.low, x.high}};
    vst2q_s32(static_cast<int32_t*>(points), words);
  }
  static Value reverse(Value x) { return {reverse(x.low), reverse(x.high)}; }

  static Word add(Word a, Word b) { return vqaddq_s32(a, b); }
  static Word subtract(Word a, Word b) { return vqsubq_s32(a, b); }
  static Word negate(Word a) { return vreinterpretq_s32_u32(-vreinterpretq_u32_s32(a)); }
  static Word halfSum(Word a, Word b) { return toEven(vhaddq_s32(a, b), a ^ b); }
  static Word halfDifference(Word a, Word b) { return toEven(vhsubq_s32(a, b), a ^ b); }

  static Factor factor(uint32x4_t twiddles) {
    const Word real = vreinterpretq_s32_u32(twiddles << 16), imaginary = vreinterpretq_s32_u32(twiddles & 0xffff0000);
    return {real, imaginary, negate(imaginary), vceqq_s32(imaginary, vdupq_n_s32(INT32_MIN))};
  }
  static Factor factor(uint32_t twiddle) { return factor(vdupq_n_u32(twiddle)); }
  static Factor factors(const uint32_t* twiddles, Index /*distance*/) { return factor(*twiddles); }

  static Value multiply(Value x, const Factor& w) { return multiply(x, w, add); }

  static void scalePixels(const uint8_t* pixels, int bits, int32_t* words) {
    const uint16x4_t wide = vget_low_u16(vmovl_u8(vcreate_u8(loadUnaligned<uint32_t>(pixels))));
    vst1q_s32(words, vshlq_s32(vreinterpretq_s32_u32(vmovl_u16(wide)), vdupq_n_s32(bits)));
  }
  static void scalePixels(const int16_t* pixels, int bits, int32_t* words) {
    vst1q_s32(words, vshlq_s32(vmovl_s16(vld1_s16(pixels)), vdupq_n_s32(bits)));
  }
  static void storePixels(uint8_t* pixels, Word word) {
    const int16x8_t top = vuzp2q_s16(vreinterpretq_s16_s32(word), vreinterpretq_s16_s32(word));
    const uint8x8_t bytes = vqrshrun_n_s16(top, kSumBits<uint8_t> - 1 - 16);
    storeUnaligned(pixels, vget_lane_u32(vreinterpret_u32_u8(bytes), 0));
  }
  static void storePixels(int16_t* pixels, Word word) { vst1_s16(pixels, vqrshrn_n_s32(word, kSumBits<int16_t> - 1)); }

  static Word roundingShift(Word word, int bits) { return vrshlq_s32(word, vdupq_n_s32(-bits)); }
  static Word toFloat(Word word, float scale) { return vreinterpretq_s32_f32(vcvtq_f32_s32(word) * scale); }
  static Word negateFloat(Word pattern) { return vreinterpretq_s32_f32(vnegq_f32(vreinterpretq_f32_s32(pattern))); }
  static Word fromFloat(Word pattern, float scale, int bits) {
    return vqshlq_s32(vcvtq_s32_f32(vreinterpretq_f32_s32(pattern) * scale), vdupq_n_s32(bits));
  }

 protected:
  template <class Sum>
  static Value multiply(Value x, const Factor& w, Sum sum) {
    const Word crossTerm = vbslq_s32(w.negatedIsOne, x.high, vqrdmulhq_s32(x.high, w.negated));
    return {sum(vqrdmulhq_s32(x.low, w.real), crossTerm),
            sum(vqrdmulhq_s32(x.high, w.real), vqrdmulhq_s32(x.low, w.imaginary))};
  }

 private:
  static Word reverse(Word word) {
    const Word swapped = vrev64q_s32(word);
    return vextq_s32(swapped, swapped, 2);
  }
  // Raises an odd half that was rounded down, which bit 0 of `inexact` tells.
  static Word toEven(Word half, Word inexact) { return vqaddq_s32(half, half & inexact & 1); }
};

// One point from each of kCount neighbouring columns.
template <Index kCount>
struct ColumnLanes : VectorLanes {
  static constexpr Index kAlong = 1, kColumns = kCount;
  using OnePoint = ColumnLanes;

  static Word negatedDifference(Word a, Word b) { return subtract(b, a); }
  static Value multiplyInSplit(Value x, const Factor& w) { return multiply(x, w); }
};

// Along a single sequence the negation for a factor i and the sums of the split's product wrap.
struct SequenceLanes : VectorLanes {
  static constexpr Index kColumns = 1;

  static Word negatedDifference(Word a, Word b) { return negate(subtract(a, b)); }
  static Value multiplyInSplit(Value x, const Factor& w) {
    return multiply(x, w, [](Word a, Word b) {
      return vreinterpretq_s32_u32(vreinterpretq_u32_s32(a) + vreinterpretq_u32_s32(b));
    });
  }
};

// One point in all lanes, for sequences that are too short to fill them.
struct PointLanes : SequenceLanes {
  static constexpr Index kLanes = 1, kAlong = 1;
  using OnePoint = PointLanes;

  static Value load(const void* point) {
    const ScalarLanes::Value x = ScalarLanes::load(point);
    return {vdupq_n_s32(x.low), vdupq_n_s32(x.high)};
  }
  static void store(void* point, Value x) { ScalarLanes::store(point, {x.low[0], x.high[0]}); }
  static Value reverse(Value x) { return x; }
};

// Four consecutive points of one sequence.
struct RowLanes : SequenceLanes {
  static constexpr Index kAlong = 4;
  using OnePoint = PointLanes;

  static Factor factors(const uint32_t* twiddles, Index distance) {
    return factor(uint32x4_t{twiddles[0], twiddles[distance], twiddles[2 * distance], twiddles[3 * distance]});
  }
};

}  // namespace orx::transforms
