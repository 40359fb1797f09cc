// This build has no DSP transport: the session never opens.
#include "xdsp_rpc/session.h"

#include "support/log.h"

namespace orx {

Relaxed<uint32_t> D4_constraint_checks_enable{1};

int32_t TZXAD4_init(ORVIXHW_D4_MODE, const char*) {
  ORX_LOG_ERROR("D4 initialized failed. D4 Orvix functions are disabled.");
  return -1;
}

int32_t TZXAD4_deinit() {
  ORX_LOG_INFO("TZXAD4_deinit");
  return 0;
}

int32_t TZXAD4_is_ready() { return 0; }
int32_t TZXAD4_get_current_mode() { return -1; }

void orxUpdateD4ConstraintCheckFlag(uint32_t flag) { D4_constraint_checks_enable = flag; }

uint64_t orxD4GetClkQ() { return 0; }

}  // namespace orx
