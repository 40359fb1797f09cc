/*
 * Sets up one representative call for each learning entry: it draws the sizes, fills the inputs
 * within their ranges, reserves the outputs and passes everything to s.call. The clustering
 * samples share floatClusterSample and clusterOutputs, the tree and search samples take their data
 * from Descriptors or Database, and the HOG extraction variants go through hogSample. Where an
 * entry works on a handle, a direct call creates it before s.call. Handles are freed after s.call,
 * except that an entry which itself frees the handle is followed by a second destruction only if
 * the sample is spoilt.
 */
#include <cmath>
#include <numeric>

#include "catalogue/learning.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// Sixteenths, whose products add up exactly in any order, so that the columns bind alike.
template <class T>
Buffer<T> coarseRows(Sample& s, uint32_t dim, uint32_t count, double low, double high) {
  // The rounding keeps the values in range: -0.4 * 16 is -6.4, which rounds to -6 and becomes
  // -0.375. Whole numbers such as 245 stay as they are.
  const auto rows = s.input<T>(dim, count).within(low, high);
  for (Index y = 0; y < count; ++y) {
    for (Index x = 0; x < dim; ++x) rows.view()(x, y) = std::round(rows.view()(x, y) * 16) / 16;
  }
  return rows;
}

// `call` takes the arguments from `numClusters` on.
void clusterOutputs(Sample& s, uint32_t dim, uint32_t bound, double low, double high, auto call) {
  const int32_t clusters = s.between(1, 6, 16);
  const auto centers = coarseRows<float>(s, dim, clusters, low, high);
  // The call passes only one stride, that of the centres, so the new centres must be laid out with
  // the same one.
  const auto newCenters = s.output<float>(dim, clusters, {.stride = centers.stride});
  newCenters.tolerate({.relative = 1e-6}, "the columns add a centre's squares in different orders");
  // `bound` is the number of listed indices in the float samples and the number of points in the
  // byte sample.
  const auto counts = s.output<uint32_t>(clusters), bindings = s.output<uint32_t>(bound);
  call(clusters, centers, centers.stride, newCenters, counts, bindings, s.output<float>(clusters));
}

// `dim` is a pack so that one body serves both kinds of entry. It holds the length where the entry
// takes one, and is empty for orxClusterEuclideanNormed36f32, whose rows have a fixed length.
// `length` sizes the rows in either case.
template <class Entry, class... Dim>
void floatClusterSample(Sample& s, Entry entry, uint32_t length, Dim... dim) {
  const int32_t count = s.between(1, 20, 500), listed = s.between(1, 20, 500);
  const auto points = coarseRows<float>(s, length, count, -0.4, 0.4);
  const auto indices = s.input<int32_t>(listed).within(0, count - 1);
  // One entry lists the last row, next to the guard.
  const int32_t chosen = s.between(0, listed - 1, 0);
  // With 20 rows this is index 19, whose single row ends exactly at the limit of 20. An index
  // beyond that must make the entry return -1, as declared next.
  indices[chosen] = s.position(count - 1, 1, count);
  s.refusesWith(-1);
  clusterOutputs(s, length, listed, -0.4, 0.4,
                 [&](auto... rest) { s.call(entry, points, count, dim..., points.stride, indices, listed, rest...); });
}

ORX_SAMPLE(ClusterEuclideanf32) {
  const uint32_t dim = s.length(36);
  floatClusterSample(s, orxClusterEuclideanf32, dim, dim);
}

ORX_SAMPLE(ClusterEuclideanNormedf32) {
  const uint32_t dim = s.length(36);
  floatClusterSample(s, orxClusterEuclideanNormedf32, dim, dim);
}

ORX_SAMPLE(ClusterEuclideanNormed36f32) { floatClusterSample(s, orxClusterEuclideanNormed36f32, 36); }

ORX_SAMPLE(ClusterEuclideanu8) {
  const int32_t dim = s.length(36), count = s.between(1, 20, 500);
  const auto points = s.input<uint8_t>(dim, count).within(245, 252);
  // There is no index list here, so each point is bound once and `count` also sizes the bindings.
  clusterOutputs(s, dim, count, 245, 252,
                 [&](auto... rest) { s.call(orxClusterEuclideanu8, points, 0, dim, points.stride, count, rest...); });
}

