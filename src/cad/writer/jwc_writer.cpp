#include "cad/writer/jwc_writer.h"

#include "cad/writer/pens.h"
#include "codes/size_angle_texts.h"
#include "platform/cp932.h"
#include "platform/runtime_numbers.h"
#include "platform/safe_save.h"

namespace sayanami {

namespace {

constexpr std::u16string_view kHorizontal = u"  10  0  ";

// Half the drawn width of a text in text kind 1, measured on the text as the
// file gets it: without the CR and LF that the line writer drops.
double TextHalfWidth(const DrawingState& ds, std::u16string_view text) {
  const Settings& s = ds.app.settings;
  std::u16string written;
  for (char16_t c : text)
    if (c != u'\r' && c != u'\n') written += c;
  return CadTextHalfWidth(ds.app, written, s.MOZIYOKO[1], s.MOZIKANKAKU[1]);
}

bool IsMarkLetter(std::u16string_view text) {
  return text == u"Ｄ" || text == u"Ｈ" || text == u"Ａ";
}

}  // namespace

std::u16string JwcNumber(double v) { return NumberText(v); }

void WriteJwcLine(DrawingState& ds, double x, double dx, double y, double dy) {
  WriteJwcSegment(ds, x, y, x + dx, y + dy);
}

void WriteJwcSegment(DrawingState& ds, double x1, double y1, double x2, double y2) {
  JwcOutput& f = ds.JwcFile;
  f.AppendNumber(x1);
  f.AppendAscii("  ");
  f.AppendNumber(y1);
  f.AppendAscii("  ");
  f.AppendNumber(x2);
  f.AppendAscii("  ");
  f.AppendNumber(y2);
  f.EndLine();
}

void WriteJwcCircle(DrawingState& ds, double x, double y, double radius) {
  JwcOutput& f = ds.JwcFile;
  f.AppendAscii("ci  ");
  f.AppendNumber(x);
  f.AppendAscii("  ");
  f.AppendNumber(y);
  f.AppendAscii("  ");
  f.AppendNumber(radius);
  f.EndLine();
}

void WriteJwcArc(DrawingState& ds, double cx, double cy, double radius, double start, double end) {
  JwcOutput& f = ds.JwcFile;
  f.AppendAscii("ci  ");
  for (double v : {cx, cy, radius, start}) {
    f.AppendNumber(v);
    f.AppendAscii("  ");
  }
  f.AppendNumber(end);
  f.EndLine();
}

void WriteJwcCircleTail(DrawingState& ds, double cx, double cy, std::u16string_view tail) {
  JwcOutput& f = ds.JwcFile;
  f.AppendAscii("ci  ");
  f.AppendNumber(cx);
  f.AppendAscii("  ");
  f.AppendNumber(cy);
  f.Append(tail);
  f.EndLine();
}

void WriteJwcTextRecord(DrawingState& ds, std::u16string_view keyword, double x, double y,
                        std::u16string_view direction, std::u16string_view text) {
  JwcOutput& f = ds.JwcFile;
  f.Append(keyword);
  f.AppendNumber(x);
  f.AppendAscii("  ");
  f.AppendNumber(y);
  f.Append(direction);
  f.AppendAscii("\"");
  f.Append(text);
  f.EndLine();
}

void WriteJwcText(DrawingState& ds, int32_t mode, double x, double y, std::u16string_view text) {
  // Nothing for a text of half-width blanks only (what Trim takes away).
  if (text.find_first_not_of(u' ') == std::u16string_view::npos) return;
  const Settings& s = ds.app.settings;
  switch (mode) {
    case kJwcTextPlain: WriteJwcTextRecord(ds, u"ch  ", x, y, kHorizontal, text); break;
    case kJwcTextRunLabel: {
      SelectJwcPen(ds, 715);
      const double w = TextHalfWidth(ds, text);
      WriteJwcTextRecord(ds, u"cs  ", x - ds.XSign * w, y, kHorizontal, text);
      break;
    }
    case kJwcTextMark:
      if (s.JWWVER == 0) {
        if (IsMarkLetter(text)) {
          SelectJwcPen(ds, 641);
          WriteJwcText(ds, kJwcTextPlain, x, y + s.MOZITATE[1] / 2, text);
        } else {
          SelectJwcPen(ds, 611);
          WriteJwcText(ds, kJwcTextPlain, x, y, text);
        }
      } else {
        ds.JwcFile.WriteLine(u"ly6");
        const double w = TextHalfWidth(ds, text);
        WriteJwcText(ds, kJwcTextPlain, x - ds.XSign * w, y, text);
      }
      break;
    case kJwcTextPipeCount:
      SelectJwcPen(ds, 614);
      WriteJwcText(ds, kJwcTextPlain, x, y, text);
      break;
    default: break;
  }
}

void SaveJwcFile(const JwcOutput& file, std::u16string_view path) {
  // A text the file cannot hold is not written as "?": the file is refused.
  if (!file.Unmappable().empty()) throw UnmappableTextError(file.Unmappable());
  SaveFileSafely(path, file.Bytes());
}

}  // namespace sayanami
