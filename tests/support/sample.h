// Sample calls. A sample is a few lines that make valid arguments for one slot and call it through a public entry
// point. The sweeps and the benchmark run it again and again, on other sizes, contents and columns:
//
//   ORX_SAMPLE(FilterMedian3x3u8) {
//     const auto [width, height] = s.size();
//     const auto src = s.input<uint8_t>(width, height);
//     const auto dst = s.output<uint8_t>(width, height);
//     s.call(orxFilterMedian3x3u8_v2, src, width, height, src.stride, dst, dst.stride);
//   }
//
// Ask for exactly the buffer sizes that the public header promises: the next byte is a guard page. Take every
// choice from `s`, so that two runs with one seed make the same call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "dispatch/tables.h"
#include "support/arithmetic.h"
#include "support/image.h"
#include "tests/support/guarded_memory.h"
#include "tests/support/hostile.h"
#include "tests/support/picture.h"
#include "tests/support/random.h"

namespace orx::test {

struct Size {
  uint32_t width;
  uint32_t height;
};

// The sizes that an operation accepts. The largest ones also keep a slow operation's sweep short.
struct SizeRule {
  uint32_t minWidth = 1;
  uint32_t minHeight = 1;
  uint32_t widthStep = 1;
  uint32_t heightStep = 1;
  uint32_t maxWidth = 1 << 16;
  uint32_t maxHeight = 1 << 16;
};

// How an image lies in its buffer. Unless told otherwise, the harness picks a padded stride for each buffer.
struct Layout {
  uint32_t channels = 1;    // Elements per pixel.
  bool packed = false;      // No padding.
  uint32_t stride = 0;      // Exactly this stride, such as another buffer's.
  uint32_t strideStep = 1;  // The stride is a multiple of this.
  uint32_t alignment = 1;   // So is the address.
  bool wholeRows = false;   // The buffer is height * stride bytes, and the function may touch the padding.
};

// How far an output of the NEON column may lie from the reference's.
struct Tolerance {
  double absolute = 0;
  double relative = 0;
  double outliers = 0;  // The share of elements (rounded up) that may differ by any amount.
};

// What a call does when a scratch borrow fails.
enum class WithoutScratch {
  kUntouched,    // It leaves its outputs as they were.
  kUnspecified,  // It may have written some of them.
  kCompletes,    // It does its work all the same.
};

enum class Content { kNoise, kExtremes, kScene };

// What a sweep or the benchmark decides for one run of a sample.
struct Trial {
  Size size;
  uint64_t seed = 0;
  Content content = Content::kScene;
  GuardSide guard = GuardSide::kAfter;
  bool packed = false;
  bool typical = false;  // The benchmark's run: every choice takes its typical value.
  uint8_t garbage = 0;   // Fills what must not matter: the padding of inputs, work buffers, scratch memory.
  const Picture<uint8_t>* scene = &syntheticScene();
  bool padLastRow = false;  // Every image has height * stride bytes, which is what travels to the DSP.
  uint32_t granule = 1;     // Addresses and padded strides are multiples of this, as the GPU's column rules ask.
  bool exactSize = false;   // The nearest size that the sample accepts, not one counted from its least.
  uint64_t hostile = 0;     // Not 0: the seed with which the call's arguments are spoilt.
  int selection = -1;       // Not -1: instead, this selection of the sample leaves its data...
  uint32_t outside = 0;     // ... in this way (see `Sample::span`), and every other argument stays valid.
  // Not null: the call goes here instead of to the entry point, if the entry has the slot's type: to a column's
  // wrapper, which a client may call directly.
  AnyFunction through = nullptr;
  const std::type_info* slotType = nullptr;
};

// The ways in which a span can leave its data; the sweep tries each of every selection's ways (`Sample::waysOf`).
inline constexpr uint32_t kSelectionWays = 10;
// The limit of a position that the call cannot check past its start, such as a row when no height is passed.
inline constexpr int64_t kUnbounded = INT64_MAX;

// One buffer or recorded value of a run, without its type.
struct Block {
  enum class Role { kInput, kOutput, kInputOutput, kWork };
  struct Element {
    size_t size;
    size_t alignment;
    double (*read)(const std::byte*);   // Null for records, which are compared as bytes.
    void (*write)(std::byte*, double);  // Likewise.
    double low, high;                   // The range of made-up contents.
  };

