// Objects that a DSP makes and keeps, such as a k-d tree, the tables of a HOG extraction or the state of a region
// extractor. The DSP names one by a 32-bit word, which travels to the caller in a pointer-sized handle and is no
// address. So every such handle is remembered, and a call that takes one is sent to the domain that made it,
// whichever stub was called; any other handle is the CPU's.
#pragma once

#include <cstdint>
#include <optional>

#include "dispatch/remote_handles.h"
#include "xdsp_rpc/frame.h"

namespace orx::dsp {

// The channel of the domain behind a DSP column; 0 while it is closed.
uint64_t channelOfColumn(ORX_IMPL column);

// The DSP's word of a handle that it made, and the handle of a word.
inline uint32_t objectWord(const void* handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }
inline void* handleOfObject(uint32_t word) { return reinterpret_cast<void*>(uintptr_t{word}); }

// The channel of the domain that made the handle; nothing for a handle of the CPU.
std::optional<uint64_t> channelOfObject(HandleKind kind, const void* handle);

// The same, and the handle is forgotten: it is about to be released, whether or not the DSP then answers.
std::optional<uint64_t> releaseObject(HandleKind kind, const void* handle);

// Remembers a word that the DSP behind `channel` returned. False for a channel of no domain, for a word that another
// domain's object of the kind holds, or without memory.
bool rememberObject(HandleKind kind, uint32_t word, uint64_t channel);

// Makes an object on the DSP: `make(channel)` is the remote call, which writes the object's word to `word`. True
// when the DSP did, and the object is known as its own (a word of 0 is no object). Otherwise the call is to run on
// the CPU; an object that cannot be remembered is released at once with `release(channel, word)`, for it would be
// taken for an address.
template <class Make, class Release>
bool makeObject(HandleKind kind, uint64_t handle, const uint32_t& word, const Make& make, const Release& release) {
  uint64_t channel = handle;
  const auto call = [&](uint64_t live) { return make(channel = live); };
  if (!deliver(handle, call)) return false;
  if (word == 0 || rememberObject(kind, word, channel)) return true;
  release(channel, word);
  return false;
}

}  // namespace orx::dsp
