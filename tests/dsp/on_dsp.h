// What the tests of the DSP columns include.
#pragma once

#include "dsp/link.h"
#include "tests/dsp/fake_dsp.h"
#include "tests/support/testing.h"
#include "xdsp_rpc/channels.h"

namespace orx::test {

// A slot as the catalogue describes its DSP side.
struct DspMember {
  SlotId id;
  std::string stub;
  std::string kind;  // The record's `dsp`.
  bool hasStubs;

  bool inTables() const { return hasStubs && kind != "not-remoted-unlisted"; }
  AnyFunction exported(const char* suffix) const;
};

const std::vector<DspMember>& dspMembers();

// A test with a fresh DSP, on which nothing is open, and the library on the CPU.
class WithDsp : public testing::Test {
 protected:
  WithDsp();
  ~WithDsp() override;

  Lines takeSteps() { return std::exchange(fakeDsp()->steps, {}); }

  LogCapture log;
};

// The same with the session open on the CDSP, so that the stubs `<name>Qc` reach it. Its handle is 101.
class OnDsp : public WithDsp {
 protected:
  OnDsp();

  // What `call` sends in its last remote call; nothing if it makes none. The DSP answers 0 without doing the work,
  // so the pointers may be fake.
  Arguments sent(const std::function<void()>& call);
};

// Switches the wrappers' tests of the hardware limits off until the end of the scope.
struct WithoutLimits {
  WithoutLimits() { orxUpdateD4ConstraintCheckFlagQc(0); }
  ~WithoutLimits() { orxUpdateD4ConstraintCheckFlagQc(1); }
};

}  // namespace orx::test
