// The recursive bilateral filter. The order of the float operations is part of its result.
#pragma once

#include <array>
#include <cstdlib>

#include "orvix/types.h"
#include "support/fast_exp.h"
#include "support/scratch.h"

namespace orx::bilateral {

// The share of the running value that is carried between two neighbouring source pixels; at most 0.9436.
struct StepWeight {
  const float* byDifference;
  float scalar(uint8_t a, uint8_t b) const { return byDifference[std::abs(a - b)]; }
};

// The next running value, for floats or for vectors of them.
template <class Value>
Value advance(Value running, Value input, Value weight) {
  return running * weight + (1.0f - weight) * input;
}

template <class Value>
Value average(Value a, Value b) {
  return (a + b) * 0.5f;
}

// The steps that go along a whole row at once.
struct AdvanceColumns {
  StepWeight weight;
  float scalar(float running, float input, uint8_t a, uint8_t b) const {
    return advance(running, input, weight.scalar(a, b));
  }
};

struct Average {
  static float scalar(float a, float b) { return average(a, b); }
};

struct Round {
  static uint8_t scalar(float value) { return saturate<uint8_t>(value + 0.5f); }
};

// The step weights along a line of `length` pixels, by the difference of the two pixels.
inline std::array<float, 256> stepWeights(float sigmaColor, float sigmaSpace, Index length) {
  const float perLevel = 1 / (sigmaColor * 255);
  const float spatial = fastExp(-1.4142f / (static_cast<float>(length) * sigmaSpace));
  std::array<float, 256> weights;
  for (int i = 0; i < 256; ++i) weights[i] = fastExp(static_cast<float>(-i) * perLevel) * spatial;
  return weights;
}

// The average of the two recursions along a row. weights[x] belongs to the step between x and x + 1.
inline void smoothRow(const uint8_t* in, const float* weights, float* out, Index width) {
  float running = out[0] = in[0];
  for (Index x = 1; x < width; ++x) out[x] = running = advance<float>(running, in[x], weights[x - 1]);

  running = in[width - 1];
  out[width - 1] = average(out[width - 1], running);
  for (Index x = width - 2; x >= 0; --x) {
    running = advance<float>(running, in[x], weights[x]);
    out[x] = average(out[x], running);
  }
}

// The same along all columns of `in` at once. The weights come from `src`. `running` is room for one row.
template <class MapRow>
void smoothColumns(MapRow mapRow, Image<const uint8_t> src, StepWeight weight, Image<const float> in, Image<float> out,
                   float* running) {
  const Index width = src.width, last = src.height - 1;
  const AdvanceColumns step{weight};
  std::copy_n(in.row(0), width, out.row(0));
  for (Index y = 1; y <= last; ++y)
    mapRow(step, width, out.row(y), out.row(y - 1), in.row(y), src.row(y), src.row(y - 1));

  std::copy_n(in.row(last), width, running);
  for (Index y = last; y >= 0; --y) {
    if (y != last) mapRow(step, width, running, running, in.row(y), src.row(y), src.row(y + 1));
    mapRow(Average(), width, out.row(y), out.row(y), running);
  }
}

// mapRow(step, count, out, in...) is a column's way to do out[x] = step.scalar(in[x]...).
template <class MapRow>
orxStatus filterRecursively(MapRow mapRow, Image<const uint8_t> src, Image<uint8_t> dst, float sigmaColor,
                            float sigmaSpace) {
  const Index width = src.width, height = src.height;
  const Scratch<float> firstPlane(sizeProduct(width, height));
  if (!firstPlane) return ORVIX_NO_MEMORY;
  const Scratch<float> secondPlane(sizeProduct(width, height));
  if (!secondPlane) return ORVIX_NO_MEMORY;
  const Scratch<float> line(width);
  if (!line) return ORVIX_NO_MEMORY;

  const Image afterRows = firstPlane.image(width, height), result = secondPlane.image(width, height);
  const std::array horizontal = stepWeights(sigmaColor, sigmaSpace, width);
  for (Index y = 0; y < height; ++y) {
    mapRow(StepWeight{horizontal.data()}, width - 1, line.data(), src.row(y), src.row(y) + 1);
    smoothRow(src.row(y), line.data(), afterRows.row(y), width);
  }
  const std::array vertical = stepWeights(sigmaColor, sigmaSpace, height);
  smoothColumns(mapRow, src, {vertical.data()}, afterRows, result, line.data());

  // Only now, as `dst` may overlap `src`.
  for (Index y = 0; y < height; ++y) mapRow(Round(), width, dst.row(y), result.row(y));
  return ORVIX_SUCCESS;
}

}  // namespace orx::bilateral
