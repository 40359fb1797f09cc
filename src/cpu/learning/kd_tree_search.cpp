/*
 * Finds a query's nearest points by searching the k-d tree best branch first. getNeighbors starts
 * at the root; searchLevel descends to one leaf and puts the branches it passes by on the heap.
 * The nearest of them is popped next, until the heap is empty or the checks are spent and the
 * result is full. A fresh stamp for each query marks the points it has checked. The heap, the
 * stamps and the visited count belong to the tree, so queries on one handle must not overlap.
 */
#include "catalogue/learning.h"
#include "cpu/learning/kd_tree.h"
#include "orvix/matching.h"
#include "support/log.h"

namespace orx {
namespace learning {
namespace {

bool precedes(KDTreeEntry a, KDTreeEntry b) {
  return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
}

// A full result drops its last entry.
void offer(KDTreeResult& result, KDTreeEntry entry) {
  if (!result.full()) {
    ++result.last;
  } else if (!precedes(entry, result.entries[result.last])) {
    return;
  }
  KDTreeEntry *const first = result.entries.get(), *const last = first + result.last;
  // With distances 1, 4 and 9 in a full result of three, an entry at 2 takes the place of 4, and 4
  // moves over 9. In a result with room, `last` is the new, unset slot, which the search leaves
  // out.
  KDTreeEntry* const place = std::find_if(first, last, [=](KDTreeEntry other) { return precedes(entry, other); });
  std::copy_backward(place, last, last + 1);
  *place = entry;
}

// Spent checks alone do not end the search: with maxChecks 0 it still goes on until the result is
// full.
bool isExhausted(const KDTreeQuery& query) { return query.checks >= query.maxChecks && query.result.full(); }

void checkPoint(KDTrees36s8f32& tree, KDTreeQuery& query, int32_t point) {
  if (isExhausted(query) || tree.order[point] == tree.stamp) return;
  ++query.checks;
  tree.order[point] = tree.stamp;
  const KDTreeItem item = tree.dataset->items[point];
  KDTreeEntry entry{point, 0};
  orxSumOfSquaredDiffs36xNs8(item.vec, &query.point.vec, item.invLen, &query.point.invLen, 1, &entry.distance);
  offer(query.result, entry);
}

void takeNextStamp(KDTrees36s8f32& tree) {
  // Another decrement would overflow. Zero equals no stamp, so the fill clears the marks before
  // the countdown starts again.
  if (tree.stamp == INT32_MIN) {
    std::fill_n(tree.order.get(), tree.size, 0);
    tree.stamp = kFirstStamp;
  }
  --tree.stamp;
}

}  // namespace

void heaplocal_insert(heaplocal* heap, KDTreeEntry entry) {
  if (heap->count == heap->capacity - 1) return;
  int32_t position = ++heap->count;
  for (; position > 1 && heap->entries[position / 2].distance > entry.distance; position /= 2) {
    heap->entries[position] = heap->entries[position / 2];
  }
  heap->entries[position] = entry;
}

void heaplocal_heapify(heaplocal* heap, int32_t position) {
  for (Index parent = position;;) {
    Index least = parent;
    for (const Index child : {2 * parent, 2 * parent + 1}) {
      if (child <= heap->count && heap->entries[child].distance < heap->entries[least].distance) least = child;
    }
    if (least == parent) return;
    std::swap(heap->entries[parent], heap->entries[least]);
    parent = least;
  }
}

bool heaplocal_popMin(heaplocal* heap, KDTreeEntry* entry) {
  if (heap->count == 0) return false;
  *entry = heap->entries[1];
  // A single entry is swapped with itself, and heapify then finds no child within the count of 0.
  std::swap(heap->entries[1], heap->entries[heap->count--]);
  heaplocal_heapify(heap, 1);
  return true;
}

void KDTrees36s8f32_searchLevel(KDTrees36s8f32* tree, KDTreeQuery* query, KDTreeEntry branch) {
  const KDTreeResult& result = query->result;
  ++tree->visited;
  // The result may have improved since this branch went on the heap, so its distance is tested
  // again.
  if ((result.full() ? result.worst() : tree->initialWorst) < branch.distance) return;

  const KDTreeNode* node = &tree->pool->nodes[branch.index];
  for (; node->left >= 0; ++tree->visited) {
    // The sign picks the nearer child, and the square is added to the other's distance. A
    // component of 0.3 against a split of 0.1 goes right, and the left branch gets 0.04 more.
    const float offset = query->point.component(node->dim) - node->split;
    // A dimension that is split twice on the way counts twice, which makes the search approximate.
    const KDTreeEntry other{offset < 0 ? node->right : node->left, branch.distance + offset * offset};
    if (!result.full() || other.distance < result.worst()) heaplocal_insert(tree->heap.get(), other);
    node = &tree->pool->nodes[offset < 0 ? node->left : node->right];
  }
  checkPoint(*tree, *query, node->dim);
}

void KDTrees36s8f32_getNeighbors(KDTrees36s8f32* tree, KDTreeQuery* query) {
  tree->maxNeighbours = query->result.capacity;
  takeNextStamp(*tree);
  tree->heap->count = 0;
  query->checks = 0;
  KDTreeEntry branch{tree->root, 0};
  do {
    KDTrees36s8f32_searchLevel(tree, query, branch);
  } while (heaplocal_popMin(tree->heap.get(), &branch) && !isExhausted(*query));
}

}  // namespace learning

int32_t orxKDTreeQuery36s8f32C(orxKDTreeHandle* handle, const int8_t* query, float queryInvLen, int32_t maxNeighbours,
                               float maxDist, int32_t maxChecks, const uint8_t* /*reserved*/, uint32_t* numFound,
                               int32_t* indices, float* distances) {
  using namespace learning;
  KDTrees36s8f32& tree = *handle->tree;
  tree.visited = 0;
  *numFound = 0;
  if (tree.size == 0 || maxNeighbours == 0) return 0;

  KDTreeQuery search{{query, queryInvLen}, maxChecks, 0, {nullptr, maxNeighbours, -1}};
  KDTreeResult& result = search.result;
  // No point enters twice in one query, so the tree's size is room enough when maxNeighbours is
  // larger. The result is then never full, and the search runs until the heap is empty.
  result.entries = makeHeapArray<KDTreeEntry>(std::min(maxNeighbours, tree.size));
  ORX_CHECK_AS("newContents != __null", result.entries, -1);
  KDTrees36s8f32_getNeighbors(&tree, &search);

  int32_t count = 0;
  // The entries are sorted, so the first at or beyond maxDist ends the copy. Both are squared
  // distances.
  for (; count <= result.last && result.entries[count].distance < maxDist; ++count) {
    indices[count] = result.entries[count].index;
    distances[count] = result.entries[count].distance;
  }
  *numFound = count;
  return 0;
}

}  // namespace orx
