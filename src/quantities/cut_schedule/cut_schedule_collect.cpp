// Collecting the cut pieces of a block into schedule lines, and putting the
// lines and their rows in order.
#include <charconv>
#include <cmath>

#include "codes/number_format.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/cut_schedule/cut_schedule_work.h"

namespace sayanami::cut_schedule {

namespace {

// The material text of a piece's size: the characters before the blank that
// stands before the first "φ". A size without "φ" (a steel size such as
// "TO 1000A×0"), or with it first, has none: its line keeps the blank key
// that WriteLine leaves for it.
std::u16string MaterialText(std::u16string_view size) {
  const int32_t phi = InStr(size, u"φ");
  if (phi < 3) return {};
  return Left(size, phi - 2);
}

// The length after the first "×", without the flange face mark (" (GF)")
// that the material rows write after the length of a restrained piece.
std::u16string TextAfterTimes(std::u16string_view size) {
  std::u16string text = Trim(Mid(size, InStr(size, u"×") + 1));
  const size_t blank = text.find(u' ');
  if (blank != std::u16string::npos) text.erase(blank);
  return text;
}

// The piece value after "×": millimetres with the joint marks in the
// fraction. Thousands separators are allowed; every decimal is kept, since in
// metres the second joint mark is the fifth decimal.
double PieceValue(const AppState& state, std::u16string_view size) {
  double value = TextToDouble(TextAfterTimes(size));
  if (state.settings.SUNNPOUHYOUZI == 1) value = value * 1000;
  return value;
}

// A metre length with the patterns "##.##0" and "##.#0": no grouping, no
// leading zero before the point, `decimals` decimals.
std::u16string MetrePattern(double value, int decimals) {
  std::u16string text;
  for (char16_t ch : FormatGrouped(value, decimals))
    if (ch != u',') text += ch;
  if (text.starts_with(u"0.")) text.erase(0, 1);
  if (text.starts_with(u"-0.")) text.erase(1, 1);
  return text;
}

std::u16string StandardLengthText(const AppState& state, double length) {
  const Settings& s = state.settings;
  if (s.SUNNPOUHYOUZI == 1 && s.NAGASAHYOUZI == 0) return MetrePattern(length / 1000, 3);
  if (s.SUNNPOUHYOUZI == 1 && s.NAGASAHYOUZI == 1) return MetrePattern(length / 1000, 2);
  return FormatGrouped(length, 0);
}

// A number as a single-precision value, as far as seven significant digits
// show it.
float SingleShown(float value) {
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  float shown = value;
  std::from_chars(buf, written.ptr, shown);
  return shown;
}

// The piece length of a size text as the input order compares it: a single,
// in millimetres.
float SinglePieceValue(const AppState& state, std::u16string_view size) {
  float t = static_cast<float>(TextToDouble(TextAfterTimes(size)));
  if (state.settings.SUNNPOUHYOUZI == 1) t = SingleShown(t * 1000.0f);
  return t;
}

bool KeyMatchesSize(std::u16string_view size, std::u16string_view prefix) {
  return BeginsWith(size, prefix) ||
         (ContainsFrom2(size, u"GX-S") && ContainsFrom2(prefix, u"GX-1"));
}

// The line of a piece row: the first line of the block whose key is the
// piece's material text (a class-S GX piece joins the class-1 line) and whose
// size index is the piece's. 0 when there is none.
int32_t FindLine(Work& w, int32_t m, int32_t firstLine, int32_t lastLine) {
  const MaterialTable& mt = w.state.materials;
  const std::u16string& size = mt.Size[m];
  for (int32_t j = firstLine; j <= lastLine; ++j) {
    const std::u16string material = MaterialText(size);
    const std::u16string& prefix = w.Text(j, kLineSizePrefix);
    const bool sameKey =
        material == prefix || (Contains(prefix, u"GX-1") && Contains(size, u"GX-S"));
    const bool sameSize = ParseCellNumber(w.Text(j, kLineSizeIndex)) ==
                          static_cast<FixedPoint>(mt.SizeIndex[m]) * kFixedPointScale;
    if (sameKey && sameSize) return j;
  }
  return 0;
}

void WriteLine(Work& w, int32_t j, int32_t m, PieceRow kind) {
  const MaterialTable& mt = w.state.materials;
  const std::u16string& size = mt.Size[m];
  if (ContainsFrom2(size, u"φ")) {
    std::u16string prefix = MaterialText(size);
    if (ContainsFrom2(prefix, u"GX-S")) {
      prefix = Left(prefix, InStr(prefix, u"S") - 1) + u"1";
    } else if (kind == PieceRow::Second && ContainsFrom2(prefix, u"NS-E")) {
      prefix = Left(prefix, InStr(prefix, u"E") - 1) + u"E";
    }
    w.Text(j, kLineSizePrefix) = prefix;
  }
  const double length = w.state.catalog.Value(mt.KindIndex[m], 2, mt.SizeIndex[m], 1);
  w.Text(j, kLineHeading) =
      u"φ" + NumberText(std::fabs(mt.Diameter[m])) + u"×" + StandardLengthText(w.state, length);
  w.SetNumber(j, kLineKindIndex, mt.KindIndex[m]);
  w.SetNumber(j, kLineSizeIndex, mt.SizeIndex[m]);
  w.SetNumber(j, kLineNo, j);
}

void AddPieceRows(Work& w, int32_t j, int32_t m, PieceRow kind, int32_t& nextRow) {
  const MaterialTable& mt = w.state.materials;
  const std::u16string& size = mt.Size[m];
  const int32_t count = ToInt32(mt.Quantity[m]);
  const int32_t markFrom = Len(w.state.settings.ZAISITUNAME[1]) + 2;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t r = nextRow;
    w.ClearRow(r);
    w.Cell(r, kCutLine) = j;
    if (Contains(size, u"×")) {
      const double piece = PieceValue(w.state, size);
      if (kind == PieceRow::First) {
        w.Cell(r, kCutFirstPiece) = piece;
      } else {
        w.Cell(r, kCutLastPiece) = piece;
        // A GX or S50 piece marked ".38" is kept off the last-piece column.
        const bool gxOrS50 = InStr(size, u"GX") >= markFrom || InStr(size, u"S50") >= markFrom;
        if (gxOrS50 && InStr(size, u".38") > 10)
          SwapVariants(w.Cell(r, kCutLastPiece), w.Cell(r, 5));
      }
    }
    nextRow = r + 1;
  }
}

// The rows of the block that belong to line lineNo gathered from row r on.
int32_t GroupRows(Work& w, int32_t lineNo, int32_t r) {
  for (int32_t s = r; s <= w.LastRow(); ++s) {
    if (w.Cell(s, kCutLine) == lineNo) {
      if (r < s) w.Op(s, CutScheduleOp::SwapRows(r));
      ++r;
    }
  }
  return r;
}

// The second-type piece of a row: its last piece, or slot 5 when that is empty.
double SecondOf(Work& w, int32_t r) {
  const double last = w.Cell(r, kCutLastPiece);
  return last != 0 ? last : w.Cell(r, 5);
}

void LengthOrder(Work& w, int32_t a, int32_t z, double v) {
  for (int32_t p = a; p <= z - 1; ++p) {
    for (int32_t q = p + 1; q <= z; ++q) {
      if (Int(w.Cell(q, kCutFirstPiece)) > Int(w.Cell(p, kCutFirstPiece)))
        w.Op(p, CutScheduleOp::SwapRows(q));
      if (w.Cell(p, kCutFirstPiece) == 0 && Int(SecondOf(w, q)) > Int(SecondOf(w, p)))
        w.Op(p, CutScheduleOp::SwapRows(q));
    }
    w.Rem(p, v);
  }
  if (z >= a) w.Rem(z, v);
}

// Input order: the pipes of line j follow the material rows. r advances once
// per matching material row; the row found for it is brought to r.
void InputOrder(Work& w, int32_t j, int32_t a, int32_t z, double v) {
  const MaterialTable& mt = w.state.materials;
  const int32_t from = mt.MaterialBlockStart[w.block];
  const int32_t to = mt.MaterialBlockStart[w.block + 1] - 2;
  // Remainders of rows outside the line are left to their own line, which
  // sets them in the first packing.
  auto remainder = [&](int32_t r) {
    if (r >= a && r <= z) w.Rem(r, v);
  };
  int32_t r = a - 1;
  for (int32_t m = from; m <= to; ++m) {
    const PieceRow kind = ClassifyPieceRow(mt.Name[m]);
    const std::u16string& size = mt.Size[m];
    if (kind != PieceRow::None && mt.JointCode[m] != u"0" &&
        KeyMatchesSize(size, w.Text(j, kLineSizePrefix))) {
      const std::u16string& heading = w.Text(j, kLineHeading);
      const std::u16string h = Left(heading, InStr(heading, u"×") - 1);
      if (ContainsFrom2(size, h)) {
        ++r;
        // A size without "×" gave a row without a piece: nothing to find.
        if (Contains(size, u"×")) {
          const float t = SinglePieceValue(w.state, size);
          for (int32_t s = a; s <= z; ++s) {
            const bool same = kind == PieceRow::First
                                  ? static_cast<float>(w.Cell(s, kCutFirstPiece)) == t
                                  : static_cast<float>(w.Cell(s, kCutLastPiece)) == t ||
                                        static_cast<float>(w.Cell(s, 5)) == t;
            if (same && r != s && r < z) w.Op(r, CutScheduleOp::SwapRows(s));
          }
        }
      }
    }
    remainder(r);
  }
  remainder(r);
}

}  // namespace

