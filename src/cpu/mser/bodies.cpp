// The bodies of the runs: each form on one thread (ST) and with workers (MT).
#include "catalogue/mser.h"
#include "cpu/mser/run.h"

namespace orx {

using namespace mser;

// Entry points for MSER runs, each of which packs its flat argument list into brace groups and
// makes one call. The first group describes the run: handle, kFour or kEight, image, capacity and
// thread mode. The next holds the output lists and the last the optional per-region values.
// findList serves the forms with point lists, findPaths those with a path, and findSplit those
// with separate minus and plus outputs. ST and MT twins differ only in Threads::kOne or
// Threads::kMany, so a change to one belongs in the other as well.
void orxMseru8FxpSTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                     uint32_t capacity, uint32_t* count, uint32_t* sizes, uint32_t maxPoints, uint32_t* points) {
  // The template argument is the element type of points, here uint32_t. This form has no boxes
  // parameter, so nullptr holds that slot and keeps points in the fourth place. Nothing is
  // returned, so a caller sees the outcome only in the output arrays.
  findList<uint32_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kOne},
                     {count, sizes, nullptr, points, maxPoints});
}

void orxMseru8MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t capacity,
                  uint32_t* count, uint32_t* sizes, uint32_t maxPoints, uint32_t* points) {
  // count, sizes and points are all uint32_t pointers here, so the compiler would not notice two
  // of them swapped.
  findList<uint32_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kMany},
                     {count, sizes, nullptr, points, maxPoints});
}

void orxMserExtu8FxpSTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                        uint32_t capacity, uint32_t* count, uint32_t* sizes, uint32_t* points, uint32_t maxPoints,
                        uint32_t* variations, int32_t* polarities, uint32_t* ids, uint32_t* counters) {
  // The last group has two slots for polarities, the fourth for int8_t and the fifth for int32_t.
  // This signature has the wide type, hence the nullptr before it. Note that points comes before
  // maxPoints in these parameters, the reverse of the plain form.
  findList<uint32_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kOne},
                     {count, sizes, nullptr, points, maxPoints}, {variations, ids, counters, nullptr, polarities});
}

void orxMserExtu8MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                     uint32_t capacity, uint32_t* count, uint32_t* sizes, uint32_t* points, uint32_t maxPoints,
                     uint32_t* variations, int32_t* polarities, uint32_t* ids, uint32_t* counters) {
  // Same groups as the ST twin, with the wide polarities again in the fifth slot.
  findList<uint32_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kMany},
                     {count, sizes, nullptr, points, maxPoints}, {variations, ids, counters, nullptr, polarities});
}

int32_t orxMseru8_v2STC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                        uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                        uint16_t* points) {
  // The _v2 forms store points as uint16_t, fill the boxes slot and return the status of findList.
  // Boxes come before sizes in the parameters but after them in the braces.
  return findList<uint16_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kOne},
                            {count, sizes, boxes, points, maxPoints});
}

int32_t orxMseru8_v2MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                        uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                        uint16_t* points) {
  // boxes and points are both uint16_t pointers, so their order in the braces needs care: the
  // compiler accepts either.
  return findList<uint16_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kMany},
                            {count, sizes, boxes, points, maxPoints});
}

int32_t orxMserNN8u8STC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                        uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                        uint16_t* points) {
  // kEight in place of kFour is all that sets this call apart from orxMseru8_v2STC.
  return findList<uint16_t>({handle, kEight, {src, width, height, stride}, capacity, Threads::kOne},
                            {count, sizes, boxes, points, maxPoints});
}

int32_t orxMserNN8u8MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                        uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                        uint16_t* points) {
  // Both the neighbourhood and the thread mode travel in the run group, so the output groups are
  // the same as in the kFour forms.
  return findList<uint16_t>({handle, kEight, {src, width, height, stride}, capacity, Threads::kMany},
                            {count, sizes, boxes, points, maxPoints});
}

int32_t orxMserExtu8_v2STC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                           uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                           uint16_t* points, uint32_t* variations, int8_t* polarities, uint32_t* ids,
                           uint32_t* counters) {
  // polarities is int8_t here and takes the fourth slot, so the group can end there. variations,
  // ids and counters share one type, and a swap among them would compile without a word. Their
  // order in the braces also differs from the parameters, where polarities comes second.
  return findList<uint16_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kOne},
                            {count, sizes, boxes, points, maxPoints}, {variations, ids, counters, polarities});
}

int32_t orxMserExtu8_v2MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                           uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                           uint16_t* points, uint32_t* variations, int8_t* polarities, uint32_t* ids,
                           uint32_t* counters) {
  // The status goes back to the caller unchanged, as in the other int32_t forms.
  return findList<uint16_t>({handle, kFour, {src, width, height, stride}, capacity, Threads::kMany},
                            {count, sizes, boxes, points, maxPoints}, {variations, ids, counters, polarities});
}

