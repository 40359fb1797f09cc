/*
 * Builds a k-d tree over a caller's descriptors, and creates and destroys the handle that owns it.
 * Creation wraps the vectors as items, then calls Init for the node pool and buildIndex for the
 * rest, in that order, because the build writes into the pool. The build shuffles the point order
 * and takes ranges of it from an explicit stack. A range of one point becomes a leaf; a longer one
 * is sampled, given a dimension and a split, and partitioned in place into two further ranges. The
 * order array and the heap stay allocated for the queries.
 */
#include <numeric>

#include "catalogue/learning.h"
#include "cpu/learning/kd_tree.h"
#include "support/log.h"
#include "support/numeric.h"

namespace orx {
namespace learning {
namespace {

constexpr Index kDims = matching::kDescriptorLength;
constexpr Index kMaxSamples = 101;
// A tree of n points has 2n - 1 nodes, and at this limit the 2n that are allocated still fit an
// int32_t. So does first + last + 1 in partition.
constexpr int32_t kMaxPoints = INT32_MAX / 2;  // Their nodes are numbered in 32 bits.
constexpr int32_t kSeed = 100;

int32_t randomBelow(int32_t count) { return saturate<int32_t>(randValue(0) * 0x1p-31 * count); }

// Positions in `order` that are still to be divided, and where their node's index goes.
struct Range {
  int32_t first, last;
  // Points into the parent's node or at the tree's root. The build never resizes the pool, so the
  // pointer stays valid.
  int32_t* link;
};

// It grows: skewed data can make a tree as deep as it has points.
class RangeStack {
 public:
  bool empty() const { return count_ == 0; }
  Range pop() { return ranges_[--count_]; }

  [[nodiscard]] bool push(Range range) {
    if (count_ == capacity_) {
      const Index capacity = std::max<Index>(2 * capacity_, 32);
      HeapArray<Range> larger = makeHeapArray<Range>(capacity);
      if (!larger) return false;
      std::copy_n(ranges_.get(), count_, larger.get());
      ranges_ = std::move(larger);
      capacity_ = capacity;
    }
    ranges_[count_++] = range;
    return true;
  }

