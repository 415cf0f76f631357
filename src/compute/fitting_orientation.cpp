/*
 * Decides which way a route row's piece faces and stores the answer as the sign of its Diameter,
 * positive for +1 and negative for -1. The row and its two neighbours are first read into one
 * Context; the pipe kind, or the material, then picks a group function, which works down its tests
 * on category, item code, class code, neighbours and sizes. The first test that holds decides, so
 * the order of the tests is part of the result. The rules read nothing but the Context. The state
 * is written at the end, and only when the decided sign contradicts the stored one, after which
 * the class code is recomputed.
 */
#include "compute/fitting_orientation.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "compute/recalc_row.h"

namespace sayanami {

using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::EndsWith;
using code_match::StartsWithAny;

namespace {

bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (v == x) return true;
  return false;
}

// The facts about the row and its two neighbours that decide the
// orientation, read once.
struct Context {
  std::u16string code;  // item code without one leading "-"
  std::u16string kind;  // stored pipe kind, untrimmed
  // Both come from NormalizedPipeKind, unlike kind above. An empty string or "X" makes that side
  // open.
  std::u16string prevKind, nextKind;
  bool prevOpen = false, nextOpen = false;
  std::u16string mat, prevMat, nextMat;
  std::u16string cat;
  int cls = 0, prevCls = 0, nextCls = 0;
  // Signed as stored, while the three sizes below are magnitudes. A rule on facing reads dia, a
  // rule on reducers compares sizes.
  double dia = 0;
  double size = 0, prevSize = 0, nextSize = 0;
  std::u16string prevCode, nextCode;
  // Taken from CompareNeighbourDiameter, not from the sizes above; the reducer rule of the R
  // family uses it.
  bool prevSmaller = false;

  // A neighbour of size 0 does not count as smaller: 200 after 150 is larger, 200 after 0 is not.
  bool largerThanPrev() const { return size > prevSize && prevSize != 0; }
  bool largerThanNext() const { return size > nextSize && nextSize != 0; }
  // The equality tests have no such guard for 0, so two rows of size 0 count as the same size.
  bool sameAsPrev() const { return size == prevSize; }
  bool sameAsNext() const { return size == nextSize; }

  // The stored sign as the orientation.
  int StoredSign() const { return dia < 0 ? -1 : +1; }
  // Branches, caps and plugs face away from an open start.
  int AwayFromOpenStart() const { return prevOpen ? -1 : +1; }
  // Liners and reducers at the end of a run face backwards.
  int AtRunEnd() const { return nextKind.empty() ? -1 : +1; }

