// The builders, on a client's tables.
#include "dispatch/builders.h"

#include "dispatch/mode_tables.h"
#include "tests/runtime/tracing.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// Zeroed tables of the full size, and their record.
struct ClientTables {
  std::vector<Relaxed<ORX_IMPL>> impl{kSlotCount}, internalImpl{kInternalSlotCount};
  std::vector<ORX_FUNC_TABLE> functions{kSlotCount};
  std::vector<ORX_INTERNAL_FUNC_TABLE> internalFunctions{kInternalSlotCount};
  ORX_FUNC_MANAGER record{impl.data(),         kSlotCount,         functions.data(),
                          internalImpl.data(), kInternalSlotCount, internalFunctions.data(),
                          kColumnCount};

  // Every word that is not zero, as {table, slot, column, value}.
  std::vector<std::array<uintptr_t, 4>> written() const {
    std::vector<std::array<uintptr_t, 4>> words;
    const auto scan = [&](uintptr_t table, const auto& choices, const auto& rows) {
      for (uintptr_t slot = 0; slot < rows.size(); ++slot) {
        if (choices[slot] != 0) words.push_back({table, slot, kColumnCount, choices[slot]});
        for (uintptr_t column = 0; column < kColumnCount; ++column) {
          const auto entry = reinterpret_cast<uintptr_t>(rows[slot].columns[column].load());
          if (entry != 0) words.push_back({table, slot, column, entry});
        }
      }
    };
    scan(0, impl, functions);
    scan(1, internalImpl, internalFunctions);
    return words;
  }
};

struct Builder {
  const char* name;
  int32_t (*run)(ORX_FUNC_MANAGER*, ORX_IMPL);
  ORX_IMPL column;
  bool fillsFunctions;
};

const Builder kBuilders[] = {
    {"uQTable", uQTable, ORX_IMPL_DSP, true},
    {"uQaTable", uQaTable, ORX_IMPL_ADSP, true},
    {"uQcTable", uQcTable, ORX_IMPL_CDSP, true},
    {"uQmTable", uQmTable, ORX_IMPL_MDSP, true},
    {"uGTable", uGTable, ORX_IMPL_GPU, true},
    {"uQacmIndex", uQacmIndex, ORX_IMPL_MDSP, false},
    {"uQIndex", [](ORX_FUNC_MANAGER* record, ORX_IMPL) { return uQIndex(record); }, ORX_IMPL_DSP, false},
    {"uGIndex", [](ORX_FUNC_MANAGER* record, ORX_IMPL) { return uGIndex(record); }, ORX_IMPL_GPU, false},
};

TEST(Builders, RefuseInOrderAndWriteNothing) {
  for (const Builder& builder : kBuilders) {
    SCOPED_TRACE(builder.name);
    ClientTables tables;
    ORX_FUNC_MANAGER& record = tables.record;
    record.columnCount = builder.column;
    EXPECT_EQ(builder.run(&record, builder.column), 4);
    if (builder.fillsFunctions)
      record.internalFuncTable = nullptr;
    else
      record.internalImplTable = nullptr;
    EXPECT_EQ(builder.run(&record, builder.column), builder.column == ORX_IMPL_GPU ? 4 : 3);
    if (builder.fillsFunctions)
      record.funcTable = nullptr;
    else
      record.implTable = nullptr;
    EXPECT_EQ(builder.run(&record, builder.column), 2);
    EXPECT_EQ(builder.run(nullptr, builder.column), 1);
    EXPECT_TRUE(tables.written().empty());
  }
}

TEST(Builders, NeverWriteBeyondARow) {
  ClientTables tables;
  tables.record.columnCount = 9;
  EXPECT_EQ(uQaTable(&tables.record, ORX_IMPL{7}), 4);
  EXPECT_EQ(uQacmIndex(&tables.record, ORX_IMPL{UINT32_MAX}), 4);
}

TEST(Builders, FillSmallerTablesAsFarAsTheyReach) {
  for (const Builder& builder : kBuilders) {
    ClientTables full, small;
    small.record.slotCount = 212;
    small.record.internalSlotCount = 11;
    EXPECT_EQ(builder.run(&full.record, builder.column), 0);
    EXPECT_EQ(builder.run(&small.record, builder.column), 0);
    auto expected = full.written();
    for (const auto& word : expected) EXPECT_EQ(word[builder.fillsFunctions ? 2 : 3], builder.column) << builder.name;
    std::erase_if(expected, [](const auto& word) { return word[1] >= (word[0] == 0 ? 212u : 11u); });
    EXPECT_EQ(small.written(), expected) << builder.name;
  }
}

TEST(Builders, ChooseADspOnlyForSlotsThatHaveItsStubs) {
  ClientTables tables;
  uQcTable(&tables.record, ORX_IMPL_CDSP);
  uQacmIndex(&tables.record, ORX_IMPL_CDSP);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(tables.impl[slot] != 0, tables.functions[slot].columns[ORX_IMPL_CDSP] != nullptr) << slot;
  }
}

TEST(Builders, ModeTablesWriteNothingWhileTheAcceleratorsAreDown) {
  LogCapture log;
  ClientTables tables;
  EXPECT_EQ(uHWLowPowerModeTable(&tables.record), 1);
  EXPECT_EQ(uQCpuOffloadModeTable(&tables.record), 1);
  EXPECT_EQ(uHWPerformanceModeTable(&tables.record), 0);
  tables.record.internalImplTable = nullptr;
  EXPECT_EQ(uHWPerformanceModeTable(&tables.record), 1);
  EXPECT_EQ(uHWLowPowerModeTable(nullptr), 1);
  EXPECT_TRUE(tables.written().empty());
}

TEST(Builders, HardwareInitWorksOnTheRegisteredRecord) {
  useCpuColumn(ORX_IMPL_NEON);
  ClientTables narrow;
  narrow.record.columnCount = 6;
  ORX_FUNC_MANAGER broken = narrow.record;
  broken.internalImplTable = nullptr;
  ASSERT_EQ(orxInitializeMasterFuncManager(&narrow.record), 0);
  EXPECT_EQ(orxInitializeMasterFuncManager(&broken), 1);
  EXPECT_EQ(orxInitializeMasterFuncManager(nullptr), 1);

  const Tracing tracing;
  LogCapture log;
  const auto init = [](int32_t domain, bool dspUp, bool gpuUp) {
    const Override selector(defaultDSP, domain);
    return orxTableHWInit(orxFuncTable, orxInternalFuncTable, dspUp, gpuUp);
  };
  EXPECT_EQ(init(1, false, false), 0);
  EXPECT_EQ(orxTableHWInit(orxFuncTable, nullptr, true, true), 1);
  EXPECT_EQ(init(0, true, false), 0);
  EXPECT_EQ(init(2, true, false), 4);
  EXPECT_EQ(init(3, true, true), 0);
  EXPECT_EQ(log.take(),
            (Lines{"D/orvix_lib_log: ADSP is available", "D/orvix_lib_log: MDSP is available",
                   errorLine("defaultDSP flag is not set. Hence unable to set memory pointers for ORVIX function"),
                   "D/orvix_lib_log: GPU is available"}));

  static ORX_FUNC_MANAGER library{orxImplTable,       kSlotCount,           orxFuncTable, orxInternalImplTable,
                                  kInternalSlotCount, orxInternalFuncTable, kColumnCount};
  orxInitializeMasterFuncManager(&library);
}

}  // namespace
}  // namespace orx::test
