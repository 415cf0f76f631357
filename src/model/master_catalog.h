// The read-only table of pipe kinds, their items (pipes and fittings) and
// sizes, with two standard values per item and size, loaded from a data-set
// file. Item 1 of every kind is its size list, item 2 its straight pipe.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"

namespace sayanami {

inline constexpr int32_t kMaxKinds = 35;
inline constexpr int32_t kMaxItems = 270;
inline constexpr int32_t kMaxSizes = 30;

inline constexpr IndexRange kCatalogKinds{0, kMaxKinds};
inline constexpr IndexRange kCatalogItems{0, kMaxItems};
inline constexpr IndexRange kCatalogSizes{0, kMaxSizes};

struct MasterCatalog {
  // Value(0,0,0,0): kind count; Value(k,0,0,0): item count of kind k;
  // Value(k,1,0,0): size count of kind k; Value(k,1,m,0): diameter of size m;
  // Value(k,j,m,0..1): the two standard values of item j at size m;
  // Value(k,2,m,1): the standard pipe length of kind k at size m.
  BoundedArray<double, kCatalogKinds, kCatalogItems, kCatalogSizes, IndexRange{0, 1}> Value;
  BoundedArray<int16_t, kCatalogKinds, kCatalogItems> ItemCategory;
  // (k,0): kind name / kind code; (k,j): item name / item code.
  BoundedArray<std::u16string, kCatalogKinds, kCatalogItems> ItemName;
  BoundedArray<std::u16string, kCatalogKinds, kCatalogItems> ItemCode;
  BoundedArray<std::u16string, kCatalogKinds> KindLabel;
  // (0): the general help lines; (k): the help lines of kind k.
  BoundedArray<std::u16string, kCatalogKinds> KindHint1;
  BoundedArray<std::u16string, kCatalogKinds> KindHint2;

  // The counts, stored as doubles, taken to whole numbers (halves to even).
  int32_t KindCount() const;
  int32_t ItemCount(int32_t kind) const;
  int32_t SizeCount(int32_t kind) const;

  // Standard value v (0 or 1) of the item after `item` in `kind` at `size`,
  // or 0 when the kind lists no such item (past its item count or past the
  // last slot): such a slot holds nothing or a leftover of an earlier data set.
  double NextItemValue(int32_t kind, int32_t item, int32_t size, int32_t v) const;
};

}  // namespace sayanami
