// The material table on A4 portrait pages, in the numbered layout (pipe
// association naming, or the 農水 drawing style) or the plain one, with
// ditto marks for texts repeated from the row above.
#include "codes/number_format.h"
#include "model/error_report.h"
#include "platform/runtime_numbers.h"
#include "reports/page_primitives.h"
#include "reports/printouts.h"

namespace sayanami {

namespace {

constexpr int32_t kLeft = 1300;
constexpr int32_t kTop = 1000;
// With 1130 twips of heads below kTop, forty bands of kRowBandHeight2 (325) end at 1000 + 1130 +
// 13000 = 15130; more rows or taller bands move the closing rule down by as much.
constexpr int32_t kRowsPerPage = 40;
constexpr int32_t kNumberX = 1450;

class MaterialPages {
 public:
  // One object serves one print job: y_ runs down the page from call to call, and the application
  // state it refers to must outlive it.
  explicit MaterialPages(AppState& state)
      : state_(state),
        t_(state.materials),
        c_(state.platform.printer, state.settings),
        p_(state.platform.printer) {}

  void Print() {
    const SettingValues& s = state_.settings;
    numbered_ = s.NAMEFORM > 1 || s.SAKUZU == 3;
    withNo_ = numbered_ || s.NOPRINT == 1;
    kind_ = numbered_ ? kRulesPlain : kRulesWithColumn10;
    auto& X = c_.PrintColumnX;
    // Zeros mark unused columns and end the run of separators: in the numbered layout X[6] is 8900
    // and X[7] stays 0, so the band rules stop after index 6.
    for (int32_t i = 1; i <= 12; ++i) X[i] = 0;
    if (numbered_) {
      X[0] = kLeft + 9200;
      X[1] = kLeft + 600;
      X[2] = X[1] + 2900;
      X[3] = X[2] + 2100;
      X[4] = X[3] + 600;
      X[5] = X[4] + 600;
      X[6] = X[5] + 800;
    } else if (s.NOPRINT == 1) {
      X[0] = kLeft + 8700;
      // The number column's rule sits at index 10, left of X[1] (1900 against 3900), so that
      // indices 1 to 4 mean the same columns with or without it.
      X[10] = kLeft + 600;
      X[1] = X[10] + 2000;
      X[2] = X[1] + 2700;
      X[3] = X[2] + 600;
      X[4] = X[3] + 800;
    } else {
      X[0] = kLeft + 8100;
      X[1] = kLeft + 2000;
      X[2] = X[1] + 2700;
      X[3] = X[2] + 600;
      X[4] = X[3] + 800;
    }
    int32_t n = 0;
    int32_t page = 1;
    PageHead(page);
    const int32_t to = state_.print.PrintToRow;
    // PrintFromRow and PrintToRow are both included. If the first is larger, no row is drawn but
    // the heads and the closing rule still are.
    for (int32_t r = state_.print.PrintFromRow; r <= to; ++r) {
      RowBand(r, n);
      ++n;
      // A page is broken only when another row follows, so rows 1 to 80 fill two pages and add no
      // empty third.
      if (n == kRowsPerPage && r != to) {
        c_.PrintLineWidth = s.LINE2;
        PrintHRule(c_, kLeft, y_, X[0]);
        n = 0;
        p_.NewPage();
        ++page;
        PageHead(page);
      }
    }
    c_.PrintLineWidth = s.LINE2;
    PrintHRule(c_, kLeft, y_, X[0]);
    y_ += 200;
    SetPrintLine(c_, y_);
    p_.EndDoc();
  }

 private:
  int32_t X(int32_t i) const { return c_.PrintColumnX[i]; }

  // Restarts y_ at kTop and leaves it 1130 twips lower, at 2130, where the first RowBand draws its
  // top rule.
  void PageHead(int32_t page) {
    const SettingValues& s = state_.settings;
    y_ = kTop;
    c_.PrintLineWidth = s.LINE1;
    c_.PrintTitle = s.ZAIRYOUITIRAN == 1 ? u"材　料　表　集　計" : u"材　料　表　一　覧";
    PrintPageHeader(c_, kLeft, y_);
    p_.SetCurrentX(kLeft + 8600);
    SetPrintLine(c_, y_ + 150);
    p_.Print(NumberText(page), true);
    y_ += 750;
    c_.PrintLineWidth = s.LINE2;
    PrintHRule(c_, kLeft, y_, X(0));
    PrintRowRules(c_, kLeft, y_, kind_);
    y_ += 100;
    SetPrintLine(c_, y_);
    if (numbered_) {
      PrintTextCenteredInCell(c_, u"番号", kLeft, X(1));
      PrintTextCenteredInCell(c_, ErrorText(55), X(1), X(2));
      PrintTextCenteredInCell(c_, ErrorText(61), X(2), X(3));
      PrintTextCenteredInCell(c_, ErrorText(53), X(3), X(4));
      PrintTextCenteredInCell(c_, ErrorText(64), X(4), X(5));
      PrintTextCenteredInCell(c_, ErrorText(63), X(5), X(6));
      PrintTextCenteredInCell(c_, u"備    考", X(6), X(0));
    } else {
      if (withNo_) PrintTextCenteredInCell(c_, u"No", kLeft, X(10));
      PrintTextCenteredInCell(c_, ErrorText(55), kLeft, X(1));
      PrintTextCenteredInCell(c_, ErrorText(62), X(1), X(2));
      PrintTextCenteredInCell(c_, ErrorText(64), X(2), X(3));
      PrintTextCenteredInCell(c_, ErrorText(63), X(3), X(4));
      PrintTextCenteredInCell(c_, ErrorText(65), X(4), X(0));
    }
    y_ += 280;
    SetPrintLine(c_, y_);
    c_.PrintLineWidth = s.LINE2;
    PrintHRule(c_, kLeft, y_, X(0));
  }