// A set of descriptors of 36 values with their inverse lengths in two forms: float for the KD
// tree, and fixed point with 38 fractional bits for the linear search and the k-means tree.
struct Descriptors {
  // Must stay the first member. Members are initialised in the order of their declaration, and the
  // buffers below take their sizes from this one.
  uint32_t count;
  Buffer<int8_t> values;
  Buffer<float> invLengths;
  Buffer<uint32_t> invLengthsQ38;

  Descriptors(Sample& s, uint32_t number)
      : count(number),
        values(s.inputOutput<int8_t>(36 * count)),
        invLengths(s.work<float>(count)),
        invLengthsQ38(s.inputOutput<uint32_t>(count)) {
    for (uint32_t i = 0; i < count; ++i) {
      int8_t* const v = values + 36 * i;
      std::generate_n(v, 36, [&] { return s.random().between(-100, 127); });
      // The start value 0.0 makes the sum a double. Thirty-six values of 100 add up to 360000,
      // which is a length of 600 and an inverse of 1/600.
      invLengths[i] = 1 / std::sqrt(std::inner_product(v, v + 36, v, 0.0));
      // The product fits 32 bits for lengths above 64, since 2^38 / 64 is 2^32. A length of 600
      // gives about 458 million.
      invLengthsQ38[i] = invLengths[i] * 0x1p38;
    }
  }

  // The caller owns the handle and has to destroy it. It stays null if the creation fails.
  orxKDTreeHandle* tree() const {
    orxKDTreeHandle* handle = nullptr;
    orxKDTreeCreate36s8f32(values, invLengths, count, &handle);
    return handle;
  }
};

ORX_SAMPLE(KDTreeCreate36s8f32) {
  const Descriptors set(s, s.between(0, 40, 1000));
  orxKDTreeHandle* handle = nullptr;
  s.call(orxKDTreeCreate36s8f32, set.values, set.invLengths, set.count, &handle);
  orxKDTreeDestroy36s8f32(handle);
}

ORX_SAMPLE(KDTreeDestroy36s8f32) {
  orxKDTreeHandle* const tree = Descriptors(s, s.between(0, 9, 1000)).tree();
  s.call(orxKDTreeDestroy36s8f32, tree);
  // After a normal call the entry has already freed the tree, and doing it again would be a double
  // free. Only a spoilt call leaves it to be freed here.
  if (s.spoilt()) orxKDTreeDestroy36s8f32(tree);
}

ORX_SAMPLE(KDTreeQuery36s8f32) {
  const Descriptors set(s, s.between(0, 40, 1000)), query(s, 1);
  const int32_t wanted = s.between(0, 9, 4), checks = s.between(0, 40, 32);
  const auto found = s.output<uint32_t>(1);
  const auto indices = s.output<int32_t>(wanted);
  orxKDTreeHandle* const tree = set.tree();
  // Distances are 2 - 2 * cosine and lie between 0 and 4, so the limit of 1.8 admits only
  // neighbours whose cosine is above 0.1.
  s.call(orxKDTreeQuery36s8f32, tree, query.values, query.invLengths[0], wanted, 1.8f, checks, nullptr, found, indices,
         s.output<float>(wanted));
  orxKDTreeDestroy36s8f32(tree);
}

ORX_SAMPLE(KMeansTreeSearch36x10s8) {
  const int32_t nodes = s.between(1, 5, 5);
  const Descriptors centers(s, 10 * nodes), key(s, 1);
  const auto links = s.input<int32_t>(10 * nodes);
  // All children of a node lead to the next node, and those of the last node are leaves, marked by
  // a negative link. With 3 nodes, children 0 to 9 link to node 1, 10 to 19 to node 2, and 20 to
  // 29 hold INT32_MIN + 20 and so on.
  for (int32_t i = 0; i < 10 * nodes; ++i) links[i] = i / 10 + 1 < nodes ? i / 10 + 1 : INT32_MIN + i;
  const auto counts = s.input<uint8_t>(nodes).within(0, 10);
  // The walk passes every node; one of them uses all its children.
  const int32_t chosen = s.between(0, nodes - 1, nodes - 1);
  counts[chosen] = s.count<uint8_t>(10, 10);
  // A node that claims more than ten children makes the search return 0.
  s.refusesWith(0);
  s.call(orxKMeansTreeSearch36x10s8, centers.values, centers.invLengthsQ38, links, counts, nodes, key.values);
}

