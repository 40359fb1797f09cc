#include "xdsp_rpc/frame.h"

#include <pthread.h>
#include <unistd.h>

#include "dispatch/bring_up.h"
#include "dispatch/modes.h"
#include "xdsp_rpc/session.h"

namespace orx {

Relaxed<bool> libLogPrintQ_abstractionLayer{false};

namespace {

constexpr int kRetries = 5;
constexpr int kReloadsWithoutHandle = 10;
constexpr int kReinitialisations = 15;

Relaxed<bool> limitsOn{true};
// Taken before the set-up lock, never under it. It checks for errors, so that a recovery that its own thread enters
// again gives up instead of waiting for itself.
pthread_mutex_t recoveryMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;

class RecoveryLock {
 public:
  RecoveryLock() : held_(pthread_mutex_lock(&recoveryMutex) == 0) {}
  ~RecoveryLock() {
    if (held_) pthread_mutex_unlock(&recoveryMutex);
  }
  RecoveryLock(const RecoveryLock&) = delete;
  RecoveryLock& operator=(const RecoveryLock&) = delete;

  bool held() const { return held_; }

 private:
  bool held_;
};

void reloadChannel() {
  ORX_LOG_DEBUG("Trying to reload D4 stub.");
  const SetUpLock lock;
  domain_channel_close();
  domain_channel_open();
}

// Every round runs, whatever the DSP answers.
void reinitialise(uint64_t handle) {
  for (int round = 0; round < kReinitialisations; ++round) {
    ORX_LOG_DEBUG("Trying to reinitialize DSP.");
    dsp::startRemoteSession(dsp::currentHandle(handle), nullptr, 0);
    sleep(1);
  }
}

int32_t retryAfterRestart(uint64_t handle, dsp::RemoteCall call) {
  int32_t answer = dsp::kRestarted;
  for (int retry = 0; retry < kRetries && answer == dsp::kRestarted; ++retry) {
    answer = adspSSRcleanUpSequence(handle) == 0 ? call(dsp::currentHandle(handle)) : dsp::kFailed;
  }
  return answer;
}

}  // namespace

int32_t adspSSRcleanUpSequence(uint64_t handle) {
  ORX_LOG_DEBUG("DSP SSR cleanup sequence initiated.");
  const RecoveryLock lock;
  if (!lock.held()) return -1;
  uint64_t clock = 0;
  if (orvixdsp_orxD4GetClk(dsp::currentHandle(handle), &clock) == 0) {
    ORX_LOG_DEBUG("D4 already up. Skipping reload.");
    return 0;
  }
  if (handle == 0) {
    for (int reload = 0; reload < kReloadsWithoutHandle; ++reload) reloadChannel();
  } else {
    reloadChannel();
    ORX_LOG_DEBUG("Stub reloaded successfully.");
    reinitialise(handle);
  }
  return -1;
}

namespace dsp {

bool deliver(uint64_t handle, RemoteCall call) {
  int32_t answer = call(handle);
  if (answer == kRestarted) {
    orxSetOperationMode_internal(ORVIX_OP_CPU_PERFORMANCE);  // Keeps the other threads' calls on the CPU meanwhile.
    answer = retryAfterRestart(handle, call);
    const SetUpLock lock;  // A mode that the application sets at this moment must not be undone.
    orxSetOperationMode_internal(mode_globalVar);
  }
  return answer == 0;
}

bool limitsApply() { return limitsOn; }
void applyLimits(bool on) { limitsOn = on; }

orxStatus decline(const char* wrapper) {
  if (libLogPrintQ_abstractionLayer) ORX_LOG_DEBUG("%s: Warning - Unsatisfied HW limitation, will try CPU", wrapper);
  return kDeclinedByDsp;
}

void logNotRemoted(const char* function) { ORX_LOG_ERROR("%s is not yet remoted.", function); }

}  // namespace dsp
}  // namespace orx
