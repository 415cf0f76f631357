#include "support/station_dimensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/size_angle_texts.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "support/jwc_records.h"

namespace sayanami::testing {

namespace {

// Where the drawing puts its lines (the drawing driver's constants).
constexpr double kLeftLimit = 80;
constexpr double kUpperStartY = 510;
constexpr double kLowerStartY = 70;
constexpr double kLineStep = 110;

constexpr double kSame = 1e-6;

bool Near(double a, double b) { return std::fabs(a - b) <= kSame; }

// A number of an ASCII text: digits, one point, a leading minus.
bool ReadNumber(std::u16string_view t, double& value) {
  if (t.empty()) return false;
  std::string ascii;
  for (char16_t c : t) {
    if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-')) return false;
    ascii += static_cast<char>(c);
  }
  char* end = nullptr;
  value = std::strtod(ascii.c_str(), &end);
  return end == ascii.c_str() + ascii.size();
}

// A dimension text in mm, and the unit of its last digit in mm (whole
// millimetres, or metres to two or three decimals).
bool ReadLength(const AppState& app, std::u16string_view text, double& mm, double& unit) {
  std::u16string digits;
  for (char16_t c : text)
    if (c != u',' && c != u' ') digits += c;
  if (!ReadNumber(digits, mm)) return false;
  const size_t point = digits.find(u'.');
  const double decimals = point == std::u16string::npos ? 0 : double(digits.size() - point - 1);
  unit = std::pow(10.0, -decimals);
  if (app.settings.SUNNPOUHYOUZI != 0) {
    mm *= 1000;
    unit *= 1000;
  }
  return true;
}

struct Flag {
  double x = 0;
  double leaderFoot = 0;
  std::u16string station;  // empty: the flag shows no station
  double metres = 0;
  // The words of its label (工事始点, 工事終点, a material's name ...).
  std::vector<std::u16string> words;
};

// A line of the first tier of span dimensions, from where the span began
// to where it closed along the drawing, with the texts at its middle.
struct Span {
  double start = 0;
  double end = 0;
  std::u16string value;
  std::u16string second;
};

struct DrawnLine {
  std::vector<Flag> flags;
  std::vector<Span> spans;
};

// What the file holds of the drawing (its first layer group): the flags,
// the horizontal lines and the texts of the dimension layer.
struct Drawing {
  std::vector<Flag> flags;
  struct Line {
    double x1, x2, y;
    // The record's place in the file: the order the dimensions were drawn.
    size_t at;
  };
  std::vector<Line> dimLines;
  std::vector<JwcRecord> dimTexts;
  std::vector<size_t> dimTextsAt;
  // Where a stretch's end flag (工事終点) was written: its flags are drawn
  // after its last span and label, and what its spans carried ends there.
  std::vector<size_t> stretchEndsAt;
  // The flags that say 工事始点 and 工事終点, in the order they were written.
  std::vector<Flag> stretchStarts;
  std::vector<Flag> stretchEnds;
};

Drawing ReadDrawing(const AppState& app, const std::vector<JwcRecord>& records) {
  Drawing d;
  std::u16string layer;
  std::u16string group = u"lg0";
  std::vector<const JwcRecord*> flagTexts;
  for (size_t at = 0; at < records.size(); ++at) {
    const JwcRecord& r = records[at];
    if (r.kind == JwcRecordKind::State) {
      if (r.line.size() == 3 && r.line.starts_with(u"ly")) layer = r.line;
      if (r.line.size() == 3 && r.line.starts_with(u"lg")) group = r.line;
      continue;
    }
    if (group != u"lg0") continue;
    if (layer == u"ly6") {
      // A flag's texts come just before its leader; a line on the text
      // layer between them is the station's mark below the pipe.
      if (r.kind == JwcRecordKind::Text && r.keyword == u"ch") flagTexts.push_back(&r);
      if (r.kind == JwcRecordKind::Text && r.keyword == u"ch" && r.text == u"工事終点")
        d.stretchEndsAt.push_back(at);
      continue;
    }
    if (layer == u"lyf") {
      // The leader rises from the pipe line; the underline follows it.
      if (r.kind == JwcRecordKind::Line && Near(r.numbers[0], r.numbers[2]) &&
          r.numbers[3] > r.numbers[1]) {
        Flag f;
        f.x = r.numbers[0];
        f.leaderFoot = r.numbers[1];
        for (const JwcRecord* t : flagTexts) {
          double m = 0;
          if (ReadStationText(t->text, app.settings.LEN, m)) {
            f.station = t->text;
            f.metres = m;
          } else {
            f.words.push_back(t->text);
          }
        }
        for (const std::u16string& w : f.words) {
          if (w == u"工事始点") d.stretchStarts.push_back(f);
          if (w == u"工事終点") d.stretchEnds.push_back(f);
        }
        d.flags.push_back(f);
        flagTexts.clear();
      }
      continue;
    }
    flagTexts.clear();
    if (layer != u"ly7") continue;
    if (r.kind == JwcRecordKind::Line && Near(r.numbers[1], r.numbers[3]) &&
        !Near(r.numbers[0], r.numbers[2]))
      d.dimLines.push_back({r.numbers[0], r.numbers[2], r.numbers[1], at});
    if (r.kind == JwcRecordKind::Text && r.keyword == u"cs") {
      d.dimTexts.push_back(r);
      d.dimTextsAt.push_back(at);
    }
  }
  return d;
}

// The text written at the middle of a dimension line at height y (as the
// dimension writes it: moved back by its half width for the newer CAD
// versions).
std::u16string TextAt(const AppState& app, const Drawing& d, double mid, double y, double xSign) {
  const Settings& s = app.settings;
  for (const JwcRecord& t : d.dimTexts) {
    if (!Near(t.numbers[1], y)) continue;
    const double w = CadTextHalfWidth(app, t.text, s.MOZIYOKO[1], s.MOZIKANKAKU[1]);
    if (Near(t.numbers[0] + xSign * w, mid)) return t.text;
  }
  return {};
}

// The text written at the middle of the dimension line `l` at height y.
// Where other lines of the tier share that middle (a span drawn back over
// the one before it), each text belongs to the line written last before
// it: a dimension writes its texts after its line.
std::u16string TextOfLine(const AppState& app, const Drawing& d, const Drawing::Line& l, double y,
                          double xSign) {
  const double mid = (l.x1 + l.x2) / 2;
  size_t next = SIZE_MAX;
  bool shared = false;
  for (const Drawing::Line& o : d.dimLines) {
    if (o.at == l.at || !Near(o.y, l.y) || !Near((o.x1 + o.x2) / 2, mid)) continue;
    shared = true;
    if (o.at > l.at) next = std::min(next, o.at);
  }
  if (!shared) return TextAt(app, d, mid, y, xSign);
  const Settings& s = app.settings;
  for (size_t k = 0; k < d.dimTexts.size(); ++k) {
    const JwcRecord& t = d.dimTexts[k];
    if (d.dimTextsAt[k] < l.at || d.dimTextsAt[k] > next || !Near(t.numbers[1], y)) continue;
    const double w = CadTextHalfWidth(app, t.text, s.MOZIYOKO[1], s.MOZIKANKAKU[1]);
    if (Near(t.numbers[0] + xSign * w, mid)) return t.text;
  }
  return {};
}

// Where the drawing lays its lines out under the settings: the direction,
// the start of every drawn line, the pipe lines of the drawn lines in the
// order they are drawn, and the first tier of span dimensions below them
// with the heights of its two texts.
struct Layout {
  Layout(const AppState& app, const Drawing& d) {
    const Settings& s = app.settings;
    const double rightLimit = (s.HATAZAIRYOU == 2 || s.SAKUZU == 3) ? 750 : 600;
    rightward = s.SAKUZUHOUKOU == 0 || s.SAKUZUHOUKOU == 2;
    xSign = rightward ? 1 : -1;
    lineStart = (rightward ? kLeftLimit : rightLimit) - s.OriginX;
    const bool upward = s.SAKUZUHOUKOU == 2 || s.SAKUZUHOUKOU == 3;
    const double firstY = (upward ? kLowerStartY : kUpperStartY) - s.OriginY;
    const double step = upward ? kLineStep : -kLineStep;
    tier = s.SUNPOU[3] + s.SUNPOU[4] + s.SUNPOU[5];
    if (s.KANTYOUKINYU == 1 && s.SAKUZU != 3) tier -= s.SUNPOU[5];
    valueRise = s.SUNPOU[1];
    secondDrop = s.SUNPOU[1] + s.MOZITATE[1];
    double lowest = firstY, highest = firstY;
    for (const Drawing::Line& l : d.dimLines) {
      lowest = std::min(lowest, l.y);
      highest = std::max(highest, l.y);
    }
    for (const Flag& f : d.flags) {
      lowest = std::min(lowest, f.leaderFoot);
      highest = std::max(highest, f.leaderFoot);
    }
    for (double y = firstY; y >= lowest - kLineStep && y <= highest + kLineStep; y += step)
      bases.push_back(y);
  }

