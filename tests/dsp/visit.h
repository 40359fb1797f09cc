// One remote call, on the fake DSP's side. Like the real one it sees only copies of what was declared:
//
//   Visit visit(__func__, handle, {src, srcLen, dst, dstLen, *result});
//   visit.carry(src, srcLen);
//   visit.carry(dst, dstLen);
//   if (visit.begin()) *result = orxNameC(src, dst);
//   return visit.end();
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "tests/dsp/fake_dsp.h"

namespace orx::test {

class Visit {
 public:
  // Records the call and settles its answer.
  Visit(const char* function, uint64_t handle, Arguments arguments);
  ~Visit();

  // Whether the call is to run. If not, the pointers may be fake: look at nothing behind them.
  bool runs() const { return runs_; }

  // Declares a buffer. `begin` points the variable at a guarded copy, which equal pointers share, and `end` copies
  // it back unless it is const.
  template <class T>
  void carry(T*& pointer, size_t count) {
    add(&pointer, count * sizeof(T), alignof(T), !std::is_const_v<T>);
  }
  // The same for untyped memory, such as a pyramid's level.
  template <class T>
  void carryBytes(T*& pointer, size_t bytes, size_t alignment, bool comesBack) {
    add(&pointer, bytes, alignment, comesBack);
  }

  bool begin();
  int32_t end();

 private:
  struct Copy;
  void add(void* variable, size_t bytes, size_t alignment, bool comesBack);

  int32_t answer_;
  bool runs_;
  std::vector<Copy> copies_;
};

// The DSP's objects are known to the CPU only by small numbers, which are no addresses. 0 stands for null.
uint32_t numberOfNewObject(void* object);
void* objectOfNumber(uint32_t number);

// While one of these slots is swept, the others run on the DSP too: they make and free the handles that it takes.
// Called where a variable is initialised; the names are those of the stubs, without the suffix.
bool sweepTogether(std::vector<std::string> stubs);

// Lets some of a slot's sample calls run on the CPU without a remote call.
bool sweepMayFallBack(std::string stub, const char* why);

// The sample's entry point runs the NEON column in every mode, so that only a client, through the tables or the
// remote pointer, reaches the DSP's column. The sweep then checks that the entry makes no remote call.
bool sweepEntryStaysOnCpu(std::string sample, const char* why);

}  // namespace orx::test
