// The length column 長さ: which of the row's two lengths a typed value
// becomes, the checks against the catalogue's lengths and the next cell.
#include <optional>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "commands/editor/cell_commits.h"
#include "commands/grid/grid_cell_writer.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWithAny;

namespace {

constexpr char16_t kLengthTitle[] = u"長さデータ入力";

// Lengths in centimetres are kept to whole 10 mm.
double TenMillimetres(double v) { return Int(v / 10 + 0.5) * 10; }

class LengthCommit {
 public:
  LengthCommit(AppState& state, CommitContext& c)
      : s_(state),
        t_(state.route),
        c_(c),
        n_(c.routeRow),
        first_(c.gridRow % 2 == 1),
        raw_(state.platform.window.EditorText()) {}

  bool Run();

 private:
  double Catalogue(int32_t item, int32_t value) const {
    return s_.catalog.Value(t_.KindIndex[n_], item, t_.SizeIndex[n_], value);
  }
  void Rewrite() { WriteGridCell(s_, kCellLength, 2 * n_ - 1, 6, RowArgument(n_)); }
  void ToColumn(int32_t col) {
    c_.gridRow = 2 * n_ - 1;
    c_.gridCol = col;
  }
  void ToNextRow() {
    c_.gridRow = 2 * n_ + 1;
    c_.gridCol = 1;
  }
  void ToColumnUnlessHeld(int32_t col) {
    if (c_.shift == 0) ToColumn(col);
  }
  void ToNextRowUnlessHeld() {
    if (c_.shift == 0) ToNextRow();
  }
  void Message(std::u16string text, MsgIcon icon) {
    s_.platform.gridView.SetGridVisible(true);
    MessageBoxRequest box;
    box.text = std::move(text);
    box.title = kLengthTitle;
    box.icon = icon;
    box.buttons = MsgButtons::Ok;
    s_.platform.messageBoxes.Show(box);
  }

  // The raw text as a number of the column: a count of pipes or a length in
  // mm. False after a refusal: no number, below 0, or past what the column
  // takes (the 10-mm rule applied first where the length is rounded so).
  bool ReadNumber(bool count, bool tenMillimetres) {
    // A straight pipe's run holds one pipe or more: a typed count below one
    // is refused, not taken as one.
    const double least = count && PipeCount() ? 1 : 0;
    const NumberColumn column{kColumnLength, count ? RangeText(least, kMostPipes, 0, u"本")
                                                   : RangeText(0, kLongestLength, 0, u"mm")};
    const std::optional<double> number = ReadColumnNumber(s_, c_, column, raw_);
    if (!number) return false;
    v_ = *number;
    if (v_ < 0) {
      RefuseTypedText(s_, c_, kTextNegativeLength, {c_.text});
      return false;
    }
    if (tenMillimetres) v_ = TenMillimetres(v_);
    if (v_ < least || v_ > (count ? kMostPipes : kLongestLength)) {
      RefuseOutOfRange(s_, c_, column);
      return false;
    }
    return true;
  }

  // The typed line is the count of a straight pipe's run.
  bool PipeCount() const { return first_ && category_ == kCatStraight; }
  void ReadText();
  void ZeroRules();
  bool StoreByElement();
  bool IsSingleLength() const;
  bool StoreSingleLength();
  void SingleLengthCursor();
  void StoreFittingLegLength();
  void AdvanceByCategory();