int32_t orxMserExtNN8u8STC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                           uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                           uint16_t* points, uint32_t* variations, int8_t* polarities, uint32_t* ids,
                           uint32_t* counters) {
  // The per-region group is the one of orxMserExtu8_v2STC; only kEight differs.
  return findList<uint16_t>({handle, kEight, {src, width, height, stride}, capacity, Threads::kOne},
                            {count, sizes, boxes, points, maxPoints}, {variations, ids, counters, polarities});
}

int32_t orxMserExtNN8u8MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                           uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* sizes, uint32_t maxPoints,
                           uint16_t* points, uint32_t* variations, int8_t* polarities, uint32_t* ids,
                           uint32_t* counters) {
  // This combines kEight with Threads::kMany, the last of the four variants that share this
  // signature.
  return findList<uint16_t>({handle, kEight, {src, width, height, stride}, capacity, Threads::kMany},
                            {count, sizes, boxes, points, maxPoints}, {variations, ids, counters, polarities});
}

int32_t orxMserExtu8_v3STC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                           uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* starts, uint32_t* sizes,
                           uint32_t pathSize, uint16_t* path, uint32_t* variations, int8_t* polarities, uint32_t* ids,
                           uint32_t* counters) {
  // findPaths has no template argument, as the path is uint16_t in both forms. The starts slot
  // follows boxes, and path and pathSize stand where the list forms have points and maxPoints.
  // starts and sizes are both uint32_t pointers and come in the opposite order in the parameters,
  // so a plain copy of that order would exchange them silently.
  return findPaths({handle, kFour, {src, width, height, stride}, capacity, Threads::kOne},
                   {count, sizes, boxes, starts, path, pathSize}, {variations, ids, counters, polarities});
}

int32_t orxMserExtu8_v3MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                           uint32_t capacity, uint32_t* count, uint16_t* boxes, uint32_t* starts, uint32_t* sizes,
                           uint32_t pathSize, uint16_t* path, uint32_t* variations, int8_t* polarities, uint32_t* ids,
                           uint32_t* counters) {
  // The same slots as in the ST twin, with starts again moved behind sizes and boxes.
  return findPaths({handle, kFour, {src, width, height, stride}, capacity, Threads::kMany},
                   {count, sizes, boxes, starts, path, pathSize}, {variations, ids, counters, polarities});
}

int32_t orxMserSplitExtu8STC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                             uint32_t maxPoints, uint16_t* pointsMinus, uint16_t* pointsPlus, uint32_t capacity,
                             uint32_t* countMinus, uint32_t* sizesMinus, uint16_t* boxesMinus,
                             uint32_t* variationsMinus, uint32_t* idsMinus, uint32_t* countersMinus,
                             uint32_t* countPlus, uint32_t* sizesPlus, uint16_t* boxesPlus, uint32_t* variationsPlus,
                             uint32_t* idsPlus, uint32_t* countersPlus) {
  // The minus and the plus side each get a pair of groups: their lists, then their per-region
  // values. Both sides are given the same maxPoints, and the one capacity in the run group serves
  // the whole call. No polarities are passed, since the side a region is listed on already tells
  // them apart.
  return findSplit(
      {handle, kFour, {src, width, height, stride}, capacity, Threads::kOne},
      {{countMinus, sizesMinus, boxesMinus, pointsMinus, maxPoints}, {variationsMinus, idsMinus, countersMinus}},
      {{countPlus, sizesPlus, boxesPlus, pointsPlus, maxPoints}, {variationsPlus, idsPlus, countersPlus}});
}

int32_t orxMserSplitExtu8MTC(void* handle, const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                             uint32_t maxPoints, uint16_t* pointsMinus, uint16_t* pointsPlus, uint32_t capacity,
                             uint32_t* countMinus, uint32_t* sizesMinus, uint16_t* boxesMinus,
                             uint32_t* variationsMinus, uint32_t* idsMinus, uint32_t* countersMinus,
                             uint32_t* countPlus, uint32_t* sizesPlus, uint16_t* boxesPlus, uint32_t* variationsPlus,
                             uint32_t* idsPlus, uint32_t* countersPlus) {
  // Minus must stay the second argument and plus the third: both have the same shape, so exchanged
  // sides would still compile.
  return findSplit(
      {handle, kFour, {src, width, height, stride}, capacity, Threads::kMany},
      {{countMinus, sizesMinus, boxesMinus, pointsMinus, maxPoints}, {variationsMinus, idsMinus, countersMinus}},
      {{countPlus, sizesPlus, boxesPlus, pointsPlus, maxPoints}, {variationsPlus, idsPlus, countersPlus}});
}

}  // namespace orx
