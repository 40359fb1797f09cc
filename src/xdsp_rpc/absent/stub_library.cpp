// The liborvixdsp_stub.so of a machine without a DSP: no channel opens, and every call fails. It is no part of the
// library. The operations' remote functions are generated.
#include "xdsp_rpc/stub_library.h"

namespace orx {

using dsp::kFailed;

// Fails without writing the handle, which keeps the value that the caller gave it. Channel::open
// starts from 0, so its channel still counts as closed.
int32_t orvixdsp_open(const char*, uint64_t*) { return kFailed; }
int32_t orvixdsp_close(uint64_t) { return kFailed; }
int32_t orvixdsp_initD4_with_attributes(uint64_t, const dsp::SessionAttribute*, uint32_t) { return kFailed; }
// Channel::close calls this even for a channel that never opened, and a failure here would log an
// error at each such closing.
int32_t orvixdsp_deinitD4(uint64_t) { return 0; }  // There is nothing to undo.
int32_t orvixdsp_orxGetVersionQ(uint64_t, char*, uint32_t) { return kFailed; }

int32_t orvixdsp_registerbuf(void*, int32_t, int32_t) { return kFailed; }
// The queries leave their outputs unwritten, so a caller must look at the status before it uses
// them.
int32_t orvixdsp_orxD4GetClk(uint64_t, uint64_t*) { return kFailed; }
int32_t orvixdsp_probeD4Time(uint64_t, uint32_t, uint32_t, int64_t*) { return kFailed; }
int32_t orvixdsp_orxUpdateDSPMsgFlagQ(uint64_t, uint32_t, orxStatus*) { return kFailed; }
int32_t orvixdsp_cache_flush_invalidateQ(uint64_t, const void*, uint32_t, void*, uint32_t) { return kFailed; }

// One function for each number of buffers, from one to six. Each takes pairs of a pointer and a
// length, and touches none of the buffers.
int32_t orvixdsp_orxInvalidateOutputBufferQ(uint64_t, void*, uint32_t) { return kFailed; }
int32_t orvixdsp_orxInvalidateOutputBuffer2Q(uint64_t, void*, uint32_t, void*, uint32_t) { return kFailed; }
int32_t orvixdsp_orxInvalidateOutputBuffer3Q(uint64_t, void*, uint32_t, void*, uint32_t, void*, uint32_t) {
  return kFailed;
}
int32_t orvixdsp_orxInvalidateOutputBuffer4Q(uint64_t, void*, uint32_t, void*, uint32_t, void*, uint32_t, void*,
                                             uint32_t) {
  return kFailed;
}
int32_t orvixdsp_orxInvalidateOutputBuffer5Q(uint64_t, void*, uint32_t, void*, uint32_t, void*, uint32_t, void*,
                                             uint32_t, void*, uint32_t) {
  return kFailed;
}
int32_t orvixdsp_orxInvalidateOutputBuffer6Q(uint64_t, void*, uint32_t, void*, uint32_t, void*, uint32_t, void*,
                                             uint32_t, void*, uint32_t, void*, uint32_t) {
  return kFailed;
}

}  // namespace orx
