/*
 * Turns one field of one route row into the text a cell shows and, where the field chooses one,
 * its palette colour. FormatCell builds a fresh CellRowContext for a single cell, while
 * RowCellFormatter keeps one for as long as the calls stay on the same row. Both hand it to
 * FormatField, which picks the function for the field code. Those functions read stored values
 * from the route table and derived ones through the context. The total-length field also depends
 * on the open slope in AppState, so its rows have to be formatted in route order. TotalLengthWalk
 * prepares that slope for a view starting at a given row and puts the old value back afterwards.
 */
#include "reports/cell_text.h"

#include <algorithm>
#include <string>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "platform/runtime_text.h"
#include "reports/cell_row_context.h"
#include "reports/total_length_rules.h"

namespace sayanami {

using code_match::Contains;
using code_match::EndsWith;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// A double as a quantity text of the given kind (width 0: unpadded).
std::u16string Quantity(const AppState& state, int32_t kind, double value) {
  return FormatQuantity(state, 0, kind, ToFixedPoint(value));
}

// The digits and sign of std::to_string are plain ASCII, so widening char by char gives valid
// UTF-16. No thousands separators are added: 1234 gives "1234".
std::u16string DecimalText(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string BlankIfEmpty(std::u16string text) { return text.empty() ? u" " : text; }

CellText RowNumber(CellRowContext& x) {
  return {x.row == 0 ? u"" : DecimalText(x.row), std::nullopt};
}

CellText StationNumber(CellRowContext& x) {
  const RouteTable& t = x.t;
  const int32_t r = x.row;
  // With a RowCount of 30, rows up to 31 count as data. Further down even a stored station number
  // shows blank.
  const bool inData = r <= x.N + 1;
  if (t.StationNo[r] == 0 || !inData) {
    if (t.StationNoEntered[r] == 1 && inData) return {u"0", kColourRed};
    return {u" ", kColourBlue};
  }
  // The end-row code 9999 shows with its thousands comma like any number.
  int32_t colour = kColourBlue;
  // The order matters: a typed station in a subtracted row is red, not pink.
  if (t.StationNoEntered[r] == 1)
    colour = kColourRed;
  else if (t.Subtract[r] == 1)
    colour = kColourPink;
  return {Quantity(x.state, 0, t.StationNo[r]), colour};
}

CellText PlusStation(CellRowContext& x) {
  const RouteTable& t = x.t;
  const int32_t r = x.row;
  const double ps = t.PlusStation[r];
  std::u16string text;
  if (ps != 0) {
    text = Quantity(x.state, x.state.settings.NAGASAHYOUZI == 1 ? 2 : 1, ps);
  } else {
    // A zero shows as a number where it starts a stretch, is typed, or ends a
    // subtracted distance that brings the station back to a whole one.
    const std::u16string zeroText = x.state.settings.NAGASAHYOUZI == 1 ? u"0.00" : u"0.000";
    const bool previousKind = !x.Kind(-1).empty();
    // Row 0 has no row two before it in the table: it reads as 0.
    const double plusTwoBefore = kRouteRows.contains(r - 2) ? t.PlusStation[r - 2] : 0;
    // Example of the first case: the row before has a pipe kind and a plus station of -0.5, and
    // this row's length is 500, so -0.5 * 1000 + 500 is 0 and the zero is shown. The factor 1000
    // brings the plus station to the unit of StationLen1. The last case is the first row with a
    // kind after one without.
    const bool zero = (t.PlusStation[r - 1] < 0 &&
                       t.PlusStation[r - 1] * 1000 + t.StationLen1[r] == 0 && previousKind) ||
                      (plusTwoBefore < 0 && t.StationLen1[r] > 0 && previousKind) ||
                      t.PlusEntered[r] == 1 || (!previousKind && !x.PK().empty());
    text = zero ? zeroText : u" ";
  }
  int32_t colour = kColourBlue;
  // Typed entries are red up to row N + 1; below that the subtract test decides.
  if (t.PlusEntered[r] == 1 && r <= x.N + 1)
    colour = kColourRed;
  else if (t.Subtract[r] == 1)
    colour = kColourPink;
  return {text, colour};
}

CellText PipeKindText(CellRowContext& x) { return {BlankIfEmpty(x.PK()), std::nullopt}; }

CellText DiameterText(CellRowContext& x) {
  const double d = x.t.Diameter[x.row];
  std::u16string text = u" ";
  if (d != 0) {
    // Worked through: 150 gives " φ150" in black and -150 gives "-φ150" in pink. With material SP,
    // or kind R or RG, 150 gives " 150A".
    const std::u16string number = FormatGrouped(d, 0);
    if (x.Mat(0) == kMatSP || IsOneOf(x.PK(), {kKindR, kKindRG})) {
      text = number + u"A";
    } else {
      // The sign goes before the diameter mark: "-φ150".
      text = StartsWith(number, u"-") ? u"-φ" + number.substr(1) : u"φ" + number;
    }
  }
  // Row N + 1 is already pink here, although other fields still treat it as a data row.
  if (d < 0 || x.row >= x.N + 1) return {text, kColourPink};
  // The blank stands where a minus sign would.
  return {u" " + text, kColourBlack};
}

CellText ItemNameText(CellRowContext& x) {
  const std::u16string name = BlankIfEmpty(Trim(x.t.ItemName[x.row]));
  const std::u16string& pk = x.PK();
  // Tested before the categories, so a row without a kind, or with kKindX, is red whatever its
  // item.
  if (pk.empty() || pk == kKindX)
    return {u" " + name, kColourRed};  // a text line or an existing pipe
  if (IsOneOf(x.Cat(0), {kCatStraight, kCatStraight2, kCatFirstCut, kCatSecondCut}))
    return {u" " + name, kColourGreen};
  // Reads the stored item code, whose leading minus is the sign looked for. The name then starts
  // without the blank. A straight-pipe item has already returned green above, minus or not.
  if (StartsWith(x.t.ItemCode[x.row], u"-") ||
      (x.Cat(0) == kCatReducer && x.state.settings.KATAOTIKAN == 1))
    return {name, kColourPink};
  return {u" " + name, kColourBlack};
}

// The rows whose length is the user's input: shown black.
bool LengthIsTyped(CellRowContext& x) {
  // Codes are compared whole, so signed forms such as "-F" need their own entry. The kind often
  // decides: "2" counts for every kind but F, while "6" needs kind GX. Category kCatSplitTee is
  // enough by itself, whatever the code.
  const std::u16string& ic = x.Code();
  const std::u16string& pk = x.PK();
  return (ic == u"2" && pk != kKindF) || ic == u"3" || (ic == u"4" && pk != kKindP) ||
         (IsOneOf(ic, {u"4", u"6", u"7"}) && pk == kKindGX) ||
         (ic == u"7" && IsOneOf(pk, {kKindNE, kKindS5})) ||
         (IsOneOf(ic, {u"F", u"-F"}) && !IsOneOf(pk, {kKindR, kKindPE})) ||
         IsOneOf(ic, {u"NF", u"FM", u"D", u"VC", u"CV", u"VCM", u"CVM", u"VCL", u"CV1", u"VS",
                      u"VSM", u"VSL", u"VSS", u"VA", u"VAM", u"CA", u"CAM", u"HV"}) ||
         (pk == kKindZ && ic == u"H") || IsOneOf(ic, {u"4N", u"4R"}) || x.Cat(0) == kCatSplitTee ||
         IsOneOf(ic, {u"WT", u"WTV"}) || (pk == kKindPE && ic == u"S") || ic == u"DR";
}

CellText SecondLength(CellRowContext& x) {
  const RouteTable& t = x.t;
  const int32_t r = x.row;
  const double l2 = t.Length2[r];
  // The row limit applies to the text as well as the colour: a typed zero below row N + 1 shows
  // blank unless the code contains SLSB.
  const bool typed = t.Length2Entered[r] == 1 && r <= x.N + 1;
  std::u16string text;
  if (l2 != 0)
    text = Quantity(x.state, 10, l2);
  else
    text = (Contains(x.Code(), u"SLSB") || typed) ? u"0" : u" ";
  // The last applicable step decides the colour.
  const std::u16string& pk = x.PK();
  const std::u16string& ic = x.Code();
  int32_t colour = kColourBlue;
  // Each later match overwrites the earlier one, so the order of these steps is the rule. A typed
  // length starts red, but turns black in the end when LengthIsTyped holds or the kind is FR or
  // TO.
  if (typed) colour = kColourRed;
  if ((IsOneOf(pk, {kKindR, kKindRG}) && (x.Cat(0) == kCatStraight2 || ic == u"D")) ||
      (pk == kKindRP && x.Cat(0) != kCatBranch && ic != u"DR"))
    colour = kColourBlue;
  if (LengthIsTyped(x)) colour = kColourBlack;
  if (IsOneOf(pk, {kKindFR, kKindTO})) colour = kColourBlack;
  return {text, colour};
}

CellText FirstLength(CellRowContext& x) {
  const RouteTable& t = x.t;
  const int32_t r = x.row;
  const double l1 = t.Length1[r];
  std::u16string text;
  if (l1 != 0) {
    // A straight pipe's first length is its count of standard pipes, in any display unit.
    const bool count = x.Cat(0) == kCatStraight || EndsWith(x.Code(), u"M");
    text = Quantity(x.state, count ? 0 : 10, l1);
  } else {
    // A typed zero shows as "0" in any row here; the row limit affects just its red colour below.
    text = (Contains(x.Code(), u"SLSB") || t.Length1Entered[r] == 1) ? u"0" : u" ";
  }
  int32_t colour = kColourBlue;
  // Unlike the second length, red wins here: a typed count of straight pipes stays red.
  if (t.Length1Entered[r] == 1 && r <= x.N + 1)
    colour = kColourRed;
  else if (x.Cat(0) == kCatStraight || IsOneOf(x.PK(), {kKindFR, kKindTO}))
    colour = kColourBlack;
  return {text, colour};
}

// The first matching test decides, so moving one changes results: kind S5 with code "1" and
// restraint 5 is black by the first test and does not reach the blue for values from 4 up. The
// text is changed in one branch alone, the built-in mark for material VP.
int32_t RestraintColour(CellRowContext& x, int32_t r, std::u16string& text) {
  const std::u16string& pk = x.PK();
  const std::u16string& ic = x.Code();
  const bool pvc = x.Mat(0) == kMatVP;
  if ((IsOneOf(pk, {kKindA, kKindK, kKindS2, kKindS5}) && IsOneOf(ic, {u"1", u"2"})) ||
      (pk == kKindGX && ic == u"B"))
    return kColourBlack;
  if (pk == kKindT) return kColourBlack;
  if (pvc && (IsOneOf(ic, {u"1", u"2", u"RS"}) || StartsWith(ic, u"B") || StartsWith(ic, u"SB")))
    return kColourBlack;
  if (pk == kKindF || (pk == kKindZ && Contains(ic, u"F"))) return kColourBlack;
  if ((IsOneOf(pk, {kKindNS, kKindS5}) && ic == u"TU") ||
      (IsOneOf(pk, {kKindGX, kKindNE}) && r <= 2) || (pk == kKindZ && IsOneOf(ic, {u"VG", u"VGU"})))
    return kColourBlack;
  // The last alternative leaves out codes starting with N or AN so that they can fall through to
  // the built-in mark further down.
  if (pvc && !IsOneOf(pk, {kKindNS, kKindS2, kKindGX, kKindS5, kKindRP}) &&
      (ic == u"T2" || (StartsWith(ic, u"FT") && !EndsWith(ic, u"M")) || StartsWith(ic, u"AFT") ||
       IsOneOf(ic, {u"A1", u"A2"}) || StartsWith(ic, u"AF") ||
       (TestCodeClass(x.state, x.row, 1) == 0 && !Contains(ic, u"SL") && !Contains(ic, u"M") &&
        !StartsWith(ic, u"N") && !StartsWith(ic, u"AN"))))
    return kColourBlack;
  if (pvc && IsOneOf(ic, {u"S", u"KS", u"VCS", u"CV2", u"VC2", u"CV2M", u"VC2M", u"VC2LM"}))
    return kColourBlack;
  if (pk == kKindTV && !StartsWith(ic, u"V")) return kColourBlack;
  // Has to stand before the general test for 4 and above, which would turn these combinations
  // black.
  if ((IsOneOf(pk, {kKindNS, kKindS2, kKindGX, kKindNE, kKindS5}) && r >= 4) ||
      (pk == kKindF && r >= 4 && IsOneOf(ic, {u"R", u"90", u"45"})) ||
      (pk == kKindP && ic == u"PF"))
    return kColourBlue;
  if (r >= 4) return kColourBlack;
  // Reached with values below 4 only, so a code such as "N..." with restraint 4 or more keeps its
  // text.
  if (pvc && (StartsWith(ic, u"N") || StartsWith(ic, u"AN"))) {
    text = kBuiltInRestraint;
    return kColourPink;
  }
  if (IsOneOf(pk, {kKindFR, kKindTO})) return kColourBlack;
  return kColourBlue;
}

CellText RestraintText(CellRowContext& x) {
  const int32_t r = x.t.Restraint[x.row];
  // No restraint is stored, yet a T1 item of kind GX or NE still shows "G".
  if (r == 0) {
    const bool builtIn = IsOneOf(x.PK(), {kKindGX, kKindNE}) && x.Code() == u"T1";
    return {builtIn ? u"G" : u" ", kColourBlack};
  }
  std::u16string text;
  // The K test must come before the plain test for 7: a code starting with K shows "G" for 7,
  // others "-G".
  if ((StartsWith(x.Code(), u"K") && r == 7) || r == 4 || r == 5 || r == 6 || r == 9)
    text = u"G";
  else if (r == 7)
    text = u"-G";
  else if (r == 8)
    text = u"+G";
  else if (r == 15 || r == 19)
    text = u"1";
  else
    text = DecimalText(r);
  // Called before the return on purpose: it may replace the text, and a braced list is evaluated
  // left to right, so calling it inside would copy the old text first.
  const int32_t colour = RestraintColour(x, r, text);
  return {text, colour};
}

CellText BendPointText(CellRowContext& x) { return {BlankIfEmpty(Trim(x.Bend(0))), std::nullopt}; }

// Fields 10 and 20: a pipe-centre length, green where it differs from the
// station distance of the same line.
CellText CentreLength(CellRowContext& x, double centre, double centreNext, double station,
                      const std::u16string& zeroText) {
  std::u16string text;
  // A zero length is shown when the next row has a positive one and both this row and the row
  // before have a pipe kind; otherwise the cell is blank.
  if (centre != 0)
    text = Quantity(x.state, 10, centre);
  else
    text = (centreNext > 0 && !x.PK().empty() && !x.Kind(-1).empty()) ? zeroText : u" ";
  int32_t colour = kColourBlue;
  // Centre 1200 against station 1180 is green. Against station 0 it stays blue in a row with a
  // kind, but is green in a row without one.
  if (centre != station && !(station == 0 && !x.PK().empty())) colour = kColourGreen;
  return {text, colour};
}

// kKindX counts like no kind when the station lengths look for the edge of a stretch of pipe.
bool NoKind(const std::u16string& kind) { return kind.empty() || kind == kKindX; }

CellText FirstStationLength(CellRowContext& x) {
  const RouteTable& t = x.t;
  const int32_t r = x.row;
  const double s1 = t.StationLen1[r];
  const double c1 = t.CentreLen1[r];
  const std::u16string& pk = x.PK();
  std::u16string text;
  if (s1 != 0) {
    // The typed-zero marker is not 0 and shows as "0" here.
    text = Quantity(x.state, 10, s1);
    // A positive centre length keeps the "0" even in a row without kinds; otherwise a length with
    // no kind here or before and no diameter is hidden.
    if (text.empty() && c1 > 0)
      text = u"0";
    else if (x.Kind(-1).empty() && pk.empty() && t.Diameter[r] == 0)
      text = u" ";
  } else {
    const std::u16string& before = x.Kind(-1);
    // Zero appears on the first row after a kKindX row, or on the row just past a stretch of pipe
    // when its centre length is positive.
    const bool zero =
        (before == kKindX && pk != kKindX) || (NoKind(pk) && !NoKind(before) && c1 > 0);
    text = zero ? u"0" : u" ";
  }
  int32_t colour = kColourBlue;
  if (t.StationLenEntered[r] == 1)
    colour = kColourRed;
  else if (Contains(t.ItemCode[r], u"SB") && !x.Bend(0).empty())
    colour = kColourBlack;  // an S-bend's bend point
  return {text, colour};
}

// Gives no colour; the spreadsheet export and the printout paint this second line blue themselves.
CellText SecondStationLength(CellRowContext& x) {
  const RouteTable& t = x.t;
  const int32_t r = x.row;
  const double s2 = t.StationLen2[r];
  const std::u16string& pk = x.PK();
  std::u16string text;
  if (s2 != 0) {
    text = Quantity(x.state, 10, s2);
    if (text.empty() && t.CentreLen2[r] > 0)
      text = u" 0";
    else if (x.Kind(-1).empty() && pk.empty() && t.Diameter[r] == 0)
      text = u" ";
  } else {
    text = (NoKind(pk) && !NoKind(x.Kind(-1)) && t.CentreLen1[r] > 0) ? u" 0" : u" ";
  }
  return {text, std::nullopt};
}

CellText FormatField(CellRowContext& x, int32_t field) {
  const RouteTable& t = x.t;
  const int32_t row = x.row;
  switch (field) {
    case kFieldNo: return RowNumber(x);
    case kFieldStation: return StationNumber(x);
    case kFieldPlusStation: return PlusStation(x);
    case kFieldPipeKind: return PipeKindText(x);
    case kFieldDiameter: return DiameterText(x);
    case kFieldItemName: return ItemNameText(x);
    case kFieldLength2: return SecondLength(x);
    case kFieldLength1: return FirstLength(x);
    case kFieldRestraint: return RestraintText(x);
    case kFieldBendPoint: return BendPointText(x);
    case kFieldCentreLen1:
      // Looks one row ahead, so the table must hold a row after the one being formatted. The
      // second line passes " 0" as its zero text.
      return CentreLength(x, t.CentreLen1[row], t.CentreLen1[row + 1], t.StationLen1[row], u"0");
    case kFieldCentreLen2:
      return CentreLength(x, t.CentreLen2[row], t.CentreLen2[row + 1], t.StationLen2[row], u" 0");
    case kFieldStationLen1: return FirstStationLength(x);
    case kFieldStationLen2: return SecondStationLength(x);
    case kFieldTotalLength: {
      // The one field that moves the open slope. It uses the same context, so values already
      // derived for the row are reused; the rule numbers are dropped here.
      TotalLengthText total = FormatTotalLength(x);
      return {std::move(total.text), total.colour};
    }
    default: return {u"", std::nullopt};
  }
}

// A field without a colour leaves its own code in place: kFieldPipeKind comes back as 4, which is
// no colour choice. Callers have to know these fields and ignore the result, as Plain in the
// spreadsheet export does.
std::u16string TextAndColour(CellText cell, int32_t& field) {
  if (cell.colour) field = *cell.colour;
  return std::move(cell.text);
}

}  // namespace

CellText FormatCell(AppState& state, int32_t field, int32_t row) {
  CellRowContext x(state, row);
  return FormatField(x, field);
}

std::u16string FormatCellText(AppState& state, int32_t& field, int32_t row) {
  // FormatCell takes the code by value and finishes before TextAndColour writes the colour into
  // the same variable.
  return TextAndColour(FormatCell(state, field, row), field);
}

// The old slope is copied before it is cleared. With a RowCount of 30, a start at row 10 formats
// rows 1 to 9, a start at row 50 stops at 31, and a start at row 1 formats nothing and leaves the
// slope empty. The texts are thrown away; the effect on the slope is what counts.
TotalLengthWalk::TotalLengthWalk(AppState& state, int32_t from)
    : state_(state), saved_(state.OpenSlopeBend) {
  state.OpenSlopeBend.clear();
  RowCellFormatter formatter(state);
  const int32_t last = std::min<int32_t>(from - 1, state.route.RowCount + 1);
  for (int32_t r = 1; r <= last; ++r) formatter.Format(kFieldTotalLength, r);
}

// Runs during unwinding too, so an export or printout that throws still gives the slope back.
TotalLengthWalk::~TotalLengthWalk() { state_.OpenSlopeBend = std::move(saved_); }

CellText RowCellFormatter::Format(int32_t field, int32_t row) {
  // Cached values live until another row is asked for, so the route table must not change between
  // calls for the same row. The context is rebuilt with emplace because its reference and const
  // members rule out assignment.
  if (!row_ || row_->row != row) {
    row_.emplace(state_, row);
  } else {
    // The junction rules read the open slope, which field 12 moves.
    row_->values.rule4.reset();
    row_->values.rule11.reset();
  }
  return FormatField(*row_, field);
}

std::u16string RowCellFormatter::FormatText(int32_t& field, int32_t row) {
  return TextAndColour(Format(field, row), field);
}

}  // namespace sayanami