  bool IsCv45Or90() const { return IsOneOf(code, {u"CV90M", u"CV45M"}); }
  bool PrevIsPvcOrSteel() const { return IsOneOf(prevMat, {u"VP", u"SP"}); }
  bool NextIsPvcOrSteel() const { return IsOneOf(nextMat, {u"VP", u"SP"}); }
  // The polyethylene-to-PVC pieces.
  bool IsPvCode() const {
    return IsOneOf(code, {u"PVSM", u"PVPM", u"PV"}) || StartsWith(code, u"PVSK");
  }
  bool IsJointPiece() const {
    return IsOneOf(code, {u"KPJSS", u"KPJUS", u"NPJSS", u"NPJUS", u"GPJSS", u"GPJUS"});
  }
};

// Indexes the route columns at row - 1 and row + 1 as well as at row, so the row needs an entry on
// both sides.
Context ReadContext(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  // Widened before the arithmetic, so that stepping off either end of the int32_t range cannot
  // overflow.
  const int64_t prev = int64_t{row} - 1;
  const int64_t next = int64_t{row} + 1;
  Context c;
  const std::u16string& stored = t.ItemCode[row];
  // Strips a single dash: "-T1" is matched as "T1", while "--F" is matched as "-F".
  c.code = StartsWith(stored, u"-") ? stored.substr(1) : stored;
  c.kind = t.PipeKind[row];
  c.prevKind = NormalizedPipeKind(state, row, -1);
  c.nextKind = NormalizedPipeKind(state, row, 1);
  c.prevOpen = c.prevKind.empty() || c.prevKind == u"X";
  c.nextOpen = c.nextKind.empty() || c.nextKind == u"X";
  c.mat = RowMaterial(state, row, 0);
  c.prevMat = RowMaterial(state, row, -1);
  c.nextMat = RowMaterial(state, row, 1);
  c.cat = RowElementCategory(state, row);
  c.cls = t.ClassCode[row];
  c.prevCls = t.ClassCode[prev];
  c.nextCls = t.ClassCode[next];
  c.dia = t.Diameter[row];
  c.size = std::fabs(c.dia);
  // Magnitudes again, so a neighbour that itself faces backwards still compares by its plain size.
  c.prevSize = std::fabs(t.Diameter[prev]);
  c.nextSize = std::fabs(t.Diameter[next]);
  // The neighbours' codes keep a leading dash, so a next row stored as "-S" does not match the
  // tests for "S".
  c.prevCode = t.ItemCode[prev];
  c.nextCode = t.ItemCode[next];
  c.prevSmaller = CompareNeighbourDiameter(state, row, -1) == kNeighbourSmaller;
  return c;
}

// ---- Shared steps -------------------------------------------------------

// Rows of class 1 or 2 that their group leaves undecided.
int OrientByClassPair(const Context& c) {
  // A class 2 row after class 6 faces forwards whatever its sign. The other neighbours count only
  // for a positive diameter: with class 1 before it, 100 gives +1, but -100 falls through to the
  // next test and gives -1.
  if (c.cls == 2 && (c.prevCls == 6 || (c.dia > 0 && (c.prevCls == 1 || In(c.nextCls, {1, 3}) ||
                                                      (c.prevCls == 0 && !c.prevOpen)))))
    return +1;
  // Class 2 ends here in any case. A class 1 row turns backwards after class 2, 3 or 12, or keeps
  // a negative sign it already has.
  if (c.cls == 2 || In(c.prevCls, {2, 3, 12}) || (c.cls == 1 && c.dia < 0)) return -1;
  return +1;
}

// Short pipe no. 1 and the pieces that behave like it.
int OrientShortPipe1(const Context& c) {
  const bool nextFlanged = In(c.nextCls, {6, 8, 12, 22});
  // A negative row keeps its sign unless the next class is in the flanged set. With such a
  // neighbour it turns forwards at an open start; otherwise the class tests below decide, and they
  // no longer look at the sign.
  if (c.dia < 0 && !nextFlanged) return -1;
  if (c.dia < 0 && nextFlanged && c.prevOpen) return +1;
  // "X" counts as a kind here: only an empty neighbour is missing.
  if (In(c.prevCls, {1, 6, 17, 21}) || (c.prevCls == 0 && !c.prevKind.empty())) return +1;
  if (In(c.prevCls, {7, 8, 11, 23})) return -1;
  // The previous row has been asked first, so the next row counts only when the previous class
  // gave no answer.
  if (In(c.nextCls, {2, 7})) return -1;
  // A next row of class 0 must have a real kind here; an empty kind or "X" does not count.
  if (c.nextCls == 0 && !c.nextOpen) return +1;
  if (c.nextCode == u"S") return -1;
  return +1;
}

// Short pipe no. 2 and the pieces that behave like it.
int OrientShortPipe2(const Context& c) {
  const bool prevFlanged = In(c.prevCls, {7, 8, 11, 23});
  // Negative rows are settled by this test and the two after it, so the class tests further down
  // see no negative diameter.
  if (c.dia < 0 && !prevFlanged) return -1;
  if (c.dia < 0 && prevFlanged && c.nextOpen) return +1;
  if (prevFlanged) return +1;
  if (In(c.prevCls, {2, 3, 12, 19})) return -1;
  if (In(c.nextCls, {6, 8, 12, 22})) return -1;
  return +1;
}

// ---- Ductile joints: A, K, T --------------------------------------------

// Rule 1 of the A/K/T class 0/3 list, shared with the NS list: a PVC
// transition piece; 0 when it does not apply.
int AktVcTransition(const Context& c) {
  // Returning 0 for "does not apply" lets callers write if (const int s = ...), since a real
  // answer is +1 or -1. "CV90M" after DIP gives +1, another code beginning with "CV" in the same
  // place gives -1.
  if (StartsWithAny(c.code, {u"VC", u"CV", u"DVK"}) &&
      (c.prevMat == u"DIP" || c.NextIsPvcOrSteel()))
    return c.IsCv45Or90() ? +1 : -1;
  return 0;
}

// Rule 2 of the A/K/T class 0/3 list, shared with the NS list.
bool AktCvBendFromPvc(const Context& c) {
  // Both callers ask AktVcTransition first. A "CV90M" with DIP on both sides is therefore already
  // decided as +1 there and does not reach the -1 of this rule.
  return c.IsCv45Or90() && (c.PrevIsPvcOrSteel() || c.nextMat == u"DIP");
}

// Rule 2 of the A/K/T class 1/2 list, shared with the NS list.
bool AktVcFacingPvc(const Context& c) {
  // Unlike the class 0/3 rule, this one makes no exception for "CV90M" and "CV45M" and does not
  // take "DVK" codes.
  return StartsWithAny(c.code, {u"VC", u"CV"}) && (c.NextIsPvcOrSteel() || c.prevMat == u"DIP");
}

// Rule 3 of the A/K/T class 1/2 list, shared with the NS list.
bool AktPolyTransition(const Context& c) {
  return (StartsWithAny(c.code, {u"PC", u"PD", u"CP"}) ||
          IsOneOf(c.code, {u"PK", u"PGX", u"PNS", u"PS2"})) &&
         (c.prevMat == u"DIP" || c.nextMat == u"HPPE");
}

int AktClass03(const Context& c) {
  if (const int s = AktVcTransition(c)) return s;
  if (AktCvBendFromPvc(c)) return -1;
  // The codes of AktPolyTransition plus the prefix "PKK". The exact code "PK" does not cover
  // "PKK", so the shared rule cannot replace this test.
  if ((StartsWithAny(c.code, {u"PC", u"PD", u"CP", u"PKK"}) ||
       IsOneOf(c.code, {u"PK", u"PGX", u"PNS", u"PS2"})) &&
      (c.prevMat == u"DIP" || c.nextMat == u"HPPE"))
    return -1;
  // "SLK" needs its own prefix because it does not begin with "K". A "K" piece of 200 after 150
  // faces backwards; after a row of size 0 it faces forwards.
  if (StartsWithAny(c.code, {u"SLK", u"K"}) && c.largerThanPrev()) return -1;
  return +1;
}

int AktClass12(const Context& c) {
  // These codes keep the sign they were stored with, so the row is left unchanged whatever its
  // neighbours are.
  if (IsOneOf(c.code, {u"1", u"2", u"4"})) return c.StoredSign();
  if (AktVcFacingPvc(c)) return -1;
  // Must come before the "+1" rule below, whose codes all begin with "PC" too. "PCPM" after DIP
  // gives -1 here; with HPPE before it and DIP after it, it passes on and gives +1.
  if (AktPolyTransition(c)) return -1;
  if (c.code == u"PCPM" || ((c.code == u"PCSM" || StartsWith(c.code, u"PCSK")) &&
                            (c.prevMat == u"HPPE" || c.nextMat == u"DIP")))
    return +1;
  if (StartsWith(c.code, u"US") && c.largerThanPrev()) return -1;
  // The next size is compared without a guard for 0, so a missing next size counts as smaller. A
  // size of 100 between 150 and 0 gives +1.
  if (StartsWith(c.code, u"US") && (c.sameAsPrev() || c.nextSize < c.size)) return +1;
  if (StartsWithAny(c.code, {u"SU", u"T2K"}) && c.largerThanNext()) return -1;
  // Covers the end of a run, which largerThanNext leaves out because the next size is 0: 200 after
  // 150 with nothing behind gives +1.
  if (StartsWithAny(c.code, {u"SU", u"T2K"}) && c.size > c.prevSize && c.nextSize == 0) return +1;
  return OrientByClassPair(c);
}

int AktGroup(const Context& c) {
  // Tested before the class code, so a branch or cap of class 0 to 3 is also oriented by the open
  // start and not by its class list.
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch, kCatPlug, kCatCap}) ||
      IsOneOf(c.code, {u"DR", u"BFDM"}) || StartsWith(c.code, u"CA") || EndsWith(c.code, u"BDM"))
    return c.AwayFromOpenStart();
  if (In(c.cls, {0, 3})) return AktClass03(c);
  if (In(c.cls, {1, 2})) return AktClass12(c);
  // Classes 0 to 3 have returned by now. A short pipe with one of those classes follows its class
  // list instead.
  if (c.cat == kCatShortPipe1 || c.code == u"A1" || StartsWith(c.code, u"T1K"))
    return OrientShortPipe1(c);
  if (c.cat == kCatShortPipe2 || c.code == u"A2") return OrientShortPipe2(c);
  return +1;
}

