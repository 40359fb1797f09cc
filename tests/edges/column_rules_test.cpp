// The gradient entries' column rules differ in small ways, so every entry meets every kind of flaw.
#include "catalogue/edges.h"
#include "tests/support/entry_rules.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// The defaults have no flaw. Both strides are multiples of 256 (11 * 256 and 21 * 256) and leave
// room for the widest rows: 640 * 4 = 2560 bytes for a float source, 640 * 2 * 4 = 5120 for
// interleaved float output.
struct Arguments {
  uint32_t width = 640, height = 480, srcStride = 2816, outStride = 5376;
  uintptr_t srcOffset = 0, outOffset = 0;
};

// A number is the largest power of two that divides the value.
enum Flaw : uint32_t {
  // One bit per flaw, so that a mask can name all the flaws which keep an entry off a processor.
  kOddHeight = 1 << 0,
  kFewPixels = 1 << 1,
  kTwoRows = 1 << 2,
  kWidth2 = 1 << 3,
  kWidth4 = 1 << 4,
  kSrcStride2 = 1 << 5,
  kSrcStride4 = 1 << 6,
  kSrcStride16 = 1 << 7,
  kOutStride4 = 1 << 8,
  kOutStride8 = 1 << 9,
  kOutStride16 = 1 << 10,
  kSrc4 = 1 << 11,
  kSrc8 = 1 << 12,
  kOut4 = 1 << 13,
  kOut8 = 1 << 14,
};

// Each row spoils one property and leaves the other fields at their defaults, so a lost column can
// be put down to that flaw. For example 2820 = 4 * 705 is divisible by 4 but not by 8.
const std::pair<Flaw, Arguments> kFlawed[] = {
    {kOddHeight, {.height = 479}},
    {kFewPixels, {.width = 176, .height = 144}},
    {kTwoRows, {.height = 2, .srcStride = 16384}},
    {kWidth2, {.width = 638}},
    {kWidth4, {.width = 636}},
    {kSrcStride2, {.srcStride = 2818}},
    {kSrcStride4, {.srcStride = 2820}},
    {kSrcStride16, {.srcStride = 2832}},
    {kOutStride4, {.outStride = 5380}},
    {kOutStride8, {.outStride = 5384}},
    {kOutStride16, {.outStride = 5392}},
    {kSrc4, {.srcOffset = 4}},
    {kSrc8, {.srcOffset = 8}},
    {kOut4, {.outOffset = 4}},
    {kOut8, {.outOffset = 8}},
};

// The entry's call with these arguments.
template <class Slot, class Pixel, class T, class... Rest>
Invocation gradientCall(const char* name, void (*entry)(const Pixel*, uint32_t, uint32_t, uint32_t, T*, Rest...),
                        const Arguments& a) {
  // Captures by value because the invocation runs later, when the arguments behind the reference
  // may be gone.
  return {name, [=](ORX_IMPL chosen) {
            // The parameters after the first output differ between entries: a second plane, a
            // stride, both or neither. Each is picked from this tuple by its type, so a T* gets
            // the fake output again and a uint32_t gets the stride. This works only while the two
            // types differ.
            const std::tuple rest(fakePointer<T>(a.outOffset), a.outStride);
            return outcomeOf<Slot>(
                [&] {
                  entry(fakePointer<Pixel>(a.srcOffset), a.width, a.height, a.srcStride, std::get<T*>(rest),
                        std::get<Rest>(rest)...);
                },
                chosen);
          }};
}

// A plain function pointer is enough, since the lambda in ENTRY captures nothing.
struct Entry {
  const char* name;
  Invocation (*call)(const Arguments&);
};
// Slot and entry are named separately because an entry and its _v2 share one slot, while the _v3
// entries have their own.
#define ENTRY(slotName, name)                                                                                  \
  {                                                                                                            \
    #name, [](const Arguments& a) {                                                                            \
      return gradientCall<slot::ImageGradient##slotName>("orxImageGradient" #name, orxImageGradient##name, a); \
    }                                                                                                          \
  }

