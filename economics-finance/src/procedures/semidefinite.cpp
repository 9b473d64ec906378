#include "procedures/semidefinite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

using Matrix = std::vector<std::vector<double>>;

// The smallest eigenvalue of a symmetric matrix by cyclic Jacobi rotations: each
// rotation zeroes one off-diagonal pair, and the sweeps end once the off-diagonal part
// is negligible against the diagonal. Accurate to a few units of rounding times the
// largest eigenvalue, which for a correlation matrix is at most its size.
double smallest_eigenvalue(Matrix a) {
  const std::size_t n = a.size();
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    for (std::size_t p = 0; p < n; ++p) {
      for (std::size_t q = p + 1; q < n; ++q) off += a[p][q] * a[p][q];
    }
    if (off < 1e-40) break;
    for (std::size_t p = 0; p < n; ++p) {
      for (std::size_t q = p + 1; q < n; ++q) {
        if (a[p][q] == 0.0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t = std::copysign(1.0, theta) / (std::fabs(theta) + std::hypot(theta, 1.0));
        const double c = 1.0 / std::hypot(t, 1.0);
        const double s = t * c;
        for (std::size_t k = 0; k < n; ++k) {  // columns p and q
          const double akp = a[k][p];
          const double akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < n; ++k) {  // rows p and q
          const double apk = a[p][k];
          const double aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
      }
    }
  }
  double smallest = INFINITY;
  for (std::size_t i = 0; i < n; ++i) smallest = std::min(smallest, a[i][i]);
  return smallest;
}

std::string asset_pair(std::size_t i, std::size_t j) {
  return "assets " + std::to_string(i + 1) + " and " + std::to_string(j + 1);
}

}  // namespace

PyResult<std::optional<std::string>> semidefinite_defect(const PyValue& S) {
  PY_TRY(std::vector<PyValue> rows, collect_iterable(S));
  const std::size_t n = rows.size();
  Matrix s(n, std::vector<double>(n, 0.0));
  double largest = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    PY_TRY(std::vector<PyValue> row, collect_iterable(rows[i]));
    for (std::size_t j = 0; j < n && j < row.size(); ++j) {
      PY_TRY(s[i][j], value_to_f64(row[j]));
      largest = std::max(largest, std::fabs(s[i][j]));
    }
  }
  if (largest == 0.0) return std::optional<std::string>();
  // Scaled by a power of two to a largest entry near 1: subnormal entries keep what
  // digits they have, and no product below leaves the doubles.
  int exponent = 0;
  std::frexp(largest, &exponent);
  for (auto& row : s) {
    for (double& x : row) x = std::ldexp(x, -exponent);
  }

  // Assets with a variance; one without may covary with nothing.
  std::vector<std::size_t> risky;
  for (std::size_t i = 0; i < n; ++i) {
    if (s[i][i] > 0.0) {
      risky.push_back(i);
      continue;
    }
    for (std::size_t j = 0; j < n; ++j) {
      if (j != i && (s[i][j] != 0.0 || s[j][i] != 0.0)) {
        return std::optional<std::string>("asset " + std::to_string(i + 1) +
                                          " has no variance but a covariance with asset " +
                                          std::to_string(j + 1));
      }
    }
  }

  const std::size_t m = risky.size();
  Matrix correlation(m, std::vector<double>(m, 0.0));
  for (std::size_t a = 0; a < m; ++a) {
    const std::size_t i = risky[a];
    for (std::size_t b = 0; b < m; ++b) {
      const std::size_t j = risky[b];
      const double shared = (s[i][j] + s[j][i]) / 2.0;
      correlation[a][b] = a == b ? 1.0 : shared / std::sqrt(s[i][i]) / std::sqrt(s[j][j]);
    }
  }
  // Rounding of a correlation of exactly +-1 (a perfect hedge) stays far inside this.
  constexpr double kPairSlack = 1e-12;
  for (std::size_t a = 0; a < m; ++a) {
    for (std::size_t b = a + 1; b < m; ++b) {
      const double r = correlation[a][b];
      if (!(std::fabs(r) <= 1.0 + kPairSlack)) {
        PY_TRY(PyValue shown, format_value(F(r), ".3g"));
        return std::optional<std::string>("the implied correlation of " + asset_pair(risky[a], risky[b]) +
                                          " is " + str_text(shown) + ", outside -1 to 1");
      }
    }
  }
  // A singular matrix rounds to an eigenvalue of about -1e-16 times its size; a
  // mistyped entry gives one of -1e-3 and more.
  const double tolerance = 1e-10 * static_cast<double>(std::max<std::size_t>(m, 1));
  if (m > 2 && smallest_eigenvalue(correlation) < -tolerance) {
    return std::optional<std::string>("some combination of the assets would have a negative variance");
  }
  return std::optional<std::string>();
}

PyStatus semidefinite_covariance(const PyValue& S) {
  PY_TRY(std::optional<std::string> defect, semidefinite_defect(S));
  return require_else(!defect, [&] { return "the covariance matrix is not positive semidefinite (" + *defect + ")"; });
}

}  // namespace ef
