// Memory in which a stray access shows: as a fault, or as a changed pattern.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace orx::test {

enum class GuardSide {
  kBefore,
  kAfter,
  kShared,  // No guard page: the memory is a block of orxMemAlloc, with the pattern after it.
};

// `size` bytes that touch an inaccessible page on one side, as nearly as the alignment allows. What is left of
// their pages holds a pattern, and is poisoned under the address sanitizer.
class GuardedMemory {
 public:
  GuardedMemory(size_t size, size_t alignment, GuardSide side);
  ~GuardedMemory();
  GuardedMemory(const GuardedMemory&) = delete;
  GuardedMemory& operator=(const GuardedMemory&) = delete;

  std::byte* data() const { return data_; }
  size_t size() const { return size_; }
  bool surroundingsIntact() const;

 private:
  bool shared_;
  size_t size_;
  size_t pagesSize_;
  std::byte* pages_;
  std::byte* data_;
};

// Replaces the library's scratch lender while it lives. Every buffer is guarded and filled with `garbage`.
class GuardedScratch {
 public:
  explicit GuardedScratch(GuardSide side = GuardSide::kAfter, uint8_t garbage = 0xa5);
  ~GuardedScratch();
  GuardedScratch(const GuardedScratch&) = delete;
  GuardedScratch& operator=(const GuardedScratch&) = delete;

  // Starts counting borrows anew, and refuses the one with that number (from 0); none when it is negative.
  void refuseBorrow(int number);

  int borrows() const { return borrows_; }
  size_t outstanding() const { return lent_.size(); }
  // A buffer was overrun, or something was given back that had not been lent.
  bool misused() const { return misused_; }

 private:
  void* lend(uint64_t size, uint64_t alignment);
  void takeBack(void* buffer);

  static inline GuardedScratch* current_ = nullptr;

  GuardSide side_;
  uint8_t garbage_;
  std::mutex mutex_;
  std::map<void*, GuardedMemory> lent_;
  int borrows_ = 0;
  int refused_ = -1;
  bool misused_ = false;
  void* (*originalAligned_)(uint64_t, uint64_t);
  void* (*originalUnaligned_)(uint64_t);
  void (*originalRelease_)(void*);
};

}  // namespace orx::test