  Role role;
  Element element;
  size_t columns;  // Elements per row.
  size_t rows;
  size_t stride;
  Layout layout;
  int ordinal;  // How many inputs came before it.
  std::unique_ptr<GuardedMemory> memory;
  Tolerance tolerance = {};
  size_t compared = std::numeric_limits<size_t>::max();

  std::byte* at(size_t x, size_t y) const { return memory->data() + y * stride + x * element.size; }
};

class Sample;

// A buffer as the sample sees it. It converts to a pointer, and may be written before the call.
template <class T>
class Buffer {
 public:
  T* data;
  uint32_t stride;

  Buffer(Sample& sample, Block& block)
      : data(reinterpret_cast<T*>(block.memory->data())), stride(block.stride), sample_(&sample), block_(&block) {}

  operator T*() const { return data; }
  Image<T> view() const { return {data, Index(block_->columns), Index(block_->rows), stride}; }

  // Makes up the contents again, between these two values.
  Buffer within(double low, double high) const;

  Buffer tolerate(Tolerance tolerance, const char* /*why*/) const {
    block_->tolerance = tolerance;
    return *this;
  }

  // Only the first `count` elements are a result; for lists, after the call.
  void compareFirst(size_t count) const { block_->compared = count; }

 private:
  Sample* sample_;
  Block* block_;
};

// One run of a sample.
class Sample {
 public:
  // `around` is given the call itself, to run it under whatever observation it likes.
  using Around = std::function<void(const std::function<void()>& call)>;
  Sample(const Trial& trial, Around around);

  // The image size of this run. The benchmark divides by it.
  Size size(SizeRule rule = {});
  // The same for a vector's length.
  uint32_t length(uint32_t typical, uint32_t least = 1, uint32_t step = 1);

