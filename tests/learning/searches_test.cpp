/*
 * Checks the searches and the clustering against answers worked out in plain code or by hand.
 * Points computes exact distances and a full ordering, which the KD tree and the linear search
 * must reproduce, while Tree holds a KD tree handle for its lifetime and wraps the query. The
 * k-means and clustering tests use small vectors whose results can be followed on paper. With
 * glibc and no sanitizer, malloc is replaced for the whole program and can be told which call
 * shall fail, so that a tree build can be broken at each of its allocations in turn.
 */
#include <cmath>
#include <numeric>

#include "cpu/learning/database.h"
#include "cpu/learning/kd_tree.h"
#include "tests/support/testing.h"

// The sanitizers have a malloc of their own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && defined(__GLIBC__)
#define ORX_CAN_FAIL_MALLOC 1
// The number of mallocs that still succeed before one fails; a negative number means that none
// fails. Every malloc in the program counts, so set it directly before the call under test.
static int gMallocsBeforeFailure = -1;
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) noexcept {
  // Starting from 2, two calls succeed and the third returns null. That failing call lowers the
  // counter from 0 to -1, which turns failures off again, and a negative counter is not lowered
  // further.
  return gMallocsBeforeFailure >= 0 && gMallocsBeforeFailure-- == 0 ? nullptr : __libc_malloc(size);
}
#endif

namespace orx::test {
namespace {

using Neighbours = std::vector<int32_t>;

// Descriptors in rows of 36 with their inverse lengths, and the exact arithmetic that the entries
// are compared with.
struct Points {
  Picture<int8_t> values;
  std::vector<float> invLengths;

  explicit Points(Picture<int8_t> rows) : values(std::move(rows)) {
    // dot reads only the values, so it can be used while the inverse lengths are still being
    // filled in.
    for (Index i = 0; i < values.height; ++i) invLengths.push_back(1 / std::sqrt(dot(i, *this, i)));
  }
  double dot(Index i, const Points& other, Index j) const {
    return std::inner_product(&values(0, i), &values(0, i) + 36, &other.values(0, j), 0.0);
  }
  // The squared distance of the two vectors after scaling to unit length, which is 2 - 2 * cosine:
  // 0 for the same direction, 2 at a right angle and 4 for opposite ones.
  double distance(Index i, const Points& other, Index j) const {
    return 2 - 2.0 * invLengths[i] * other.invLengths[j] * dot(i, other, j);
  }
  // All points, the nearest to the other's point j first.
  Neighbours byDistance(const Points& other, Index j) const {
    Neighbours order(values.height);
    std::iota(order.begin(), order.end(), 0);
    // The stable sort leaves equally distant points in index order, which the test with equal data
    // relies on.
    std::ranges::stable_sort(order, {}, [&](Index i) { return distance(i, other, j); });
    return order;
  }
};

Points randomPoints(uint32_t count) { return Points(Picture<int8_t>::random(36, count, -100, 127)); }

struct Tree {
  orxKDTreeHandle* handle = nullptr;
  // Belongs to the latest query and is overwritten by the next. It keeps the length `wanted`, so
  // only the first entries, as many as there are indices returned, hold results.
  std::vector<float> distances;

  explicit Tree(const Points& points) {
    EXPECT_EQ(orxKDTreeCreate36s8f32(points.values, points.invLengths.data(), points.values.height, &handle), 0);
  }
  ~Tree() { EXPECT_EQ(orxKDTreeDestroy36s8f32(handle), 0); }

  // The default limit of 5 lies above the greatest possible distance of 4, so it excludes nothing.
  Neighbours query(const Points& points, Index i, int32_t wanted, int32_t checks, float maxDist = 5) {
    Neighbours indices(wanted);
    distances.resize(wanted);
    uint32_t found = 0;
    EXPECT_EQ(orxKDTreeQuery36s8f32(handle, &points.values(0, i), points.invLengths[i], wanted, maxDist, checks,
                                    nullptr, &found, indices.data(), distances.data()),
              0);
    indices.resize(found);
    return indices;
  }

