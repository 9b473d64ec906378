// The package's structured examples read as solve requests, as the model's tests and
// benchmarks name them.
#pragma once

#include "pack/structured_example.h"

namespace ef {

using ov::request_of_structured_example;

}  // namespace ef
