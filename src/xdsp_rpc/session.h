// The DSP session, as the runtime sees it. The runtime opens and closes it only under the set-up lock.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"
#include "support/export.h"
#include "support/relaxed.h"
#include "xdsp_rpc/stub_library.h"

namespace orx {

// Opens the session on the domain that defaultDSP names. 0 when it is up in that mode, else -1.
ORX_EXPORT int32_t TZXAD4_init(ORVIXHW_D4_MODE mode, const char* version);

// Closes it on the domain that defaultDSP names, and forgets a failed opening. Harmless without a session.
ORX_EXPORT int32_t TZXAD4_deinit();

ORX_EXPORT int32_t TZXAD4_is_ready();
ORX_EXPORT int32_t TZXAD4_get_current_mode();  // -1 without a session.

// Opens it whatever its state, without closing it first. 0 or -1.
ORX_EXPORT int32_t orxD4Initialize(ORVIXHW_D4_MODE mode, const char* version);

// The steps beneath these, which keep no state of the session. Opening gives 0, or -1 when the DSP refuses or its
// major version is another; the channel then stays open until the closing, which gives 0.
ORX_EXPORT int32_t orxD4SessionInit(int32_t mode, const char* version);
ORX_EXPORT int32_t orxD4SessionDeInit();

// Starts the DSP's side of the session on an open channel, and compares the versions. 0 or -1.
ORX_EXPORT int32_t orxD4SessionInit_internal(uint64_t handle, const dsp::SessionAttribute* attributes, uint32_t count,
                                             const char* version);
ORX_EXPORT int32_t orxD4SessionInit_internal_adsp(const dsp::SessionAttribute* attributes, uint32_t count,
                                                  const char* version);
ORX_EXPORT int32_t orxD4SessionInit_internal_cdsp(const dsp::SessionAttribute* attributes, uint32_t count,
                                                  const char* version);
ORX_EXPORT int32_t orxD4SessionInit_internal_mdsp(const dsp::SessionAttribute* attributes, uint32_t count,
                                                  const char* version);

// Returns 0: the stub library is linked, so there is nothing to load.
ORX_EXPORT int32_t load_stub_symbols();

// The DSP side's copy of HW_constraint_checks_enable.
ORX_EXPORT Relaxed<uint32_t> D4_constraint_checks_enable;
ORX_EXPORT void orxUpdateD4ConstraintCheckFlag(uint32_t flag);

namespace dsp {

// The first half of orxD4SessionInit_internal. False when the DSP refuses.
bool startRemoteSession(uint64_t handle, const SessionAttribute* attributes, uint32_t count);

}  // namespace dsp
}  // namespace orx
