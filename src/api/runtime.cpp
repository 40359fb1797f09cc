// The runtime's two dispatched entry points. They have no column rule, trace or check.
#include "catalogue/runtime.h"

#include "dispatch/call.h"

using namespace orx;

int64_t probeD4Time(uint32_t first, uint32_t second) { return Call<slot::probeD4Time>(__func__)(first, second); }

int32_t orxRegisterBuf(void* buffer, int32_t value1, int32_t value2) {
  return Call<slot::RegisterBuf>(__func__)(buffer, value1, value2);
}
