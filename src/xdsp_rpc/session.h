// The DSP session, as the runtime sees it. The runtime opens and closes it only under the set-up lock.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"
#include "support/export.h"
#include "support/relaxed.h"

namespace orx {

// Opens the session on the domain that defaultDSP names. 0 when it is up in that mode, else -1.
ORX_EXPORT int32_t TZXAD4_init(ORVIXHW_D4_MODE mode, const char* version);

// Closes it on the domain that defaultDSP names, and forgets a failed opening. Harmless without a session.
ORX_EXPORT int32_t TZXAD4_deinit();

ORX_EXPORT int32_t TZXAD4_is_ready();
ORX_EXPORT int32_t TZXAD4_get_current_mode();  // -1 without a session.

// The DSP side's copy of HW_constraint_checks_enable.
ORX_EXPORT Relaxed<uint32_t> D4_constraint_checks_enable;
ORX_EXPORT void orxUpdateD4ConstraintCheckFlag(uint32_t flag);

// The clock of the DSP that defaultDSP names, or 0.
ORX_EXPORT uint64_t orxD4GetClkQ();

}  // namespace orx
