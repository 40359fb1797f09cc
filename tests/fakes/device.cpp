/*
 * Replaces the C library's open for the whole program: two paths are answered here and the others
 * go to the kernel. One process-wide string holds the processor description, and opening
 * /proc/cpuinfo copies it into a new anonymous file, so a test must set it before the library
 * opens that path.
 */
#include "tests/fakes/device.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <string_view>
#include <utility>

#include "tests/fakes/ion.h"

namespace orx::test {
namespace {

std::optional<std::string>& cpuDescription() {
  static std::optional<std::string> text =
      "processor\t: 0\n"
      "Features\t: fp asimd evtstrm aes crc32\n"
      "CPU implementer\t: 0x41\n"
      "CPU architecture: 8\n";
  return text;
}

int openCpuDescription() {
  const auto& text = cpuDescription();
  if (!text) {
    errno = ENOENT;
    return -1;
  }
  const int file = memfd_create("cpuinfo", MFD_CLOEXEC);
  // pwrite leaves the file offset at 0, so the caller's first read starts at the beginning of the
  // text.
  if (pwrite(file, text->data(), text->size(), 0) == std::ssize(*text)) return file;
  close(file);
  return -1;
}

}  // namespace

void setCpuDescription(std::optional<std::string> text) { cpuDescription() = std::move(text); }

}  // namespace orx::test

// The label makes this the program's `open`, whatever the C library's headers do with that name.
extern "C" int fakeOpen(const char* path, int flags, ...) asm("open");

int fakeOpen(const char* path, int flags, ...) {
  if (std::string_view(path) == "/proc/cpuinfo") return orx::test::openCpuDescription();
  if (std::string_view(path) == "/dev/ion") return orx::test::ion::openDevice();

  va_list arguments;
  va_start(arguments, flags);
  // O_TMPFILE includes the bit of O_DIRECTORY, so the whole mask is compared; a bare & would fetch
  // a mode that was not passed.
  const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  // Calling open here would lead straight back to this function.
  return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
