// The packages of formula capabilities in tests/fixtures, loaded as models without a
// procedure runner.
#pragma once

#include <gtest/gtest.h>

#include "engine/model.h"
#include "pack/load_pack.h"

namespace ov {

// The model of the package file at `path`; an empty one (and a test failure) when the
// package does not load.
inline Model load_formula_model(const char* path) {
  PackResult<ModelPackage> loaded = load_pack_file(path);
  if (!loaded.ok()) ADD_FAILURE() << path << ": " << loaded.error();
  return Model{loaded.ok() ? std::move(loaded).value() : ModelPackage{}, nullptr};
}

}  // namespace ov
