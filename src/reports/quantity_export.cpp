// The quantities and the cut-pipe schedule on pages of the forms of 鞘並図.
#include <utility>
#include <vector>

#include "codes/number_format.h"
#include "model/error_report.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/linking/joint_marks.h"
#include "quantities/material_table/material_builder.h"
#include "quantities/quantity_rows/quantity_rows.h"
#include "reports/spreadsheet_export.h"
#include "reports/spreadsheet_export_internal.h"
#include "reports/workbook_forms.h"

namespace sayanami {

namespace {

enum Col : int32_t { B = 2, C, D, E, F, G, H, I, J, K, L };

// Pastes a 60-row page form at row t and gives its rows their heights.
void PageSetUp(Workbook& book, std::u16string_view form, int32_t t) {
  // Paste names no sheet, so the caller selects its sheet first. The two height calls together
  // cover the form's 60 rows, t to t + 59.
  book.Copy(kFormSheet, form);
  book.Paste(t, 1);
  book.SetRowHeights(t, t + 5, 18);
  book.SetRowHeights(t + 6, t + 59, 13.5);
}

std::u16string Digits(int32_t n) { return NumberText(n); }

// --- 資材数量 ----------------------------------------------------------------

class QuantityPages {
 public:
  QuantityPages(AppState& state, Workbook& book) : rows_(state.quantityRows), book_(book) {}

  // R is the sheet row of the current line and n the rows used on the current page, two for each
  // line. On a page starting at t the first line lands on t + 7 and the 25th on t + 55, which
  // brings n to 50.
  void Fill() {
    book_.Select(kQuantitySheet);
    PageSetUp(book_, u"A1:F60", 1);
    int32_t p = 1;
    PageHeading(1, p);
    int32_t R = 6;
    int32_t n = 0;
    const int32_t groups = QuantityGroupCount(rows_);
    for (int32_t g = 1; g <= groups; ++g) {
      int32_t j = 1;
      // Overwrites the unnumbered heading that PageHeading put in the same cell: R - 2 is t + 3 on
      // a fresh page.
      GroupHeading(R - 2, g);
      const int32_t count = QuantityRowCount(rows_, g);
      for (int32_t k = 1; k <= count; ++k) {
        R += 2;
        n += 2;
        WriteLine(R, k, g);
        if (n >= 50 && j * n < 2 * count) {
          R += (50 - n) + 5;
          n = 0;
          breaks_.Set(book_, R - 1, p, R);
          PageSetUp(book_, u"A1:F60", R);
          ++p;
          ++j;
          PageHeading(R, p);
          R += 5;
          GroupHeading(R - 2, g);
        }
      }
      if (g != groups) {
        // Moves R to the top of the next 60-row page: after three lines R is 12 and n is 6, and 12
        // + 44 + 5 gives 61. The next turn of the loop writes the group heading.
        R += (50 - n) + 5;
        n = 0;
        breaks_.Set(book_, R - 1, p, R);
        PageSetUp(book_, u"A1:F60", R);
        ++p;
        PageHeading(R, p);
        R += 5;
      }
    }
    // Brings R to the row after the last page, so R - 1 is that page's 60th row, even when there
    // are no groups (6 + 55 = 61).
    R += 55 - n;
    breaks_.Set(book_, R - 1, p, R);
  }

 private:
  void PageHeading(int32_t t, int32_t p) {
    book_.SetNumber(t, E, p);
    book_.SetText(t + 3, B, u"資　材");
  }

  void GroupHeading(int32_t row, int32_t g) { book_.SetText(row, B, u"資　材　" + Digits(g)); }

  // The k-th line of group g: its spec on the upper row R - 1, the rest below.
  void WriteLine(int32_t R, int32_t k, int32_t g) {
    book_.SetText(R - 1, C, Trim(rows_.Spec(k, g)));
    book_.SetText(R, B, Trim(rows_.Name(k, g)));
    book_.SetText(R, C, Trim(rows_.Size(k, g)));
    book_.SetText(R, D, Trim(rows_.Unit(k, g)));
    book_.SetNumber(R, E, FixedPointToDouble(rows_.Quantity(k, g)));
  }

  const QuantityRows& rows_;
  Workbook& book_;
  excel_export::PageBreaks breaks_{u"$B$1:$E$"};
};

// --- 切管調書 ----------------------------------------------------------------

class SchedulePages {
 public:
  SchedulePages(AppState& state, Workbook& book) : state_(state), s_(state.schedule), book_(book) {}

