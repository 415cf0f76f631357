// Listing a route row whose item the block does not hold yet: its body row,
// then the rules of its catalogue category. Category 1 fittings are here;
// the pipes of category 1 and categories 2 to 5 are steps of their own.
#include <cmath>
#include <string>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_build.h"
#include "quantities/material_table/material_fitting_rows.h"

namespace sayanami {

using namespace code_match;

namespace {

const std::u16string& Z(const MaterialBuild& b, int32_t n) {
  return b.state.settings.ZAISITUNAME[n];
}

bool IsReducer(const MaterialBuild& b) {
  const std::u16string& code = b.RowCode;
  if (b.RowCategoryText == kCatReducer) return true;
  if (StartsWith(code, u"K") && code != u"KS") return true;
  return StartsWithAny(code, {u"NK", u"N", u"KB", u"SLK", u"VAK", u"VCK", u"CVK", u"DVK", u"T1K",
                              u"CAK", u"CV2K", u"CPK", u"PVK", u"VPK", u"PCSK", u"PVSK"});
}

void Reducer(MaterialBuild& b) {
  AppState& s = b.state;
  MaterialTable& t = b.table;
  const std::u16string small = FormatText(s, 12, b.RowCode);
  const bool nominal = (b.MaterialHere == kMatSP && StartsWith(b.RowCode, u"K")) ||
                       IsOneOf(b.RowKind, {kKindR, kKindRG});
  b.LengthText = nominal ? small + u"A" : u"φ" + small;
  ComposeFittingSizeText(b);
  AddMaterialRow(b, MaterialRowKind::FlangeFaceMarks, b.row, b.matRow, b.block, b.variant);
  ApplyRestraintRemark(b);
  const bool runEnds = b.NextKind.empty() || b.NextKind == kKindX;
  const bool ncFar =
      b.RowKind == kKindNC && EndsWith(b.RowCode, u"R") && !IsOneOf(b.RowCode, {u"R", u"DR"});
  if (runEnds && (ncFar || b.RowKind == kKindRP)) {
    // The far joint of a reducer that ends the run, at the size in its code.
    b.DiaText = FormatText(s, ncFar ? 10 : 2, b.RowCode);
    AddJointSet(b);
    b.DiaText = NumberText(std::fabs(s.route.Diameter[b.row]));
    b.JointPass = 1;
    b.variant = 1;
  } else if (StartsWith(b.RowCode, u"PCSK")) {
    t.Size[b.matRow] = Z(b, 10) + u"×" + Z(b, 8) + u" φ" + b.DiaText + u"×" + b.LengthText;
  }
  // The size part of a catalogue name does not stay in the name.
  std::u16string& name = t.Name[b.matRow];
  const std::u16string size = Mid(b.LengthText, 2);
  const int32_t at = size.empty() ? 0 : InStr(name, size);
  if (at > 0) name = Left(name, at - 1);
}

void PlasticLine(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const RouteTable& r = b.state.route;
  if (IsOneOf(b.RowCategoryText, {kCatStraight, kCatStraight2, kCatFirstCut, kCatSecondCut}))
    t.Unit[b.matRow] = u"本";
  b.LengthText = FormatText(b.state, 1, NumberText(r.Length2[b.row]));
  ComposeFittingSizeText(b);
  AddMaterialRow(b, MaterialRowKind::AddExtraStraightPipes, b.row, b.matRow, b.block, b.variant);
  AddMaterialRow(b, MaterialRowKind::FlangeFaceMarks, b.row, b.matRow, b.block, b.variant);
  const double pipes = r.Length1[b.row];
  if (b.RowKind == kKindP && pipes >= 2 && b.CutCode != u"4") {
    AddPipeJoints(b, u"PS", u"ＥＦソケット");
  } else if (b.RowKind == kKindPE && pipes >= 2 && !IsOneOf(b.CutCode, {u"4", u"5"})) {
    AddPipeJoints(b, u"D", u"カラー");
  }
}

void Category1(MaterialBuild& b) {
  AppState& s = b.state;
  MaterialTable& t = b.table;
  const RouteTable& r = s.route;
  const int32_t m = b.matRow;
  const std::u16string& code = b.RowCode;
  const std::u16string& mat = b.MaterialHere;
  const std::u16string& kind = b.RowKind;
  if (StartsWithAny(code, {u"US", u"SU"}) && Len(code) > 3) {
    b.LengthText = u"φ" + FormatText(s, 12, code);
    ComposeFittingSizeText(b);
  } else if (StartsWith(code, u"NUS") && mat == kMatVP) {
    b.LengthText = u"φ" + FormatText(s, 12, code);
    ComposeFittingSizeText(b);
    ApplyRestraintRemark(b);
  } else if (IsReducer(b)) {
    Reducer(b);
  } else if (IsOneOf(mat, {kMatHPPE, kMatDIP, kMatVP}) &&
             IsOneOf(code, {u"PK", u"PGX", u"PNS", u"PS2", u"PV", u"TJ", u"PEU", u"PEN", u"PVSM",
                            u"PVPM", u"VC2M", u"VC2LM", u"VCT", u"CV2", u"CV2M", u"PCSM"})) {
    ApplyRestraintRemark(b);
    // The pieces that keep the composed size show their own unit length, as
    // the pipes of a plastic line do; without one the size stands alone.
    if (IsOneOf(code, {u"TJ", u"PEU", u"PEN"}))
      b.LengthText =
          r.Length2[b.row] != 0 ? FormatText(s, 1, NumberText(r.Length2[b.row])) : std::u16string();
    ComposeFittingSizeText(b);
    if (IsOneOf(code, {u"PK", u"PGX", u"PNS", u"PS2", u"PV", u"PVSM", u"PVPM", u"PCSM"}))
      t.Size[m] = Z(b, 10) + u"×" + Z(b, 8) + u" φ" + b.DiaText;
    else if (IsOneOf(code, {u"CV2M", u"CV2", u"VC2M", u"VC2LM", u"VCT"}))
      t.Size[m] = Z(b, 10) + u" φ" + b.DiaText;
  } else if (mat == kMatVP && code == u"KS") {
    ApplyRestraintRemark(b);
  } else if (IsOneOf(mat, {kMatVP, kMatHPPE})) {
    PlasticLine(b);
  } else if (IsOneOf(kind, {kKindNS, kKindGX, kKindNE, kKindS2, kKindS5}) && code == u"R") {
    t.Size[m] = b.BodyMaterial + u" φ" + b.DiaText;
  } else if (kind == kKindGX && code == u"PL") {
    t.Size[m] = b.BodyMaterial + u" φ" + b.DiaText;
    t.Name[m] += u" セット";
    t.Unit[m] = u"組";
  } else if (kind == kKindNE && code == u"UT") {
    t.Size[m] = b.BodyMaterial + u" φ" + b.DiaText;
  } else if (((IsOneOf(kind, {kKindP1, kKindP2}) && std::fabs(r.Diameter[b.row]) >= 300) ||
              kind == kKindPN) &&
             !IsOneOf(b.CutCode, {u"1", u"2", u"3", u"31", u"32", u"33", u"1R", u"1F", u"2F"}) &&
             !StartsWith(code, u"K")) {
    // A socket-and-spigot short pipe: the joint words of its name move into
    // the size. A name without them leaves the size as it is.
    const int32_t dash = InStr(t.Name[m], u"-");
    if (dash > 0) {
      const std::u16string& size = t.Size[m];
      const int32_t blank = InStr(size, u" ");
      const std::u16string before = blank > 0 ? Left(size, blank - 1) : size;
      const std::u16string after = blank > 0 ? Mid(size, blank) : std::u16string();
      t.Size[m] = before + Mid(t.Name[m], dash) + after;
    }
    t.Name[m] = u"受挿し短管";
  } else if (kind == kKindF && IsOneOf(b.CutCode, {u"3P", u"4P"})) {
    b.LengthText = FormatText(s, 1, NumberText(r.Length1[b.row] + r.Length2[b.row]));
    ComposePipeSizeText(b);
    AddMaterialRow(b, MaterialRowKind::FlangeFaceMarks, b.row, b.matRow, b.block, b.variant);
  } else if (IsOneOf(kind, {kKindR, kKindRG}) && IsOneOf(code, {u"HL", u"HS", u"HG"})) {
  } else if (kind == kKindRP && IsOneOf(code, {u"TN", u"TB", u"TE", u"HM", u"HMB"})) {
  } else if (code == u"DR") {
    t.Unit[m] += u"所";
  } else if (EndsWith(code, u"M")) {
    SizeCastIronDia(b);
    t.Remark[m] = MaterialRemarkText(s, b.row, t.PartText[m], 1);
  } else {
    b.steps.AddCategory1Pipes(b);
  }
  // A rental item's bracketed note moves from the name to the size.
  const int32_t last = b.matRow;
  const int32_t bracket = InStr(t.Name[last], u"(");
  if (kind == kKindRG && bracket > 0) {
    t.Size[last] += Mid(t.Name[last], bracket);
    t.Name[last] = Left(t.Name[last], bracket - 1);
  }
}

}  // namespace

void AddPipeJoints(MaterialBuild& b, std::u16string_view key, std::u16string_view name,
                   bool onlyAboveTwo) {
  MaterialTable& t = b.table;
  const double pipes = b.state.route.Length1[b.row];
  b.NotFound = 1;
  b.PartKey = std::u16string(key);
  CountEqualItem(b);
  if (b.NotFound == 0) {
    if (pipes > 2 || !onlyAboveTwo) t.Quantity[b.FoundRow] += pipes - 2;
    return;
  }
  AppendBodyRow(b);
  t.Name[b.matRow] = std::u16string(name);
  t.PartText[b.matRow] = b.PartKey;
  if (pipes > 2) t.Quantity[b.matRow] += pipes - 2;
}

void AddFittingRows(MaterialBuild& b) {
  const std::u16string& category = b.RowCategoryText;
  if (category == kCatBranch || category == kCatJointPiece ||
      (category == kCatFlangedBranch && !IsOneOf(b.RowKind, {kKindR, kKindRG, kKindRP})))
    return;
  b.PartKey = b.CutCode;
  AppendBodyRow(b);
  switch (b.state.route.Category[b.row]) {
    case 1: Category1(b); break;
    case 2: b.steps.BranchFittingMaterial(b); break;
    case 3: b.steps.BendMaterial(b); break;
    case 4: b.steps.CollarSleeveValveMaterial(b); break;
    case 5: b.steps.FittingValveMaterial(b); break;
    default: break;
  }
  b.RowPending = 0;
}

}  // namespace sayanami
