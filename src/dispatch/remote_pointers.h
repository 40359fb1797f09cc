// The exported pointers `<operation>R_`, through which a client library calls the accelerators directly.
#pragma once

#include "dispatch/records.h"

ORX_EXPORT_CXX void uRNull();  // Clears them.
ORX_EXPORT_CXX void uQ();      // Points them at the DSP routers.
ORX_EXPORT_CXX void uG();      // Points them at the GPU wrappers.

// Hooks for two further kinds of accelerator, which no device reports. They do nothing.
ORX_EXPORT_CXX void uF();
ORX_EXPORT_CXX void uD();

namespace orx {

// Set the pointers of `set`; the others keep their values.
void pointAtRouters(Set set);
void pointAtGpuWrappers(Set set);

}  // namespace orx