  // The text of a column in row r, or "〃" when the row above holds the same
  // (never for an empty text, and not when ABOVE asks for the texts).
  std::u16string Ditto(const MaterialColumn<std::u16string>& column, int32_t r) const {
    const std::u16string& text = column[r];
    // The comparison is with the table's own text, not the printed mark, so three equal rows give
    // the text and two marks. Row 1 compares with row 0, which the column must therefore hold.
    if (!text.empty() && state_.settings.ABOVE == 0 && column[r - 1] == text) return u"〃";
    return text;
  }

  // The quantity to the nearest whole number, halves to even; 0 as blanks.
  std::u16string QuantityText(int32_t r) const {
    return FormatQuantity(state_, 6, 0, ToFixedPoint(RoundHalfEven(t_.Quantity[r])));
  }

  // Draws only the top rule of its row; the bottom one comes from the next row or from the closing
  // rule in Print. n is the row's place on the page, from 0.
  void RowBand(int32_t r, int32_t n) {
    const SettingValues& s = state_.settings;
    const int32_t y0 = y_;
    c_.PrintLineWidth = n == 0 ? s.LINE2 : s.LINE1;
    PrintHRule(c_, kLeft, y0, X(0));
    PrintRowRules2(c_, kLeft, y0, kind_);
    y_ = y0 + 75;
    SetPrintLine(c_, y_);
    // The number is the table row itself, so it runs on across pages, and a row without a name
    // gets none. It is scaled because FormatQuantity takes fixed point.
    if (withNo_ && !t_.Name[r].empty())
      PrintTextInCell(c_, kNumberX, FormatQuantity(state_, 3, 0, FixedPoint{r} * kFixedPointScale),
                      numbered_ ? X(1) : X(10));
    if (numbered_) {
      PrintTextInCell(c_, X(1) + 100, Ditto(t_.Name, r), X(2));
      PrintTextInCell(c_, X(2) + 100, Ditto(t_.Size, r), X(3));
      PrintTextCenteredInCell(c_, Ditto(t_.PipeClass, r), X(3), X(4));
      PrintTextCenteredInCell(c_, Ditto(t_.Unit, r), X(4), X(5));
      // Quantities skip Ditto, so equal amounts are printed in full.
      PrintTextInCell(c_, X(5) + 50, QuantityText(r), X(6));
      PrintTextInCell(c_, X(6) + 100, Ditto(t_.Remark, r), X(0));
    } else {
      PrintTextCenteredInCell(c_, Ditto(t_.Name, r), withNo_ ? X(10) : kLeft, X(1));
      PrintTextInCell(c_, X(1) + 100, Ditto(t_.Size, r), X(2));
      PrintTextCenteredInCell(c_, Ditto(t_.Unit, r), X(2), X(3));
      PrintTextInCell(c_, X(3) + 50, QuantityText(r), X(4));
      PrintTextInCell(c_, X(4) + 100, Ditto(t_.Remark, r), X(0));
    }
    // Counted from y0, not from y_, which the text offset of 75 has moved; the bands thus stay
    // exactly 325 apart.
    y_ = y0 + kRowBandHeight2;
    SetPrintLine(c_, y_);
  }

  AppState& state_;
  const MaterialTable& t_;
  PrintContext c_;
  PrinterSurface& p_;
  bool numbered_ = false;
  bool withNo_ = false;
  int32_t kind_ = kRulesPlain;
  int32_t y_ = kTop;
};

}  // namespace

void PrintMaterialTable(AppState& state) {
  PrinterSurface& printer = state.platform.printer;
  try {
    MaterialPages(state).Print();
  } catch (const RuntimeError& e) {
    printer.KillDoc();
    printer.EndDoc();
    if (e.number() != kErrCancelled) ReportError(state, kPrintMaterialTableErrorId, e);
  }
}

}  // namespace sayanami
