// Calls for tables of refusals and column rules, of the entry points that take one image to another of its size.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/entry_rules.h"

namespace orx::test {

// The pointers are fake: no body runs.
struct ImageArguments {
  uint32_t width, height, srcStride = 0, dstStride = 0;
  const uint8_t* src = fakePointer();
  uint8_t* dst = fakePointer(4096);

  // The same with both images that many bytes past a page boundary.
  ImageArguments shifted(uintptr_t srcBytes, uintptr_t dstBytes) const {
    return {width, height, srcStride, dstStride, fakePointer(srcBytes), fakePointer(4096 + dstBytes)};
  }
  ImageArguments inPlace() const { return {width, height, srcStride, dstStride, dst, dst}; }

  // The images as images of wider pixels, for the entries that take them.
  template <class Pixel>
  const Pixel* srcAs() const {
    return reinterpret_cast<const Pixel*>(src);
  }
  template <class Pixel>
  Pixel* dstAs() const {
    return reinterpret_cast<Pixel*>(dst);
  }
};

// The pixel type of an entry point's first argument, its source image.
template <class Function>
struct SourceOf;
template <class Result, class Pixel, class... Rest>
struct SourceOf<Result(const Pixel*, Rest...)> {
  using type = Pixel;
};
template <class Function>
using SourcePixel = typename SourceOf<std::remove_pointer_t<Function>>::type;

class ImageEntry {
 public:
  // `invoke` calls the entry point of that name with the arguments it is given, and returns its result.
  template <class Slot, class Invoke>
  ImageEntry(Slot, const char* name, Invoke invoke)
      : name_(name), run_([invoke](const ImageArguments& arguments, ORX_IMPL chosen) {
          return outcomeOf<Slot>([&] { return invoke(arguments); }, chosen);
        }) {}

  // The call with these arguments.
  Invocation operator()(const ImageArguments& arguments) const {
    return {name_, [arguments, run = run_](ORX_IMPL chosen) { return run(arguments, chosen); }};
  }

  // Each call refused, and each with a null image: with that assertion line, or silently with the status.
  std::vector<Refusal> refusals(std::vector<ImageArguments> calls, const std::string& condition = "") const {
    calls.push_back({64, 64, 0, 0, nullptr});
    calls.push_back({64, 64, 0, 0, fakePointer(), nullptr});
    std::vector<Refusal> refusals;
    for (const ImageArguments& arguments : calls) refusals.push_back({(*this)(arguments), condition});
    return refusals;
  }

 private:
  const char* name_;
  std::function<Outcome(const ImageArguments&, ORX_IMPL)> run_;
};

}  // namespace orx::test

// An ImageEntry whose arguments are `a.src, a.width, a.height` and then those given. The source goes as an image of the
// pixels that the entry takes; a wider destination is given as `a.dstAs<int16_t>()`.
#define ORX_IMAGE_ENTRY(slotName, function, ...)                                                              \
  ::orx::test::ImageEntry(::orx::slot::slotName(), #function, [](const ::orx::test::ImageArguments& a) {      \
    return function(a.srcAs<::orx::test::SourcePixel<decltype(function)>>(), a.width, a.height, __VA_ARGS__); \
  })
