#pragma once

namespace orx {

// A global that one thread may set while others read it: table entries, helper pointers, flags.
//
// Clients see these objects as plain words, so the layout is exactly that of T. Relaxed order is enough because
// every value that a reader can meet is valid by itself. Unlike std::atomic this is an aggregate, which lets
// tables of converted function pointers be initialised data. A Relaxed function pointer can be called directly.
template <class T>
struct Relaxed {
  T raw;

  T load() const {
    T value;
    __atomic_load(&raw, &value, __ATOMIC_RELAXED);
    return value;
  }
  operator T() const { return load(); }

  Relaxed& operator=(T value) {
    __atomic_store(&raw, &value, __ATOMIC_RELAXED);
    return *this;
  }
  Relaxed& operator=(const Relaxed& other) { return *this = other.load(); }

  // A store that becomes visible only after this thread's earlier ones. It is for an index: a reader's load of the
  // indexed element depends on the value, which keeps the two loads in order without a barrier.
  void publish(T value) { __atomic_store(&raw, &value, __ATOMIC_RELEASE); }
};

}  // namespace orx
