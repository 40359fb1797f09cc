#include "tests/support/log_capture.h"

#include <mutex>
#include <utility>

namespace orx::test {
namespace {

// The library's workers log too. The stream has a lock of its own, but the thread sanitizer cannot see it.
std::mutex linesMutex;

// The library hands each line to the stream in one piece.
ssize_t appendLine(void* lines, const char* text, size_t length) {
  const bool endsLine = length > 0 && text[length - 1] == '\n';
  const std::lock_guard lock(linesMutex);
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
