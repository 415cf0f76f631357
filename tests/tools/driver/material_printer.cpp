/*
 * Dumps a material table to a stream as tab-separated UTF-8 text: block count, row range per
 * block, a header, then the rows block by block.
 */
#include "tools/driver/material_printer.h"

#include <string>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::driver {

void PrintMaterialTable(const MaterialTable& t, std::ostream& out) {
  // Element 0 holds the block count; the starts follow from index 1 and need one extra entry after
  // the last block.
  const int32_t blocks = t.MaterialBlockStart[0];
  out << "blocks\t" << blocks << '\n';
  for (int32_t g = 1; g <= blocks; ++g)
    out << "block\t" << g << '\t' << t.MaterialBlockStart[g] << '\t'
        << t.MaterialBlockStart[g + 1] - 2 << '\n';
  out << "Row\tName\tSize\tKindIndex\tJointCode\tDiameter\tSizeIndex\tPartText\tItemIndex\tUnit"
         "\tQuantity\tRemark\tItemNo\n";
  for (int32_t g = 1; g <= blocks; ++g) {
    // The row just before the next start is skipped: starts 1 and 5 print rows 1 to 3.
    for (int32_t r = t.MaterialBlockStart[g]; r <= t.MaterialBlockStart[g + 1] - 2; ++r) {
      // Field order must match the header line above.
      out << r << '\t' << ToUtf8(t.Name[r]) << '\t' << ToUtf8(t.Size[r]) << '\t' << t.KindIndex[r]
          << '\t' << ToUtf8(t.JointCode[r]) << '\t' << ToUtf8(NumberText(t.Diameter[r])) << '\t'
          << t.SizeIndex[r] << '\t' << ToUtf8(t.PartText[r]) << '\t' << t.ItemIndex[r] << '\t'
          << ToUtf8(t.Unit[r]) << '\t' << ToUtf8(NumberText(t.Quantity[r])) << '\t'
          << ToUtf8(t.Remark[r]) << '\t' << t.ItemNo[r] << '\n';
    }
  }
}

}  // namespace sayanami::driver
