// The small drawing routines both printouts build their A4 pages from: the
// page header, a horizontal rule, the vertical rules of a row band, text at an
// x position and text centred between two. Twips from the top-left of the
// printable area, y down. The values the printouts set for them live in a
// print context, one per printout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "platform/bounded_array.h"
#include "platform/window_ports.h"

namespace sayanami {

struct PrintContext {
  PrintContext(PrinterSurface& printer, const SettingValues& settings)
      : printer(printer), settings(settings) {}

  PrinterSurface& printer;
  // LINE1 and LINE2: the thin and thick widths of the band rules, in dots.
  const SettingValues& settings;
  // 0 the table's right edge; 1 up the column separators in increasing x, the
  // run ending at the first index whose successor is not greater; 10 may hold
  // one extra separator out of that order, drawn only on request (kind 10).
  BoundedArray<int32_t, IndexRange{0, 12}> PrintColumnX;
  std::u16string PrintTitle;
  // Width in dots of the header underline and of PrintHRule.
  int32_t PrintLineWidth = 0;
  // The print line (CurrentY) last set through SetPrintLine.
  int32_t PrintLineY = 0;
};

// The two band heights of PrintRowRules and PrintRowRules2.
inline constexpr int32_t kRowBandHeight = 570;
inline constexpr int32_t kRowBandHeight2 = 325;
// The kinds of the band rules: ordinary separators only, or also index 10.
inline constexpr int32_t kRulesPlain = 1;
inline constexpr int32_t kRulesWithColumn10 = 10;

// Title (20 points at x + 2500, y) and the page-number box ("No." at 8900,
// y + 150, underlined from 8850 to 10750 whatever x is); leaves 10 points.
void PrintPageHeader(PrintContext& c, int32_t x, int32_t y);
// Solid rule from (x1, y) to (x2, y), PrintLineWidth wide.
void PrintHRule(PrintContext& c, int32_t x1, int32_t y, int32_t x2);
// The vertical rules of a row band whose top is y: thick edges at x and at
// PrintColumnX(0), thin separators, and with kind 10 the one at index 10
// when it is set.
void PrintRowRules(PrintContext& c, int32_t x, int32_t y, int32_t kind);
void PrintRowRules2(PrintContext& c, int32_t x, int32_t y, int32_t kind);
// Sets CurrentY, the print line of the following texts, and keeps it.
void SetPrintLine(PrintContext& c, int32_t y);
// Text at x on the current print line.
void PrintTextAt(PrintContext& c, int32_t x, std::u16string_view text);
// Text centred between left and right at the fixed width of 10.1 twips per
// byte and point; a text wider than the span starts left of it, unclipped.
void PrintTextCentered(PrintContext& c, std::u16string_view text, int32_t left, int32_t right);

// The smallest font a cell's text is shrunk to so that it fits its column,
// 6 points (six tenths of the page's 10); past it the text is cut with "…".
inline constexpr double kMinCellFontPoints = 6;
// The room kept between a cell's text and the rule on its right (and on its
// left for a centred text).
inline constexpr int32_t kCellTextMargin = 30;

// Text at x in a cell whose right rule is at right. A text that ends before
// the rule (less the margin) at the current font is printed as PrintTextAt
// does; a longer one at the largest size in half points that fits, down to
// kMinCellFontPoints, lowered to keep the print line's middle; at that size a
// text still too long is cut and ends in "…". The font size is restored.
void PrintTextInCell(PrintContext& c, int32_t x, std::u16string_view text, int32_t right);
// Text centred between the rules left and right: as PrintTextCentered while
// it fits between them, else shrunk or cut as above and centred at its
// drawn width.
void PrintTextCenteredInCell(PrintContext& c, std::u16string_view text, int32_t left,
                             int32_t right);

}  // namespace sayanami
