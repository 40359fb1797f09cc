/*
 * Checks the element counts that the matrix wrappers send to the DSP beside each pointer, and that
 * a count too large for 32 bits keeps the work off the DSP. The pointers are mostly fake, so a
 * wrapper may pass them on but not read them.
 */
#include "dsp/algebra.h"

#include "catalogue/algebra.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

using Wire_algebra = OnDsp;

TEST_F(Wire_algebra, TheDecompositionSendsWhatEachMatrixHolds) {
  const auto a = fakePointer<float>(), w = fakePointer<float>(4096), u = fakePointer<float>(8192);
  const auto vt = fakePointer<float>(12288), tmpU = fakePointer<float>(16384), tmpV = fakePointer<float>(20480);
  // The k x k rotations take 36 floats, as much as the least-squares solve lends.
  EXPECT_EQ(sent([&] { orxSVDf32Qc(a, 6, 9, w, u, vt, tmpU, tmpV); }),
            (Arguments{a, 54, 6, 9, w, 6, u, 36, vt, 54, tmpU, 54, tmpV, 36}));
  // With the sides swapped k is still 6, so u and vt trade sizes while both scratch buffers keep
  // theirs.
  EXPECT_EQ(sent([&] { orxSVDf32Qc(a, 9, 6, w, u, vt, tmpU, tmpV); }),
            (Arguments{a, 54, 9, 6, w, 6, u, 54, vt, 36, tmpU, 54, tmpV, 36}));
}

TEST_F(Wire_algebra, SolversSendTheirOrder) {
  const auto a = fakePointer<float>(), b = fakePointer<float>(4096), x = fakePointer<float>(8192);
  const auto diag = fakePointer<float>(12288);
  // The matrix is 3 wide and 10 high, so b has one element per row and x one per column.
  EXPECT_EQ(sent([&] { orxSolvef32Qc(a, 3, 10, b, x); }), (Arguments{a, 30, 3, 10, b, 10, x, 3}));
  EXPECT_EQ(sent([&] { orxSolveCholeskyf32Qc(a, b, diag, 5, x); }), (Arguments{a, 25, b, 5, diag, 5, 5, x, 5, 0}));
  EXPECT_EQ(sent([&] { orxSolveLUf32Qc(a, b, 5, fakePointer<uint8_t>(), x); }),
            (Arguments{a, 25, b, 5, 5, fakePointer<uint8_t>(), 5, x, 5, 1}));
  // 65535 squared is 4294836225, which still fits in 32 bits; one order higher gives exactly 2^32.
  EXPECT_EQ(sent([&] { orxSolveLDLf32Qc(a, b, diag, 65535, x); }).at(1), Argument(65535u * 65535u));
}

TEST_F(Wire_algebra, LengthsOutside32BitsRunColumn1) {
  // A first diagonal element below 0 ends either column's work there.
  float a = -1, b = 0, diag = 0, x = 0;
  fakeDsp()->calls.clear();
  EXPECT_EQ(orxSolveCholeskyf32Qc(&a, &b, &diag, 65536, &x), 0);
  EXPECT_EQ(orxSolveLDLf32Qc(&a, &b, &diag, 1, &x), 1);
  // Only the call of order 1 reached the DSP.
  EXPECT_EQ(fakeDsp()->calls.size(), 1u);

  int fallBacks = 0;
  // The lambda must capture nothing to convert to a function pointer, so it reaches the counter
  // through a static.
  static int* counter = &fallBacks;
  slot::Solvef32::Function* const counting = [](auto...) { ++*counter; };
  const Override fallBack(slot::Solvef32::kId.entry(ORX_IMPL_NEON), reinterpret_cast<AnyFunction>(counting));
  EXPECT_EQ(
      sent([&] { orxSolvef32Qc(fakePointer<float>(), 65536, 65536, fakePointer<float>(), fakePointer<float>()); }),
      Arguments{});
  EXPECT_EQ(fallBacks, 1);
}

}  // namespace
}  // namespace orx::test
