// Runs the sample calls on both CPU columns and prints what they cost. scripts/bench starts it.
#include <fcntl.h>
#include <regex.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/counter_syscall.h"
#include "tests/support/cpu_mode.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// Measures in instructions under the emulator's plug-in, and in nanoseconds anywhere else.
class Meter {
 public:
  Meter() {
    countsInstructions_ = pipe2(pipe_, O_NONBLOCK) == 0 && lap().has_value();
    // The first pass also resolves the functions that the meter itself calls.
    for (int pass = 0; pass < 2 && countsInstructions_; ++pass) overhead_ += measure([] {});
  }

  bool countsInstructions() const { return countsInstructions_; }

  double measure(const std::function<void()>& call) {
    if (countsInstructions_) {
      lap();
      call();
      return static_cast<double>(*lap()) - overhead_;
    }
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  std::optional<uint64_t> lap() {
    uint64_t count = 0;
    syscall(COUNTER_SYSCALL, pipe_[1]);
    return read(pipe_[0], &count, sizeof count) == sizeof count ? std::optional(count) : std::nullopt;
  }

  int pipe_[2] = {-1, -1};
  bool countsInstructions_ = false;
  double overhead_ = 0;
};

struct Cost {
  double amount = 0;
  bool perPixel = false;
  std::optional<double> budget;
};

// A count repeats exactly, so it is that of the second call of two. A time is the best of several.
Cost costOf(const SampleInfo& info, ORX_IMPL column, const Picture<uint8_t>& scene, Meter& meter) {
  useCpuColumn(column);
  const Trial trial{.size = {scene.width, scene.height}, .packed = true, .typical = true, .scene = &scene};
  Cost cost;
  for (int run = 0; run < (meter.countsInstructions() ? 2 : 15); ++run) {
    double amount = 0;
    Sample sample(trial, [&](const std::function<void()>& call) { amount = meter.measure(call); });
    info.run(sample);
    amount /= std::max<uint64_t>(sample.pixels, 1);
    if (run > 1) amount = std::min(amount, cost.amount);
    cost = {amount, sample.pixels > 0, sample.instructionBudget};
  }
  return cost;
}

// Without a budget, a NEON body is held against its reference.
std::string verdict(const Cost& reference, const Cost& neon) {
  if (neon.budget) {
    char text[40];
    std::snprintf(text, sizeof text, "%g %s", *neon.budget, neon.amount <= *neon.budget ? "met" : "MISSED");
    return text;
  }
  if (neon.amount >= reference.amount) return "NOT FASTER";
  return neon.perPixel && 2 * neon.amount > reference.amount ? "under 2x" : "";
}

void printRow(const SampleInfo& info, const Picture<uint8_t>& scene, Meter& meter) {
  const Cost reference = costOf(info, ORX_IMPL_REFERENCE, scene, meter);
  const Cost neon = costOf(info, ORX_IMPL_NEON, scene, meter);
  std::printf("| %-56s | %-5s | %12.3f ", info.name, reference.perPixel ? "pixel" : "call", reference.amount);

  // A slot without a NEON body can still gain, through helper pointers or the entry points that it calls.
  const bool gains = slotInfo(info.slot).hasNeon || neon.budget || neon.amount < 0.95 * reference.amount;
  if (gains) {
    const std::string text = meter.countsInstructions() ? verdict(reference, neon) : "";
    std::printf("| %12.3f | %6.1f | %-11s |\n", neon.amount, reference.amount / neon.amount, text.c_str());
  } else {
    std::printf("| %12s | %6s | %-11s |\n", "", "", "");
  }
  std::fflush(stdout);
}

int run(const std::string& filter, const std::string& imagePath) {
  const std::optional<Picture<uint8_t>> scene = imagePath.empty() ? syntheticScene() : readPgm(imagePath);
  if (!scene) {
    std::fprintf(stderr, "%s is not a binary 8-bit PGM picture\n", imagePath.c_str());
    return 1;
  }

  regex_t pattern;
  if (regcomp(&pattern, filter.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) {
    std::fprintf(stderr, "%s is not a regular expression\n", filter.c_str());
    return 1;
  }

  Meter meter;
  std::printf("%s, on a picture of %u x %u.\n\n", meter.countsInstructions() ? "Instructions" : "Nanoseconds",
              scene->width, scene->height);
  std::printf("| %-56s | %-5s | %12s | %12s | %6s | %-11s |\n|---|---|--:|--:|--:|---|\n", "sample", "per", "reference",
              "NEON", "gain", "budget");
  for (const SampleInfo& info : allSamples()) {
    const std::string fullName = std::string(slotInfo(info.slot).family) + "/" + info.name;
    if (regexec(&pattern, fullName.c_str(), 0, nullptr, 0) == 0) printRow(info, *scene, meter);
  }
  regfree(&pattern);
  return 0;
}

}  // namespace
}  // namespace orx::test

int main(int argc, char** argv) {
  std::string filter, imagePath;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == std::string_view("--image") && i + 1 < argc) {
      imagePath = argv[++i];
    } else {
      filter = argv[i];
    }
  }
  return orx::test::run(filter, imagePath);
}
