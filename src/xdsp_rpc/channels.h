// The channels to the three DSP domains. They are opened and closed under the set-up lock.
#pragma once

#include <cstdint>

#include "support/export.h"
#include "support/relaxed.h"

namespace orx {

// 0 while the channel is closed.
ORX_EXPORT Relaxed<uint64_t> adsp_domain_handle;
ORX_EXPORT Relaxed<uint64_t> cdsp_domain_handle;
ORX_EXPORT Relaxed<uint64_t> mdsp_domain_handle;

// How many users a channel has, whether or not it could be opened.
ORX_EXPORT int32_t adspDomainHandle_count;
ORX_EXPORT int32_t cdspDomainHandle_count;
ORX_EXPORT int32_t mdspDomainHandle_count;

// Add a user; the first opens the channel. Without a suffix: of the domain that defaultDSP names.
ORX_EXPORT void domain_channel_open();
ORX_EXPORT void domain_channel_open_adsp();
ORX_EXPORT void domain_channel_open_cdsp();
ORX_EXPORT void domain_channel_open_mdsp();

// End the DSP's side of the session and remove a user; the last closes the channel.
ORX_EXPORT void domain_channel_close();
ORX_EXPORT void domain_channel_close_adsp();
ORX_EXPORT void domain_channel_close_cdsp();
ORX_EXPORT void domain_channel_close_mdsp();

namespace dsp {

// `handle`, unless a reload has closed it since it was read: then the selected domain's new one.
uint64_t currentHandle(uint64_t handle);

// The line of a function that finds defaultDSP naming no domain.
void logNoDomain(const char* function);

}  // namespace dsp
}  // namespace orx