// ---- Ductile joints: NS, S2, GX, NE, S5 ---------------------------------

int NsClass03(const Context& c) {
  // The limit is compared with the signed diameter, so negative rows of any size pass it too: 30
  // and -100 both give -1, while 75 goes on to the rules below.
  if ((IsOneOf(c.kind, {u"S5", u"NE"}) && c.code == u"3" && c.dia < 50) ||
      (c.kind == u"GX" && c.code == u"6" && c.dia < 0))
    return -1;
  if (c.kind == u"NE" && StartsWith(c.code, u"K") && c.largerThanPrev()) return -1;
  if (const int s = AktVcTransition(c)) return s;
  if (AktCvBendFromPvc(c)) return -1;
  // Wider than the A/K/T list by the prefixes "PNSK" and "PGXK".
  if ((StartsWithAny(c.code, {u"PC", u"PD", u"CP", u"PKK", u"PNSK", u"PGXK"}) ||
       IsOneOf(c.code, {u"PK", u"PGX", u"PNS", u"PS2"})) &&
      (c.prevMat == u"DIP" || c.nextMat == u"HPPE"))
    return -1;
  return +1;
}

int NsClass12(const Context& c) {
  if (IsOneOf(c.code, {u"1", u"2", u"4"})) return c.StoredSign();
  if (AktVcFacingPvc(c)) return -1;
  if (AktPolyTransition(c)) return -1;
  // For kind NE the "K" codes are treated like the "US" codes; for the other kinds of this group
  // they fall through to the class pair.
  const bool reducerCode =
      StartsWith(c.code, u"US") || (c.kind == u"NE" && StartsWith(c.code, u"K"));
  if (reducerCode && c.largerThanPrev()) return -1;
  if (reducerCode && c.sameAsPrev()) return +1;
  // The next side is asked first, so a "SU" piece of 200 between 150 and 100 gives -1, although it
  // is also larger than the previous row.
  if (StartsWith(c.code, u"SU") && c.largerThanNext()) return -1;
  if (StartsWith(c.code, u"SU") && c.largerThanPrev()) return +1;
  // AktPolyTransition has already taken the "PC" codes that follow DIP or precede HPPE, so this
  // sees the remaining rows that come after HPPE.
  if (StartsWithAny(c.code, {u"PCSM", u"PCSK"}) && c.prevMat == u"HPPE" &&
      In(c.prevCls, {2, 3, 12}))
    return +1;
  if (c.code == u"R" && c.prevMat == u"DIP" && c.prevCls == 2) return -1;
  return OrientByClassPair(c);
}

