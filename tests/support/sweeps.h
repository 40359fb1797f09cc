// What every sample is put through.
#pragma once

#include <string>
#include <vector>

#include "tests/support/sample.h"

namespace orx::test {

// Widths around the vector lengths, tiny images and a few larger ones; each with the guard page on either side.
std::vector<Trial> sweepTrials();
std::string describe(const Trial& trial);

// The NEON column against the reference, under guard pages.
void sweepColumns(const SampleInfo& sample);

// Each scratch borrow failing in turn, on both columns.
void sweepScratchFailures(const SampleInfo& sample);

}  // namespace orx::test
