/*
 * Derives the restraint code of one route row and writes it back over the typed code in Restraint.
 * A Junction gathers the row's snapshot, the codes stored on the rows either side and the
 * neighbour joint tests. Derive runs the start steps and hands it to one rule set, chosen by
 * material and kind, which rewrites R in place; tests run in a fixed order and the first match
 * decides. Because typed and derived codes share one cell, rows read from a document use a second
 * entry point that recognises codes already derived. WarnDoubleGf compares the finished code with
 * its neighbours.
 */
#include "compute/junction_checks.h"

#include <cmath>
#include <string>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "compute/recalc_snapshot.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::Head;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::EndsWith;

bool IsNextSideGf(int32_t r) { return r == 5 || r == 7 || r == 8 || r == 15; }
bool IsPreviousSideGf(int32_t r) { return r == 6 || r == 8 || r == 9 || r == 19; }

namespace {

// An empty kind and "X" both mean that nothing joins on that side, so the GX and NE rules treat
// either as the open end of a stretch.
bool IsOpenKind(const std::u16string& kind) { return kind.empty() || kind == u"X"; }

bool OneOfClasses(int32_t cc, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (cc == x) return true;
  return false;
}

// What the rules read of the row and its junctions. R is the working value.
struct Junction {
  AppState& state;
  int32_t row;
  // Starts as the typed code. Tests in a rule set rely on still seeing that typed value, so a
  // branch that assigns R has to finish the method.
  int32_t R;
  // Codes stored on the rows before and after at the moment the object is built; a neighbour
  // recalculated later is not seen here.
  int32_t prevR, nextR;
  int32_t CC;
  std::u16string PK, C, Cp, Cn, M, CAT;
  // Views into C, set by JunctionOf once the struct holds the text; assigning C afterwards would
  // leave them stale.
  std::u16string_view L2, L3, L4;
  double D;
  bool KpOpen, KnOpen;
  std::u16string Kp, Kn;
  int32_t Tp, Tn;
  bool class1;  // the code is a hydrant or air-valve attachment

  bool EitherNeighbourS() const { return Cp == u"S" || Cn == u"S"; }
  bool Tee() const { return CAT == kCatTee; }
  bool NoBranchEndingM() const { return EndsWith(C, u"M") && CAT != kCatBranch; }
  // With a typed 0 a straight or first cut pipe is passed over by the class 1, 2, 11 and 12 tests
  // that would otherwise give 1, so plain pipes are restrained only on request.
  bool PipeWithoutRestraint() const {
    return (CAT == kCatStraight || CAT == kCatFirstCut) && R < 1;
  }

  // A GF joint towards the next row, unless that row has already claimed
  // the junction from its side (and the exemption does not hold).
  void NextSideGf(bool exempt) { R = (nextR == 9 && !exempt) ? 0 : 5; }
  // Mirror of NextSideGf: this row gives way to a previous row that holds 5. With prevR 5 and no
  // exemption the result is 0, so the joint is counted once; with prevR 0 it is 9.
  void PreviousSideGf(bool exempt) { R = (prevR == 5 && !exempt) ? 0 : 9; }

  // Turns a typed GF code on a tee or attachment into 4 and reports that the row is settled. Below
  // 5 it leaves R alone and returns false, so a tee typed 5 becomes 4 while one typed 2 goes on to
  // the caller's other tests.
  bool Attachment() {
    if ((Tee() || class1 || IsOneOf(C, {u"BFM", u"BFDM", u"FB75", u"FB75M"})) && R >= 5) {
      R = 4;
      return true;
    }
    return false;
  }

  // Counts the neighbour tests equal to 1. Typed 0 with one such side gives 1 and with both gives
  // 2; typed 2 stays 2 unless an "S" lies beside the row, which lowers it to 1. With neither side
  // at 1, or a typed code above 2, only a socket keeps a 1.
  void JunctionTest() {
    if (R <= 1 && (Tp == 1 || Tn == 1))
      R = (Tp == 1 && Tn == 1) ? 2 : 1;
    else if (R == 2 && (Tp == 1 || Tn == 1))
      R = EitherNeighbourS() ? 1 : 2;
    else
      R = CAT == kCatSocket ? 1 : 0;
  }

