// A library that a client may load from a fixed path. Nothing here uses what it holds.
#include <dlfcn.h>

#include <utility>

#include "orvix/runtime.h"
#include "support/log.h"

using orx::logLine;
using orx::Priority;

namespace {

constexpr char kPath[] = "/data/local/liborxopt.so";
constexpr char kPlatformTag[] = "orvix_PLATFORM";

void* library = nullptr;

const char* loaderMessage() {
  const char* message = dlerror();
  return message ? message : "";
}

}  // namespace

int32_t orxPlatformOptLoad() {
  logLine(Priority::kDebug, "orx", "Loading from: %s\n", kPath);
  if (!library) library = dlopen(kPath, RTLD_LAZY);
  if (!library) {
    logLine(Priority::kError, kPlatformTag, "dlopen for %s failed!\n Error:%s\n", kPath, loaderMessage());
    return -1;
  }
  logLine(Priority::kDebug, kPlatformTag, "dlopen for %s is successfull.\n", kPath);
  return 0;
}

void* orxPlatformOptGetFunc(const char* name) {
  void* address = library && name ? dlsym(library, name) : nullptr;
  if (!address) {
    logLine(Priority::kError, kPlatformTag, "dlsym for %s failed! \n Error:%s\n", name ? name : "", loaderMessage());
  }
  return address;
}

int32_t orxPlatformOptClose() {
  if (library) dlclose(std::exchange(library, nullptr));
  return 0;
}
