#include "tools/driver/length_printer.h"

#include "compute/length_pass.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::driver {

void ComputeRouteLengths(AppState& state) {
  const int32_t last = state.route.RowCount + 1;
  for (int32_t r = 1; r <= last; ++r) ComputeRowLengths(state, r, 0);
}

void PrintLengths(const RouteTable& t, std::ostream& out) {
  out << "Row\tPipeKind\tDiameter\tItemCode\tBendPoint\tLength1\tLength2\tCentreLen1\tCentreLen2"
         "\tStationLen1\tStationLen2\n";
  int32_t last = t.RowCount + 1;
  if (last > kRouteRows.hi) last = kRouteRows.hi;
  auto num = [](double v) { return ToUtf8(NumberText(v)); };
  for (int32_t r = 1; r <= last; ++r) {
    out << r << '\t' << ToUtf8(t.PipeKind[r]) << '\t' << num(t.Diameter[r]) << '\t'
        << ToUtf8(t.ItemCode[r]) << '\t' << ToUtf8(t.BendPoint[r]) << '\t' << num(t.Length1[r])
        << '\t' << num(t.Length2[r]) << '\t' << num(t.CentreLen1[r]) << '\t' << num(t.CentreLen2[r])
        << '\t' << num(t.StationLen1[r]) << '\t' << num(t.StationLen2[r]) << '\n';
  }
}

}  // namespace sayanami::driver
