#include "cad/drawers/pipe_segment.h"

#include <initializer_list>
#include <string_view>

#include "cad/annotations/station_marks.h"
#include "cad/drawers/pipe_segment_internal.h"
#include "cad/writer/drawing_services.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "compute/junction_rules.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

bool IsOneOf(std::u16string_view s, std::initializer_list<std::u16string_view> set) {
  for (std::u16string_view v : set)
    if (s == v) return true;
  return false;
}

bool StartsWith(std::u16string_view s, std::u16string_view head) {
  return s.substr(0, head.size()) == head;
}

bool EndsWith(std::u16string_view s, std::u16string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool Holds(std::u16string_view s, std::u16string_view part) { return InStr(s, part) > 0; }

// A neighbour's stored pipe kind that names a pipe: neither empty nor "X".
bool IsPipeKind(const std::u16string& kind) { return !kind.empty() && kind != kKindX; }

// Table A: codes of the ductile-iron, PVC and polyethylene transitions.
void ApplyTableA(const AppState& app, int32_t row, const std::u16string& code,
                 const std::u16string& label, SegmentJointChoice& j) {
  auto set = [&](std::u16string_view joint, std::u16string_view material) {
    j.joint = joint;
    j.material = material;
  };
  if (StartsWith(code, u"VPK") ||
      IsOneOf(code, {u"VC2M", u"VC2LM", u"CV2", u"CV2M", u"VCS", u"VCT", u"T2K50"})) {
    set(kKindV, kMatVP);
  } else if (IsOneOf(code, {u"PCPM", u"PCSM", u"PCM", u"PK", u"CV2KM", u"VC2KM", u"VC2KLM"}) ||
             StartsWith(code, u"PCSK") || StartsWith(code, u"PVSK") || StartsWith(code, u"CVK") ||
             StartsWith(code, u"DVK") || StartsWith(code, u"VCK") || InStr(code, u"KU") > 4 ||
             (StartsWith(code, u"PC") && EndsWith(code, u"M"))) {
    set(kKindK, kMatDIP);
    if (Holds(label, u"HPPE") ||
        (!StartsWith(code, u"PCSK") && StartsWith(code, u"PC") && EndsWith(code, u"M") &&
         NormalizedPipeKind(app, row, 0) == kKindP && code != u"PCSM")) {
      set(kKindP, kMatHPPE);
    } else if (Holds(label, u"RRVP") || StartsWith(code, u"PVSK")) {
      set(kKindV, kMatVP);
    }
  } else if (code == u"PNSM" || StartsWith(code, u"PVK") ||
             (IsOneOf(code, {u"PV90M", u"PV45M"}) && app.route.Diameter[row] > 0)) {
    set(kKindP, kMatHPPE);
  } else if (StartsWith(code, u"FB") && !EndsWith(code, u"M") && !StartsWith(code, u"FB75")) {
    set(kKindF, kMatDIP);
  } else if (InStr(code, u"NU") > 4) {
    set(kKindNS, kMatDIP);
  }
}

// Table B: liner ends, text rows and the transition pieces of FR and TO lines.
void ApplyTableB(DrawingState& ds, int32_t row, int32_t mode, double length, double dimAccA,
                 const std::u16string& code, const std::u16string& groove,
                 const std::u16string& label, SegmentJointChoice& j) {
  const AppState& app = ds.app;
  const RouteTable& t = app.route;
  auto takeFrom = [&](int32_t r) {
    j.joint = NormalizedPipeKind(app, row, r - row);
    j.material = RowMaterial(app, row, r - row);
  };
  auto openEnd = [&](int32_t offset) {
    const std::u16string k = NormalizedPipeKind(app, row, offset);
    return k.empty() || k == kKindX;
  };
  const double d = t.Diameter[row];
  const bool lineBend = j.joint == kKindFR || j.joint == kKindTO;
  if ((j.joint == kKindRP && code == u"T1") ||
      (j.joint == kKindRP && code == u"TE" && length == 0 && dimAccA == 0 &&
       (openEnd(1) || openEnd(-1)))) {
    j.joint = kKindV;
    j.material = kMatVP;
  } else if (j.joint == kKindX && t.PipeKind[row - 1].empty()) {
    j.figureRow = row + 1;
    takeFrom(row + 1);
    ds.EndShapeFlagB = 1;
    if (t.ClassCode[row + 1] == 6 || t.ClassCode[row + 1] == 8 || t.ClassCode[row + 1] == 12) {
      j.joint = kKindF;
      j.material = kMatDIP;
    }
  } else if (j.joint == kKindX) {
    j.figureRow = row - 1;
    takeFrom(row - 1);
    ds.EndShapeFlagB = 1;
    if (t.ClassCode[row - 1] == 7 || t.ClassCode[row - 1] == 8 || t.ClassCode[row - 1] == 11) {
      j.joint = kKindF;
      j.material = kMatDIP;
    }
  } else if (lineBend && StartsWith(code, u"US")) {
    if (d > 0 && IsPipeKind(t.PipeKind[row - 1]))
      takeFrom(row - 1);
    else if (d < 0 && IsPipeKind(t.PipeKind[row + 1]))
      takeFrom(row + 1);
  } else if (lineBend && StartsWith(code, u"UU")) {
    if (!t.PipeKind[row - 1].empty() && mode == 1 && t.PipeKind[row - 1] != kKindX)
      takeFrom(row - 1);
    else if (!t.PipeKind[row + 1].empty() && mode == 3 && t.PipeKind[row + 1] != kKindX)
      takeFrom(row + 1);
  } else if (lineBend && StartsWith(code, u"FU")) {
    if (d > 0 && IsPipeKind(t.PipeKind[row + 1]))
      takeFrom(row + 1);
    else if (d < 0 && IsPipeKind(t.PipeKind[row - 1]))
      takeFrom(row - 1);
  } else if ((groove == kGrooveHVP && StartsWith(code, u"PVK")) || Holds(label, u"HPPE")) {
    j.joint = kKindP;
    j.material = kMatHPPE;
  }
}

// Lock items of A and K joints take the lock socket figure.
bool IsLockItem(const AppState& app, int32_t row, const std::u16string& code,
                const std::u16string& category) {
  if (Holds(code, u"SL")) return true;
  if (!Holds(app.route.ItemName[row], u"Sﾛｯｸ")) return false;
  if (!EndsWith(code, u"M")) return false;
  if (category == kCatBranch) return StartsWith(code, u"U") || StartsWith(code, u"-U");
  if (category == kCatFlangedBranch) return StartsWith(code, u"F") || StartsWith(code, u"-F");
  return false;
}

// The end figure's kind and branch height by the final joint type.
void ChooseEndFigure(const AppState& app, int32_t row, const std::u16string& code,
                     const std::u16string& category, SegmentJointChoice& j) {
  const double s7 = app.settings.SAYANAMISUNPOU[7];
  const std::u16string& k = j.joint;
  j.endFigureOffset = s7;
  if (IsOneOf(k, {kKindA, kKindK})) {
    j.kind = IsLockItem(app, row, code, category) ? 27 : 17;
  } else if (k == kKindKF) {
    j.kind = 20;
  } else if (k == kKindT) {
    j.kind = code == u"TU" ? 17 : 21;
  } else if (IsOneOf(k, {kKindS2, kKindS, kKindUF})) {
    j.kind = 18;
  } else if (k == kKindU) {
    j.kind = 22;
  } else if (k == kKindP1) {
    j.kind = 23;
  } else if (IsOneOf(k, {kKindPN, kKindP2})) {
    if (k == kKindPN && StartsWith(code, u"K")) {
      j.kind = 19;
      j.endFigureOffset = s7 - 0.5;
    } else {
      j.kind = 24;
    }
  } else if (k == kKindUS) {
    j.kind = 25;
  } else if (IsOneOf(k, {kKindNS, kKindNE})) {
    j.kind = 26;
  } else if (k == kKindGX) {
    j.kind = 28;
  } else if (k == kKindS5) {
    j.kind = 35;
  } else if (IsOneOf(k, {kKindV, kKindHV, kKindFR, kKindTO, kKindRG})) {
    j.kind = code == u"TS90" ? 38 : 37;
  } else if (k == kKindTV) {
    j.kind = 38;
  } else if (IsOneOf(k, {kKindP, kKindPE})) {
    j.kind = code == u"PV" ? 37 : 39;
  } else if (k == kKindR) {
    j.kind = 8;
    j.endFigureOffset = s7 - 0.75;
  } else if (k == kKindRP) {
    j.kind = 45;
    j.endFigureOffset = s7 - 0.75;
  } else if (IsOneOf(k, {kKindF, kKindNC, kKindSS, kKindSP, kKindGP})) {
    j.kind = 19;
    j.endFigureOffset = s7 - 0.5;
    if (app.route.PipeKind[row] == kKindX && app.route.ClassCode[row + 1] == 7) j.kind = 17;
  } else {
    j.kind = 0;
  }
}

bool IsFlangeJoint(const std::u16string& joint) {
  return IsOneOf(joint, {kKindF, kKindNC, kKindSS, kKindSP, kKindGP});
}

}  // namespace

