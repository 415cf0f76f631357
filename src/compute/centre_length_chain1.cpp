// Chain 1 of the pipe-centre phase: CentreLen1(r) carried from the previous
// row, plus what that row contributes, or restarted at the start of a run.
// First match wins, also when its effect is empty.
#include <cmath>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "compute/centre_length_first_chains.h"
#include "model/app_state.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

// Keeps the two lengths of a row and their typed flags while the catalogue
// values are borrowed, and puts them back on every exit, also when a step
// fails, so the row is never left with borrowed lengths.
class KeptLengths {
 public:
  KeptLengths(RouteTable& t, int32_t row)
      : t_(t),
        row_(row),
        L1(t.Length1[row]),
        L2(t.Length2[row]),
        L1E(t.Length1Entered[row]),
        L2E(t.Length2Entered[row]) {}
  KeptLengths(const KeptLengths&) = delete;
  KeptLengths& operator=(const KeptLengths&) = delete;
  ~KeptLengths() {
    t_.Length1[row_] = L1;
    t_.Length2[row_] = L2;
    t_.Length1Entered[row_] = L1E;
    t_.Length2Entered[row_] = L2E;
  }

 private:
  RouteTable& t_;
  int32_t row_;

 public:
  double L1, L2;
  int16_t L1E, L2E;
};

class CarriedLengthChain {
 public:
  explicit CarriedLengthChain(LengthPass& p) : p_(p), t_(p.state.route), r_(p.r) {}

  std::string Run() {
    LengthPass& p = p_;
    const std::u16string& Cp = p.C[-1];
    const std::u16string& Bp = p.B[-1];
    const double dp = t_.Diameter[r_ - 1];

    // 1. Start of a run: no row before it. A row before it that has a kind
    // but no joint of its own (a flexible pipe alone, whose joint comes from
    // its neighbours) is no start: its length is carried on like any other.
    if (p.J[-1].empty() && t_.PipeKind[r_ - 1].empty()) {
      if (p.E[0] == kCatValve && L1(0) > 0) {
        CL1() = L1(0);
        p.LegState = 1;
        return "1a";
      }
      return "1";
    }
    // 2. A straight-pipe run: number of pipes times their length. A pipe of
    // the second straight category holds its count as well, as the running
    // totals read it.
    if ((p.E[-1] == kCatStraight || p.E[-1] == kCatStraight2) && L1(-1) != 0) {
      CL1() = CL1(-1) + L1(-1) * L2(-1);
      return "2";
    }
    // 3. A "3P"/"4P" row adds both its lengths.
    if (Cp == u"3P" || Cp == u"4P") {
      CL1() = CL1(-1) + L1(-1) + L2(-1);
      // A gate valve after it takes its first leg, as after any other row:
      // its second leg lies after its station, and the row after it adds it.
      if (p.E[0] == kCatValve && p.B[0] != u"F") {
        CL1() = CL1() + L1(0);
        p.LegState = 1;
        return "3a";
      }
      if (t_.PipeKind[r_ - 2] == u"Z" && p.C[-2] == u"V" &&
          t_.PipeKind[r_ - 3] != t_.PipeKind[r_ - 1]) {
        // Counted from the short pipe's station; where it takes none, the
        // length before it is handed back at the end of the pass.
        p.CountedFromPrevious += CL1(-1);
        CL1() = CL1() - CL1(-1);
        return "3b";
      }
      return "3";
    }
    const bool sBend = Contains(Cp, u"SB");
    // 4. A slope S-bend whose first length is 0.
    if (sBend && (Bp == u"D" || Bp == u"U") && L1(-1) == 0) {
      BorrowCatalogueLengths(true);
      if (p.E[1] == kCatValve && p.F[1] == u"F") {
        CL1() = CL1() + L2(0);
        return "4a";
      }
      return "4";
    }
    // 5. An S-bend bent towards the row's socket side.
    if (sBend && p.J[-1] != u"P" && Bp != u"SB" &&
        ((Contains(Bp, u"F") && Bp != u"SF" && dp > 0) || (Contains(Bp, u"B") && dp < 0))) {
      BorrowCatalogueLengths(false);
      if (t_.PipeKind[r_ + 1] == u"Z" && p.F[1] == u"F") {
        CL1() = CL1() + L2(0);
        return "5a";
      }
      return "5";
    }
    // 6. An S-bend bent the other way.
    if (sBend &&
        (((Contains(Bp, u"F") || Bp == u"SW") && dp < 0) || (Contains(Bp, u"B") && dp > 0))) {
      CL1() = CL1(-1) + t_.CentreLen2[r_ - 1] + L2(-1);
      return "6";
    }
    // 7. A polyethylene S-bend: its first catalogue value instead of its own
    // first length.
    if (sBend && p.J[-1] == u"P" &&
        ((Contains(Bp, u"F") && dp > 0) || (Contains(Bp, u"B") && dp < 0))) {
      const int32_t q = r_ - 1;
      CL1() = CL1(-1) +
              p.state.catalog.Value(t_.KindIndex[q], t_.ItemIndex[q], t_.SizeIndex[q], 0) - L1(-1);
      return "7";
    }
    // 8. A row of fitting-defined ends, or an "RP" gate valve.
    if (p.J[0] == u"Z" || (p.J[0] == u"RP" && p.C[0] == u"V")) {
      if (p.J[-1] == u"X" && L2(-1) > 0) {
        CL1() = L2(-1);
        return "8a";
      }
      if (p.E[0] == kCatValve && (IsOneOf(p.B[0], {u"", u"F", u"S", u"B"}) || Bp == u"B")) {
        CL1() = CL1(-1) + L2(-1) + L1(0);
        p.LegState = 1;
        return "8b";
      }
      if (IsOneOf(p.C[0], {u"FJ", u"FA", u"GV"}) && IsOneOf(p.B[0], {u"", u"B"}) &&
          p.E[-1] == kCatReducingValve && !IsOneOf(p.M[-2], {u"", u"DIP", u"SP"}) &&
          p.E[-2] != kCatReducingValve) {
        // Counted from the reducing valve's station; where it carries none,
        // the length before it is handed back at the end of the pass.
        p.CountedFromPrevious += CL1(-1);
        CL1() = L2(-1);
        return "8c";
      }
      CL1() = CL1(-1) + L2(-1);
      return "8d";
    }
    // 9, 10. After skipped "X" rows.
    if (p.J[-2] == u"X") {
      CL1() = CL1(-1) + L2(-1);
      return "9";
    }
    if (p.J[-1] == u"X") {
      CL1() = L2(-1);
      return "10";
    }
    // 11. Any other row.
    CL1() = CL1(-1) + L2(-1);
    return "11";
  }

