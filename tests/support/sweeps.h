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

// Seeded hostile arguments on both columns: each call refuses or completes, inside its buffers and without a leak.
// Then each selection of the sample leaves its data in every way, and each call must refuse it and write nothing.
// ORVIX_HOSTILE_RUNS sets the number of runs (24); ORVIX_HOSTILE_TRACE=FILE writes each run and its arguments
// there as it starts.
// With `through`, a function of the slot's type, such as the wrapper of an accelerator's column, each call goes
// there instead of to the entry point. The wrapper must take the valid call as the entry does, and refuse the same.
void sweepHostileArguments(const SampleInfo& sample, AnyFunction through = nullptr);

}  // namespace orx::test
