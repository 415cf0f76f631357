#include "codes/element_category.h"

#include <optional>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "codes/row_memo.h"

namespace sayanami {

using code_match::Contains;
using code_match::Head;
using code_match::InList;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// The longer lists of codes the rules test against, kept as constants (see
// InList).
constexpr std::u16string_view kBendCodes[] = {u"5N",  u"B5",  u"SLU5", u"N5",  u"NB5", u"NBO5",
                                              u"5M",  u"S5M", u"O5",   u"SS5", u"US5", u"UU5",
                                              u"FS5", u"FU5", u"FF5",  u"U5",  u"5R"};
constexpr std::u16string_view kTeeExemptCodes[] = {u"T4", u"T3",   u"NTU",  u"UT",  u"TM", u"VCT",
                                                   u"TE", u"TUO",  u"TULM", u"TUM", u"TU", u"T2",
                                                   u"4F", u"SLT1", u"NT1",  u"T1"};
constexpr std::u16string_view kIronSocketCodes[] = {
    u"TULM", u"TUM", u"TUO",  u"CA",    u"CAM", u"SLTU", u"CV", u"CVM", u"CVLM", u"VC",
    u"VCM",  u"VCL", u"VCLM", u"VC50M", u"CV1", u"VC1",  u"PC", u"PCM", u"PDM",  u"PC50M"};
constexpr std::u16string_view kPvcSocketCodes[] = {
    u"RS",  u"D",    u"VCM",  u"VAS", u"VC",    u"CV",  u"CVM", u"VCL",
    u"VS",  u"VSM",  u"VSL",  u"VA",  u"VAM",   u"NRS", u"NTU", u"DM",
    u"DLM", u"CVLM", u"VCLM", u"PVM", u"VC50M", u"CV1", u"VC1"};
constexpr std::u16string_view kSocketSpigotCodes[] = {
    u"PCT2K50M", u"VCS", u"VCT",  u"CV2",  u"CV2M", u"VC2M", u"VC2LM",   u"VC2",
    u"KS",       u"PV",  u"PVPM", u"PVSM", u"PCS",  u"PCSM", u"CPT2K50M"};
constexpr std::u16string_view kNotBranchCodes[] = {
    u"UA",   u"UHS", u"UNS", u"US2", u"UR",  u"UG", u"-U11", u"-U22", u"-U45",
    u"-U90", u"U11", u"U22", u"U45", u"U90", u"UH", u"UKF",  u"UK"};
constexpr std::u16string_view kNotReversedBranchCodes[] = {
    u"-UA", u"-UHS", u"-UNS", u"-UK",  u"-UKF", u"-US2", u"-UR",
    u"-UG", u"-UH",  u"-U11", u"-U22", u"-U45", u"-U90"};

// Cut pipes that the class code marks as short pipes.
std::u16string RefineCutPipe(int16_t classCode, std::u16string cut) {
  if (classCode == 6 || classCode == 7) return std::u16string(kCatShortPipe2);
  if (classCode == 8) return std::u16string(kCatShortPipe);
  return cut;
}

// The category worked out from the rules, in their order.
std::u16string WorkOutCategory(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string& stored = t.ItemCode[row];
  // 1. No code, no category.
  if (stored.empty()) return u"";

  // The code is judged without the reversal mark (one leading "-" only).
  const std::u16string_view C = StartsWith(stored, u"-") ? std::u16string_view(stored).substr(1)
                                                         : std::u16string_view(stored);
  const std::u16string_view L2 = Head(C, 2);
  const std::u16string_view L3 = Head(C, 3);
  // The kind and the material are derived only when a rule asks for them:
  // most rows are settled by the first rules, and both are pure functions of
  // the table, so asking later gives the same answer.
  std::optional<std::u16string> kind, material;
  auto K = [&]() -> const std::u16string& {
    if (!kind) kind = NormalizedPipeKind(state, row, 0);
    return *kind;
  };
  auto M = [&]() -> const std::u16string& {
    if (!material) material = RowMaterial(state, row, 0);
    return *material;
  };
  const int16_t cc = t.ClassCode[row];

  // Stainless steel lists its pipes as the steel kinds do in every data set;
  // the water-service one names its material WGP, as it does the lined steel
  // pipe, whose "2" is a cut pipe.
  auto steelPipes = [&]() { return M() == u"SP" || K() == kKindSS; };
  // 2. Straight pipe.
  if (C == u"1" || (IsOneOf(C, {u"1F", u"1R"}) && K() == u"PN") ||
      (IsOneOf(C, {u"1N", u"1R", u"1F"}) && steelPipes()) || (C == u"4" && M() == u"HPPE"))
    return std::u16string(kCatStraight);
  // 3. Second straight-pipe category: steel, R group (with the short pipe
  // 6 of the kinds RG and RP), flanged and polyethylene.
  if ((C == u"2" && (steelPipes() || M() == u"R" || K() == u"F")) || (C == u"5" && K() == u"PE") ||
      (IsOneOf(C, {u"3", u"4", u"5", u"F"}) && M() == u"R") ||
      (C == u"6" && IsOneOf(K(), {u"RG", u"RP"})))
    return std::u16string(kCatStraight2);
  // 4. Cut pipe, first kind.
  if ((C == u"US" && K() == u"TO") || (C == u"2" && K() != u"F" && M() != u"SP" && M() != u"R") ||
      (C == u"3" && (steelPipes() || K() == u"F")) || (C == u"4" && K() == u"GX"))
    return RefineCutPipe(cc, std::u16string(kCatFirstCut));
  // 5. Cut pipe, second kind.
  if ((C == u"3" && !IsOneOf(K(), {u"F", u"SP", u"NC", u"SS", u"RP"}) && M() != u"R") ||
      (IsOneOf(C, {u"6", u"7"}) && IsOneOf(K(), {u"NE", u"GX", u"S5"})))
    return RefineCutPipe(cc, std::u16string(kCatSecondCut));
  // 6. Bend: an angle inside the code, or one of the 5-degree codes.
  if ((Contains(C, u"45") && !Contains(C, u"450")) ||
      (Contains(C, u"90") && !Contains(C, u"900")) || Contains(C, u"22") ||
      (Contains(C, u"11") && !Contains(C, u"1100")) || (C == u"5" && M() != u"R") ||
      InList(C, kBendCodes))
    return std::u16string(kCatBend);
  // 7. Short pipe.
  if (IsOneOf(C, {u"4N", u"4", u"4R"}) && M() != u"HPPE" && K() != u"GX" && M() != u"R")
    return std::u16string(kCatShortPipe);
  // 8, 9. Short pipes at the FR and TO marker rows.
  const bool markerShort = IsOneOf(C, {u"US", u"SS", u"UU", u"FS", u"FU", u"FF"});
  if (markerShort && K() == u"FR") return std::u16string(kCatFrShortPipe);
  if (markerShort && K() == u"TO") return std::u16string(kCatToShortPipe);
  // 10. Reducer.
  if ((L2 == u"NS" && M() == u"WGP") || (L2 == u"PS" && M() == u"WPP") ||
      (L2 == u"WS" && M() == u"WVP") || IsOneOf(L3, {u"PVK", u"VPK", u"CPK", u"PCK"}) ||
      (Contains(C, u"K") && !Contains(C, u"UKF") && !Contains(C, u"UK") && !Contains(C, u"TK") &&
       !Contains(C, u"KS") && C != u"PK" && !IsOneOf(K(), {u"P2", u"P1", u"Z"})) ||
      (Contains(C, u"US") && !IsOneOf(K(), {u"P2", u"P1", u"Z", u"P", u"FR", u"TO", u"PN"})) ||
      (Contains(C, u"SU") && !Contains(C, u"HS") && K() != u"Z") ||
      (Contains(C, u"N") && K() == u"PE") || C == u"PNSM")
    return std::u16string(kCatReducer);
  // 11. Tee.
  {
    const bool exempt = IsOneOf(L3, {u"T2S", u"T2K", u"T2M", u"T1K", u"T1S", u"T1L", u"T1M"}) ||
                        IsOneOf(L2, {u"TB", u"TN"}) || InList(C, kTeeExemptCodes);
    if ((Contains(C, u"T") && K() != u"Z" && !exempt) ||
        (IsOneOf(L2, {u"HT", u"DT", u"HF"}) && M() == u"VP") ||
        (IsOneOf(L2, {u"DT", u"UT", u"HF"}) && K() == u"P") ||
        (Contains(C, u"Y") && K() == u"PE") || Contains(C, u"+") || Contains(C, u"HF"))
      return std::u16string(kCatTee);
  }
  // 12. Collar.
  if (C == u"TU" && M() == u"DIP") return std::u16string(kCatCollar);
  // 13. Socket.
  if ((K() == u"GP" && C == u"RS") || (M() == u"DIP" && InList(C, kIronSocketCodes)) ||
      (M() == u"VP" && InList(C, kPvcSocketCodes)) ||
      (K() == u"P" && IsOneOf(C, {u"D", u"PS", u"PSM", u"PC", u"PCM", u"PVM", u"PDM", u"PC50M"})) ||
      (IsOneOf(K(), {u"RG", u"R"}) && IsOneOf(C, {u"VS", u"D", u"VA"})) ||
      (K() == u"RP" && IsOneOf(C, {u"VS", u"VC", u"VA"})))
    return std::u16string(kCatSocket);
  // 14. S-bend.
  if (Contains(C, u"SB")) return std::u16string(kCatSBend);
  // 15. Socket-and-spigot piece.
  if (InList(C, kSocketSpigotCodes)) return std::u16string(kCatSocketSpigot);
  // 16. Double-spigot piece.
  if (IsOneOf(C, {u"PS2", u"PGX", u"PK", u"PNS"})) return std::u16string(kCatDoubleSpigot);
  // 17. Split tee.
  if (Contains(C, u"WT") && K() == u"Z") return std::u16string(kCatSplitTee);
  // 18. Flexible pipe.
  if (Contains(C, u"J") && K() == u"Z") return std::u16string(kCatFlexible);
  // 19. Gate valve.
  if ((StartsWith(C, u"V") && !Contains(C, u"WT") && K() == u"Z") ||
      (IsOneOf(C, {u"VB", u"V", u"VP"}) && K() == u"RP") ||
      (IsOneOf(C, {u"VF", u"VB"}) && IsOneOf(K(), {u"RG", u"R"})))
    return std::u16string(kCatValve);
  // 20. Pressure-reducing valve and the other valve fittings.
  if (K() == u"Z" && IsOneOf(C, {u"GV", u"CV", u"ST", u"M", u"FA", u"FAU", u"FAS", u"HV", u"H"}))
    return std::u16string(kCatReducingValve);
  // 21. Branch.
  {
    const bool beginsU = StartsWith(C, u"U") || StartsWith(C, u"-U");
    if ((beginsU && !IsOneOf(L2, {u"UF", u"UT", u"UU", u"US"}) && !InList(C, kNotBranchCodes)) ||
        ((IsOneOf(L3, {u"-UD", u"-UH", u"-UO", u"-UU"}) || L2 == u"-U") &&
         !IsOneOf(L3, {u"-UF", u"-UU", u"-UT", u"-US"}) && !InList(C, kNotReversedBranchCodes)) ||
        ((L3 == u"-NU" || L2 == u"NU") && IsOneOf(K(), {u"HV", u"V"})) ||
        (beginsU && K() == u"P") || (C == u"S" && K() == u"PE") || IsOneOf(C, {u"-U", u"U"}))
      return std::u16string(kCatBranch);
  }
  // 22. Flanged branch; "FB75" and "FB75M" end the search with no category.
  {
    const bool plain =
        ((StartsWith(C, u"F") && !IsOneOf(K(), {u"GP", u"PE"})) || (L2 == u"FB" && M() == u"DIP") ||
         IsOneOf(L2, {u"FD", u"FH", u"FO", u"FM", u"NF", u"FA", u"FF", u"FU"})) &&
        L3 != u"NFT" && !IsOneOf(L2, {u"FJ", u"FT"}) && !IsOneOf(C, {u"FAS", u"FAU", u"FA"});
    const bool reversed =
        (IsOneOf(L3, {u"-FD", u"-FF", u"-FH", u"-FO", u"-FU", u"-FA"}) || L2 == u"-F") &&
        Head(C, 4) != u"-NFT" && !IsOneOf(L3, {u"-FB", u"-FJ", u"-FT"}) &&
        !IsOneOf(C, {u"-FAS", u"-FAU", u"-FA"});
    if (plain || (L2 == u"AF" && L3 != u"AFT") || reversed ||
        (C == u"F" && !IsOneOf(K(), {u"GP", u"PE"})) || C == u"-F")
      return IsOneOf(C, {u"FB75", u"FB75M"}) ? std::u16string() : std::u16string(kCatFlangedBranch);
  }
  // 23. Cap.
  if ((K() == u"GP" && C == u"P") || IsOneOf(C, {u"BM", u"B", u"SM"}))
    return std::u16string(kCatCap);
  // 24. Plug.
  if (C == u"S" || (C == u"C" && K() == u"PE")) return std::u16string(kCatPlug);
  // 25. Jointing material.
  if (C == u"RF" && K() == u"Z") return std::u16string(kCatJointPiece);
  // 26. Short pipe no. 1.
  if (L3 == u"T1K" ||
      ((cc == 11 || cc == 12) && !Contains(C, u"JFU") && !Contains(C, u"WT") &&
       !Contains(C, u"T4") && !Contains(C, u"T2") && !IsOneOf(C, {u"A1", u"FAU"})) ||
      (C == u"T1" && !IsOneOf(K(), {u"RG", u"R"})) || (C == u"T3" && K() != u"RP") ||
      IsOneOf(C, {u"T1SM", u"T1LM", u"SLT1", u"NT1", u"T1S", u"T1L", u"T1M"}))
    return std::u16string(kCatShortPipe1);
  // 27. Short pipe no. 2.
  if (IsOneOf(L3, {u"T2K", u"T2M"}) ||
      ((cc == 6 || cc == 7) && !Contains(C, u"JFS") && !Contains(C, u"WT") && !Contains(C, u"T1") &&
       !IsOneOf(C, {u"A2", u"FAS"})) ||
      (C == u"T1" && IsOneOf(K(), {u"RG", u"R"})) || (C == u"PF" && K() == u"P") ||
      (C == u"T3" && K() == u"RP") || IsOneOf(C, {u"T4", u"T2S", u"T2"}))
    return std::u16string(kCatShortPipe2);
  // 28. Liner.
  if (C == u"R" && IsOneOf(K(), {u"S2", u"NS", u"GX", u"NE", u"S5"}))
    return std::u16string(kCatLiner);
  // 29. No rule matched.
  return u"";
}

}  // namespace

std::u16string RowElementCategory(const AppState& state, int32_t row) {
  RowCategoryMemo::Entry& e = RememberedRow(state, row);
  if (!e.category) e.category = WorkOutCategory(state, row);
  return *e.category;
}

bool IsSBendLegCode(std::u16string_view code) {
  if (code.empty() || code[0] != u'W') return false;
  for (const char16_t c : code.substr(1))
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool IsSBendShapeCode(std::u16string_view bend) {
  // Most rows have no code at all.
  if (bend.empty() || bend.size() > 3) return false;
  return IsOneOf(bend, {u"U", u"D", u"UF", u"UB", u"DF", u"DB", u"FW", u"DFW", u"UFW", u"BW",
                        u"DBW", u"UBW", u"SF", u"SB", u"SW", u"SU", u"W"});
}

bool IsSBendBackCode(std::u16string_view bend) { return IsOneOf(bend, {u"B", u"DB", u"UB"}); }

bool IsSBendWeldedCode(std::u16string_view bend) {
  return bend.find(u'W') != std::u16string_view::npos;
}

}  // namespace sayanami
