// The in-cell editor's key handler: Enter commits the editor's text into the
// current cell of the input view (the commit frame below hands it to the
// step of the cell's column), Up and Down move one route row, PageUp and
// PageDown page the grid, Esc takes the newest edit back.
//
// The commit frame: the route row and the trimmed text are read once, the
// grid is hidden while the step rewrites cells, an undo entry is recorded
// unless a modifier key is held, and every commit ends in one finish that
// marks the document modified and puts the cursor where the step left it.
// A run-time error anywhere in a commit puts the route back as it was at
// the key press and is reported with error id 117; a step may also refuse
// the typed text after its own message. Either way the commit leaves no
// trace (no change, no undo entry) and the editor is back over the edited
// cell holding the typed text, selected, for the user to correct.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

// Key codes the handler acts on; any other key belongs to the text box.
enum EditorKey : int16_t {
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyHome = 36,
  kKeyUp = 38,
  kKeyDown = 40,
};

// Modifier mask of a key event; any non-zero value counts as held.
enum EditorModifier : int16_t { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// The state of one Enter commit, handed to every column step.
struct CommitContext {
  // Route row n of the edited cell.
  int32_t routeRow = 0;
  // The cursor: where the finish puts it. gridRow starts on the route row's
  // first line (2n-1) except in the length column, where the two lines
  // differ.
  int32_t gridRow = 0;
  int32_t gridCol = 0;
  // The column when the dispatch began.
  int32_t entryCol = 0;
  // The editor's text, trimmed; steps may rewrite their copy.
  std::u16string text;
  // Held (non-zero): no undo entry, and the steps mostly leave the cursor.
  int16_t shift = 0;
  // Taken from the row before the step runs; some steps refresh them.
  std::u16string kindAtEntry;
  double diameterAtEntry = 0;
  std::u16string categoryAtEntry;
  // Set by a step that opens, closes or clears rows (9999, 9998, an
  // automatic transition row, the IP division): the commit's undo entry then
  // keeps the whole route as it was before, to put all of it back with the
  // older entries' rows. Other commits keep only what they changed.
  bool changesSeveralRows = false;
  // Set by a step that refuses the typed text (after its message): the
  // frame then takes the whole commit back.
  bool refused = false;
};

// The key handler. Never raises: its errors end in the error path.
void EditorKeyDown(AppState& state, int16_t keyCode, int16_t shift);

// Whether the editor over the current cell of the input view holds typing
// not yet committed: a text other than the one the cell entry loaded.
bool EntryPending(AppState& state);

// Run first by every command that reads or writes the route or ends the
// program, so that no command overtakes the user's typing: pending typing
// is committed as Enter commits it (its checks, messages, automatic rows and
// one undo entry), except that the cursor stays on the edited cell. True
// when the command may go on (also when nothing was pending); false when
// the commit was refused or failed: the editor then holds the typed text
// again, selected, and the command must not run. It first ends the retry
// a refused IP間計算 asked for: a command ends it.
bool CommitPendingEntry(AppState& state);

// Empties the row's length cell: Length1 0, Length2 `value`, both flags 0,
// the editor's text emptied, the cursor on the row's first line, the cell
// rewritten.
void ResetLengthCell(AppState& state, CommitContext& c, double value);

// A whole typed text as one number (blanks around, a sign, thousands commas,
// decimals, an exponent; full-width digits and signs read as their narrow
// forms). Anything else raises error 13, a number past the double range 6.
double ReadStrictNumber(std::u16string_view text);

// --- Hooks of the item-code column and of undo ------------------------------

// The commit of the 名称 column (grid column 5), run on a text line, an
// existing-pipe row or a row whose kind was found. True when the finish is
// to run; false after the step has ended the commit itself (the grid shown
// again). Until the item-code column is built it stores nothing.
bool CommitItemCodeCell(AppState& state, CommitContext& c);

// Esc: takes the newest entry of the undo stack back and removes it (an
// empty stack: nothing). A run-time error puts the route and the stack back
// as they were and passes to the caller.
void UndoLastEdit(AppState& state);

}  // namespace sayanami
