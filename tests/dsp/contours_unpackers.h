// What the fake DSP's contour functions show of a call, and how they may misbehave.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orx::test {

struct ContourDsp {
  std::vector<uint32_t> offsets;        // The starts that a drawer received last.
  std::optional<uint32_t> countToTell;  // A count that finders report in place of theirs.
};

inline ContourDsp contourDsp;

}  // namespace orx::test
