// The record writers of the CAD text file: lines, circles, arcs and texts, and
// the number form of every numeric field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cad/writer/drawing_state.h"

namespace sayanami {

// Modes of WriteJwcText.
enum JwcTextMode : int32_t {
  kJwcTextPlain = 1,      // "ch" record in the current pen
  kJwcTextRunLabel = 2,   // pen 715, "cs" record centred by its half width
  kJwcTextMark = 3,       // mark texts ("UP", "Ｄ", "Ｈ", "Ａ" ...)
  kJwcTextPipeCount = 4,  // pen 614, "ch" record
};

// A number field: at most 15 significant digits, no trailing zeros, no
// decimal point for whole values, "-0" written "0", exponent form below
// 1E-04 and from 1E+15 ("1E-05").
std::u16string JwcNumber(double v);

// The line from (x, y) to (x + dx, y + dy) in the current pen. Note the
// argument order: x and its extent, then y and its extent.
void WriteJwcLine(DrawingState& ds, double x, double dx, double y, double dy);
// The line from (x1, y1) to (x2, y2) in the current pen, both ends as given.
void WriteJwcSegment(DrawingState& ds, double x1, double y1, double x2, double y2);
// A full circle in the current pen.
void WriteJwcCircle(DrawingState& ds, double x, double y, double radius);
// An arc: "ci  " cx cy radius start end, every field a number field.
void WriteJwcArc(DrawingState& ds, double cx, double cy, double radius, double start, double end);
// A circle record whose fields after cx and cy are the given literal tail
// (for example "  1  0  180  0  0").
void WriteJwcCircleTail(DrawingState& ds, double cx, double cy, std::u16string_view tail);

// One text (see JwcTextMode). A text that is empty or holds only half-width
// blanks writes nothing at all, not even its pen; a mode outside 1 to 4
// writes nothing.
void WriteJwcText(DrawingState& ds, int32_t mode, double x, double y, std::u16string_view text);
// A text record with the given keyword ("ch  " or "cs  ") and direction
// field ("  10  0  " horizontal), without pen or blank check.
void WriteJwcTextRecord(DrawingState& ds, std::u16string_view keyword, double x, double y,
                        std::u16string_view direction, std::u16string_view text);

// Writes the file to path through the one safe save, so a failed write
// leaves the previous file intact. A missing folder raises error 76, a
// refused write error 75, a full disk 61, other failures 57. A file that
// met characters without a CP932 form is not written: UnmappableTextError.
void SaveJwcFile(const JwcOutput& file, std::u16string_view path);

}  // namespace sayanami
