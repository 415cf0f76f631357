// Small texts and measures of the outputs: the size text of a quantity line,
// bend angles, pipe counts, the half width of a CAD text and the extra length
// of an S-bend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

// The degree mark of every angle text.
inline constexpr char16_t DegreeMark[] = u"ﾟ";

// The size text of a quantity line: up to the "A" of a nominal size
// ("100A "), or from its "φ" on (rebuilt as "φ" and the size when keep is 0),
// with a CAD angle fraction replaced by its user-defined character.
std::u16string FormatSizeAngleText(std::u16string_view text, int32_t keep);

// The angle of a bend code: mode 1 as a text with the degree mark and the
// fraction, any other mode as a number text. "0" for codes without an angle.
std::u16string BendAngleText(const AppState& state, int32_t mode, std::u16string_view code);

// The count and length annotation of a pipe row by type (1..3, 10..16; other
// types give ""). The third argument is not read.
std::u16string PipeCountText(const AppState& state, int32_t type, int32_t row,
                             std::u16string_view unused = {});

// Half the drawn width of a CAD text (mm), for centring it; 0 unless the text
// begins with "$" or the CAD version is an old one (JWWVER not 0).
double CadTextHalfWidth(const AppState& state, std::u16string_view text, double charWidth,
                        double gap);

// The length an S-bend row adds to its run (mm): the difference of its two
// standard values, cut to centimetres in centimetre display; 0 for other rows.
double SBendLengthDifference(const AppState& state, int32_t row);

// The middle part of a welded S-bend (mm): the part of its first value
// beyond both values of the item after it in the catalogue (0 past the
// kind's items).
double SBendWeldedMiddle(const AppState& state, int32_t row);

}  // namespace sayanami
