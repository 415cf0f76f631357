#include "reports/page_primitives.h"

#include "codes/number_format.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

// The Mincho face of every printed page.
constexpr std::u16string_view kPrintFont = u"ＭＳ 明朝";
constexpr int32_t kNoLabelX = 8900;
constexpr int32_t kNoUnderlineLeft = 8850;
constexpr int32_t kNoUnderlineRight = 10750;

void BandRules(PrintContext& c, int32_t x, int32_t y, int32_t kind, int32_t height) {
  PrinterSurface& p = c.printer;
  const auto& X = c.PrintColumnX;
  p.SetDrawStyle(0);
  p.SetDrawWidth(c.settings.LINE2);
  p.Line(x, y, x, y + height);
  p.Line(X[0], y, X[0], y + height);
  p.SetDrawWidth(c.settings.LINE1);
  for (int32_t i = 1;; ++i) {
    p.Line(X[i], y, X[i], y + height);
    if (X[i] >= X[i + 1]) break;
  }
  if (kind == kRulesWithColumn10 && X[10] > 0) p.Line(X[10], y, X[10], y + height);
  p.SetDrawWidth(c.settings.LINE1);
  p.SetDrawStyle(0);
}

}  // namespace

void PrintPageHeader(PrintContext& c, int32_t x, int32_t y) {
  PrinterSurface& p = c.printer;
  p.SetCurrentX(CheckedInt32(int64_t{x} + 2500));
  p.SetCurrentY(y);
  p.SetFontName(kPrintFont);
  p.SetFontSize(20);
  p.Print(c.PrintTitle, false);
  p.SetFontSize(10);
  p.SetCurrentX(kNoLabelX);
  p.SetCurrentY(CheckedInt32(int64_t{y} + 150));
  p.Print(u"No.", true);
  p.SetDrawWidth(c.PrintLineWidth);
  const int32_t underline = CheckedInt32(int64_t{y} + 380);
  p.Line(kNoUnderlineLeft, underline, kNoUnderlineRight, underline);
}

void PrintHRule(PrintContext& c, int32_t x1, int32_t y, int32_t x2) {
  PrinterSurface& p = c.printer;
  p.SetDrawWidth(c.PrintLineWidth);
  p.SetDrawStyle(0);
  p.Line(x1, y, x2, y);
}

void PrintRowRules(PrintContext& c, int32_t x, int32_t y, int32_t kind) {
  BandRules(c, x, y, kind, kRowBandHeight);
}

void PrintRowRules2(PrintContext& c, int32_t x, int32_t y, int32_t kind) {
  BandRules(c, x, y, kind, kRowBandHeight2);
}

void PrintTextAt(PrintContext& c, int32_t x, std::u16string_view text) {
  c.printer.SetCurrentX(x);
  c.printer.Print(text, false);
}

void PrintTextCentered(PrintContext& c, std::u16string_view text, int32_t left, int32_t right) {
  const int64_t width = AnsiByteLength(text);
  const int64_t cell =
      static_cast<int64_t>(RoundHalfEven(RoundHalfEven(c.printer.FontSize()) * 10.1));
  // Truncating division, as the layout was measured.
  const int64_t x = int64_t{left} + ((int64_t{right} - left) - width * cell) / 2;
  PrintTextAt(c, CheckedInt32(x), text);
}

}  // namespace sayanami
