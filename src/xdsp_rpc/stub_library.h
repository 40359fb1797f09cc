// What the library imports from liborvixdsp_stub.so, which carries calls to the DSP. The remote functions of the
// operations are declared in the generated dsp/<family>.h. Every function answers 0 on success.
#pragma once

#include <cstdint>

#include "orvix/types.h"
#include "support/export.h"

namespace orx {
namespace dsp {

inline constexpr int32_t kFailed = 1;       // Or any other answer but 0 and the next.
inline constexpr int32_t kRestarted = 104;  // The DSP restarted, and the call did not run.

struct SessionAttribute {
  uint32_t id;
  uint32_t value;
};

}  // namespace dsp

ORX_EXPORT int32_t orvixdsp_open(const char* uri, uint64_t* handle);
ORX_EXPORT int32_t orvixdsp_close(uint64_t handle);
ORX_EXPORT int32_t orvixdsp_initD4_with_attributes(uint64_t handle, const dsp::SessionAttribute* attributes,
                                                   uint32_t count);
ORX_EXPORT int32_t orvixdsp_deinitD4(uint64_t handle);
ORX_EXPORT int32_t orvixdsp_orxGetVersionQ(uint64_t handle, char* version, uint32_t length);

ORX_EXPORT int32_t orvixdsp_registerbuf(void* buffer, int32_t size, int32_t descriptor);
ORX_EXPORT int32_t orvixdsp_orxD4GetClk(uint64_t handle, uint64_t* clock);
ORX_EXPORT int32_t orvixdsp_probeD4Time(uint64_t handle, uint32_t first, uint32_t second, int64_t* time);
ORX_EXPORT int32_t orvixdsp_orxUpdateDSPMsgFlagQ(uint64_t handle, uint32_t flag, orxStatus* status);
ORX_EXPORT int32_t orvixdsp_cache_flush_invalidateQ(uint64_t handle, const void* in, uint32_t inLength, void* out,
                                                    uint32_t outLength);

// Declare one to six buffers, with their lengths in bytes, as outputs of the DSP.
ORX_EXPORT int32_t orvixdsp_orxInvalidateOutputBufferQ(uint64_t handle, void*, uint32_t);
ORX_EXPORT int32_t orvixdsp_orxInvalidateOutputBuffer2Q(uint64_t handle, void*, uint32_t, void*, uint32_t);
ORX_EXPORT int32_t orvixdsp_orxInvalidateOutputBuffer3Q(uint64_t handle, void*, uint32_t, void*, uint32_t, void*,
                                                        uint32_t);
ORX_EXPORT int32_t orvixdsp_orxInvalidateOutputBuffer4Q(uint64_t handle, void*, uint32_t, void*, uint32_t, void*,
                                                        uint32_t, void*, uint32_t);
ORX_EXPORT int32_t orvixdsp_orxInvalidateOutputBuffer5Q(uint64_t handle, void*, uint32_t, void*, uint32_t, void*,
                                                        uint32_t, void*, uint32_t, void*, uint32_t);
ORX_EXPORT int32_t orvixdsp_orxInvalidateOutputBuffer6Q(uint64_t handle, void*, uint32_t, void*, uint32_t, void*,
                                                        uint32_t, void*, uint32_t, void*, uint32_t, void*, uint32_t);

}  // namespace orx