TEST(GradientEntries, ColumnRules) {
  constexpr uint32_t kRowPairs = kOddHeight | kFewPixels | kTwoRows | kSrcStride2 | kOut4;
  constexpr uint32_t kStridedPairs = kRowPairs | kOutStride4;
  constexpr uint32_t kColumnGroups = kWidth2 | kSrcStride2 | kOut4;
  constexpr uint32_t kPointers = kSrc4 | kSrc8 | kOut4 | kOut8;
  constexpr uint32_t kWidths = kWidth2 | kWidth4;
  constexpr uint32_t kSrcRows = kPointers | kSrcStride2 | kSrcStride4;
  // Each mask adds the next output stride that is still too coarse: 5384 = 8 * 673 passes kBy8 but
  // fails kBy16, and 5392 = 16 * 337 fails only kBy32.
  constexpr uint32_t kBy8 = kSrcRows | kOutStride4, kBy16 = kBy8 | kOutStride8, kBy32 = kBy16 | kOutStride16;
  const struct {
    Entry entry;
    uint32_t dsp, gpu;
    bool neverWaived = false;
  } cases[] = {
      {ENTRY(Interleaveds16, Interleaveds16), kRowPairs, kPointers | kWidths},
      {ENTRY(Interleaveds16, Interleaveds16_v2), kStridedPairs, kBy8},
      {ENTRY(Interleavedf32, Interleavedf32), kRowPairs, kPointers | kWidths},
      {ENTRY(Interleavedf32, Interleavedf32_v2), kStridedPairs, kBy8},
      {ENTRY(Planars16, Planars16), kRowPairs, kPointers | kWidths},
      {ENTRY(Planars16, Planars16_v2), kStridedPairs & ~kFewPixels, kBy16, true},
      {ENTRY(Planarf32, Planarf32), kRowPairs, kPointers | kWidths},
      {ENTRY(Planarf32, Planarf32_v2), kStridedPairs, kBy32},
      {ENTRY(SobelInterleaveds16, SobelInterleaveds16), kRowPairs, kPointers | kWidths},
      {ENTRY(SobelInterleaveds16, SobelInterleaveds16_v2), kStridedPairs, kBy8},
      {ENTRY(SobelInterleaveds16_v3, SobelInterleaveds16_v3), kStridedPairs, kBy8},
      {ENTRY(SobelInterleavedf32, SobelInterleavedf32), kRowPairs, kPointers | kWidths},
      {ENTRY(SobelInterleavedf32, SobelInterleavedf32_v2), kStridedPairs, kBy8 | kWidths},
      {ENTRY(SobelPlanars16, SobelPlanars16), kRowPairs, kSrcRows},
      {ENTRY(SobelPlanars16, SobelPlanars16_v2), kStridedPairs, kBy16 | kWidths},
      {ENTRY(SobelPlanars16_v3, SobelPlanars16_v3), kColumnGroups | kSrcStride4 | kOutStride4 | kSrc4, kBy8 | kWidths},
      {ENTRY(SobelPlanars8, SobelPlanars8), kRowPairs, kSrcRows},
      {ENTRY(SobelPlanars8, SobelPlanars8_v2), kStridedPairs, kBy8},
      {ENTRY(SobelPlanarf32, SobelPlanarf32), kColumnGroups | kTwoRows | kSrcStride4, kSrcRows},
      {ENTRY(SobelPlanarf32, SobelPlanarf32_v2), kColumnGroups | kTwoRows | kOutStride4, kBy32},
      {ENTRY(SobelPlanarf32f32, SobelPlanarf32f32), kColumnGroups | kTwoRows, kPointers | kWidths},
      {ENTRY(SobelPlanarf32f32, SobelPlanarf32f32_v2), kColumnGroups | kTwoRows | kOutStride4, kBy32 | kSrcStride16},
      {ENTRY(ScharrInterleaveds16, ScharrInterleaveds16), kBy16, kBy16, true},
  };
  // Each flaw lowers the call from the DSP (with the checks on, or also waived) and from the GPU as its masks say;
  // the rules' cases follow the order of the flaws.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.name);
    std::vector<ColumnRule> rules;
    for (const auto& [flaw, arguments] : kFlawed) {
      // A flaw outside the DSP mask changes nothing there. One inside it sends the call elsewhere
      // unless the checks are waived, and neverWaived takes that way out too. For Interleaveds16,
      // an odd height gives kIfWaived and leaves the GPU open, while a source at offset 8 gives
      // kAlways and rules the GPU out.
      const StaysOnDsp dsp = !(c.dsp & flaw) ? kAlways : c.neverWaived ? kNever : kIfWaived;
      rules.push_back({c.entry.call(arguments), dsp, !(c.gpu & flaw)});
    }
    expectColumnRules(rules);
  }
}

}  // namespace
}  // namespace orx::test
