/*
 * Wraps the C calls of the background model in an owner that creates it, feeds it frames and
 * releases it on destruction.
 */
#pragma once

#include <utility>
#include <vector>

#include "orvix/codebook.h"

namespace orx::test {

// Owns a background model.
struct Model {
  uint32_t width, height;
  orxBGCodeBookModel* handle = nullptr;
  orxBGCodeWord** map;

  // The handle must stay declared before the map. Members are initialised in that order, and a
  // later null initialiser would wipe the handle that the create call has just stored.
  Model(uint32_t columns, uint32_t rows)
      : width(columns), height(rows), map(orxCreateBGCodeBookModel(columns, rows, &handle)) {}
  // The source is left with a null handle, so the model has one owner.
  Model(Model&& other)
      : width(other.width), height(other.height), handle(std::exchange(other.handle, nullptr)), map(other.map) {}
  ~Model() { orxReleaseBGCodeBookModel(&handle); }

  void update(const uint8_t* frame, uint32_t stride = 0) const {
    orxBGCodeBookUpdateu8(handle, frame, width, height, stride, nullptr, 0, map, nullptr);
  }

  uint32_t foreground(const uint8_t* frame, uint32_t stride = 0) const {
    std::vector<uint8_t> mask(width * height);
    uint32_t count = 0;
    orxBGCodeBookDiffu8(handle, frame, width, height, stride, mask.data(), 0, map, &count);
    return count;
  }
};

}  // namespace orx::test
