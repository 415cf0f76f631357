#include "tools/driver/route_printer.h"

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::driver {

namespace {
std::string Cell(int16_t v) { return std::to_string(v); }
std::string Cell(int32_t v) { return std::to_string(v); }
std::string Cell(double v) { return ToUtf8(NumberText(v)); }
std::string Cell(const std::u16string& v) { return ToUtf8(v); }
}  // namespace

void PrintRouteTable(const RouteTable& t, std::ostream& out) {
  out << "Row\tStationNo\tPlusStation\tStationNoEntered\tPlusEntered\tSubtract\tDiameter\tSizeIndex"
         "\tPipeKind\tKindIndex\tItemCode\tItemName\tItemIndex\tRestraint\tLength1\tLength2"
         "\tLength1Entered\tLength2Entered\tStationLen1\tStationLen2\tStationLenEntered"
         "\tTotalCentre\tTotalStation\tTotalPlan\tBendPoint\tCentreLen1\tCentreLen2\tCategory"
         "\tMaterialRow\tKindStatus\tClassCode\tPartCode\n";
  int32_t last = t.RowCount + 1;
  if (last > kRouteRows.hi) last = kRouteRows.hi;
  for (int32_t r = 1; r <= last; ++r) {
    out << r;
    auto put = [&](const auto& column) { out << '\t' << Cell(column[r]); };
    put(t.StationNo);
    put(t.PlusStation);
    put(t.StationNoEntered);
    put(t.PlusEntered);
    put(t.Subtract);
    put(t.Diameter);
    put(t.SizeIndex);
    put(t.PipeKind);
    put(t.KindIndex);
    put(t.ItemCode);
    put(t.ItemName);
    put(t.ItemIndex);
    put(t.Restraint);
    put(t.Length1);
    put(t.Length2);
    put(t.Length1Entered);
    put(t.Length2Entered);
    put(t.StationLen1);
    put(t.StationLen2);
    put(t.StationLenEntered);
    put(t.TotalCentre);
    put(t.TotalStation);
    put(t.TotalPlan);
    put(t.BendPoint);
    put(t.CentreLen1);
    put(t.CentreLen2);
    put(t.Category);
    put(t.MaterialRow);
    put(t.KindStatus);
    put(t.ClassCode);
    put(t.PartCode);
    out << '\n';
  }
}

}  // namespace sayanami::driver