 private:
  HeapArray<Range> ranges_;
  Index capacity_ = 0, count_ = 0;
};

// Moves the node's left points before its right ones, and returns the position of the first right one. When all are
// on one side, that is the middle.
int32_t partition(KDTrees36s8f32& tree, const KDTreeNode& node, int32_t first, int32_t last) {
  int32_t i = first;
  // Positions before i hold left points and those after j right ones. With components 3, 1, 5, 2
  // and a split of 2.75, 3 changes places with 2, then 2 and 1 are passed, 5 stays, and the result
  // is position 2.
  for (int32_t j = last; i <= j;) {
    if (tree.dataset->items[tree.order[i]].component(node.dim) < node.split) {
      ++i;
    } else {
      std::swap(tree.order[i], tree.order[j--]);
    }
  }
  // Without the middle, a range of equal points would leave one side empty and never shrink. For
  // positions 4 to 7 it is 6, which gives 4 to 5 and 6 to 7.
  return i == first || i == last + 1 ? (first + last + 1) / 2 : i;
}

void freeBuildBuffers(KDTrees36s8f32& tree) {
  tree.mean.reset();
  tree.var.reset();
  tree.samples.reset();
}

}  // namespace

bool KDTrees36s8f32_Init(KDTrees36s8f32* tree, int32_t numPoints) {
  *tree = {};
  tree->stamp = kFirstStamp;
  tree->initialWorst = 123663.0f;
  tree->pool = makeHeapObject<KDTreeNodePool>();
  ORX_CHECK_AS("KDTrees36s8f32_tree->pool", tree->pool, false);
  // Too many points leave the array null and so end like a failed allocation.
  if (numPoints <= kMaxPoints) tree->pool->nodes = makeHeapArray<KDTreeNode>(2 * numPoints);
  if (!tree->pool->nodes) {
    tree->pool.reset();
    ORX_LOG_ERROR("%s", "NULL storage pointer\n");
    return false;
  }
  return true;
}

void KDTrees36s8f32_clear(KDTrees36s8f32* tree) {
  freeBuildBuffers(*tree);
  tree->order.reset();
  tree->heap.reset();
  tree->dataset = nullptr;
  tree->maxNeighbours = 0;
}

bool KDTrees36s8f32_buildIndex(KDTrees36s8f32* tree, const KDTreeDataset* dataset) {
  KDTrees36s8f32_clear(tree);
  tree->size = dataset->count;
  tree->stamp = kFirstStamp;
  // An empty tree has no heap or order, and the query returns early for it.
  if (tree->size == 0) return true;

  tree->dataset = dataset;
  tree->heap = makeHeapObject<heaplocal>();
  // One more than the points, because the heap leaves entry 0 unused.
  if (tree->heap) *tree->heap = {makeHeapArray<KDTreeEntry>(tree->size + 1), tree->size + 1, 0};
  tree->order = makeHeapArray<int32_t>(tree->size);
  tree->mean = makeHeapArray<float>(kDims);
  tree->var = makeHeapArray<float>(kDims);
  tree->samples = makeHeapArray<float>(kMaxSamples * kDims);
  const bool built = tree->heap && tree->heap->entries && tree->order && tree->mean && tree->var && tree->samples &&
                     KDTrees36s8f32_divideTree(tree);
  freeBuildBuffers(*tree);
  if (!built) KDTrees36s8f32_clear(tree);
  return built;
}

bool KDTrees36s8f32_divideTree(KDTrees36s8f32* tree) {
  int32_t* const order = tree->order.get();
  std::iota(order, order + tree->size, 0);
  randValue(kSeed);
  // compMeanVar reads the first positions of a range, so this shuffle is what makes them a random
  // sample.
  for (int32_t p = tree->size - 1; p >= 0; --p) std::swap(order[p], order[randomBelow(p + 1)]);

  RangeStack pending;
  if (!pending.push({0, tree->size - 1, &tree->root})) return false;
  while (!pending.empty()) {
    const auto [first, last, link] = pending.pop();
    *link = tree->pool->count++;
    KDTreeNode& node = tree->pool->nodes[*link];
    if (first == last) {
      node = {order[last], 0, -1, -1};
      continue;
    }
    KDTrees36s8f32_compMeanVar(tree, first, last);
    node.dim = KDTrees36s8f32_selectDivision(tree);
    node.split = tree->mean[node.dim];
    const int32_t middle = partition(*tree, node, first, last);
    // The left range goes on last and comes off first, which gives the pre-order numbering.
    if (!pending.push({middle, last, &node.right}) || !pending.push({first, middle - 1, &node.left})) return false;
  }
  return true;
}

void KDTrees36s8f32_compMeanVar(KDTrees36s8f32* tree, int32_t first, int32_t last) {
  const Image samples(tree->samples.get(), kDims, std::min<Index>(last - first + 1, kMaxSamples));
  float *const mean = tree->mean.get(), *const var = tree->var.get();
  std::fill_n(mean, kDims, 0);
  std::fill_n(var, kDims, 0);
  for (Index i = 0; i < samples.height; ++i) {
    const KDTreeItem item = tree->dataset->items[tree->order[first + i]];
    for (Index d = 0; d < kDims; ++d) {
      samples(d, i) = item.component(d);
      mean[d] += samples(d, i);
    }
  }
  const float inverseCount = 1.0f / static_cast<float>(samples.height);
  for (Index d = 0; d < kDims; ++d) mean[d] *= inverseCount;
  for (Index i = 0; i < samples.height; ++i) {
    // Not divided by the count, since selectDivision only compares these sums with one another.
    for (Index d = 0; d < kDims; ++d) var[d] += (samples(d, i) - mean[d]) * (samples(d, i) - mean[d]);
  }
}

int32_t KDTrees36s8f32_selectDivision(const KDTrees36s8f32* tree) {
  constexpr int32_t kCandidates = 5;
  const auto wider = [tree](int32_t a, int32_t b) { return tree->var[a] > tree->var[b]; };
  int32_t widest[kCandidates];
  for (int32_t d = 0; d < kDims; ++d) {
    if (d >= kCandidates && !wider(d, widest[kCandidates - 1])) continue;
    // The list stays sorted by falling variance. Once it has five entries, a new dimension
    // replaces the fifth and then moves up past the smaller ones.
    int32_t place = std::min(d, kCandidates - 1);
    for (; place > 0 && wider(d, widest[place - 1]); --place) widest[place] = widest[place - 1];
    widest[place] = d;
  }
  return widest[randomBelow(kCandidates)];
}

}  // namespace learning

int32_t orxKDTreeCreate36s8f32C(const int8_t* vectors, const float* invLengths, int32_t numVectors,
                                orxKDTreeHandle** handle) {
  using namespace learning;
  *handle = nullptr;
  HeapObject<orxKDTreeHandle> made = makeHeapObject<orxKDTreeHandle>();
  if (!made) return 1;
  auto& [tree, dataset] = *made;
  dataset = makeHeapObject<KDTreeDataset>();
  if (dataset) *dataset = {numVectors, makeHeapArray<KDTreeItem>(numVectors)};
  tree = makeHeapObject<KDTrees36s8f32>();
  if (!dataset || !dataset->items || !tree) return 1;

  // The items point into `vectors`, so that array must outlive the handle. The inverse lengths are
  // copied.
  for (Index i = 0; i < numVectors; ++i) dataset->items[i] = {vectors + kDims * i, invLengths[i]};
  if (!KDTrees36s8f32_Init(tree.get(), numVectors) || !KDTrees36s8f32_buildIndex(tree.get(), dataset.get())) return -1;
  *handle = made.release();
  return 0;
}

int32_t orxKDTreeDestroy36s8f32C(orxKDTreeHandle* handle) {
  HeapObject<orxKDTreeHandle>(handle).reset();
  return 0;
}

}  // namespace orx