// Two buckets, which start and end with the database. One of them may leave it.
struct Database : Descriptors {
  // One pair for each bucket: its first position, then its length.
  Buffer<uint32_t> buckets;
  Buffer<uint16_t> targets;
  uint32_t chosen;  // The bucket that a selection run may move.

  // The base is built before the members, so `count` is ready when the targets are sized.
  explicit Database(Sample& s)
      : Descriptors(s, s.between(0, 40, 500)),
        buckets(s.input<uint32_t>(4)),
        targets(s.inputOutput<uint16_t>(count).within(0, 9)) {
    // For 40 descriptors the pairs are (0, 13) and (13, 27). The second bucket takes whatever the
    // rounded third leaves, so the two cover the database without gap or overlap, even when it is
    // empty.
    std::ranges::copy(std::array{0u, count / 3, count / 3, count - count / 3}, buckets.data);
    chosen = s.between(0, 1, 1);
    std::tie(buckets[2 * chosen], buckets[2 * chosen + 1]) =
        s.span(buckets[2 * chosen], buckets[2 * chosen + 1], count);
  }
};

ORX_SAMPLE(LinearSearchPrepare8x36s8) {
  const Database db(s);
  s.refusesWith(-1);
  // The sort moves the descriptors, inverse lengths, targets and the last column together, so all
  // four are read and written.
  s.call(orxLinearSearchPrepare8x36s8, db.buckets, 2, db.values, db.invLengthsQ38, db.targets,
         s.inputOutput<uint32_t>(db.count), db.count);
}

ORX_SAMPLE(LinearSearch8x36s8) {
  const Database db(s);
  // One source names the bucket that may move, since the search reads only the buckets that are named. With its top
  // bit set, which the entry ignores, that number leaves the buckets exactly when it passes 0x80000000 + 2.
  const Descriptors sources(s, s.between(1, 5, 50));
  const auto buckets = s.input<uint32_t>(sources.count).within(0, 1);
  const uint32_t naming = s.between(0u, sources.count - 1, 0u);
  buckets[naming] = s.position(0x80000000u | db.chosen, 1, 0x80000002);
  // A source yields at most eight matches, so 50 sources fill at most 400 places. A smaller room
  // can cut the matches short.
  const uint32_t ignoring = s.between(0, 2, 1), room = s.between(0, 30, 400);
  const auto ignored = s.input<uint16_t>(ignoring).within(0, 9);
  const auto positions = s.output<uint32_t>(room), owners = s.output<uint32_t>(room),
             distances = s.output<uint32_t>(room);
  // Distances come scaled by 2^31, so the limit 0xf0000000 means 1.875.
  s.call(orxLinearSearch8x36s8, db.buckets, 2, db.values, db.invLengthsQ38, db.targets, db.count, sources.values,
         sources.invLengthsQ38, buckets, sources.count, ignored, ignoring, 0xf0000000, positions, owners, distances,
         room, s.output<uint32_t>(1));
}

ORX_SAMPLE(GLBPu8) {
  const uint32_t radius = s.between(0, 4, 1), neighbours = s.between(1, 8, 8);
  // The smallest image is 2 * radius + 1 pixels a side, which leaves an output of a single pixel.
  const auto [width, height] = s.size({2 * radius + 1, 2 * radius + 1});
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<uint8_t>(width - 2 * radius, height - 2 * radius, {.wholeRows = true});
  // Argument 4, counted from 0, is the radius. One less would make the output two pixels wider and
  // higher than the buffer reserved above.
  s.keep({4}, "a smaller radius widens the output");
  s.call(orxGLBPu8, src, width, height, src.stride, radius, neighbours, dst, dst.stride);
}

