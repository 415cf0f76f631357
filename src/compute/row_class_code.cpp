/*
 * Works out a single class number for a route row and stores it in the row's ClassCode.
 * ClassifyRow collects the item code, category, kind, material, groove class and signed diameter,
 * and ClassOf uses them to pick one rule group. Within a group the tests run from top to bottom
 * and the first match wins, so moving a test changes the result of codes that match more than one.
 * Many results come in pairs, chosen by the sign of the diameter. ZRule serves as a late step of
 * several groups and is also a group of its own.
 */
#include "compute/row_class_code.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/materials.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::EndsWith;
using code_match::StartsWithAny;

namespace {

// Everything the class rules look at, read once.
struct ClassInputs {
  // A view into the row's stored ItemCode, as K is into PipeKind: neither string may be changed
  // while these inputs are in use.
  std::u16string_view C;  // code without one leading "-"
  std::u16string E;       // element category
  std::u16string_view K;  // stored pipe kind
  std::u16string M;       // material
  std::u16string G;       // groove class
  // Zero counts as neither direction, so P and N both give their second value. N(6, 7) is
  // therefore not the same as P(7, 6): at 0 the first gives 7, the second 6.
  double D = 0;           // signed diameter: the orientation
  bool class1 = false;    // a hydrant or air-valve attachment code

  // The first value when the fitting faces forward (D > 0), else the second.
  int P(int a, int b) const { return D > 0 ? a : b; }
  // The first value when the fitting faces backward (D < 0), else the second.
  int N(int a, int b) const { return D < 0 ? a : b; }
};

// The rows whose kind follows their fitting (kind "Z").
int ZRule(const ClassInputs& in) {
  // Callers with rules of their own come here only after those found nothing, so a kind "Z" row
  // can already have its class from the tests above the call.
  const std::u16string_view C = in.C;
  const std::u16string& E = in.E;
  if (Contains(C, u"US") || IsOneOf(C, {u"VK", u"VN", u"VG", u"VS5", u"VE"})) return in.P(1, 2);
  // Split tees: where the first outlet letter sits tells the outlet's joint.
  if (E == kCatSplitTee) {
    // Positions count from 0 and only the first occurrence is looked at: "ABCDKU" has KU at 4 and
    // gives 1 or 2, "ABCKU" has it at 3 and goes on.
    const size_t ku = C.find(u"KU");
    const size_t nu = C.find(u"NU");
    if ((ku != std::u16string_view::npos && ku >= 4) ||
        (nu != std::u16string_view::npos && nu >= 4))
      return in.P(1, 2);
    // Returning 0 here keeps such a tee from the next test, which gives 6 or 7 to every split tee
    // still undecided.
    const size_t s = C.find(u"S");
    if (s != std::u16string_view::npos && s >= 4) return 0;
  }
  if (Contains(C, u"FS") || IsOneOf(C, {u"H", u"FAS", u"3"}) || E == kCatSplitTee)
    return in.P(6, 7);
  // Tested before "FU" and "FF" because a code can hold both: "FUU" gets 3 here, not 11 or 12.
  if (Contains(C, u"UU") || IsOneOf(C, {u"VNU", u"VPU", u"VS", u"VV", u"VGU", u"VEU"})) return 3;
  if (Contains(C, u"FU") || C == u"FAU") return in.P(11, 12);
  if (Contains(C, u"FF") ||
      IsOneOf(C, {u"FJ", u"V", u"HV", u"FA", u"GV", u"CV", u"ST", u"M", u"4", u"RF"}))
    return 8;
  return 0;
}

int DuctileGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  const std::u16string& E = in.E;
  const std::u16string_view K = in.K;

  // Settled first, since the category and prefix tests below could otherwise still give some of
  // these rows a class.
  if (C == u"3" || (IsOneOf(K, {u"GX", u"NE", u"S5"}) && IsOneOf(C, {u"6", u"7"})) ||
      E == kCatDoubleSpigot || C == u"PGX")
    return 0;