  // Each line with rows starts on a page of its own, with R at the page's fifth row. The heading
  // takes the first two-row step, so that page holds 24 schedule rows and a continued page 25.
  void Fill() {
    book_.Select(kCutScheduleSheet);
    PageSetUp(book_, u"G1:S60", 1);
    int32_t p = 1;
    book_.SetNumber(1, L, p);
    int32_t R = 5;
    int32_t n = 0;
    const int32_t blocks = s_.CutScheduleBlocks(0, 0);
    for (int32_t b = 1; b <= blocks; ++b) {
      // Entry b holds the last line of block b, but entry 0 holds the number of blocks, so block 1
      // cannot take its start from the entry before.
      const int32_t firstLine = b == 1 ? 1 : s_.CutScheduleBlocks(b - 1, 0) + 1;
      const int32_t lastLine = s_.CutScheduleBlocks(b, 0);
      for (int32_t line = firstLine; line <= lastLine; ++line) {
        const FixedPoint last = ParseCellNumber(s_.CutScheduleLines(line, kLineLastRow));
        const FixedPoint before = ParseCellNumber(s_.CutScheduleLines(line - 1, kLineLastRow));
        // The last-row values are cumulative: 5 then 12 means this line owns rows 6 to 12, and
        // equal values mean it owns none and gets no heading or page.
        if (last == before) continue;
        Sums sums;
        // The number within the block counts skipped lines too.
        LineHeading(R - 1, b, line - firstLine + 1, line);
        R += 2;
        n += 2;
        const auto from = std::max<int32_t>(1, WholeRow(before) + 1);
        const auto to = WholeRow(last);
        for (int32_t r = from; r <= to; ++r) {
          WriteRow(R, r, sums);
          R += 2;
          n += 2;
          if (n >= 50) {
            R += (50 - n) + 6;
            n = 0;
            breaks_.Set(book_, R - 1, p, R);
            PageSetUp(book_, u"G1:S60", R);
            ++p;
            book_.SetNumber(R, L, p);
            R += 4;
          }
        }
        WriteTotals(R, sums);
        if (!(b == blocks && line == lastLine)) {
          R += 56 - n;
          n = 0;
          breaks_.Set(book_, R - 1, p, R);
          PageSetUp(book_, u"G1:S60", R);
          ++p;
          book_.SetNumber(R, L, p);
          R += 4;
        }
      }
    }
    R += 56 - n;
    breaks_.Set(book_, R - 1, p, R);
  }

 private:
  // The sums of a line, and the sheet rows of its schedule rows, one range
  // per page, for the totals' formulas.
  struct Sums {
    double first = 0;
    double second = 0;
    double remainder = 0;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::array<double, 4> work{};
  };

  static int32_t WholeRow(FixedPoint value) { return CheckedInt32(value / kFixedPointScale); }

  void LineHeading(int32_t row, int32_t block, int32_t lineInBlock, int32_t line) {
    book_.SetText(row, B, Digits(block) + u"‐" + Digits(lineInBlock));
    book_.SetText(row, C, s_.CutScheduleLines(line, kLineSizePrefix));
    book_.SetText(row, E, s_.CutScheduleLines(line, kLineHeading));
  }

  // The whole millimetres of a piece (its fraction is the joint mark).
  static double WholeMillimetres(double piece) { return Int(piece); }

  // A piece's cell: nothing for no piece; else its length in the display
  // unit after the joint label (none for kind 0).
  void PieceText(int32_t row, int32_t col, double v, int32_t kind, int32_t r) {
    if (v <= 0) return;
    std::u16string text = FormatQuantity(state_, 0, 10, ToFixedPoint(v));
    if (kind != 0) text = QtyItemCode(state_, kind, r) + text;
    // A long text is shortened in the middle: the first three characters and the tail stay.
    if (Len(text) > 10) text = Left(text, 3) + Mid(text, 6);
    const Settings& s = state_.settings;
    if (s.SUNNPOUHYOUZI == 1)
      book_.SetNumberFormat(row, col, s.NAGASAHYOUZI == 0 ? u"#,##0.000" : u"#,##0.00");
    book_.SetText(row, col, text);
  }

  // Kinds 11 to 16 select the joint labels of the six pieces from left to right, in columns B to
  // G; the remainder in H has none. The last piece is added to the same sum as the four second
  // pieces.
  void WriteRow(int32_t R, int32_t r, Sums& sums) {
    const auto& cs = s_.CutSchedule;
    const double first = WholeMillimetres(cs(r, kCutFirstPiece));
    PieceText(R, B, first, 11, r);
    sums.first += first;
    for (int32_t i = 0; i < 4; ++i) {
      const double second = WholeMillimetres(cs(r, kCutSecondPieceFirst + i));
      PieceText(R, C + i, second, 12 + i, r);
      sums.second += second;
    }
    const double lastPiece = WholeMillimetres(cs(r, kCutLastPiece));
    PieceText(R, G, lastPiece, 16, r);
    sums.second += lastPiece;
    PieceText(R, H, WholeMillimetres(cs(r, kCutRemainder)), 0, r);
    // Rounded after each row, so remainders of 10.6 twice make 11 and then 22, where one rounding
    // at the end would make 21.
    sums.remainder = RoundHalfEven(sums.remainder + cs(r, kCutRemainder));
    constexpr std::array<int32_t, 4> kWork = {kCutCuts, kCutGrooves, kCutSocketRemainder,
                                              kCutSpigotRemainder};
    for (size_t i = 0; i < kWork.size(); ++i) {
      const double value = cs(r, kWork[i]);
      book_.SetNumber(R, I + static_cast<int32_t>(i), value);
      sums.work[i] += value;
    }
    // Rows on one page lie two apart; a page change leaves a wider gap and opens a new range, as
    // in 7 to 53 and then 65 onward.
    if (!sums.ranges.empty() && sums.ranges.back().second == R - 2)
      sums.ranges.back().second = R;
    else
      sums.ranges.emplace_back(R, R);
  }