  AppState& s_;
  RouteTable& t_;
  CommitContext& c_;
  const int32_t n_;
  // The line typed on: the first or the second of the row.
  const bool first_;
  // The editor's text as typed, not trimmed.
  const std::u16string raw_;
  std::u16string kind_;
  std::u16string category_;
  // The item code without blanks and without its orientation mark.
  std::u16string bare_;
  double v_ = 0;
};

void LengthCommit::ReadText() {
  // Blanks alone count as the emptied cell.
  if (c_.text.empty()) {
    if (first_) {
      t_.Length1[n_] = Catalogue(t_.ItemIndex[n_], 0);
      t_.Length1Entered[n_] = 0;
    } else {
      t_.Length2[n_] = Catalogue(t_.ItemIndex[n_], 1);
      t_.Length2Entered[n_] = 0;
    }
  } else if (first_ && (bare_ == u"1" || PipeCount())) {
    if (!ReadNumber(true, false)) return;
    t_.Length1[n_] = v_;
  } else if (raw_ == u"0") {
    ZeroRules();
    c_.gridRow = 2 * n_ - 1;
    Rewrite();
  } else {
    // The first line of a straight pipe is its count, taken as typed.
    const bool count = first_ && category_ == kCatStraight;
    if (!ReadNumber(count, s_.settings.NAGASAHYOUZI == 1 && !count)) return;
    if (v_ == 0) {
      if (first_) {
        t_.Length1[n_] = 0;
        t_.Length1Entered[n_] = 0;
      } else {
        t_.Length2[n_] = 0;
        t_.Length2Entered[n_] = 0;
      }
    }
  }
}

void LengthCommit::ZeroRules() {
  double& l1 = t_.Length1[n_];
  double& l2 = t_.Length2[n_];
  int16_t& e1 = t_.Length1Entered[n_];
  int16_t& e2 = t_.Length2Entered[n_];
  if (first_) {
    if (l1 == 0 && l2 > 0) {
      l2 = 0;
      e2 = 1;
    } else if (l1 > 0 && (l2 > 0 || (l2 == 0 && e2 == 1))) {
      l1 = 0;
      e1 = 1;
    } else if (IsOneOf(bare_, {u"U", u"F"})) {
      l2 = 0;
      e2 = 1;
    } else {
      l1 = 0;
      e1 = 0;
    }
  } else if (l2 > 0 && l1 >= 0) {
    l2 = 0;
    e2 = 1;
  } else {
    l2 = 0;
    e2 = 0;
  }
}

void LengthCommit::StoreFittingLegLength() {
  double& l1 = t_.Length1[n_];
  double& l2 = t_.Length2[n_];
  int16_t& e1 = t_.Length1Entered[n_];
  int16_t& e2 = t_.Length2Entered[n_];
  if (first_ && l2 > 0 && (l1 > 0 || (l1 == 0 && e1 == 1))) {
    if (v_ > 0) {
      l1 = v_;
      e1 = 1;
    } else if (e1 != 1) {
      l1 = 0;
      e1 = 0;
    }
    Rewrite();
    return;
  }
  if (v_ > 0) {
    l2 = v_;
    e2 = 1;
  } else if (e2 == 1) {
    // A typed zero stays.
  } else if (v_ == 0 && l1 > 0 && l2 > 0) {
    e2 = 0;
  } else {
    l2 = 0;
    e2 = 0;
  }
  c_.gridRow = 2 * n_ - 1;
  Rewrite();
}

// Moves by the row's catalogue category. With a modifier held the cursor
// stays, as everywhere else: Shift+Enter commits and stays in the cell.
void LengthCommit::AdvanceByCategory() {
  if (c_.shift != 0) return;
  switch (t_.Category[n_]) {
    case 5: ToColumn(7); break;
    case 3: ToColumn(8); break;
    default: ToNextRow(); break;
  }
}

bool LengthCommit::IsSingleLength() const {
  const std::u16string& stored = t_.ItemCode[n_];
  const std::u16string& k = kind_;
  const std::u16string& b = bare_;
  if (v_ > 0 && (IsOneOf(b, {u"2", u"3", u"U", u"NU", u"UM", u"NF", u"FM", u"FJ", u"HV", u"4N"}) ||
                 (b == u"4" && !IsOneOf(k, {kKindP, kKindPE, kKindF})) ||
                 (IsOneOf(b, {u"4", u"6", u"7"}) && IsOneOf(k, {kKindGX, kKindNE, kKindS5})) ||
                 (b == u"F" && k != kKindPE)))
    return true;
  if (v_ > 0 && k == kKindZ &&
      (IsOneOf(stored, {u"H", u"FJ"}) ||
       StartsWithAny(stored, {u"KJ", u"S2J", u"NSJ", u"KFJ", u"SJ"})))
    return true;
  if (IsOneOf(b, {u"TU", u"DM", u"DLM", u"VC", u"VCM", u"VCLM", u"VCL", u"CV1", u"CVM", u"CVLM",
                  u"VSS", u"VSM", u"BM", u"B1M", u"B2M", u"PAM", u"4R", u"DR"}) ||
      (b == u"D" && k != kKindPE) || (b == u"VS" && k != kKindZ) ||
      StartsWithAny(b, {u"VA", u"CA"}) || Contains(b, u"WT"))
    return true;
  if (k == kKindPE && stored == u"S") return true;
  return IsOneOf(k, {kKindFR, kKindTO});
}

// False after the too-long message: the commit ends there.
bool LengthCommit::StoreSingleLength() {
  t_.Length1[n_] = 0;
  t_.Length1Entered[n_] = 0;
  const bool checked = !IsOneOf(kind_, {kKindZ, kKindFR, kKindTO});
  const double standard = Catalogue(2, 1);
  // A size the catalogue lacks has no standard length (-1): nothing to exceed.
  if (v_ > standard && standard > 0 && checked) {
    Message(u"入力データの長さが、直管長( " + FormatGrouped(standard, 0) + u" )より長いです。",
            MsgIcon::Critical);
    ResetLengthCell(s_, c_, v_);
    return false;
  }
  const double minimum = Catalogue(t_.ItemIndex[n_], 1);
  const bool cutPiece = IsOneOf(category_, {kCatFirstCut, kCatSecondCut, kCatShortPipe});
  if (cutPiece && v_ < minimum && minimum != 0 && checked)
    Message(u"入力データの長さが、最小切断長( " + FormatGrouped(minimum, 0) + u" )より短いです。",
            MsgIcon::Exclamation);
  t_.Length2[n_] = v_;
  t_.Length2Entered[n_] = 0;
  if (v_ != minimum && minimum > 0 && !cutPiece) t_.Length2Entered[n_] = 1;
  Rewrite();
  SingleLengthCursor();
  return true;
}

void LengthCommit::SingleLengthCursor() {
  const std::u16string& k = kind_;
  const std::u16string& b = bare_;
  const bool endsR = b.ends_with(u"R");
  if ((IsOneOf(b, {u"1", u"2"}) && t_.Restraint[n_] == 1) || (k == kKindNC && endsR)) {
    ToNextRowUnlessHeld();
  } else if (IsOneOf(k, {kKindF, kKindSS, kKindSP}) || (k == kKindNC && !endsR) ||
             (b == u"F" && !IsOneOf(k, {kKindNS, kKindGX, kKindNE, kKindS2})) ||
             (IsOneOf(k, {kKindNS, kKindGX, kKindNE}) && b == u"TU")) {
    ToColumnUnlessHeld(7);
  } else if (k == kKindZ && Contains(b, u"F")) {
    const int32_t j = InStr(b, u"J");
    const bool fAfterJ = j > 0 && InStr(j + 1, b, u"F") > 0;
    if (fAfterJ || b == u"FJ")
      ToColumnUnlessHeld(7);
    else
      ToNextRowUnlessHeld();
  } else if ((IsOneOf(k, {kKindA, kKindK, kKindT, kKindV, kKindHV, kKindTV}) &&
              (b == u"2" || b.starts_with(u"B"))) ||
             (k != kKindTV && IsOneOf(b, {u"U", u"NU"}))) {
    ToColumnUnlessHeld(7);
  } else {
    AdvanceByCategory();
  }
}

bool LengthCommit::StoreByElement() {
  const std::u16string& k = kind_;
  const std::u16string& b = bare_;
  const bool pvc = IsOneOf(k, {kKindV, kKindHV});
  const bool endsM = b.ends_with(u"M");
  if (category_ == kCatStraight2) {
    StoreFittingLegLength();
    ToNextRowUnlessHeld();
  } else if (!pvc && t_.Category[n_] == 2 && !endsM && !IsOneOf(b, {u"AD", u"HD", u"AO", u"HO"})) {
    StoreFittingLegLength();
    ToNextRowUnlessHeld();
  } else if (!pvc && t_.Category[n_] == 3 &&
             IsOneOf(k, {kKindP, kKindP1, kKindP2, kKindP3, kKindP4}) && !endsM) {
    StoreFittingLegLength();
    ToColumnUnlessHeld(8);
  } else if (first_ && category_ == kCatStraight) {
    // The pipe count.
    if (v_ < 1) v_ = 1;
    t_.Length1[n_] = v_;
    t_.Length1Entered[n_] = 0;
    Rewrite();
    if (c_.shift == 0) {
      const bool toRestraint =
          IsOneOf(k, {kKindA, kKindK, kKindV, kKindHV, kKindTV, kKindF, kKindSS, kKindSP}) ||
          (k == kKindNC && !b.ends_with(u"R"));
      if (t_.Restraint[n_] == 0 && toRestraint)
        ToColumn(7);
      else
        ToNextRow();
    }
  } else if (!first_ && category_ == kCatStraight) {
    // The length of one pipe.
    const double standard = Catalogue(t_.ItemIndex[n_], 1);
    t_.Length2[n_] = v_ == standard ? standard : v_;
    t_.Length2Entered[n_] = v_ == standard ? 0 : 1;
    Rewrite();
    ToNextRowUnlessHeld();
  } else if (b == u"S" && IsOneOf(k, {kKindK, kKindT, kKindS2, kKindF, kKindNC, kKindSS, kKindV,
                                      kKindHV, kKindTV})) {
    // A cap has no length.
    t_.Length1[n_] = 0;
    t_.Length2[n_] = 0;
    t_.Length1Entered[n_] = 0;
    t_.Length2Entered[n_] = 0;
    Rewrite();
    ToNextRowUnlessHeld();
  } else if (IsOneOf(k, {kKindFR, kKindTO}) && Len(b) > 2) {
    if (t_.Length1[n_] == 0 && t_.Length2[n_] == 0) {
      t_.Length1[n_] = v_ / 2;
      t_.Length2[n_] = v_ / 2;
    } else if (first_) {
      t_.Length1[n_] = v_;
    } else {
      t_.Length2[n_] = v_;
    }
    Rewrite();
    ToColumnUnlessHeld(7);
  } else if (IsSingleLength()) {
    return StoreSingleLength();
  } else if (pvc && !StartsWithAny(b, {u"B", u"US", u"N"}) && !IsOneOf(b, {u"SB", u"RS", u"S"})) {
    if ((b.starts_with(u"K") || b == u"T1") && t_.Length2Entered[n_] == 0) {
      ResetLengthCell(s_, c_, v_);
    } else if (first_ && t_.Length1Entered[n_] == 0) {
      t_.Length1[n_] = v_;
      t_.Length1Entered[n_] = 0;
      Rewrite();
    } else if (v_ > 0 && t_.Length2Entered[n_] == 0) {
      t_.Length2[n_] = v_;
      t_.Length2Entered[n_] = 0;
      Rewrite();
    }
    AdvanceByCategory();
  } else if (IsOneOf(k, {kKindF, kKindSS, kKindSP}) || (k == kKindNC && !b.ends_with(u"R")) ||
             (b == u"F" && !IsOneOf(k, {kKindNS, kKindGX, kKindNE, kKindS2, kKindPE})) ||
             (k == kKindZ && Contains(b, u"F")) || (k != kKindTV && IsOneOf(b, {u"U", u"NU"}))) {
    StoreFittingLegLength();
    ToColumnUnlessHeld(7);
  } else if (k == kKindP && (endsM || IsOneOf(b, {u"AD", u"HD", u"AO", u"HO"}))) {
    c_.gridRow = 2 * n_ - 1;
    if (IsOneOf(b, {u"AD", u"HD", u"AM", u"HM", u"AO", u"HO"}) ||
        (b.starts_with(u"T") && b != u"T1M") ||
        StartsWithAny(b, {u"FT", u"90", u"45", u"22", u"11", u"DT"})) {
      t_.Length1[n_] = v_;
      t_.Length2[n_] = v_;
      t_.Length1Entered[n_] = 0;
      t_.Length2Entered[n_] = 0;
      Rewrite();
    } else {
      ResetLengthCell(s_, c_, v_);
    }
    AdvanceByCategory();
  } else {
    StoreFittingLegLength();
    AdvanceByCategory();
  }
  return true;
}

bool LengthCommit::Run() {
  if (t_.PipeKind[n_] == kKindX) {
    // An existing pipe: one length, always typed (an emptied cell 0).
    if (!c_.text.empty() && !ReadNumber(false, s_.settings.NAGASAHYOUZI == 1)) return true;
    t_.Length2[n_] = v_;
    t_.Length2Entered[n_] = 1;
    c_.gridRow = 2 * n_ - 1;
    Rewrite();
    ToNextRowUnlessHeld();
    return true;
  }
  kind_ = c_.kindAtEntry;
  category_ = c_.categoryAtEntry;
  bare_ = TrimBlanks(t_.ItemCode[n_]);
  if (bare_.starts_with(u"-")) bare_.erase(0, 1);

  // A row that cannot take a length yet: a typed length is refused with a
  // word naming what to fill first; an empty entry clears the lengths and
  // the cursor goes to what is missing.
  const bool endRow = InStr(s_.platform.gridView.CellText(c_.gridRow, 5), u"終") > 0;
  int32_t missing = 0;
  if (kind_.empty() || endRow)
    missing = 3;
  else if (c_.diameterAtEntry == 0)
    missing = 4;
  else if (bare_.empty())
    missing = 5;
  if (missing != 0 && !c_.text.empty()) {
    if (endRow)
      RefuseTypedText(s_, c_, kTextEndRowEntry, {c_.text});
    else
      RefuseTypedText(s_, c_, kTextColumnFirst,
                      {c_.text, missing == 3   ? kColumnPipeKind
                                : missing == 4 ? kColumnDiameter
                                               : kColumnItemName});
    return true;
  }
  if (missing != 0) {
    ResetLengthCell(s_, c_, 0);
    ToColumnUnlessHeld(missing);
    return true;
  }
  ReadText();
  if (c_.refused) return true;
  return StoreByElement();
}

}  // namespace

bool CommitLengthCell(AppState& state, CommitContext& c) { return LengthCommit(state, c).Run(); }

}  // namespace sayanami
