#include "dispatch/call.h"

namespace orx {

constinit thread_local EntryCheck::State EntryCheck::state;

}  // namespace orx