  // The exceptions are left for later tests: TU and TUO get 3, T1K codes 11 or 12. A "T2" in a
  // short-pipe category can likewise reach the 6 or 7 test, while any other "T2" is taken here.
  const bool socketSpigotTees = StartsWith(C, u"T") && !IsOneOf(C, {u"TU", u"TUO"}) &&
                                !StartsWithAny(C, {u"T1K", u"T2K"}) && !EndsWith(C, u"M") &&
                                !IsOneOf(E, {kCatShortPipe1, kCatShortPipe2});
  // Code "B" of kind NS passes up to and including 450 in either direction. At 500 or -500 no code
  // test below takes it, and only its category can still give it a class.
  if (IsOneOf(E, {kCatStraight, kCatSocketSpigot}) ||
      IsOneOf(C, {u"2",     u"T2K50",  u"90",  u"45",   u"22",   u"11",   u"5",     u"U",
                  u"-U",    u"R",      u"UUF", u"US2",  u"UKF",  u"UK",   u"UNS",   u"BM",
                  u"FBM",   u"BFDM",   u"HSU", u"AHSU", u"SL45", u"SL22", u"CV2KM", u"CV2K",
                  u"VC2KM", u"VC2KLM", u"PL",  u"PNSM", u"PCPM"}) ||
      StartsWithAny(C, {u"+", u"US", u"SU", u"AFT", u"HF", u"PCSK"}) || socketSpigotTees ||
      (Contains(C, u"SB") && !Contains(C, u"SBU")) ||
      (StartsWith(C, u"FT") && !EndsWith(C, u"M")) ||
      (in.class1 && !StartsWith(C, u"U") && !Contains(C, u"SL") && !Contains(C, u"M")) ||
      (C == u"B" && K != u"NS") || (C == u"B" && K == u"NS" && std::fabs(in.D) <= 450) ||
      Contains(C, u"HB") || Contains(C, u"HU") || (K == u"GX" && C == u"4") ||
      (K == u"NE" && C == u"UT")) {
    // These codes take the pair swapped: a diameter of 100 gives 2 and -100 gives 1, where the
    // other codes of this test give 1 and 2.
    if (StartsWith(C, u"PCSK") || IsOneOf(C, {u"PCS", u"PCSM", u"PCPM"})) return in.P(2, 1);
    return in.P(1, 2);
  }

  // Broad prefixes and endings are acceptable here only because the test above has already taken
  // its own codes: "CV2KM" ends in M and "SL45" contains SL, yet both have returned 1 or 2.
  if (E == kCatSocket ||
      IsOneOf(C, {u"U90",  u"U45", u"U22", u"U11", u"-U90", u"-U45",  u"-U22",  u"-U11",
                  u"HT",   u"HTF", u"TU",  u"TUM", u"TULM", u"TUO",   u"VC",    u"VCL",
                  u"CV1",  u"CV",  u"CVL", u"CVM", u"CVLM", u"CV45M", u"CV90M", u"VCM",
                  u"VCLM", u"K50", u"PC",  u"PCM", u"PDM",  u"PCKM",  u"PC45M", u"PC90M"}) ||
      StartsWithAny(C, {u"R", u"W", u"VCK", u"CVK", u"DVK", u"SBU", u"CA", u"CPK", u"PCK"}) ||
      (IsOneOf(K, {u"T", u"NE"}) &&
       (StartsWithAny(C, {u"K", u"UT", u"UFT"}) || IsOneOf(C, {u"UA", u"UH", u"UHS"}))) ||
      (Contains(C, u"SL") && C != u"SLT1") ||
      (EndsWith(C, u"M") && C != u"BM" && !StartsWith(C, u"T1") &&
       !IsOneOf(E, {kCatBranch, kCatFlangedBranch})))
    return 3;