  // One of the values; in the benchmark, the first.
  template <class T>
  T pick(std::initializer_list<T> values) {
    return values.begin()[trial_.typical ? 0 : random_.next() % values.size()];
  }
  template <class T>
  T between(T low, T high, T typical) {
    return trial_.typical ? typical : random_.between(low, high);
  }
  Random& random() { return random_; }
  bool typical() const { return trial_.typical; }
  // Whether the call under test was given a hostile argument. It may then have refused, and left its outputs and
  // any object that it should have released as they were.
  bool spoilt() const { return spoilt_; }
  // The arguments, counted from 0, that hostile runs leave as they are, because a smaller value would claim more
  // memory than the buffers have: a position that the caller keeps inside, a shape that an enumeration chooses.
  void keep(std::initializer_list<size_t> arguments, const char* /*why*/) { kept_ = arguments; }
  // Selections: starts, extents, indices and counts that pick part of data whose size the call is given. Each
  // returns its valid value, but in a selection run of the hostile sweep the one that the run chooses leaves its
  // data: it starts before it, ends past it or wraps when its extent is added, as its own type allows; `holding`
  // instead shrinks a size below the part that the call always reads. The call must then refuse (fail, or log) and
  // write nothing. Call each once per run, in the same order every time.
  //
  // [start, start + extent) within [0, limit), where either may move.
  template <class Start, class Extent>
  std::pair<Start, Extent> span(Start start, Extent extent, int64_t limit) {
    if (!chosen(kSelectionWays)) return {start, extent};
    constexpr int64_t kAll = UINT32_MAX, kMost = INT32_MAX, kLeast = INT32_MIN;
    const int64_t first = static_cast<int64_t>(start), length = static_cast<int64_t>(extent);
    const std::pair<int64_t, int64_t> ways[kSelectionWays] = {{-1, length},
                                                              {kLeast, length},
                                                              {kMost, length},
                                                              {kAll, length},
                                                              {limit - length + 1, length},
                                                              {first, kMost},
                                                              {first, kAll},
                                                              {first, kLeast},
                                                              {first, (int64_t{1} << 32) - first},
                                                              {first, limit - first + 1}};
    const auto [movedStart, movedExtent] = ways[trial_.outside % kSelectionWays];
    return leave(start, extent, movedStart, movedExtent, limit);
  }
  // The index or position `at` of something `extent` long, within [0, limit); `kUnbounded` leaves only its start.
  template <class T>
  T position(T at, int64_t extent, int64_t limit) {
    constexpr int64_t kWays[] = {-1, INT32_MIN, INT32_MAX, UINT32_MAX};
    const uint32_t ways = std::size(kWays) + (limit == kUnbounded ? 0 : 1);
    if (!chosen(ways)) return at;
    const uint32_t way = trial_.outside % ways;
    return leave(at, extent, way < std::size(kWays) ? kWays[way] : limit - extent + 1, extent, limit).first;
  }
  // A count of up to `most`.
  template <class T>
  T count(T valid, int64_t most) {
    const int64_t kWays[] = {most + 1, INT32_MAX, UINT32_MAX, INT32_MIN, -1};
    if (!chosen(std::size(kWays))) return valid;
    return leave(T{0}, valid, 0, kWays[trial_.outside % std::size(kWays)], most).second;
  }
  // The size of data of which the call always reads the first `least` entries; in a run, smaller than that.
  template <class T>
  T holding(T valid, int64_t least) {
    const int64_t kWays[] = {least - 1, 0, -1, INT32_MIN};
    if (!chosen(std::size(kWays))) return valid;
    const auto held = static_cast<T>(kWays[trial_.outside % std::size(kWays)]);
    if (static_cast<__int128>(held) >= least) return valid;  // As T holds it, it is large enough.
    moved_ = spoilt_ = true;
    return held;
  }
  // The selections that this run has made, and whether one of them has left its data.
  int selections() const { return static_cast<int>(ways_.size()); }
  // The number of distinct ways in which selection `k` of this run can leave its data.
  uint32_t waysOf(int k) const { return ways_[k]; }
  bool movedSelection() const { return moved_; }
  // An entry that refuses by returning this value, without a log line.
  void refusesWith(double value) { refusal = value; }
  // An entry whose refusal writes a stated value to an output, such as a count of 0.
  void refusalWrites(const char* /*why*/) { refusalMayWrite = true; }

  // Whether images end with a whole last row, as a buffer counted by hand must then too.
  bool padsLastRow() const { return trial_.padLastRow; }

  // Inputs hold noise, extreme values or a scene, and must not change. Outputs start with a pattern and are
  // compared between the columns, unwritten pixels included. Work buffers are not compared. With one size, a vector.
  template <class T>
  Buffer<T> input(size_t width, size_t height = 1, Layout layout = {}) {
    return {*this, add(Block::Role::kInput, elementOf<T>(), width, height, layout)};
  }
  template <class T>
  Buffer<T> output(size_t width, size_t height = 1, Layout layout = {}) {
    return {*this, add(Block::Role::kOutput, elementOf<T>(), width, height, layout)};
  }
  template <class T>
  Buffer<T> inputOutput(size_t width, size_t height = 1, Layout layout = {}) {
    return {*this, add(Block::Role::kInputOutput, elementOf<T>(), width, height, layout)};
  }
  template <class T>
  Buffer<T> work(size_t width, size_t height = 1, Layout layout = {}) {
    return {*this, add(Block::Role::kWork, elementOf<T>(), width, height, layout)};
  }

