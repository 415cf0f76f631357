#include "tools/driver/link_printer.h"

#include "platform/runtime_text.h"

namespace sayanami::driver {

void PrintLinks(const RouteTable& t, std::ostream& out) {
  out << "Row\tMaterialRow\tPipeKind\tItemName\n";
  auto line = [&](int32_t r) {
    out << r << '\t' << t.MaterialRow[r] << '\t' << ToUtf8(t.PipeKind[r]) << '\t'
        << ToUtf8(t.ItemName[r]) << '\n';
  };
  for (int32_t r = 1; r <= t.RowCount; ++r) line(r);
  line(504);
}

}  // namespace sayanami::driver
