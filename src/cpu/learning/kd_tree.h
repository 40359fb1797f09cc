// A k-d tree over descriptors scaled to unit length, searched best branch first.
#pragma once

#include "cpu/matching/vectors.h"
#include "orvix/learning.h"
#include "support/heap_owner.h"

namespace orx::learning {

struct KDTreeItem {
  const int8_t* vec;  // In the caller's array.
  float invLen;

  float component(Index dim) const { return invLen * static_cast<float>(vec[dim]); }
};

struct KDTreeDataset {
  int32_t count;
  HeapArray<KDTreeItem> items;
};

struct KDTreeNode {
  int32_t dim;          // In a leaf, the point.
  float split;          // Values below it are on the left.
  int32_t left, right;  // -1 in a leaf.
};

struct KDTreeNodePool {
  int32_t count;
  HeapArray<KDTreeNode> nodes;
};

// A branch's node or a result's point, with its distance.
struct KDTreeEntry {
  int32_t index;
  float distance;
};

// The branches that a query has passed by: a binary heap in entries 1 to `count`, the nearest first.
struct heaplocal {
  HeapArray<KDTreeEntry> entries;
  int32_t capacity;
  int32_t count;
};

// The nearest points so far, by distance and then by index.
struct KDTreeResult {
  HeapArray<KDTreeEntry> entries;
  int32_t capacity;
  int32_t last;  // -1 when empty.

  bool full() const { return last + 1 == capacity; }
  float worst() const { return entries[last].distance; }
};

struct KDTreeQuery {
  KDTreeItem point;
  int32_t maxChecks;
  int32_t checks;
  KDTreeResult result;
};

// Stamps count down from here, so that none equals a point's index.
inline constexpr int32_t kFirstStamp = -1000;

struct KDTrees36s8f32 {
  // During the build, the points in the order of the leaves. After it, the stamp of each point's last query.
  HeapArray<int32_t> order;
  int32_t stamp;
  int32_t size;
  HeapArray<float> mean, var, samples;  // Only during the build.
  int32_t root;
  HeapObject<heaplocal> heap;
  HeapObject<KDTreeNodePool> pool;
  const KDTreeDataset* dataset;
  int32_t maxNeighbours;
  uint64_t visited;    // The nodes that the last query reached.
  float initialWorst;  // The bound on branches while the result is not full.
};

// Those that return a bool fail only for lack of memory.
ORX_EXPORT bool KDTrees36s8f32_Init(KDTrees36s8f32* tree, int32_t numPoints);
// Frees all but the node pool.
ORX_EXPORT void KDTrees36s8f32_clear(KDTrees36s8f32* tree);
ORX_EXPORT bool KDTrees36s8f32_buildIndex(KDTrees36s8f32* tree, const KDTreeDataset* dataset);
// Shuffles the points and divides them into nodes, numbered in pre-order.
ORX_EXPORT bool KDTrees36s8f32_divideTree(KDTrees36s8f32* tree);
// Sets `mean` and `var` (sums of squared deviations) from up to 101 of the points at positions `first` to `last`.
ORX_EXPORT void KDTrees36s8f32_compMeanVar(KDTrees36s8f32* tree, int32_t first, int32_t last);
// One of the five dimensions with the greatest `var`, at random.
ORX_EXPORT int32_t KDTrees36s8f32_selectDivision(const KDTrees36s8f32* tree);

// Fills the query's result, which is empty and has room for at least one point.
ORX_EXPORT void KDTrees36s8f32_getNeighbors(KDTrees36s8f32* tree, KDTreeQuery* query);
// Descends from a branch to its nearest leaf, and checks that leaf's point.
ORX_EXPORT void KDTrees36s8f32_searchLevel(KDTrees36s8f32* tree, KDTreeQuery* query, KDTreeEntry branch);

// Does nothing when the heap is full.
ORX_EXPORT void heaplocal_insert(heaplocal* heap, KDTreeEntry entry);
// Sifts the entry at that position down.
ORX_EXPORT void heaplocal_heapify(heaplocal* heap, int32_t position);
// False when the heap is empty.
ORX_EXPORT bool heaplocal_popMin(heaplocal* heap, KDTreeEntry* entry);

}  // namespace orx::learning

struct orxKDTreeHandle {
  orx::HeapObject<orx::learning::KDTrees36s8f32> tree;
  orx::HeapObject<orx::learning::KDTreeDataset> dataset;
};
