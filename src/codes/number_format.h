// Numbers to aligned texts and cell texts back to numbers. Widths are counted
// in code-page-932 bytes, as the grid, the printouts and the CAD texts lay
// out Japanese text in a fixed-pitch font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace sayanami {

struct AppState;

// A quantity with four decimal places: the value times 10,000.
using FixedPoint = int64_t;
inline constexpr FixedPoint kFixedPointScale = 10000;
// The largest magnitude a fixed-point value holds: the 64-bit range over the
// scale, to whole units.
inline constexpr double kLargestFixedPointValue = 922337203685477.0;

// A double as a fixed-point value, rounded half to even at the fourth decimal.
// A value past kLargestFixedPointValue (or NaN) raises error 6.
FixedPoint ToFixedPoint(double value);
double FixedPointToDouble(FixedPoint value);
// A whole text read as one number (blanks around it, a sign, thousands
// commas, decimals and an exponent are allowed). Anything else raises error 13.
// TextToDouble keeps every decimal; TextToFixedPoint rounds to four.
double TextToDouble(std::u16string_view text);
FixedPoint TextToFixedPoint(std::u16string_view text);

// The display patterns "##,##0", "##,##0.00" and "##,##0.000": thousands
// grouped with ",", exactly `decimals` decimals, the last one rounded half away
// from zero. A value that rounds to zero shows no sign. The double form first
// takes the value to 15 significant digits.
std::u16string FormatGrouped(FixedPoint value, int decimals);
std::u16string FormatGrouped(double value, int decimals);
// The pattern "##0.0" and its kin: as FormatGrouped, without the grouping.
std::u16string FormatUngrouped(double value, int decimals);

// Byte count of text in code page 932 (a character without a form there
// counts 1).
int32_t AnsiByteLength(std::u16string_view text);

// text right-aligned to width bytes with leading blanks; a wider text, or a
// width of 0 or less, leaves it unchanged.
std::u16string PadToWidth(int32_t width, std::u16string_view text);

// A quantity as text by kind (0 "##,##0", 1 "##,##0.000", 2 "##,##0.00",
// 10 a length in the display unit of NAGASAHYOUZI and SUNNPOUHYOUZI), padded
// to width. 0 gives width blanks (one blank for width <= 1); other kinds give
// blanks.
std::u16string FormatQuantity(const AppState& state, int32_t width, int32_t kind, FixedPoint value);

// The number in a cell text, ignoring a leading kind prefix, a diameter sign
// "φ", a leading "-", brackets, blanks and thousands separators; 0 when there
// is none.
FixedPoint ParseCellNumber(std::u16string_view text);

// Exchanges two values.
template <class T>
void SwapVariants(T& a, T& b) {
  using std::swap;
  swap(a, b);
}

}  // namespace sayanami