  // The call under test; once per sample. Set-up and clean-up calls are made directly. A numeric result is compared.
  template <class Result, class... Parameters>
  Result call(Result (*entry)(Parameters...), std::type_identity_t<Parameters>... arguments) {
    if (trial_.hostile && trial_.selection < 0) {
      Random spoiler(trial_.hostile);
      size_t index = 0;
      const bool traced = hostileTrace() != nullptr;
      const auto spoilOne = [&](auto& argument) {
        const bool kept = std::ranges::count(kept_, index) > 0, spoilt = !kept && spoil(argument, spoiler);
        if (traced) traceArgument(index, argument, spoilt);
        spoilt_ |= spoilt;
        ++index;
      };
      (spoilOne(arguments), ...);
    }
    if (trial_.through && typeid(entry) == *trial_.slotType) {
      entry = reinterpret_cast<decltype(entry)>(trial_.through);
      wentThrough = true;
    }
    if constexpr (std::is_void_v<Result>) {
      observe([&] { entry(arguments...); });
    } else {
      Result value{};
      observe([&] { value = entry(arguments...); });
      if constexpr (std::is_arithmetic_v<Result> || std::is_enum_v<Result>) result = static_cast<double>(value);
      failed = failsAsStatus(value);
      return value;
    }
  }

  // Adds a value that is not in a buffer, such as a field behind a handle, to what is compared.
  template <class T>
  Buffer<T> record(const T& value) {
    const Buffer<T> copy = output<T>(1);
    *copy.data = value;
    return copy;
  }

  // The most instructions that the NEON column may take per pixel of the typical call.
  void budget(double instructions) { instructionBudget = instructions; }

  // Every sample that borrows scratch memory says what happens without, and which results the call may then give.
  void withoutScratch(WithoutScratch effect, std::initializer_list<double> results = {}) {
    scratchEffect = effect;
    scratchResults = results;
  }

  void tolerateResult(Tolerance tolerance, const char* /*why*/) { resultTolerance = tolerance; }
  // A valid call may log an error or return a failing status.
  void mayFail(const char* /*why*/) { failureAllowed = true; }
  // The columns run different algorithms. The sweep then checks memory safety only, and the family tests each.
  void columnsDiffer(const char* /*why*/) { comparable = false; }

  // What the run left for the sweeps and the benchmark.
  std::vector<std::unique_ptr<Block>> blocks;
  std::vector<std::string> problems;
  std::optional<double> result;
  Tolerance resultTolerance;
  std::optional<WithoutScratch> scratchEffect;
  std::vector<double> scratchResults;
  std::optional<double> instructionBudget;
  uint64_t pixels = 0;  // 0 for an operation without an image size.
  int calls = 0;
  bool failed = false;
  bool failureAllowed = false;
  bool comparable = true;
  bool wroteOutputs = false;
  bool wentThrough = false;  // The call went to `Trial::through`.
  std::optional<double> refusal;
  bool refusalMayWrite = false;

  void makeUp(Block& block, double low, double high);

 private:
  template <class T>
  static Block::Element elementOf() {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      constexpr bool kIntegral = std::is_integral_v<T>;
      const auto read = [](const std::byte* at) { return static_cast<double>(loadUnaligned<T>(at)); };
      const auto write = [](std::byte* at, double value) {
        if constexpr (kIntegral) {
          storeUnaligned(at, floorTo<T>(value + 0.5));
        } else {
          storeUnaligned(at, static_cast<T>(value));
        }
      };
      const double low = kIntegral ? static_cast<double>(std::numeric_limits<T>::lowest()) : -256;
      const double high = kIntegral ? static_cast<double>(std::numeric_limits<T>::max()) : 256;
      return {sizeof(T), alignof(T), read, write, low, high};
    } else {
      return {sizeof(T), alignof(T), nullptr, nullptr, 0, 0};
    }
  }

  static bool failsAsStatus(orxStatus status) { return status != ORVIX_SUCCESS; }
  static bool failsAsStatus(const auto&) { return false; }

