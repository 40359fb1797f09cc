// Tables of refusals and column rules for the entry points that take one 8-bit image to another of its size.
#pragma once

#include <string>
#include <vector>

#include "tests/support/testing.h"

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
};

class ImageEntry {
 public:
  // `invoke` calls the entry point of that name with the arguments it is given, and returns its result.
  template <class Slot, class Invoke>
  ImageEntry(Slot, const char* name, Invoke invoke) : name_(name), dispatchOf_(dispatchOf<Slot>) {
    if constexpr (std::is_void_v<decltype(invoke(ImageArguments()))>) {
      invoke_ = [=](const ImageArguments& arguments) { return invoke(arguments), std::nullopt; };
    } else {
      invoke_ = invoke;
    }
  }

  // Each call, and each with a null image, is refused: with that assertion line, or silently with the status.
  void expectRefused(std::vector<ImageArguments> calls, const std::string& condition = "") const {
    calls.push_back({64, 64, 0, 0, nullptr});
    calls.push_back({64, 64, 0, 0, fakePointer(), nullptr});
    for (const ImageArguments& arguments : calls) {
      SCOPED_TRACE(testing::Message() << name_ << ", case " << &arguments - calls.data());
      std::optional<orxStatus> status;
      const Dispatch dispatch = dispatchOf_([&] { status = invoke_(arguments); }, ORX_IMPL_REFERENCE);
      EXPECT_FALSE(dispatch.column);
      EXPECT_EQ(dispatch.log, status ? Lines{} : Lines{assertionLine(name_, condition)});
      EXPECT_EQ(status.value_or(ORVIX_BAD_ARGUMENT), ORVIX_BAD_ARGUMENT);
    }
  }

  // The `kept` calls stay on the chosen column, and the `lowered` ones run on NEON.
  void expectColumnRule(ORX_IMPL chosen, const std::vector<ImageArguments>& kept,
                        const std::vector<ImageArguments>& lowered) const {
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(columnOf(kept[i], chosen), chosen) << name_ << ", kept " << i;
    for (size_t i = 0; i < lowered.size(); ++i) {
      SCOPED_TRACE(testing::Message() << name_ << ", lowered " << i);
      EXPECT_EQ(columnOf(lowered[i], chosen), ORX_IMPL_NEON);
      const Override waived(HW_constraint_checks_enable, 0);
      EXPECT_EQ(columnOf(lowered[i], chosen), isDspColumn(chosen) ? chosen : ORX_IMPL_NEON);
    }
  }

 private:
  std::optional<ORX_IMPL> columnOf(const ImageArguments& arguments, ORX_IMPL chosen) const {
    return dispatchOf_([&] { invoke_(arguments); }, chosen).column;
  }

  const char* name_;
  Dispatch (*dispatchOf_)(const std::function<void()>&, ORX_IMPL);
  std::function<std::optional<orxStatus>(const ImageArguments&)> invoke_;
};

}  // namespace orx::test

// An ImageEntry whose arguments are `a.src, a.width, a.height` and then those given.
#define ORX_IMAGE_ENTRY(slotName, function, ...)                                                         \
  ::orx::test::ImageEntry(::orx::slot::slotName(), #function, [](const ::orx::test::ImageArguments& a) { \
    return function(a.src, a.width, a.height, __VA_ARGS__);                                              \
  })
