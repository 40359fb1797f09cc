/*
 * Opens and closes the DSP session and keeps its state and mode. TZXAD4_init goes through
 * orxD4Initialize to orxD4SessionInit, which opens the channel and picks the domain by defaultDSP.
 * The session is then started there and the two library versions are compared. TZXAD4_deinit
 * closes the channel and resets the state.
 */
#include "xdsp_rpc/session.h"

#include <cinttypes>
#include <cstring>

#include "dispatch/tables.h"
#include "platform/probe.h"
#include "support/log.h"
#include "xdsp_rpc/channels.h"

namespace orx {

using dsp::SessionAttribute;

namespace {

// kFailed sticks: TZXAD4_init keeps returning -1 until TZXAD4_deinit has set kClosed again.
enum class State { kClosed, kReady, kFailed };

constexpr int32_t kNoMode = -1;
constexpr uint32_t kModeAttribute = 3;

State state = State::kClosed;
int32_t currentMode = kNoMode;
SessionAttribute attrib{kModeAttribute, 0};

}  // namespace

bool dsp::startRemoteSession(uint64_t handle, const SessionAttribute* attributes, uint32_t count) {
  ORX_LOG_ERROR("Begin of orxD4SessionInit_internal dsp_handle=%" PRIu64 " %d %s", handle, __LINE__, __FILE__);
  if (orvixdsp_initD4_with_attributes(handle, attributes, count) == 0) return true;
  ORX_LOG_ERROR("orvixdsp_orxD4SessionInit failed");
  return false;
}

int32_t orxD4SessionInit_internal(uint64_t handle, const SessionAttribute* attributes, uint32_t count,
                                  const char* version) {
  // The session starts before the version is looked at, so a null version fails with the session
  // already started.
  if (!dsp::startRemoteSession(handle, attributes, count) || !version) return -1;

  constexpr uint32_t kVersionLength = 10;
  // The query is told 10 of the 11 bytes, so the last one stays zero.
  char remoteVersion[kVersionLength + 1] = "";  // Terminated whatever the query writes.
  if (orvixdsp_orxGetVersionQ(handle, remoteVersion, kVersionLength) != 0) {
    std::memset(remoteVersion, 0, sizeof remoteVersion);  // What a failed query left is no version: a mismatch.
  }
  ORX_LOG_ERROR("Checking for orxVersion  %d %s", __LINE__, __FILE__);
  // Two characters decide: "1.4" matches "1.7" but neither "2.0" nor "10.1". An empty remote
  // version fails against any version that isn't empty.
  if (std::strncmp(version, remoteVersion, 2) == 0) return 0;
  ORX_LOG_ERROR("Unmatch CPU and D4 major version. CPU version is %s, D4 version is %s  %d %s", version, remoteVersion,
                __LINE__, __FILE__);
  return -1;
}

int32_t orxD4SessionInit_internal_adsp(const SessionAttribute* attributes, uint32_t count, const char* version) {
  return orxD4SessionInit_internal(adsp_domain_handle, attributes, count, version);
}

int32_t orxD4SessionInit_internal_cdsp(const SessionAttribute* attributes, uint32_t count, const char* version) {
  return orxD4SessionInit_internal(cdsp_domain_handle, attributes, count, version);
}

int32_t orxD4SessionInit_internal_mdsp(const SessionAttribute* attributes, uint32_t count, const char* version) {
  return orxD4SessionInit_internal(mdsp_domain_handle, attributes, count, version);
}

int32_t orxD4SessionInit(int32_t mode, const char* version) {
  const bool knownMode = mode >= ORVIXHW_D4_LOW_POWER && mode <= ORVIXHW_D4_PERFORMANCE;
  // A mode out of range is not refused: the session starts without attributes, and attrib keeps
  // its earlier value, which the log below still prints.
  if (knownMode) attrib.value = mode;
  const SessionAttribute* attributes = knownMode ? &attrib : nullptr;
  const uint32_t count = knownMode ? 1 : 0;

  domain_channel_open();  // If that fails, so does the session on handle 0.
  ORX_LOG_DEBUG("In orxD4SessionInit : attrib.value=%d  \n", attrib.value);
  // Each of these reads its domain's handle when called, so the channel must be opened first.
  switch (defaultDSP) {
    case 0: return orxD4SessionInit_internal_adsp(attributes, count, version);
    case 1: return orxD4SessionInit_internal_cdsp(attributes, count, version);
    case 2: return orxD4SessionInit_internal_mdsp(attributes, count, version);
    default: dsp::logNoDomain(__func__); return -1;
  }
}

int32_t orxD4SessionDeInit() {
  domain_channel_close();
  return 0;
}

int32_t orxD4Initialize(ORVIXHW_D4_MODE mode, const char* version) {
  // On failure the channel is not closed here; that is left to TZXAD4_deinit.
  if (orxD4SessionInit(mode, version) != 0) {
    state = State::kFailed;
    currentMode = kNoMode;
    ORX_LOG_ERROR("D4 initialized failed. D4 Orvix functions are disabled.");
    return -1;
  }
  state = State::kReady;
  currentMode = mode;
  ORX_LOG_DEBUG("D4 initialized successfully. D4 Orvix functions mode %d are enabled.", mode);
  ORX_LOG_INFO("FIT:(FeatureName=>TZXAD4, Initialized=>1)");
  return 0;
}

int32_t TZXAD4_init(ORVIXHW_D4_MODE mode, const char* version) {
  refreshTracing();
  if (state == State::kFailed) return -1;
  if (state == State::kReady) {
    if (currentMode == mode) return 0;
    // The mode is handed over at session start, so another mode needs a full restart. The same
    // mode returned 0 above without touching the DSP.
    TZXAD4_deinit();
  }
  return orxD4Initialize(mode, version);
}

int32_t TZXAD4_deinit() {
  ORX_LOG_INFO("TZXAD4_deinit");
  const int32_t result = state == State::kClosed ? 0 : orxD4SessionDeInit();  // A failed session holds its channel too.
  state = State::kClosed;
  currentMode = kNoMode;
  return result;
}

int32_t TZXAD4_is_ready() { return state == State::kReady; }
// Gives -1 (kNoMode) unless a session is ready.
int32_t TZXAD4_get_current_mode() { return currentMode; }

int32_t load_stub_symbols() { return 0; }

Relaxed<uint32_t> D4_constraint_checks_enable{1};

// Stores the flag as given, without reducing it to 0 or 1.
void orxUpdateD4ConstraintCheckFlag(uint32_t flag) { D4_constraint_checks_enable = flag; }

}  // namespace orx
