// Display and drawing texts derived from item codes and length texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

// The text transforms, by type:
//  1 a length text in the display unit ("0" when not above 0)
//  2 the size part of a code after its first character
//  3 the size part of a code after its second character
//  4 a material name spread or filled to a fixed width
//  5 a number text with its fourth character from the end blanked
//  7 a number text with two decimals at least
//  8 the angle text of a bend code
//  9 the outlet size of the tee on a route row (text: the row number)
// 10 the text without its first and last character
// 11 the drawing length text
// 12 the second size of a fitting or valve code
// 13 the height text of an S-bend or tee code
// 14 the branch size of a tee code
// Any other type gives "". Type 9 raises error 13 for a text that is not a
// number and error 9 for a row outside the table; type 10 raises error 5 for
// a text shorter than 2; type 1 raises error 13 when a text that holds a
// positive number is not a number as a whole.
std::u16string FormatText(const AppState& state, int32_t type, std::u16string_view text);

}  // namespace sayanami