  // Takes the U codes left over; "U90" and its like, and "UT" of kind T, have already returned 3.
  if (StartsWithAny(C, {u"U", u"-U"})) return in.P(1, 2);
  if (K == u"Z") return ZRule(in);
  if (IsOneOf(C, {u"T2", u"T4", u"A2", u"F", u"-F", u"NF", u"FM"}) || E == kCatFlangedBranch)
    return in.P(6, 7);
  if (E == kCatShortPipe1 || StartsWith(C, u"T1K") || C == u"A1") return in.P(11, 12);
  if (K == u"PN" && (C == u"2F" || StartsWith(C, u"K"))) return 8;
  return 0;
}

int FlangeRules(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  const std::u16string& E = in.E;
  // Must precede the test for 8, whose "T" prefix would also take every T1K code.
  if (E == kCatShortPipe1 || StartsWith(C, u"T1K")) return in.P(11, 12);
  // "FF" and "4F" are kept out of the ending test so that they reach the test for 8.
  if (IsOneOf(C, {u"2", u"3", u"3P", u"F", u"-F", u"NF", u"FM"}) ||
      StartsWithAny(C, {u"2FT", u"FS"}) || E == kCatFlangedBranch ||
      (EndsWith(C, u"F") && !IsOneOf(C, {u"FF", u"4F"})))
    return in.P(6, 7);
  // With a negative diameter "R" gives 6, otherwise 7; "S" and "DR" below give the opposite, 7 and
  // then 6.
  if (IsOneOf(C, {u"R", u"R7"})) return in.N(6, 7);
  if (IsOneOf(C, {u"S", u"DR"})) return in.N(7, 6);
  if (IsOneOf(C, {u"1", u"1N", u"4", u"4N", u"4P", u"90", u"45", u"90N", u"45N", u"907", u"457",
                  u"L90", u"Y45", u"4F", u"HT", u"B1", u"B1S2", u"FA"}) ||
      StartsWithAny(C, {u"3FT", u"T", u"K", u"FF"}) || in.class1)
    return 8;
  if (IsOneOf(C, {u"T1", u"A1"})) return in.P(11, 12);
  // Forward gives 12 here, while ZRule gives 11 for a code containing "FU". This test stands
  // first, so it also decides for kind "Z".
  if (StartsWith(C, u"FU")) return in.P(12, 11);
  if (in.K == u"Z") return ZRule(in);
  // Has to come before the next test, whose "VC" prefix would turn "VCS" and "VC2M" into 3.
  if (IsOneOf(C, {u"VCS", u"KS", u"VC2M", u"VC2LM", u"VC2KM", u"VC2KLM"})) return in.P(1, 2);
  if (E == kCatSocket || StartsWithAny(C, {u"VC", u"CV", u"DV", u"PC", u"CP", u"CA"})) return 3;
  return 0;
}

int FlangeGroup(const ClassInputs& in) {
  // The rules run first and may be overruled: "TR" of kind NC gets 8 from its "T" prefix but ends
  // as 5. "R" and "DR" keep their directional result.
  const int value = FlangeRules(in);
  // NC reducers and branches take their own class whatever the rules said.
  if (in.K == u"NC" &&
      ((EndsWith(in.C, u"R") && !IsOneOf(in.C, {u"R", u"DR"})) || StartsWith(in.C, u"U")))
    return 5;
  return value;
}

int PvcGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  const std::u16string& E = in.E;
  const std::u16string_view K = in.K;
  const bool water = in.M == u"WVP";

  if (IsOneOf(C, {u"3", u"DR", u"SS"})) return 0;

  // A plain "B" or "SB" code of kind TV or HTV is held back from the prefix test here and gets 3
  // from the next one, unless its category is a branch. "US" codes of material WVP also pass on,
  // to the "U" prefix there.
  if (IsOneOf(C, {u"1",      u"2",    u"S",     u"KS",  u"VCS", u"CV2",   u"VC2",
                  u"CV2M",   u"VC2M", u"VC2LM", u"VAS", u"VCT", u"CV2KM", u"VC2KM",
                  u"VC2KLM", u"PVPM", u"PVSM",  u"PV",  u"B1M", u"B2M"}) ||
      (StartsWith(C, u"US") && !water) ||
      StartsWithAny(C, {u"NUS", u"NBO", u"PVSK", u"FB", u"BF", u"T2K", u"CV2K"}) ||
      (StartsWithAny(C, {u"B", u"SB"}) && !IsOneOf(K, {u"TV", u"HTV"})) || E == kCatBranch ||
      Contains(C, u"HB") || (water && C == u"MVAS")) {
    if (IsOneOf(C, {u"PVPM", u"PVSM", u"PV"}) || StartsWith(C, u"PVSK")) return in.P(2, 1);
    // Gives 35 forward and 36 otherwise; "VAS" of another material stays at 1 or 2.
    if (water && IsOneOf(C, {u"VAS", u"MVAS"})) return in.P(1, 2) + 34;
    return in.P(1, 2);
  }

  if (E == kCatSocket ||
      (StartsWith(C, u"T") && !StartsWithAny(C, {u"T1K", u"T2K"}) &&
       !IsOneOf(E, {kCatShortPipe1, kCatShortPipe2, kCatFlangedBranch})) ||
      StartsWithAny(C, {u"K", u"FT", u"DT", u"HF", u"B", u"SB", u"HT", u"HFT", u"CVK", u"DVK",
                        u"VCK", u"VA", u"U", u"-U", u"AN", u"PVK", u"VPK"}) ||
      IsOneOf(C, {u"90",  u"45",  u"22",  u"11",   u"5",    u"RS",   u"D",    u"DM",    u"DLM",
                  u"VC",  u"CV",  u"VCM", u"CVM",  u"VCL",  u"VCLM", u"CVLM", u"CV45M", u"CV90M",
                  u"CV1", u"VS",  u"VSM", u"VSL",  u"VSS",  u"VSSM", u"UU",   u"90M",   u"45M",
                  u"22M", u"11M", u"5M",  u"S90M", u"S45M", u"S22M", u"S11M", u"S5M",   u"VV"}) ||
      in.class1 || Contains(C, u"HU") ||
      (StartsWith(C, u"N") && !IsOneOf(C, {u"NT1", u"NU", u"NF"}) &&
       !StartsWithAny(C, {u"NSU", u"NBO"}) && E != kCatFlangedBranch) ||
      (StartsWith(C, u"PV") && C != u"PV") ||
      (water && (IsOneOf(C, {u"CO", u"WS"}) || StartsWithAny(C, {u"WT", u"WL", u"FWS", u"ZWL"})))) {
    // Gives 37 forward and 38 otherwise, and only for kinds TV and HTV; the same codes of other
    // kinds get 3.
    if (water && IsOneOf(K, {u"TV", u"HTV"}) &&
        (C == u"WS" || StartsWithAny(C, {u"WL", u"FWS", u"ZWL"})))
      return in.P(1, 2) + 36;
    return 3;
  }

  if (IsOneOf(C, {u"F", u"-F", u"NF", u"FM"}) || E == kCatFlangedBranch) return in.P(6, 7);
  if (IsOneOf(C, {u"R7", u"R"})) return in.N(6, 7);
  if (E == kCatShortPipe1 || StartsWith(C, u"T1K")) return in.P(11, 12);
  if (K == u"Z") return ZRule(in);
  return 0;
}

int PolyethyleneGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  const std::u16string& E = in.E;
  const std::u16string_view K = in.K;
  const bool water = in.M == u"WPP";

  if ((C == u"S" && K == u"PE") || C == u"PEN" || E == kCatDoubleSpigot) return 0;

  if (IsOneOf(C, {u"VA", u"VAM", u"PV", u"BM", u"B", u"2", u"4", u"PVPM", u"PCPM", u"PNSM",
                  u"CPT2K50M", u"PCT2K50M", u"PEU"}) ||
      (C == u"S" && K != u"PE") ||
      (Contains(C, u"O") && !IsOneOf(E, {kCatFlangedBranch, kCatBranch})) || Contains(C, u"YS") ||
      Contains(C, u"SBS") || Contains(C, u"HB") ||
      (Contains(C, u"NS") && E != kCatDoubleSpigot && !StartsWith(C, u"PNSK")) ||
      StartsWithAny(C, {u"BF", u"PCSK", u"PVSK", u"FB"}) ||
      (C == u"PGX" && E != kCatDoubleSpigot) || IsOneOf(E, {kCatSocketSpigot, kCatBranch}) ||
      (K == u"PE" && IsOneOf(C, {u"45", u"22", u"11", u"C"})) || (water && C == u"PC")) {
    // Matching the test above is not enough for a branch: without an "M" in its code it gets 0
    // unless its kind is PE. This must stay ahead of the returns below.
    if (E == kCatBranch && !Contains(C, u"M") && K != u"PE") return 0;
    if (IsOneOf(C, {u"PEU", u"PCS", u"PCSM", u"PCPM", u"PVPM", u"PVSM", u"PV"}) ||
        StartsWithAny(C, {u"PCSK", u"PVSK"}))
      return in.P(2, 1);
    // 41 and 39 do not depend on direction, unlike the pair 42 and 43 used further down.
    if (water && IsOneOf(C, {u"B", u"BM"})) return 41;
    if (water && IsOneOf(C, {u"O", u"OL", u"OM"})) return 39;
    return in.P(1, 2);
  }

  if (E == kCatShortPipe1 || StartsWith(C, u"T1K")) return in.P(11, 12);

  // "FM" is kept out of the "M" ending so that it can reach the 6 or 7 test below.
  if (E == kCatSocket ||
      IsOneOf(C, {u"PS", u"90", u"45", u"22", u"11", u"D", u"AD", u"HD", u"AAD", u"AHD", u"5",
                  u"VPU"}) ||
      StartsWithAny(C, {u"SBU", u"TU", u"FTU", u"VT"}) ||
      (EndsWith(C, u"M") && !IsOneOf(C, {u"BM", u"T1M", u"FM", u"HF75PM", u"CPT2K50M"}) &&
       !IsOneOf(E, {kCatBranch, kCatFlangedBranch})) ||
      (water && (C == u"FR" || StartsWithAny(C, {u"PS", u"T", u"B90", u"B60", u"W"})))) {
    // The same code differs by material: a "90" gives 3 for HPPE but 1 or 2 for WPP. WPP codes
    // starting "B90" or "B60", and "W", give 42 or 43.
    if (!water) return 3;
    if (StartsWithAny(C, {u"B90", u"B60"}) || C == u"W") return in.P(1, 2) + 41;
    return in.P(1, 2);
  }

  if (IsOneOf(C, {u"PF", u"T2", u"T2S", u"F", u"-F", u"NF", u"FM"}) || StartsWith(C, u"PJF") ||
      E == kCatFlangedBranch)
    return in.P(6, 7);
  // Stands before ZRule, which would give 3 for "VS".
  if (C == u"VS") return 8;
  if (K == u"Z") return ZRule(in);
  // A WPP row that reaches this point always gets a class, never 0.
  if (water) return StartsWith(C, u"M") ? in.P(1, 2) + 41 : in.P(1, 2);
  return 0;
}

int SteelGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  if (IsOneOf(C, {u"1", u"3"}) || StartsWith(C, u"NS")) return 0;
  // "US" is left out here so that it gets 3 below, without regard to direction.
  if ((StartsWithAny(C, {u"U", u"-U"}) && C != u"US") || StartsWith(C, u"SL") ||
      IsOneOf(C, {u"S", u"ST"}))
    return in.P(1, 2);
  if (StartsWith(C, u"B") || C == u"P") return in.P(2, 1);
  if (IsOneOf(C, {u"90", u"45", u"RS", u"US"}) || StartsWithAny(C, {u"C", u"T", u"L", u"K"}))
    return 3;
  if (StartsWith(C, u"F")) return in.P(11, 12);
  return 0;
}

int RGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  if (C == u"VA") return in.P(1, 2);
  if (C == u"D") return in.P(2, 1);
  if (C == u"VS") return 3;
  if (IsOneOf(C, {u"T1", u"T2"})) return in.P(6, 7);
  return 0;
}

int RgGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  // Codes starting "TB" are excluded from the "T" prefix; "TB50" then gets the swapped pair 2 and
  // 1 below.
  if (IsOneOf(C, {u"1", u"2", u"3", u"4", u"5", u"6", u"90", u"45", u"22", u"UG", u"UR", u"J20",
                  u"J25", u"VB", u"VF", u"A", u"H"}) ||
      StartsWith(C, u"F") ||
      (StartsWith(C, u"T") && !IsOneOf(C, {u"T1", u"T2", u"TE", u"TM"}) &&
       !StartsWithAny(C, {u"TN", u"TB"})) ||
      in.E == kCatBranch)
    return in.P(1, 2);
  if (IsOneOf(C, {u"D", u"TB50"})) return in.P(2, 1);
  if (IsOneOf(C, {u"VS", u"UU", u"VA"})) return 3;
  if (IsOneOf(C, {u"T1", u"T2"})) return in.P(6, 7);
  return 0;
}

int RpGroup(const ClassInputs& in) {
  const std::u16string_view C = in.C;
  if (C == u"VA") return in.P(1, 2);
  if (IsOneOf(C, {u"VS", u"VC"})) return 3;
  if (C == u"T1") return in.P(11, 12);
  if (C == u"V") return 8;
  // N puts the lower number on the negative diameter: -100 gives 16, and 100 gives 17. The T2 and
  // T3 test below uses P, so there the lower number, 22, is forward.
  if (IsOneOf(C, {u"TN", u"TB", u"HM", u"HMB", u"S"}) || in.E == kCatBranch) return in.N(16, 17);
  if (C == u"AD") return in.N(18, 19);
  if (C == u"TE") return in.N(20, 21);
  if (IsOneOf(C, {u"T2", u"T3"})) return in.P(22, 23);
  // An unmatched code ends as 5 in this group, where the other groups end with 0.
  return 5;
}

int ClassOf(const ClassInputs& in) {
  const std::u16string_view K = in.K;
  const std::u16string& M = in.M;
  // The order settles rows that fit several groups. DIP goes first, except kind F, which passes on
  // to the groove class test.
  if (M == u"DIP" && K != u"F") return DuctileGroup(in);
  if (in.G == u"FSP" || (IsOneOf(K, {u"FR", u"TO"}) && StartsWith(in.C, u"F")))
    return FlangeGroup(in);
  // Kinds FR and TO come here whatever their material, once DIP, groove class FSP and codes
  // starting with "F" have been dealt with above.
  if (IsOneOf(M, {u"VP", u"WVP"}) || IsOneOf(K, {u"FR", u"TO"})) return PvcGroup(in);
  if (IsOneOf(M, {u"HPPE", u"WPP"})) return PolyethyleneGroup(in);
  if (K == u"GP" || M == u"WGP") return SteelGroup(in);
  if (K == u"R") return RGroup(in);
  if (K == u"RG") return RgGroup(in);
  if (K == u"RP") return RpGroup(in);
  if (K == u"Z") return ZRule(in);
  return 0;
}

}  // namespace

void ClassifyRow(AppState& state, int32_t& row, int32_t /*unused*/) {
  RouteTable& t = state.route;
  const std::u16string& stored = t.ItemCode[row];
  ClassInputs in;
  // Drops one "-" only: "-U90" is judged as "U90", while "--U" would still be judged as "-U".
  in.C = StartsWith(stored, u"-") ? std::u16string_view(stored).substr(1)
                                  : std::u16string_view(stored);
  in.E = RowElementCategory(state, row);
  in.K = t.PipeKind[row];
  in.M = RowMaterial(state, row, 0);
  in.G = RowMaterial(state, row, 10);
  in.D = t.Diameter[row];
  // TestCodeClass answers 0 for a code that belongs to the class, so the comparison turns 0 into
  // true.
  in.class1 = TestCodeClass(state, row, 1) == 0;
  // Written once, after the value is settled.
  t.ClassCode[row] = static_cast<int16_t>(ClassOf(in));
}

}  // namespace sayanami