// Here the "BDM" codes are listed one by one, whereas the A/K/T group takes any code with that
// ending.
int NsGroup(const Context& c) {
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch, kCatPlug, kCatCap}) ||
      IsOneOf(c.code, {u"DR", u"BFDM", u"HBDM", u"AHBDM"}) || StartsWith(c.code, u"CA"))
    return c.AwayFromOpenStart();
  if (In(c.cls, {0, 3})) return NsClass03(c);
  if (In(c.cls, {1, 2})) return NsClass12(c);
  if (c.cat == kCatShortPipe1 || IsOneOf(c.code, {u"T1", u"A1"})) return OrientShortPipe1(c);
  if (c.cat == kCatShortPipe2 || IsOneOf(c.code, {u"T2", u"A2"})) return OrientShortPipe2(c);
  return +1;
}

// ---- Ductile joints: KF, U, UF ------------------------------------------

int KfClass12(const Context& c) {
  if (IsOneOf(c.code, {u"1", u"2"})) return c.StoredSign();
  // Each reducer code looks at one side: "US" turns backwards when the previous size is smaller,
  // "SU" when the next one is. Equal sizes go to the class pair.
  if (StartsWith(c.code, u"US") && c.largerThanPrev()) return -1;
  if (StartsWith(c.code, u"SU") && c.largerThanNext()) return -1;
  return OrientByClassPair(c);
}

int KfGroup(const Context& c) {
  // Plugs and caps are not in this list, so they are oriented by their class code.
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch})) return c.AwayFromOpenStart();
  if (In(c.cls, {0, 3})) return +1;
  if (In(c.cls, {1, 2})) return KfClass12(c);
  if (c.cat == kCatShortPipe1 || c.code == u"A1") return OrientShortPipe1(c);
  if (c.cat == kCatShortPipe2 || c.code == u"A2") return OrientShortPipe2(c);
  return +1;
}

// ---- Ductile joints: PN, US, S and the large P1/P2 ----------------------

// A coupling from the previous row's joint onto this row.
bool IsCouplingPair(const Context& c, bool allowNs) {
  // The code must be "U" followed by the previous row's kind, such as "UK" after K; "UK" after KF
  // is no pair. allowNs admits "UNS" after NS, which the caller grants when the next kind is PN
  // but not for P1 or P2.
  return (c.code == u"UK" && c.prevKind == u"K") || (c.code == u"UKF" && c.prevKind == u"KF") ||
         (c.code == u"UUF" && c.prevKind == u"UF") ||
         (allowNs && c.code == u"UNS" && c.prevKind == u"NS") ||
         (c.code == u"US2" && c.prevKind == u"S2") || (c.code == u"US" && c.prevKind == u"S");
}

int PnClass12(const Context& c) {
  if (IsOneOf(c.code, {u"1", u"2"})) return c.StoredSign();
  const bool betweenPairs = In(c.nextCls, {0, 2}) && In(c.prevCls, {2, 3});
  if (c.nextKind == u"PN" && betweenPairs && IsCouplingPair(c, true)) return -1;
  if (IsOneOf(c.nextKind, {u"P1", u"P2"}) && betweenPairs && IsCouplingPair(c, false)) return -1;
  return OrientByClassPair(c);
}

int PnGroup(const Context& c) {
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch})) return c.AwayFromOpenStart();
  // A negative class 0 row stays backwards, while a negative class 3 row is turned forwards.
  if (In(c.cls, {0, 3})) return (c.cls == 0 && c.dia < 0) ? -1 : +1;
  if (In(c.cls, {1, 2})) return PnClass12(c);
  return +1;
}

// ---- F ------------------------------------------------------------------

int FClass038(const Context& c) {
  if (c.dia < 0 && IsOneOf(c.code, {u"Y45", u"4P"})) return -1;
  // Looks at the next size alone: 100 before 100 faces backwards, 100 before 80 goes on to the
  // rules below.
  if (IsOneOf(c.code, {u"B1", u"B1S2"}) && c.sameAsNext()) return -1;
  if (StartsWith(c.code, u"K") && c.largerThanPrev()) return -1;
  if (const int s = AktVcTransition(c)) return s;
  if (AktPolyTransition(c)) return -1;
  return +1;
}

int FClassFlanged(const Context& c) {
  // The neighbours' classes outrank the stored sign: class 2 before the row gives -1 even for a
  // positive diameter, and class 2 after it gives +1 even for a negative one.
  if (In(c.prevCls, {2, 3, 12, 19})) return -1;
  if (c.nextCls == 2) return +1;
  if (c.prevOpen && In(c.nextCls, {6, 8, 12, 22})) return -1;
  // A negative row is turned forwards only if the run is open behind it and the previous class is
  // in the set; a positive one that gets this far stays as it is.
  if (c.dia < 0) return (c.nextOpen && In(c.prevCls, {7, 8, 11, 23})) ? +1 : -1;
  return +1;
}

int FGroup(const Context& c) {
  if (IsOneOf(c.cat, {kCatFlangedBranch, kCatBranch, kCatPlug}) || c.code == u"DR" ||
      StartsWith(c.code, u"CA"))
    return c.AwayFromOpenStart();
  if (IsOneOf(c.code, {u"R", u"R7"})) return c.AtRunEnd();
  if (In(c.cls, {0, 3, 8})) return FClass038(c);
  if (In(c.cls, {6, 7, 11, 12})) return FClassFlanged(c);
  if (c.cat == kCatShortPipe1) return OrientShortPipe1(c);
  return +1;
}

