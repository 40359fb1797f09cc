#pragma once

#include "cpu/scaling/box_mean.h"

namespace orx::scaling {

// boxMeans<RoundedMean>, with vectors for the common boxes.
void roundedBoxMeansNeon(Source src, Target dst, Box box);

}  // namespace orx::scaling
