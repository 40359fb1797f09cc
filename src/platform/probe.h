// What the system says about the device.
#pragma once

#include "orvix/runtime.h"

namespace orx {

// Every hardware flag but those of the DSP and the GPU.
orxHardwareFlags probeDevice();

// Sets libLogPrint from its system property.
void refreshTracing();

}  // namespace orx
