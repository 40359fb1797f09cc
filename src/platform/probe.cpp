#include "platform/probe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/system.h"
#include "support/log.h"

namespace orx {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

// What one read of /proc/cpuinfo gives; the first processor's fields come first.
std::string_view readCpuDescription(std::span<char> buffer) {
  const Descriptor file(open("/proc/cpuinfo", O_RDONLY | O_CLOEXEC));
  if (!file) return {};
  ssize_t length;
  do {
    length = read(file.get(), buffer.data(), buffer.size());
  } while (length < 0 && errno == EINTR);
  return {buffer.data(), static_cast<size_t>(std::max<ssize_t>(length, 0))};
}

// The value of the first line that reads "name : value"; empty when there is none.
std::string_view field(std::string_view text, std::string_view name) {
  size_t start = text.find(name);
  while (start != kNotFound && start != 0 && text[start - 1] != '\n') start = text.find(name, start + name.size());
  if (start == kNotFound) return {};
  const size_t colon = text.find(':', start + name.size());
  if (colon == kNotFound || !text.substr(colon).starts_with(": ")) return {};
  const std::string_view rest = text.substr(colon + 2);
  return rest.substr(0, rest.find_first_of(std::string_view("\n\0", 2)));
}

bool hasToken(std::string_view list, std::string_view word) {
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find_first_of(" \t", start), list.size());
    if (list.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

// The number that a value begins with, or 0.
long long leadingNumber(std::string_view value, int base) {
  std::array<char, 64> terminated{};
  value.copy(terminated.data(), terminated.size() - 1);
  return std::strtoll(terminated.data(), nullptr, base);
}

struct Cpu {
  orxHardwareFlags flags = ORVIX_HW_PROBED;
  bool cpuOnlyBoard = false;
};

Cpu describeCpu() {
  std::array<char, 4096> buffer;
  const std::string_view text = readCpuDescription(buffer);
  const std::string_view features = field(text, "Features");
  const std::string_view hardware = field(text, "Hardware");
  const auto implementer = static_cast<uint32_t>(leadingNumber(field(text, "CPU implementer"), 0));

  Cpu cpu;
  if (leadingNumber(field(text, "CPU architecture"), 10) >= 7) cpu.flags |= ORVIX_HW_ARMV7;
  if (hasToken(features, "vfp") || hasToken(features, "fp")) cpu.flags |= ORVIX_HW_VFP;
  if (hasToken(features, "neon") || hasToken(features, "asimd")) cpu.flags |= ORVIX_HW_NEON;
  if (implementer == 0x41 || implementer == 0x51) cpu.flags |= ORVIX_HW_SUPPORTED_TARGET;
  cpu.cpuOnlyBoard = hardware.find("KRD410") != kNotFound || hardware.find("KRD416") != kNotFound;
  return cpu;
}

const Cpu& thisCpu() {
  static const Cpu cpu = describeCpu();
  return cpu;
}

bool isSupportedBoard() {
  const PropertyValue value = readProperty(Property::kBoardPlatform);
  const std::string_view prefix = std::string_view(value.data()).substr(0, 3);
  return prefix == "kra" || prefix == "krb" || prefix == "krc" || prefix == "krd";
}

}  // namespace

orxHardwareFlags probeDevice() {
  const orxHardwareFlags flags = thisCpu().flags;
  return (flags & ORVIX_HW_SUPPORTED_TARGET) || !isSupportedBoard() ? flags : flags | ORVIX_HW_SUPPORTED_TARGET;
}

void refreshTracing() { libLogPrint = leadingNumber(readProperty(Property::kTracing).data(), 10) != 0; }

}  // namespace orx

bool orx_check_only_cpu() { return orx::thisCpu().cpuOnlyBoard; }

int64_t orxAvailableProcessors() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count != -1) return count;
  ORX_LOG_ERROR("Error in getting the number of available processor");
  return 1;
}
