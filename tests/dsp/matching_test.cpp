// The matching operations' remote calls, against the numbers of their own descriptions.
#include "catalogue/matching.h"
#include "dsp/matching.h"
#include "tests/dsp/on_dsp.h"
#include "tests/dsp/visit.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// What a client does with the exported tables: it calls the column that the mode chose for the slot.
template <class Slot, class Function = typename Slot::Function>
struct Client;

template <class Slot, class Result, class... Parameters>
struct Client<Slot, Result(Parameters...)> {
  static Result call(Parameters... arguments) { return Slot::body(Slot::kId.chosenColumn())(arguments...); }
};

// These two entries run the NEON column in every mode. Their DSP column serves clients alone.
[[maybe_unused]] const bool entriesStay = sweepEntryStaysOnCpu("DotProduct36x1s8", "the entry keeps to NEON") &&
                                          sweepEntryStaysOnCpu("SumOfSquaredDiffs36x4s8", "the entry keeps to NEON");

ORX_SAMPLE_VARIANT(DotProduct36x1s8, ByClient) {
  s.call(Client<slot::DotProduct36x1s8>::call, s.input<int8_t>(36), s.input<int8_t>(36));
}

ORX_SAMPLE_VARIANT(SumOfSquaredDiffs36x4s8, ByClient) {
  constexpr float kInverseLength = 1.0f / 800;  // No distance comes out negative.
  const auto scales = s.input<float>(4).within(0, kInverseLength);
  s.call(Client<slot::SumOfSquaredDiffs36x4s8>::call, s.input<int8_t>(36), s.input<int8_t>(36), s.input<int8_t>(36),
         s.input<int8_t>(36), s.input<int8_t>(36), kInverseLength, scales, s.output<float>(4));
}

using Wire_matching = OnDsp;

}  // namespace
}  // namespace orx::test