  void WriteTotals(int32_t t, const Sums& sums) {
    book_.SetText(t, B, u"計");
    if (sums.first > 0)
      book_.SetText(t, C, u"甲切計　" + FormatQuantity(state_, 0, 10, ToFixedPoint(sums.first)));
    if (sums.second > 0)
      book_.SetText(t, G, u"乙切計　" + FormatQuantity(state_, 0, 10, ToFixedPoint(sums.second)));
    if (sums.remainder > 0) PieceText(t, H, sums.remainder, 0, 0);
    // Each column adds the line's schedule rows only, page by page.
    for (int32_t i = 0; i < 4; ++i) {
      const std::u16string col = ColumnLetters(I + i);
      // For a line on two pages the text becomes, say, =SUM(I7:I53,I65:I71); the sum that WriteRow
      // added up is passed along with it.
      std::u16string formula = u"=SUM(";
      for (size_t k = 0; k < sums.ranges.size(); ++k) {
        if (k > 0) formula += u",";
        formula += col + Digits(sums.ranges[k].first) + u":" + col + Digits(sums.ranges[k].second);
      }
      formula += u")";
      book_.SetFormula(t, I + i, formula, sums.work[static_cast<size_t>(i)]);
    }
  }

  AppState& state_;
  const CutPipeSchedule& s_;
  Workbook& book_;
  excel_export::PageBreaks breaks_{u"$B$1:$L$"};
};

// Puts the five settings of the build back on every exit.
class ForcedBuildSettings {
 public:
  // The old values are copied in the initialisers, before the body overwrites the settings; the
  // Settings object must outlive this guard.
  explicit ForcedBuildSettings(Settings& s)
      : s_(s),
        sakuzu_(s.SAKUZU),
        cutpipe_(s.CUTPIPE),
        nameform_(s.NAMEFORM),
        airbox_(s.AIRBOXENTRY),
        valvecover_(s.VALVECOVERENTRY) {
    s.SAKUZU = 0;
    s.CUTPIPE = 0;
    s.NAMEFORM = 0;
    s.AIRBOXENTRY = 1;
    if (s.VALVECOVERENTRY == 0) s.VALVECOVERENTRY = 2;
  }
  ForcedBuildSettings(const ForcedBuildSettings&) = delete;
  ForcedBuildSettings& operator=(const ForcedBuildSettings&) = delete;
  ~ForcedBuildSettings() {
    s_.SAKUZU = sakuzu_;
    s_.CUTPIPE = cutpipe_;
    s_.NAMEFORM = nameform_;
    s_.AIRBOXENTRY = airbox_;
    s_.VALVECOVERENTRY = valvecover_;
  }

 private:
  Settings& s_;
  int32_t sakuzu_;
  int16_t cutpipe_, nameform_, airbox_, valvecover_;
};

}  // namespace

bool BuildQuantitiesForExport(AppState& state) {
  // Named, so that it lives until the return: both builds run under the forced values, and the old
  // ones come back even when an exception passes through.
  ForcedBuildSettings forced(state.settings);
  // The workbook lists what the views list, not the CAD conversion's table.
  state.flags.MaterialsForCad = 0;
  try {
    BuildMaterialTable(state);
  } catch (const RuntimeError& e) {
    ReportError(state, kExcelExportErrorId, e);
    return false;
  }
  return BuildQuantityRows(state);
}

void FillQuantityWorkbook(AppState& state, Workbook& book) {
  // The forms must already be in the book, since each page is copied from them.
  QuantityPages(state, book).Fill();
  SchedulePages(state, book).Fill();
}

std::u16string ExportQuantitiesToExcel(AppState& state, SpreadsheetOutput& output) {
  if (!BuildQuantitiesForExport(state)) return {};
  try {
    Workbook book;
    BuildQuantityForms(book);
    FillQuantityWorkbook(state, book);
    return excel_export::WriteAndOpen(state, output, book, kQuantityBookName,
                                      u"読込み終了しました印刷できます");
  } catch (const RuntimeError& e) {
    ReportError(state, kExcelExportErrorId, e);
    return {};
  }
}

}  // namespace sayanami
