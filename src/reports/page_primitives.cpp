/*
 * Draws rules, headers and cell texts on a printer surface, working from a PrintContext that the
 * caller fills with column positions, title and line width. SetPrintLine must come before the
 * texts it places, because the text routines set only x or return to the kept line. The in-cell
 * routines measure a text first and print it as it is when it fits; otherwise FitText picks a
 * smaller size or a cut and PrintFitted draws it. They start from the printer's present font size,
 * so PrintPageHeader, which leaves 10 points, belongs before them.
 */
#include "reports/page_primitives.h"

#include <cmath>
#include <string>

#include "codes/number_format.h"
#include "platform/page_recording.h"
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
  // Index 1 is drawn unconditionally. Separators at 3900, 6600, 7200 and 8000 followed by 0 give
  // four lines. The run must stop rising by index 12, the last one the array has.
  for (int32_t i = 1;; ++i) {
    p.Line(X[i], y, X[i], y + height);
    if (X[i] >= X[i + 1]) break;
  }
  if (kind == kRulesWithColumn10 && X[10] > 0) p.Line(X[10], y, X[10], y + height);
  p.SetDrawWidth(c.settings.LINE1);
  p.SetDrawStyle(0);
}

// A text as it fits a room of the given width: at the page's size when it
// fits, else shrunk in half points to the minimum, else cut with "…".
struct FittedText {
  std::u16string text;
  double points = 0;
};

FittedText FitText(std::u16string_view text, double points, int32_t room) {
  if (PrintedTextWidth(text, points) <= room) return {std::u16string(text), points};
  const int32_t bytes = AnsiByteLength(text);
  // At 10 twips per byte and point, 30 bytes in 2570 twips allow 8.57 points, rounded down to 8.5
  // so that the text stays inside.
  const double fit = std::floor(room * 2.0 / (bytes * 10.0)) / 2.0;
  if (fit >= kMinCellFontPoints) return {std::u16string(text), fit};
  // Code units go from the end until the rest and the "…" fit at the minimum size; in a very
  // narrow cell only the "…" is left.
  std::u16string cut(text);
  while (!cut.empty() && PrintedTextWidth(cut + u"…", kMinCellFontPoints) > room) cut.pop_back();
  // A surrogate pair is kept or dropped whole.
  if (!cut.empty() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF) cut.pop_back();
  return {cut + u"…", kMinCellFontPoints};
}

// Prints a fitted text at x at its own size, its em centred where the page
// font's would be, then restores the size and the print line.
void PrintFitted(PrintContext& c, int32_t x, const FittedText& fitted, double points) {
  PrinterSurface& p = c.printer;
  // A point is 20 twips, so half the height lost is 10 twips a point: from 10 down to 8.5 points
  // the text starts 15 lower.
  const int32_t lower = static_cast<int32_t>(std::lround((points - fitted.points) * 10));
  p.SetFontSize(fitted.points);
  p.SetCurrentY(c.PrintLineY + lower);
  PrintTextAt(c, x, fitted.text);
  // Later cells read the font size as their own starting point, so it has to go back.
  p.SetFontSize(points);
  p.SetCurrentY(c.PrintLineY);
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

void SetPrintLine(PrintContext& c, int32_t y) {
  c.PrintLineY = y;
  c.printer.SetCurrentY(y);
}

void PrintTextAt(PrintContext& c, int32_t x, std::u16string_view text) {
  c.printer.SetCurrentX(x);
  c.printer.Print(text, false);
}

void PrintTextCentered(PrintContext& c, std::u16string_view text, int32_t left, int32_t right) {
  const int64_t width = AnsiByteLength(text);
  // At 10 points this is 101 twips a byte: 4 bytes between rules 600 apart start (600 - 404) / 2 =
  // 98 right of the left rule. The size is rounded to a whole point first, so texts shrunk to half
  // points are placed by PrintFitted instead.
  const int64_t cell =
      static_cast<int64_t>(RoundHalfEven(RoundHalfEven(c.printer.FontSize()) * 10.1));
  // Truncating division, as the layout was measured.
  const int64_t x = int64_t{left} + ((int64_t{right} - left) - width * cell) / 2;
  PrintTextAt(c, CheckedInt32(x), text);
}

void PrintTextInCell(PrintContext& c, int32_t x, std::u16string_view text, int32_t right) {
  const double points = c.printer.FontSize();
  const int32_t room = right - kCellTextMargin - x;
  if (PrintedTextWidth(text, points) <= room) {
    PrintTextAt(c, x, text);
    return;
  }
  PrintFitted(c, x, FitText(text, points, room), points);
}

void PrintTextCenteredInCell(PrintContext& c, std::u16string_view text, int32_t left,
                             int32_t right) {
  const double points = c.printer.FontSize();
  const int32_t room = right - left - 2 * kCellTextMargin;
  if (PrintedTextWidth(text, points) <= room) {
    PrintTextCentered(c, text, left, right);
    return;
  }
  const FittedText fitted = FitText(text, points, room);
  const int32_t width = PrintedTextWidth(fitted.text, fitted.points);
  PrintFitted(c, left + (right - left - width) / 2, fitted, points);
}

}  // namespace sayanami