// ---- Steel: SP, SS, NC --------------------------------------------------

int SteelGroup(const Context& c) {
  // "-F" here is a stored code of two dashes and "F".
  if (IsOneOf(c.code, {u"DR", u"F", u"-F", u"S"}) ||
      IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch}))
    return c.AwayFromOpenStart();
  // The start must not be open either: a previous row of kind "X" can have a size, and
  // largerThanPrev alone would accept it.
  if (In(c.cls, {5, 8}))
    return (StartsWith(c.code, u"K") && c.largerThanPrev() && !c.prevOpen) ? -1 : +1;
  if (IsOneOf(c.code, {u"R", u"R7"})) return c.AtRunEnd();
  if (In(c.cls, {6, 7})) {
    const int s = OrientShortPipe2(c);
    // Overrides the shared rule for class 6. With -100 after class 7, OrientShortPipe2 answers +1,
    // which stands for a class 7 row but becomes -1 for class 6.
    if (s == +1 && c.cls == 6 && c.dia < 0) return -1;
    return s;
  }
  return +1;
}

// ---- PVC: V, HV ---------------------------------------------------------

int VClass03(const Context& c) {
  if (const int s = AktVcTransition(c)) return s;
  if (c.IsCv45Or90() && (c.nextMat == u"DIP" || c.PrevIsPvcOrSteel())) return -1;
  // "VPK" is kept out because it faces the other way round: "PV" and "VP" turn backwards with PVC
  // or steel before them, "VPK" with PVC or steel after it.
  if ((StartsWith(c.code, u"PV") || (StartsWith(c.code, u"VP") && !StartsWith(c.code, u"VPK"))) &&
      (c.PrevIsPvcOrSteel() || c.nextMat == u"HPPE"))
    return -1;
  if (StartsWith(c.code, u"VPK") && (c.prevMat == u"HPPE" || c.NextIsPvcOrSteel())) return -1;
  // With no previous kind there is no size to step up from, so an equal next size decides: a first
  // row of 100 followed by 100 gives -1. A previous kind of "X" does not count as missing here.
  if (StartsWithAny(c.code, {u"K", u"NK"}) &&
      (c.largerThanPrev() || (c.prevKind.empty() && c.sameAsNext())))
    return -1;
  return +1;
}

int VClass12(const Context& c) {
  if (IsOneOf(c.code, {u"1", u"2"})) return c.StoredSign();
  if (c.code == u"KS" && c.prevKind == u"TV") return -1;
  if (AktVcFacingPvc(c)) return -1;
  const bool reducer = StartsWithAny(c.code, {u"US", u"NUS"});
  // Has to precede the +1 rule for the same codes: 200 between 150 and 100 satisfies both and must
  // come out as -1.
  if (reducer && (c.largerThanPrev() || (c.prevKind.empty() && c.sameAsNext()))) return -1;
  // The mirror image of the rule above, with the next row in the place of the previous one.
  if (StartsWith(c.code, u"T2K") && (c.largerThanNext() || (c.nextKind.empty() && c.sameAsPrev())))
    return -1;
  if (reducer && (c.sameAsPrev() || c.largerThanNext())) return +1;
  // AktVcFacingPvc has already taken every "CV" code after DIP or before PVC or steel, so sizes
  // decide for the rest.
  if (StartsWith(c.code, u"CV2K") && (c.largerThanPrev() || c.sameAsNext())) return +1;
  // The +1 test comes first, so a piece with HPPE on both sides faces forwards. PolyClass12 asks
  // in the opposite order.
  if (c.IsPvCode() && (c.prevMat == u"HPPE" || c.NextIsPvcOrSteel())) return +1;
  if (c.IsPvCode() && (c.nextMat == u"HPPE" || c.PrevIsPvcOrSteel())) return -1;
  return OrientByClassPair(c);
}

int VGroup(const Context& c) {
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch, kCatPlug, kCatCap}) ||
      IsOneOf(c.code, {u"DR", u"HBM", u"AHBM", u"B1M", u"B2M"}) ||
      StartsWithAny(c.code, {u"VA", u"BF", u"FB"}))
    return c.AwayFromOpenStart();
  if (IsOneOf(c.code, {u"R", u"R7"})) return c.AtRunEnd();
  if (In(c.cls, {0, 3})) return VClass03(c);
  if (In(c.cls, {1, 2})) return VClass12(c);
  if (c.cat == kCatShortPipe1 || c.code == u"T1L" || StartsWith(c.code, u"T1K")) {
    // Checked before the shared rule, which knows nothing of sizes: a "T1K" piece of 100 after 100
    // gives -1 whatever the classes beside it.
    if (StartsWith(c.code, u"T1K") && (c.sameAsPrev() || c.largerThanNext())) return -1;
    return OrientShortPipe1(c);
  }
  return +1;
}

// ---- PVC: TV, HTV -------------------------------------------------------

