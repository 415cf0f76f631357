// The input data on A4 portrait pages: the grid's columns but 形状, with the
// grid's cell texts and, in colour, the grid's colours.
#include "codes/number_format.h"
#include "model/error_report.h"
#include "platform/runtime_numbers.h"
#include "reports/cell_text.h"
#include "reports/page_primitives.h"
#include "reports/printouts.h"

namespace sayanami {

namespace {

constexpr int32_t kLeft = 900;
constexpr int32_t kTop = 1000;
constexpr int32_t kRowsPerPage = 20;

// The column separators: the right edge, then left + 500, + 500, + 800 ...
constexpr int32_t kColumnX[12] = {11200, 1400, 1900, 2700, 3200, 4100,
                                  6300,  7100, 7600, 8100, 8900, 9700};

// The head of the total-length column by SOUENTYOU.
std::u16string_view TotalLengthHead(int16_t totalMode) {
  switch (totalMode) {
    case 1: return u"測点管種別延長";
    case 2: return u"管芯総延長";
    case 3: return u"測点総延長";
    case 4: return u"平面管種別延長";
    case 5: return u"平面総延長";
    default: return u"管芯管種別延長";
  }
}

// Where a cell's text goes: at x, or centred between x and the column's
// right rule; either way it stays left of that rule.
struct Placement {
  int32_t x = 0;
  int32_t right = 0;
  bool centred = false;
};

// A colour for a cell line: the field's own, or a fixed one.
constexpr int32_t kFieldColour = -1;

class InputPages {
 public:
  explicit InputPages(AppState& state)
      : state_(state),
        c_(state.platform.printer, state.settings),
        p_(state.platform.printer),
        formatter_(state) {}

  void Print() {
    for (int32_t i = 1; i <= 12; ++i) c_.PrintColumnX[i] = 0;
    for (int32_t i = 0; i < 12; ++i) c_.PrintColumnX[i] = kColumnX[i];
    int32_t n = 0;
    int32_t page = 1;
    PageHead(page);
    const int32_t to = state_.print.PrintToRow;
    for (int32_t r = state_.print.PrintFromRow; r <= to; ++r) {
      RowBand(r, n);
      ++n;
      if (n == kRowsPerPage && r != to) {
        ClosePage();
        p_.NewPage();
        ++page;
        n = 0;
        PageHead(page);
      }
    }
    for (; n < kRowsPerPage; ++n) EmptyBand();
    ClosePage();
    p_.EndDoc();
  }

 private:
  const SettingValues& s() const { return state_.settings; }
  int32_t X(int32_t i) const { return c_.PrintColumnX[i]; }
  bool colour() const { return state_.flags.ColourOutput == 1; }

  void PageHead(int32_t page) {
    y_ = kTop;
    c_.PrintLineWidth = s().LINE1;
    c_.PrintTitle = u"入 力 デ ー タ";
    PrintPageHeader(c_, kLeft, y_);
    p_.SetCurrentX(kLeft + 8600);
    SetPrintLine(c_, y_ + 150);
    p_.Print(NumberText(page), true);
    y_ += 750;
    c_.PrintLineWidth = s().LINE2;
    PrintHRule(c_, kLeft, y_, X(0));
    PrintRowRules(c_, kLeft, y_, kRulesPlain);
    y_ += 100;
    SetPrintLine(c_, y_);
    const std::u16string heads[12] = {
        ErrorText(50), ErrorText(51), ErrorText(52), ErrorText(53),
        ErrorText(54), ErrorText(55), u"長さ",       ErrorText(58),
        u"曲点",       u"管芯長",     ErrorText(59), std::u16string(TotalLengthHead(s().SOUENTYOU)),
    };
    for (int32_t i = 0; i < 12; ++i) {
      const int32_t left = i == 0 ? kLeft : X(i);
      const int32_t right = i == 11 ? X(0) : X(i + 1);
      PrintTextCenteredInCell(c_, heads[i], left, right);
    }
    y_ += 280;
    SetPrintLine(c_, y_);
    c_.PrintLineWidth = s().LINE2;
    PrintHRule(c_, kLeft, y_, X(0));
  }

  // One text of a cell: the field's text, padded to width, in its colour.
  void PrintCell(int32_t field, int32_t row, int32_t width, Placement at, int32_t colourCode) {
    const CellText cell = formatter_.Format(field, row);
    const std::u16string padded = width > 0 ? PadToWidth(width, cell.text) : std::u16string();
    const std::u16string_view text = width > 0 ? padded : cell.text;
    if (colour())
      p_.SetForeColor(colourCode == kFieldColour ? cell.colour.value_or(kColourBlack) : colourCode);
    if (at.centred)
      PrintTextCenteredInCell(c_, text, at.x, at.right);
    else
      PrintTextInCell(c_, at.x, text, at.right);
  }

