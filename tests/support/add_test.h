// Adds a test at run time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace orx::test {

class FunctionTest : public testing::Test {
 public:
  explicit FunctionTest(std::function<void()> body) : body_(std::move(body)) {}
  void TestBody() override { body_(); }

 private:
  std::function<void()> body_;
};

inline void addTest(const char* suite, const char* name, std::function<void()> body) {
  // The factory makes a new FunctionTest with its own copy of the body, as gtest deletes the test
  // after running it. The null pointers mean no parameters.
  testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__, [body] { return new FunctionTest(body); });
}

}  // namespace orx::test
