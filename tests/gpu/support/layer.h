// The OpenCL that the library sees in this program: a thin layer that forwards to a real CPU driver. It presents
// that as the expected vendor's GPU with the ION host-pointer extension, is as strict as an OpenCL 1 driver, and
// watches and fails calls. For one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gpu/settings.h"

namespace orx::test::cl {

// What the layer reports. Every test starts with these values.
struct Device {
  std::string vendor = ORX_GPU_VENDOR;
  uint32_t vendorId = ORX_GPU_VENDOR_ID;
  bool hasPlatform = true;
  bool isGpu = true;
  bool hasImages = true;
  size_t workGroupLimit = 256;  // Of the device and of every kernel; larger groups are refused.
  int failingBuilds = 0;        // So many of the next builds fail.
};
Device& device();

inline constexpr uint32_t kPadding = 64;

// Makes the call with that number, from 0, fail with kInjectedError; none when it is negative. Releases are not
// counted, as nothing can be done about theirs.
inline constexpr int32_t kInjectedError = -5;
void failCall(int number);
// The function that has failed since; empty when there were fewer calls. The mapping of a GPU buffer, as opposed
// to that of a temporary, is named kMapBack.
inline constexpr char kMapBack[] = "mapping back";
std::string failedCall();

// How many objects of each kind are alive, and how many mappings. Kinds of which there are none are left out.
using Census = std::map<std::string, int>;
Census census();

struct Launch {
  std::string kernel;
  std::vector<size_t> global;
  std::vector<size_t> local = {};
  bool operator==(const Launch&) const = default;
};
// The kernels that were enqueued since the last call, and the names of all that ever were.
std::vector<Launch> takeLaunches();
const std::set<std::string>& launchedKernels();

// What was done that a GPU's driver would not tolerate, since the last call.
std::vector<std::string> takeMisuses();

}  // namespace orx::test::cl
