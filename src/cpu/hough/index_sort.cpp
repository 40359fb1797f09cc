// A three-way quicksort of indices by descending key.
#include <algorithm>
#include <optional>
#include <utility>

#include "cpu/hough/circles.h"

namespace orx::hough {
namespace {

using Range = std::span<int32_t>;

class IndexSorter {
 public:
  explicit IndexSorter(const int32_t* keys) : keys_(keys) {}

  // Only the smaller part is sorted by recursion, which therefore goes at most 31 calls deep.
  void sort(Range range) const {
    while (range.size() > kLongestInsertion) {
      std::iter_swap(range.data(), pivotOf(range));
      const auto parts = partition(range);
      if (!parts) break;  // Nothing moved, so the range is taken to be nearly sorted.
      auto [smaller, larger] = *parts;
      if (smaller.size() > larger.size()) std::swap(smaller, larger);
      sort(smaller);
      range = larger;
    }
    insertionSort(range);
  }

 private:
  static constexpr size_t kLongestInsertion = 7;
  static constexpr Index kShortestNinther = 41;

  int32_t key(const int32_t* element) const { return keys_[*element]; }

  void insertionSort(Range range) const {
    for (int32_t& element : range) {
      for (int32_t* p = &element; p != range.data() && key(p - 1) < key(p); --p) std::iter_swap(p - 1, p);
    }
  }

  int32_t* median(int32_t* a, int32_t* b, int32_t* c) const {
    if (key(a) > key(b)) return key(b) > key(c) ? b : key(a) > key(c) ? c : a;
    return key(c) > key(b) ? b : key(a) > key(c) ? a : c;
  }

  int32_t* pivotOf(Range range) const {
    const Index count = std::ssize(range), d = count / 8;
    int32_t *const first = range.data(), *const middle = first + count / 2, *const last = &range.back();
    if (count < kShortestNinther) return median(first, middle, last);
    return median(median(first, first + d, first + 2 * d), median(middle - d, middle, middle + d),
                  median(last - 2 * d, last - d, last));
  }

  // Splits around the first element into the greater and the smaller keys; nothing when no element had to move.
  // During the scan, keys equal to the pivot gather before `a` and after `d`, and `b` to `c` are yet to be seen.
  std::optional<std::pair<Range, Range>> partition(Range range) const {
    int32_t *const first = range.data(), *const end = first + range.size();
    int32_t *a = first + 1, *b = a, *c = end - 1, *d = c;
    const int32_t pivot = key(first);
    bool crossed = false;
    while (true) {
      for (; b <= c && key(b) >= pivot; ++b) {
        if (key(b) == pivot) std::iter_swap(a++, b);
      }
      for (; c >= b && key(c) <= pivot; --c) {
        if (key(c) == pivot) std::iter_swap(c, d--);
      }
      if (b >= c) break;
      std::iter_swap(b++, c--);
      crossed = true;
    }
    if (!crossed && a == first + 1 && d == end - 1) return std::nullopt;

    const Index greater = b - a, smaller = d - c;
    const Index left = std::min(a - first, greater), right = std::min(end - 1 - d, smaller);
    std::swap_ranges(first, first + left, b - left);
    std::swap_ranges(b, b + right, end - right);
    return std::pair(range.first(greater), range.last(smaller));
  }

  const int32_t* keys_;
};

}  // namespace

void _houghSortDescent32s(int32_t* indices, int32_t count, const int32_t* keys) {
  if (count > 1) IndexSorter(keys).sort(Range(indices, count));
}

}  // namespace orx::hough
