// The builders of the DSP's and the GPU's columns.
//
// Each returns 0, or without writing anything: 1 for a null record, 2 when the main table that it writes is null,
// 3 when the internal one is (the GPU has no internal slots), 4 for a column that the record does not have.
#pragma once

#include <cstdint>
#include <optional>

#include "dispatch/manager.h"

// Fill a column with the routers; with the ADSP's, CDSP's or MDSP's stubs; with the GPU wrappers.
ORX_EXPORT int32_t uQTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column);
ORX_EXPORT int32_t uQaTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column);
ORX_EXPORT int32_t uQcTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column);
ORX_EXPORT int32_t uQmTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column);
ORX_EXPORT int32_t uGTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column);

// Choose the routers' column or the given one for the DSP's slots, and the GPU column for the GPU's.
ORX_EXPORT_CXX int32_t uQIndex(ORX_FUNC_MANAGER* manager);
ORX_EXPORT_CXX int32_t uQacmIndex(ORX_FUNC_MANAGER* manager, ORX_IMPL column);
ORX_EXPORT_CXX int32_t uGIndex(ORX_FUNC_MANAGER* manager);

// Fills the columns of the accelerators that are up, in the registered record; the two tables are only checked.
// Returns 1 when one of them is null, else the sum of the builders' results.
ORX_EXPORT_CXX int32_t orxTableHWInit(ORX_FUNC_TABLE* table, ORX_INTERNAL_FUNC_TABLE* internalTable, bool dspUp,
                                      bool gpuUp);

namespace orx {

struct DspDomain {
  const char* name;
  ORX_IMPL column;
};

// The domain that defaultDSP names, if it names one.
std::optional<DspDomain> selectedDomain();

// The table builder of a domain, on the domain's own column.
int32_t fillDomainColumn(ORX_FUNC_MANAGER* manager, DspDomain domain);

}  // namespace orx