  // The most left turns on a way down from the node.
  int leftDepth(int32_t index = 0) const {
    const auto& node = handle->tree->pool->nodes[index];
    // A negative `left` marks a leaf. A step to the left adds one and a step to the right adds
    // nothing, so a chain of right turns counts as 0.
    return node.left < 0 ? 0 : std::max(1 + leftDepth(node.left), leftDepth(node.right));
  }
};

ORX_TEST_COLUMNS(KdTree, WithRoomForAllPointsItEqualsBruteForce) {
  const Points points = randomPoints(150), queries = randomPoints(3);
  Tree tree(points);
  tree.handle->tree->stamp = INT32_MIN + 1;  // The stamps run out on the way.
  for (Index q = 0; q < 3; ++q) {
    const Neighbours expected = points.byDistance(queries, q);
    // Asking for 200 neighbours of 150 points must return all 150, sorted, even with a `checks` of
    // 0.
    EXPECT_EQ(tree.query(queries, q, 200, 0), expected);
    EXPECT_NEAR(tree.distances[5], points.distance(expected[5], queries, q), 1e-5);
    // The limit itself is excluded: with the sixth distance as the limit, just the five nearer
    // points remain. It is passed by value, so the query may overwrite `distances`.
    EXPECT_EQ(tree.query(queries, q, 200, 0, tree.distances[5]), Neighbours(&expected[0], &expected[5]));
  }
}

ORX_TEST_COLUMNS(KdTree, TheBudgetBoundsTheWorkAndBuildsRepeat) {
  const Points points = randomPoints(500);
  Tree tree(points), twin(points);
  for (int32_t i = 0; i < 500; i += 7) {
    // Each query is a point of the tree, and must find itself although no budget is given.
    EXPECT_EQ(tree.query(points, i, 1, 0), Neighbours{i});
    // A budget of 20 gives approximate answers, so they agree only if both builds made the same
    // tree from the same data.
    EXPECT_EQ(tree.query(points, i, 4, 20), twin.query(points, i, 4, 20));
  }
  const Override tracing(libLogPrint, true);
  LogCapture log;
  // One trace line is counted for each comparison. Without a budget there are still as many as
  // neighbours wanted, here 4; a budget of 20 is used up exactly.
  for (const auto& [checks, comparisons] : {std::pair(0, 4), {20, 20}}) {
    EXPECT_EQ(tree.query(points, 0, 4, checks).size(), 4u);
    EXPECT_EQ(std::ranges::count(log.take(), traceLine("orxSumOfSquaredDiffs36xNs8", orxImplChar[column])),
              comparisons);
  }
}

TEST(KdTree, EqualAndSkewedData) {
  Points points(Picture<int8_t>(36, 64, 1));
  Tree equal(points);
  // No value separates equal points, so the splits have to halve them: 64 points take 6 levels.
  EXPECT_EQ(equal.leftDepth(), 6);
  // All distances are equal, so the tree must return ties in index order.
  EXPECT_EQ(equal.query(points, 9, 64, 0), points.byDistance(points, 9));

  // Each split takes only the greatest point away.
  points = Points(Picture<int8_t>(36, 40, 1));
  // Point i is scaled by 2^(6i - 140), so each is 64 times the one before. The mean of 40 such
  // points is still above 1/40 of the greatest, and thus above all the others.
  for (int i = 0; i < 40; ++i) points.invLengths[i] = std::ldexp(1.0f, 6 * i - 140);
  points.invLengths[0] = 0;
  EXPECT_GT(Tree(points).leftDepth(), 32);
}

#ifdef ORX_CAN_FAIL_MALLOC
TEST(KdTree, EachAllocationMayFail) {
  const Points points = randomPoints(9);
  LogCapture log;
  orxKDTreeHandle* handle;
  std::vector<int32_t> results;
  do {
    // A pointer that is neither null nor usable shows that a failed build resets the handle
    // itself.
    handle = fakePointer<orxKDTreeHandle>();
    // Round k lets k mallocs succeed, so the failure moves on by one allocation each time until
    // the build gets through.
    gMallocsBeforeFailure = results.size();
    const int32_t result = orxKDTreeCreate36s8f32(points.values, points.invLengths.data(), 9, &handle);
    // Has to be reset before push_back, which may allocate as well.
    gMallocsBeforeFailure = -1;
    ASSERT_EQ(handle == nullptr, result != 0);
    results.push_back(result);
  } while (!handle);
  // The build makes 13 allocations. Losing one of the first four gives 1, losing a later one gives
  // -1, and the fourteenth round succeeds.
  EXPECT_EQ(results, (std::vector{1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0}));

  // A value other than 0, to show that the failing query clears it.
  uint32_t found = 7;
  gMallocsBeforeFailure = 0;
  const int32_t result = orxKDTreeQuery36s8f32(handle, points.values, 1, 1, 1, 1, nullptr, &found,
                                               fakePointer<int32_t>(), fakePointer<float>());
  EXPECT_EQ(std::pair(result, found), std::pair(-1, 0u));
  // The capture began before the first build, so 13 failed builds and one failed query together
  // leave just three lines.
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ends_with("KDTrees36s8f32_tree->pool Assertion failed"));
  EXPECT_EQ(lines[1], errorLine("NULL storage pointer"));
  EXPECT_TRUE(lines[2].ends_with("newContents != __null Assertion failed"));
  orxKDTreeDestroy36s8f32(handle);
}
#endif

TEST(KMeansTree, FollowsTheBestChildAndSurvivesBadLinks) {
  // Child c of each node points along axis c. The root's child 9 leads through node 1, which has no children, to 2.
  const auto centers = Picture<int8_t>::from(36, 30, [](Index d, Index child) { return d == child % 10; });
  std::vector<uint32_t> scales(30, UINT32_MAX / 2);
  std::vector<int32_t> links(30);
  // A leaf's result is its link without the top bit, so child i yields 100 + i.
  std::iota(links.begin(), links.end(), INT32_MIN + 100);
  links[9] = 1, links[10] = 2;
  // Node 2 has ten links but only five children that count, so children 25 to 29 must be passed
  // over.
  uint8_t counts[] = {10, 0, 5};
  const auto search = [&](std::array<int8_t, 36> key) {
    return orxKMeansTreeSearch36x10s8(centers, scales.data(), links.data(), counts, 3, key.data());
  };
  // Axis 9 wins at the root and leads to node 2 by way of node 1. There the scores are -9 to -5,
  // so child 24 wins with a negative score and gives 124.
  const std::array<int8_t, 36> deep = {-9, -8, -7, -6, -5, 0, 0, 0, 0, 9};
  EXPECT_EQ(search(deep), 124u);
  // Axes 2 and 5 tie, and the first child wins.
  EXPECT_EQ(search({0, 0, 5, 0, 0, 5}), 102u);
  // Doubling the scale of child 5 lifts its score of 3 to the weight of 6, above the 5 of child 2.
  scales[5] = UINT32_MAX;
  EXPECT_EQ(search({0, 0, 5, 0, 0, 3}), 105u);
  // Link 0 would lead back to the root and go round for ever, and 3 is past the last node. Both
  // end the search with 0.
  for (const int32_t link : {0, 3}) {
    links[24] = link;
    EXPECT_EQ(search(deep), 0u);
  }
  counts[0] = 11;
  EXPECT_EQ(search({1}), 0u);
}

TEST(Database, PreparationSortsWholeRecordsWithinBuckets) {
  const auto original = Picture<int8_t>::random(36, 7);
  auto descriptors = original;
  std::vector<uint16_t> targets = {9, 2, 1, 2, 1, 2, 0};
  // Inverse lengths and origins start out equal, so any record that is torn apart by the sort
  // shows up as a difference between them.
  std::vector<uint32_t> origins = {0, 1, 2, 3, 4, 5, 6}, invLengths = origins;
  const auto prepare = [&](std::array<uint32_t, 2> bucket) {
    return orxLinearSearchPrepare8x36s8(bucket.data(), 1, descriptors, invLengths.data(), targets.data(),
                                        origins.data(), 7);
  };
  EXPECT_EQ(prepare({1, 7}), -1);
  // In 32 bits 5 + UINT32_MAX wraps to 4, which would look like a bucket within the 7 records.
  EXPECT_EQ(prepare({5, UINT32_MAX}), -1);
  // A bucket past the end stops the call before any is sorted; one that ends with the database is taken.
  const uint32_t buckets[] = {1, 5, 6, 2};
  EXPECT_EQ(orxLinearSearchPrepare8x36s8(buckets, 2, descriptors, invLengths.data(), targets.data(), origins.data(), 7),
            -1);
  EXPECT_EQ(origins, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(prepare({6, 1}), 0);
  EXPECT_EQ(prepare({1, 5}), 0);
  // Only positions 1 to 5 are sorted, by target. The order 3, 1, 5 among equal targets shows that
  // the sort is not stable.
  EXPECT_EQ(origins, (std::vector<uint32_t>{0, 2, 4, 3, 1, 5, 6}));
  // The second argument is the last position, not the length, so this sorts all 7 records.
  orxDBSort(0, 6, descriptors, invLengths.data(), targets.data(), origins.data());
  EXPECT_EQ(targets, (std::vector<uint16_t>{0, 1, 1, 2, 2, 2, 9}));
  EXPECT_EQ(invLengths, origins);
  EXPECT_EQ(descriptors, Picture<int8_t>::from(36, 7, [&](Index d, Index i) { return original(d, origins[i]); }));
}

TEST(Database, SearchKeepsTheEightNearestOfTheBucket) {
  const Points db = randomPoints(60), sources = randomPoints(4);
  const auto q38 = [](const Points& points) {
    return Picture<uint32_t>::from(points.values.height, 1,
                                   [&](Index i, Index) { return points.invLengths[i] * 0x1p38; });
  };
  const auto targets = Picture<uint16_t>::from(60, 1, [](Index i, Index) { return i % 3; });
  // The first bucket ends with the database, and the second, which is empty, starts there.
  uint32_t buckets[] = {10, 50, 60, 0}, chosen[] = {0x80000000, 1, 1, 0};
  const uint16_t ignored = 1;
  Picture<uint32_t> positions(32, 1), owners(32, 1), distances(32, 1);
  const auto search = [&](uint32_t limit, uint32_t room) {
    // Stays 99 if the call is refused, which sets a refusal apart from a search without matches.
    uint32_t count = 99;
    orxLinearSearch8x36s8(buckets, 2, db.values, q38(db), targets, 60, sources.values, q38(sources), chosen, 4,
                          &ignored, 1, limit, positions, owners, distances, room, &count);
    return count;
  };
  // Sources 0 and 3 search the first bucket and get eight matches each; sources 1 and 2 search the
  // empty one and get none.
  ASSERT_EQ(search(UINT32_MAX, 32), 16u);
  for (Index k = 0; k < 16; ++k) {
    const uint32_t source = k < 8 ? 0 : 3;
    Neighbours expected = db.byDistance(sources, source);
    // What remains are the points from position 10 on whose target is not the ignored 1. Positions
    // count from the start of the database, not of the bucket.
    std::erase_if(expected, [](int32_t i) { return i < 10 || i % 3 == 1; });
    EXPECT_EQ(std::pair(int32_t(positions(k, 0)), owners(k, 0)), std::pair(expected[k % 8], source));
    EXPECT_NEAR(distances(k, 0) * 0x1p-31, db.distance(expected[k % 8], sources, source), 1e-5);
  }
  const uint32_t limit = distances(3, 0);
  // Counted before the next search overwrites the distances. A match exactly at the limit is kept.
  const auto within = std::count_if(&distances(0, 0), &distances(16, 0), [=](uint32_t d) { return d <= limit; });
  EXPECT_EQ(search(limit, 32), within);
  EXPECT_EQ(search(UINT32_MAX, 11), 11u);
  EXPECT_EQ(search(UINT32_MAX, 0), 0u);

  // A bucket that ends past the database, or a number past the last bucket, is refused, and nothing is written.
  LogCapture log;
  const Picture<uint32_t> before = positions;
  // The second bucket now ends at 61, one past the 60 points, and sources 1 and 2 name it.
  buckets[3] = 1;
  EXPECT_EQ(search(UINT32_MAX, 32), 99u);
  buckets[3] = 0, chosen[2] = 2;
  EXPECT_EQ(search(UINT32_MAX, 32), 99u);
  EXPECT_EQ(positions, before);
  EXPECT_EQ(log.take(),
            (Lines{assertionLine("orxLinearSearch8x36s8", "dbLUT[2 * k] + dbLUT[2 * k + 1] <= numDescDB"),
                   assertionLine("orxLinearSearch8x36s8", "(srcDescIdx[i] & 0x7fffffff) < numLUTEntries")}));

  // A bucket that no source names is not read, so it may hold anything.
  buckets[2] = buckets[3] = UINT32_MAX;
  // All four sources now name the first bucket, and their 4 * 8 matches fill the room of 32
  // exactly.
  chosen[1] = chosen[2] = 0;
  EXPECT_EQ(search(UINT32_MAX, 32), 32u);
  EXPECT_EQ(log.take(), Lines{});
}

ORX_TEST_COLUMNS(Clustering, BindsAndAverages) {
  using Floats = Picture<float>;
  using Counts = Picture<uint32_t>;
  // The last point is as near to centre 0 as to centre 1.
  const auto bytes = Picture<uint8_t>::of(2, 4, {3, 4, 10, 1, 10, 3, 5, 0});
  const Floats points = Floats::from(2, 4, bytes), centers = Floats::of(2, 3, {0, 0, 10, 0, 99, 99});
  const int32_t rows[] = {0, 1, 2, 3};
  for (const bool useBytes : {false, true}) {
    // The outputs start at 7, so anything that is not written, such as the zeros of the empty
    // third cluster, would be noticed.
    Floats means(2, 3, 7), sums(3, 1, 7);
    Counts counts(3, 1, 7), bindings(4, 1, 7);
    EXPECT_EQ(useBytes ? orxClusterEuclideanu8(bytes, 0, 2, 2, 4, 3, centers, 8, means, counts, bindings, sums)
                       : orxClusterEuclideanf32(points, 4, 2, 8, rows, 4, 3, centers, 8, means, counts, bindings, sums),
              0);
    EXPECT_EQ(bindings, Counts::of(4, 1, {0, 1, 1, 0}));
    EXPECT_EQ(counts, Counts::of(3, 1, {2, 2, 0}));
    // Cluster 0 averages (3, 4) and (5, 0) to (4, 2).
    EXPECT_EQ(means, Floats::of(2, 3, {4, 2, 10, 2, 0, 0}));
    // The sums are of plain distances, not squared ones: cluster 0 has 5 + 5 and cluster 1 has 1 +
    // 3.
    EXPECT_EQ(sums, Floats::of(3, 1, {10, 4, 0}));
  }
}

ORX_TEST_COLUMNS(Clustering, OfUnitVectors) {
  Picture<float> points(36, 2), centers(36, 2), means(36, 2), sums(2, 1);
  points(0, 0) = 0.6f, points(35, 0) = 0.8f, points(1, 1) = 1.5f;
  centers(1, 0) = centers(35, 1) = 1;
  // Row 0 is listed twice, so it is bound twice and counts twice in the sums.
  const int32_t rows[] = {0, 1, 0};
  Picture<uint32_t> counts(2, 1), bindings(3, 1);
  EXPECT_EQ(orxClusterEuclideanNormed36f32(points, 2, 144, rows, 3, 2, centers, 144, means, counts, bindings, sums), 0);
  EXPECT_EQ(bindings, Picture<uint32_t>::of(3, 1, {1, 0, 1}));
  // The mean is scaled back to unit length, which turns 1.5 into 1.
  EXPECT_FLOAT_EQ(means(1, 0), 1);
  EXPECT_FLOAT_EQ(means(35, 1), 0.8f);
  EXPECT_EQ(sums(0, 0), 0);  // A dot product above 1.
  // The distance is the root of 2 - 2 * 0.8, added once for each listing of row 0.
  EXPECT_FLOAT_EQ(sums(1, 0), 2 * std::sqrt(0.4f));
}

}  // namespace
}  // namespace orx::test