 private:
  double& CL1() { return t_.CentreLen1[r_]; }
  double CL1(int32_t o) const { return t_.CentreLen1[r_ + o]; }
  double L1(int32_t o) const { return t_.Length1[r_ + o]; }
  double L2(int32_t o) const { return t_.Length2[r_ + o]; }

  // The S-bend on row r-1 contributes its catalogue legs (first value less
  // second) and its own second length; its lengths are put back afterwards.
  // The catalogue's values are borrowed also where the S-bend's lengths were
  // typed: a typed second length is the S-bend's own, counted once.
  // They are borrowed in the catalogue's order also for an S-bend that faces
  // the other way (negative diameter), whose loaded lengths would otherwise
  // change places and leave its first value out.
  // A slope S-bend (firstLengthCleared) keeps a first length of 0, not typed.
  void BorrowCatalogueLengths(bool firstLengthCleared) {
    const int32_t q = r_ - 1;
    KeptLengths kept(t_, q);
    const double diameter = t_.Diameter[q];
    t_.Diameter[q] = std::fabs(diameter);
    t_.Length1Entered[q] = 0;
    t_.Length2Entered[q] = 0;
    ApplyMasterValuesToRow(p_.state, q, 1);
    CL1() = CL1(-1) + L1(-1);
    ApplyMasterValuesToRow(p_.state, q, 2);
    CL1() = CL1() - L2(-1) + kept.L2;
    t_.Diameter[q] = diameter;
    if (firstLengthCleared) {
      kept.L1 = 0;
      kept.L1E = 0;
    }
  }

  LengthPass& p_;
  RouteTable& t_;
  const int32_t r_;
};

}  // namespace

std::string RunCarriedLengthChain(LengthPass& p) { return CarriedLengthChain(p).Run(); }

void CentreLengthChain1(LengthPass& p) { RunCarriedLengthChain(p); }

}  // namespace sayanami