  // The code of row + offset is a cut pipe "2" or "7", or a "3" facing the
  // right way.
  bool LinerBeyondIsCutPipe(int32_t offset, bool wantNonNegative) const {
    const RouteTable& t = state.route;
    const std::u16string& code = t.ItemCode[int64_t{row} + offset];
    if (!IsOneOf(code, {u"2", u"7", u"3"})) return false;
    // The sign of the diameter tells which way a "3" faces; a zero diameter passes in both
    // directions.
    if (code != u"3") return true;
    const double d = t.Diameter[int64_t{row} + offset];
    return wantNonNegative ? d >= 0 : d <= 0;
  }

  void Ductile();
  void GxNe();
  void Polyethylene();
  void Pvc();
  void Steel();
  void RGroup();
  void FrTo();
  void Fitting();
};

// The GF classes come before the attachment, socket and restraint tests, so a piece that could
// match several takes the earliest. What no test claims ends at 0.
void Junction::Ductile() {
  if (PK != u"F" && IsOneOf(C, {u"S", u"DR", u"R"})) {
    R = 0;
    return;
  }
  if (CC == 0) {
    R = 0;
    return;
  }
  // X holds back the two GF tests for sizes of 75 and over. A K piece of class 7 with D 100 and
  // typed 0 has X true and ends at 0; typed 5 makes X false and gives 5, or 0 if the next row
  // holds 9. NS, S5 and S2 never have X true, so they become GF without a typed code.
  const bool X = PK != u"NS" && R < 5 && !IsOneOf(PK, {u"S5", u"S2"}) &&
                 (!IsOneOf(PK, {u"UF", u"U"}) || IsOneOf(C, {u"T1", u"T2", u"F", u"-F"}));
  const bool exempt = IsOneOf(PK, {u"NS", u"GX", u"S5", u"S2", u"UF", u"U"});
  if (!X && (CC == 7 || CC == 11) && std::fabs(D) >= 75) {
    NextSideGf(exempt);
    return;
  }
  if (PK == u"S5" && CC == 6) {
    R = 9;
    return;
  }
  // Sizes of 75 and over were settled by the test above, so this one serves the smaller S5 pieces.
  if (PK == u"S5" && CC == 7) {
    R = 5;
    return;
  }
  const bool kFamily = C == u"B1" || C == u"B1S2" || StartsWith(C, u"K");
  // For these F pieces the sign of D picks the side, not the typed code: a "Y45" with negative D
  // gives 7 from a typed 5 and also from a typed 7, and with positive D it gives 6 from both.
  if (R == 5 && CC == 8) {
    R = (PK == u"F" && ((D < 0 && C == u"Y45") || (D > 0 && kFamily))) ? 7 : 6;
    return;
  }
  if (R == 7 && CC == 8) {
    R = (PK == u"F" && ((D > 0 && C == u"Y45") || (D < 0 && kFamily))) ? 6 : 7;
    return;
  }
  if (R == 8 && CC == 8) {
    R = 8;
    return;
  }
  if (!X && (CC == 6 || CC == 12) && std::fabs(D) >= 75) {
    PreviousSideGf(exempt);
    return;
  }
  // NS and S2 attachments become 4 whatever was typed; other kinds need a typed code of 5 or more.
  if ((IsOneOf(PK, {u"NS", u"S2"}) || R >= 5) &&
      ((Tee() && (Contains(C, u"F") || Contains(C, u"DT"))) || class1 || C == u"BFDM")) {
    R = 4;
    return;
  }
  if (CC == 3 && ((IsOneOf(PK, {u"A", u"K", u"T", u"F"}) &&
                   (IsOneOf(CAT, {kCatCollar, kCatSocket, kCatReducer}) || C == u"HT" ||
                    (CAT == kCatBend && (StartsWith(C, u"U") || StartsWith(C, u"-U"))) ||
                    L2 == u"SL" || NoBranchEndingM() || R >= 2)) ||
                  (PK == u"Z" && IsOneOf(C, {u"KJUU", u"VV"})) ||
                  (PK == u"T" && IsOneOf(C, {u"TU", u"TUO"})) || (PK == u"S5" && C == u"RS"))) {
    R = EitherNeighbourS() ? 1 : 2;
    return;
  }
  if ((PK == u"T" || (PK == u"NS" && C == u"TU")) && CC == 3 && R >= 2) {
    R = 2;
    return;
  }
  // The row gets 1 first and loses it again when an exception below applies, so a new exception
  // belongs in the condition that sets 0.
  if (OneOfClasses(CC, {1, 2, 11, 12}) && !PipeWithoutRestraint()) {
    R = 1;
    if (EitherNeighbourS() || C == u"VN" || (PK == u"NS" && C != u"PNSM") ||
        IsOneOf(PK, {u"S2", u"KF", u"UF", u"U"}) ||
        (CAT == kCatFlexible && IsOneOf(L2, {u"NS", u"S2", u"KF", u"SJ", u"NP"})) ||
        (PK == u"T" && IsOneOf(C, {u"T1", u"T3"})) ||
        // An S5 pipe beside a liner keeps its restraint only when a cut pipe
        // lies beyond the liner.
        (PK == u"S5" && D > 0 && Cp == u"R" && !LinerBeyondIsCutPipe(-2, true)) ||
        (PK == u"S5" && D < 0 && Cn == u"R" && !LinerBeyondIsCutPipe(2, false)))
      R = 0;
    return;
  }
  if (PK == u"S5" && IsOneOf(C, {u"TU", u"VC50M", u"PC50M"})) {
    JunctionTest();
    return;
  }
  R = 0;
}

// Reached for kinds GX and NE and for Z pieces with a GX or NE style code. Class 11 looks at the
// junction before the row and class 12 at the one after it.
void Junction::GxNe() {
  if (std::fabs(D) >= 400) {
    R = 0;
    return;
  }
  if (IsOneOf(C, {u"PL", u"1", u"2", u"4", u"S", u"R"})) {
    R = 0;
    return;
  }
  if (CC == 11) {
    // Tp 1 gives 15, except that an open end with nothing typed stays 0. Otherwise an open end
    // typed 1 to 4 gives 1, and the rest become 5 unless the next row already holds 9.
    if (Tp == 1) {
      if (!KpOpen || R != 0) R = 15;
    } else if (KpOpen && R > 0 && R < 5) {
      R = 1;
    } else {
      NextSideGf(false);
    }
    return;
  }
  if (CC == 12) {
    if (Tn == 1) {
      if (!KnOpen || R != 0) R = 19;
    } else if (KnOpen && R > 0 && R < 5) {
      R = 1;
    } else {
      PreviousSideGf(false);
    }
    return;
  }
  const bool kCode = StartsWith(C, u"K");
  if (CC == 3 && (IsOneOf(C, {u"TU", u"RS", u"U22", u"U45", u"U90", u"VGU", u"GXJUU", u"VEU"}) ||
                  (kCode && PK == u"NE"))) {
    // For the long codes both flags are true and the neighbour tests decide. For "TU" and "U22"
    // the typed code chooses: 1 opens the branches that can give 1, 0 opens the branch that gives
    // 0.
    const bool longCode = kCode || IsOneOf(C, {u"RS", u"U45", u"U90", u"VGU", u"VEU", u"GXJUU"});
    const bool L = longCode || R == 1;
    const bool L0 = longCode || R == 0;
    if (C == u"TU" && R >= 2) {
      R = EitherNeighbourS() ? 1 : 2;
    } else if (L && (((KnOpen || Tn == 0) && Tp == 1) || (Cp == u"S" && Tp == 0))) {
      // When the exception holds, R keeps its typed value: a typed 0 beside an open end stays 0
      // although the other side asks for restraint.
      if (!((R == 0 && (KpOpen || KnOpen)) || (R == 2 && Tn == 1))) R = 1;
    } else if (L && (((KpOpen || Tp == 0) && Tn == 1) || (Cn == u"S" && Tn == 0))) {
      if (!(R == 2 && Tp == 1)) R = 1;
    } else if (L0 && ((Tn == 0 && (KpOpen || Tp == 0)) || (KnOpen && Tp == 0))) {
      R = 0;
    } else {
      // Both sides asking for restraint lands here: a long code with Tp 1, Tn 1 and no open end
      // matches none of the branches above and gets 2.
      R = 2;
    }
    return;
  }
  if (CC == 3) {
    if (CAT == kCatSocket || IsOneOf(L3, {u"VCK", u"CVK", u"DVK", u"PCK", u"CPK"}) ||
        IsOneOf(C, {u"CV", u"CV45M", u"CV90M", u"PC45M", u"PC90M", u"CAKM"}) ||
        (IsOneOf(L2, {u"FT", u"DT"}) && EndsWith(C, u"M")) || NoBranchEndingM()) {
      R = ((IsOneOf(L2, {u"FT", u"DT"}) || StartsWith(C, u"A") || StartsWith(C, u"H")) && R >= 4 &&
           EndsWith(C, u"M"))
              ? 4
              : 2;
    } else {
      // At the open end of a stretch only the other junction counts.
      auto oneSided = [&](int32_t T) {
        // A typed 2 stays 2 if the other junction tests 1 and drops to 1 if not; a typed 0 rises
        // to 1 only when that junction tests 1.
        if (R == 2 && T == 1)
          R = 2;
        else if (R >= 1 || T == 1)
          R = 1;
        else
          R = 0;
      };
      if (KpOpen && R >= 0 && R < 5)
        oneSided(Tn);
      else if (KnOpen && R >= 0 && R < 5)
        oneSided(Tp);
      else
        R = (Tp == 1 || Tn == 1) ? 2 : 0;
    }
    return;
  }
  if (CC == 1 || CC == 2) {
    // Class 1 is judged by the junction before the row and class 2 by the one after, so the
    // branches below serve both.
    const int32_t T = CC == 1 ? Tp : Tn;
    const bool open = CC == 1 ? KpOpen : KnOpen;
    if (CAT == kCatSocketSpigot ||
        IsOneOf(C, {u"CV2KM", u"VC2KM", u"VC2KLM", u"BM", u"BFDM", u"HBDM", u"AHBDM", u"PCT2K50M",
                    u"PNSM"}) ||
        L3 == u"T2K" || L4 == u"PCSK") {
      R = 1;
    } else if (T == 1) {
      // At an open end with nothing typed the row stays at 0 even though its junction tests 1.
      R = (open && R == 0) ? 0 : 1;
    } else if ((open && R > 0 && R < 5) || (C == u"UT" && PK == u"NE")) {
      R = 1;
    } else {
      R = (IsOneOf(L2, {u"FT", u"AF", u"HF"}) || class1) ? 4 : 0;
    }
    return;
  }
  // GX and NE rows do not give way to a neighbour's claim; the Z pieces that share this rule set
  // do.
  const bool exempt = IsOneOf(PK, {u"GX", u"NE"});
  if (CC == 7) {
    NextSideGf(exempt);
    return;
  }
  if (CC == 6) {
    PreviousSideGf(exempt);
    return;
  }
  R = 0;
}

// Attachment has to run first, since a tee typed 5 or more would otherwise be taken by the GF
// tests below and get 5 or 9 instead of 4.
void Junction::Polyethylene() {
  if (Attachment()) return;
  if (R >= 5 && (CC == 7 || CC == 11)) {
    R = 5;
    return;
  }
  if (R >= 5 && (CC == 6 || CC == 12)) {
    R = 9;
    return;
  }
  if (CC == 3 && (EndsWith(C, u"M") || IsOneOf(C, {u"D", u"PC"}) ||
                  (PK == u"RP" && CAT == kCatSocket) || (PK == u"Z" && C == u"VPU"))) {
    R = 2;
    return;
  }
  if (OneOfClasses(CC, {1, 2, 11, 12}) &&
      (EndsWith(C, u"M") || IsOneOf(C, {u"PV", u"PCS", u"PCSM"}) || StartsWith(C, u"PCSK") ||
       (L3 == u"T1K" && R != 5) || IsOneOf(L2, {u"BF", u"FB"}) || Contains(C, u"HB") ||
       C == u"KPJUS")) {
    R = 1;
    return;
  }
  R = 0;
}

// Pieces that never carry a code are cleared first, so the broad code prefixes in the later tests
// cannot pick them up.
void Junction::Pvc() {
  if (C == u"3" || CC == 0 || IsOneOf(C, {u"S", u"DR"}) ||
      (PK == u"TV" && (IsOneOf(C, {u"90", u"45"}) || IsOneOf(CAT, {kCatShortPipe1, kCatBranch}) ||
                       L3 == u"T1K" || StartsWith(C, u"T") || StartsWith(C, u"K")))) {
    R = 0;
    return;
  }
  if (Attachment()) return;
  if (R >= 5 && (CC == 7 || CC == 11)) {
    R = 5;
    return;
  }
  if (R >= 5 && (CC == 6 || CC == 12)) {
    R = 9;
    return;
  }
  if (PK != u"TV" && CC == 3 &&
      (StartsWith(C, u"N") || EndsWith(C, u"M") || (CAT == kCatBend && L2 != u"TS") ||
       IsOneOf(CAT, {kCatTee, kCatReducer}) || (CAT == kCatSocket && R >= 2) ||
       IsOneOf(C, {u"VS", u"VSM", u"VSL", u"VC", u"CV", u"VCM", u"CVM", u"VCL", u"VA", u"VAM"}) ||
       StartsWith(C, u"A") || StartsWith(C, u"H") || (PK == u"Z" && C == u"VV"))) {
    R = 2;
    return;
  }
  // TV pieces get 2 here without a look at the class code; the tests for the other kinds ask for
  // one.
  if (PK == u"TV" && ((R >= 2 && Contains(C, u"B")) ||
                      IsOneOf(C, {u"VS", u"VSM", u"VSL", u"VC", u"VA", u"VAM", u"PVM"}) ||
                      IsOneOf(L3, {u"PVK", u"VPK"}))) {
    R = 2;
    return;
  }
  if (PK != u"TV" && OneOfClasses(CC, {1, 2, 11, 12}) && R <= 2 &&
      (IsOneOf(CAT, {kCatReducer, kCatBend, kCatSocket, kCatShortPipe1, kCatBranch}) ||
       StartsWith(C, u"N") || EndsWith(C, u"M") || (L2 == u"SB" && C != u"SB") ||
       Contains(C, u"HB") || IsOneOf(C, {u"FB75", u"VCT", u"VCS", u"B", u"PV", u"CV2"}) ||
       (PK == u"TV" && C == u"PV"))) {
    R = 1;
    return;
  }
  // Plain pieces keep a restraint only when one was typed; with 0 they fall to the final 0.
  if ((IsOneOf(C, {u"1", u"2", u"SB", u"KS"}) && OneOfClasses(CC, {1, 2, 11, 12}) && R >= 1) ||
      (C == u"RS" && R >= 1 && CC == 3)) {
    R = 1;
    return;
  }
  R = 0;
}

// Class 8 pieces whose code starts with "K" follow the sign of D: positive gives 7 and negative
// gives 6, from a typed 5 or 7 alike. Other codes turn 5 into 6 and keep 7.
void Junction::Steel() {
  if (R >= 5 && CC == 7)
    R = 5;
  else if (R == 5 && CC == 8)
    R = (D > 0 && StartsWith(C, u"K")) ? 7 : 6;
  else if (R == 7 && CC == 8)
    R = (D < 0 && StartsWith(C, u"K")) ? 6 : 7;
  else if (R == 8 && CC == 8)
    R = 8;
  else if (R == 5 && CC == 6)
    R = 9;
  else
    R = 0;
}

// The typed code plays no part here; class, kind and code alone give 2, 1 or 0.
void Junction::RGroup() {
  if ((C != u"UU" && CC == 3) || C == u"VA")
    R = 2;
  else if (PK == u"RP" && C == u"T1")
    R = 1;
  else
    R = 0;
}

// The typed code decides whether there is a restraint and the class decides its form: a typed 1
// gives 2 on class 3 but 1 on class 11, and a typed 0 stays 0.
void Junction::FrTo() {
  if (R >= 5 && (CC == 7 || CC == 11))
    R = 5;
  else if (R == 5 && CC == 8)
    R = 6;
  else if (R == 7 && CC == 8)
    R = 7;
  else if (R == 8 && CC == 8)
    R = 8;
  else if (R >= 5 && (CC == 6 || CC == 12))
    R = 9;
  else if (R >= 1 && CC == 3)
    R = 2;
  else if (R >= 1 && OneOfClasses(CC, {1, 2, 11, 12}))
    R = 1;
  else
    R = 0;
}

// GF claims here give way to a neighbour's, so a fitting beside a row that already holds the joint
// gets 0.
void Junction::Fitting() {
  if (R >= 5 && (CC == 7 || CC == 11)) {
    NextSideGf(false);
    return;
  }
  // The excluded codes match nothing further down for class 8, so a typed 5 on them ends at 0.
  if (R == 5 && CC == 8 && !IsOneOf(C, {u"V", u"M", u"ST", u"GV", u"CV"})) {
    R = 6;
    return;
  }
  if (R == 7 && CC == 8) {
    R = 7;
    return;
  }
  if (R == 8 && CC == 8) {
    R = C == u"HV" ? 7 : 8;
    return;
  }
  if (R >= 5 && (CC == 6 || CC == 12)) {
    PreviousSideGf(false);
    return;
  }
  const bool socketJoint =
      Contains(C, u"S2") || Contains(C, u"NS") || Contains(C, u"KF") || Contains(C, u"S");
  if (CC == 3 && !socketJoint && !IsOneOf(C, {u"VS", u"VSM", u"VNU"})) {
    R = 2;
    return;
  }
  if (OneOfClasses(CC, {1, 2, 11, 12}) && !PipeWithoutRestraint() && !socketJoint &&
      !Contains(C, u"NU") && C != u"VN") {
    R = 1;
    return;
  }
  R = 0;
}

// The junctions claimed twice: the warning box, with the route grid shown
// behind it.
void WarnDoubleGf(Junction& j) {
  // A code can point both ways: 8 is in both sets. With 5 on the previous row and 9 here, the
  // joint between them is claimed from both sides and A is true.
  const bool A = IsNextSideGf(j.prevR) && IsPreviousSideGf(j.R);
  const bool B = IsPreviousSideGf(j.nextR) && IsNextSideGf(j.R);
  const RouteTable& t = j.state.route;
  std::u16string_view ending;
  if ((j.R >= 4 &&
       (A || B || (j.PK == u"Z" && t.ItemCode[j.row] == u"V" && !Contains(j.C, u"F")))) ||
      (j.C == u"T1" && IsOneOf(j.PK, {u"NS", u"GX", u"NE", u"S5", u"S2"}) &&
       (IsNextSideGf(j.prevR) || IsPreviousSideGf(j.nextR)))) {
    // Tested before A and B, because a row with 8 between two claiming neighbours makes both true
    // and would otherwise report only the front.
    if (IsNextSideGf(j.prevR) && j.R == 8 && IsPreviousSideGf(j.nextR))
      ending = u" )の前と後ろが「ＧＦ」です。";
    else if (A)
      ending = u" )の前が「ＧＦ」です。";
    else if (B)
      ending = u" )の後ろが「ＧＦ」です。";
    else
      ending = u" )の前か後ろが「ＧＦ」です。";
  } else if (IsOneOf(j.C, {u"1", u"1N"}) && j.R == 8 && t.Length1[j.row] > 1) {
    // More than one pipe in the row: a GF joint on both sides of each is
    // claimed twice between the pipes.
    ending = u" )の前と後ろが「ＧＦ」です。";
  } else {
    return;
  }
  MessageBoxRequest box;
  box.text = u"No (" + SignedNumberText(j.row) + std::u16string(ending);
  box.title = u"入力データ　エラー";
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  Platform& p = j.state.platform;
  p.grid.SetGridVisible(true);
  p.messageBoxes.Show(box);
  p.grid.SetGridVisible(false);
}

}  // namespace

