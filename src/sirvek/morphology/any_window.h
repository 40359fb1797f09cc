// The bodies between which the NEON column chooses by the window's size. Each of them serves every N.
#pragma once

#include "catalogue/morphology.h"
#include "support/export.h"

namespace orx {

// By block runs: a constant cost per pixel.
ORX_EXPORT slot::FilterDilateNxNu8::Function orxFilterDilateNxNu8V_New;
ORX_EXPORT slot::FilterErodeNxNu8::Function orxFilterErodeNxNu8V_New;

// Tap by tap: cheaper for small windows.
ORX_EXPORT slot::FilterDilateNxNu8::Function orxFilterDilateNxNu8V_Old;
ORX_EXPORT slot::FilterErodeNxNu8::Function orxFilterErodeNxNu8V_Old;

}  // namespace orx
