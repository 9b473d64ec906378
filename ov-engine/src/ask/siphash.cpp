/*
 * Mixes the two key halves into four state words, absorbs the message in 8-byte little-endian
 * words, then folds the state into 64 bits.
 */
#include "ask/siphash.h"

#include <bit>

namespace ov::ask {
namespace {

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
    v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
  }
  void absorb(std::uint64_t m) {
    // The word enters v3 before the round and v0 after it, so the two XORs must stay on either
    // side.
    v3 ^= m;
    round();  // c = 1
    v0 ^= m;
  }
};

// Building the word bytewise gives the same value on any host byte order; n must not exceed 8.
std::uint64_t load_le(const unsigned char* p, std::size_t n) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{p[i]} << (8 * i);
  return word;
}

}  // namespace

std::uint64_t siphash13(std::uint64_t key0, std::uint64_t key1, std::string_view message) {
  SipState s{key0 ^ 0x736f6d6570736575ULL, key1 ^ 0x646f72616e646f6dULL,
             key0 ^ 0x6c7967656e657261ULL, key1 ^ 0x7465646279746573ULL};
  const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
  // 11 bytes give 8, leaving 3 for the last word; at most 7 remain, so its top byte is free.
  const std::size_t whole = message.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) s.absorb(load_le(bytes + i, 8));
  // The last word holds the remaining bytes and the message length in its top byte.
  s.absorb(load_le(bytes + whole, message.size() - whole) |
           (std::uint64_t{message.size() & 0xFF} << 56));
  s.v2 ^= 0xFF;
  for (int i = 0; i < 3; ++i) s.round();  // d = 3
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace ov::ask
