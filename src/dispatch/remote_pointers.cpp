#include "dispatch/remote_pointers.h"

namespace orx {
namespace {

void pointAt(AnyFunction RemotePointerRecord::*target, Set set) {
  for (const RemotePointerRecord& record : remotePointerRecords()) {
    if ((record.sets & set) && record.*target) *record.pointer = record.*target;
  }
}

}  // namespace

void pointAtRouters(Set set) { pointAt(&RemotePointerRecord::router, set); }
void pointAtGpuWrappers(Set set) { pointAt(&RemotePointerRecord::gpuWrapper, set); }

}  // namespace orx

void uRNull() {
  for (const auto& record : orx::remotePointerRecords()) *record.pointer = nullptr;
}

void uQ() { orx::pointAtRouters(orx::kDspSet); }
void uG() { orx::pointAtGpuWrappers(orx::kGpuSet); }
void uF() {}
void uD() {}
