// The random numbers of the random edit sessions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sayanami::random_edits {

// A generator of its own (splitmix64), so that a seed makes the same session
// whatever the standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1.
  int32_t Below(size_t n) { return n == 0 ? 0 : static_cast<int32_t>(Next() % n); }
  int32_t Between(int32_t lo, int32_t hi) { return lo + Below(static_cast<size_t>(hi - lo + 1)); }
  bool Chance(int32_t percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[Below(v.size())];
  }

 private:
  uint64_t state_;
};

}  // namespace sayanami::random_edits