SegmentJointChoice ChooseSegmentJoint(DrawingState& ds, int32_t row, int32_t mode, double length,
                                      double dimAccA, const std::u16string& label) {
  const AppState& app = ds.app;
  SegmentJointChoice j;
  j.figureRow = row;
  j.joint = NormalizedPipeKind(app, row, 0);
  j.material = RowMaterial(app, row, 0);
  j.code = RowItemCode(app, row);
  j.groove = RowMaterial(app, row, 10);
  j.category = RowElementCategory(app, row);
  const std::u16string& code = j.code;
  const std::u16string& groove = j.groove;
  const std::u16string& category = j.category;
  if (category == kCatValve) j.joint = ValveEndJointType(app, row, 0, j.joint);

  if (j.joint == kKindP || j.material == kMatVP || j.material == kMatDIP) {
    j.joint = DrawnJointType(app, row, 0);
    ApplyTableA(app, row, code, label, j);
  } else {
    ApplyTableB(ds, row, mode, length, dimAccA, code, groove, label, j);
  }
  ChooseEndFigure(app, row, code, category, j);
  return j;
}

namespace segment {

void QueueSegmentMark(SegmentCall& c) {
  const Settings& s = c.ds.app.settings;
  if (!(s.HATAZAIRYOU >= 1 || s.SAKUZU == 3)) return;
  const int16_t scratch = c.ds.app.route.MaterialRow[505];
  AddStationMark(c.ds, c.row, c.x + c.ds.XSign * c.TextX, scratch > 0 ? scratch : 0);
}

}  // namespace segment

