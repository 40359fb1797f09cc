/*
 * Gives the DSP tests a known start and a clean end. WithDsp resets the fake DSP and puts the
 * library on the CPU; OnDsp then opens the session and discards what that logged. The destructor
 * cleans up and resets the global handles, counts and default DSP, which would otherwise leak into
 * the next test.
 */
#include "tests/dsp/on_dsp.h"

#include <dlfcn.h>

namespace orx::test {

AnyFunction DspMember::exported(const char* suffix) const {
  return reinterpret_cast<AnyFunction>(dlsym(RTLD_DEFAULT, (stub + suffix).c_str()));
}

const std::vector<DspMember>& dspMembers() {
  static const std::vector<DspMember> members = {
#include "dsp/members.inc"
  };
  return members;
}

WithDsp::WithDsp() {
  fakeDsp()->reset();
  useCpuColumn(ORX_IMPL_NEON);
}

WithDsp::~WithDsp() {
  orxCleanUp();
  adsp_domain_handle = cdsp_domain_handle = mdsp_domain_handle = 0;
  adspDomainHandle_count = cdspDomainHandle_count = mdspDomainHandle_count = 0;
  defaultDSP = 1;
}

OnDsp::OnDsp() {
  EXPECT_TRUE(orxAvailableHardware(ORVIX_OP_LOW_POWER) & ORVIX_HW_DSP);
  takeSteps();
  log.take();
}

Arguments OnDsp::sent(const std::function<void()>& call) {
  constexpr size_t kMostCalls = 100;  // A wrapper may declare its outputs first.
  fakeDsp()->calls.clear();
  // Answers left over are cleared below, so that later calls do their work again.
  fakeDsp()->answers.assign(kMostCalls, 0);
  call();
  const auto fake = fakeDsp();
  fake->answers.clear();
  return fake->calls.empty() ? Arguments() : fake->calls.back().arguments;
}

}  // namespace orx::test