namespace {

// The working values of the checks of `row`, starting from the restraint
// code `typed`.
Junction JunctionOf(AppState& state, int32_t row, const RecalcSnapshot& e, int32_t typed) {
  // Restraint is read one row either side, so `row` needs a neighbour in the table on both sides.
  const RouteTable& t = state.route;
  // One leading "-" is dropped, so the rules see "-K1" as "K1".
  const std::u16string C = StartsWith(e.code, u"-") ? e.code.substr(1) : e.code;
  Junction j{.state = state,
             .row = row,
             .R = typed,
             .prevR = t.Restraint[row - 1],
             .nextR = t.Restraint[row + 1],
             .CC = e.classCode,
             .PK = e.kind,
             .C = C,
             .Cp = e.prevCode,
             .Cn = e.nextCode,
             .M = e.material,
             .CAT = e.category,
             .L2 = {},
             .L3 = {},
             .L4 = {},
             .D = e.diameter,
             .KpOpen = IsOpenKind(e.prevKind),
             .KnOpen = IsOpenKind(e.nextKind),
             .Kp = e.prevKind,
             .Kn = e.nextKind,
             .Tp = NeighbourJointTest(state, row, -1),
             .Tn = NeighbourJointTest(state, row, 1),
             .class1 = TestCodeClass(state, row, 1) == 0};
  // Cut from j.C and not from the local C, which is gone once this function returns.
  j.L2 = Head(j.C, 2);
  j.L3 = Head(j.C, 3);
  j.L4 = Head(j.C, 4);
  return j;
}

// The start steps and the rule set of the row's material: j.R becomes the
// code the checks give. Nothing is stored or shown.
void Derive(Junction& j) {
  const std::u16string& PK = j.PK;
  const std::u16string& M = j.M;
  // Start steps: "+G" only where both sides can carry a GF joint; no
  // restraint on plain flanges or on restrained pipes.
  if (j.R == 8 && M != u"SP" && !IsOneOf(PK, {u"Z", u"FR", u"TO"})) j.R = 7;
  if ((PK == u"PN" && IsOneOf(j.C, {u"F", u"-F"})) || (j.R <= 3 && OneOfClasses(j.CC, {6, 7, 8})))
    j.R = 0;
  if (IsOneOf(PK, {u"S", u"US", u"PN", u"PE"}) ||
      (IsOneOf(PK, {u"P1", u"P2"}) && std::fabs(j.D) >= 300) || IsOneOf(M, {u"WPP", u"WGP"})) {
    // Joints that take no restraint code; PN flanged pieces are GF both sides.
    j.R = 0;
    // Set after the step that lowers 8 to 7, so the 8 stands.
    if (PK == u"PN" && (j.C == u"2F" || StartsWith(j.C, u"K"))) j.R = 8;
    return;
  }
  const bool gxCode =
      Contains(j.C, u"GX") || IsOneOf(j.C, {u"VG", u"VGU", u"VE", u"VEU", u"GPJUS"});
  // The order matters where tests overlap: a DIP row of kind GX goes to the GX rules, and a Z
  // piece goes to the rules of its material before Fitting is considered. A row that no branch
  // takes keeps its code from the start steps.
  if (M == u"DIP" && !IsOneOf(PK, {u"GX", u"NE"}) && !gxCode)
    j.Ductile();
  else if (IsOneOf(PK, {u"GX", u"NE"}) || (PK == u"Z" && (gxCode || Contains(j.C, u"NE"))))
    j.GxNe();
  else if (M == u"HPPE")
    j.Polyethylene();
  else if (M == u"VP")
    j.Pvc();
  else if (M == u"WVP")
    j.R = 0;
  else if (M == u"SP")
    j.Steel();
  else if (M == u"R")
    j.RGroup();
  else if (IsOneOf(PK, {u"FR", u"TO"}))
    j.FrTo();
  else if (PK == u"Z")
    j.Fitting();
}

// The highest code whose checks can differ from those of a higher one: the
// rules compare the working code with 0 to 9 only, so 0 to 9 stand for
// every code the 離脱 cell takes.
constexpr int32_t kHighestDistinctCode = 9;

}  // namespace

