/*
 * Drives the MSER entries with drawn images, limits and criteria. Search draws what a run needs,
 * makes the handle and hands out output arrays, and the samples arrange these in the order their
 * entry takes. The handle lives as long as the Search, so it is released after the call.
 */
#include "tests/mser/handle.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

template <class Entry>
void initSample(Sample& s, Entry entry) {
  // 51 x 6 is the least size for which a handle is made.
  const auto [width, height] = s.size({51, 6});
  void* handle = nullptr;
  s.call(entry, width, height, 2, 10, 1000, 0.5f, 0.2f, &handle);
  orxMserRelease(handle);
}

ORX_SAMPLE(MserInit) { initSample(s, orxMserInit); }
ORX_SAMPLE(MserNN8Init) { initSample(s, orxMserNN8Init); }
ORX_SAMPLE(MserRelease) {
  // The owner gives up the handle here, as the sampled call itself frees it.
  void* const handle = makeMser(51, 6, {2, 10, 100, 0.5f, 0.2f}).release();
  s.call(orxMserRelease, handle);
  if (s.spoilt()) orxMserRelease(handle);
}

// The image, handle and capacities of a run, and its output arrays.
struct Search {
  // The members are initialised in this order and later ones use size and alignment, so the order
  // must be kept.
  Sample& s;
  mser::Neighbourhood neighbourhood = mser::kFour;
  Size size = s.size({4, 4});
  uint32_t alignment = s.pick({1, 32});  // Aligned rows are read in place.
  // With alignment 32 a width of 70 gets a stride of 96.
  Buffer<uint8_t> src = s.input<uint8_t>(
      size.width, size.height, {.stride = alignment > 1 ? roundUp(size.width, alignment) : 0, .alignment = alignment});
  uint32_t capacity = s.typical() ? 4000 : s.pick({200, 5});
  uint32_t maxPoints = s.pick({8, 2, 1}) * size.width * size.height;
  // Images go down to 4 x 4, but a handle needs at least 51 x 6; it may be larger than the image.
  MserHandle handle = makeMser(
      std::max(size.width, 51u), std::max(size.height, 6u),
      {s.pick({2, 1, 9}), s.pick({30u, 0u, 4u}), s.pick({14400u, 300u}), s.pick({0.25f, 50.f}), s.pick({0.2f, 0.f})},
      neighbourhood);

  uint32_t* count() { return s.output<uint32_t>(1); }
  uint16_t* boxes() { return s.output<uint16_t>(4 * capacity); }
  template <class T = uint32_t>
  T* perRegion() {
    return s.output<T>(capacity);
  }
  template <class T = uint16_t>
  T* points() {
    return s.output<T>(2 * maxPoints);
  }

  template <class Entry, class... Rest>
  void call(Entry entry, Rest... rest) {
    s.mayFail("the capacities may be too small");
    s.call(entry, handle.get(), src, size.width, size.height, src.stride, rest...);
  }
  // Appends variations, polarities, ids and counters, in that order; Polarity is int32_t for
  // orxMserExtu8 and int8_t for the other forms.
  template <class Polarity, class Entry, class... Rest>
  void callWithDetails(Entry entry, Rest... rest) {
    call(entry, rest..., perRegion(), perRegion<Polarity>(), perRegion(), perRegion());
  }
};

void plainSample(Search r, decltype(orxMseru8_v2) entry) {
  r.call(entry, r.capacity, r.count(), r.boxes(), r.perRegion(), r.maxPoints, r.points());
}

void detailedSample(Search r, decltype(orxMserExtu8_v2) entry) {
  r.callWithDetails<int8_t>(entry, r.capacity, r.count(), r.boxes(), r.perRegion(), r.maxPoints, r.points());
}

ORX_SAMPLE(Mseru8_v2) { plainSample({s}, orxMseru8_v2); }
ORX_SAMPLE(MserNN8u8) { plainSample({s, mser::kEight}, orxMserNN8u8); }
ORX_SAMPLE(MserExtu8_v2) { detailedSample({s}, orxMserExtu8_v2); }
ORX_SAMPLE(MserExtNN8u8) { detailedSample({s, mser::kEight}, orxMserExtNN8u8); }

ORX_SAMPLE(Mseru8) {
  Search r{s};
  r.call(orxMseru8, r.capacity, r.count(), r.perRegion(), r.maxPoints, r.points<uint32_t>());
}

ORX_SAMPLE(MserExtu8) {
  Search r{s};
  r.callWithDetails<int32_t>(orxMserExtu8, r.capacity, r.count(), r.perRegion(), r.points<uint32_t>(), r.maxPoints);
}

ORX_SAMPLE(MserExtu8_v3) {
  Search r{s};
  // orxMserExtu8_v3 refuses any other size of the path array.
  const uint32_t pathSize = 4 * r.size.width * r.size.height;
  s.withoutScratch(WithoutScratch::kUnspecified, {0});
  r.callWithDetails<int8_t>(orxMserExtu8_v3, r.capacity, r.count(), r.boxes(), r.perRegion(), r.perRegion(), pathSize,
                            s.output<uint16_t>(pathSize));
}

ORX_SAMPLE(MserSplitExtu8) {
  Search r{s};
  // Bright and dark get separate counts and arrays, with both point arrays in front; there is no
  // polarity array, so callWithDetails does not fit.
  r.call(orxMserSplitExtu8, r.maxPoints, r.points(), r.points(), r.capacity, r.count(), r.perRegion(), r.boxes(),
         r.perRegion(), r.perRegion(), r.perRegion(), r.count(), r.perRegion(), r.boxes(), r.perRegion(), r.perRegion(),
         r.perRegion());
}

}  // namespace
}  // namespace orx::test
