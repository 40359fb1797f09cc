// The device that the library believes it runs on. These fakes replace the C library's functions for the whole
// test program, so the library under test is the one that ships.
#pragma once

#include <optional>
#include <string>

namespace orx::test {

// Sets what /proc/cpuinfo holds; with nothing, it cannot be opened. The library reads it once per process. Unless
// a test says otherwise it describes a recognised processor with NEON, on any machine.
void setCpuDescription(std::optional<std::string> text);

}  // namespace orx::test
