// Whether a validated covariance matrix is positive semidefinite: whether any set of
// assets can have these covariances. A weighted sum w' S w can come out positive for
// the weights given although the matrix admits a negative variance (a mistyped entry
// that implies a correlation of 1.17); only the matrix itself can tell.
#pragma once

#include <optional>
#include <string>

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// Nothing for a positive semidefinite matrix (a singular one too: a perfect hedge);
// otherwise why it is not, in words for the end of a message:
//   "the implied correlation of assets 1 and 2 is 1.17, outside -1 to 1"
//   "asset 1 has no variance but a covariance with asset 2"
//   "some combination of the assets would have a negative variance"
// Decided on the matrix as correlations (each entry over the roots of its two
// variances), so that no scale of the entries matters, and on its symmetric part,
// which alone makes w' S w. `S` is a list of row lists of floats, as
// covariance_matrix_input returns it.
PyResult<std::optional<std::string>> semidefinite_defect(const PyValue& S);

// The Value error "the covariance matrix is not positive semidefinite ({defect})" for a
// matrix that semidefinite_defect finds wanting.
ov::py::PyStatus semidefinite_covariance(const PyValue& S);

}  // namespace ef
