#include "quantities/material_table.h"

#include <utility>

#include "platform/errors.h"

namespace sayanami {

void ClearMaterialRow(MaterialTable& table, int32_t row) {
  if (!kMaterialRows.contains(row)) RaiseError(kErrSubscriptOutOfRange);
  table.Name[row].clear();
  table.Size[row].clear();
  table.Unit[row].clear();
  table.Remark[row].clear();
  table.PipeClass[row].clear();
  table.JointCode[row].clear();
  table.PartText[row].clear();
  table.KindIndex[row] = 0;
  table.SizeIndex[row] = 0;
  table.ItemIndex[row] = 0;
  table.Diameter[row] = 0;
  table.Quantity[row] = 0;
}

void MergeDuplicateMaterialRows(MaterialTable& table, int32_t block) {
  const int32_t first = table.MaterialBlockStart[block];
  const int32_t end = table.MaterialBlockStart[block + 1];
  const int32_t last = end - 2;
  for (int32_t i = first; i <= end - 3; ++i) {
    for (int32_t j = i + 1; j <= last; ++j) {
      if (table.JointCode[i] == table.JointCode[j] && table.Name[i] == table.Name[j] &&
          table.Size[i] == table.Size[j] && table.Remark[i] == table.Remark[j]) {
        table.Quantity[i] += table.Quantity[j];
        table.Quantity[j] = 0;
      }
    }
  }
}

void SwapMaterialRows(MaterialTable& table, int32_t r) {
  const int64_t next = static_cast<int64_t>(r) + 1;
  if (!kMaterialRows.contains(r) || !kMaterialRows.contains(next)) {
    RaiseError(kErrSubscriptOutOfRange);
  }
  const int32_t s = r + 1;
  std::swap(table.KindIndex[r], table.KindIndex[s]);
  std::swap(table.JointCode[r], table.JointCode[s]);
  std::swap(table.Diameter[r], table.Diameter[s]);
  std::swap(table.SizeIndex[r], table.SizeIndex[s]);
  std::swap(table.PartText[r], table.PartText[s]);
  std::swap(table.ItemIndex[r], table.ItemIndex[s]);
  std::swap(table.Name[r], table.Name[s]);
  std::swap(table.Size[r], table.Size[s]);
  std::swap(table.Quantity[r], table.Quantity[s]);
  std::swap(table.Unit[r], table.Unit[s]);
  std::swap(table.Remark[r], table.Remark[s]);
  std::swap(table.PipeClass[r], table.PipeClass[s]);
}

}  // namespace sayanami
