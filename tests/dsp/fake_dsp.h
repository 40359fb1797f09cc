// The state of the DSP that the library talks to in these tests. Any thread may use it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace orx::test {

// An argument of a remote function: an address or a number.
struct Argument {
  const void* address = nullptr;
  double number = 0;

  Argument(std::nullptr_t) {}
  Argument(const void* pointer) : address(pointer) {}
  template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  Argument(T value) : number(static_cast<double>(value)) {}

  bool operator==(const Argument&) const = default;
};
std::ostream& operator<<(std::ostream& stream, const Argument& argument);

// What follows the handle. The result's address is listed by the value that it held: the preset.
using Arguments = std::vector<Argument>;

struct RemoteCallRecord {
  std::string function;
  uint64_t handle;
  Arguments arguments;
};

struct FakeDsp {
  // How it behaves.
  std::deque<int32_t> answers;    // The next calls give these answers and do not run.
  std::set<std::string> failing;  // The steps that fail: "open", "close", "init", "deinit", "version".
  std::string version = "1.2.0";
  std::function<void()> whileSleeping;  // What happens in place of the library's sleep.

  // What it has seen.
  std::vector<RemoteCallRecord> calls;
  std::vector<std::string> steps;  // Of channels and sessions, such as "open cdsp", "init 101 3=2" and "close 101".
  int sleeps = 0;

  // Every opening gives a new handle, from 101. Those from before a restart answer with that until they are closed.
  std::set<uint64_t> openHandles;
  uint64_t lastHandle = 100;
  uint64_t lastBeforeRestart = 0;

  void reset() { *this = {}; }
  void restart() { lastBeforeRestart = lastHandle; }
  int32_t answerOn(uint64_t handle) const;
};

// Holds the lock for as long as it lives: in `fakeDsp()->calls`, until the end of the statement.
class LockedDsp {
 public:
  LockedDsp();
  FakeDsp* operator->() const;

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

inline LockedDsp fakeDsp() { return {}; }

}  // namespace orx::test
