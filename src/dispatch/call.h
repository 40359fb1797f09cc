// The frame that every entry point runs around its one dispatched call: column rule, trace, checks, call.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "dispatch/remote_handles.h"
#include "dispatch/tables.h"
#include "support/log.h"

namespace orx {

// A question to an entry point: would it take these arguments? While one is open on a thread, the entry points that
// the thread enters check their arguments and answer a refusal as they always do, but they write no trace, and they
// call no body (see `refusedByEntry`) or only the NEON column's (see `runOnCpu`).
class EntryCheck {
 public:
  enum class Then { kNothing, kNeonColumn };

  explicit EntryCheck(Then then = Then::kNothing) : outer_(state.open), then_(then) {
    state.open = this;
    anyOpen.fetch_add(1, std::memory_order_relaxed);
  }
  ~EntryCheck() {
    anyOpen.fetch_sub(1, std::memory_order_relaxed);
    state.open = outer_;
  }
  EntryCheck(const EntryCheck&) = delete;
  EntryCheck& operator=(const EntryCheck&) = delete;

  // Whether the entry point came as far as its call.
  bool passed() const { return passed_; }

  // The thread's innermost check. Nearly every call is made while no thread has one open, and learns so from one
  // shared count, which costs less than a look at the thread's own storage from a shared library. A thread always
  // sees its own opening.
  static EntryCheck* open() { return anyOpen.load(std::memory_order_relaxed) != 0 ? state.open : nullptr; }

  // Stands in for the call of the slot's body.
  template <class Slot, class Result, class... Parameters>
  Result pass(Parameters... arguments) {
    passed_ = true;
    if (then_ == Then::kNeonColumn) return Slot::body(ORX_IMPL_NEON)(arguments...);
    if constexpr (!std::is_void_v<Result>) return Result{};
  }

  // While one lives, the arguments of the accelerator's wrapper that an entry point calls are those that it checked.
  class Vouch {
   public:
    Vouch() : outer_(state.vouched) { state.vouched = true; }
    ~Vouch() { state.vouched = outer_; }
    Vouch(const Vouch&) = delete;
    Vouch& operator=(const Vouch&) = delete;

   private:
    bool outer_;
  };

  static bool vouched() { return state.vouched; }

 private:
  struct State {
    EntryCheck* open = nullptr;
    bool vouched = false;
  };
  static constinit thread_local State state;
  static constinit std::atomic<uint32_t> anyOpen;

  EntryCheck* outer_;
  Then then_;
  bool passed_ = false;
};

// The accelerators' wrappers are an entry point's twins, which a client may call without it and with arguments that
// it would refuse. Unless an entry point called it, a wrapper asks the entry first (the one of its own type, as an
// entry of another type that shares the slot may take other arguments), and on a refusal gives back the entry's own
// answer, having run nothing: true for an entry without a result, the result otherwise. The entry has written its
// log line, if any.
template <class Result, class... Parameters>
auto refusedByEntry(Result (*entry)(Parameters...), std::type_identity_t<Parameters>... arguments) {
  using Answer = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;
  if (EntryCheck::vouched()) return Answer{};
  EntryCheck check;
  if constexpr (std::is_void_v<Result>) {
    entry(arguments...);
    return !check.passed();
  } else {
    const Result answer = entry(arguments...);
    return check.passed() ? Answer{} : Answer(answer);
  }
}

// The entry point's answer, when the call runs on the NEON column: its refusal, or the column's result for the
// arguments as the entry passes them on, with their defaults filled in. The DSP's wrappers fall back so, unless an
// entry point called them and so has done that already.
template <class Result, class... Parameters>
Result runOnCpu(Result (*entry)(Parameters...), std::type_identity_t<Parameters>... arguments) {
  const EntryCheck check(EntryCheck::Then::kNeonColumn);
  return entry(arguments...);
}

// One call of an entry point. It starts on the column that the mode chose for the slot; a column rule whose
// conditions fail lowers it to the NEON column, for this call only.
template <class Slot, class Function = typename Slot::Function>
class Call;

template <class Slot, class Result, class... Parameters>
class Call<Slot, Result(Parameters...)> {
 public:
  explicit Call(const char* entry) : entry_(entry), column_(Slot::kId.chosenColumn()) {}

  // The DSP's conditions, which HW_constraint_checks_enable = 0 waives.
  void dspNeeds(bool conditions) { lowerIf(onDsp() && !conditions && HW_constraint_checks_enable != 0); }
  // Conditions of the DSP that are never waived.
  void dspAlwaysNeeds(bool conditions) { lowerIf(onDsp() && !conditions); }
  void gpuNeeds(bool conditions) { lowerIf(column_ == ORX_IMPL_GPU && !conditions); }
  // Conditions of the DSP and the GPU alike; never waived.
  void acceleratorNeeds(bool conditions) { lowerIf(column_ > ORX_IMPL_NEON && !conditions); }
  void useColumn(ORX_IMPL column) { column_ = column; }

