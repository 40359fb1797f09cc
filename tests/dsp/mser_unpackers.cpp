// The fake DSP's side of the region extractors' handles. The DSP keeps the objects and gives out their numbers.
#include "tests/dsp/mser_unpackers.h"
#include "catalogue/mser.h"
#include "dsp/mser.h"
#include "tests/dsp/visit.h"

namespace orx {
namespace {

// An extraction needs a handle of the DSP, made and released on the DSP.
const bool together =
    test::sweepTogether({"orxMserInit", "orxMserNN8Init", "orxMserRelease", "orxMseru8", "orxMserExtu8", "orxMseru8_v2",
                         "orxMserNN8u8", "orxMserExtu8_v2", "orxMserExtNN8u8", "orxMserExtu8_v3", "orxMserSplitExtu8"});

using Initialiser = decltype(&orxMserInitFxpC);

// Shared by both initialisers, which differ only in the CPU function that does the work and in the
// name that is recorded.
int32_t initialise(const char* function, Initialiser initialiser, uint64_t domainHandle, uint32_t width,
                   uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize, float maxVar, float minDiv,
                   uint32_t* madeHandle, int32_t* made) {
  // Both outputs are listed with the values they arrive with, so this must come before anything is
  // written to them.
  test::Visit visit(function, domainHandle,
                    {width, height, delta, minSize, maxSize, maxVar, minDiv, *madeHandle, *made});
  // Tested before begin(), so the number is reported even when the call's answer is scripted. No
  // object exists behind it, and a later release needs a scripted answer too.
  if (test::mserDsp.numberToTell) {
    *made = 1;
    *madeHandle = *test::mserDsp.numberToTell;
  } else if (visit.begin()) {
    // The object's address stays on this side; only its 32-bit number goes back.
    void* object = nullptr;
    *made = initialiser(width, height, delta, minSize, maxSize, maxVar, minDiv, &object);
    *madeHandle = test::numberOfNewObject(object);
  }
  // This is the answer of the remote call itself. Whether the extractor could be made is told
  // separately, through `made`.
  return visit.end();
}

}  // namespace

int32_t orvixdsp_orxMserInitQ(uint64_t domainHandle, uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize,
                              uint32_t maxSize, float maxVar, float minDiv, uint32_t* madeHandle, int32_t* made) {
  return initialise(__func__, orxMserInitFxpC, domainHandle, width, height, delta, minSize, maxSize, maxVar, minDiv,
                    madeHandle, made);
}

int32_t orvixdsp_orxMserNN8InitQ(uint64_t domainHandle, uint32_t width, uint32_t height, uint32_t delta,
                                 uint32_t minSize, uint32_t maxSize, float maxVar, float minDiv, uint32_t* madeHandle,
                                 int32_t* made) {
  return initialise(__func__, orxMserNN8InitC, domainHandle, width, height, delta, minSize, maxSize, maxVar, minDiv,
                    madeHandle, made);
}

}  // namespace orx