  // A cell of one line (field single) or two: the second field under the
  // first, split by a thin rule between the column's separators.
  void Cell(bool twoLines, int32_t single, int32_t first, int32_t second, int32_t width, int32_t x,
            int32_t leftSep, int32_t firstColour, int32_t secondColour, int32_t oneLineColour,
            int32_t y0) {
    const int32_t y = y0 + 180;
    const Placement at{x, X(leftSep + 1)};
    if (!twoLines) {
      PrintCell(single, row_, width, at, oneLineColour);
      return;
    }
    SetPrintLine(c_, y - 140);
    PrintCell(first, row_, width, at, firstColour);
    SetPrintLine(c_, y + 140);
    PrintCell(second, row_, width, at, secondColour);
    c_.PrintLineWidth = s().LINE1;
    PrintHRule(c_, X(leftSep), y0 + 280, X(leftSep + 1));
    SetPrintLine(c_, y);
  }

  void RowBand(int32_t r, int32_t n) {
    const int32_t y0 = y_;
    row_ = r;
    c_.PrintLineWidth = n == 0 ? s().LINE2 : s().LINE1;
    PrintHRule(c_, kLeft, y0, X(0));
    y_ = y0 + 180;
    SetPrintLine(c_, y_);
    const RouteTable& t = state_.route;
    PrintCell(kFieldNo, r, 4, {kLeft, X(1)}, kColourBlack);
    PrintCell(kFieldStation, r, 4, {1450, X(2)}, kFieldColour);
    PrintCell(kFieldPlusStation, r, 7, {1950, X(3)}, kFieldColour);
    PrintCell(kFieldPipeKind, r, 0, {X(3), X(4), true}, kColourBlack);
    PrintCell(kFieldDiameter, r, 0, {3300, X(5)}, kFieldColour);
    PrintCell(kFieldItemName, r, 0, {4200, X(6)}, kFieldColour);
    Cell(t.Length1[r] != 0, kFieldLength2, kFieldLength1, kFieldLength2, 7, 6300, 6, kFieldColour,
         kFieldColour, kFieldColour, y0);
    PrintCell(kFieldRestraint, r, 0, {X(7), X(8), true}, kFieldColour);
    PrintCell(kFieldBendPoint, r, 0, {X(8), X(9), true}, kColourBlack);
    Cell(t.CentreLen2[r] != 0, kFieldCentreLen1, kFieldCentreLen1, kFieldCentreLen2, 7, 8150, 9,
         kColourBlue, kColourGreen, kFieldColour, y0);
    Cell(t.StationLen2[r] != 0, kFieldStationLen1, kFieldStationLen1, kFieldStationLen2, 7, 8950,
         10, kFieldColour, kColourBlue, kFieldColour, y0);
    PrintCell(kFieldTotalLength, r, 10, {10000, X(0)}, kFieldColour);
    PrintRowRules(c_, kLeft, y0, kRulesPlain);
    y_ = y0 + kRowBandHeight;
    SetPrintLine(c_, y_);
  }

  void EmptyBand() {
    c_.PrintLineWidth = s().LINE1;
    PrintHRule(c_, kLeft, y_, X(0));
    PrintRowRules(c_, kLeft, y_, kRulesPlain);
    y_ += kRowBandHeight;
    SetPrintLine(c_, y_);
  }

  void ClosePage() {
    c_.PrintLineWidth = s().LINE2;
    PrintHRule(c_, kLeft, y_, X(0));
    y_ += 200;
    SetPrintLine(c_, y_);
    if (colour()) p_.SetForeColor(kColourBlack);
    PrintTextAt(c_, X(4), u"(-)受口右");
    PrintTextAt(c_, X(5), u"(-)下向き");
  }

  AppState& state_;
  PrintContext c_;
  PrinterSurface& p_;
  // The cells of a row are printed one after another.
  RowCellFormatter formatter_;
  int32_t y_ = kTop;
  int32_t row_ = 0;
};

}  // namespace

void PrintInputData(AppState& state) {
  PrinterSurface& printer = state.platform.printer;
  try {
    // The total-length texts walk the open slope along the route from its
    // first row, also when the printout starts further down.
    const TotalLengthWalk walk(state, state.print.PrintFromRow);
    InputPages(state).Print();
  } catch (const RuntimeError& e) {
    printer.KillDoc();
    printer.EndDoc();
    if (e.number() != kErrCancelled) ReportError(state, kPrintInputDataErrorId, e);
  }
}

}  // namespace sayanami