  Block& add(Block::Role role, const Block::Element& element, size_t width, size_t height, const Layout& layout);
  size_t strideFor(const Block::Element& element, size_t rowBytes, size_t rows, const Layout& layout);
  void observe(const std::function<void()>& call);

  Trial trial_;
  Around around_;
  Random random_;
  int inputs_ = 0;
  bool spoilt_ = false;
  std::vector<size_t> kept_;
  std::vector<uint32_t> ways_;  // Of each selection made so far, its number of ways.
  bool moved_ = false;

  bool chosen(uint32_t ways) {
    ways_.push_back(ways);
    return static_cast<int>(ways_.size()) - 1 == trial_.selection;
  }

  // The moved values as the parameters' types hold them, if they then leave [0, limit); otherwise the valid ones.
  template <class Start, class Extent>
  std::pair<Start, Extent> leave(Start start, Extent extent, int64_t movedStart, int64_t movedExtent, int64_t limit) {
    const auto first = static_cast<Start>(movedStart);
    const auto length = static_cast<Extent>(movedExtent);
    const auto wide = [](auto value) { return static_cast<__int128>(value); };
    if (wide(first) >= 0 && wide(length) >= 0 && wide(first) + wide(length) <= limit) return {start, extent};
    moved_ = spoilt_ = true;
    return {first, length};
  }
};

template <class T>
Buffer<T> Buffer<T>::within(double low, double high) const {
  sample_->makeUp(*block_, low, high);
  return *this;
}

// How `actual` differs from `expected`, beyond the tolerances; empty when it does not.
std::string difference(const Sample& expected, const Sample& actual);

// Stands between a slot and its two CPU bodies, to show that a sample really reaches them.
struct Relay {
  static inline AnyFunction targets[2];
  static inline Relaxed<bool> reached;

  template <ORX_IMPL kColumn, class Result, class... Parameters>
  static Result pass(Parameters... arguments) {
    reached = true;
    return reinterpret_cast<Result (*)(Parameters...)>(targets[kColumn])(arguments...);
  }
};

struct SampleInfo {
  const char* name;
  SlotId slot;
  void (*run)(Sample&);
  AnyFunction relays[2];
  const std::type_info* type;  // Of a pointer to the slot's function.
};

// The samples that are linked into this program.
std::vector<SampleInfo>& allSamples();

template <class Slot>
bool registerSample(const char* name, void (*run)(Sample&)) {
  typename Slot::Function* const reference = Relay::pass<ORX_IMPL_REFERENCE>;
  typename Slot::Function* const neon = Relay::pass<ORX_IMPL_NEON>;
  allSamples().push_back({name,
                          Slot::kId,
                          run,
                          {reinterpret_cast<AnyFunction>(reference), reinterpret_cast<AnyFunction>(neon)},
                          &typeid(typename Slot::Function*)});
  return true;
}

struct SlotInfo {
  const char* family;
  const char* name;
  SlotId id;
  bool hasNeon;
};

// Every slot of the catalogue.
const std::vector<SlotInfo>& allSlots();
const SlotInfo& slotInfo(SlotId id);

}  // namespace orx::test

#define ORX_DEFINE_SAMPLE(slotName, label, function)                       \
  static void function(::orx::test::Sample& s);                            \
  [[maybe_unused]] static const bool function##Registered =                \
      ::orx::test::registerSample<::orx::slot::slotName>(label, function); \
  static void function(::orx::test::Sample& s)

// The sample of a slot in `orx::slot`, and a further one under a label.
#define ORX_SAMPLE(slotName) ORX_DEFINE_SAMPLE(slotName, #slotName, sampleOf##slotName)
#define ORX_SAMPLE_VARIANT(slotName, label) \
  ORX_DEFINE_SAMPLE(slotName, #slotName "_" #label, sampleOf##slotName##With##label)
