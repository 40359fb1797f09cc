// Scaling with a four-tap cubic filter. Four source rows are combined into a line, which is then filtered along its
// length. The rows are reached through a window of pointers, in which the edge rows appear more than once.
#pragma once

#include <array>

#include "cpu/scaling/lent_memory.h"

namespace orx::scaling {

// ---- Positions and taps ----

// Positions have 17 fraction bits, and are one more than the source coordinate. They are rounded to one of 32 phases.
inline constexpr int kPositionBits = 17;
inline constexpr int kPhaseBits = 5;
inline constexpr int kPhases = 1 << kPhaseBits;
inline constexpr int kTapBits = 9;

constexpr int64_t inPhases(int64_t position) {
  constexpr int kDropped = kPositionBits - kPhaseBits;
  return (position + (1 << (kDropped - 1))) >> kDropped;
}

// The taps of a position lie on source pixels index - 2 .. index + 1.
constexpr Index tapIndex(int64_t position) { return inPhases(position) >> kPhaseBits; }

using CubicTaps = std::array<int16_t, 4>;

// The cubic convolution kernel with a = -0.5, times 512 and truncated. The nearest tap makes up the sum of 512.
inline constexpr auto polyphase_tap_table = [] {
  const auto inner = [](double d) { return static_cast<int16_t>(512 * ((1.5 * d - 2.5) * d * d + 1)); };
  const auto outer = [](double d) { return static_cast<int16_t>(512 * (((-0.5 * d + 2.5) * d - 4) * d + 2)); };
  std::array<CubicTaps, kPhases> table{};
  for (int phase = 0; phase < kPhases; ++phase) {
    const double d = static_cast<double>(phase) / kPhases;
    CubicTaps& taps = table[phase];
    taps = {outer(1 + d), inner(d), inner(1 - d), outer(2 - d)};
    taps[phase <= kPhases / 2 ? 1 : 2] += 512 - (taps[0] + taps[1] + taps[2] + taps[3]);
  }
  return table;
}();

constexpr const CubicTaps& tapsAt(int64_t position) { return polyphase_tap_table[inPhases(position) & (kPhases - 1)]; }

inline uint8_t applyTaps(const CubicTaps& taps, int a, int b, int c, int d) {
  const int sum = taps[0] * a + taps[1] * b + taps[2] * c + taps[3] * d;
  // A plain clamp of the int: here saturate<uint8_t> costs the reference loop about 7%.
  return std::clamp((sum + (1 << (kTapBits - 1))) >> kTapBits, 0, 255);
}

// ---- The records of a call ----

template <class Byte>
struct ScalingImage {
  Byte* data;
  uint32_t width, height, stride;
  uint32_t row;  // The next one to enter the window, or to be written.
};
using ScalingSource = ScalingImage<const uint8_t>;
using ScalingTarget = ScalingImage<uint8_t>;

// How many copies of the edge pixels surround the line, and how many of the edge rows surround the source.
struct ScalingBorder {
  uint32_t left, right, top, bottom;
};

// Output i lies at first + i * step.
struct ScalingAxis {
  int64_t first, step;
};

struct ScalingState {
  uint32_t batch;    // Source rows per refill.
  uint32_t entries;  // Of the window, in use.
  uint32_t kept;     // Of those, the last ones that the next refill keeps.
  Index origin;      // The source row that entry 0 stands for.
  const uint8_t* window[128];
  uint8_t* line;  // Scratch memory, which the caller gives back; null when there was none.
  ScalingAxis horizontal, vertical;
};

// ---- The exported steps, for bytes and for byte pairs ----

// Fills the four records and borrows the line. Strides are not 0.
using PolyphaseInit = void(ScalingBorder* border, ScalingState* state, ScalingSource* source, ScalingTarget* target,
                           const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);
ORX_EXPORT PolyphaseInit scalingInit, scalingInitInterleave;

// Refills the window.
ORX_EXPORT void scaleCombineSourceLines(const ScalingBorder* border, ScalingState* state, ScalingSource* source,
                                        const ScalingTarget* target);

// Makes every destination row whose source rows are among the first `entries` of the window.
using PolyphaseDriver = void(const ScalingBorder* border, ScalingState* state, const ScalingSource* source,
                             ScalingTarget* target, uint32_t entries);
ORX_EXPORT PolyphaseDriver ppfScalePolyphaseFullScaleByte, ppfScalePolyphaseFullScale2Byte;
ORX_EXPORT PolyphaseDriver ppfScalePolyphaseFullScaleByteV, ppfScalePolyphaseFullScale2ByteV;

// Combines `count` pixels of four rows. Only the fraction of the position matters.
using VerticalKernel = void(uint32_t position, uint8_t* line, uint32_t count, const uint8_t* const* rows);
ORX_EXPORT VerticalKernel iorx_scale_polyphase_vscale_byte, iorx_scale_polyphase_vscale_2bytes;
ORX_EXPORT VerticalKernel iorx_scale_polyphase_vscale_byteV, iorx_scale_polyphase_vscale_2bytesV;

// Makes `count` pixels from a line that begins at source column -2.
using HorizontalKernel = void(const ScalingAxis* axis, uint8_t* out, uint32_t count, const uint8_t* line);
ORX_EXPORT HorizontalKernel iorx_scale_polyphase_hscale_byte, iorx_scale_polyphase_hscale_2bytes;
ORX_EXPORT HorizontalKernel iorx_scale_polyphase_hscale_byteV, iorx_scale_polyphase_hscale_2bytesV;

// ---- What the columns share ----

// The scalar vertical pass over `count` bytes.
void combineRows(const CubicTaps& taps, const uint8_t* const* rows, uint8_t* line, Index count);

struct PolyphaseKernels {
  Index channels;
  VerticalKernel* vertical;
  HorizontalKernel* horizontal;
};

void makeRowsOfWindow(const PolyphaseKernels& kernels, const ScalingBorder& border, ScalingState& state,
                      uint32_t srcWidth, ScalingTarget& target, uint32_t entries);

// A whole call. Strides may be 0.
void scalePolyphase(Index channels, PolyphaseDriver* driver, ScalingSource source, ScalingTarget target);

}  // namespace orx::scaling
