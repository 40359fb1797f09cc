// Refusals and column rules. No body runs here, so most pointers are fake.
#include <cmath>

#include "catalogue/learning.h"
#include "cpu/learning/kd_tree.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

// One value that can be passed for each of the pointer types in these calls.
constexpr At p{0};

TEST(LearningEntries, RefuseSilently) {
  LogCapture log;
  // The first case passes two of these as row numbers for 3 rows, and 3 is already one past the
  // end. The case that passes all three reaches the -1.
  const int32_t rows[] = {0, 3, -1};
  // A bucket is a start and a count. The wrapped end of 1 would look fine against the 7
  // descriptors in the last case, so the sum must be taken in more than 32 bits.
  const uint32_t wrapping[] = {5, 0xfffffffc};  // Ends at 1 in 32 bits.
  // The handle itself exists, so the null check on it isn't enough; the query must also notice
  // that it has no tree.
  orxKDTreeHandle withoutTree;
  const int32_t results[] = {
      orxClusterEuclideanf32(p, 3, 2, 8, rows, 2, 1, p, 8, p, p, p, p),
      orxClusterEuclideanNormedf32(p, 4, 0, 8, rows, 2, 1, p, 8, p, p, p, p),
      orxClusterEuclideanNormed36f32(p, 4, 8, rows, 3, 1, p, 8, p, p, p, p),
      orxClusterEuclideanf32(p, -1, 2, 8, rows, 1, 1, p, 8, p, p, p, p),
      orxClusterEuclideanu8(p, 5, 2, 2, 0, 1, p, 8, p, p, p, p),
      orxKDTreeCreate36s8f32(p, p, -1, p),
      orxKDTreeDestroy36s8f32(nullptr),
      orxKDTreeQuery36s8f32(p, p, NAN, 1, 1, 1, nullptr, p, p, p),
      orxKDTreeQuery36s8f32(p, p, 1, 1, 1, -1, nullptr, p, p, p),
      orxKDTreeQuery36s8f32(&withoutTree, p, 1, 1, 1, 1, nullptr, p, p, p),
      orxLinearSearchPrepare8x36s8(p, 1, p, p, p, nullptr, 1),
      orxLinearSearchPrepare8x36s8(wrapping, 1, p, p, p, p, 7),
  };
  // The distance between addresses is the position in the list, so a failure names its case.
  for (const int32_t& result : results) EXPECT_EQ(result, -1) << "case " << &result - results;
  // This search returns an unsigned value, so it refuses with 0 and not with -1.
  EXPECT_EQ(orxKMeansTreeSearch36x10s8(p, p, p, p, 1, nullptr), 0u);

  // Several cases miss a limit by one. A radius of 1 on 9 columns leaves 7 codes per row, so a
  // stride of 6 is short. With cells of 8, a 64 x 64 image gives 8 * 8 * 9 = 576 values, and 575
  // is refused; method 2 needs 6 * 6 * 32 = 1152. At 65536 x 65536 with one bin per pixel the
  // length is 2^32, too large for its 32-bit result.
  const orxStatus statuses[] = {
      orxGLBPu8(p, 9, 9, 0, 1, 0, p, 0),
      orxGLBPu8(p, 9, 9, 0, 1, 9, p, 0),
      orxGLBPu8(p, 9, 9, 8, 1, 8, p, 0),
      orxGLBPu8(p, 9, 9, 0, 1, 8, p, 6),
      orxSVMPredict2Classf32(ORVIX_SVM_POLYNOMIAL, 0, 1, 0, p, 2, 1, 0, p, 0, p, 1, 0, p),
      orxSVMPredict2Classf32(ORVIX_SVM_RBF, 1, NAN, 0, p, 2, 1, 0, p, 0, p, 1, 0, p),
      orxSVMPredict2Classf32(ORVIX_SVM_LINEAR, 1, 1, 0, p, 2, 1, 7, p, 0, p, 1, 0, p),
      orxSVMPredict2Classf32(ORVIX_SVM_LINEAR, 1, 1, 0, p, 0x40000001, 1, 0, p, 0, p, 1, 0, p),
      orxSVMPredict2Classf32(orxSVMKernelType(-1), 1, 1, 0, p, 2, 1, 0, p, 0, p, 1, 0, p),
      orxHOGInit(64, 64, 16, 24, 0, 9, 0, p, p),
      orxHOGInit(64, 64, 0, 0, 0, 9, 0, p, p),
      orxHOGInit(64, 64, 8, 0, 0, 0, 0, p, p),
      orxHOGInit(64, 64, 8, 0, 0, 9, 0, nullptr, p),
      orxHOGInit(64, 64, 8, 0, 0, 9, 0, p, nullptr),
      orxHOGInit(65536, 65536, 1, 0, 0, 1, 0, p, p),
      orxExtractHOGu16(p, 64, 64, 0, p, 127, 8, 0, 0, 9, 0, p, 576, p),
      orxExtractHOGu16(p, 64, 64, 0, p, 0, 8, 0, 0, 9, 0, nullptr, 576, p),
      orxExtractHOGu16(p, 64, 64, 0, p, 0, 8, 0, 0, 9, 3, p, 9999, p),
      orxExtractHOGu16(p, 64, 64, 0, p, 0, 8, 0, 0, 9, 0, p, 575, p),
      orxExtractHOGu16(p, 64, 64, 0, p, 0, 8, 0, 0, 9, 2, p, 1151, p),
  };
  for (const orxStatus& status : statuses) EXPECT_EQ(status, ORVIX_BAD_ARGUMENT) << "case " << &status - statuses;
  EXPECT_EQ(log.take(), Lines{});
}

