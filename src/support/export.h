// Marks the names that leave the library without being in a public header. Each is also listed under `exports` in
// its family's catalogue, from which the linker's version script is made.
#pragma once

// Exported under its plain C name.
#define ORX_EXPORT extern "C" __attribute__((visibility("default")))

// Exported under its C++ name, which encodes the argument types.
#define ORX_EXPORT_CXX __attribute__((visibility("default")))
