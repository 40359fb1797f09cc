/*
 * Registers sample calls for the six entries of the background model. Those that need a history
 * start from trainedModel(), and the ones that alter the model without an image as output are
 * followed by probe(), which turns the changed state into a number that can be compared.
 */
#include "catalogue/codebook.h"
#include "tests/codebook/model.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

Buffer<uint8_t> frameOf(Sample& s, const Model& model) {
  return s.input<uint8_t>(model.width, model.height, {.channels = 3});
}

// Two frames are learned, so words can have different ages by the time stale ones are cleared.
Model trainedModel(Sample& s) {
  const auto [width, height] = s.size();
  Model model(width, height);
  for (int i = 0; i < 2; ++i) {
    const auto frame = frameOf(s, model);
    model.update(frame, frame.stride);
  }
  return model;
}

// Adds to what is compared how the model sees a frame.
void probe(Sample& s, const Model& model, Buffer<uint8_t> frame) { s.record(model.foreground(frame, frame.stride)); }

ORX_SAMPLE(CreateBGCodeBookModel) {
  const auto [width, height] = s.size();
  orxBGCodeBookModel* handle = nullptr;
  // Only success is recorded, since the address itself may differ from run to run.
  s.record<uint8_t>(s.call(orxCreateBGCodeBookModel, width, height, &handle) != nullptr);
  orxReleaseBGCodeBookModel(&handle);
}

ORX_SAMPLE(ConfigBGCodeBookModel) {
  const Model model(1, 1);
  const auto bounds = s.input<uint8_t>(3), below = s.input<uint8_t>(3), above = s.input<uint8_t>(3);
  s.call(orxConfigBGCodeBookModel, model.handle, bounds, below, above);
}

ORX_SAMPLE(BGCodeBookUpdateu8) {
  const Model model = trainedModel(s);
  const auto frame = frameOf(s, model);
  // The narrow range makes zeros, which exclude a pixel, turn up often beside other values.
  const auto mask = s.input<uint8_t>(model.width, model.height).within(0, 3);
  s.call(orxBGCodeBookUpdateu8, model.handle, frame, model.width, model.height, frame.stride,
         s.pick({false, true}) ? mask.data : nullptr, mask.stride, model.map, s.output<uint32_t>(1));
  probe(s, model, frame);
}

ORX_SAMPLE(BGCodeBookDiffu8) {
  const Model model = trainedModel(s);
  const auto frame = frameOf(s, model);
  const auto mask = s.output<uint8_t>(model.width, model.height);
  s.call(orxBGCodeBookDiffu8, model.handle, frame, model.width, model.height, frame.stride, mask, mask.stride,
         model.map, s.output<uint32_t>(1));
}

ORX_SAMPLE(BGCodeBookClearStaleu8) {
  const Model model = trainedModel(s);
  const auto mask = s.input<uint8_t>(model.width, model.height).within(0, 3);
  // A threshold of 0 keeps only words matched in the latest update, and 1 also those of the one
  // before.
  s.call(orxBGCodeBookClearStaleu8, model.handle, s.pick({0, -1, 1}), mask, model.width, model.height, mask.stride,
         model.map);
  probe(s, model, frameOf(s, model));
}

ORX_SAMPLE(ReleaseBGCodeBookModel) {
  Model model = trainedModel(s);
  // The model's own handle is passed and not a copy, because ~Model() hands the same variable to
  // the release call again.
  s.call(orxReleaseBGCodeBookModel, &model.handle);
}

}  // namespace
}  // namespace orx::test
