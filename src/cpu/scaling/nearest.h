// The two nearest-neighbour rules. Each maps a destination index to a source index, and is asked in rising order.
#pragma once

#include <optional>

#include "cpu/scaling/images.h"
#include "support/arithmetic.h"
#include "support/export.h"

namespace orx::scaling {

// The number of significant bits, and that of trailing zeros (at most 15).
ORX_EXPORT uint32_t orxGetNumBits(uint16_t value);
ORX_EXPORT uint32_t orxGetMaxNumTrail0s(uint16_t value);

// About i * srcSize / dstSize, in wrapping 32-bit fixed point. For large sizes the index is split, and its low
// `splitBits` are multiplied on their own.
struct FixedPointRule {
  uint32_t step;
  uint32_t splitBits;
  uint32_t shift;
  uint32_t last;
  bool split;

  int32_t operator()(uint32_t i) const {
    const uint32_t low = i & ((1u << splitBits) - 1), high = (i >> splitBits) & 0xff;
    const uint32_t scaled = split ? ((low * step) >> splitBits) + high * step : i * step;
    return std::min((scaled >> shift) & 0xffff, last);
  }
};

struct FixedPointRules {
  FixedPointRule columns;
  FixedPointRule rows;
};

// Nothing when 32 bits leave too little precision.
std::optional<FixedPointRules> fixedPointRules(Source src, Target dst);

// The pixel under each centre. The position is accumulated, rounding errors and all, so it can pass the last pixel.
class CentreRule {
 public:
  CentreRule(Index srcSize, Index dstSize)
      : ratio_(static_cast<float>(srcSize) / static_cast<float>(dstSize)),
        position_(0.5f * ratio_),
        last_(srcSize - 1) {}

  int32_t operator()(Index /*next*/) {
    const Index index = saturate<int32_t>(position_);
    position_ += ratio_;
    return std::min(index, last_);
  }

 private:
  float ratio_;
  float position_;
  Index last_;
};

template <class Rule>
void pickPixels(Source src, Target dst, const Rule columns, Rule rows) {
  for (Index y = 0; y < dst.height; ++y) {
    const uint8_t* const in = src.row(rows(y));
    Rule column = columns;
    for (Index x = 0; x < dst.width; ++x) dst(x, y) = in[column(x)];
  }
}

// The fixed-point scaler around pick(rules), which gives the body's result.
template <class Pick>
int32_t scaleByFixedPoint(Source src, Target dst, Pick pick) {
  if (sameSize(src, dst)) {
    copy(src, dst);
    return 0;
  }
  const std::optional<FixedPointRules> rules = fixedPointRules(src, dst);
  if (!rules) return 1;
  return dst.width == 0 || dst.height == 0 ? 0 : pick(*rules);
}

}  // namespace orx::scaling
