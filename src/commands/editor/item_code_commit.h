// The 名称 column's commit, stage by stage. Each stage is a first-match
// chain; the commit records which rule of each stage fired, so that a
// caller (and the tests) can tell why a row came out as it did.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/editor/cell_editor.h"

namespace sayanami {

struct AppState;
struct RouteTable;

// Entry: which of the three rules took the typed text.
enum class ItemEntryRule : int8_t {
  None,               // no rule applies: nothing stored, the cell stays
  TextLine,           // a text line stored (or removed)
  TextLineDropped,    // an empty commit on a text line where none may stand
  TextLineRefused,    // a text where no text line may stand: refused with a word
  ExistingPipeLabel,  // the label of an "X" row
  NoDiameter,         // a code on a row without diameter: back to 口径
  NoKind,             // a code on a row whose kind normalises to nothing
  ItemCode,           // a code handed on to the lookup
};

// Automatic transition rows: the alternative whose entry held and the rule
// inside it that decided.
enum class TransitionAlt : int8_t { None, Restrained, ValveAfterPipe, Polyethylene, TKindValve };

struct TransitionOutcome {
  TransitionAlt alt = TransitionAlt::None;
  // Alternative 1: "E1".."E8" or "1".."4"; alternative 3: "X1", "X2", "3a",
  // "3b"; "cap" when the table had no room; empty when no rule fired.
  std::u16string_view rule;
  bool inserted = false;
};

// Which rule of every stage fired in one commit.
struct ItemCodeTrace {
  ItemEntryRule entry = ItemEntryRule::None;
  bool accepted = false;
  // Automatic restraint: the case that applied (1 to 4), 0 none.
  int32_t restraintCase = 0;
  // Bend point of the first repair: the rule that emptied it (1 to 3), 0 none.
  int32_t bendPointRule = 0;
  TransitionOutcome transition;
  // Liner lengths of the second repair: the rule applied (1 to 4), 0 none.
  int32_t linerRule = 0;
  // Warnings: 1 W1 shown, 2 W2 (shown and cleared), 3 W3, 0 none.
  int32_t warning = 0;
  // The rule that chose the editor's next cell (1 to 10), 0 when not run.
  int32_t nextCellRule = 0;
};

// The values one commit hands from stage to stage.
struct ItemCodeCommit {
  CommitContext& c;
  ItemCodeTrace& trace;
  // The code as stored before this commit, and the new code (narrowed and
  // upper case).
  std::u16string oldCode;
  std::u16string code;
  // After the lookup: the code without its orientation sign, the diameter
  // read right after the lookup, and the row's material.
  std::u16string bare;
  double d = 0;
  std::u16string material;
};

// Whether a change of code from `was` to `now` keeps the row's values.
bool ItemCodesRelated(std::u16string_view was, std::u16string_view now, std::u16string_view kind);

// The change of code on route row n: an unrelated code clears the row's
// lengths, typed marks, restraint and bend point, keeping the second length
// in a few changes; `kind` is the commit's kind at entry.
void ApplyItemCodeChange(RouteTable& t, int32_t n, std::u16string_view was, std::u16string_view now,
                         std::u16string_view kind);

// The stages, in the order the commit runs them. Each returns (or records
// in the trace) the rule that fired.
// Code change, lookup and acceptance; false when the code was refused: a
// typed code after its warning, with the commit marked refused (the frame
// takes it back); an empty code with the row's element cleared.
bool LookUpItemCode(AppState& state, ItemCodeCommit& s);
int32_t ApplyAutomaticRestraint(AppState& state, ItemCodeCommit& s);
int32_t RepairCategoryAndBendPoint(AppState& state, ItemCodeCommit& s);
TransitionOutcome InsertTransitionRow(AppState& state, ItemCodeCommit& s);
int32_t RepairLinerLengths(AppState& state, ItemCodeCommit& s);
int32_t WarnOutOfStandard(AppState& state, ItemCodeCommit& s);
int32_t ChooseNextCell(AppState& state, ItemCodeCommit& s);

// The out-of-standard warning, the warnings for a code the row's pipe kind
// does not list or does not make in its size, and the clearing of the row's
// element.
void ShowOutOfStandardWarning(AppState& state);
void ShowCodeNotListedWarning(AppState& state, std::u16string_view code, std::u16string_view kind);
// A typed code the kind lists but does not make in the row's size (the
// catalogue's -1 mark): the code, the kind, the diameter and the sizes the
// code is made in.
void ShowCodeNotMadeWarning(AppState& state, const ItemCodeCommit& s);
void ClearRowElement(AppState& state, ItemCodeCommit& s);

// The whole commit with its trace; CommitItemCodeCell runs it.
bool CommitItemCode(AppState& state, CommitContext& c, ItemCodeTrace& trace);

inline constexpr char16_t kOutOfStandardMessage[] =
    u"管材が規格外の可能性があります、確認してください。";

}  // namespace sayanami
