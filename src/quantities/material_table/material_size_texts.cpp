// The size texts of pipe and fitting rows and the anti-detachment remark of
// fitting rows.
#include <algorithm>
#include <string>

#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_build.h"
#include "quantities/material_table/material_row_context.h"

namespace sayanami {

using namespace code_match;

double NumberOrZero(std::u16string_view text) {
  try {
    return TextToDouble(text);
  } catch (const RuntimeError& e) {
    if (e.number() != kErrTypeMismatch) throw;
    return 0;
  }
}

namespace {

// The first "K" (or other letter) of m stands after position n.
bool HasAfter(const std::u16string& m, std::u16string_view letter, int32_t n) {
  return InStr(m, letter) > n;
}

// The fraction figures of a length text that carries joint digits in its
// decimals. x is read in single precision, the rest is done in double.
struct LengthFractions {
  explicit LengthFractions(std::u16string_view text) {
    const double d = NumberOrZero(text);
    const double x = static_cast<float>(d);
    F1 = x - Int(x + 0.00001);
    F2 = x - Int(d);
    T10 = RoundHalfEven(10 * x - Int(10 * x + 0.0001), 1);
    T2 = RoundHalfEven(x - Int(x + 0.0001), 2);
    E = x - RoundHalfEven(x + 0.00001, 0);
    G = d - RoundHalfEven(d, 1);
  }
  double F1, F2, T10, T2, E, G;
};

enum class PipeForm { Plain, One, S, Three, PF, RubberRing };

PipeForm ChoosePipeForm(const MaterialBuild& b) {
  const std::u16string& M = b.BodyMaterial;
  const std::u16string& code = b.CutCode;
  const LengthFractions f(b.LengthText);
  const bool joint3 = IsOneOf(code, {u"31", u"32", u"33"});
  if (IsOneOf(code, {u"VCS", u"KS"})) return PipeForm::RubberRing;
  if ((EndsWithAny(M, {u"KF", u"UF"}) && IsOneOf(code, {u"1", u"2", u"3"})) ||
      (ContainsAny(M, {u"KF", u"UF"}) && joint3))
    return PipeForm::PF;
  if (EndsWith(M, u"F") || IsOneOf(M, {u"SUS", u"SGP"}) || EndsWith(M, u"PE") ||
      (EndsWith(M, u"PN") && code == u"2F"))
    return PipeForm::Plain;
  if (Contains(M, u"GX") && IsOneOf(code, {u"1", u"4", u"6", u"7", u"34", u"36", u"37"})) {
    if ((code == u"34" && f.T10 > 0.3) ||
        (IsOneOf(code, {u"36", u"37"}) && f.T2 != 0.38 && (f.T10 >= 0.4 || f.T2 >= 0.4)))
      return PipeForm::One;
    return PipeForm::S;
  }
  const bool plainCodes = IsOneOf(code, {u"1", u"2", u"3", u"7", u"33", u"37"});
  if (Contains(M, u"NS-E") && plainCodes) return PipeForm::Plain;
  if (Contains(M, u"S50") && plainCodes) return PipeForm::S;
  if (Contains(M, u"NS") && Val(b.DiaText) >= 500 &&
      IsOneOf(code, {u"1", u"2", u"3", u"32", u"33", u"34"}))
    return PipeForm::One;
  if (ContainsAny(M, {u"PⅡ", u"S", u"GX"}) && IsOneOf(code, {u"2", u"3", u"31", u"32", u"33"})) {
    if (Contains(M, u"GX") && f.F1 <= 0.31 && joint3) {
      const int32_t after = Len(b.state.settings.ZAISITUNAME[1]) + 2;
      if (HasAfter(M, u"K", after) || HasAfter(M, u"A", after) || HasAfter(M, u"T", after))
        return PipeForm::S;
      return PipeForm::One;
    }
    if ((f.G < 0.03 && !ContainsAny(M, {u"S", u"P"}) && joint3) || HasAfter(M, u"K", 6) ||
        HasAfter(M, u"T", 6))
      return PipeForm::Three;
    if (Contains(M, u"NS-E")) return PipeForm::Plain;
    return PipeForm::One;
  }
  const int16_t display = b.state.settings.SUNNPOUHYOUZI;
  if (joint3 && f.F2 > 0.29 && ContainsAny(M, {u"K", u"T"}) && display == 0) return PipeForm::One;
  if (joint3 && f.E > 0.39 && ContainsAny(M, {u"K", u"T"}) && display == 1) return PipeForm::One;
  const double dia = FixedPointToDouble(ParseCellNumber(b.DiaText));
  if (((EndsWith(M, u"PN") && dia <= 400) || (EndsWith(M, u"PⅡ") && dia <= 350)) &&
      IsOneOf(code, {u"1", u"2", u"3", u"31", u"32", u"33"}))
    return PipeForm::One;
  return PipeForm::Three;
}

}  // namespace

void ComposePipeSizeText(MaterialBuild& b) {
  switch (ChoosePipeForm(b)) {
    case PipeForm::Plain: SizeMaterialDiaLength(b); break;
    case PipeForm::One: SizeMaterial1DiaLength(b); break;
    case PipeForm::S: SizeMaterialSDiaLength(b); break;
    case PipeForm::Three: SizeMaterial3DiaLength(b); break;
    case PipeForm::PF:
      b.table.Size[b.matRow] = b.BodyMaterial + u"-PF φ" + b.DiaText + u"×" + b.LengthText;
      break;
    case PipeForm::RubberRing: SizeRubberRingVinylDia(b); break;
  }
}

void ComposeFittingSizeText(MaterialBuild& b) {
  const AppState& s = b.state;
  const auto& Z = s.settings.ZAISITUNAME;
  if (b.RowKind != kKindZ) b.BodyMaterial = s.catalog.KindLabel[s.route.KindIndex[b.row]];
  const std::u16string& M = b.BodyMaterial;
  const std::u16string& D = b.DiaText;
  // The second dimension, "×" and LengthText, only when LengthText names a
  // figure: a piece without one (no branch size in its code, no length of its
  // own) shows its diameter alone, never a dangling "×" or "φ".
  const bool hasFigure = std::any_of(b.LengthText.begin(), b.LengthText.end(),
                                     [](char16_t c) { return c >= u'0' && c <= u'9'; });
  const std::u16string xL = hasFigure ? u"×" + b.LengthText : std::u16string();
  const std::u16string& code = b.RowCode;
  const std::u16string& mat = b.MaterialHere;
  const std::u16string plain = M + u" φ" + D + xL;
  const std::u16string castIron = Z[10] + u" φ" + D + xL;
  const std::u16string twoMaterials = Z[10] + u"×" + Z[8] + u" φ" + D + xL;
  std::u16string& size = b.table.Size[b.matRow];
  size = plain;
  if (IsOneOf(b.RowKind, {kKindR, kKindRG}) || mat == kMatSP) {
    size = IsOneOf(code, {u"VB", u"VF"}) ? M + u" " + D + u"A" : M + u" " + D + u"A" + xL;
  } else if (b.RowKind == kKindRP && IsOneOf(code, {u"H", u"HB"})) {
    size = plain;
  } else if (b.RowKind == kKindRP && StartsWithAny(code, {u"B", u"-B", u"TKB", u"KB"})) {
    size = u"BC φ" + D + xL;
  } else if (b.RowKind == kKindRP && StartsWith(code, u"J")) {
    size = u"SUS φ" + D + xL;
  } else if (IsOneOf(mat, {kMatHPPE, kMatDIP}) &&
             (IsOneOf(code, {u"PK", u"PGX", u"PNS", u"PS2"}) ||
              StartsWithAny(code, {u"PKK", u"PGXK", u"PNSK"}))) {
    size = twoMaterials;
  } else if (IsOneOf(mat, {kMatHPPE, kMatDIP, kMatVP}) &&
             (IsOneOf(code, {u"PV", u"VCT", u"T2K50"}) ||
              StartsWithAny(code, {u"PVK", u"VPK", u"CV2K", u"VC2K"}) ||
              ((code == u"PNSM" || StartsWithAny(code, {u"CPK", u"PCK"})) &&
               EndsWith(code, u"M")))) {
    const int32_t blank = InStr(size, u" ");
    size = Z[10] + u" " + (blank > 0 ? Mid(size, blank + 1) : std::u16string());
  } else if (b.RowKind == kKindP && IsOneOf(code, {u"PCKM", u"PNSM"})) {
    size = M + u" φ" + D + u"×φ50";
  } else if (IsOneOf(mat, {kMatHPPE, kMatVP}) && StartsWithAny(code, {u"PVSK", u"PCSK"})) {
    size = twoMaterials;
  } else if (IsOneOf(code, {u"A1", u"A2"})) {
    size = plain;
  } else if ((StartsWith(code, u"SLT") && !StartsWith(code, u"SLTU")) ||
             StartsWithAny(code, {u"SLFT", u"SLK", u"NFT", u"NT"})) {
    size = castIron;
  } else if (b.RowKind == kKindTV && StartsWithAny(code, {u"T", u"K"})) {
    size = plain;
  } else if (mat == kMatVP && (StartsWithAny(code, {u"HF", u"CVK", u"DVK", u"VCK", u"T1K", u"K",
                                                    u"T", u"FT", u"DT", u"CAK", u"CV2K"}) ||
                               code == u"VAK" || EndsWith(code, u"M"))) {
    size = castIron;
  } else if (mat == kMatHPPE && EndsWith(code, u"M")) {
    size = castIron;
  } else if (mat == kMatDIP && EndsWith(code, u"M") &&
             (StartsWithAny(code, {u"K", u"T", u"FT", u"DT", u"CVK", u"DVK", u"CPK"}) ||
              code == u"VCT")) {
    size = castIron;
  } else if (b.RowKind == kKindP && IsOneOf(code, {u"2", u"4"})) {
    size = M + u"-EF φ" + D + xL;
  } else if (StartsWith(code, u"VCK")) {
    size = castIron;
  } else if (code == u"VCS") {
    size = ((mat == kMatDIP || b.RowKind == kKindV) ? Z[5] : Z[6]) + u" φ" + D;
  }
}

void ApplyRestraintRemark(MaterialBuild& b) {
  MaterialTable& t = b.table;
  const int32_t m = b.matRow;
  const std::u16string& name = t.Name[m];
  if (ContainsAny(name, {u"直", u"甲"}) || (Contains(name, u"乙") && !Contains(name, u"乙字")) ||
      ContainsAny(name, {u"補", u"接", u"押", u"空気", u"EF", u"ＥＦ"}) ||
      (Contains(name, u"消火") && !Contains(name, u"ﾒｶ")))
    return;
  const RouteTable& r = b.state.route;
  const int32_t restraint = r.Restraint[b.row];
  const int16_t category = r.Category[b.row];
  const std::u16string& code = b.RowCode;
  auto writeRemark = [&] { t.Remark[m] = MaterialRemarkText(b.state, b.row, b.PartKey, 1); };
  if (b.MaterialHere == kMatVP && restraint >= 1) {
    const bool castIron =
        (StartsWith(code, u"K") && code != u"KS") || StartsWith(code, u"NK") || category == 2 ||
        (category == 3 && !StartsWithAny(code, {u"B", u"-B", u"NB"})) ||
        IsOneOf(code, {u"D", u"VC", u"CV", u"VCM", u"CVM", u"VCL", u"CV1", u"NTU", u"NT1"}) ||
        StartsWith(code, u"T");
    if (castIron) {
      const int32_t phi = InStr(t.Size[m], u"φ");
      t.Size[m] =
          b.state.settings.ZAISITUNAME[10] + u" " + (phi > 0 ? Mid(t.Size[m], phi) : t.Size[m]);
      if (EndsWith(code, u"M")) writeRemark();
      b.variant = 0;
    } else if (StartsWith(code, u"N")) {
      b.variant = 0;
    } else if (EndsWith(code, u"M") || IsOneOf(code, {u"PV", u"VCT", u"CV1", u"CV2"})) {
      writeRemark();
    }
    return;
  }
  if ((b.RowKind == kKindZ && code == u"VV" && !IsOneOf(b.PartKey, {u"VCE", u"VCZE"})) ||
      (b.RowKind == kKindRP && restraint >= 1) || StartsWith(code, u"SL"))
    return;
  if (b.RowKind == kKindP && restraint >= 1 && restraint < 4 && !t.Size[m].empty() &&
      Contains(t.Size[m], u"φ") && !IsOneOf(code, {u"PVPM", u"PNSM"}) &&
      !StartsWithAny(code, {u"PVSK", u"PCSK"})) {
    writeRemark();
  } else if (IsOneOf(b.RowKind, {kKindGX, kKindNE, kKindNS}) && code == u"S") {
    b.variant = 0;
  } else if (b.MaterialHere == kMatDIP && restraint >= 1 && restraint < 4 &&
             (EndsWith(code, u"M") ||
              IsOneOf(code, {u"VC", u"T2K50", u"VCS", u"VCT", u"CV1", u"CV2", u"CV2K"}) ||
              StartsWithAny(code, {u"VCK", u"VC2K"}))) {
    writeRemark();
  }
}

}  // namespace sayanami
