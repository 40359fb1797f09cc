#include "tests/support/log_capture.h"

#include <utility>

namespace orx::test {
namespace {

// The library hands each line to the stream in one piece, under the stream's lock.
ssize_t appendLine(void* lines, const char* text, size_t length) {
  const bool endsLine = length > 0 && text[length - 1] == '\n';
  static_cast<Lines*>(lines)->emplace_back(text, length - endsLine);
  return static_cast<ssize_t>(length);
}

}  // namespace

// Only the stream is exchanged, not the descriptor, so a sanitizer's report still reaches the terminal.
LogCapture::LogCapture() : original_(stderr) {
  stderr = fopencookie(&lines_, "w", {.read = nullptr, .write = appendLine, .seek = nullptr, .close = nullptr});
  setvbuf(stderr, nullptr, _IONBF, 0);
}

LogCapture::~LogCapture() { fclose(std::exchange(stderr, original_)); }

Lines LogCapture::take() { return std::exchange(lines_, {}); }

}  // namespace orx::test
