// The later stages of a span dimension: the value of a gate valve between
// joint types, the span's flag label (with the corrections of the value in
// the plain label mode) and the line start; then the second value in
// parentheses and the length difference carried to the run-length text.
#include <cmath>
#include <functional>
#include <string_view>

#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "cad/annotations/station_marks.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"

namespace sayanami::dimension {

namespace {

// The span ends at row `c.row` and starts at the row of the span before,
// whose pipe-centre length the row's own runs on through (each row between
// adds its own length to it), and the row's station distance is what its
// centre length holds past that row: the station distance is the
// pipe-centre length between the two flags.
bool CentreRunsOnFromSpanStart(const DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const int32_t from = c.PrevSpanRow;
  if (from < 1 || from >= r || t.CentreLen1[from] <= 0 || t.StationLen1[r] <= 0) return false;
  if (RoundHalfEven(t.StationLen1[r]) != RoundHalfEven(t.CentreLen1[r] - t.CentreLen1[from]))
    return false;
  for (int32_t m = from + 1; m <= r; ++m) {
    const int32_t k = m - 1;
    const bool counted = RowElementCategory(a, k) == kCatStraight && t.Length1[k] != 0;
    const double own = counted ? t.Length1[k] * t.Length2[k] : t.Length1[k] + t.Length2[k];
    if (std::fabs(t.CentreLen1[m] - (t.CentreLen1[k] + own)) > 0.5) return false;
  }
  return true;
}

bool Has(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

bool ZXOrEmpty(std::u16string_view k) { return k.empty() || k == kKindX || k == kKindZ; }

double Number(std::u16string_view text) { return FixedPointToDouble(ParseCellNumber(text)); }

int16_t MarkRow(const DimCall& c, int32_t back) {
  return c.ds.StationMarks.Row[c.ds.StationMarkCount - back];
}

// The pipe-centre length of a span that ends at row r, a row without a
// station distance of its own: its first centre length, measured from the
// station row before it, less the part up to the flag the span began at
// where that flag's row lies on the way (a row of no station distance
// either, whose centre length counts from the same station row).
double CentreFromSpanStart(const DimCall& c) {
  const RouteTable& t = c.app.route;
  const int32_t r = c.row;
  const double centre = t.CentreLen1[r];
  if (!c.StationSpan) return centre;
  const int32_t from = c.StationSpan->startRow;
  if (from < 1 || from >= r || t.StationLen1[from] != 0 || t.StationLen2[from] != 0) return centre;
  for (int32_t m = from + 1; m <= r; ++m)
    if (t.StationLen1[m] != 0 || t.StationLen2[m] != 0 || t.CentreLen1[m] < t.CentreLen1[m - 1] ||
        NormalizedPipeKind(c.app, m, 0).empty())
      return centre;
  return centre - t.CentreLen1[from];
}

// An S-bend welded at its back as laid (bend code with BW, positive
// diameter, no wide bend before it): its station distance reaches over its
// first leg (the first value of the catalogue item after its own) to its
// point, while its first pipe-centre length stops before that leg, which
// the lengths count further on. Where that leg makes up the whole
// difference, the span's pipe-centre length is its station length.
bool BackWeldLegMakesUpSpan(const DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  if (!Has(c.HereCode, u"SB") || !Has(c.HereBend, u"BW") || t.Diameter[r] <= 0) return false;
  const std::u16string& before = t.BendPoint[r - 1];
  if (Has(before, u"FW") || Has(before, u"BW") || before == u"SW") return false;
  const double leg = a.catalog.NextItemValue(t.KindIndex[r], t.ItemIndex[r], t.SizeIndex[r], 0);
  return leg > 0 && RoundHalfEven(t.CentreLen1[r] + leg) == RoundHalfEven(t.StationLen1[r]);
}

// Route row m, a row of the route the walk passed without a station
// distance of its own, with a first pipe-centre length and no second.
bool PassedWithoutStationDistance(const AppState& a, int32_t m) {
  const RouteTable& t = a.route;
  return m >= 1 && !NormalizedPipeKind(a, m, 0).empty() && t.StationLen1[m] == 0 &&
         t.StationLen2[m] == 0 && t.CentreLen2[m] == 0 && t.CentreLen1[m] > 0;
}

// The row before row r, which the walk passed without a station distance
// of its own (a pipe with a bend code after a reducer): its pipe-centre
// length, which holds those of the rows passed before it, lies within the
// span that ends at r besides r's own. Where with it the span's pipe-centre
// length is its station length, the two agree and no difference goes to
// the run's label.
bool PassedRowsMakeUpSpan(const DimCall& c) {
  const RouteTable& t = c.app.route;
  const int32_t r = c.row;
  const int32_t m = r - 1;
  if (!PassedWithoutStationDistance(c.app, m)) return false;
  return RoundHalfEven(t.CentreLen1[r] + t.CentreLen1[m]) == RoundHalfEven(t.StationLen1[r]);
}

// The row before row r, passed without a station distance of its own (a
// gate valve under S), holds the rise of an S-bend under U or D that opens
// the stretch in its pipe-centre length: the span's pipe-centre length is
// both rows' (PassedRowsMakeUpSpan), the rise beyond its station length,
// which the run's label carries. 0 where that is not so.
double PassedRowsCentreWithOpeningRise(const DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const int32_t m = r - 1;
  if (!PassedWithoutStationDistance(a, m)) return 0;
  int32_t first = m;
  while (first > 1 && !t.PipeKind[first - 1].empty()) --first;
  if (first >= m || !IsSlopeSBend(t, first)) return 0;
  const double rise = SBendLengthDifference(a, first);
  const double centre = t.CentreLen1[r] + t.CentreLen1[m];
  return rise != 0 && RoundHalfEven(centre) == RoundHalfEven(t.StationLen1[r] + rise) ? centre : 0;
}

// The row before row r, where the kind changes from a pipe kind, has a
// station distance of its own (not an S-bend, which may stand at no flag
// of its own), yet r's first pipe-centre length still holds that row's (a
// collar TU after a T pipe counts on from the station row before it):
// without it, r's is its station length, and the span shows no difference
// for the run's label.
bool StationRowBeforeInCentre(const DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const int32_t m = r - 1;
  if (m < 1 || NormalizedPipeKind(a, m, 0).empty() || NormalizedPipeKind(a, m, -1).empty() ||
      NormalizedPipeKind(a, m, -1) == NormalizedPipeKind(a, m, 0) ||
      RowElementCategory(a, m) == kCatSBend || t.StationLen1[m] <= 0 || t.CentreLen1[m] <= 0 ||
      t.CentreLen2[m] != 0 || t.StationLen1[r] <= 0)
    return false;
  return RoundHalfEven(t.CentreLen1[r] - t.CentreLen1[m]) == RoundHalfEven(t.StationLen1[r]);
}

// An S-bend under U or D that opens the stretch: the rows after it count
// its length along the pipe, so r's first pipe-centre length runs from the
// stretch's start with the S-bend's rise beyond the stations' difference.
// That rise belongs to the run the span closing at r's start ends (kind
// 32), also where the kind changes at r (a gate valve after the pipe).
bool OpeningSlopeSBendRiseInCentre(const DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  if (c.kind != 32) return false;
  int32_t first = r;
  while (first > 1 && !t.PipeKind[first - 1].empty()) --first;
  if (first >= r || !IsSlopeSBend(t, first)) return false;
  const double rise = SBendLengthDifference(a, first);
  auto station = [&](int32_t m) { return t.StationNo[m] * a.settings.LEN + t.PlusStation[m]; };
  const double plan = std::fabs(station(r) - station(first)) * 1000;
  return rise != 0 && RoundHalfEven(t.CentreLen1[r]) == RoundHalfEven(plan + rise);
}

// The first mark of a row where the joint or the run changes (the span that
// closes the run before it, kind 32): on an S-bend whose mark otherwise
// stands past its body, it stands at the S-bend's start, where the change
// and the station its flag shows are.
bool FirstMarkAtChange(const DimCall& c) {
  return (c.PrevKind != c.HereKind || c.kind == 32) && MarkRow(c, 1) != c.row;
}

// The span begins at a flag of a row before its own: the last flagged
// mark queued stands on an earlier row.
bool SpanFromFlagBeforeRow(const DimCall& c) {
  const StationMarkList& marks = c.ds.StationMarks;
  for (int32_t k = c.ds.StationMarkCount - 1; k >= 1; --k)
    if (marks.Flag[k] == 1) return marks.Row[k] >= 1 && marks.Row[k] < c.row;
  return false;
}

// The first pipe-centre length of row r runs on from the row before
// through that row's own length, up to r's start: it holds none of r's
// own length (a gate valve the walk passes without a station of its own,
// or one whose station stands at its start).
bool CentreRunsOnToValveStart(const DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const int32_t k = r - 1;
  if (k < 1 || t.CentreLen1[r] <= 0 || t.PipeKind[k].empty()) return false;
  const bool counted = RowElementCategory(a, k) == kCatStraight && t.Length1[k] != 0;
  const double own = counted ? t.Length1[k] * t.Length2[k] : t.Length1[k] + t.Length2[k];
  // An S-bend's pipe-centre length holds its rise beside its legs.
  const double rise = counted ? 0 : SBendLengthDifference(a, k);
  return std::fabs(t.CentreLen1[r] - (t.CentreLen1[k] + own)) <= 0.5 ||
         (rise > 0 && std::fabs(t.CentreLen1[r] - (t.CentreLen1[k] + own + rise)) <= 0.5);
}

// A gate valve whose end joint differs from the pipe before it shows the
// station or centre length less its own leg.
void GateValveValue(DimCall& c) {
  const AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const bool applies = Holds([&] {
    if (c.HereCategory != kCatValve) return false;
    const std::u16string v = ValveEndJointType(a, r, 0, u"");
    return !v.empty() && v != c.PrevKind && !c.PrevKind.empty() && v != JunctionJointType(a, r, -1);
  });
  if (!applies) return;
  const double dia = t.Diameter[r];
  const double SL1 = t.StationLen1[r];
  const double SL2 = t.StationLen2[r];
  const double L1 = t.Length1[r];
  const double L2 = t.Length2[r];
  const double CL1 = t.CentreLen1[r];
  const bool station = s.HYOUZI == 1 && s.SAKUZU != 3;
  auto set = [&](const char* rule, const std::function<double()>& v) {
    c.fired.push_back(rule);
    Step([&] { c.ValueText = LengthText(a, v()); });
  };
  if (dia > 0) {
    if (SL1 > L1 && station && SL2 == 0)
      set("valve 1", [&] { return SL1 - L1; });
    else if (SL1 > 0 && station && SL2 > 0)
      set("valve 2", [&] { return SL1; });
    else if (Holds([&] {
               return SL1 == 0 && station && SL2 == 0 && CL1 > 0 && t.StationNo[r] == 0 &&
                      t.PlusStation[r] == 0 && !HasTypedStation(t, r) &&
                      (t.Category[r - 1] == 2 || t.Category[r - 1] == 3);
             }))
      // A valve the walk gives no station of its own after a fitting whose
      // flag shows its point: the span from there is the pipe-centre
      // length between the two (the fitting's station length ends at its
      // point).
      set("valve 3 after fitting", [&] { return CL1; });
    else if (Holds([&] { return t.StationLen1[r - 1] > 0 && station && SL2 == 0; }))
      set("valve 3", [&] { return t.StationLen1[r - 1]; });
    else if (SL1 == 0 && station && SL2 >= 0)
      c.fired.push_back("valve 4");
    else if (SL1 <= 0 || SL2 <= 0)
      set("valve 5", [&] { return CL1 - L1; });
    else
      c.fired.push_back("valve 6");
  } else if (station) {
    set("valve 7", [&] { return SL1 - L2; });
  } else if (Holds([&] { return SpanFromFlagBeforeRow(c) && CentreRunsOnToValveStart(c); })) {
    // The span ends at the valve's start, coming from a flag before its
    // row: its pipe-centre length holds the rows before the valve alone,
    // none of the valve's own length to take off.
    set("valve 8 at its start", [&] { return CL1; });
  } else {
    set("valve 8", [&] { return CL1 - L2; });
  }
}

// A value shown (metres where SUNNPOUHYOUZI is set) in millimetres.
double ShownMillimetres(const AppState& a, std::u16string_view text) {
  const double v = Number(text);
  return a.settings.SUNNPOUHYOUZI != 0 ? RoundHalfEven(v * 1000) : v;
}

// The value text shows `length` (mm) as the drawing writes it: in metres
// rounded to centimetres (a route calculated in millimetres, drawn in
// centimetres) 625 shows as 0.62, which reads back as 620.
bool ShowsLength(const AppState& a, std::u16string_view text, double length) {
  return ShownMillimetres(a, text) == ShownMillimetres(a, LengthText(a, length));
}

// The plain label mode: the span's mark (shifted for S-bends and gate
// valves) and the corrections of the value for rows marked twice.
void PlainModeMark(DimCall& c) {
  DrawingState& ds = c.ds;
  const AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const double x = c.x;
  const double dia = t.Diameter[r];
  const std::u16string& bend = c.HereBend;
  const bool sb = Has(c.HereCode, u"SB");
  Step([&] { FlagNextStationMark(ds); });
  auto mark = [&](double at) { Step([&] { AddStationMark(ds, r, at, 0); }); };
  // An S-bend welded against the way it faces: the walk puts its point at
  // its first leg's plan length, short of the weld.
  const bool weldedAgainstItsWay =
      sb && ((Has(bend, u"BW") && dia > 0) || ((Has(bend, u"FW") || bend == u"SW") && dia < 0));
  if (weldedAgainstItsWay) {
    c.fired.push_back("mark S-bend 1");
    if (Holds([&] { return FirstMarkAtChange(c); }))
      mark(x);
    else
      mark(x + ds.XSign * s.SAYANAMISUNPOU[5]);
  } else if (sb && ((Has(bend, u"BW") && dia < 0) ||
                    ((Has(bend, u"FW") || Has(bend, u"SF") || Has(bend, u"SW")) && dia > 0))) {
    c.fired.push_back("mark S-bend 2");
    mark(x);
  } else if (Holds([&] {
               return c.HereCategory == kCatValve && (bend == u"F" || c.PrevBend == u"B") &&
                      MarkRow(c, 2) == r;
             })) {
    c.fired.push_back("mark valve marked");
  } else if (Holds([&] {
               return c.HereCategory == kCatValve && MarkRow(c, 1) == r &&
                      (bend == u"S" ||
                       (bend.empty() && c.NextKind != c.PrevKind && !c.NextKind.empty() &&
                        c.NextKind != kKindX && !c.PrevKind.empty() && c.PrevKind != kKindX));
             })) {
    c.fired.push_back("mark valve at S");
    if (Holds([&] { return t.PipeKind[r - 1].empty() && bend == u"S"; }))
      mark(x);
    else if (Holds([&] { return ValveEndJointType(a, r, 0, c.NextKind) != c.PrevKind; }))
      mark(x);
    else
      mark(x - 5 * ds.XSign);
  } else {
    mark(x);
  }

  // Corrections of the value.
  const double L1 = t.Length1[r];
  const double L2 = t.Length2[r];
  const double SL2 = t.StationLen2[r];
  const double CL1 = t.CentreLen1[r];
  const double CL2 = t.CentreLen2[r];
  const bool skip = Holds([&] {
    const bool A = c.PrevKind == c.HereKind || ZXOrEmpty(c.HereKind) || ZXOrEmpty(c.PrevKind) ||
                   ds.StationMarkCount > 2;
    const bool B = Number(c.ValueText) == L1;
    const bool C = L1 <= 0;
    return (MarkRow(c, 2) != r && (A || B || C)) || c.HereCategory == kCatStraight ||
           c.HereCategory == kCatReducer;
  });
  // After rows that put no flag of their own (a cut pipe of no length), the
  // span to the S-bend's point may still run from the stretch's start. (One
  // whose second station length is below 0 leaves the welded part to the
  // span at its point.)
  if (weldedAgainstItsWay && r > 1 && !t.PipeKind[r - 1].empty() && t.StationLen2[r] >= ZeroMarker)
    c.ShowsCentreToSBendPoint = true;
  if (skip) return;
  const bool bendTest = Has(bend, u"BW") || Has(bend, u"FW") || bend == u"SW";
  auto set = [&](const char* rule, const std::function<double()>& v) {
    c.fired.push_back(rule);
    Step([&] { c.ValueText = LengthText(a, v()); });
  };
  // After an existing pipe the row's first mark stands at its start, where
  // the pipe ends: the span to its second mark is its first leg.
  if (L1 == 0 && !sb && c.PrevKind != kKindX) {
    set("correction 1", [&] { return L2; });
  } else if (sb && ((bend == u"B" && s.SUNNPOUTI >= 1) ||
                    (Has(bend, u"B") && !Has(bend, u"BW") && s.SUNNPOUTI == 2))) {
    set("correction 2", [&] { return SBendLengthDifference(a, r) + L1; });
  } else if (sb && Has(bend, u"BW") && dia < 0 && c.PrevKind != c.HereKind) {
    set("correction 3", [&] { return L1; });
  } else if (sb && bendTest && c.PrevKind != c.HereKind && !c.PrevKind.empty()) {
    set("correction 4", [&] { return L1 - SL2; });
    if (L1 - SL2 < 0 && L1 > 0)
      Step([&] { c.ValueText = LengthText(a, L1); });
    else if ((Has(bend, u"FW") || bend == u"SW") && dia > 0)
      Step([&] { c.ValueText = LengthText(a, L1); });
  } else if (sb && bendTest && ShowsLength(a, c.ValueText, CL1)) {
    c.fired.push_back("correction 5");
    // (Where the span runs from the stretch's start: see SecondValueStage.)
    c.ShowsCentreToSBendPoint = weldedAgainstItsWay;
  } else if (Holds([&] {
               return MarkRow(c, 1) == r && (MarkRow(c, 2) == 0 || t.StationLen1[r] == 0);
             })) {
    c.fired.push_back("correction 6");
  } else if (SL2 != 0 && CL2 > 0) {
    set("correction 7", [&] { return SL2; });
    c.ShowsSecondLeg = true;
  } else {
    set("correction 8", [&] { return L1; });
  }
}

// The material label mode: the mark, shifted past an S-bend's leg, and the
// row's own length for a row marked twice.
void MaterialModeMark(DimCall& c) {
  DrawingState& ds = c.ds;
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const double dia = t.Diameter[r];
  const std::u16string& bend = c.HereBend;
  Step([&] { FlagNextStationMark(ds); });
  const bool againstItsWay =
      (Has(bend, u"BW") && dia > 0) || (dia < 0 && (Has(bend, u"FW") || bend == u"SW"));
  const bool shifted = againstItsWay && !Holds([&] { return FirstMarkAtChange(c); });
  // An S-bend welded against its way that begins its stretch: the span to
  // its point shows its pipe-centre length beside the flags, as in the
  // plain mode.
  c.ShowsCentreToSBendPoint =
      againstItsWay && Has(c.HereCode, u"SB") && (r == 1 || t.PipeKind[r - 1].empty());
  Step([&] {
    AddStationMark(ds, r, shifted ? c.x + ds.XSign * a.settings.SAYANAMISUNPOU[5] : c.x, 0);
  });
  if (Holds([&] { return MarkRow(c, 2) == r && c.HereCode != u"1" && t.Length1[r] != 0; })) {
    c.fired.push_back("material twice");
    Step([&] { c.ValueText = LengthText(a, t.Length1[r]); });
  }
}

}  // namespace

void SpanFlagStage(DimCall& c) {
  const Settings& s = c.app.settings;
  c.SubtractLeg = 0;
  GateValveValue(c);
  const int16_t ownSlot = c.ds.StationMarkCount;
  if (c.HereKind.empty() || (s.HATAZAIRYOU == 0 && s.SAKUZU != 3))
    PlainModeMark(c);
  else
    MaterialModeMark(c);
  Step([&] { TakeFlagStations(c, ownSlot); });
  MainValueFromFlags(c);
  Step([&] {
    c.DimStartX = c.x - c.ds.XSign * c.runLength;
    c.DimLineY = c.y - c.TierOffset;
  });
  c.runLength = 0;
}

void SecondValueStage(DimCall& c) {
  AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const double SL1 = t.StationLen1[r];
  const double SL2 = t.StationLen2[r];
  const double CL1 = t.CentreLen1[r];
  const double CL2 = t.CentreLen2[r];
  const double L1 = t.Length1[r];
  const bool origin = t.StationNo[r] == 0 && t.PlusStation[r] == 0;
  auto P = [&](double v) { return u"(" + LengthText(a, v) + u")"; };
  const double LN = Number(c.ValueText);
  // The span's value in millimetres, whatever unit the drawing shows.
  const double lengthShown = s.SUNNPOUHYOUZI != 0 ? RoundHalfEven(LN * 1000) : LN;
  // The second value is blanked by measure: with the plan length chosen
  // where the pipe-centre length is another, unless a bend leg or a bend
  // code keeps it, or the station length is the user's; with the
  // pipe-centre length chosen always.
  const bool bendLeg = s.SUNPOU[9] != 0;
  const bool typedLength = t.StationLenEntered[r] != 0;
  auto keeps = [&](bool sameLength) {
    if (s.SUNNPOUTI == 2) return false;
    return Holds([&] {
      const int16_t cat = t.Category[r];
      const bool n =
          (Has(c.HereBend, u"U") || Has(c.HereBend, u"D") ||
           ((cat != 4 || !Has(c.HereCode, u"SB")) && cat != 3)) &&
          (Has(c.PrevBend, u"U") || Has(c.PrevBend, u"D") || !Has(t.ItemCode[r - 1], u"SB"));
      return (sameLength || typedLength || s.SUNNPOUTI != 1) || bendLeg || c.InSlope ||
             (n && (!c.HereBend.empty() || !c.PrevBend.empty()));
    });
  };

  // A station distance with a fraction of a millimetre (a fitting typed
  // with decimals) is the pipe-centre length the drawing shows, which is
  // whole millimetres: no second value of the same length.
  // Nor where the station distance runs to the row's point over both its
  // pipe-centre lengths, the second of which begins at the row's start (a
  // change of joint there): the span ends at that start, whose flag gives
  // its length, and the first pipe-centre length is that same length.
  const bool sameFirst = RoundHalfEven(SL1) == RoundHalfEven(CL1) ||
                         (CL2 > 0 && RoundHalfEven(SL1) == RoundHalfEven(CL1 + CL2));
  const bool firstLeg = !(SL1 == 0 || origin || sameFirst) || (SL1 == -0.1 && SL1 != CL1);
  // Where the joint changes at an S-bend welded at its back and facing its
  // way its first leg lies in the total of its own run, not in its first
  // pipe-centre length: the pipe up to its point holds that leg as well.
  // (Welded at its front and reversed, its first pipe-centre length runs to
  // its point already, as its station distance does.)
  const bool backWeldedFacingOn = Has(c.HereBend, u"BW") && t.Diameter[r] > 0;
  const double leg =
      backWeldedFacingOn && c.PrevKind != c.HereKind && t.TotalCentre[r] < CL1 + L1 ? L1 : 0;
  // The S-bend's first pipe-centre length runs from the stretch's start: it
  // stands beside a span that does too, where the S-bend begins the stretch
  // or the rows before it (a cut pipe) put no flag between. With that leg
  // it stands beside a span from the point of the last row before it with
  // a station distance of its own too (one point, no second leg), where
  // that length starts.
  auto spanFromStretchStart = [&] {
    if (r == 1 || t.PipeKind[r - 1].empty()) return true;
    if (!c.StationSpan || c.StationSpan->pendingStartSlot != 0) return false;
    int32_t first = r;
    while (first > 1 && !t.PipeKind[first - 1].empty()) --first;
    auto startsAt = [&](int32_t m) {
      return std::fabs(c.StationSpan->start - (t.StationNo[m] * s.LEN + t.PlusStation[m])) < 5e-4;
    };
    if (startsAt(first)) return true;
    int32_t from = r - 1;
    while (from > first && t.StationLen1[from] == 0 && t.StationLen2[from] == 0) --from;
    return leg > 0 && from > first && t.StationLen1[from] > 0 && t.StationLen2[from] == 0 &&
           t.CentreLen2[from] == 0 && c.StationSpan->startRow == from && startsAt(from);
  };
  if (c.ShowsCentreToSBendPoint && c.FlagDifference && s.SUNNPOUTI < 2 &&
      ShownMillimetres(a, *c.FlagDifference) != CL1 && spanFromStretchStart()) {
    // The flags give the plan length up to the welded S-bend's point; the
    // pipe-centre length stands beside it (or, shown first, has it beside).
    c.fired.push_back("second centre to S-bend point");
    // Where the kind changes to the S-bend, its first pipe-centre length
    // stops at its start, while the flag stands at its point, its first leg
    // (in plan) further on: the span holds that leg's length along the pipe
    // (the first value of the leg item after the S-bend's in the catalogue)
    // as well; with no such item, the leg the run's total leaves out.
    const double itemLeg =
        a.catalog.NextItemValue(t.KindIndex[r], t.ItemIndex[r], t.SizeIndex[r], 0);
    const double centre = Holds([&] {
      return c.PrevKind != c.HereKind && !c.PrevKind.empty() && itemLeg > 0 &&
             ShownMillimetres(a, *c.FlagDifference) == RoundHalfEven(CL1 + L1);
    })
                              ? CL1 + itemLeg
                              : CL1 + leg;
    if (s.HYOUZI == 1 && s.SAKUZU != 3) {
      Step([&] { c.SecondText = P(centre); });
      if (centre != CL1 && ShownMillimetres(a, *c.FlagDifference) == centre) c.SecondText.clear();
    } else {
      Step([&] {
        c.ValueText = LengthText(a, centre);
        c.SecondText = P(SL1);
      });
      if (centre != CL1 && ShownMillimetres(a, *c.FlagDifference) == centre) c.SecondText.clear();
    }
  } else if (c.ShowsSecondLeg) {
    // The span from the row's start to its point shows the second station
    // length: the pipe-centre length beside it is the row's second one.
    // Where the station length stands in parentheses the pipe-centre length
    // is the main value, with the station length beside it.
    if (SL2 != CL2 && CL2 > 0 && s.SUNNPOUTI < 2) {
      c.fired.push_back("second leg own");
      if (s.HYOUZI == 2 || s.SAKUZU == 3) {
        Step([&] {
          c.ValueText = LengthText(a, CL2);
          c.SecondText = P(SL2);
        });
      } else {
        Step([&] { c.SecondText = P(CL2); });
      }
    }
  } else if (firstLeg) {
    if (CL1 != 0 && s.HYOUZI == 1 && s.SAKUZU != 3) {
      Step([&] { c.SecondText = P(CL1); });
      if (Holds([&] { return BackWeldLegMakesUpSpan(c); })) {
        c.fired.push_back("second back weld leg");
        c.SecondText.clear();
        // Where the flags stand nearer (the walk puts the point its welded
        // part short of the station length), that pipe-centre length stands
        // beside them.
        if (lengthShown != RoundHalfEven(SL1)) c.SecondText = P(SL1);
      } else if (Holds([&] { return PassedRowsMakeUpSpan(c); })) {
        c.fired.push_back("second passed rows");
        c.SecondText.clear();
      } else if (const double centre = PassedRowsCentreWithOpeningRise(c); centre != 0) {
        c.fired.push_back("second passed rows with the rise");
        c.SecondText = P(centre);
      } else if (Holds([&] { return StationRowBeforeInCentre(c); })) {
        c.fired.push_back("second station row before");
        c.SecondText.clear();
      } else if (Holds([&] { return CentreRunsOnFromSpanStart(c); })) {
        // The row's pipe-centre length runs on from before the span's start
        // (no new length starts after a TO row), and its station distance
        // is the part past that row: the pipe beside the span is that part.
        c.fired.push_back("second centre past the span's start");
        c.SecondText.clear();
      } else if (Holds([&] {
                   return c.kind == 30 && lengthShown == 0 && MarkRow(c, 1) == r &&
                          MarkRow(c, 2) == r;
                 })) {
        // Both flags stand at the row's point, where the span before (the
        // run that ended here) already measured the row's pipe-centre
        // length up to it: none lies between them.
        c.fired.push_back("second flags at one point");
        c.SecondText.clear();
        // An S-bend under B, DB or UB at a change of joint: its pipe-centre
        // length up to its point is its plan length there, without the rise
        // of its first leg, which this span lies over. The span shows the
        // rise beside its 0, so that the S-bend's run label carries it.
        const double rise = SBendLengthDifference(a, r);
        if (Holds([&] {
              return rise != 0 && Has(c.HereCode, u"SB") && c.HereKind != c.PrevKind &&
                     IsSBendBackCode(c.HereBend) && t.Diameter[r] > 0 && SL1 > 0 && SL2 > 0 &&
                     RoundHalfEven(CL1) == RoundHalfEven(SL1 + SL2);
            })) {
          c.fired.push_back("second rise at its point");
          c.SecondText = P(rise);
        }
      }
    } else if ((CL1 != 0 && s.SAKUZU == 3) || s.HYOUZI == 2) {
      Step([&] { c.SecondText = P(SL1); });
      if (CL1 > 0 && SL1 != 0 && Has(c.SecondText, u"-")) c.SecondText = u"(0)";
      if (const double centre = PassedRowsCentreWithOpeningRise(c); centre != 0) {
        c.fired.push_back("second passed rows with the rise");
        c.ValueText = LengthText(a, centre);
      }
      // Both flags at the row's point, as above: the span before measured
      // the row's pipe-centre length up to it, and none lies between them.
      // (The value shown here is that pipe-centre length; the flags' own
      // difference tells that they stand at one point.)
      if (Holds([&] {
            return c.kind == 30 && c.FlagDifference &&
                   ShownMillimetres(a, *c.FlagDifference) == 0 && MarkRow(c, 1) == r &&
                   MarkRow(c, 2) == r;
          })) {
        c.fired.push_back("second flags at one point");
        c.SecondText.clear();
      }
    }
    // No second value at a branch with a bend code, nor where the pipe kind
    // changes at the previous row.
    if ((c.HereCategory == kCatBranch || c.HereCategory == kCatFlangedBranch ||
         c.HereCode == u"F" || c.HereCode == u"-F" || c.HereCode == u"NF" || c.HereCode == u"FM") &&
        !c.HereBend.empty()) {
      c.fired.push_back("second blank branch");
      c.SecondText.clear();
    } else if (Holds([&] {
                 // An S-bend the walk stands at its bend point where the
                 // kind changes to it: the span runs up to that point, as
                 // its pipe-centre length does, which holds its length
                 // along the pipe beyond the plan. That difference goes to
                 // the run's label.
                 return c.PrevKind != c.HereKind && c.PrevKind != kKindX && c.PrevKind != kKindFR &&
                        !c.HereKind.empty() && t.StationLen1[r - 1] > 0 &&
                        !Has(t.ItemCode[r - 1], u"SB") && !SBendSecondDistanceCountsAtIt(a, r) &&
                        !OpeningSlopeSBendRiseInCentre(c);
               })) {
      c.fired.push_back("second blank kind change");
      // A bend code on the row before keeps the pipe-centre length the
      // bend measures from its point; one whose row starts no length of
      // its own (a valve marked B: this row's length runs on across it
      // from the station before) gives none, and its length is the span's
      // before and the valve's, not this span's.
      const bool carriedAcross =
          t.CentreLen1[r - 1] > 0 &&
          RoundHalfEven(t.CentreLen1[r - 1] + t.Length2[r - 1]) == RoundHalfEven(CL1);
      if (c.PrevBend.empty() || carriedAcross) c.SecondText.clear();
    } else if (Holds([&] {
                 return c.PrevKind != c.HereKind && c.PrevKind != kKindX && c.PrevKind != kKindFR &&
                        t.StationLen1[r - 1] == 0 && SL2 == CL1 && SL2 > 0 &&
                        !Has(t.ItemCode[r - 1], u"SB");
               })) {
      c.fired.push_back("second blank zero before");
      c.SecondText.clear();
    }
    if (!keeps(sameFirst)) c.SecondText.clear();
    BendLegFlag(a) = 0;
  } else if ((LN == 0 && SL2 != 0 && !origin && SL2 != CL2) ||
             (LN == CL2 && CL2 != 0 && SL2 == -0.1)) {
    c.fired.push_back("second leg 2");
    if (CL2 != 0 && s.HYOUZI == 1 && s.SAKUZU != 3)
      Step([&] { c.SecondText = P(CL2); });
    else if ((CL2 != 0 && s.SAKUZU == 3) || s.HYOUZI == 2)
      Step([&] { c.SecondText = P(SL2); });
  } else if (Holds([&] {
               // A valve without a station distance of its own: its span
               // shows the row before's, whose pipe-centre length goes with
               // it. A valve with one (as long as its pipe-centre length,
               // or the first leg would have taken it) shows its own span.
               return c.HereCategory == kCatValve && s.SUNNPOUTI < 2 && SL1 <= 0 &&
                      (c.HereBend == u"F" || c.PrevBend == u"B") &&
                      t.StationLen1[r - 1] != t.CentreLen1[r - 1] && t.StationLen1[r - 1] > 0 &&
                      LN != L1;
             })) {
    c.fired.push_back("second 1");
    Step([&] { c.SecondText = P(t.CentreLen1[r - 1]); });
  } else if (SL2 > 0 && s.SUNNPOUTI < 2 && CL2 > 0 && SL2 != CL2 && LN == SL2 &&
             c.HereCategory != kCatSBend) {
    c.fired.push_back("second 2");
    Step([&] { c.SecondText = P(CL2); });
  } else if (SL1 == 0 && t.PlusStation[r] != 0 && CL1 != 0 && c.DimLineY != 0) {
    c.fired.push_back("second 3");
    // The same length as the span's value (in millimetres, whatever unit
    // the drawing shows) stands alone. A reducer standing at its far end
    // measures its own length too: the next row's first pipe-centre length
    // runs from where this row's begins past the reducer.
    Step([&] {
      const double centre =
          CentreFromSpanStart(c) + (ReducerAtItsFarEnd(c) ? t.CentreLen1[r + 1] - CL1 : 0);
      const double value = s.SUNNPOUHYOUZI != 0 ? RoundHalfEven(LN * 1000) : LN;
      if (centre != value) c.SecondText = P(centre);
    });
    if (Holds([&] { return MarkRow(c, 1) == MarkRow(c, 2) && CL2 > 0; }))
      Step([&] { c.SecondText = P(CL2); });
    else if (Holds([&] { return MarkRow(c, 1) != MarkRow(c, 2) && CL1 == L1; }))
      Step([&] { c.SecondText = P(t.CentreLen1[r - 1]); });
  } else if (Holds([&] {
               return (c.NextKind.empty() || c.NextKind == kKindX) && SL1 == 0 &&
                      t.StationLen1[r + 1] > 0 && t.StationLen1[r + 1] < t.CentreLen1[r + 1];
             })) {
    c.fired.push_back("second 4");
    Step([&] { c.SecondText = P(t.CentreLen1[r + 1]); });
  } else if (Has(c.HereCode, u"SB") && c.HereKind != c.PrevKind && lengthShown == L1 && SL2 > 0 &&
             L1 == SL2 && IsSBendBackCode(c.HereBend) && t.Diameter[r] > 0) {
    c.fired.push_back("second 5");
    // The S-bend's length along the pipe, in the unit the span shows; where
    // the pipe-centre length is the main value it is that value, with the
    // plan length beside it.
    Step([&] {
      const double along = SBendLengthDifference(a, r) + L1;
      if (s.HYOUZI == 1 && s.SAKUZU != 3) {
        c.SecondText = s.SUNNPOUHYOUZI != 0 ? P(along) : u"(" + Quantity(a, along) + u")";
      } else {
        c.ValueText = LengthText(a, along);
        c.SecondText = P(L1);
      }
    });
  }
  // An S-bend under B, DB or UB at a change of joint: its pipe-centre
  // length leaves out the rise, which lies between the span's start and the
  // S-bend's point. Where the span also holds rows before the S-bend (a
  // valve), the length along the pipe beside the plan length takes the rise
  // in, so the run label carries it.
  Step([&] {
    const double rise = SBendLengthDifference(a, r);
    if (c.kind == 30 && Has(c.HereCode, u"SB") && c.HereKind != c.PrevKind && rise != 0 &&
        SL1 > 0 && SL2 > 0 && L1 == SL2 && IsSBendBackCode(c.HereBend) && t.Diameter[r] > 0 &&
        s.HYOUZI == 1 && s.SAKUZU != 3 && c.SecondText == P(CL1) && lengthShown == SL1 + SL2 &&
        CL1 == lengthShown) {
      c.fired.push_back("second rise");
      c.SecondText = P(CL1 + rise);
    }
  });
  SecondValueFromFlags(c, (s.HYOUZI == 1 || s.HYOUZI == 2 || s.SAKUZU == 3) && keeps(false));
  Step([&] { SlopeSpanValues(c); });

  CarryShownDifference(c);
}

void CarryShownDifference(DimCall& c) {
  if (c.SecondText.empty() || c.ValueText.empty()) return;
  const Settings& s = c.app.settings;
  // The main value is the station length, or the pipe-centre length with
  // the station length in parentheses.
  CarryTextDifference(c.app, c.ValueText, c.SecondText, s.HYOUZI == 1 && s.SAKUZU != 3);
}

void CarryTextDifference(AppState& a, std::u16string_view from, std::u16string_view to,
                         bool subtract) {
  FixedPoint d = ParseCellNumber(to) - ParseCellNumber(from);
  if (a.settings.SUNNPOUHYOUZI != 0) d = 1000 * d;
  const FixedPoint carry = ToFixedPoint(DimCarry(a));
  FixedPoint sum = subtract ? carry - d : carry + d;
  sum = sum / kFixedPointScale * kFixedPointScale;  // truncated toward zero
  DimCarry(a) = FixedPointToDouble(sum);
}

}  // namespace sayanami::dimension
