#include "tools/driver/data_printer.h"

#include <type_traits>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::driver {

namespace {
std::string Text(const std::u16string& v) { return ToUtf8(v); }
std::string Number(double v) { return ToUtf8(NumberText(v)); }
}  // namespace

void PrintSettings(const Settings& s, std::ostream& out) {
  out << "Key\tValue\n";
  for (const SettingDescriptor& d : SettingDescriptors()) {
    out << ToUtf8(d.key) << '\t';
    std::visit(
        [&](auto member) {
          const auto& value = s.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::u16string>) {
            out << Text(value);
          } else if constexpr (std::is_arithmetic_v<T>) {
            out << Number(static_cast<double>(value));
          } else {
            for (int i = d.firstStoredItem; i <= d.lastStoredItem; ++i) {
              if (i > d.firstStoredItem) out << ',';
              if constexpr (std::is_same_v<std::decay_t<decltype(value[i])>, std::u16string>)
                out << Text(value[i]);
              else
                out << Number(static_cast<double>(value[i]));
            }
          }
        },
        d.member);
    out << '\n';
  }
  out << "CfgFileName\t" << Text(s.CfgFileName) << '\n';
  out << "QtyFileName\t" << Text(s.QtyFileName) << '\n';
  out << "OriginX\t" << Number(s.OriginX) << '\n';
  out << "OriginY\t" << Number(s.OriginY) << '\n';
  out << "PressureText\t" << Text(s.PressureText) << '\n';
}

void PrintCatalog(const MasterCatalog& c, std::ostream& out) {
  const int32_t kinds = c.KindCount();
  out << "KindCount\t" << kinds << '\n';
  out << "Hints\t" << Text(c.KindHint1[0]) << '\t' << Text(c.KindHint2[0]) << '\n';
  for (int32_t k = 1; k <= kinds; ++k) {
    const int32_t sizes = c.SizeCount(k);
    out << "Kind\t" << k << '\t' << Text(c.ItemCode(k, 0)) << '\t' << Text(c.ItemName(k, 0)) << '\t'
        << Text(c.KindLabel[k]) << '\t' << c.ItemCount(k) << '\t' << sizes << '\t'
        << Text(c.KindHint1[k]) << '\t' << Text(c.KindHint2[k]) << '\n';
    for (int32_t j = 1; j <= c.ItemCount(k); ++j) {
      out << "Item\t" << k << '\t' << j << '\t' << c.ItemCategory(k, j) << '\t'
          << Text(c.ItemCode(k, j)) << '\t' << Text(c.ItemName(k, j));
      for (int32_t m = 1; m <= sizes; ++m)
        out << '\t' << Number(c.Value(k, j, m, 0)) << '/' << Number(c.Value(k, j, m, 1));
      out << '\n';
    }
  }
}

void PrintQuantities(const QuantityTable& q, std::ostream& out) {
  const int32_t n = static_cast<int32_t>(Val(q(0, 0)));
  out << "Records\t" << n << '\n';
  for (int32_t i = 1; i <= n && i <= QuantityTable::Hi(0); ++i) {
    out << i;
    for (int32_t col = 0; col <= 4; ++col) out << '\t' << Text(q(i, col));
    out << '\n';
  }
}

}  // namespace sayanami::driver
