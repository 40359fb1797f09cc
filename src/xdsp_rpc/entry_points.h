// The entry point of each slot that has DSP stubs: the public function whose checks the wrappers' fall-back to the
// NEON column keeps. A client may call the stubs and routers without it.
#pragma once

#include <type_traits>

namespace orx {

// The generated headers of the DSP's columns define one for each such slot, with `kEntry` from `entryOfType`.
template <class Slot>
struct EntryPoint;

template <class Function>
struct FoundEntry {
  Function* function = nullptr;
  bool found = false;
};

// The first of these functions that has the slot's type, if one has.
template <class Slot>
constexpr FoundEntry<typename Slot::Function> entryOfType() {
  return {};
}
template <class Slot, class First, class... Rest>
constexpr FoundEntry<typename Slot::Function> entryOfType([[maybe_unused]] First first, Rest... rest) {
  if constexpr (std::is_same_v<First, typename Slot::Function*>) {
    return {first, true};
  } else {
    return entryOfType<Slot>(rest...);
  }
}

}  // namespace orx
