// The case chains 3 and 4 of the pipe-centre phase of the row length pass,
// with the services they call made replaceable, and the view of the pass's
// rows that they read. The public entries are CentreLengthChain3/4
// (length_pass.h); tests run the chains through RunRestartChain and
// RunFittingChain to see which case fired.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/end_conditions.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "model/app_state.h"

namespace sayanami::centre_cases {

// The shared steps and the end-condition test the cases call. The defaults
// are the real ones; a test may record the calls instead.
struct CentreCaseSteps {
  std::function<void(LengthPass&)> restart = DeductPrecedingCentre;
  std::function<void(LengthPass&)> moveLeg = MoveLegToCentreLen2;
  std::function<void(LengthPass&)> atTransition = DeductAtTransition;
  std::function<int32_t(const AppState&, int32_t rule, int32_t row)> endCondition =
      TestEndCondition;
};

// What a chain did: whether the own-leg step before chain 3 added Length1(r),
// and the label of the case that fired ("" when none held).
struct ChainTrace {
  bool ownLegAdded = false;
  std::string fired;
};

// Chain 3: the own-leg step of straight-pipe and valve rows, then the
// restart cases at junctions and the branch after a valve, bend or fitting.
ChainTrace RunRestartChain(LengthPass& p, const CentreCaseSteps& steps);

// Chain 4: fittings at a joint change, valves, flexible pipes and reducers,
// joint-type and diameter changes.
ChainTrace RunFittingChain(LengthPass& p, const CentreCaseSteps& steps);

using Codes = std::initializer_list<std::u16string_view>;

inline bool In(std::u16string_view s, Codes set) { return code_match::IsOneOf(s, set); }
inline bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (v == x) return true;
  return false;
}
inline bool Has(std::u16string_view s, std::u16string_view part) {
  return code_match::Contains(s, part);
}
// Empty or the skipped-row kind "X".
inline bool NoneOrX(std::u16string_view j) { return j.empty() || j == u"X"; }
inline bool SocketOrCollar(std::u16string_view e) { return e == kCatSocket || e == kCatCollar; }
// A bend text that splits the S-bend's legs ("FW", "BW" anywhere, or "SW").
inline bool WideBend(std::u16string_view b) { return Has(b, u"FW") || Has(b, u"BW") || b == u"SW"; }

// The rows around row r as the cases read them: the pass's context by offset
// and the current table values (read at the moment of each test).
class CentreRows {
 public:
  CentreRows(LengthPass& p, const CentreCaseSteps& steps)
      : p_(p), steps_(steps), t_(p.state.route), s_(p.state.settings) {}

  int32_t r() const { return p_.r; }

  // Context.
  const std::u16string& J(int32_t o) const { return p_.J[o]; }
  const std::u16string& E(int32_t o) const { return p_.E[o]; }
  const std::u16string& M(int32_t o) const { return p_.M[o]; }
  const std::u16string& C(int32_t o) const { return p_.C[o]; }
  const std::u16string& B(int32_t o) const { return p_.B[o]; }
  const std::u16string& F(int32_t o) const { return p_.F[o]; }
  double A(int32_t o) const { return p_.A[o]; }
  int32_t D(int32_t o) const { return p_.D[o]; }
  const std::u16string& JJprev() const { return p_.JJprev; }

  // Table values; rows before the table read as empty.
  double L1(int32_t o) const { return Have(o) ? t_.Length1[Row(o)] : 0; }
  double L2(int32_t o) const { return Have(o) ? t_.Length2[Row(o)] : 0; }
  int32_t L1Entered(int32_t o) const { return Have(o) ? t_.Length1Entered[Row(o)] : 0; }
  double SL1(int32_t o) const { return Have(o) ? t_.StationLen1[Row(o)] : 0; }
  double Dia(int32_t o) const { return Have(o) ? t_.Diameter[Row(o)] : 0; }
  int32_t Cat(int32_t o) const { return Have(o) ? t_.Category[Row(o)] : 0; }
  int32_t Class(int32_t o) const { return Have(o) ? t_.ClassCode[Row(o)] : 0; }
  std::u16string Kind(int32_t o) const { return Have(o) ? t_.PipeKind[Row(o)] : std::u16string(); }

  // The centre lengths of rows r and r-1, read and written.
  double& CL1(int32_t o) { return t_.CentreLen1[Row(o)]; }
  double& CL2(int32_t o) { return t_.CentreLen2[Row(o)]; }

  // A leg fitting: an air valve, hydrant or bend, or another fitting with a first leg.
  bool Leg(int32_t o) const { return In(Cat(o), {2, 3}) || (Cat(o) == 5 && L1(o) > 0); }

  int32_t Kata() const { return s_.KATAOTIKAN; }
  int32_t Vpts() const { return s_.VPTSKANSYUBETU; }
  // No slope holds the length up to this row: none is open, or the row
  // opens it (its first leg runs up to the bend, outside the slope).
  bool NoSlope() const {
    return p_.state.OpenSlopeBend.empty() || ClosedSlopeAround(p_.state, p_.r).opening == p_.r;
  }
  int32_t& LegState() { return p_.LegState; }
  int32_t& Deducted() { return p_.PrecedingDeducted; }
  bool& CountedFromSBendPoint() { return p_.CountedFromSBendPoint; }
  double& CountedFromPrevious() { return p_.CountedFromPrevious; }

  // End condition `rule` at row r+o.
  int32_t End(int32_t rule, int32_t o) const {
    return steps_.endCondition(p_.state, rule, p_.r + o);
  }
  void Restart() { steps_.restart(p_); }
  // Restart for a station that row r-1 is expected to carry: what it took
  // off is handed back where row r-1 carries none.
  // Where the running value already counts from that station (an earlier
  // case took row r-1's length off for it), it is not taken off twice.
  void RestartAtPreviousStation() {
    if (p_.CountedFromPrevious != 0) return;
    const double before = CL1(0);
    Restart();
    p_.CountedFromPrevious += before - CL1(0);
  }
  void MoveLeg() { steps_.moveLeg(p_); }
  void AtTransition() { steps_.atTransition(p_); }

  // The part of the S-bend's first value on row r+o beyond both values of
  // the item after it in the catalogue: its welded allowance.
  double WeldedAllowance(int32_t o) const {
    const MasterCatalog& c = p_.state.catalog;
    const int32_t q = Row(o);
    const int32_t k = t_.KindIndex[q], j = t_.ItemIndex[q], m = t_.SizeIndex[q];
    return c.Value(k, j, m, 0) - c.NextItemValue(k, j, m, 0) - c.NextItemValue(k, j, m, 1);
  }
  // Value v of the catalogue item after row r's item, at the row's size (0
  // past the kind's items).
  double NextItemOfRow(int32_t v) const {
    return p_.state.catalog.NextItemValue(t_.KindIndex[p_.r], t_.ItemIndex[p_.r],
                                          t_.SizeIndex[p_.r], v);
  }

  const AppState& state() const { return p_.state; }

 private:
  int64_t Row(int32_t o) const { return int64_t{p_.r} + o; }
  bool Have(int32_t o) const { return Row(o) >= kRouteRows.lo; }

  LengthPass& p_;
  const CentreCaseSteps& steps_;
  RouteTable& t_;
  const Settings& s_;
};

}  // namespace sayanami::centre_cases
