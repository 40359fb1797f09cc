// The general resize, which chooses among the resamplers of its column.
#pragma once

#include "cpu/scaling/area.h"

namespace orx::scaling {

struct Resamplers {
  orxStatus (*nearest)(Source src, Target dst);
  FourPointResampler* fourPoint;
  decltype(scaleu8AreaC)* area;
};

orxStatus resize(Source src, Target dst, orxInterpolationType interpolation, orxBorderType border, uint8_t borderValue,
                 const Resamplers& resamplers);

}  // namespace orx::scaling
