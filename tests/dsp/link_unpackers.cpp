// The fake DSP's side of the utilities.
#include "tests/dsp/visit.h"
#include "xdsp_rpc/stub_library.h"

namespace orx {
namespace {

// A call that has no effect to show.
int32_t note(const char* function, uint64_t handle, test::Arguments arguments) {
  // The visit goes straight to end() without begin(): the arguments are recorded, no buffer is
  // declared, and the result is whatever end() answers.
  return test::Visit(function, handle, std::move(arguments)).end();
}

}  // namespace

int32_t orvixdsp_registerbuf(void* buffer, int32_t size, int32_t descriptor) {
  // This function takes no session handle, so the call is recorded directly, with 0 in the
  // handle's place. It bypasses Visit, and therefore leaves the prepared answers for later calls.
  test::fakeDsp()->calls.push_back({__func__, 0, {buffer, size, descriptor}});
  return 0;
}

int32_t orvixdsp_probeD4Time(uint64_t handle, uint32_t first, uint32_t second, int64_t* time) {
  // The incoming value of *time is part of the record, so the caller must have set it.
  test::Visit visit(__func__, handle, {first, second, *time});
  // The first number fills the upper half: 1 and 2 give 0x100000002. It is widened before the
  // shift, since shifting a 32-bit value by 32 is undefined. If begin() says no, *time keeps its
  // old value.
  if (visit.begin()) *time = int64_t{first} << 32 | second;
  return visit.end();
}

int32_t orvixdsp_orxUpdateDSPMsgFlagQ(uint64_t handle, uint32_t flag, orxStatus* status) {
  // The status is recorded as the caller left it, before the success below replaces it.
  test::Visit visit(__func__, handle, {flag, *status});
  if (visit.begin()) *status = ORVIX_SUCCESS;
  return visit.end();
}

int32_t orvixdsp_cache_flush_invalidateQ(uint64_t handle, const void* in, uint32_t inLength, void* out,
                                         uint32_t outLength) {
  // Each pointer is followed by its length, and neither block's contents are touched.
  return note(__func__, handle, {in, inLength, out, outLength});
}

int32_t orvixdsp_orxInvalidateOutputBufferQ(uint64_t handle, void* a, uint32_t aLen) {
  return note(__func__, handle, {a, aLen});
}

int32_t orvixdsp_orxInvalidateOutputBuffer2Q(uint64_t handle, void* a, uint32_t aLen, void* b, uint32_t bLen) {
  return note(__func__, handle, {a, aLen, b, bLen});
}

int32_t orvixdsp_orxInvalidateOutputBuffer3Q(uint64_t handle, void* a, uint32_t aLen, void* b, uint32_t bLen, void* c,
                                             uint32_t cLen) {
  // The list grows by one pointer and length for each buffer, in parameter order, so a test can
  // compare it flat.
  return note(__func__, handle, {a, aLen, b, bLen, c, cLen});
}

int32_t orvixdsp_orxInvalidateOutputBuffer4Q(uint64_t handle, void* a, uint32_t aLen, void* b, uint32_t bLen, void* c,
                                             uint32_t cLen, void* d, uint32_t dLen) {
  return note(__func__, handle, {a, aLen, b, bLen, c, cLen, d, dLen});
}

int32_t orvixdsp_orxInvalidateOutputBuffer5Q(uint64_t handle, void* a, uint32_t aLen, void* b, uint32_t bLen, void* c,
                                             uint32_t cLen, void* d, uint32_t dLen, void* e, uint32_t eLen) {
  return note(__func__, handle, {a, aLen, b, bLen, c, cLen, d, dLen, e, eLen});
}

int32_t orvixdsp_orxInvalidateOutputBuffer6Q(uint64_t handle, void* a, uint32_t aLen, void* b, uint32_t bLen, void* c,
                                             uint32_t cLen, void* d, uint32_t dLen, void* e, uint32_t eLen, void* f,
                                             uint32_t fLen) {
  return note(__func__, handle, {a, aLen, b, bLen, c, cLen, d, dLen, e, eLen, f, fLen});
}

}  // namespace orx