int TvClass03(const Context& c) {
  // No exception for the bends here: "CV45M" after DIP gives -1, where AktVcTransition would give
  // +1.
  if (StartsWithAny(c.code, {u"VC", u"CV"}) && (c.prevMat == u"DIP" || c.NextIsPvcOrSteel()))
    return -1;
  // Written out without the helpers because a size of 0 has to satisfy both sides. 100 between two
  // rows of size 0 gives -1, which largerThanPrev would refuse.
  if (StartsWith(c.code, u"K") && (c.size > c.prevSize || c.prevSize == 0) &&
      (c.sameAsNext() || c.nextSize == 0))
    return -1;
  // Water-service sockets keep whatever orientation was typed.
  if (c.mat == u"WVP" &&
      (IsOneOf(c.code, {u"VS", u"VSM", u"MVS"}) || StartsWithAny(c.code, {u"FWS", u"WS", u"WL"})))
    return 0;
  return +1;
}

int TvClass12(const Context& c) {
  if (IsOneOf(c.code, {u"1", u"2"})) return c.StoredSign();
  if (c.code == u"VCS" && (c.NextIsPvcOrSteel() || c.prevMat == u"DIP")) return -1;
  return OrientByClassPair(c);
}

int TvGroup(const Context& c) {
  // Flanged branches are not in this list and go on to the class tests.
  if (c.code == u"DR" || StartsWith(c.code, u"VA") ||
      IsOneOf(c.cat, {kCatBranch, kCatPlug, kCatCap}))
    return c.AwayFromOpenStart();
  if (IsOneOf(c.code, {u"R", u"R7"})) return c.AtRunEnd();
  if (In(c.cls, {0, 3})) return TvClass03(c);
  if (In(c.cls, {1, 2})) return TvClass12(c);
  if (c.cat == kCatShortPipe1) return OrientShortPipe1(c);
  return +1;
}

// ---- Polyethylene -------------------------------------------------------

int PolyClass03(const Context& c) {
  // "PCK" codes are the exception inside this rule: with HPPE on both sides they give +1, after
  // DIP they give -1 like the others.
  if ((StartsWithAny(c.code, {u"PC", u"PD", u"CP", u"PKK", u"PNSK", u"PGXK"}) ||
       IsOneOf(c.code, {u"PK", u"PGX", u"PNS", u"PS2"})) &&
      (c.prevMat == u"DIP" || c.nextMat == u"HPPE"))
    return (StartsWith(c.code, u"PCK") && c.prevMat == u"HPPE") ? +1 : -1;
  // "PVPM" is asked here, ahead of the general "PV" rule, because HPPE before it turns it
  // backwards, which the general rule does not do.
  if ((StartsWith(c.code, u"VPK") || c.code == u"PVPM") &&
      (c.prevMat == u"HPPE" || c.NextIsPvcOrSteel()))
    return -1;
  if (StartsWith(c.code, u"PV") && (c.PrevIsPvcOrSteel() || c.nextMat == u"HPPE")) return -1;
  if (c.code == u"PEN" && c.nextMat == u"HPPE") return -1;
  if (StartsWithAny(c.code, {u"KP", u"NP", u"GP"}) && c.prevMat == u"HPPE") return -1;
  if (StartsWithAny(c.code, {u"K", u"N"}) && (c.largerThanPrev() || c.sameAsNext())) return -1;
  return +1;
}

int PolyClass12(const Context& c) {
  // "1" is not in this list, so such a row goes through the rules below and its stored sign may be
  // changed.
  if (IsOneOf(c.code, {u"2", u"4"})) return c.StoredSign();
  // Shares "PCPM", "PCSM" and "PCSK" with the next rule and wins over it: "PCSM" with HPPE on both
  // sides gives -1.
  if ((IsOneOf(c.code, {u"PCS", u"PNSM", u"PCPM", u"PCSM", u"PKK"}) ||
       StartsWithAny(c.code, {u"PCSK", u"PGXK", u"PNSK"})) &&
      (c.nextMat == u"HPPE" || c.prevMat == u"DIP"))
    return -1;
  if (c.code == u"PCPM" || ((c.code == u"PCSM" || StartsWith(c.code, u"PCSK")) &&
                            (c.prevMat == u"HPPE" || c.nextMat == u"DIP")))
    return +1;
  if (c.code == u"PVS" && (c.nextMat == u"HPPE" || c.PrevIsPvcOrSteel())) return -1;
  // The -1 test leads here, so a piece with HPPE on both sides faces backwards, the reverse of the
  // V group.
  if (c.IsPvCode() && (c.nextMat == u"HPPE" || c.PrevIsPvcOrSteel())) return -1;
  if (c.IsPvCode() && (c.prevMat == u"HPPE" || c.NextIsPvcOrSteel())) return +1;
  if (c.code == u"PEU" && c.nextMat == u"HPPE") return -1;
  if (StartsWith(c.code, u"KO") && (c.largerThanPrev() || c.sameAsNext())) return -1;
  if (c.kind == u"PE" && StartsWith(c.code, u"NS") && c.largerThanNext()) return -1;
  // Sees the "KO" codes the -1 rule let pass. 150 between 200 and 100 gives +1; with 150 as the
  // next size the earlier rule has already answered -1.
  if (StartsWith(c.code, u"KO") && (c.size < c.prevSize || c.size > c.nextSize) && c.nextSize != 0)
    return +1;
  return OrientByClassPair(c);
}