void DrawPipeSegment(DrawingState& ds, int32_t row, int32_t mode, double& length, double& dimAccA,
                     double& dimAccB, double& x, double& y, std::u16string& label,
                     int32_t rowFlag) {
  const AppState& app = ds.app;
  const Settings& s = app.settings;
  const RouteTable& t = app.route;
  DrawingServices& draw = *ds.services;
  const double L = length;
  const double xs = ds.XSign;

  // The choice reads the route only, so its code, groove and category are
  // still the row's.
  SegmentJointChoice j = ChooseSegmentJoint(ds, row, mode, L, dimAccA, label);
  const std::u16string& code = j.code;
  const std::u16string& groove = j.groove;
  const std::u16string& category = j.category;

  // The flange joints: a straight pipe carries its flange at both ends; a
  // reversed flanged end moves the figure to the far end.
  if (IsFlangeJoint(j.joint) && mode == 1) {
    if ((j.figureRow == row ? category : RowElementCategory(app, j.figureRow)) == kCatStraight)
      draw.DrawSymbol(ds, 19, x + xs * L, 180, y, j.figureRow);
    else if (t.Diameter[row] < 0 && EndsWith(code, u"F"))
      mode = 3;
  }

  const double figureRow = j.figureRow + rowFlag;

  if (xs < 1 && (mode == 1 || mode == 3) && groove != kGrooveFSP) mode += 5;

  const double T = xs * L;
  switch (mode) {
    case 1: draw.DrawSymbol(ds, j.kind, x, 0, y, figureRow); break;
    case 3: draw.DrawSymbol(ds, j.kind, x + T, 180, y, figureRow); break;
    case 4:
      draw.DrawSymbol(ds, j.kind, x, 270, y + s.SAYANAMISUNPOU[7], figureRow);
      draw.DrawSymbol(ds, 11, x, 0, y, j.endFigureOffset);
      break;
    case 5:
      draw.DrawSymbol(ds, j.kind, x, 90, y - s.SAYANAMISUNPOU[7], figureRow);
      draw.DrawSymbol(ds, 11, x, 0, y, -j.endFigureOffset);
      break;
    case 6: draw.DrawSymbol(ds, j.kind, x, 180, y, figureRow); break;
    case 7: draw.DrawSymbol(ds, j.kind, x + T, 180, y, figureRow); break;
    case 8: draw.DrawSymbol(ds, j.kind, x + T, 0, y, figureRow); break;
    default: break;
  }
  if (rowFlag != kSegmentNoRowFlag) label.clear();

  segment::SegmentCall c{ds,      row,        L,
                         dimAccA, dimAccB,    x,
                         y,       label,      s.KANTYOUKINYU == 1 && s.SAKUZU != 3,
                         j.joint, j.material, code,
                         category};

  const bool liner =
      (IsOneOf(j.joint, {kKindNS, kKindS2, kKindGX, kKindNE, kKindS5}) && code == u"R") ||
      (j.joint == kKindZ && code == u"RF");
  const bool bare =
      c.countStyle ? (L == 0 || label.empty()) : (label.empty() || (L == 0 && !liner));
  if (bare) {
    if (t.Category[row] == 4) {
      const bool markedHere =
          LastStationMarkRow(ds) == row && (TestJunctionRule(app, row, 5) <= 0 ||
                                            ds.StationMarks.Row[ds.StationMarkCount - 2] == row);
      if (!(t.Length2[row] != 0 || markedHere)) {
        c.TextX = 0;
        segment::QueueSegmentMark(c);
      }
    } else if (L != 0) {
      x = x + xs * L;
    }
    return;
  }

  // An existing pipe of unknown length has no span to write: not a 0. One
  // that closes a series of existing pipes with a length writes theirs.
  const bool unknownLength = NormalizedPipeKind(app, row, 0) == kKindX && t.Length2[row] <= 0 &&
                             !ClosesExistingPipesWithALength(app, row);
  if (unknownLength) {
  } else if (c.countStyle) {
    c.LabelWidth = (s.MOZIYOKO[4] + s.MOZIKANKAKU[4]) * AnsiByteLength(label) / 2;
    segment::WriteCountStyleTexts(c);
  } else {
    draw.DrawRunDimension(ds, row, 20, x, y, length);
    c.LabelWidth = (s.MOZIYOKO[1] + s.MOZIKANKAKU[1]) * AnsiByteLength(label) / 2 + 0.2;
    segment::WriteDimensionStyleTexts(c);
  }

  // The midpoint mark of pipes, and of collars and valves without a count.
  const int16_t cat = t.Category[row];
  if ((cat == 1 && !IsOneOf(code, {u"3P", u"4P"})) || (cat == 4 && t.Length1[row] == 0) ||
      (cat == 5 && t.Length1[row] == 0)) {
    c.TextX = L / 2;
    const double xm = ds.StationMarks.X[ds.StationMarkCount - 1];
    const bool behind = (xs > 0 && x + L / 2 <= xm) || (xs < 0 && x - L / 2 >= xm);
    if (!behind) segment::QueueSegmentMark(c);
  }

  x = x + xs * L;
  dimAccA = dimAccA + L;
  dimAccB = dimAccB + L;
}

}  // namespace sayanami
