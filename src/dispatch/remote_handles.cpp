#include "dispatch/remote_handles.h"

#include <map>
#include <mutex>
#include <new>
#include <utility>

namespace orx {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::pair<HandleKind, const void*>, ORX_IMPL> columns;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

bool rememberRemoteHandle(HandleKind kind, const void* handle, ORX_IMPL column) {
  const std::lock_guard lock(registry().mutex);
  try {
    registry().columns[{kind, handle}] = column;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void forgetRemoteHandle(HandleKind kind, const void* handle) {
  const std::lock_guard lock(registry().mutex);
  registry().columns.erase({kind, handle});
}

std::optional<ORX_IMPL> columnOfRemoteHandle(HandleKind kind, const void* handle) {
  const std::lock_guard lock(registry().mutex);
  const auto found = registry().columns.find({kind, handle});
  if (found == registry().columns.end()) return std::nullopt;
  return found->second;
}

}  // namespace orx
