// The input data on pages of the form 画面 of 鞘並図データ: twenty route rows a
// page, two sheet rows each, as the input grid shows them.
#include <array>
#include <utility>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "model/error_report.h"
#include "platform/runtime_text.h"
#include "reports/cell_text.h"
#include "reports/spreadsheet_export.h"
#include "reports/spreadsheet_export_internal.h"
#include "reports/workbook_forms.h"

namespace sayanami {

namespace {

// The page versions of the display units: the page block, the two-line format.
struct PageVersion {
  std::u16string_view block;
  std::u16string_view twoLine;
};

constexpr std::array<PageVersion, 3> kVersions = {{
    {u"A1:N46", u"P4:P5"},
    {u"A51:N96", u"P54:P55"},
    {u"A101:N146", u"P104:P105"},
}};

// The straight pipe's count line, whatever the version.
constexpr std::u16string_view kCountLineFormat = u"P4:P4";

const PageVersion& VersionOf(const Settings& s) {
  if (s.SUNNPOUHYOUZI != 1) return kVersions[0];
  return s.NAGASAHYOUZI != 1 ? kVersions[1] : kVersions[2];
}

std::u16string_view TotalLengthLabel(int16_t totalMode) {
  switch (totalMode) {
    case 1: return u"測点管種別延長";
    case 2: return u"管芯総延長";
    case 3: return u"測点総延長";
    case 4: return u"平面管種別延長";
    case 5: return u"平面総延長";
    default: return u"管芯管種別延長";
  }
}

// The grid colour as the spreadsheet's colour index.
int32_t SpreadsheetColour(int32_t palette) {
  switch (palette) {
    case 9: return 5;
    case 12: return 3;
    case 13: return 7;
    case 2: return 10;
    default: return palette;
  }
}

enum Col : int32_t { B = 2, C, D, E, F, G, H, I, J, K, L, M };

class InputDataPages {
 public:
  InputDataPages(AppState& state, Workbook& book, bool colour)
      : state_(state),
        book_(book),
        colour_(colour),
        version_(VersionOf(state.settings)),
        formatter_(state) {}

  void Fill() {
    book_.Select(kFormSheet);
    book_.Select(kInputDataSheet);
    PageSetUp(1);
    int32_t p = 1;
    Heading(1, p);
    int32_t R = 4;
    int32_t n = 0;
    const int32_t last = state_.route.RowCount + 1;
    for (int32_t r = 1; r <= last; ++r) {
      n += 2;
      WriteRow(r, R);
      R += 2;
      if (n >= 40 && r < last) {
        R += 3;
        breaks_.Set(book_, R, p, R);
        PageSetUp(R);
        ++p;
        Heading(R, p);
        R += 3;
        n = 0;
      }
    }
    R += 42 - n;
    breaks_.Set(book_, R, p, R);
  }

 private:
  // Steps a to d: the page block of the version, its row heights and the
  // total-length label.
  void PageSetUp(int32_t t) {
    book_.Copy(kFormSheet, version_.block);
    book_.Paste(t, 1);
    book_.SetRowHeights(t, t, 25);
    book_.SetRowHeights(t + 1, t + 2, 15);
    book_.SetRowHeights(t + 3, t + 47, 17);
    book_.SetText(t + 2, M, TotalLengthLabel(state_.settings.SOUENTYOU));
  }

  // Step e.
  void Heading(int32_t t, int32_t p) {
    book_.SetNumber(t, M, p);
    book_.SetText(t, F, u"入 力 デ ー タ");
  }

  // The text of a field and, through `colour`, the formatter's colour.
  std::u16string Text(int32_t field, int32_t r, int32_t& colour) {
    colour = field;
    return formatter_.FormatText(colour, r);
  }

  void Put(int32_t row, int32_t col, std::u16string_view text) { book_.SetText(row, col, text); }

  void Colour(int32_t row, int32_t col, int32_t palette) {
    if (colour_) book_.SetFontColourIndex(row, col, SpreadsheetColour(palette));
  }

  // A cell with the formatter's colour.
  void Coloured(int32_t row, int32_t col, int32_t field, int32_t r, bool trim = false) {
    int32_t c = 0;
    const std::u16string t = Text(field, r, c);
    Put(row, col, trim ? Trim(t) : t);
    Colour(row, col, c);
  }

  void Plain(int32_t row, int32_t col, int32_t field, int32_t r) {
    int32_t c = 0;
    Put(row, col, Text(field, r, c));
  }

  void TwoLineFormat(int32_t row, int32_t col, std::u16string_view format) {
    book_.Copy(kFormSheet, format);
    book_.Paste(row, col);
  }

  void WriteRow(int32_t r, int32_t R) {
    const RouteTable& t = state_.route;
    Plain(R, B, kFieldNo, r);
    Coloured(R, C, kFieldStation, r);
    Coloured(R, D, kFieldPlusStation, r);
    Plain(R, E, kFieldPipeKind, r);
    Coloured(R, F, kFieldDiameter, r, true);
    Coloured(R, G, kFieldItemName, r);
    if (t.Length1[r] == 0) {
      Coloured(R, H, kFieldLength2, r);
    } else {
      TwoLineFormat(R, H, version_.twoLine);
      if (RowElementCategory(state_, r) == kCatStraight) TwoLineFormat(R, H, kCountLineFormat);
      Coloured(R, H, kFieldLength1, r);
      Coloured(R + 1, H, kFieldLength2, r);
    }
    Coloured(R, I, kFieldRestraint, r, true);
    Plain(R, J, kFieldBendPoint, r);
    if (t.CentreLen2[r] == 0) {
      Coloured(R, K, kFieldCentreLen1, r);
    } else {
      TwoLineFormat(R, K, version_.twoLine);
      int32_t c = 0;
      Put(R, K, Text(kFieldCentreLen1, r, c));
      Colour(R, K, 9);
      const std::u16string lower = Text(kFieldCentreLen2, r, c);
      Put(R + 1, K, lower);
      Colour(R + 1, K, lower != Text(kFieldStationLen2, r, c) ? 2 : 9);
    }
    if (t.StationLen2[r] == 0) {
      Coloured(R, L, kFieldStationLen1, r);
    } else {
      TwoLineFormat(R, L, version_.twoLine);
      Coloured(R, L, kFieldStationLen1, r);
      int32_t c = 0;
      Put(R + 1, L, Text(kFieldStationLen2, r, c));
      Colour(R + 1, L, 9);
    }
    Coloured(R, M, kFieldTotalLength, r);
  }

  AppState& state_;
  Workbook& book_;
  bool colour_;
  const PageVersion& version_;
  excel_export::PageBreaks breaks_{u"$B$1:$M$"};
  // The fields of a row are written one after another.
  RowCellFormatter formatter_;
};

}  // namespace

void FillInputDataWorkbook(AppState& state, Workbook& book, bool colour) {
  // The total-length texts walk the open slope along the route from its
  // first row.
  const TotalLengthWalk walk(state, 1);
  InputDataPages(state, book, colour).Fill();
}

std::u16string ExportInputDataToExcel(AppState& state, SpreadsheetOutput& output, bool colour) {
  try {
    Workbook book;
    BuildInputDataForms(book);
    FillInputDataWorkbook(state, book, colour);
    return excel_export::WriteAndOpen(state, output, book, kInputDataBookName,
                                      u"変換を終了しました印刷できます");
  } catch (const RuntimeError& e) {
    ReportError(state, kExcelExportErrorId, e);
    return {};
  }
}

}  // namespace sayanami
