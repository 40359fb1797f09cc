// The log, the version, the clock and the optional library.
#include <chrono>

#include "tests/runtime/tracing.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

TEST(Log, TagsNumbersAndCutsAClientsLine) {
  LogCapture log;
  EXPECT_EQ(orxLogAssert("src/cpu/filter", 42, 6, "x=%d", 7), 3);
  EXPECT_EQ(orxLogAssert("filter", 0, 6, "%s\n", "100%s"), 6);
  EXPECT_EQ(orxLogAssert("a/b", -12345, 6, "x"), 1);
  EXPECT_EQ(orxLogAssert(std::string(200, 't').c_str(), 1, 6, "%s", std::string(600, 'x').c_str()), 600);
  EXPECT_EQ(log.take(), (Lines{"E/filter:   42| x=7", "E/filter: 100%s", "E/b: -12345| x",
                               "E/" + std::string(127, 't') + ":    1| " + std::string(505, 'x')}));
}

TEST(Log, ANullFileOrFormatLeavesItsPartOut) {
  LogCapture log;
  EXPECT_EQ(orxLogAssert(nullptr, 42, 6, "x=%d", 7), 3);
  EXPECT_EQ(orxLogAssert("src/cpu/filter", 42, 6, nullptr), 0);
  EXPECT_EQ(orxLogAssert(nullptr, 0, 6, nullptr), 0);
  EXPECT_EQ(log.take(), (Lines{"E/:   42| x=7", "E/filter:   42| ", "E/: "}));
}

TEST(Log, LesserLinesAppearOnlyWhileTracing) {
  LogCapture log;
  orxLogAssert("tag", 0, 4, "hidden");
  const Tracing tracing;
  orxLogAssert("tag", 0, 4, "shown");
  orxGetVersion(nullptr, 6);
  EXPECT_EQ(log.take(), (Lines{"I/tag: shown", "D/orvix_lib_log: Orvix vendor library"}));
}

TEST(Version, NeedsSixBytes) {
  std::string buffer = "#######";
  orxGetVersion(buffer.data(), 5);
  EXPECT_EQ(buffer, std::string("\0\0\0\0\0##", 7));
  orxGetVersion(buffer.data(), 6);
  EXPECT_EQ(buffer, std::string("1.7.1\0#", 7));
}

TEST(Time, IsTheTimeOfDayInMicroseconds) {
  const auto now = std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
  EXPECT_LT(std::abs(orxGetTime() - now), 60'000'000);
}

TEST(OptionalLibrary, ReportsItsAbsence) {
  LogCapture log;
  EXPECT_EQ(orxPlatformOptLoad(), -1);
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("E/orvix_PLATFORM: dlopen for /data/local/liborxopt.so failed!\n Error:/data/"));

  // With no library open, the name must not be looked for in the whole process; and the loader has no message.
  EXPECT_EQ(orxPlatformOptGetFunc("malloc"), nullptr);
  EXPECT_EQ(orxPlatformOptClose(), 0);
  EXPECT_EQ(log.take(), Lines{"E/orvix_PLATFORM: dlsym for malloc failed! \n Error:"});
}

}  // namespace
}  // namespace orx::test