void CollectPieces(Work& w, int32_t firstLine, int32_t& lastLine, int32_t& nextRow) {
  const MaterialTable& mt = w.state.materials;
  const int32_t from = mt.MaterialBlockStart[w.block];
  const int32_t to = mt.MaterialBlockStart[w.block + 1] - 2;
  for (int32_t m = from; m <= to; ++m) {
    const PieceRow kind = ClassifyPieceRow(mt.Name[m]);
    // A heading row (a text row of the route) is no piece, whatever its text.
    if (kind == PieceRow::None || mt.JointCode[m] == u"0") continue;
    int32_t j = FindLine(w, m, firstLine, lastLine);
    if (j == 0) {
      j = lastLine + 1;
      if (j > kCutScheduleLineRange.hi) RaiseScheduleFull(w.state, ScheduleLimit::Lines);
      // A new line starts blank, whatever an earlier build left there.
      w.Op(j, CutScheduleOp::kClearLine);
      lastLine = j;
    }
    WriteLine(w, j, m, kind);
    AddPieceRows(w, j, m, kind, nextRow);
  }
}

void OrderLinesAndRows(Work& w) {
  const int32_t first = w.FirstLine();
  const int32_t last = w.LastLine();
  // Lines by kind index ascending, then within a kind by size index descending.
  for (int32_t j = first; j <= last - 1; ++j)
    for (int32_t k = j + 1; k <= last; ++k)
      if (w.Number(j, kLineKindIndex) > w.Number(k, kLineKindIndex))
        w.Op(j, CutScheduleOp::SwapLines(k));
  for (int32_t j = first; j <= last - 1; ++j)
    for (int32_t k = j + 1; k <= last; ++k)
      if (w.Number(j, kLineKindIndex) == w.Number(k, kLineKindIndex) &&
          w.Number(j, kLineSizeIndex) < w.Number(k, kLineSizeIndex))
        w.Op(j, CutScheduleOp::SwapLines(k));

  // Rows grouped line by line, in the new line order.
  int32_t r = w.FirstRow();
  for (int32_t j = first; j <= last; ++j) {
    r = GroupRows(w, w.Number(j, kLineNo), r);
    w.SetNumber(j, kLineLastRow, r - 1);
  }

  // Pipes within each line, and their remainders.
  for (int32_t j = first; j <= last; ++j) {
    const int32_t a = j == first ? w.FirstRow() : w.LineFirstRow(j);
    const int32_t z = w.LineLastRow(j);
    const double v = w.StandardLength(j);
    if (w.state.settings.KIRIKATYOUSYO == 1) {
      LengthOrder(w, a, z, v);
    } else {
      InputOrder(w, j, a, z, v);
    }
  }
}

}  // namespace sayanami::cut_schedule
