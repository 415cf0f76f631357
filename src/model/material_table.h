// The material table: one row per item the route needs, grouped in blocks
// (one per stretch of the route in list mode, one in summary mode). The state
// object holds it; the quantities layer fills it and owns its row operations.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"

namespace sayanami {

// Rows 0..506; row 0 is never used.
inline constexpr IndexRange kMaterialRows{0, 506};
// MaterialBlockStart: element 0 the block count, 1..31 the block starts.
inline constexpr IndexRange kMaterialBlocks{0, 31};

template <class T>
using MaterialColumn = BoundedArray<T, kMaterialRows>;

struct MaterialTable {
  MaterialColumn<std::u16string> Name;       // item name; the route text in a heading row
  MaterialColumn<std::u16string> Size;       // shape and size text
  MaterialColumn<int32_t> KindIndex;         // catalogue kind; first ordering key
  MaterialColumn<std::u16string> JointCode;  // normalised joint code; "0" in heading rows
  MaterialColumn<double> Diameter;           // whole nominal diameter without sign; last key
  MaterialColumn<int32_t> SizeIndex;         // catalogue size index
  MaterialColumn<std::u16string> PartText;   // cut-pipe or accessory code; "0" in heading rows
  MaterialColumn<int16_t> ItemIndex;         // catalogue item index; second ordering key
  MaterialColumn<std::u16string> Unit;       // unit word
  MaterialColumn<double> Quantity;           // 0 marks a row merged or filtered away
  MaterialColumn<std::u16string> Remark;     // remark text
  MaterialColumn<int16_t> ItemNo;            // running item number, or 0
  MaterialColumn<std::u16string> PipeClass;  // pipe-class text of the association naming

  // (0) the number of blocks n; (g) the first row of block g; (n+1) the row
  // after the last block's spacer row. Block g spans rows (g)..(g+1)-2 and
  // row (g+1)-1 is its empty spacer row.
  BoundedArray<int16_t, kMaterialBlocks> MaterialBlockStart;

  // The block each route row (-1..506) was read into by the last build; the
  // route-row link pass searches that block.
  BoundedArray<int16_t, IndexRange{-1, 506}> RouteRowBlock;
};

}  // namespace sayanami
