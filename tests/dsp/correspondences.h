// The fake DSP's side of a correspondence set.
#pragma once

#include "tests/dsp/visit.h"
#include "xdsp_rpc/correspondences.h"

namespace orx::test {

// The set that the DSP rebuilds from the flat copy, whose arrays travel at the lengths that the copy declares.
class ReceivedSet {
 public:
  ReceivedSet(Visit& visit, const orxRemoteCorrespondences*& record, uint32_t records);
  const orxCorrespondences* get() const { return &set_; }

 private:
  orxCorrespondences set_ = {};
};

// The copy that the last remote call received, as the library made it.
orxRemoteCorrespondences lastCorrespondences();

}  // namespace orx::test
