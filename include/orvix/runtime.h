/* Operation modes, memory and version. */
#ifndef ORVIX_RUNTIME_H
#define ORVIX_RUNTIME_H

#include "orvix/types.h"

/** Which processors the library may use. */
typedef enum orxOperationMode ORX_ENUM_BASE {
  ORVIX_OP_LOW_POWER = 0,      /**< NEON, and the DSP wherever it saves energy. */
  ORVIX_OP_PERFORMANCE = 1,    /**< NEON, and the DSP or the GPU wherever they are faster. */
  ORVIX_OP_CPU_OFFLOAD = 2,    /**< As much as possible on the DSP and the GPU; NEON for the rest. */
  ORVIX_OP_CPU_PERFORMANCE = 3 /**< NEON only. */
} orxOperationMode;

ORX_API int32_t orxSetOperationMode(orxOperationMode mode);

#endif
