#include "tests/dsp/fake_dsp.h"

#include <ostream>
#include <string_view>

#include "xdsp_rpc/stub_library.h"

namespace orx::test {
namespace {

std::recursive_mutex dspMutex;
FakeDsp theDsp;

// Notes a step on a channel, and answers it.
int32_t step(const std::string& name, uint64_t handle, const std::string& details = "") {
  const auto fake = fakeDsp();
  fake->steps.push_back(name + " " + std::to_string(handle) + details);
  return fake->failing.contains(name) ? dsp::kFailed : fake->answerOn(handle);
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Argument& argument) {
  return argument.address ? stream << argument.address : stream << argument.number;
}

int32_t FakeDsp::answerOn(uint64_t handle) const {
  if (!openHandles.contains(handle)) return dsp::kFailed;
  return handle <= lastBeforeRestart ? dsp::kRestarted : 0;
}

LockedDsp::LockedDsp() : lock_(dspMutex) {}
FakeDsp* LockedDsp::operator->() const { return &theDsp; }

extern "C" unsigned fakeSleep(unsigned seconds) asm("sleep");

unsigned fakeSleep(unsigned seconds) {
  fakeDsp()->sleeps += seconds;
  const std::function<void()> action = fakeDsp()->whileSleeping;
  if (action) action();
  return 0;
}

}  // namespace orx::test

using orx::test::fakeDsp;
using orx::test::step;

int32_t orx::orvixdsp_open(const char* uri, uint64_t* handle) {
  constexpr std::string_view kModule = "file:///liborvixdsp_skel.so?orvixdsp_skel_handle_invoke&_modver=1.0&_dom=";
  const auto fake = fakeDsp();
  if (!std::string_view(uri).starts_with(kModule)) return dsp::kFailed;
  fake->steps.push_back(std::string("open ") + (uri + kModule.size()));
  if (fake->failing.contains("open")) return dsp::kFailed;
  *handle = ++fake->lastHandle;
  fake->openHandles.insert(*handle);
  return 0;
}

int32_t orx::orvixdsp_close(uint64_t handle) {
  if (step("close", handle) == dsp::kFailed) return dsp::kFailed;
  fakeDsp()->openHandles.erase(handle);
  return 0;
}

int32_t orx::orvixdsp_initD4_with_attributes(uint64_t handle, const dsp::SessionAttribute* attributes, uint32_t count) {
  std::string details;
  for (uint32_t i = 0; i < count; ++i) {
    details += " " + std::to_string(attributes[i].id) + "=" + std::to_string(attributes[i].value);
  }
  return step("init", handle, details);
}

int32_t orx::orvixdsp_deinitD4(uint64_t handle) { return step("deinit", handle); }

int32_t orx::orvixdsp_orxGetVersionQ(uint64_t handle, char* version, uint32_t length) {
  fakeDsp()->version.copy(version, length);  // A failed query may leave something behind too.
  return step("version", handle);
}

int32_t orx::orvixdsp_orxD4GetClk(uint64_t handle, uint64_t* clock) {
  const int32_t answer = step("clock", handle);
  if (answer == 0) *clock = handle << 32;
  return answer;
}
