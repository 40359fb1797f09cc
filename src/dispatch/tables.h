// The dispatch tables and the runtime flags. Clients link against these objects: names and layouts are fixed.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"
#include "support/export.h"
#include "support/log.h"
#include "support/relaxed.h"

// A column of the tables: one kind of implementation.
enum ORX_IMPL : uint32_t {
  ORX_IMPL_REFERENCE = 0,
  ORX_IMPL_NEON = 1,
  ORX_IMPL_DSP = 2,  // The routers that follow `defaultDSP`, once a client has installed them; CPU code until then.
  ORX_IMPL_GPU = 3,
  ORX_IMPL_ADSP = 4,
  ORX_IMPL_CDSP = 5,
  ORX_IMPL_MDSP = 6,
};

namespace orx {

inline constexpr uint32_t kColumnCount = 7;
inline constexpr uint32_t kSlotCount = 506;
inline constexpr uint32_t kInternalSlotCount = 16;

// The tables hold functions of many types; Slot::body gives an entry its type back.
using AnyFunction = void (*)();

constexpr bool isDspColumn(ORX_IMPL column) { return column == ORX_IMPL_DSP || column >= ORX_IMPL_ADSP; }

// A DSP column's answer to a call beyond its hardware limits. It never reaches the application.
inline constexpr auto kDeclinedByDsp = static_cast<orxStatus>(32768);

}  // namespace orx

// One row of each function table. A table is passed as a pointer to its first row.
struct ORX_FUNC_TABLE {
  orx::Relaxed<orx::AnyFunction> columns[orx::kColumnCount];
};
struct ORX_INTERNAL_FUNC_TABLE {
  orx::Relaxed<orx::AnyFunction> columns[orx::kColumnCount];
};

namespace orx {

ORX_EXPORT ORX_FUNC_TABLE orxFuncTable[kSlotCount];
ORX_EXPORT ORX_INTERNAL_FUNC_TABLE orxInternalFuncTable[kInternalSlotCount];

// The column that each slot's entry points start from.
ORX_EXPORT Relaxed<ORX_IMPL> orxImplTable[kSlotCount];
ORX_EXPORT Relaxed<ORX_IMPL> orxInternalImplTable[kInternalSlotCount];

// The columns' labels in the trace.
ORX_EXPORT const char* const orxImplChar[kColumnCount];

ORX_EXPORT Relaxed<orxOperationMode> mode_globalVar;       // The application's last mode.
ORX_EXPORT Relaxed<uint32_t> HW_constraint_checks_enable;  // 0: entry points waive most of the DSP's conditions.
ORX_EXPORT Relaxed<int32_t> defaultDSP;                    // 0 ADSP, 1 CDSP, 2 MDSP.
ORX_EXPORT Relaxed<int32_t> nOrxAvailableProc;
ORX_EXPORT Relaxed<int32_t> XDSP_initflag;
ORX_EXPORT Relaxed<int32_t> GPU_initflag;

enum class Table : uint8_t { kMain, kInternal };

// Where an operation stands in the tables.
struct SlotId {
  Table table;
  uint32_t number;

  Relaxed<ORX_IMPL>& chosenColumn() const {
    return table == Table::kMain ? orxImplTable[number] : orxInternalImplTable[number];
  }
  Relaxed<AnyFunction>& entry(ORX_IMPL column) const {
    return table == Table::kMain ? orxFuncTable[number].columns[column] : orxInternalFuncTable[number].columns[column];
  }
  bool operator==(const SlotId&) const = default;
};

// A slot together with its function type. The generator derives one type in `orx::slot` from each record.
template <Table kTable, uint32_t kNumber, class Signature>
struct Slot {
  using Function = Signature;
  static constexpr SlotId kId{kTable, kNumber};

  static Function* body(ORX_IMPL column) { return reinterpret_cast<Function*>(kId.entry(column).load()); }
};

}  // namespace orx
