// The library's own lender of scratch memory. Borrowers use support/scratch.h.
#pragma once

#include "support/export.h"
#include "support/relaxed.h"

namespace orx {

// The pool is on: from the first orxMemInit to the last orxMemDeInit.
ORX_EXPORT Relaxed<bool> CPU_initflag;

}  // namespace orx
