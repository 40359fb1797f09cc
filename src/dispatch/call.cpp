/*
 * Holds each thread's entry-check state and the shared open count.
 */
#include "dispatch/call.h"

namespace orx {

constinit thread_local EntryCheck::State EntryCheck::state;
constinit std::atomic<uint32_t> EntryCheck::anyOpen{0};

}  // namespace orx
