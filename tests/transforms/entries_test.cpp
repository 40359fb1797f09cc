// Refusals and column rules of the wavelet and cosine transforms. No body runs here, so the pointers are fake.
#include "catalogue/transforms.h"
#include "tests/support/entry_rules.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

struct Arguments {
  uint32_t width, height, srcStride = 0, dstStride = 0;
  uintptr_t srcOffset = 0;
};

struct Entry {
  const char* name;
  std::function<Dispatch(const Arguments&, ORX_IMPL)> dispatch;
};

template <class Slot, class In, class Out>
Entry entry(const char* name, void (*function)(const In*, uint32_t, uint32_t, uint32_t, Out*, uint32_t)) {
  return {name, [=](const Arguments& a, ORX_IMPL chosen) {
            return dispatchOf<Slot>(
                [&] {
                  function(fakePointer<In>(a.srcOffset), a.width, a.height, a.srcStride, fakePointer<Out>(),
                           a.dstStride);
                },
                chosen);
          }};
}
#define ENTRY(slotName, function) entry<slot::slotName>(#function, function)

const Entry kHaar = ENTRY(DWTHaaru8, orxDWTHaaru8);
const Entry kHaarT = ENTRY(DWTHaarTransposeu8, orxDWTHaarTransposeu8);
const Entry kHarrT = ENTRY(DWTHaarTransposeu8, orxDWTHarrTransposeu8);
const Entry kInverseHaar = ENTRY(IDWTHaars16, orxIDWTHaars16);
const Entry kInverseHaarT = ENTRY(IDWTHaarTransposes16, orxIDWTHaarTransposes16);
const Entry kInverseHarrT = ENTRY(IDWTHaarTransposes16, orxIDWTHarrTransposes16);
const Entry kLeGall = ENTRY(DWT53Tabs16, orxDWT53Tabs16);
const Entry kLeGallT = ENTRY(DWT53TabTransposes16, orxDWT53TabTransposes16);
const Entry kInverseLeGall = ENTRY(IDWT53Tabs16, orxIDWT53Tabs16);
const Entry kInverseLeGallT = ENTRY(IDWT53TabTransposes16, orxIDWT53TabTransposes16);
const Entry kDct = ENTRY(DCTu8, orxDCTu8);
const Entry kInverseDct = ENTRY(IDCTs16, orxIDCTs16);

TEST(TransformEntries, StridesMustHoldARow) {
  // The least strides for 10 x 6.
  const std::tuple<const Entry&, uint32_t, uint32_t> cases[] = {
      {kHaar, 10, 20},          {kHaarT, 10, 12},          {kHarrT, 10, 12},  {kInverseHaar, 20, 10},
      {kInverseHaarT, 20, 6},   {kInverseHarrT, 20, 6},    {kLeGall, 20, 20}, {kLeGallT, 20, 12},
      {kInverseLeGall, 20, 20}, {kInverseLeGallT, 20, 12}, {kDct, 10, 20},    {kInverseDct, 20, 10}};
  for (const auto& [entry, src, dst] : cases) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(entry.dispatch({10, 6, src, dst}, ORX_IMPL_NEON).column);
    for (const Arguments& a :
         {Arguments{10, 6, src - 1, dst}, {10, 6, src, dst - 1}, {0, 6}, {10, 0}, {0x80000001, 2, 8}}) {
      const Dispatch dispatch = entry.dispatch(a, ORX_IMPL_NEON);
      EXPECT_FALSE(dispatch.column);
      ASSERT_EQ(dispatch.log.size(), 1u);
      EXPECT_TRUE(dispatch.log[0].starts_with(assertionLine(entry.name, "src && dst && "))) << dispatch.log[0];
    }
  }
}

TEST(TransformEntries, TheTracePrecedesTheRefusal) {
  const Override tracing(libLogPrint, true);
  for (const Entry& entry : {kLeGallT, kInverseLeGallT}) {
    EXPECT_EQ(entry.dispatch({8, 1}, ORX_IMPL_CDSP).log,
              (Lines{traceLine(entry.name, "SIRVEK"),
                     assertionLine(entry.name,
                                   "src && dst && srcWidth && srcHeight && (srcStride == 0 || (srcStride >= srcWidth * "
                                   "sizeof(int16_t))) && (dstStride == 0 || (dstStride >= srcHeight* sizeof(int16_t))) "
                                   "&& srcHeight > 1")}));
  }
}

TEST(TransformEntries, ColumnRules) {
  const struct {
    const Entry& entry;
    Arguments arguments;
    bool dsp, gpu;
  } cases[] = {
      {kHaar, {176, 144}, false, true},
      {kHaar, {641, 480, 0, 0, 4}, true, false},
      {kHaar, {640, 482}, false, true},
      {kHaarT, {5069, 5, 5070}, true, false},
      {kHarrT, {5069, 5, 5070}, true, true},
      {kInverseHaar, {640, 481, 0, 0, 8}, true, false},
      {kInverseHaar, {644, 480}, false, true},
      {kInverseHaarT, {176, 144, 0, 145}, false, false},
      {kInverseHarrT, {176, 144, 0, 145}, false, true},
      {kLeGall, {641, 481, 0, 0, 2}, true, false},
      {kLeGall, {640, 480, 1284}, false, false},
      {kInverseLeGall, {640, 480}, true, true},
      {kInverseLeGall, {640, 482}, false, true},
      {kInverseLeGallT, {641, 481, 1284}, true, false},
      {kDct, {176, 144}, true, true},
      {kDct, {640, 484}, false, true},
      {kInverseDct, {176, 144}, false, true},
      {kInverseDct, {640, 480, 1284, 0, 4}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry.name << ", case " << &c - cases);
    EXPECT_EQ(c.entry.dispatch(c.arguments, ORX_IMPL_CDSP).column, c.dsp ? ORX_IMPL_CDSP : ORX_IMPL_NEON);
    EXPECT_EQ(c.entry.dispatch(c.arguments, ORX_IMPL_GPU).column, c.gpu ? ORX_IMPL_GPU : ORX_IMPL_NEON);
    const Override waived(HW_constraint_checks_enable, 0);
    EXPECT_EQ(c.entry.dispatch(c.arguments, ORX_IMPL_CDSP).column, ORX_IMPL_CDSP);
  }
}

TEST(TransformEntries, EdgeWeighting) {
  const auto call = [](uintptr_t offset, uint32_t stride) {
    return ORX_CALL(EdgeWeightings16, fakePointer<int16_t>(offset), 4, 4, stride, 1, 1, 1, 1, 1);
  };
  expectRefusals({{call(0, 7),
                   "edgeMap && edgeMapWidth && edgeMapHeight && (edgeMapStride == 0 || "
                   "edgeMapStride >= edgeMapWidth*2)"}});
  // The alignment rule holds whether or not the checks are waived.
  expectColumnRules({
      {call(0, 8), kAlways, true},
      {call(8, 8), kNever, false},
      {call(0, 12), kNever, false},
  });
}

}  // namespace
}  // namespace orx::test