ORX_SAMPLE(SVMPredict2Classf32) {
  const auto type = s.pick({ORVIX_SVM_RBF, ORVIX_SVM_LINEAR, ORVIX_SVM_POLYNOMIAL, ORVIX_SVM_SIGMOID});
  const uint32_t dim = s.length(64), supports = s.between(1, 11, 101), count = s.between(1, 3, 20);
  const auto support = s.input<float>(dim, supports).within(-1, 1), vectors = s.input<float>(dim, count).within(-1, 1);
  const auto weights = s.input<float>(supports).within(-1, 1);
  const auto out = s.output<float>(count).tolerate({1e-3, 1e-4}, "NEON adds in lanes, and estimates a reciprocal");
  // If there is no scratch memory, ORVIX_NO_MEMORY is the accepted answer, and the output must
  // then be untouched.
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxSVMPredict2Classf32, type, s.pick({3, 1, 2, -2}), 1.0f / dim, 0.5f, support, dim, supports, support.stride,
         weights, 0.25f, vectors, count, vectors.stride, out);
}

// `extraStep` pixels make the block step no multiple of the cell size.
void hogSample(Sample& s, uint32_t method, uint32_t extraStep) {
  const bool fhog = method == ORVIX_HOG_FHOG;
  const uint32_t cell = s.pick({8, 4, 2, 3, 5}), block = cell * s.pick({2, 1, 3});
  // The smallest cell is 2 pixels, so one extra pixel always breaks the multiple: a cell of 8
  // gives steps of 9 or 17.
  const uint32_t step = cell * s.pick({1, 2}) + extraStep, bins = s.pick({9, 9, 1, 4, 18});
  const auto [width, height] = s.size({.minHeight = s.pick({3 * cell, 3 * cell, 1u}), .maxWidth = 260});
  const auto magnitudes = s.input<uint16_t>(width, height).within(0, s.pick({360, 65535}));
  // The reference clamps angles beyond the last where they lie.
  const auto angles = s.inputOutput<uint16_t>(width, height).within(0, fhog ? s.pick({359, 65535}) : 179);
  uint32_t length = 0;
  void* handle = nullptr;
  // This has to come first, with the same geometry as the call below: it reports the length that
  // sizes the output and makes the handle that the extraction takes.
  orxHOGInit(width, height, cell, block, step, bins, method, &length, &handle);
  const auto features = s.output<uint16_t>(length);
  if (fhog || extraStep) features.tolerate({1}, "NEON multiplies by a reciprocal, or adds in pairs");
  s.withoutScratch(fhog || extraStep ? WithoutScratch::kUntouched : WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  s.call(orxExtractHOGu16, magnitudes, width, height, magnitudes.stride, angles, angles.stride, cell, block, step, bins,
         method, features, length, handle);
  orxHOGDeInit(handle);
}

ORX_SAMPLE(ExtractHOGu16) { hogSample(s, s.pick({ORVIX_HOG_L2, ORVIX_HOG_L2_CLIPPED}), 0); }
ORX_SAMPLE_VARIANT(ExtractHOGu16, AnyStep) { hogSample(s, s.pick({ORVIX_HOG_L2, ORVIX_HOG_L2_CLIPPED}), 1); }
ORX_SAMPLE_VARIANT(ExtractHOGu16, Fhog) { hogSample(s, ORVIX_HOG_FHOG, 0); }

ORX_SAMPLE(HOGInit) {
  void* handle = nullptr;
  s.call(orxHOGInit, 64, 128, 8, 16, 0, 9, s.between(0, 2, 0), s.output<uint32_t>(1), &handle);
  orxHOGDeInit(handle);
}

ORX_SAMPLE(HOGDeInit) {
  uint32_t length;
  void* handle = nullptr;
  orxHOGInit(64, 128, 8, 16, 0, 9, ORVIX_HOG_L2, &length, &handle);
  s.call(orxHOGDeInit, handle);
  // As with the KD tree, the handle is freed here only if the call has not done so.
  if (s.spoilt()) orxHOGDeInit(handle);
}

}  // namespace
}  // namespace orx::test