  // Sends the call to the side that made the handle. It overrides the other rules, so it comes after them.
  void followHandle(HandleKind kind, const void* handle) {
    const std::optional<ORX_IMPL> maker = columnOfRemoteHandle(kind, handle);
    handleOfDsp_ = maker.has_value();
    column_ = maker.value_or(onDsp() ? ORX_IMPL_NEON : column_);
  }

  ORX_IMPL column() const { return column_; }
  bool onDsp() const { return isDspColumn(column_); }

  void trace() const {
    if (libLogPrint && !EntryCheck::open()) [[unlikely]] {
      logLine(Priority::kError, kRuntimeTag, "%s_%s", entry_, orxImplChar[column_]);
    }
  }

  // The two lines with which entry points refuse their arguments.
  void logAssertion(const char* condition) const { ORX_LOG_ERROR("Assertion failed @%s: %s\n", entry_, condition); }
  void logError() const { ORX_LOG_ERROR("Error at %s\n", entry_); }

  // Runs the body. A status call that the DSP declines runs again on the NEON column, unless it names an object
  // of the DSP, which the CPU would take for an address: that call fails.
  Result operator()(Parameters... arguments) const {
    if constexpr (std::is_same_v<Result, orxStatus>) {
      const orxStatus status = once(arguments...);
      if (status != kDeclinedByDsp) return status;
      return handleOfDsp_ ? ORVIX_FAILURE : Slot::body(ORX_IMPL_NEON)(arguments...);
    } else {
      return once(arguments...);
    }
  }

  // Runs the body and returns whatever it answers.
  Result once(Parameters... arguments) const {
    if (EntryCheck* const check = EntryCheck::open()) [[unlikely]] {
      return check->pass<Slot, Result>(arguments...);
    }
    if (column_ <= ORX_IMPL_NEON) return Slot::body(column_)(arguments...);
    const EntryCheck::Vouch checked;
    return Slot::body(column_)(arguments...);
  }

 private:
  void lowerIf(bool lower) {
    if (lower) column_ = ORX_IMPL_NEON;
  }

  const char* entry_;
  ORX_IMPL column_;
  bool handleOfDsp_ = false;
};

// The smallest images that repay the round trip to the DSP: just over 176 x 144 bytes. Entry points compare them
// with 32-bit products, which may wrap, as they only choose a column.
inline constexpr uint32_t kDspMinPixelsU8 = 25345;
inline constexpr uint32_t kDspMinPixels16 = 12673;
inline constexpr uint32_t kDspMinPixels32 = 6337;

template <uintptr_t kBytes, class... T>
bool aligned(const T*... pointers) {
  return ((reinterpret_cast<uintptr_t>(pointers) % kBytes == 0) && ...);
}

template <uint32_t kStep, class... Integers>
constexpr bool multipleOf(Integers... values) {
  return ((values % kStep == 0) && ...);
}

// The bytes of a packed row, in 64 bits: a row too long for any stride then fails `stride >= rowBytes`.
template <class Element>
constexpr uint64_t rowBytes(uint32_t width, uint32_t channels = 1) {
  return uint64_t{width} * channels * sizeof(Element);
}

// The stride of packed rows; 0, which fails every stride check, when a row does not fit 32 bits.
constexpr uint32_t packedStride(uint64_t bytes) { return bytes <= UINT32_MAX ? static_cast<uint32_t>(bytes) : 0; }

// Replaces a stride of 0 by that of packed rows.
constexpr void defaultStride(uint32_t& stride, uint64_t bytes) {
  if (stride == 0) stride = packedStride(bytes);
}

constexpr bool isBorderType(orxBorderType type) { return type >= ORVIX_BORDER_DEFAULT && type <= ORVIX_BORDER_CLAMP; }

}  // namespace orx

// The argument check of an entry point whose Call is named `call`. On failure it writes the assertion line with
// `text`, which is part of the interface, and returns the optional last argument.
#define ORX_REQUIRE_AS(text, condition, ...) \
  do {                                       \
    if (!(condition)) [[unlikely]] {         \
      call.logAssertion(text);               \
      return __VA_ARGS__;                    \
    }                                        \
  } while (false)

// The same, with the condition as its own text.
#define ORX_REQUIRE(condition, ...) ORX_REQUIRE_AS(#condition, condition, __VA_ARGS__)
