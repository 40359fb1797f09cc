// Handles of objects that a DSP made. The DSP names its objects by 32-bit numbers, which the caller keeps in a
// pointer-sized handle with the upper half zero. They are no addresses, so each one is remembered with the column of
// the DSP that made it (dispatch/remote_handles.h): entry points send its calls there, and wrappers never hand it to
// the CPU.
#pragma once

#include <cstdint>
#include <optional>

#include "dispatch/remote_handles.h"

namespace orx::dsp {

inline uint32_t numberOfHandle(const void* handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}
inline void* handleOfNumber(uint32_t number) { return reinterpret_cast<void*>(uintptr_t{number}); }

// The column of the domain whose channel `domainHandle` names, or was until a reload.
std::optional<ORX_IMPL> columnOfDomain(uint64_t domainHandle);

inline bool madeByDsp(HandleKind kind, const void* handle) { return columnOfRemoteHandle(kind, handle).has_value(); }

// Stores the DSP's number for a new object in `*variable` and remembers it. False, with `*variable` unchanged, when
// it cannot be remembered, or names an object of another domain: the caller must then give the object back to the
// DSP. 0 names no object, and is stored without being remembered.
[[nodiscard]] bool adoptRemoteHandle(HandleKind kind, uint64_t domainHandle, uint32_t number, void** variable);

}  // namespace orx::dsp
