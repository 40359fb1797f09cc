/*
 * Counts the users of three DSP channels, opens a channel for its first user and closes it after
 * its last. Each domain is a constant Channel that refers to the exported handle and counter, so
 * the state lives in those globals and the logic is written once. The suffixed functions go
 * straight to their domain. The plain ones pick it from defaultDSP at each call, so if that
 * changes between an opening and its closing, the closing counts against another channel. The
 * counters are plain integers, so openings and closings must not overlap.
 */
#include "xdsp_rpc/channels.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>

#include "dispatch/tables.h"
#include "support/log.h"
#include "xdsp_rpc/stub_library.h"

namespace orx {

Relaxed<uint64_t> adsp_domain_handle{0};
Relaxed<uint64_t> cdsp_domain_handle{0};
Relaxed<uint64_t> mdsp_domain_handle{0};

int32_t adspDomainHandle_count = 0;
int32_t cdspDomainHandle_count = 0;
int32_t mdspDomainHandle_count = 0;

namespace {

struct Channel {
  Relaxed<uint64_t>& handle;
  int32_t& users;
  const char* name;
  const char* label;

  // The log lines are part of the interface, with their small differences between the domains.
  const char* beginOpen;
  // Both begin formats must take an address and then a 64-bit handle, which is what open and close
  // pass.
  const char* beginClose;
  const char* moduleInLog;
  const char* endOpenSuffix;

  void open() const;
  void close() const;
};

constexpr Channel kAdsp{
    adsp_domain_handle,
    adspDomainHandle_count,
    "adsp",
    "ADSP",
    "Begin of domain_channel_open address of adsp_domain_handle=%p  value of adsp_domain_handle=%" PRIu64 "\n",
    "Begin of domain_channel_close adsp_domain_handle address=%p  adsp_domain_handle=%" PRIu64 "\n",
    "orvixadsp",
    ""};
constexpr Channel kCdsp{cdsp_domain_handle,
                        cdspDomainHandle_count,
                        "cdsp",
                        "CDSP",
                        "Begin of domain_channel_open cdsp_domain_handle=%p  value of cdsp_domain_handle=%" PRIu64 "\n",
                        "Begin of domain_channel_close cdsp_domain_handle=%p cdsp_domain_handle=%" PRIu64 "\n",
                        "orvixdsp",
                        "for CDSP "};
constexpr Channel kMdsp{mdsp_domain_handle,
                        mdspDomainHandle_count,
                        "mdsp",
                        "MDSP",
                        "Begin of domain_channel_open mdsp_domain_handle=%p value of mdsp_domain_handle=%" PRIu64 "\n",
                        "Begin of domain_channel_close mdsp_domain_handle=%p mdsp_domain_handle=%" PRIu64 "\n",
                        "orvixdsp",
                        ""};

// Indexed by defaultDSP, with ADSP at 0, CDSP at 1 and MDSP at 2, so the order must stay.
constexpr const Channel* kChannels[] = {&kAdsp, &kCdsp, &kMdsp};

const Channel* selectedChannel() {
  // Read once, so that the range test and the index use the same value.
  const int32_t selector = defaultDSP;
  return selector >= 0 && selector < std::ssize(kChannels) ? kChannels[selector] : nullptr;
}

void Channel::open() const {
  ++users;
  ORX_LOG_DEBUG(beginOpen, &handle, handle.load());
  // A second user does not retry a failed opening, because the count is then 2. A handle that a
  // failed closing left behind is used again instead of opening another.
  if (users == 1 && handle == 0) {
    char uri[96];
    std::snprintf(uri, sizeof uri, "file:///liborvixdsp_skel.so?orvixdsp_skel_handle_invoke&_modver=1.0&_dom=%s", name);
    uint64_t opened = 0;  // Other threads read the handle meanwhile.
    const int32_t answer = orvixdsp_open(uri, &opened);
    handle = opened;
    if (answer != 0) return ORX_LOG_ERROR("\nError: %s domain open failed on %s", moduleInLog, label);
    ORX_LOG_DEBUG("Domain open is successful on %s. %s_domain_handle address=%p  %s_domain_handle value=%" PRIu64 "\n",
                  label, name, static_cast<void*>(&handle), name, opened);
  }
  ORX_LOG_DEBUG("End of domain_channel_open %s\n", endOpenSuffix);
}

void Channel::close() const {
  users = std::max(users - 1, 0);  // Below 0, the next opening would not be the first.
  ORX_LOG_DEBUG(beginClose, &handle, handle.load());
  // Runs at every closing, not only the last, and must come before orvixdsp_close because it needs
  // the open handle.
  if (orvixdsp_deinitD4(handle) != 0) ORX_LOG_ERROR("Error while calling orvixdsp_deinitD4 for %s", label);
  if (users == 0 && handle != 0) {
    if (orvixdsp_close(handle) != 0) return ORX_LOG_ERROR("\nError: error in closing %s_domain_handle", name);
    handle = 0;
    ORX_LOG_DEBUG("Succesfully closed channel for %s_domain_handle \n", name);
  }
  ORX_LOG_DEBUG("End of domain_channel_close for %s \n", label);
}

}  // namespace

void domain_channel_open_adsp() { kAdsp.open(); }
void domain_channel_open_cdsp() { kCdsp.open(); }
void domain_channel_open_mdsp() { kMdsp.open(); }

void domain_channel_close_adsp() { kAdsp.close(); }
void domain_channel_close_cdsp() { kCdsp.close(); }
void domain_channel_close_mdsp() { kMdsp.close(); }

void domain_channel_open() {
  if (const Channel* channel = selectedChannel()) return channel->open();
  dsp::logNoDomain(__func__);
}

void domain_channel_close() {
  if (const Channel* channel = selectedChannel()) return channel->close();
  dsp::logNoDomain(__func__);
}

// With handles 0, 9 and 0 and defaultDSP at 1, a stale 7 becomes 9, while 9 and 0 come back
// unchanged. If the selected channel is closed, or none is selected, the stale handle is returned
// as it is.
uint64_t dsp::currentHandle(uint64_t handle) {
  const bool isOpen = std::ranges::any_of(kChannels, [&](const Channel* channel) { return channel->handle == handle; });
  const Channel* selected = selectedChannel();
  const uint64_t replacement = selected ? selected->handle.load() : 0;
  return handle == 0 || isOpen || replacement == 0 ? handle : replacement;
}

void dsp::logNoDomain(const char* function) {
  ORX_LOG_ERROR("defaultDSP flag not set for the following function %s.", function);
}

}  // namespace orx
