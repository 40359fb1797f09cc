// The NEON kernel of the integral images.
#pragma once

#include <array>

#include "cpu/statistics/integral.h"
#include "sirvek/common/rows.h"
#include "support/arithmetic.h"

namespace orx::statistics {

// kCount bytes in the low lanes, and zeros in the others.
template <int kCount>
inline uint8x8_t loadBytes(const uint8_t* p) {
  if constexpr (kCount == 8) return neon::load<8>(p);
  return vcreate_u8(loadUnaligned<uint32_t>(p));
}

// The terms of 4 or 8 positions, in the narrowest lanes that hold them; with 4, the other lanes are 0.
template <int kCount>
inline uint8x8_t loadTerms(Pixels, const uint8_t* p) {
  return loadBytes<kCount>(p);
}
template <int kCount>
inline uint16x8_t loadTerms(Squares, const uint8_t* p) {
  return vmull_u8(loadBytes<kCount>(p), loadBytes<kCount>(p));
}
template <int kCount, int kChannel>
inline uint8x8_t loadTerms(Chroma<kChannel>, const uint8_t* p) {
  const uint8x16_t pairs = kCount == 8 ? neon::load(p) : vcombine_u8(neon::load<8>(p), uint8x8_t{});
  return vmovn_u16(vreinterpretq_u16_u8(pairs) >> (8 * kChannel));
}

// a, a + b, a + b + c, a + b + c + d.
inline uint32x4_t prefixSums(uint32x4_t v) {
  v += neon::slide<3>(uint32x4_t{}, v);
  return v + neon::slide<2>(uint32x4_t{}, v);
}

// The same in each half of eight bytes. Every even lane is added to the next one; then lanes 1 and 5 are added to
// the two lanes after them.
inline uint16x8_t prefixSumsOfHalves(uint8x8_t v) {
  constexpr uint8_t kZero = 0xff;
  constexpr uint8x16_t kSpread = {kZero, kZero, kZero, kZero, 2, 3, 2, 3, kZero, kZero, kZero, kZero, 10, 11, 10, 11};
  const uint16x8_t pairs = vaddl_u8(v, vreinterpret_u8_u16(vreinterpret_u16_u8(v) << 8));
  return pairs + vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_u16(pairs), kSpread));
}

// The running sum along one row, a vector of terms at a time. Every lane of `total` holds the sum so far.
template <class Entry>
struct RunningSum {
  using Sums = std::array<uint32x4_t, 2>;
  uint32x4_t total = {};

  uint32x4_t next(uint32x4_t terms) { return keep(total + prefixSums(terms)); }
  Sums next(uint16x8_t terms) { return {next(vmovl_u16(vget_low_u16(terms))), next(vmovl_high_u16(terms))}; }
  Sums next(uint8x8_t terms) {
    const uint16x8_t sums = prefixSumsOfHalves(terms);
    return {keep(vaddw_u16(total, vget_low_u16(sums))), keep(vaddw_high_u16(total, sums))};
  }

 private:
  uint32x4_t keep(uint32x4_t sums) {
    total = vdupq_laneq_u32(sums, 3);
    return sums;
  }
};

template <>
struct RunningSum<uint64_t> {
  using Sums = std::array<uint64x2_t, 4>;
  uint64x2_t total = {};

  // Eight terms cannot wrap in 32 bits.
  Sums next(uint16x8_t terms) {
    const auto [low, high] = RunningSum<uint32_t>().next(terms);
    const Sums sums = {vaddw_u32(total, vget_low_u32(low)), vaddw_high_u32(total, low),
                       vaddw_u32(total, vget_low_u32(high)), vaddw_high_u32(total, high)};
    total = vdupq_laneq_u64(sums[3], 1);
    return sums;
  }
};

// kRows rows of an integral, from `top` on. Their running sums do not wait for each other, and each row's entries
// are still in registers when the next row needs them.
template <class Term, class Entry, int kRows>
class IntegralBand {
 public:
  [[gnu::flatten]] static void integrate(Image<const uint8_t> src, Image<Entry> dst, Index top) {
    IntegralBand band(src, dst, top);
    Index x = 0;
    for (; x + 16 <= dst.width; x += 16) {
      band.addVectors<8>(x);
      band.addVectors<8>(x + 8);
    }
    if (dst.width & 8) band.addVectors<8>(std::exchange(x, x + 8));
    if (dst.width & 4) band.addVectors<4>(std::exchange(x, x + 4));
    if (dst.width & 3) band.addScalars(x, dst.width & 3);
  }

 private:
  using Running = RunningSum<Entry>;
  using Vector = typename Running::Sums::value_type;
  static constexpr int kLanes = sizeof(Vector) / sizeof(Entry);

  IntegralBand(Image<const uint8_t> src, Image<Entry> dst, Index top) : above_(top > 0 ? dst.row(top - 1) : nullptr) {
    neon::unroll<kRows>([&](int row) {
      in_[row] = src.row(top + row);
      out_[row] = dst.row(top + row);
    });
  }

  template <int kCount>
  void addVectors(Index x) {
    constexpr int kVectors = kCount / kLanes;
    Vector entries[kVectors] = {};
    if (above_) neon::unroll<kVectors>([&](int i) { entries[i] = loadUnaligned<Vector>(above_ + x + i * kLanes); });
    neon::unroll<kRows>([&](int row) {
      const auto sums = running_[row].next(loadTerms<kCount>(Term(), in_[row] + x * Term::kBytes));
      neon::unroll<kVectors>([&](int i) { entries[i] += sums[i]; });
      neon::unroll<kVectors>([&](int i) { storeUnaligned(out_[row] + x + i * kLanes, entries[i]); });
    });
  }

  void addScalars(Index begin, Index count) {
    Entry totals[kRows];
    neon::unroll<kRows>([&](int row) { totals[row] = running_[row].total[0]; });
    for (Index x = begin; x < begin + count; ++x) {
      Entry entry = above_ ? above_[x] : 0;
      neon::unroll<kRows>([&](int row) {
        totals[row] += Term::at(in_[row], x);
        out_[row][x] = entry += totals[row];
      });
    }
  }

  const Entry* above_;
  const uint8_t* in_[kRows];
  Entry* out_[kRows];
  Running running_[kRows];
};

// The NEON form of ScalarIntegral.
struct VectorIntegral {
  template <class Term, class Entry>
  static void integrate(Term, Image<const uint8_t> src, Image<Entry> dst) {
    const Index banded = dst.height / 4 * 4;
    for (Index y = 0; y < banded; y += 4) IntegralBand<Term, Entry, 4>::integrate(src, dst, y);
    for (Index y = banded; y < dst.height; ++y) IntegralBand<Term, Entry, 1>::integrate(src, dst, y);
  }
};

// For clients that build an integral band by band, and carry it along as one sum per column. A step takes four rows
// and every whole group of eight columns. Each row is added to `columnSums`, whose running sum is then that row's
// output. Pitches count entries. The result is `src`, moved past the columns that are done.
ORX_EXPORT const uint8_t* orxV6g_1(const uint8_t* src, uint32_t width, uint32_t stride, uint32_t* sums, uint32_t pitch,
                                   uint32_t* columnSums);

// The same for the pixels and their squares.
ORX_EXPORT const uint8_t* orxV5w_1(const uint8_t* src, uint32_t width, uint32_t stride, uint32_t* sums,
                                   uint32_t* squares, uint32_t sumPitch, uint32_t squarePitch, uint32_t* columnSums,
                                   uint32_t* columnSquares);

}  // namespace orx::statistics
