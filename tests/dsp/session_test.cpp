// Channels, the session and its bring-up.
#include "xdsp_rpc/session.h"

#include <algorithm>

#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

class Session : public WithDsp {
 protected:
  // Taking the log also empties it, so a later check sees only the lines written after this one.
  bool logged(const std::string& start) {
    return std::ranges::any_of(log.take(), [&](const std::string& line) { return line.starts_with(errorLine(start)); });
  }
  static bool bringUp(orxOperationMode mode) { return orxAvailableHardware(mode) & ORVIX_HW_DSP; }
};

// Opens are counted: the second one reuses the handle, and only the close that matches the first
// open releases it. Deinit, however, is called on every close, even with handle 0.
TEST_F(Session, AChannelClosesWithItsLastUser) {
  domain_channel_close_mdsp();  // Without a user; it must not count.
  domain_channel_open_mdsp();
  domain_channel_open_mdsp();
  domain_channel_close_mdsp();
  EXPECT_EQ(mdsp_domain_handle, 101u);
  domain_channel_close_mdsp();
  EXPECT_EQ(takeSteps(), (Lines{"deinit 0", "open mdsp", "deinit 101", "deinit 101", "close 101"}));
  EXPECT_EQ(mdsp_domain_handle, 0u);
}

// When the close fails the handle is kept, so the second open finds a channel and adds no step. A
// failing step is still noted, which is why deinit and close appear in the list.
TEST_F(Session, AChannelThatDoesNotCloseIsUsedAgain) {
  domain_channel_open();
  fakeDsp()->failing = {"deinit", "close"};
  domain_channel_close();
  domain_channel_open();
  EXPECT_EQ(takeSteps(), (Lines{"open cdsp", "deinit 101", "close 101"}));
  EXPECT_EQ(log.take(), (Lines{errorLine("Error while calling orvixdsp_deinitD4 for CDSP"),
                               errorLine("\nError: error in closing cdsp_domain_handle")}));
}

TEST_F(Session, NeedsTheSameMajorVersion) {
  // Only the major number counts, and it is compared whole: 10.1 shares its first digit with 1.7.1
  // and is still refused. The last version is long on purpose, as the message below shows just its
  // first ten characters.
  for (const auto& [version, result] : {std::pair{"1.2.0", 0}, {"2.0.0", -1}, {"10.1", -1}, {"2.345678901234", -1}}) {
    fakeDsp()->version = version;
    EXPECT_EQ(orxD4SessionInit(0, "1.7.1"), result) << version;
  }
  EXPECT_TRUE(logged("Unmatch CPU and D4 major version. CPU version is 1.7.1, D4 version is 2.34567890  "));
  EXPECT_EQ(orxD4SessionInit(0, nullptr), -1);
  // The version is set back to a matching one, so the refusal can come only from the failed
  // version call, which leaves the version in the message empty.
  fakeDsp()->version = "1.2.0";
  fakeDsp()->failing = {"version"};
  EXPECT_EQ(orxD4SessionInit(0, "1.7.1"), -1);
  EXPECT_TRUE(logged("Unmatch CPU and D4 major version. CPU version is 1.7.1, D4 version is   "));
}

// An unknown mode is no error: the session opens, but init goes out without the 3= setting that
// the known modes add.
TEST_F(Session, SendsOnlyKnownModesAndNeedsADomain) {
  EXPECT_EQ(orxD4SessionInit(5, "1.7.1"), 0);
  EXPECT_EQ(takeSteps(), (Lines{"open cdsp", "init 101", "version 101"}));
  log.take();

  // No domain belongs to this value, so the session fails before any step reaches the DSP.
  defaultDSP = 3;
  EXPECT_NE(orxD4SessionInit(0, "1.7.1"), 0);
  EXPECT_EQ(takeSteps(), Lines{});
  EXPECT_EQ(log.take(), (Lines{errorLine("defaultDSP flag not set for the following function domain_channel_open."),
                               errorLine("defaultDSP flag not set for the following function orxD4SessionInit.")}));
}

