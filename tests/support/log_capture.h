#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace orx::test {

using Lines = std::vector<std::string>;

// Collects the library's log while it lives. A line reads "E/orvix_lib_log: text", without its last line feed.
// Debug ("D") and info ("I") lines are written only while tracing is on.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines written since the last call.
  Lines take();

 private:
  Lines lines_;
  FILE* original_;
};

inline std::string errorLine(const std::string& text) { return "E/orvix_lib_log: " + text; }

inline std::string assertionLine(const std::string& entry, const std::string& condition) {
  return errorLine("Assertion failed @" + entry + ": " + condition);
}

inline std::string traceLine(const std::string& entry, const std::string& label) {
  return "E/orvix_runtime_log: " + entry + "_" + label;
}

}  // namespace orx::test
