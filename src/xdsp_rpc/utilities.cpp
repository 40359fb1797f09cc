// The wrappers that serve the link to the DSP. None has a CPU fall-back, and only the time probe survives a restart.
#include "dsp/link.h"
#include "dsp/runtime.h"
#include "xdsp_rpc/frame.h"

namespace orx {

int32_t orxRegisterBufQ_abstractionLayer(uint64_t, void* buffer, int32_t size, int32_t descriptor) {
  return orvixdsp_registerbuf(buffer, size, descriptor);
}

int64_t probeD4TimeQ_abstractionLayer(uint64_t handle, uint32_t first, uint32_t second) {
  int64_t time = 0;
  dsp::deliver(handle, [&](uint64_t live) { return orvixdsp_probeD4Time(live, first, second, &time); });
  return time;
}

uint64_t orxD4GetClkQ_abstractionLayer(uint64_t handle) {
  uint64_t clock = 0;
  orvixdsp_orxD4GetClk(handle, &clock);
  return clock;
}

orxStatus orxUpdateDSPMsgFlagQ_abstractionLayer(uint64_t handle, uint32_t flag) {
  orxStatus status = ORVIX_FAILURE;
  orvixdsp_orxUpdateDSPMsgFlagQ(handle, flag, &status);
  return status;
}

void orxUpdateD4ConstraintCheckFlagQ_abstractionLayer(uint64_t, uint32_t flag) { dsp::applyLimits(flag != 0); }

int32_t orx_cache_flush_invalidateQ_abstractionLayer(uint64_t handle, void* buffer, uint32_t length) {
  return orvixdsp_cache_flush_invalidateQ(handle, buffer, length, buffer, length);
}

int32_t orxInvalidateOutputBufferQ_abstractionLayer(uint64_t handle, void* buffer1, uint32_t length1) {
  return orvixdsp_orxInvalidateOutputBufferQ(handle, buffer1, length1);
}

int32_t orxInvalidateOutputBuffer2Q_abstractionLayer(uint64_t handle, void* buffer1, uint32_t length1, void* buffer2,
                                                     uint32_t length2) {
  return orvixdsp_orxInvalidateOutputBuffer2Q(handle, buffer1, length1, buffer2, length2);
}

int32_t orxInvalidateOutputBuffer3Q_abstractionLayer(uint64_t handle, void* buffer1, uint32_t length1, void* buffer2,
                                                     uint32_t length2, void* buffer3, uint32_t length3) {
  return orvixdsp_orxInvalidateOutputBuffer3Q(handle, buffer1, length1, buffer2, length2, buffer3, length3);
}

int32_t orxInvalidateOutputBuffer4Q_abstractionLayer(uint64_t handle, void* buffer1, uint32_t length1, void* buffer2,
                                                     uint32_t length2, void* buffer3, uint32_t length3, void* buffer4,
                                                     uint32_t length4) {
  return orvixdsp_orxInvalidateOutputBuffer4Q(handle, buffer1, length1, buffer2, length2, buffer3, length3, buffer4,
                                              length4);
}

int32_t orxInvalidateOutputBuffer5Q_abstractionLayer(uint64_t handle, void* buffer1, uint32_t length1, void* buffer2,
                                                     uint32_t length2, void* buffer3, uint32_t length3, void* buffer4,
                                                     uint32_t length4, void* buffer5, uint32_t length5) {
  return orvixdsp_orxInvalidateOutputBuffer5Q(handle, buffer1, length1, buffer2, length2, buffer3, length3, buffer4,
                                              length4, buffer5, length5);
}

int32_t orxInvalidateOutputBuffer6Q_abstractionLayer(uint64_t handle, void* buffer1, uint32_t length1, void* buffer2,
                                                     uint32_t length2, void* buffer3, uint32_t length3, void* buffer4,
                                                     uint32_t length4, void* buffer5, uint32_t length5, void* buffer6,
                                                     uint32_t length6) {
  return orvixdsp_orxInvalidateOutputBuffer6Q(handle, buffer1, length1, buffer2, length2, buffer3, length3, buffer4,
                                              length4, buffer5, length5, buffer6, length6);
}

}  // namespace orx
