// The chosen columns and the flags as they are at load. The function tables are generated.
#include "dispatch/tables.h"

namespace orx {

Relaxed<ORX_IMPL> orxImplTable[kSlotCount]{};
Relaxed<ORX_IMPL> orxInternalImplTable[kInternalSlotCount]{};

const char* const orxImplChar[kColumnCount] = {"CPU", "SIRVEK", "XDSP", "GPU", "ADSP", "CDSP", "MDSP"};

Relaxed<orxOperationMode> mode_globalVar{ORVIX_OP_CPU_PERFORMANCE};
Relaxed<uint32_t> HW_constraint_checks_enable{1};
Relaxed<int32_t> defaultDSP{1};
Relaxed<int32_t> nOrxAvailableProc{1};
Relaxed<int32_t> XDSP_initflag{0};
Relaxed<int32_t> GPU_initflag{0};

}  // namespace orx
