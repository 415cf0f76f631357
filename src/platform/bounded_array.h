// Arrays indexed over the program's own inclusive ranges (rows -1..506,
// catalogue 0..35 x 0..270 x 0..30 x 0..1). Every access checks every index
// first and raises error 9 ("subscript out of range") on a bad one, so a bad
// index never touches memory and never half-writes anything.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/errors.h"

namespace sayanami {

struct IndexRange {
  int32_t lo;
  int32_t hi;
  constexpr size_t size() const { return static_cast<size_t>(hi - lo + 1); }
  constexpr bool contains(int64_t i) const { return i >= lo && i <= hi; }
};

template <class T, IndexRange... R>
class BoundedArray {
  static_assert(sizeof...(R) >= 1, "at least one dimension");
  static_assert(!std::is_same_v<T, bool>, "flags are 16-bit integers, as the tables keep them");

 public:
  static constexpr size_t kRank = sizeof...(R);
  static constexpr IndexRange kRanges[kRank] = {R...};

  BoundedArray() : data_(TotalSize()) {}

  static constexpr IndexRange Range(size_t dimension) { return kRanges[dimension]; }
  static constexpr int32_t Lo(size_t dimension = 0) { return kRanges[dimension].lo; }
  static constexpr int32_t Hi(size_t dimension = 0) { return kRanges[dimension].hi; }

  template <std::integral... I>
  requires(sizeof...(I) == kRank) T& operator()(I... index) { return data_[Offset(index...)]; }
  template <std::integral... I>
  requires(sizeof...(I) == kRank) const T& operator()(I... index) const {
    return data_[Offset(index...)];
  }

  template <std::integral I>
  requires(kRank == 1) T& operator[](I index) { return data_[Offset(index)]; }
  template <std::integral I>
  requires(kRank == 1) const T& operator[](I index) const { return data_[Offset(index)]; }

  // True when every index lies within its range.
  template <std::integral... I>
  requires(sizeof...(I) == kRank) static bool InRange(I... index) {
    const int64_t ix[kRank] = {static_cast<int64_t>(index)...};
    for (size_t k = 0; k < kRank; ++k)
      if (!kRanges[k].contains(ix[k])) return false;
    return true;
  }

  void Fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }

  bool operator==(const BoundedArray&) const = default;

 private:
  static constexpr size_t TotalSize() {
    size_t n = 1;
    for (const IndexRange& r : kRanges) n *= r.size();
    return n;
  }

  template <std::integral... I>
  static size_t Offset(I... index) {
    const int64_t ix[kRank] = {static_cast<int64_t>(index)...};
    size_t offset = 0;
    for (size_t k = 0; k < kRank; ++k) {
      if (!kRanges[k].contains(ix[k])) RaiseError(kErrSubscriptOutOfRange);
      offset = offset * kRanges[k].size() + static_cast<size_t>(ix[k] - kRanges[k].lo);
    }
    return offset;
  }

  std::vector<T> data_;
};

}  // namespace sayanami