int PolyGroup(const Context& c) {
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch, kCatPlug, kCatCap}) ||
      IsOneOf(c.code, {u"DR", u"PAM"}) || StartsWithAny(c.code, {u"BF", u"FB", u"HB", u"AHB"}))
    return c.AwayFromOpenStart();
  if (IsOneOf(c.code, {u"R", u"R7"})) return c.AtRunEnd();
  if (In(c.cls, {0, 3})) return PolyClass03(c);
  if (In(c.cls, {1, 2})) return PolyClass12(c);
  // The prefix "T1" would also take in "T10" and "T15", so those are shut out; the same holds for
  // "T20" and "T25" below.
  if (c.cat == kCatShortPipe1 ||
      (StartsWith(c.code, u"T1") && !StartsWithAny(c.code, {u"T10", u"T15"})))
    return OrientShortPipe1(c);
  if (c.cat == kCatShortPipe2 ||
      (StartsWith(c.code, u"T2") && !StartsWithAny(c.code, {u"T20", u"T25"})) || c.code == u"PF" ||
      (c.kind == u"PE" && c.code == u"F"))
    return OrientShortPipe2(c);
  return +1;
}

// ---- R, RG, RP ----------------------------------------------------------

// A reducer of the R family whose smaller side faces the previous pipe.
bool RFamilyReducerAfterSmaller(const Context& c, std::u16string_view prefix) {
  // An open start or a previous size of 0 switches the rule off, even if the comparison reports a
  // smaller neighbour.
  return StartsWith(c.code, prefix) && c.prevSmaller && c.prevSize != 0 && !c.prevOpen;
}

// Rules 3 and 4 of the R class 0/3 list, shared with the RG list.
bool RTeeAfterOtherMaterial(const Context& c) {
  return (c.code == u"TM" && c.prevMat == u"DIP") ||
         (c.code == u"TE" &&
          (IsOneOf(c.prevMat, {u"SP", u"VP"}) || StartsWithAny(c.prevCode, {u"VS", u"VA"})));
}

int RClass03(const Context& c) {
  if (RFamilyReducerAfterSmaller(c, u"K")) return -1;
  // Faces backwards when the next row has a kind outside the R family. An empty kind and "X" are
  // listed so that an open end does not count as one.
  if (IsOneOf(c.code, {u"T1", u"T2"}) && !IsOneOf(c.nextKind, {u"R", u"RG", u"X", u""})) return -1;
  if (RTeeAfterOtherMaterial(c)) return -1;
  return +1;
}

int RGroup(const Context& c) {
  if (IsOneOf(c.code, {u"D", u"TN", u"HL", u"HS", u"HG", u"HM", u"S", u"VA", u"DR"}) ||
      c.cat == kCatBranch) {
    // Asked before the previous kind, so a "VA" at an open end faces forwards even when no R pipe
    // precedes it.
    if (c.code == u"VA" && c.nextOpen) return +1;
    return c.prevKind == u"R" ? +1 : -1;
  }
  if (In(c.cls, {0, 3})) return RClass03(c);
  if (c.cat == kCatShortPipe2) return OrientShortPipe2(c);
  return +1;
}

int RgClass03(const Context& c) {
  if (RFamilyReducerAfterSmaller(c, u"K")) return -1;
  if (IsOneOf(c.code, {u"SG", u"SR"}) && c.prevKind == u"R") return -1;
  if (RTeeAfterOtherMaterial(c)) return -1;
  return +1;
}

int RgGroup(const Context& c) {
  // Oriented by the previous kind alone; unlike the R group, "VA" gets no special treatment at an
  // open end.
  if (IsOneOf(c.code,
              {u"D", u"TN", u"HL", u"HS", u"HG", u"HA", u"S", u"VA", u"DR", u"TN30", u"TN40"}) ||
      c.cat == kCatBranch)
    return c.prevKind == u"RG" ? +1 : -1;
  if (In(c.cls, {0, 3})) return RgClass03(c);
  if (In(c.cls, {1, 2})) {
    if (IsOneOf(c.code, {u"UG", u"UR"}) && c.prevKind == u"R") return -1;
    return OrientByClassPair(c);
  }
  if (c.cat == kCatShortPipe1) return OrientShortPipe1(c);
  if (c.cat == kCatShortPipe2) return OrientShortPipe2(c);
  return +1;
}

int RpClass35(const Context& c) {
  if (RFamilyReducerAfterSmaller(c, u"KB")) return -1;
  if (IsOneOf(c.code, {u"VC", u"VA"}) && c.prevKind != u"RP" && c.nextKind == u"RP") return -1;
  return +1;
}

int RpGroup(const Context& c) {
  if (IsOneOf(c.code, {u"AD", u"S", u"TN", u"TB", u"TE", u"HM", u"HMB", u"DR", u"VA"}) ||
      c.cat == kCatBranch) {
    // Anything but an RP pipe before the piece, an open start included, turns it backwards before
    // the "TE" exceptions are looked at.
    if (c.prevKind != u"RP") return -1;
    if (c.code == u"TE" && (IsOneOf(c.prevCode, {u"VS", u"VC", u"CV1", u"VA", u"T1"}) || c.dia < 0))
      return -1;
    return +1;
  }
  if (In(c.cls, {3, 5})) return RpClass35(c);
  if (c.cat == kCatShortPipe1) return OrientShortPipe1(c);
  if (c.cat == kCatShortPipe2) return OrientShortPipe2(c);
  return +1;
}

