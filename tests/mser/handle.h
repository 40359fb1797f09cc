/*
 * Wraps the init entries in an owner that releases the handle by itself; the init result is
 * dropped, so a refusal shows only as an empty handle.
 */
#pragma once

#include <memory>

#include "catalogue/mser.h"

namespace orx::test {

using MserHandle = std::unique_ptr<void, decltype(&orxMserRelease)>;

inline MserHandle makeMser(uint32_t width, uint32_t height, const mser::Criteria& c,
                           mser::Neighbourhood neighbourhood = mser::kFour) {
  void* handle = nullptr;
  const auto init = neighbourhood == mser::kEight ? orxMserNN8Init : orxMserInit;
  init(width, height, c.delta, c.minSize, c.maxSize, c.maxVariation, c.minDiversity, &handle);
  return {handle, orxMserRelease};
}

}  // namespace orx::test
