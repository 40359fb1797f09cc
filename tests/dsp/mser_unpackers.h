// How the fake DSP's region extractors may misbehave.
#pragma once

#include <cstdint>
#include <optional>

namespace orx::test {

struct MserDsp {
  std::optional<uint32_t> numberToTell;  // A number that initialisers report, without making an object.
};

inline MserDsp mserDsp;

}  // namespace orx::test
