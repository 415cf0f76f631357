// The value of a span dimension (kinds 30 and 32): whether the span gets a
// value at all, the fitting leg taken off it, and which of the row's and its
// neighbours' station, plan or pipe-centre lengths it shows.
#include <string_view>

#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "cad/annotations/station_marks.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "compute/station_rows.h"

namespace sayanami::dimension {

namespace {

bool Has(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

bool KindSet(std::u16string_view k) { return !k.empty() && k != kKindX; }

bool FittingCategory(int16_t cat) { return cat == 2 || cat == 3; }

// A station typed on a row that the walk went past (it gave the row no
// station distance): the grid keeps it as typed, but the row is no station
// point, whatever interval the typed station names.
bool SpanRowStationPassedOver(const RouteTable& t, int32_t r) {
  return HasTypedStation(t, r) && t.StationLen1[r] == 0;
}

// The entry test: a span between two set pipe kinds at a row that is not a
// station point of its own, and that is no valve, outlet or bend, draws no
// value of its own.
bool NoValueOfItsOwn(const DimCall& c) {
  const RouteTable& t = c.app.route;
  const int32_t r = c.row;
  const bool a = KindSet(c.HereKind) && KindSet(c.PrevKind);
  const bool b =
      t.Diameter[r] == 0 ||
      ((t.StationLen1[r] == 0 || t.PlusStation[r] == 0) &&
       (t.StationNo[r] == 0 || SpanRowStationPassedOver(t, r)) &&
       (t.PlusStation[r] != 0 || t.PlusStation[r - 1] >= 0) && c.HereCategory != kCatValve &&
       t.Category[r] != 2 && t.Category[r] != 3 && (t.Category[r] != 5 || t.Length1[r] <= 0));
  const bool fb = c.HereBend != u"F" && c.PrevBend != u"B";
  const bool cc = c.HereCategory != kCatFlexible || fb;
  const bool d = c.HereCategory != kCatReducingValve || fb;
  const bool e = t.StationLen1[r] != 0 || t.StationLen2[r + 1] == 0 || t.PlusStation[r] == 0;
  const bool f = t.StationLen1[r] != 0 || t.StationLen2[r + 1] == 0 || t.StationLen1[r + 1] == 0 ||
                 (t.PlusStation[r] == 0 && t.StationNo[r] == 0);
  const bool g = c.x <= c.ds.DrawRightLimit;
  return a && b && !ReducerAtItsFarEnd(c) && cc && d && e && f && g;
}

void LegDeduction(DimCall& c) {
  const RouteTable& t = c.app.route;
  const int32_t r = c.row;
  const bool deduct = Holds([&] {
    return c.PrevKind == kKindZ && c.PrevCategory != kCatSplitTee &&
           c.PrevCategory != kCatFlexible && c.PrevCategory != kCatReducingValve &&
           c.HereKind != c.Prev2Kind && KindSet(c.Prev2Kind) && KindSet(c.HereKind) &&
           t.CentreLen1[r] > t.Length2[r - 1];
  });
  if (!deduct) return;
  Step([&] { c.SubtractLeg = t.Length2[r - 1]; });
  // A valve whose own mark is not the last one keeps its leg in the span.
  const bool cancel = Holds([&] {
    return LastStationMarkRow(c.ds) != r && t.ItemCode[r - 1].substr(0, 1) == u"V" &&
           (c.PrevBend.empty() || c.PrevBend == u"S" || c.PrevBend == u"F");
  });
  if (cancel) c.SubtractLeg = 0;
}

// The pipe-centre branch.
void CentreBranch(DimCall& c) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const double sl = c.SubtractLeg;
  Step([&] { c.ValueText = LengthText(a, t.CentreLen1[r] - sl); });
  const bool valvePipe = Holds([&] {
    return c.NextKind == kKindV && (c.HereBend == u"F" || c.PrevBend == u"B") && c.runLength > 5 &&
           t.StationLen1[r - 1] > t.CentreLen1[r];
  });
  if (valvePipe) {
    c.fired.push_back("centre V");
    Step([&] { c.ValueText = LengthText(a, t.StationLen1[r - 1] - sl); });
    if (Holds([&] { return t.StationLen1[r - 1] < t.CentreLen1[r - 1]; }))
      Step([&] { c.ValueText = LengthText(a, t.CentreLen1[r - 1] - sl); });
    return;
  }
  const bool g = Holds([&] {
    return c.HereKind != c.PrevKind && c.HereKind != kKindZ && c.PrevKind != kKindZ &&
           t.StationLen1[r - 1] > 0 && t.CentreLen2[r - 1] > 0;
  });
  if (g && Holds([&] {
        return !FittingCategory(t.Category[r - 1]) && !FittingCategory(t.Category[r]);
      })) {
    if (Holds([&] { return !Has(t.ItemCode[r - 1], u"SB") || t.Diameter[r] >= 0; })) {
      c.fired.push_back("centre kind change");
      Step([&] { c.ValueText = LengthText(a, t.CentreLen2[r - 1] - sl); });
    }
  } else if (g && !Has(c.HereCode, u"SB")) {
    c.fired.push_back("centre kind change at fitting");
    Step([&] { c.ValueText = LengthText(a, t.CentreLen2[r - 1] - sl); });
  }
}

// The branch that starts from the centre length (the value in parentheses
// is the station length, or drawing style 3).
void CentreFirstBranch(DimCall& c) {
  const AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const double sl = c.SubtractLeg;
  Step([&] { c.ValueText = LengthText(a, t.CentreLen1[r] - sl); });
  const bool hereSet = c.HereKind != u"" && c.HereKind != kKindZ;
  if (Holds([&] {
        return c.HereCategory != kCatStraight && s.SAKUZU != 3 && c.PrevCategory != kCatReducer &&
               c.HereKind != c.PrevKind && hereSet && c.PrevKind != kKindZ &&
               c.Prev2Kind == c.PrevKind && t.StationLen1[r - 1] > 0 &&
               !FittingCategory(t.Category[r - 1]) && !FittingCategory(t.Category[r]);
      })) {
    c.fired.push_back("centre-first 2");
    Step([&] { c.ValueText = LengthText(a, t.StationLen1[r - 1] - sl); });
  } else if (Holds([&] {
               return c.HereKind != c.PrevKind && hereSet && c.PrevKind != kKindZ &&
                      t.StationLen1[r - 1] > 0 && t.CentreLen2[r - 1] > 0 &&
                      !Has(c.HereCode, u"SB");
             })) {
    c.fired.push_back("centre-first 3");
    Step([&] { c.ValueText = LengthText(a, t.StationLen1[r - 1] - sl); });
  } else if (Holds([&] {
               return c.HereKind == kKindZ && c.PrevKind != kKindZ && !c.PrevKind.empty() &&
                      (c.HereBend == u"F" || c.PrevBend == u"B") && t.StationLen1[r - 1] > 0 &&
                      t.StationLen2[r] == 0;
             })) {
    c.fired.push_back("centre-first 4");
    Step([&] { c.ValueText = LengthText(a, t.StationLen1[r - 1] - sl); });
  }
}

// Chooses the branch that makes the value: station lengths, centre first,
// or pipe-centre lengths.
void SpanValue(DimCall& c) {
  const AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  LegDeduction(c);
  c.SecondText.clear();
  const bool A = Holds([&] {
    // A station length the user typed is the span's station distance, not
    // a projection of its pipes: it keeps the station rules, which show the
    // pipe-centre length beside it and carry the difference to the run's
    // label, as the station length chosen does.
    const bool typedLength = t.StationLenEntered[r] != 0;
    // A reducer standing at its far end has no station length of its own:
    // its span reaches past it to where the next row's lengths begin, so
    // those tell whether the plan and the pipe-centre lengths differ.
    // An S-bend leg item there is counted through its first leg to its
    // point: that leg is part of its station length.
    const int32_t m = ReducerAtItsFarEnd(c) && t.StationLen1[r] == 0 ? r + 1 : r;
    const bool legToPoint = m != r && IsSBendLegCode(t.ItemCode[m]) &&
                            t.CentreLen1[m] + t.CentreLen2[m] == t.StationLen1[m];
    const bool x1 =
        (t.CentreLen1[m] == t.StationLen1[m] || legToPoint || typedLength || s.SUNNPOUTI != 1) ||
        s.SUNPOU[9] != 0 || s.HYOUZI != 1 || s.SAKUZU == 3;
    const int16_t cat = t.Category[r];
    const bool hereUD = Has(c.HereBend, u"U") || Has(c.HereBend, u"D");
    const bool prevUD = Has(c.PrevBend, u"U") || Has(c.PrevBend, u"D");
    const bool x2 = (hereUD || (cat != 3 && (cat != 4 || !Has(c.HereCode, u"SB")))) &&
                    (prevUD || !Has(t.ItemCode[r - 1], u"SB")) &&
                    (!c.HereBend.empty() || !c.PrevBend.empty());
    return x1 || x2 || c.InSlope;
  });
  if (A && s.SUNNPOUTI != 2 && s.HYOUZI == 1 && s.SAKUZU != 3) {
    c.StationBranch = true;
    StationLengthRules(c);
  } else if (A && s.SUNNPOUTI != 2) {
    CentreFirstBranch(c);
  } else {
    CentreBranch(c);
  }
}

}  // namespace

bool ReducerAtItsFarEnd(const DimCall& c) {
  const RouteTable& t = c.app.route;
  const int32_t r = c.row;
  return c.HereCategory == kCatReducer && t.Length1[r] == 0 &&
         (t.StationNo[r] != 0 || t.PlusStation[r] != 0) && !SpanRowStationPassedOver(t, r) &&
         ((Has(t.ItemCode[r + 1], u"SB") && !t.BendPoint[r + 1].empty()) ||
          IsSBendLegCode(t.ItemCode[r + 1]));
}

void SpanBody(DimCall& c) {
  const bool skip = Holds([&] { return NoValueOfItsOwn(c); }) || c.runLength == 0;
  // A span drawn after an S-bend's second leg shows the leg's difference
  // itself; at the stretch's end the leg's values count no further.
  const bool dropsLeg = c.runLength != 0 || c.HereKind.empty();
  if (skip) {
    c.fired.push_back("no value");
    // The end of a stretch with no span drawn after an S-bend's second leg
    // (the end's span has no length): the leg's values are the ones shown.
    const auto& leg = c.ds.LastLegValues;
    if (c.runLength == 0 && c.HereKind.empty() && leg && !leg->first.empty() &&
        !leg->second.empty()) {
      const Settings& s = c.app.settings;
      c.fired.push_back("leg values carried");
      CarryTextDifference(c.app, leg->first, leg->second, s.HYOUZI == 1 && s.SAKUZU != 3);
    }
  } else {
    SpanValue(c);
    SpanFlagStage(c);
    c.PrevSpanRow = c.ds.LastSpanRow;
    c.ds.LastSpanRow = c.row;
  }
  if (dropsLeg) c.ds.LastLegValues.reset();
  SecondValueStage(c);
}

}  // namespace sayanami::dimension
