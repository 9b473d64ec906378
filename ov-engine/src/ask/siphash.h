// SipHash-1-3 (one compression round, three finalisation rounds) of a byte message, the
// fingerprint hash of the question index cache. Aumasson and Bernstein, "SipHash: a fast
// short-input PRF" (2012); the 1-3 variant is the one Rust's std uses.
#pragma once

#include <cstdint>
#include <string_view>

namespace ov::ask {

[[nodiscard]] std::uint64_t siphash13(std::uint64_t key0, std::uint64_t key1,
                                      std::string_view message);

}  // namespace ov::ask
