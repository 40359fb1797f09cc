/*
 * Runs a sample's body once in the CPU reference mode and once on the GPU, then compares the two.
 * The GPU run surrounds the single call with checks on objects, mappings, cache commands, log
 * lines and scratch memory, and gathers what it finds in the sample's problems. The sweep, the
 * foreign-buffer check and the failure injection are all built on that run and differ in trials
 * and conditions. The operation mode, the run flag, the engine's pointer list and the fakes'
 * records are shared, so runs must follow one another.
 */
#include "tests/gpu/support/gpu_test.h"

#include <list>
#include <stdexcept>

#include "gpgpu/engine/memory.h"
#include "tests/fakes/ion.h"
#include "tests/support/cpu_mode.h"
#include "tests/support/sweeps.h"

namespace orx::test {
namespace {

// True only while runOnGpu executes a body, which is how onGpu() tells the two runs apart.
bool gpuRun = false;

// Makes a GPU buffer of memory with a guard page, which orxMemAlloc cannot give. The driver works in it directly.
class LentToEngine {
 public:
  explicit LentToEngine(const GuardedMemory& memory) : host_(memory.data()) {
    const size_t size = memory.size();
    // OpenCL refuses a buffer of size zero. Nothing is registered then, and the destructor finds
    // no entry.
    if (size == 0) return;
    const cl_mem object = clCreateBuffer(gpu::context(), CL_MEM_USE_HOST_PTR, size, host_, nullptr);
    // The buffer stays mapped while it is lent, so the host may touch the memory outside the
    // engine's own work.
    clEnqueueMapBuffer(gpu::queue(), object, CL_TRUE, CL_MAP_READ | CL_MAP_WRITE, 0, size, 0, nullptr, nullptr,
                       nullptr);
    const IonAllocation withoutDevice{.address = host_};
    EXPECT_EQ(_gpuAddPtrlist(host_, object, size, &withoutDevice), 0);
  }
  ~LentToEngine() {
    // The entry leaves the list before its object is released, so the engine cannot find a dead
    // buffer. The unmapping is only queued, hence the clFinish before the release.
    const GpuBufferEntry entry = _gpuSearchRemovePtrlist(host_);
    if (!entry.object) return;
    clEnqueueUnmapMemObject(gpu::queue(), entry.object, host_, 0, nullptr, nullptr);
    clFinish(gpu::queue());
    clReleaseMemObject(entry.object);
  }
  // A copy would take the same address off the list a second time.
  LentToEngine(const LentToEngine&) = delete;
  LentToEngine& operator=(const LentToEngine&) = delete;