  bool rightward = true;
  double xSign = 1;
  double lineStart = 0;
  double tier = 0;
  double valueRise = 0;
  double secondDrop = 0;
  std::vector<double> bases;
};

}  // namespace

bool ReadStationText(std::u16string_view text, double interval, double& metres) {
  const size_t no = text.rfind(u"No.");
  if (no == std::u16string_view::npos) return false;
  std::u16string_view rest = text.substr(no + 3);
  if (!rest.empty() && rest.back() == u'*') rest.remove_suffix(1);
  size_t end = 0;
  while (end < rest.size() && (rest[end] == u'-' || (rest[end] >= u'0' && rest[end] <= u'9')))
    ++end;
  double number = 0;
  if (!ReadNumber(rest.substr(0, end), number)) return false;
  rest.remove_prefix(end);
  double plus = 0;
  if (rest.starts_with(u"＋")) {
    if (!ReadNumber(rest.substr(1), plus) || plus < 0) return false;
  } else if (rest.starts_with(u" ")) {
    if (!ReadNumber(rest.substr(1), plus) || plus >= 0) return false;
  } else if (!rest.empty()) {
    return false;
  }
  metres = number * interval + plus;
  return true;
}

std::string StationDimensionReport::Text() const {
  std::ostringstream o;
  for (const StationDimensionFault& f : faults)
    o << "line " << f.line << ", span ending at x " << f.x << ": " << ToUtf8(f.value) << " between "
      << ToUtf8(f.fromStation) << " and " << ToUtf8(f.toStation) << ", whose stations differ by "
      << f.expected << " mm\n";
  return o.str();
}

StationDimensionReport CheckStationDimensions(const AppState& app, const std::string& cadBytes) {
  StationDimensionReport report;
  const Settings& s = app.settings;
  if (s.SUNNPOUTI != 0) return report;
  const bool inParentheses = s.HYOUZI != 1 || s.SAKUZU == 3;
  const Drawing d = ReadDrawing(app, ParseJwcRecords(cadBytes));

  const Layout layout(app, d);
  const bool rightward = layout.rightward;
  const double xSign = layout.xSign;
  const double lineStart = layout.lineStart;
  const double tier = layout.tier;
  const double valueRise = layout.valueRise;
  const double secondDrop = layout.secondDrop;
  const std::vector<double>& bases = layout.bases;

  std::vector<DrawnLine> lines(bases.size());
  // A flag belongs to the nearest pipe line below its leader's foot.
  for (const Flag& f : d.flags) {
    std::optional<size_t> at;
    for (size_t k = 0; k < bases.size(); ++k)
      if (bases[k] < f.leaderFoot && (!at || bases[k] > bases[*at])) at = k;
    if (at) lines[*at].flags.push_back(f);
  }
  for (size_t k = 0; k < bases.size(); ++k) {
    const double y = bases[k] - tier;
    std::vector<Span>& spans = lines[k].spans;
    for (const Drawing::Line& l : d.dimLines) {
      if (!Near(l.y, y)) continue;
      Span g;
      g.start = rightward ? std::min(l.x1, l.x2) : std::max(l.x1, l.x2);
      g.end = rightward ? std::max(l.x1, l.x2) : std::min(l.x1, l.x2);
      const double mid = (l.x1 + l.x2) / 2;
      g.value = TextAt(app, d, mid, y + valueRise, xSign);
      g.second = TextAt(app, d, mid, y - secondDrop, xSign);
      if (std::none_of(spans.begin(), spans.end(),
                       [&](const Span& o) { return Near(o.start, g.start) && Near(o.end, g.end); }))
        spans.push_back(g);
    }
    std::sort(spans.begin(), spans.end(),
              [&](const Span& a, const Span& b) { return xSign * a.start < xSign * b.start; });
  }

  // A span's flag may stand a little past its end (an S-bend's, a bend
  // symbol further on) or before it (a gate valve's).
  const double reach = std::max(s.SAYANAMISUNPOU[5], 5.0) + kSame;
  // The flags at a span's end: those at its x, or else the nearest within
  // reach past its start at which no other span ends.
  auto endFlags = [&](const DrawnLine& line, const Span& g) {
    std::vector<const Flag*> at;
    for (const Flag& f : line.flags)
      if (Near(f.x, g.end)) at.push_back(&f);
    if (!at.empty()) return at;
    double nearest = reach;
    for (const Flag& f : line.flags) {
      if (xSign * (f.x - g.start) <= kSame ||
          std::any_of(line.spans.begin(), line.spans.end(),
                      [&](const Span& o) { return Near(o.end, f.x); }))
        continue;
      const double gap = std::fabs(f.x - g.end);
      if (gap < nearest - kSame) {
        nearest = gap;
        at.clear();
      }
      if (gap <= nearest + kSame) at.push_back(&f);
    }
    return at;
  };
  auto withStations = [](std::vector<const Flag*> flags) {
    std::erase_if(flags, [](const Flag* f) { return f->station.empty(); });
    return flags;
  };

  // The flags at the start of a span that a wrap broke: it goes on at the
  // next line's start.
  std::vector<const Flag*> carried;
  for (size_t k = 0; k < lines.size(); ++k) {
    const DrawnLine& line = lines[k];
    std::vector<const Flag*> fromLineBefore;
    std::swap(fromLineBefore, carried);
    const Span* previous = nullptr;
    std::vector<const Flag*> previousEnd;
    for (size_t n = 0; n < line.spans.size(); ++n) {
      const Span& g = line.spans[n];
      // The span begins at the flags at its start, or at the flags of the
      // span before it, which ends there.
      std::vector<const Flag*> start;
      for (const Flag& f : line.flags)
        if (Near(f.x, g.start)) start.push_back(&f);
      if (previous != nullptr && Near(previous->end, g.start))
        for (const Flag* f : previousEnd)
          if (std::find(start.begin(), start.end(), f) == start.end()) start.push_back(f);
      if (start.empty() && previous == nullptr && Near(g.start, lineStart)) start = fromLineBefore;
      const std::vector<const Flag*> end = endFlags(line, g);
      if (end.empty() && n + 1 == line.spans.size()) carried = start;
      previous = &g;
      previousEnd = end;

      const std::vector<const Flag*> from = withStations(start);
      const std::vector<const Flag*> to = withStations(end);
      std::u16string shown = inParentheses ? g.second : g.value;
      if (from.empty() || to.empty() || shown.empty()) continue;
      if (inParentheses) {
        if (shown.size() < 2 || shown.front() != u'(' || shown.back() != u')') continue;
        shown = shown.substr(1, shown.size() - 2);
      }
      double mm = 0, unit = 0;
      if (!ReadLength(app, shown, mm, unit)) continue;
      ++report.checked;
      // Stations are whole millimetres; the text is the length rounded (or,
      // in metres to two decimals, cut) to its last digit. Where several
      // flags stand at an end, one pair is enough.
      bool agrees = false;
      for (const Flag* a : from) {
        for (const Flag* b : to) {
          const double difference = std::round(std::fabs(b->metres - a->metres) * 1000);
          if (Near(difference, mm) || std::fabs(difference - mm) < unit - kSame) agrees = true;
        }
      }
      if (!agrees)
        report.faults.push_back(
            {static_cast<int32_t>(k + 1), g.end, inParentheses ? g.second : g.value,
             from.front()->station, to.front()->station,
             std::round(std::fabs(to.front()->metres - from.front()->metres) * 1000)});
    }
  }
  return report;
}

namespace {

// A length of a run label in metres ("1,234.560") as mm, and the unit of its
// last digit.
bool ReadMetres(std::u16string_view t, double& mm, double& unit) {
  std::u16string digits;
  for (char16_t c : t)
    if (c != u',') digits += c;
  double m = 0;
  if (!ReadNumber(digits, m)) return false;
  const size_t point = digits.find(u'.');
  const double decimals = point == std::u16string::npos ? 0 : double(digits.size() - point - 1);
  mm = m * 1000;
  unit = std::pow(10.0, 3 - decimals);
  return true;
}

// The "L=" run length of a label and the "(L'=...)" after it, if any.
bool ReadRunLength(std::u16string_view text, double& first, std::optional<double>& second,
                   double& unit) {
  const size_t at = text.find(u"L=");
  if (at == std::u16string_view::npos) return false;
  std::u16string_view rest = text.substr(at + 2);
  const size_t m = rest.find(u"ｍ");
  if (m == std::u16string_view::npos || !ReadMetres(rest.substr(0, m), first, unit)) return false;
  rest.remove_prefix(m + 1);
  second.reset();
  if (!rest.starts_with(u"(L'=")) return true;
  rest.remove_prefix(4);
  const size_t m2 = rest.find(u"ｍ)");
  double value = 0, unit2 = 0;
  if (m2 == std::u16string_view::npos || !ReadMetres(rest.substr(0, m2), value, unit2))
    return false;
  second = value;
  unit = std::max(unit, unit2);
  return true;
}

// The length of the existing pipes (pipe kind X) that begin or end each
// stretch of the route, in the order the stretches are drawn. They are drawn
// and labelled with their stretch but lie outside its works, whose flags
// (工事始点, 工事終点) stand where the works begin and end: their labels
// add up to the works' length and these. Each is the difference of the
// stations at the pipe's ends; none (nullopt) where the stations do not
// give it (a station typed right after a pipe that begins the stretch).
// A stretch of existing pipes alone draws no works' flags and is left out.
std::vector<std::optional<double>> ExistingPipesBesideWorks(const AppState& app) {
  const RouteTable& t = app.route;
  const double len = app.settings.LEN;
  auto metres = [&](int32_t r) { return t.StationNo[r] * len + t.PlusStation[r]; };
  std::vector<std::optional<double>> lengths;
  const int32_t last = std::min<int32_t>(t.RowCount + 1, kRouteRows.hi - 1);
  for (int32_t first = 1; first <= last; ++first) {
    if (t.PipeKind[first].empty() || (first > 1 && !t.PipeKind[first - 1].empty())) continue;
    int32_t end = first;
    while (end < last && !t.PipeKind[end + 1].empty()) ++end;
    int32_t works = first;
    while (works <= end && t.PipeKind[works] == kKindX) ++works;
    if (works > end) continue;
    int32_t tail = end + 1;
    while (tail - 1 > works && t.PipeKind[tail - 1] == kKindX) --tail;
    std::optional<double> outside = 0.0;
    if (tail <= end) *outside += std::fabs(metres(end + 1) - metres(tail)) * 1000;
    if (works > first) {
      if (t.StationNoEntered[works] != 0 || t.PlusEntered[works] != 0)
        outside.reset();
      else
        *outside += std::fabs(metres(works) - metres(first)) * 1000;
    }
    lengths.push_back(outside);
  }
  return lengths;
}

// What the route says of each of its stretches, in order.
struct RouteStretch {
  // Its stations run back against its count somewhere: a station typed
  // against the lengths (a number alone on a later row, or a plus behind
  // the row before) moves the count back by what it says. The spans then
  // show how far their flags stand apart, either way, and the labels add up
  // those distances, while the stretch's two end flags stand only their net
  // distance apart: such a stretch has no plan length its labels could add
  // up to.
  bool runsBack = false;
  // The first leg of a fitting that begins it, whose plus the walk wrote at
  // the fitting's point: 工事始点 shows that station, as the grid does,
  // while the works and their first run label begin a leg before it.
  double legBeforeStart = 0;
  // The pipe-centre length of its last row.
  double lastRowLength = 0;
};

std::vector<RouteStretch> RouteStretches(const AppState& app) {
  const RouteTable& t = app.route;
  const Settings& s = app.settings;
  std::vector<RouteStretch> stretches;
  const int32_t last = std::min<int32_t>(t.RowCount + 1, kRouteRows.hi - 1);
  for (int32_t r = 1; r <= last; ++r) {
    if (t.PipeKind[r].empty() || (r > 1 && !t.PipeKind[r - 1].empty())) continue;
    RouteStretch stretch;
    if (t.Length1[r] > 0 && t.Length2[r] > 0 && t.PlusStation[r] > 0 && t.PlusEntered[r] == 0 &&
        RowElementCategory(app, r) != kCatStraight)
      stretch.legBeforeStart = t.Length1[r];
    bool down = s.SOKUTENNKAGENN == kStationCountDown;
    std::optional<double> before;
    // A row before the stretch that holds its first station: the count
    // begins there.
    const int32_t origin = StretchWalkStart(app, r);
    if (origin != r) before = t.StationNo[origin] * s.LEN + t.PlusStation[origin];
    for (int32_t k = r; k <= last; ++k) {
      down |= t.Subtract[k] != 0;
      // A station typed as No.0＋0 is a station all the same.
      const bool typed = t.StationNoEntered[k] != 0 || t.PlusEntered[k] != 0;
      const bool station =
          (k == r && origin == r) || typed || t.StationNo[k] != 0 || t.PlusStation[k] != 0;
      if (station && t.StationNo[k] < 9998) {
        const double at = t.StationNo[k] * s.LEN + t.PlusStation[k];
        if (before && (down ? at > *before : at < *before) && std::fabs(at - *before) > 5e-4)
          stretch.runsBack = true;
        before = at;
      }
      if (t.PipeKind[k].empty()) break;
      const bool straight = RowElementCategory(app, k) == kCatStraight && t.Length1[k] != 0;
      stretch.lastRowLength = straight ? t.Length1[k] * t.Length2[k] : t.Length1[k] + t.Length2[k];
    }
    stretches.push_back(stretch);
  }
  return stretches;
}

}  // namespace

std::string RunLabelReport::Text() const {
  std::ostringstream o;
  for (const RunLabelFault& f : faults)
    o << ToUtf8(f.label) << ": its sides differ by " << f.shown << " mm, its spans show " << f.spans
      << " mm\n";
  return o.str();
}

std::string RunLabelReport::SumText() const {
  std::ostringstream o;
  for (const StretchSumFault& f : sumFaults)
    o << "stretch " << f.stretch << ": its labels add up to " << f.labels
      << " mm, its plan length is " << f.plan << " mm\n";
  return o.str();
}

RunLabelReport CheckRunLabels(const AppState& app, const std::string& cadBytes) {
  RunLabelReport report;
  const Settings& s = app.settings;
  const bool stationMain = s.HYOUZI == 1 && s.SAKUZU != 3;
  const Drawing d = ReadDrawing(app, ParseJwcRecords(cadBytes));
  const Layout layout(app, d);

  // Where a text or a flag stands along the drawing: its drawn line (in the
  // order the lines are drawn) and its distance along that line.
  struct Place {
    size_t line = 0;
    double along = 0;
    bool operator<(const Place& o) const {
      return line != o.line ? line < o.line : along < o.along - kSame;
    }
  };

  // What was drawn, in the order of the file: the difference a span with
  // two values shows (with the unit of its texts past a millimetre), or a
  // run label.
  struct Event {
    size_t at = 0;
    double difference = 0;
    double slack = 0;
    // A length below 0: the route's lengths are wrong there.
    bool notLength = false;
    // A dimension of the leg tier.
    bool leg = false;
    std::optional<RunLabel> label;
    // Where a label stands across the sheet.
    double y = 0;
    bool stretchEnd = false;
    // The label of an existing pipe's run, and where it stands.
    bool existing = false;
    Place place;
  };
  std::vector<Event> events;
  // A label stands below its own pipe line: the nearest above it.
  auto labelPlace = [&](const JwcRecord& t) {
    Place p;
    std::optional<double> pipe;
    for (size_t k = 0; k < layout.bases.size(); ++k)
      if (layout.bases[k] > t.numbers[1] && (!pipe || layout.bases[k] < *pipe)) {
        pipe = layout.bases[k];
        p.line = k;
      }
    const double w = CadTextHalfWidth(app, t.text, s.MOZIYOKO[1], s.MOZIKANKAKU[1]);
    p.along = layout.xSign * (t.numbers[0] + layout.xSign * w);
    return p;
  };
  // A flag stands on the nearest pipe line below its leader's foot.
  auto flagPlace = [&](const Flag& f) {
    Place p;
    std::optional<double> pipe;
    for (size_t k = 0; k < layout.bases.size(); ++k)
      if (layout.bases[k] < f.leaderFoot && (!pipe || layout.bases[k] > *pipe)) {
        pipe = layout.bases[k];
        p.line = k;
      }
    p.along = layout.xSign * f.x;
    return p;
  };
  // The names of the route's existing pipes (pipe kind X), which their runs'
  // labels show as their material.
  std::vector<std::u16string> existingNames;
  const RouteTable& t = app.route;
  for (int32_t r = 1; r <= std::min<int32_t>(t.RowCount + 1, kRouteRows.hi); ++r)
    if (t.PipeKind[r] == kKindX && !t.ItemName[r].empty()) existingNames.push_back(t.ItemName[r]);
  auto isExistingName = [&](std::u16string_view text) {
    return std::any_of(existingNames.begin(), existingNames.end(), [&](const std::u16string& n) {
      return text.starts_with(n) && text.substr(n.size()).starts_with(u" L=");
    });
  };
  // The leg tier too: an S-bend's second leg that is the last piece of its
  // stretch has no span over it (the end's span has no length left), and
  // the leg dimension shows its plan and along-the-pipe lengths, whose
  // difference the run's label takes. (Such a leg with a span after it is
  // left out below: the span shows the difference.)
  std::vector<std::pair<double, bool>> tiers = {{layout.tier, false}};
  if (s.KANTYOUKINYU == 0) tiers.push_back({s.SUNPOU[3] + s.SUNPOU[4], true});
  // Where the spans stand, with or without a second value.
  std::vector<size_t> spansAt;
  for (const auto& [tier, leg] : tiers)
    for (const double base : layout.bases) {
      const double y = base - tier;
      for (const Drawing::Line& l : d.dimLines) {
        if (!Near(l.y, y)) continue;
        if (!leg) spansAt.push_back(l.at);
        const std::u16string value = TextOfLine(app, d, l, y + layout.valueRise, layout.xSign);
        const std::u16string second = TextOfLine(app, d, l, y - layout.secondDrop, layout.xSign);
        if (second.size() < 2 || second.front() != u'(' || second.back() != u')') continue;
        // A value of 0 is written as a blank, which writes nothing, or "( )"
        // in parentheses.
        const std::u16string inner = second.substr(1, second.size() - 2);
        const bool innerBlank = inner.find_first_not_of(u' ') == std::u16string::npos;
        double v = 0, vUnit = 1, p = 0, pUnit = 0;
        if ((!value.empty() && !ReadLength(app, value, v, vUnit)) ||
            (!innerBlank && !ReadLength(app, inner, p, pUnit)))
          continue;
        Event e;
        e.at = l.at;
        e.difference = stationMain ? v - p : p - v;
        e.slack = std::max(vUnit, pUnit) > 1 + kSame ? std::max(vUnit, pUnit) : 0;
        e.notLength = v < 0 || p < 0;
        e.leg = leg;
        events.push_back(e);
      }
    }
  for (size_t k = 0; k < d.dimTexts.size(); ++k) {
    RunLabel label;
    label.text = d.dimTexts[k].text;
    double first = 0;
    std::optional<double> second;
    if (!ReadRunLength(label.text, first, second, label.unit)) continue;
    label.station = second && !stationMain ? *second : first;
    label.centre = second && stationMain ? *second : first;
    label.twoSides = second.has_value();
    Event e;
    e.at = d.dimTextsAt[k];
    e.y = d.dimTexts[k].numbers[1];
    e.label = label;
    // A run's material label stands before its length in one text, or is
    // the text written after the length where both do not fit.
    e.existing = isExistingName(label.text) ||
                 (label.text.starts_with(u"L=") && k + 1 < d.dimTexts.size() &&
                  std::find(existingNames.begin(), existingNames.end(), d.dimTexts[k + 1].text) !=
                      existingNames.end());
    e.place = labelPlace(d.dimTexts[k]);
    events.push_back(e);
  }
  for (const size_t at : d.stretchEndsAt) {
    Event e;
    e.at = at;
    e.stretchEnd = true;
    events.push_back(e);
  }
  std::sort(events.begin(), events.end(),
            [](const Event& a, const Event& b) { return a.at < b.at; });
  // A leg dimension counts only where no span follows it in its stretch
  // (one that shows one value too: the program carries a leg's difference
  // only where the S-bend's second leg is the stretch's last piece).
  std::vector<Event> counted;
  for (size_t k = 0; k < events.size(); ++k) {
    size_t end = SIZE_MAX;
    for (size_t j = k + 1; events[k].leg && j < events.size(); ++j)
      if (events[j].stretchEnd) {
        end = events[j].at;
        break;
      }
    const bool spanAfter =
        events[k].leg && std::any_of(spansAt.begin(), spansAt.end(),
                                     [&](size_t at) { return at > events[k].at && at < end; });
    if (!spanAfter) counted.push_back(events[k]);
  }
  events = std::move(counted);

  // The difference carried since the last label that took one, within the
  // stretch.
  double carried = 0;
  double slack = 0;
  bool notLength = false;
  bool spanSince = true;
  double lastLabelY = 0;
  // The stretch's labels added up so far, with their rounding, and whether
  // one of them cannot be added up.
  double stretchSum = 0;
  double stretchSlack = 0;
  int32_t stretchLabels = 0;
  bool stretchLeftOut = false;
  // The labels of its existing pipes, added up only where they stand
  // between its end flags.
  std::vector<std::pair<Place, RunLabel>> stretchExisting;
  size_t stretch = 0;
  // Flag stations show centimetres with NAGASAHYOUZI 1, millimetres otherwise.
  const double flagUnit = s.NAGASAHYOUZI == 1 ? 10 : 1;
  const bool pairedEnds = d.stretchStarts.size() == d.stretchEnds.size();
  const std::vector<std::optional<double>> outside = ExistingPipesBesideWorks(app);
  // Where the drawn stretches cannot be told from the route's, those with
  // an existing pipe at an end are left out.
  const bool outsideKnown = outside.size() == d.stretchEnds.size();
  const bool anyOutside =
      std::any_of(outside.begin(), outside.end(), [](const auto& o) { return !o || *o != 0; });
  // The drawing draws the route's stretches in order; where it drew another
  // number of them, any stretch whose stations run back leaves all out.
  const std::vector<RouteStretch> routeStretches = RouteStretches(app);
  const bool sameCount = routeStretches.size() == d.stretchEnds.size();
  const bool anyRunningBack = std::any_of(routeStretches.begin(), routeStretches.end(),
                                          [](const RouteStretch& r) { return r.runsBack; });
  auto runsBack = [&](size_t k) { return sameCount ? routeStretches[k].runsBack : anyRunningBack; };
  // The stations of a stretch's flags, in the order they stand along the
  // drawing, both rise and fall somewhere (a station typed behind the
  // point of a fitting before it): the spans show how far the flags stand
  // apart either way, the end flags only their net distance.
  auto FlagsTurnBack = [&](size_t k) {
    if (!pairedEnds || k >= d.stretchEnds.size()) return false;
    const Place from = flagPlace(d.stretchStarts[k]);
    const Place to = flagPlace(d.stretchEnds[k]);
    std::vector<std::pair<Place, double>> along;
    for (const Flag& f : d.flags) {
      const Place here = flagPlace(f);
      if (!f.station.empty() && !(here < from) && !(to < here)) along.push_back({here, f.metres});
    }
    std::stable_sort(along.begin(), along.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const double step = flagUnit / 1000 + kSame;
    bool rises = false, falls = false;
    for (size_t i = 1; i < along.size(); ++i) {
      // Flags at one place (a row drawn without a length) say nothing of
      // the way the stations run.
      if (!(along[i - 1].first < along[i].first)) continue;
      rises |= along[i].second > along[i - 1].second + step;
      falls |= along[i].second < along[i - 1].second - step;
    }
    return rises && falls;
  };
  for (const Event& e : events) {
    if (e.stretchEnd) {
      // An existing pipe at a stretch's end is no part of the works: where
      // the flags put 工事始点 past it (or 工事終点 before it), its run's
      // label, drawn all the same, is not part of the plan length between
      // them.
      if (pairedEnds && stretch < d.stretchEnds.size()) {
        const Place from = flagPlace(d.stretchStarts[stretch]);
        const Place to = flagPlace(d.stretchEnds[stretch]);
        for (const auto& [place, label] : stretchExisting) {
          if (place < from || to < place) continue;
          ++stretchLabels;
          stretchSum += label.station;
          stretchSlack += label.unit;
        }
      }
      if (pairedEnds && stretch < d.stretchEnds.size() && stretchLabels > 0 && !stretchLeftOut &&
          !runsBack(stretch) && !FlagsTurnBack(stretch) &&
          !d.stretchStarts[stretch].station.empty() && !d.stretchEnds[stretch].station.empty()) {
        const std::optional<double> beside = outsideKnown ? outside[stretch]
                                             : anyOutside ? std::nullopt
                                                          : std::optional(0.0);
        if (beside) {
          const double works = std::round(
              std::fabs(d.stretchEnds[stretch].metres - d.stretchStarts[stretch].metres) * 1000);
          const double plan = works + std::round(*beside);
          // A first run label whose station side shows the spans (the
          // leg before 工事始点 carried beside it as a difference) adds up
          // to the flags' length without the leg taken off.
          const double withLeg = stretchSum;
          if (sameCount) stretchSum -= routeStretches[stretch].legBeforeStart;
          // 工事終点 at one place with a flag of another station before it:
          // the stretch's last row is drawn without a length (an S-bend's
          // leg length item of a kind of its own), and a run drawn without
          // a length has no label, so the labels add up to the stretch's
          // length less that row's own.
          // That row's own length is what its flags show (the station
          // distance the walk gave it, which a typed station on it moves
          // as a whole), or its pipe-centre length.
          const Place endPlace = flagPlace(d.stretchEnds[stretch]);
          std::optional<double> undrawnFlags;
          for (const Flag& f : d.flags) {
            const Place here = flagPlace(f);
            const double apart = std::fabs(f.metres - d.stretchEnds[stretch].metres);
            if (sameCount && !f.station.empty() && apart > kSame && !(here < endPlace) &&
                !(endPlace < here))
              undrawnFlags = std::max(undrawnFlags.value_or(0), std::round(apart * 1000));
          }
          const bool lastUndrawn = undrawnFlags.has_value();
          const double drawn = lastUndrawn ? works - routeStretches[stretch].lastRowLength : works;
          const double drawnByFlags = lastUndrawn ? works - *undrawnFlags : works;
          // An existing pipe whose run shows no label of its own (none
          // drawn for it) leaves the labels at the works' length.
          const double slack = stretchSlack + 2 * flagUnit + kSame;
          ++report.stretchesChecked;
          if (std::fabs(stretchSum - plan) > slack && std::fabs(stretchSum - works) > slack &&
              std::fabs(stretchSum - drawn) > slack &&
              std::fabs(stretchSum - drawnByFlags) > slack && std::fabs(withLeg - plan) > slack)
            report.sumFaults.push_back({static_cast<int32_t>(stretch + 1), stretchSum, plan});
        }
      }
      ++stretch;
      stretchSum = 0;
      stretchSlack = 0;
      stretchLabels = 0;
      stretchLeftOut = false;
      stretchExisting.clear();
      carried = 0;
      slack = 0;
      notLength = false;
      spanSince = true;
      continue;
    }
    if (!e.label) {
      carried += e.difference;
      slack += e.slack;
      notLength = notLength || e.notLength;
      spanSince = spanSince || !e.leg;
      continue;
    }
    const RunLabel& label = *e.label;
    // A run drawn over several lines writes its label on every piece (and
    // may write the length apart from the material label), each on its own
    // line: two runs of one length on the same line are two labels.
    auto length = [](const std::u16string& text) { return text.substr(text.find(u"L=")); };
    if (!spanSince && !report.labels.empty() &&
        length(report.labels.back().text) == length(label.text) &&
        std::fabs(e.y - lastLabelY) > kLineStep / 2)
      continue;
    spanSince = false;
    lastLabelY = e.y;
    report.labels.push_back(label);
    if (e.existing) {
      stretchExisting.push_back({e.place, label});
    } else {
      ++stretchLabels;
      stretchSum += label.station;
      stretchSlack += label.unit;
    }
    if ((!label.twoSides && s.KATAOTIKAN == 1) || notLength) stretchLeftOut = true;
    const double shown = label.station - label.centre;
    if ((label.twoSides || s.KATAOTIKAN != 1) && !notLength) {
      ++report.checked;
      if (std::fabs(shown - carried) > label.unit + slack + kSame)
        report.faults.push_back({label.text, shown, carried});
    }
    carried = 0;
    slack = 0;
    notLength = false;
  }
  return report;
}

std::string StretchEndFlagReport::Text() const {
  std::ostringstream o;
  o << starts << " flags 工事始点 and " << ends << " flags 工事終点";
  if (!withoutStation.empty()) o << "; without a station:";
  for (const std::u16string& w : withoutStation) o << ' ' << ToUtf8(w);
  o << '\n';
  return o.str();
}

StretchEndFlagReport CheckStretchEndFlags(const AppState& app, const std::string& cadBytes) {
  StretchEndFlagReport report;
  const Drawing d = ReadDrawing(app, ParseJwcRecords(cadBytes));
  for (const Flag& f : d.flags) {
    for (const std::u16string& w : f.words) {
      const bool start = w == u"工事始点";
      if (!start && w != u"工事終点") continue;
      ++(start ? report.starts : report.ends);
      if (f.station.empty()) report.withoutStation.push_back(w);
    }
  }
  return report;
}

std::string FlagStationReport::Text() const {
  std::string text = "stations no flag shows:";
  for (const std::string& m : missing) text += ' ' + m + ';';
  return text + '\n';
}

FlagStationReport CheckFlagStations(const AppState& app, const std::string& cadBytes) {
  FlagStationReport report;
  const Settings& s = app.settings;
  if ((s.SOKUTENNO == 0 && s.SAKUZU != 3) || s.SOKUTENNKAGENN == kStationCountDown) return report;
  const Drawing d = ReadDrawing(app, ParseJwcRecords(cadBytes));
  std::vector<double> shown;
  for (const Flag& f : d.flags)
    if (!f.station.empty()) shown.push_back(f.metres);
  // The flags show centimetres with NAGASAHYOUZI 1, millimetres otherwise.
  const double unit = s.NAGASAHYOUZI == 1 ? 0.01 : 0.001;
  const RouteTable& t = app.route;
  const int32_t last = std::min<int32_t>(t.RowCount + 1, kRouteRows.hi - 1);
  bool down = false;
  for (int32_t r = 1; r <= last; ++r) {
    // A stretch that counts down is left out, from its first row to its end.
    if (r == 1 || t.PipeKind[r - 1].empty()) {
      down = false;
      for (int32_t k = r; k <= last && !t.PipeKind[k].empty(); ++k) down |= t.Subtract[k] != 0;
    }
    const bool endRow = t.PipeKind[r].empty() && r > 1 && !t.PipeKind[r - 1].empty();
    if (down || (t.PipeKind[r].empty() && !endRow)) continue;
    // An existing pipe that ends the stretch: the works end at its start,
    // whose station 工事終点 shows; the end row stands past the pipe.
    if (endRow && t.PipeKind[r - 1] == u"X") continue;
    // An existing pipe that begins the stretch before a row with a typed
    // station: 工事始点 shows the works' start counted from that station,
    // which need not meet the station left on the pipe.
    const bool begins = r == 1 || t.PipeKind[r - 1].empty();
    if (begins && t.PipeKind[r] == u"X" && r < last &&
        (t.StationNoEntered[r + 1] != 0 || t.PlusEntered[r + 1] != 0))
      continue;
    // A straight pipe carries a station only where the walk starts a run
    // on it; whether it should is the walk's matter, not the drawing's.
    if (!endRow && RowElementCategory(app, r) == kCatStraight) continue;
    if (t.StationNo[r] == 0 && t.PlusStation[r] == 0) continue;
    if (t.StationNoEntered[r] != 0 || t.PlusEntered[r] != 0) continue;
    ++report.checked;
    const double metres = t.StationNo[r] * s.LEN + t.PlusStation[r];
    const bool found = std::any_of(shown.begin(), shown.end(), [&](double m) {
      return std::fabs(m - metres) <= unit / 2 + kSame;
    });
    if (!found)
      report.missing.push_back("row " + std::to_string(r) + ": No." +
                               std::to_string(t.StationNo[r]) + "+" +
                               ToUtf8(NumberText(t.PlusStation[r])));
  }
  return report;
}

bool SplitRunCarries(const RunLabelReport& before, const RunLabelReport& after, double d) {
  if (after.labels.size() != before.labels.size() + 1) return false;
  const auto same = [](const RunLabel& a, const RunLabel& b) {
    const double unit = std::max(a.unit, b.unit) + 1e-6;
    return std::abs(a.station - b.station) <= unit && std::abs(a.centre - b.centre) <= unit;
  };
  for (size_t i = 0; i < before.labels.size(); ++i) {
    bool kept = true;
    for (size_t j = 0; j < before.labels.size() && kept; ++j)
      if (j != i) kept = same(before.labels[j], after.labels[j < i ? j : j + 1]);
    if (!kept) continue;
    const RunLabel& was = before.labels[i];
    const RunLabel& first = after.labels[i];
    const RunLabel& second = after.labels[i + 1];
    const double unit = std::max({was.unit, first.unit, second.unit}) + 1e-6;
    const double carried = (first.station - first.centre) + (second.station - second.centre);
    // The second keeps the run's total, or (where the totals carry on from
    // the first into the second, which counts only its own rows) the two
    // add up to it.
    const bool keepsTotal =
        std::abs(second.centre - was.centre) <= unit && first.centre < was.centre - unit;
    const bool addUp = std::abs(first.centre + second.centre - was.centre) <= 2 * unit &&
                       second.centre < was.centre - unit;
    if ((keepsTotal || addUp) &&
        std::abs(carried - (was.station - was.centre) - d * 1000) <= 2 * unit)
      return true;
  }
  return false;
}

}  // namespace sayanami::testing
