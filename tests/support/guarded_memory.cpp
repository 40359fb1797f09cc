/*
 * Hands out memory whose edges are watched, and lends it in place of the library's scratch
 * buffers. GuardedMemory fills what surrounds the data with a pattern, and surroundingsIntact
 * tells whether that has changed near the data. GuardedScratch points the library's three scratch
 * hooks at itself while it lives, keeps lent buffers in a map under their addresses, and checks
 * the surroundings of a buffer when it comes back.
 */
#include "tests/support/guarded_memory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "orvix/runtime.h"
#include "support/arithmetic.h"
#include "support/scratch.h"

namespace orx::test {
namespace {

constexpr int kPattern = 0xdb;
constexpr size_t kCheckedMargin = 256;  // A stray write lands near the buffer; checking whole pages would be slow.
constexpr uint64_t kLargestScratch = uint64_t{1} << 30;

const size_t kPageSize = sysconf(_SC_PAGESIZE);

// Reads bytes that the constructor has poisoned, which the sanitizer would otherwise report.
[[gnu::no_sanitize_address]] bool holdsPattern(const std::byte* begin, const std::byte* end) {
  while (begin != end && *begin == std::byte{kPattern}) ++begin;
  return begin == end;
}

std::byte* mapBetweenGuards(size_t size) {
  void* mapping = mmap(nullptr, size + 2 * kPageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  std::byte* const pages = static_cast<std::byte*>(mapping) + kPageSize;
  return mprotect(pages, size, PROT_READ | PROT_WRITE) == 0 ? pages : nullptr;
}

}  // namespace

GuardedMemory::GuardedMemory(size_t size, size_t alignment, GuardSide side)
    : shared_(side == GuardSide::kShared), size_(size), pagesSize_(roundUp(std::max<size_t>(size, 1), kPageSize)) {
  pages_ = shared_ ? static_cast<std::byte*>(orxMemAlloc(pagesSize_, 4096)) : mapBetweenGuards(pagesSize_);
  if (!pages_) throw std::bad_alloc();
  // With 4096-byte pages, 100 bytes at an alignment of 16 start at 3996 / 16 * 16 = 3984, which
  // leaves 12 patterned bytes before the guard page.
  data_ = side == GuardSide::kAfter ? pages_ + (pagesSize_ - size) / alignment * alignment : pages_;

  std::byte* const end = data_ + size;
  // The pattern has to be written before the poisoning, as a memset into poisoned bytes would
  // itself be reported.
  std::memset(pages_, kPattern, data_ - pages_);
  std::memset(end, kPattern, pages_ + pagesSize_ - end);
  ASAN_POISON_MEMORY_REGION(pages_, data_ - pages_);
  ASAN_POISON_MEMORY_REGION(end, pages_ + pagesSize_ - end);
}

GuardedMemory::~GuardedMemory() {
  ASAN_UNPOISON_MEMORY_REGION(pages_, pagesSize_);
  if (shared_) {
    orxMemFree(pages_);
  } else {
    munmap(pages_ - kPageSize, pagesSize_ + 2 * kPageSize);
  }
}

bool GuardedMemory::surroundingsIntact() const {
  const std::byte* const end = data_ + size_;
  return holdsPattern(std::max(pages_, data_ - kCheckedMargin), data_) &&
         holdsPattern(end, std::min<const std::byte*>(pages_ + pagesSize_, end + kCheckedMargin));
}

GuardedScratch::GuardedScratch(GuardSide side, uint8_t garbage)
    : side_(side),
      garbage_(garbage),
      originalAligned_(orxGetScratchBufferAligned_),
      originalUnaligned_(orxGetScratchBufferUnaligned_),
      originalRelease_(orxReleaseScratchBuffer_) {
  // The hooks are plain function pointers and cannot capture this, so they reach the object
  // through a static pointer.
  current_ = this;
  orxGetScratchBufferAligned_ = [](uint64_t size, uint64_t alignment) { return current_->lend(size, alignment); };
  orxGetScratchBufferUnaligned_ = [](uint64_t size) { return current_->lend(size, 1); };
  orxReleaseScratchBuffer_ = [](void* buffer) { current_->takeBack(buffer); };
}

GuardedScratch::~GuardedScratch() {
  orxGetScratchBufferAligned_ = originalAligned_;
  orxGetScratchBufferUnaligned_ = originalUnaligned_;
  orxReleaseScratchBuffer_ = originalRelease_;
}

void GuardedScratch::refuseBorrow(int number) {
  borrows_ = 0;
  refused_ = number;
}

void* GuardedScratch::lend(uint64_t size, uint64_t alignment) {
  const std::lock_guard lock(mutex_);
  // Refused borrows are counted too. A refused_ of -1 matches none, as the count starts at 0.
  if (borrows_++ == refused_ || size > kLargestScratch) return nullptr;

  // The key is the buffer's address, which is known only once the node exists.
  std::map<void*, GuardedMemory> fresh;
  // GuardedMemory can be neither copied nor moved, so it is built inside a map node, which then
  // changes maps without moving it.
  fresh.try_emplace(nullptr, size, alignment, side_);
  auto node = fresh.extract(nullptr);
  void* const buffer = node.key() = node.mapped().data();
  std::memset(buffer, garbage_, size);
  lent_.insert(std::move(node));
  return buffer;
}

void GuardedScratch::takeBack(void* buffer) {
  if (!buffer) return;
  const std::lock_guard lock(mutex_);
  const auto node = lent_.extract(buffer);
  // An address that was not lent gives an empty node. Otherwise the buffer is freed when node goes
  // out of scope.
  misused_ |= !node || !node.mapped().surroundingsIntact();
}

}  // namespace orx::test