 private:
  void* host_;
};

Sample runReference(const GpuSample& body, Trial trial) {
  useCpuColumn(ORX_IMPL_REFERENCE);
  trial.guard = GuardSide::kAfter;
  // The garbage differs from the 0xc3 of runOnGpu, so a result that depends on it differs between
  // the runs.
  trial.garbage = 0x7f;
  const LogCapture ignored;
  Sample sample(trial, [](const auto& call) { call(); });
  body(sample);
  return sample;
}

struct GpuRun {
  Sample sample;
  bool launched = false;
  Lines log = {};
};

// A foreign run leaves guarded blocks unregistered; it changes nothing for kShared ones. The
// failing call is counted from 0, and -1 fails none.
struct Conditions {
  bool foreign = false;
  int failingCall = -1;
};

// A call that fails cannot have done what it was asked; everything else must be as before.
void checkCensus(Sample& sample, cl::Census before, cl::Census after, const std::string& failed) {
  // A failed map-back leaves one mapping too few, and a failed unmapping one too many. With 3
  // before, 2 or 4 after is corrected to 3; a larger gap is still reported.
  if (failed == cl::kMapBack && after["mappings"] == before["mappings"] - 1) ++after["mappings"];
  if (failed == "clEnqueueUnmapMemObject" && after["mappings"] == before["mappings"] + 1) --after["mappings"];
  if (after == before) return;
  sample.problems.push_back("before: " + testing::PrintToString(before) + ", after: " + testing::PrintToString(after));
}

void checkCacheCommands(Sample& sample) {
  const std::vector<uint32_t> commands = ion::takeCacheCommands();
  // Only the counts are compared, not the order: two of the first command and one of the second
  // are a problem.
  if (std::ranges::count(commands, 0xc0184d00) != std::ranges::count(commands, 0xc0184d01)) {
    sample.problems.push_back("a buffer's cache was cleaned but not invalidated");
  }
}

GpuRun runOnGpu(const GpuSample& body, Trial trial, Conditions conditions = {}) {
  useGpu();
  trial.garbage = 0xc3;
  GuardedScratch scratch;
  // The hook reaches its own sample through this variable, so it is valid only until this function
  // returns.
  std::optional<GpuRun> run;
  run.emplace(Sample(trial, [&](const std::function<void()>& call) {
    Sample& sample = run->sample;
    std::list<LentToEngine> lent;
    for (const auto& block : sample.blocks) {
      // Blocks of orxMemAlloc are known to the engine already, so only guarded ones are lent. A
      // list suits them because its elements never move.
      if (!conditions.foreign && trial.guard != GuardSide::kShared) lent.emplace_back(*block->memory);
    }
    // Taken after the lending, so the lent buffers are in both counts.
    const cl::Census before = cl::census();
    cl::takeLaunches();
    ion::takeCacheCommands();
    LogCapture log;
    // Armed last and disarmed first, so the failure can hit neither the bookkeeping here nor the
    // clean-up of the lent buffers.
    cl::failCall(conditions.failingCall);
    call();
    cl::failCall(-1);
    run->log = log.take();
    run->launched = !cl::takeLaunches().empty();
    checkCensus(sample, before, cl::census(), conditions.failingCall >= 0 ? cl::failedCall() : "");
    checkCacheCommands(sample);
  }));
  gpuRun = true;
  body(run->sample);
  gpuRun = false;

  Lines& problems = run->sample.problems;
  for (const std::string& misuse : cl::takeMisuses()) problems.push_back(misuse);
  if (run->sample.calls != 1) problems.push_back("a sample makes exactly one call through `s.call`");
  if (scratch.outstanding() != 0 || scratch.misused()) problems.push_back("scratch memory was kept or overrun");
  return std::move(*run);
}

// Whether kernels ran.
bool expectReferenceResult(const GpuSample& body, const Trial& trial, Conditions conditions = {}) {
  SCOPED_TRACE(describe(trial) + ", granule " + std::to_string(trial.granule));
  const Sample reference = runReference(body, trial);
  const GpuRun run = runOnGpu(body, trial, conditions);
  EXPECT_EQ(run.sample.problems, Lines{});
  // Any log line counts as a failure unless the sample allows one.
  EXPECT_TRUE(run.sample.failureAllowed || run.log.empty()) << testing::PrintToString(run.log);
  // A sample whose columns may part, such as on positions that overflow, is only run.
  if (reference.comparable) {
    EXPECT_EQ(difference(reference, run.sample), "") << (run.launched ? "on the GPU" : "on the CPU");
  }
  return run.launched;
}

// Sizes that the column rules and the host functions let through, odd ones that some do, and tiny ones. Each comes
// in blocks of orxMemAlloc and between guard pages, with aligned strides and with odd ones.
std::vector<Trial> gpuTrials() {
  constexpr Size kSizes[] = {{1, 1},   {4, 4},   {6, 6},   {8, 8},   {9, 7},   {12, 10},  {14, 12},   {16, 3},
                             {16, 16}, {18, 13}, {24, 18}, {28, 21}, {32, 32}, {33, 17},  {40, 22},   {47, 35},
                             {48, 40}, {56, 66}, {64, 48}, {70, 30}, {96, 67}, {131, 41}, {160, 120}, {272, 20}};
  constexpr Content kContents[] = {Content::kNoise, Content::kScene, Content::kExtremes, Content::kScene,
                                   Content::kNoise};
  constexpr GuardSide kSides[] = {GuardSide::kShared, GuardSide::kAfter, GuardSide::kBefore};
  std::vector<Trial> trials;
  for (Size size : kSizes) {
    for (int variant = 0; variant < 4; ++variant) {
      // The 24 sizes in 4 variants make 96 trials. Because 4, 5 and 3 share no factor, every
      // variant meets every content entry and side within 60 trials. Number 7 is {4, 4} in variant
      // 3: kExtremes, kAfter, granule 1.
      const size_t number = trials.size();
      trials.push_back({.size = size,
                        .seed = number,
                        .content = kContents[number % 5],
                        .guard = kSides[number % 3],
                        .packed = variant == 0,
                        .granule = variant == 3 ? 1u : 16u,
                        .exactSize = true});
    }
  }
  return trials;
}

// The first trial, from the middle sizes on, in which kernels run.
std::optional<Trial> trialThatLaunches(const GpuSample& body) {
  for (Trial trial : gpuTrials()) {
    // With blocks of orxMemAlloc, the memory cannot be what keeps a kernel from running.
    trial.guard = GuardSide::kShared;
    if (trial.size.width >= 32 && runOnGpu(body, trial).launched) return trial;
  }
  ADD_FAILURE() << "the sample never enqueues a kernel";
  return std::nullopt;
}

std::list<std::pair<std::string, GpuRule::Settings>>& rules() {
  // Rules are registered by namespace-scope objects, whose order of construction across source
  // files is not fixed. A local static exists from its first use.
  static std::list<std::pair<std::string, GpuRule::Settings>> all;
  return all;
}

}  // namespace

void useGpu() {
  const LogCapture ignored;  // The mode call tries the DSP too.
  if (orxSetOperationModeExt(ORVIX_OP_EXT_GPU) != 0 || !gpu::engineUp()) throw std::runtime_error("no GPU engine");
}

bool onGpu() { return gpuRun; }

Lines gpuMessages(const Lines& log) {
  Lines messages;
  for (const std::string& line : log) {
    const size_t source = line.find(" src/gpgpu/engine/");
    // The search starts at the path, where the colon before the line number has no space after it.
    // "E/: Error -5 on src/gpgpu/engine/a.cpp:12: Failed" thus becomes "Failed".
    messages.push_back(source == std::string::npos ? line : line.substr(line.find(": ", source) + 2));
  }
  return messages;
}

void sweepGpu(const GpuSample& sample) {
  constexpr int kLeastLaunching = 10;
  int launching = 0;
  for (const Trial& trial : gpuTrials()) {
    // A run that launched adds 1. The sweep ends at the first failing trial, before the count is
    // judged.
    launching += expectReferenceResult(sample, trial);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GE(launching, kLeastLaunching) << "too few runs enqueued a kernel";
}

void expectCpuForForeignBuffers(const GpuSample& sample) {
  if (auto trial = trialThatLaunches(sample)) {
    // The trial is known to launch on shared memory, so a run without kernels is due to the
    // memory. The side must change, because kShared blocks are never foreign.
    trial->guard = GuardSide::kBefore;
    EXPECT_FALSE(expectReferenceResult(sample, *trial, {.foreign = true}));
  }
}

std::vector<Failure> failEachCall(const GpuSample& sample) {
  std::vector<Failure> failures;
  const auto trial = trialThatLaunches(sample);
  const int mappings = cl::census()["mappings"];
  // Without a trial the loop does not start and the result is empty; trialThatLaunches has
  // reported it.
  for (int number = 0; trial; ++number) {
    // A cached buffer whose unmapping has failed is spoilt.
    if (cl::census()["mappings"] > mappings) _gpuInitBufferObjectCache();

    const GpuRun run = runOnGpu(sample, *trial, {.failingCall = number});
    // No call failed, so the sample makes fewer calls than this number asks for. N calls thus take
    // N + 1 runs and give N failures.
    if (cl::failedCall().empty()) break;
    EXPECT_EQ(run.sample.problems, Lines{}) << "call " << number << ", " << cl::failedCall();
    failures.push_back({cl::failedCall(), run.sample.result, gpuMessages(run.log)});
  }
  return failures;
}

Lines distinctMessages(const std::vector<Failure>& failures) {
  Lines messages;
  for (const Failure& failure : failures) {
    for (const std::string& message : failure.messages) {
      if (!std::ranges::count(messages, message)) messages.push_back(message);
    }
  }
  return messages;
}

Lines expectStatusKind(const std::vector<Failure>& failures, gpu::StatusKind kind) {
  using enum gpu::StatusKind;
  for (const Failure& failure : failures) {
    // Only these two calls can have a status of their own. With an injected error of -5, the usual
    // result is -405. A late failure gives -5 for kLateRaw and 1 for kLateOne, while kMapBackOne
    // gives 1 for the map-back alone.
    const bool mapBack = failure.call == cl::kMapBack, late = mapBack || failure.call == "clWaitForEvents";
    int32_t expected = cl::kInjectedError - 400;
    if (late && kind == kLateRaw) expected = cl::kInjectedError;
    if ((late && kind == kLateOne) || (mapBack && kind == kMapBackOne)) expected = 1;
    EXPECT_EQ(failure.result, expected) << failure.call;
  }
  return distinctMessages(failures);
}

GpuRule::GpuRule(std::string sample, Settings settings) {
  rules().emplace_back(std::move(sample), std::move(settings));
}

GpuRule::Settings GpuRule::of(const std::string& sample) {
  const auto found = std::ranges::find(rules(), sample, [](const auto& rule) { return rule.first; });
  // A sample without a rule gets the defaults. If two rules bear one name, the first registered
  // wins.
  return found != rules().end() ? found->second : Settings{};
}

}  // namespace orx::test