TEST(LearningEntries, RefuseWithAnAssertionLine) {
  LogCapture log;
  orxHOGDeInit(nullptr);
  EXPECT_EQ(log.take(), Lines{assertionLine("orxHOGDeInit", "hogHandle")});
  // The entry has no result to check here, so the log is the evidence. Only the start of the long
  // condition is compared.
  orxLinearSearch8x36s8(p, 1, p, p, p, 1, p, p, p, 1, nullptr, 1, 0, p, p, p, 1, p);
  EXPECT_TRUE(log.take().at(0).starts_with(assertionLine("orxLinearSearch8x36s8", "dbLUT && descDB && ")));

  // The second bucket starts at 2 and its count brings the 32-bit end to 0, which would pass for
  // one descriptor. The top bit of a bucket number is masked off, so the first name means bucket
  // 1: it exists in the first case and hits the bad bucket, but in the second there is only bucket
  // 0.
  const uint32_t wrapping[] = {0, 1, 2, 0xfffffffe}, named[] = {0x80000001, 0x80000002};
  const std::string bucket = "dbLUT[2 * k] + dbLUT[2 * k + 1] <= numDescDB",
                    number = "(srcDescIdx[i] & 0x7fffffff) < numLUTEntries";
  expectRefusals({
      {ORX_CALL(LinearSearch8x36s8, wrapping, 2, p, p, p, 1, p, p, named, 1, p, 0, 0, p, p, p, 1, p), bucket},
      {ORX_CALL(LinearSearch8x36s8, wrapping, 1, p, p, p, 1, p, p, named, 2, p, 0, 0, p, p, p, 1, p), number},
  });
}

TEST(LearningEntries, ColumnRules) {
  const int32_t row = 0;
  // The entries read the buckets and the bucket numbers.
  const std::vector<uint32_t> buckets(2 * 3169, 0);
  // These must be real memory, unlike most pointers here. Zeros make every bucket empty, and there
  // are enough pairs for the largest case, 3169.
  const uint32_t* const lut = buckets.data();
  // The sizes sit at an edge: 176 rows of 144 bytes, 704 rows of 36 and 3168 pairs of 8 are each
  // 25344 bytes. The cases with 177, 705 and 3169 go one past it and turn to kAlways. The last two
  // cases differ only in At{2} against At{4}.
  expectColumnRules({
      {ORX_CALL(ClusterEuclideanf32, p, 176, 36, 144, &row, 1, 176, p, 144, p, p, p, p), kIfWaived, true},
      {ORX_CALL(ClusterEuclideanNormed36f32, p, 1, 144, &row, 1, 177, p, 144, p, p, p, p), kAlways, true},
      {ORX_CALL(ClusterEuclideanu8, p, 0, 36, 36, 705, 1, p, 144, p, p, p, p), kAlways, true},
      {ORX_CALL(KMeansTreeSearch36x10s8, p, p, p, p, 70, p), kIfWaived, true},
      {ORX_CALL(LinearSearchPrepare8x36s8, lut, 3168, p, p, p, p, 704), kIfWaived, true},
      {ORX_CALL(LinearSearchPrepare8x36s8, lut, 3169, p, p, p, p, 1), kAlways, true},
      {ORX_CALL(LinearSearch8x36s8, lut, 1, At{1}, p, p, 1, At{2}, p, lut, 1, p, 1, 0, p, p, p, 1, p), kIfWaived, true},
      {ORX_CALL(LinearSearch8x36s8, lut, 1, At{1}, p, p, 1, At{4}, p, lut, 1, p, 1, 0, p, p, p, 1, p), kAlways, true},
  });
}

TEST(LearningEntries, AHandleOfTheCpuNeverGoesToTheDsp) {
  // The first member is a real CPU tree and the second is null, so there is nothing to hand to the
  // DSP, whatever the other arguments are.
  orxKDTreeHandle tree{makeHeapObject<learning::KDTrees36s8f32>(), nullptr};
  orxKDTreeHandle* const handle = &tree;
  expectColumnRules({
      {ORX_CALL(KDTreeQuery36s8f32, handle, p, 1, 1, 1, 1, nullptr, p, p, p), kNever, true},
      {ORX_CALL(KDTreeDestroy36s8f32, p), kNever, true},
      {ORX_CALL(ExtractHOGu16, p, 8, 8, 0, p, 0, 8, 0, 0, 9, 0, p, 9, p), kNever, true},
      {ORX_CALL(HOGDeInit, p), kNever, true},
  });
}

}  // namespace
}  // namespace orx::test