// The first failure is remembered: the second init answers -1 without a new step, though opening
// would work by then. Only a deinit clears it. Init still runs after the failed open, with handle
// 0.
TEST_F(Session, AFailureLastsUntilTheSessionIsClosed) {
  fakeDsp()->failing = {"open"};
  EXPECT_EQ(TZXAD4_init(ORVIXHW_D4_PERFORMANCE, "1.7.1"), -1);
  EXPECT_TRUE(logged("\nError: orvixdsp domain open failed on CDSP"));
  fakeDsp()->failing = {};
  EXPECT_EQ(TZXAD4_init(ORVIXHW_D4_PERFORMANCE, "1.7.1"), -1);
  EXPECT_EQ(TZXAD4_get_current_mode(), -1);
  EXPECT_EQ(takeSteps(), (Lines{"open cdsp", "init 0 3=2"}));

  TZXAD4_deinit();
  EXPECT_EQ(TZXAD4_init(ORVIXHW_D4_PERFORMANCE, "1.7.1"), 0);
  EXPECT_EQ(TZXAD4_init(ORVIXHW_D4_CPU_OFFLOAD, "1.7.1"), 0);
  EXPECT_EQ(TZXAD4_get_current_mode(), 1);
  EXPECT_EQ(cdsp_domain_handle, 102u);
}

// Initialize repeats init and the version check on a session that is already up and adds a second
// user to the open channel. Init through TZXAD4_init leaves an open session alone.
TEST_F(Session, InitializeOpensAgainWhateverTheState) {
  TZXAD4_deinit();  // Without a session: nothing to close.
  EXPECT_EQ(takeSteps(), Lines{});
  EXPECT_EQ(orxD4Initialize(ORVIXHW_D4_LOW_POWER, "1.7.1"), 0);
  EXPECT_EQ(orxD4Initialize(ORVIXHW_D4_PERFORMANCE, "1.7.1"), 0);
  EXPECT_EQ(takeSteps(), (Lines{"open cdsp", "init 101 3=0", "version 101", "init 101 3=2", "version 101"}));
  EXPECT_EQ(cdspDomainHandle_count, 2);
  EXPECT_EQ(TZXAD4_get_current_mode(), ORVIXHW_D4_PERFORMANCE);
  EXPECT_EQ(TZXAD4_init(ORVIXHW_D4_PERFORMANCE, "1.7.1"), 0);
  EXPECT_EQ(takeSteps(), Lines{});
}

// The same mode keeps the session. Another mode closes it before opening it again, and another
// domain closes the old channel before the new one opens. ORVIX_OP_CPU_PERFORMANCE reports no DSP
// but leaves the session open, as the next steps still close handle 101.
TEST_F(Session, TheBringUpKeepsReopensOrMovesIt) {
  EXPECT_TRUE(bringUp(ORVIX_OP_LOW_POWER));
  EXPECT_EQ(takeSteps(), (Lines{"open cdsp", "init 101 3=0", "version 101"}));
  EXPECT_TRUE(bringUp(ORVIX_OP_LOW_POWER));
  EXPECT_FALSE(bringUp(ORVIX_OP_CPU_PERFORMANCE));
  EXPECT_EQ(takeSteps(), Lines{});

  EXPECT_TRUE(bringUp(ORVIX_OP_PERFORMANCE));
  EXPECT_EQ(takeSteps(), (Lines{"deinit 101", "close 101", "open cdsp", "init 102 3=2", "version 102"}));

  setDefaultDSPValue(0);
  EXPECT_TRUE(bringUp(ORVIX_OP_PERFORMANCE));
  EXPECT_EQ(takeSteps(), (Lines{"deinit 102", "close 102", "open adsp", "init 103 3=2", "version 103"}));

  setDefaultDSPValue(2);
  fakeDsp()->failing = {"open"};
  EXPECT_FALSE(bringUp(ORVIX_OP_PERFORMANCE));
  EXPECT_TRUE(logged("Failed to open channel on MDSP!! MDSP does not support Domains on this target "));
  EXPECT_EQ(XDSP_initflag, 0);
}

}  // namespace
}  // namespace orx::test