// ---- FR, TO, GP, Z ------------------------------------------------------

int FrToGroup(const Context& c) {
  if (In(c.cls, {0, 3, 8})) return +1;
  if (In(c.cls, {1, 2})) return OrientByClassPair(c);
  if (In(c.cls, {6, 7})) return OrientShortPipe2(c);
  if (In(c.cls, {11, 12})) {
    // The answers run opposite to OrientShortPipe1, so that function cannot be used: a positive
    // row after class 7 gives +1 here and -1 there. The stored sign plays no part.
    if (In(c.prevCls, {7, 8, 11, 23}) || In(c.nextCls, {2, 7}) || (c.nextCls == 0 && !c.nextOpen))
      return +1;
    return c.nextCode == u"S" ? +1 : -1;
  }
  return +1;
}

int GpGroup(const Context& c) {
  if (IsOneOf(c.cat, {kCatBranch, kCatFlangedBranch, kCatPlug, kCatCap}))
    return c.AwayFromOpenStart();
  // Codes beginning with "FU" meet both halves of the test, while other "F" codes turn backwards
  // only after class 7, 8 or 11.
  if ((StartsWith(c.code, u"FU") &&
       (In(c.prevCls, {1, 6, 21}) || (c.prevCls == 0 && !c.prevOpen))) ||
      (StartsWith(c.code, u"F") && In(c.prevCls, {7, 8, 11})))
    return -1;
  return +1;
}

int ZGroup(const Context& c) {
  if (c.code == u"H" || c.cat == kCatSplitTee) return c.AwayFromOpenStart();
  if (IsOneOf(c.code, {u"R", u"R7"})) return c.AtRunEnd();
  const bool pieceAfterPoly = c.IsJointPiece() && c.prevMat == u"HPPE";
  if (In(c.cls, {0, 3, 8})) {
    // For these codes a negative sign is kept even when the previous material is not HPPE. Other
    // negative rows are turned forwards unless they are joint pieces after HPPE.
    if (c.dia < 0 && IsOneOf(c.code, {u"KPJSS", u"NPJSS", u"GPJSS", u"CV", u"GV"})) return -1;
    return pieceAfterPoly ? -1 : +1;
  }
  if (In(c.cls, {11, 12})) return OrientShortPipe1(c);
  if (In(c.cls, {6, 7})) return OrientShortPipe2(c);
  // A joint piece after HPPE bypasses the class pair, which could otherwise answer +1 for it.
  if (In(c.cls, {1, 2})) return pieceAfterPoly ? -1 : OrientByClassPair(c);
  return +1;
}

// The orientation the rules decide: +1, -1, or 0 to leave the row alone.
int DecideOrientation(const Context& c) {
  const std::u16string& kind = c.kind;
  if (kind == u"X") return +1;
  if (IsOneOf(kind, {u"A", u"K", u"T"})) return AktGroup(c);
  if (IsOneOf(kind, {u"NS", u"S2", u"GX", u"NE", u"S5"})) return NsGroup(c);
  if (IsOneOf(kind, {u"KF", u"U", u"UF"})) return KfGroup(c);
  // P1 and P2 below 300 match none of the kinds further down, so a row of 250 keeps its stored
  // sign unless its material is HPPE.
  if (IsOneOf(kind, {u"PN", u"US", u"S"}) || (IsOneOf(kind, {u"P1", u"P2"}) && c.size >= 300))
    return PnGroup(c);
  if (kind == u"F") return FGroup(c);
  if (IsOneOf(kind, {u"SP", u"SS", u"NC"})) return SteelGroup(c);
  if (IsOneOf(kind, {u"V", u"HV"})) return VGroup(c);
  if (IsOneOf(kind, {u"TV", u"HTV"})) return TvGroup(c);
  // The material is asked in the middle of the kinds on purpose of order: an HPPE row of kind R,
  // RG or Z goes to the polyethylene rules, one of kind V or SP has already been taken by its own
  // group.
  if (c.mat == u"HPPE") return PolyGroup(c);
  if (kind == u"R") return RGroup(c);
  if (kind == u"RG") return RgGroup(c);
  if (kind == u"RP") return RpGroup(c);
  if (IsOneOf(kind, {u"FR", u"TO"})) return FrToGroup(c);
  if (kind == u"GP") return GpGroup(c);
  if (kind == u"Z") return ZGroup(c);
  // An unlisted kind answers with the sign the row already has, which leaves it unchanged.
  return c.StoredSign();
}

}  // namespace

void ResolveRowOrientation(AppState& state, int32_t& row, int32_t /*unused*/) {
  const Context c = ReadContext(state, row);
  const int orientation = DecideOrientation(c);
  // A diameter of 0 disagrees with neither answer, so a row without a size is not touched and no
  // recomputation runs.
  const bool disagrees = (c.dia < 0 && orientation == +1) || (c.dia > 0 && orientation == -1);
  if (orientation == 0 || !disagrees) return;
  // The magnitude times the orientation flips the sign and keeps the size: 150 with -1 becomes
  // -150. It has to be stored before RecalcRow runs.
  state.route.Diameter[row] = c.size * orientation;
  // The class code picks its value by the sign, so it follows the new one.
  RecalcRow(state, row, RecalcMode::ClassCode);
}

}  // namespace sayanami
