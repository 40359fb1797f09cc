#pragma once

#include "cpu/mser/handle.h"

namespace orx::mser {

// Floods the handle's image and records the stable regions of one polarity in that half of the handle. False when
// it stopped at `maxRegions`; the regions found until then stay valid.
bool runPass(MSER_sHandle& handle, Polarity polarity);

}  // namespace orx::mser
