/*
 * Plays a remote call on guarded copies of its buffers. The constructor logs the call and settles
 * the answer, add() gathers the buffers, begin() copies them and redirects the caller's variables,
 * and end() checks the guards and copies results back, so they must run in that order. The object
 * numbers are indices into a list that outlives the visits.
 */
#include "tests/dsp/visit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/arithmetic.h"
#include "tests/support/guarded_memory.h"

namespace orx::test {
namespace {

// The null at index 0 makes 1 the first number given out. Nothing is erased, so numbers stay
// valid.
std::vector<void*> objects = {nullptr};  // Under the fake's lock.

}  // namespace

struct Visit::Copy {
  void* original;
  size_t bytes = 0;
  size_t bytesBack = 0;
  size_t alignment = 1;
  std::vector<void*> variables = {};
  std::unique_ptr<GuardedMemory> memory = {};
};

Visit::Visit(const char* function, uint64_t handle, Arguments arguments) {
  const auto fake = fakeDsp();
  fake->calls.push_back({function, handle, std::move(arguments)});
  // A scripted answer is used up by one call and keeps the body from running, even if it is 0.
  const bool scripted = !fake->answers.empty();
  answer_ = scripted ? fake->answers.front() : fake->answerOn(handle);
  runs_ = !scripted && answer_ == 0;
  if (scripted) fake->answers.pop_front();
}

Visit::~Visit() = default;

void Visit::add(void* variable, size_t bytes, size_t alignment, bool comesBack) {
  void* const original = loadUnaligned<void*>(variable);
  if (!original) return;
  // A pointer declared twice keeps one copy with the larger size and alignment, and all its
  // variables are redirected to it.
  auto copy = std::ranges::find(copies_, original, &Copy::original);
  if (copy == copies_.end()) copy = copies_.insert(copy, Copy{original});
  copy->bytes = std::max(copy->bytes, bytes);
  copy->alignment = std::max(copy->alignment, alignment);
  if (comesBack) copy->bytesBack = std::max(copy->bytesBack, bytes);
  copy->variables.push_back(variable);
}

bool Visit::begin() {
  if (!runs_) return false;
  for (Copy& copy : copies_) {
    copy.memory = std::make_unique<GuardedMemory>(copy.bytes, copy.alignment, GuardSide::kAfter);
    std::memcpy(copy.memory->data(), copy.original, copy.bytes);
    for (void* variable : copy.variables) storeUnaligned(variable, copy.memory->data());
  }
  return true;
}

int32_t Visit::end() {
  for (const Copy& copy : copies_) {
    if (!copy.memory) continue;
    EXPECT_TRUE(copy.memory->surroundingsIntact()) << "the DSP wrote beside a buffer";
    std::memcpy(copy.original, copy.memory->data(), copy.bytesBack);
  }
  return answer_;
}

uint32_t numberOfNewObject(void* object) {
  const auto lock = fakeDsp();
  if (!object) return 0;
  objects.push_back(object);
  return objects.size() - 1;
}

void* objectOfNumber(uint32_t number) {
  const auto lock = fakeDsp();
  return objects.at(number);
}

}  // namespace orx::test
