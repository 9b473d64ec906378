// Covariance matrices and the linear algebra of mean-variance portfolios, on the
// script runtime: validation of a covariance-matrix input, its Cholesky factor,
// solving through that factor (never an explicit inverse), the quadratic form
// w' S w, and the integer ranges that back substitutions count down.
//
// A matrix is a list of row lists; entry (i, j) is row i, item j. Every sum of
// products is an exact float sum (math_fsum). Runtime errors are returned
// unchanged; only covariance_matrix_input raises Value errors of its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "procedures/validators.h"
#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// The input as a new k x k list of lists of floats. `n` is the int the size must
// equal, or None for any square size. Value errors, in this order, each naming
// the input:
//   "{name} must be a matrix"       (not a non-empty list of lists or tuples)
//   "{name} must be square"
//   "{name} must be {n} x {n} (one row and column per asset)"
//   "{name} must be a finite number"   (the first bad entry, row by row)
//   "{name} must be symmetric"      (|M[i][j] - M[j][i]| <= 1e-12 x largest |entry|)
//   "{name}: variances on the diagonal must not be negative"
// A matrix symmetric within the tolerance is returned as given, not symmetrised.
// `sized_by`: the inputs that give n (a matrix paired with a list).
PyResult<PyValue> covariance_matrix_input(std::string_view name, const PyValue& value,
                                          const PyValue& n, InputNames sized_by = {});

// The lower-triangular L with L L' = S, row by row (Cholesky-Banachiewicz); 0.0
// above the diagonal. None when a pivot is at or below 1e-12 x the largest
// diagonal entry of S: not positive definite, or too close to singular. Reads only
// the entries of S on and below the diagonal.
PyResult<PyValue> cholesky(const PyValue& S);

// The list x of floats with L L' x = b, by forward then back substitution; L is a
// factor from cholesky and b holds len(L) numbers.
PyResult<PyValue> cholesky_solve(const PyValue& L, const PyValue& b);

// w' S w as the exact sum of the m^2 terms (w[i] S[i][j]) w[j], row-major, over the
// leading m x m block of S (m = len(w)); both triangles are used.
PyResult<PyValue> quadratic_form(const PyValue& w, const PyValue& S);

// The ints start, start + step, ... before stop (above it for a negative step);
// nothing for step 0 or an empty range.
std::vector<PyValue> range_values(int64_t step, int64_t start, int64_t stop);

}  // namespace ef
