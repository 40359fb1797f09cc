// The normal equations of aligning two images by a shift and a turn.
#pragma once

#include <array>
#include <cstdint>

#include "support/image.h"

namespace orx::warping {

// One row of the four images. They share a stride, counted in elements.
struct AlignmentRow {
  const uint8_t *warped, *target;
  const int16_t *targetDx, *targetDy;
  Index stride;
  int32_t centreX;     // The column that the image turns about.
  int32_t fromCentre;  // This row's distance below the centre.
};

// Sums of products of the error e and the gradients along x, along y and round the centre (t). They are two's
// complement, and unsigned so that absurd gradients wrap.
enum Term { kXx, kXy, kXt, kYy, kYt, kTt, kEx, kEy, kEt, kAbsoluteError, kTermCount };
using AlignmentSums = std::array<uint64_t, kTermCount>;

// Adds the columns begin .. end - 1.
using AddAlignmentRow = void (*)(const AlignmentRow& row, Index begin, Index end, AlignmentSums& sums);
void addAlignmentRow(const AlignmentRow& row, Index begin, Index end, AlignmentSums& sums);

struct AlignmentOutputs {
  float *jtj, *jte, *error;
  uint32_t* pixels;
};

void sumAlignment(AddAlignmentRow addRow, Image<const uint8_t> warped, const uint16_t* border, const uint8_t* target,
                  const int16_t* targetDx, const int16_t* targetDy, AlignmentOutputs outputs);

}  // namespace orx::warping
