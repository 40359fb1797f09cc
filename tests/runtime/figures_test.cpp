// The sizes of the whole tables and sets, counted in the live objects rather than in the catalogue's lists. A slot
// that falls out of a set, or a record that lands in the wrong table, changes one of these figures.
#include "dispatch/builders.h"
#include "tests/support/cpu_mode.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

struct Count {
  size_t main = 0;
  size_t internal = 0;
  bool operator==(const Count&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Count& count) { return out << count.main << " + " << count.internal; }

template <class Row>
size_t rowsWith(const Row* rows, size_t count, ORX_IMPL column) {
  return std::ranges::count_if(std::span(rows, count), [&](const Row& row) { return row.columns[column] != nullptr; });
}

TEST(Figures, TheReferenceColumnHoldsEveryPopulatedSlot) {
  EXPECT_EQ((Count{rowsWith(orxFuncTable, kSlotCount, ORX_IMPL_REFERENCE),
                   rowsWith(orxInternalFuncTable, kInternalSlotCount, ORX_IMPL_REFERENCE)}),
            (Count{504, 16}));
}

TEST(Figures, ThePerformanceModeChoosesEveryNeonBody) {
  if (!ORX_HAVE_NEON) GTEST_SKIP() << "a build without NEON has no NEON bodies";
  useCpuColumn(ORX_IMPL_NEON);
  const auto onNeon = [](const Relaxed<ORX_IMPL>& column) { return column == ORX_IMPL_NEON; };
  EXPECT_EQ((Count{size_t(std::ranges::count_if(std::span(orxImplTable, kSlotCount), onNeon)),
                   size_t(std::ranges::count_if(std::span(orxInternalImplTable, kInternalSlotCount), onNeon))}),
            (Count{341, 12}));
}

// Each builder on zeroed tables of the full size.
TEST(Figures, TheAcceleratorBuildersFillTheirWholeSets) {
  struct Case {
    const char* name;
    int32_t (*run)(ORX_FUNC_MANAGER*);
    bool fillsFunctions;
    ORX_IMPL column;
    Count rows;
  };
  const Case cases[] = {
      {"uQTable", [](ORX_FUNC_MANAGER* m) { return uQTable(m, ORX_IMPL_DSP); }, true, ORX_IMPL_DSP, {497, 14}},
      {"uQaTable", [](ORX_FUNC_MANAGER* m) { return uQaTable(m, ORX_IMPL_ADSP); }, true, ORX_IMPL_ADSP, {497, 14}},
      {"uQcTable", [](ORX_FUNC_MANAGER* m) { return uQcTable(m, ORX_IMPL_CDSP); }, true, ORX_IMPL_CDSP, {497, 14}},
      {"uQmTable", [](ORX_FUNC_MANAGER* m) { return uQmTable(m, ORX_IMPL_MDSP); }, true, ORX_IMPL_MDSP, {497, 14}},
      {"uGTable", [](ORX_FUNC_MANAGER* m) { return uGTable(m, ORX_IMPL_GPU); }, true, ORX_IMPL_GPU, {41, 0}},
      {"uQIndex", uQIndex, false, ORX_IMPL_DSP, {497, 14}},
      {"uGIndex", uGIndex, false, ORX_IMPL_GPU, {44, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Relaxed<ORX_IMPL>> impl(kSlotCount), internalImpl(kInternalSlotCount);
    std::vector<ORX_FUNC_TABLE> functions(kSlotCount);
    std::vector<ORX_INTERNAL_FUNC_TABLE> internalFunctions(kInternalSlotCount);
    ORX_FUNC_MANAGER record{impl.data(),         kSlotCount,         functions.data(),
                            internalImpl.data(), kInternalSlotCount, internalFunctions.data(),
                            kColumnCount};
    ASSERT_EQ(c.run(&record), 0) << c.name;
    const auto chosen = [&](const Relaxed<ORX_IMPL>& column) { return column == c.column; };
    const Count rows = c.fillsFunctions ? Count{rowsWith(functions.data(), kSlotCount, c.column),
                                                rowsWith(internalFunctions.data(), kInternalSlotCount, c.column)}
                                        : Count{size_t(std::ranges::count_if(impl, chosen)),
                                                size_t(std::ranges::count_if(internalImpl, chosen))};
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

}  // namespace
}  // namespace orx::test
