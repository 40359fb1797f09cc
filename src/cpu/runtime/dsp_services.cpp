// Services of the DSP, for which the CPU has nothing to do.
#include "catalogue/runtime.h"

namespace orx {

int64_t probeD4TimeC(uint32_t, uint32_t) { return 0; }

int32_t orxRegisterBufC(void*, int32_t, int32_t) { return 0; }

}  // namespace orx