// The stored result replaces the typed code, so running this again feeds the result in as if
// typed. A steel class 8 piece typed 5 becomes 6, and a second run would turn that 6 into 0.
void RecalcJunctionChecks(AppState& state, int32_t row, const RecalcSnapshot& e) {
  RouteTable& t = state.route;
  Junction j = JunctionOf(state, row, e, t.Restraint[row]);
  Derive(j);
  t.Restraint[row] = static_cast<int16_t>(j.R);
  WarnDoubleGf(j);
}

void RecalcStoredJunctionChecks(AppState& state, int32_t row, const RecalcSnapshot& e, bool warn) {
  RouteTable& t = state.route;
  const int32_t stored = t.Restraint[row];
  // Works on a fresh Junction because Derive overwrites R. Restraint is not written until the
  // search is over, so all tries see the same neighbours.
  auto derived = [&](int32_t typed) {
    Junction probe = JunctionOf(state, row, e, typed);
    Derive(probe);
    return probe.R;
  };
  Junction j = JunctionOf(state, row, e, stored);
  Derive(j);
  if (j.R != stored) {
    bool shown = false;
    // A stored 0 skips the search, since other typed codes may well give 0 too and would hide the
    // code the row gets with nothing typed.
    if (stored != 0)
      for (int32_t typed = 0; typed <= kHighestDistinctCode && !shown; ++typed)
        shown = derived(typed) == stored;
    if (shown)
      j.R = stored;
    else if (j.R == 0)
      j.R = derived(0);
  }
  t.Restraint[row] = static_cast<int16_t>(j.R);
  if (warn) WarnDoubleGf(j);
}

}  // namespace sayanami
