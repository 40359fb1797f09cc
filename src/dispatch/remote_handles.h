// Which handles were made by a DSP. Such a handle means nothing to the CPU, and a CPU handle nothing to the DSP,
// so a call that takes one must run on the side that made it, whatever the mode has become since.
#pragma once

#include <cstdint>
#include <optional>

#include "dispatch/tables.h"

namespace orx {

// Each kind of object is numbered on its own, so handles of two kinds may be equal.
enum class HandleKind { kMser, kHog, kKdTree };

// Records that the DSP behind `column` made the handle. False when there is no memory for the record.
[[nodiscard]] bool rememberRemoteHandle(HandleKind kind, const void* handle, ORX_IMPL column);
void forgetRemoteHandle(HandleKind kind, const void* handle);

// The column of the DSP that made the handle; nothing for a handle of the CPU.
std::optional<ORX_IMPL> columnOfRemoteHandle(HandleKind kind, const void* handle);

}  // namespace orx
