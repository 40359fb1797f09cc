// What the modes choose when the DSP comes up.
#include <sstream>

#include "catalogue/runtime.h"
#include "catalogue/smoothing.h"
#include "dispatch/builders.h"
#include "dispatch/mode_tables.h"
#include "dispatch/remote_pointers.h"
#include "dsp/smoothing.h"
#include "tests/dsp/on_dsp.h"

// Brings the DSP up in each mode and checks which column every slot gets, what the tables contain
// and which routers are given out. The expected slots are written as lists of numbers and ranges,
// which contains() searches and belongsOnDsp() combines with the rules of the mode. The tests work
// on process-wide tables and pointers, so the sweep over modes cleans up after each round, and the
// order of set-up calls matters.
extern "C" orx::Relaxed<orx::AnyFunction> orxFilterMedian3x3u8_v2R_, orxBoxFilter3x3u8R_, orxBoxFilterNxNf32R_,
    probeD4TimeR_;

namespace orx::test {
namespace {

// The main slots that each mode sends to the DSP, stated apart from the catalogue.
constexpr char kLowPower[] =
    "0-3 16 18-20 29-31 38 43-46 75 136-144 146 148-160 162 171 192 195 200-215 217-218 230 235 257 260 270-272 "
    "274-283 285-287 289 292-293 296 304 329-330 333 337-339 341-342 345-346 348-349 351 353-354 356-357 368-369 "
    "375-376 378-379 381 383-384 386 394-395 398 400-402 404-408 410-411 415 417 419 421-422 425-428 430-432 "
    "435-438 454 457-460 466-475 483-484 486-487 496 498-501 503 505 ";
constexpr char kPerformance[] =
    "18 146 148-157 200-202 215 217 283 345-346 349 353-354 401 407-408 415 468-469 474-475 ";
// Counts on top of kPerformance, and only while GPU_initflag is 0.
constexpr char kPerformanceWithoutGpu[] = "43 136 160";
constexpr char kOffload[] =
    "0-3 6-7 9-10 12-13 15-16 18-20 22-23 29-31 38-39 43-46 48-49 66 75 136-144 146 148-160 162 171 192 195 "
    "200-215 217-218 224 228 230 235 247 257-258 260 262 266 268 270-287 289 292-294 296-297 304-305 307-308 "
    "329-330 333 335 337-342 345-346 348-349 351 353-360 368-369 375-379 381 383-384 386 394-395 397-398 400-408 "
    "410-415 417-422 424-428 430-432 434-438 443-444 446-448 452 454-460 465-477 481-484 486-487 494 496 498-501 "
    "503 505 ";

bool contains(const char* ranges, uint32_t number) {
  std::istringstream text(ranges);
  for (uint32_t first, last; text >> first;) {
    last = first;
    // A single number is a range of one. For "0-3" the dash must be skipped first, or the next
    // read would take "-3" as a negative number and wrap it round.
    if (text.peek() == '-') text.ignore() >> last;
    if (first <= number && number <= last) return true;
  }
  return false;
}

// A negative mode takes every slot. The internal table has to be dealt with before the lists,
// because its numbers overlap with those of the main table that the lists describe.
bool belongsOnDsp(int32_t mode, SlotId id) {
  if (mode < 0) return true;
  if (id.table == Table::kInternal) return id.number == 10 || id.number == 11;
  if (mode != ORVIX_OP_PERFORMANCE) return contains(mode == ORVIX_OP_LOW_POWER ? kLowPower : kOffload, id.number);
  return contains(kPerformance, id.number) || (GPU_initflag == 0 && contains(kPerformanceWithoutGpu, id.number));
}

using Modes = WithDsp;

TEST_F(Modes, SendTheirSlotsToTheSelectedDomain) {
  constexpr const char* kSuffixes[] = {"Qa", "Qc", "Qm"};
  // The last mode is negative, which covers the case that sends everything.
  for (int32_t mode : {0, 1, 2, INT32_MIN | 1024}) {
    for (int32_t domain : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", domain " << domain);
      // The domain is set before the mode, so that the mode change opens its session on it.
      setDefaultDSPValue(domain);
      ASSERT_EQ(orxSetOperationMode(static_cast<orxOperationMode>(mode)), 0);
      // Relies on the three domain columns being consecutive and in the order of kSuffixes.
      const auto column = static_cast<ORX_IMPL>(ORX_IMPL_ADSP + domain);
      for (const DspMember& member : dspMembers()) {
        const ORX_IMPL chosen = member.id.chosenColumn();
        const bool onDsp = member.inTables() && belongsOnDsp(mode, member.id);
        // A slot that stays off the DSP may not point to another domain's column either.
        EXPECT_TRUE(onDsp ? chosen == column : !isDspColumn(chosen)) << member.stub;
        // The selected column is filled for each slot in the tables, including those for which the
        // mode chose the CPU.
        EXPECT_EQ(member.id.entry(column).load(), member.inTables() ? member.exported(kSuffixes[domain]) : nullptr);
      }
      EXPECT_EQ(probeD4Time(1, 2), 0x100000002);
      // Ends the session so that the next domain and mode start from a fresh one.
      orxCleanUp();
    }
  }
}

TEST_F(Modes, ASessionThatOpensLateGetsItsColumnFilled) {
  const SlotId median = slot::FilterMedian3x3u8_v3::kId;
  median.entry(ORX_IMPL_CDSP) = nullptr;
  // The last field is the column count. With 5 the call returns 1 and the slot stays on NEON; with
  // kColumnCount below it succeeds.
  ORX_FUNC_MANAGER tables{orxImplTable,         kSlotCount, orxFuncTable, orxInternalImplTable, kInternalSlotCount,
                          orxInternalFuncTable, 5};
  EXPECT_EQ(uHWLowPowerModeTable(&tables), 1);
  EXPECT_EQ(median.chosenColumn(), ORX_IMPL_NEON);

  tables.columnCount = kColumnCount;
  EXPECT_EQ(uHWLowPowerModeTable(&tables), 0);
  EXPECT_EQ(median.chosenColumn(), ORX_IMPL_CDSP);
  // The entry emptied at the start holds the CDSP function again, so the call both fills the
  // column and chooses it.
  EXPECT_EQ(slot::FilterMedian3x3u8_v3::body(ORX_IMPL_CDSP), orxFilterMedian3x3u8_v3Qc);
}

TEST_F(Modes, AClientCanInstallTheRouters) {
  // The client's own rows start out empty, so a null afterwards means that nothing was installed
  // there.
  std::vector<ORX_FUNC_TABLE> rows(kSlotCount);
  std::vector<ORX_INTERNAL_FUNC_TABLE> internalRows(kInternalSlotCount);
  ORX_FUNC_MANAGER tables{nullptr,     kSlotCount, rows.data(), nullptr, kInternalSlotCount, internalRows.data(),
                          kColumnCount};
  ASSERT_EQ(uQTable(&tables, ORX_IMPL_DSP), 0);
  for (const DspMember& member : dspMembers()) {
    const auto& row =
        member.id.table == Table::kMain ? rows[member.id.number].columns : internalRows[member.id.number].columns;
    // The installed function is the one with the plain "Q" suffix, not that of a particular
    // domain.
    EXPECT_EQ(row[ORX_IMPL_DSP].load(), member.inTables() ? member.exported("Q") : nullptr) << member.stub;
  }
}

TEST_F(Modes, GiveOutTheirRoutersAsRemotePointers) {
  const auto given = [] {
    // The routers have different signatures, so each is cast to the common pointer type before the
    // comparison.
    const auto is = [](AnyFunction pointer, auto router) { return pointer == reinterpret_cast<AnyFunction>(router); };
    return std::vector<bool>{is(orxFilterMedian3x3u8_v2R_, orxFilterMedian3x3u8Q),
                             is(orxBoxFilter3x3u8R_, orxBoxFilter3x3u8Q), is(orxBoxFilterNxNf32R_, orxBoxFilterNxNf32Q),
                             probeD4TimeR_ != nullptr};
  };
  orxInitRemoteLib(ORVIX_OP_LOW_POWER);
  // In the order of given(): the 3x3 median, the 3x3 box, the NxN float box and the probe. These
  // follow the slot lists of the mode, while the probe is set in all three.
  EXPECT_EQ(given(), (std::vector{true, false, true, true}));
  orxInitRemoteLib(ORVIX_OP_PERFORMANCE);
  EXPECT_EQ(given(), (std::vector{false, false, false, true}));
  orxInitRemoteLib(ORVIX_OP_CPU_OFFLOAD);
  EXPECT_EQ(given(), (std::vector{true, true, false, true}));
  uRNull();
  uQ();
  // The same answers as before uRNull(): the mode set last still decides.
  EXPECT_EQ(given(), (std::vector{true, true, false, true}));
}

}  // namespace
}  // namespace orx::test
