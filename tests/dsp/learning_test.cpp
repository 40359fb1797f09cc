// The remote calls of the learning operations, and the handles that the DSP makes.
#include "catalogue/learning.h"
#include "dsp/learning.h"
#include "tests/dsp/on_dsp.h"
#include "tests/dsp/visit.h"

namespace orx::test {
namespace {

// A DSP's handle is of use only on that DSP, so the samples make theirs there.
[[maybe_unused]] const bool handlesOnDsp =
    sweepTogether({"orxKDTreeCreate36s8f32", "orxKDTreeQuery36s8f32", "orxKDTreeDestroy36s8f32"}) &&
    sweepTogether({"orxHOGInit", "orxExtractHOGu16", "orxHOGDeInit"});

using Wire_learning = OnDsp;

}  // namespace
}  // namespace orx::test
