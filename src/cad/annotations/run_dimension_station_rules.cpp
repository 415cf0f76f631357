// The station-length branch of a span value: the row's station length, then
// an ordered list of rules over the neighbouring rows and the queued flag
// labels; the first rule that holds decides and ends the branch.
#include <functional>
#include <string_view>

#include "cad/annotations/run_dimension_internal.h"
#include "cad/annotations/station_marks.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"

namespace sayanami::dimension {

namespace {

bool Has(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

bool EmptyOrX(std::u16string_view k) { return k.empty() || k == kKindX; }

// R3 uses this narrower test on its own, so a category 5 row with a leg does not block R3, though
// FittingRow accepts it.
bool FittingCategory(int16_t cat) { return cat == 2 || cat == 3; }

// A short-lived view of one call. The references alias the call's own state, so c must outlive it,
// while r and sl are copied when it is built and miss later changes to c. Each initialiser uses
// members declared above it, so the order of c, a, s and t must stay.
struct Rules {
  DimCall& c;
  const AppState& a = c.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = c.row;
  const double sl = c.SubtractLeg;

  // A bend, an inline outlet, or a row of the fitting drawer with a leg.
  bool FittingRow(int32_t row) const {
    return FittingCategory(t.Category[row]) || (t.Category[row] == 5 && t.Length1[row] > 0);
  }
  // The joint lookups take an offset from the call's row, not a table row: R2's r - 2 and r - 1 go
  // in as -2 and -1.
  std::u16string EndJoint(int32_t row) const {
    return ValveEndJointType(a, r, row - r, JunctionJointType(a, r, row - r));
  }
  int16_t LastMark() const { return LastStationMarkRow(c.ds); }
  std::u16string Text(double v) const { return LengthText(a, v); }
  void Set(double v) {
    Step([&] { c.ValueText = Text(v); });
  }
  // Takes a function rather than a number so that the table reads happen inside Step; Set suits
  // values already worked out.
  void SetFrom(const std::function<double()>& v) {
    Step([&] { c.ValueText = Text(v()); });
  }
};

}  // namespace

// Besides the call's own fields, the rules read table rows from r - 2 to r + 1.
void StationLengthRules(DimCall& c) {
  Rules u{c};
  const Settings& s = u.s;
  const RouteTable& t = u.t;
  const int32_t r = u.r;
  const double sl = u.sl;
  const double k = c.kind;
  // Starting value, which stays when no rule holds. It must be written before the list runs,
  // because several later rules compare ValueText with "0" or with the unreduced station length.
  u.SetFrom([&] { return t.StationLen1[r] - sl; });
  // A station length of exactly -0.1 counts as zero: with sl at 0.5 the text is that of -0.5, not
  // -0.6.
  if (Holds([&] { return t.StationLen1[r] == -0.1; })) u.Set(0 - sl);

  struct Rule {
    const char* name;
    std::function<bool()> when;
    std::function<void()> then;
  };
  // Position is priority, since the conditions overlap; moving an entry can change which value
  // wins. The lambdas capture locals by reference, so the table cannot outlive this call.
  const Rule rules[] = {
      {"R1",
       [&] {
         return c.HereCategory == kCatValve && (c.HereBend == u"F" || c.PrevBend == u"B") &&
                t.StationLen1[r - 1] > 0 && t.StationLen2[r] == 0 && c.runLength >= 5;
       },
       [&] { u.SetFrom([&] { return t.StationLen1[r - 1] - sl; }); }},
      {"R2",
       [&] {
         // The action is empty on purpose in effect: when this holds, the starting value is kept
         // and every later rule is shut out.
         return EmptyOrX(c.NextKind) && u.EndJoint(r - 2) != u.EndJoint(r - 1) &&
                t.Length1[r - 2] > 0 && t.Length2[r - 2] > 0 && t.StationLen1[r - 1] == 0 &&
                RowElementCategory(u.a, r - 2) != kCatValve &&
                RowElementCategory(u.a, r - 1) != kCatValve;
       },
       [] {}},
      {"R3",
       [&] {
         return c.HereKind != c.PrevKind && c.HereKind != kKindZ && c.PrevKind != kKindZ &&
                !EmptyOrX(c.HereKind) && t.StationLen1[r - 1] > 0 &&
                !FittingCategory(t.Category[r - 1]) && !FittingCategory(t.Category[r]);
       },
       [&] {
         // A second test inside the action, not part of the condition. If it fails, R3 has still
         // been chosen, so the starting value stands and R4 onwards are not tried.
         const bool take = Holds([&] {
           return (c.Prev2Kind == c.PrevKind || c.Prev2Kind == kKindZ || EmptyOrX(c.Prev2Kind)) &&
                  c.NextKind != c.HereKind && c.NextKind != kKindZ && !EmptyOrX(c.NextKind) &&
                  !(c.PrevCategory == kCatReducer && s.KATAOTIKAN == 1 && c.PrevDiaRel == 6);
         });
         if (take) u.SetFrom([&] { return t.StationLen1[r - 1] - sl; });
       }},
      {"R4",
       [&] {
         // Guards only the first alternative, h; j has its own test on the previous kind.
         const bool noneSpecial = c.HereKind != kKindFR && c.HereKind != kKindTO &&
                                  c.HereKind != kKindZ && c.PrevKind != kKindFR &&
                                  c.PrevKind != kKindTO && c.PrevKind != kKindZ;
         // The previous row's CentreLen2 picks the proof needed: above zero, the last mark must be
         // on this row; at zero, the item code must be 1, 2 or 3. A negative value fails both.
         const bool h = c.HereKind != c.PrevKind && !EmptyOrX(c.HereKind) && noneSpecial &&
                        t.StationLen1[r - 1] > 0 &&
                        ((t.CentreLen2[r - 1] > 0 && u.LastMark() == r) ||
                         (t.CentreLen2[r - 1] == 0 &&
                          (t.ItemCode[r - 1] == u"1" || t.ItemCode[r - 1] == u"2" ||
                           t.ItemCode[r - 1] == u"3"))) &&
                        !Has(c.HereCode, u"SB") && t.CentreLen2[r] == 0;
         // At the end of its stretch the span is the existing pipe's own,
         // the station length to the end.
         const bool j = c.PrevKind == kKindX && !c.HereKind.empty() && t.StationLen1[r - 1] > 0 &&
                        t.TotalPlan[r] == 0;
         return h || j;
       },
       [&] {
         u.SetFrom([&] { return t.StationLen1[r - 1] - sl; });
         // Overrides the value just set. With previous lengths 8 and 6, sl 0.5 and the last mark
         // on this row, the text goes from that of 7.5 to that of 5.5.
         if (Holds([&] { return t.StationLen2[r - 1] > 0 && u.LastMark() == r; }))
           u.SetFrom([&] { return t.StationLen2[r - 1] - sl; });
       }},
      {"R5",
       [&] {
         // From this rule on, the actions write table lengths as they are, without taking off sl.
         return c.HereKind != c.PrevKind && u.FittingRow(r - 1) && t.StationLen1[r - 1] > 0 &&
                t.CentreLen2[r] == t.StationLen1[r] && t.CentreLen2[r] > 0;
       },
       [&] { u.SetFrom([&] { return t.CentreLen1[r]; }); }},
      {"R6",
       [&] {
         return c.HereKind != c.PrevKind && u.FittingRow(r) && t.CentreLen2[r] > 0 &&
                s.KATAOTIKAN == 0;
       },
       [&] {
         // Chooses between two lengths of this row: the second station length needs matching kinds
         // on the two rows before and the last mark here; otherwise CentreLen1 is used.
         if (Holds([&] {
               return t.StationLen2[r] > 0 && c.Prev2Kind == c.PrevKind && u.LastMark() == r;
             }))
           u.SetFrom([&] { return t.StationLen2[r]; });
         else
           u.SetFrom([&] { return t.CentreLen1[r]; });
       }},
      {"R7",
       [&] {
         return k == 30 && c.NextKind != c.HereKind && u.FittingRow(r + 1) &&
                t.StationLen2[r + 1] > 0 && t.Length2[r] != t.StationLen1[r + 1] &&
                t.StationLen1[r + 1] != 0;
       },
       [&] {
         u.SetFrom([&] { return t.StationLen1[r + 1]; });
         // Runs after the value is set, so a socket or collar with no station length but a
         // positive Length2 ends with blank text.
         if (Holds([&] {
               return (c.HereCategory == kCatSocket || c.HereCategory == kCatCollar) &&
                      t.StationLen1[r] == 0 && t.Length2[r] > 0;
             }))
           c.ValueText.clear();
       }},
      {"R8",
       [&] {
         return k == 30 && c.PrevKind != c.HereKind && u.FittingRow(r) && t.StationLen2[r] > 0 &&
                t.StationLen1[r] > 0 &&
                (u.LastMark() == r || (c.x <= 90 && c.ds.StationMarkCount == 1));
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r]; }); }},
      {"R9",
       [&] {
         // Unlike R8, the fitting is on the previous row and no mark is needed, but a previous
         // bend of "B" rules it out.
         return k == 30 && c.PrevKind != c.HereKind && u.FittingRow(r - 1) &&
                t.StationLen2[r] > 0 && t.StationLen1[r] > 0 && c.PrevBend != u"B";
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r]; }); }},
      {"R10",
       [&] {
         return k == 30 && c.HereCategory != kCatReducer && c.PrevCategory == kCatReducer &&
                s.KATAOTIKAN == 1 && t.StationLen2[r] > 0 && t.StationLen1[r] > 0 &&
                (u.LastMark() == 0 || (u.LastMark() == r - 1 && c.PrevDiaRel == 0));
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r]; }); }},
      {"R11",
       [&] {
         return k == 30 && c.PrevKind != c.HereKind && u.FittingRow(r + 1) &&
                t.StationLen2[r] > 0 && s.KATAOTIKAN == 1;
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r]; }); }},
      {"R12",
       [&] {
         // The test is on the formatted text, so it follows LengthText's output, not the raw
         // number. The negated part passes when the next kind differs, or when this row is a
         // reducer and KATAOTIKAN is 1.
         return c.ValueText == u"0" && t.StationLen1[r + 1] > 0 && t.StationLen2[r + 1] > 0 &&
                !(c.NextKind == c.HereKind && (c.HereCategory != kCatReducer || s.KATAOTIKAN != 1));
       },
       [&] { u.SetFrom([&] { return t.StationLen1[r + 1]; }); }},
      {"R13",
       [&] {
         // Here a matching next kind is accepted only for a socket or collar, and both lengths of
         // this row must be zero.
         return c.ValueText == u"0" && t.StationLen1[r + 1] > 0 && t.Length1[r] == 0 &&
                t.Length2[r] == 0 &&
                !(c.NextKind == c.HereKind && c.HereCategory != kCatSocket &&
                  c.HereCategory != kCatCollar);
       },
       [&] { u.SetFrom([&] { return t.StationLen1[r + 1]; }); }},
      {"R14",
       [&] {
         // The text match means taking off sl left the printed length unchanged, as when sl is 0.
         // With station lengths 8 and 3, sl 0 and the last mark here, "8" gives way to the text of
         // 3.
         return t.StationLen1[r] > 0 && t.StationLen2[r] > 0 &&
                c.ValueText == u.Text(t.StationLen1[r]) && u.LastMark() == r &&
                !Has(t.ItemCode[r], u"SB");
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r]; }); }},
      {"R15",
       [&] {
         return t.StationLen1[r] > t.StationLen2[r] && t.StationLen2[r] > 0 &&
                c.ValueText == u.Text(t.StationLen1[r]) && t.StationLen1[r - 1] == 0 &&
                (c.PrevCategory == kCatReducer || c.PrevKind != c.HereKind) &&
                (u.LastMark() == r || (t.Length2[r - 1] == 0 && u.LastMark() == r - 1)) &&
                !Has(t.ItemCode[r], u"SB");
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r]; }); }},
      {"R16",
       [&] {
         // An exception to R17, which would otherwise take the previous row's second length. It
         // has to come first, and its empty action keeps the starting value.
         return c.HereKind == kKindTV && c.Prev2Kind == kKindTV &&
                (c.PrevKind == kKindV || c.PrevKind == kKindHV) && t.StationLen2[r - 1] > 0 &&
                u.LastMark() == r - 1 && s.VPTSKANSYUBETU == 1;
       },
       [] {}},
      {"R17",
       [&] {
         // Matches a single row of another kind between two rows of the same kind, with the last
         // mark on that middle row.
         return c.Prev2Kind == c.HereKind && c.PrevKind != c.HereKind && t.StationLen2[r - 1] > 0 &&
                u.LastMark() == r - 1;
       },
       [&] { u.SetFrom([&] { return t.StationLen2[r - 1]; }); }},
      {"R18",
       [&] { return EmptyOrX(c.NextKind) && t.StationLen1[r] == 0 && t.StationLen1[r + 1] > 0; },
       [&] { u.SetFrom([&] { return t.StationLen1[r + 1]; }); }},
      {"R19",
       [&] { return c.ValueText == u"0" && t.StationLen1[r + 1] > 0 && c.x > c.ds.DrawRightLimit; },
       [&] { u.SetFrom([&] { return t.StationLen1[r + 1]; }); }},
  };
  for (const Rule& rule : rules) {
    if (Holds(rule.when)) {
      // The name is recorded before the action runs, so rules that leave the text alone, such as
      // R2 and R16, still show up in fired. Nothing is added when no rule holds.
      c.fired.push_back(rule.name);
      rule.then();
      return;
    }
  }
}

}  // namespace sayanami::dimension
