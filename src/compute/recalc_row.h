// Row recomputation: re-derives the computed columns of one route row from
// its entered values, its neighbours and the master catalogue, by mode.
#pragma once

#include <cstdint>
#include <vector>

#include "model/app_services.h"

namespace sayanami {

struct AppState;
struct RouteTable;

// Mode 1: KindIndex and KindStatus from PipeKind.
void RecalcKindIndex(AppState& state, int32_t row);
// The KindStatus mode 1 gives the row, without writing anything: 0 when its
// PipeKind is a catalogue kind, 2 for a named row without kind (a text
// line), 1 otherwise; with no kinds in the catalogue, the row's own value.
int16_t DerivedKindStatus(const AppState& state, int32_t row);
// Mode 2: SizeIndex from |Diameter|.
void RecalcSizeIndex(AppState& state, int32_t row);
// Mode 6: Category from the catalogue while it is still 0.
void RecalcCategory(AppState& state, int32_t row);

// Runs one recomputation mode on one row (valid rows 0..505; any other row
// raises error 9 before anything is written). `row` is the caller's
// variable: mode 10 (kind labels) counts the catalogue kinds in it and
// leaves KindCount + 1 there. Modes 0, 11 to 17 and every other value do
// nothing. Run-time errors pass to the caller.
void RecalcRow(AppState& state, int32_t& row, int32_t mode);

// A collar (継ぎ輪, code "TU") on a T joint is a K collar: the row's kind
// becomes "K" and its kind, size and item indexes are derived afresh. Run
// where a row gets its kind and code (a commit, a document read), so that
// the row shows and saves what the lists and the drawing use. True when the
// row was rewritten.
bool MakeTCollarK(AppState& state, int32_t row);

// What the re-derivation of rows read from a document does besides the
// catalogue indices, categories, class codes and orientations.
enum class LoadedRowRederivation {
  // Rows merged or recomputed after a catalogue change: the junction checks
  // derive every restraint again.
  Recompute,
  // Rows of the current layout, which holds each row as it was shown: a
  // restraint the junction checks can give the row stays as stored, and an
  // S-bend row gets its lengths from the catalogue only when neither length
  // is marked typed.
  KeepStoredValues,
  // Rows of a layout older than the typed marks: every restraint is derived
  // again and every S-bend row gets its lengths from the catalogue.
  OldLayout,
};

// The sequence run on rows just read or merged from a document: every row
// first..last runs modes 1, 2, 3, 6, 9, 4, 5, 9 in turn (and, for a
// document, an S-bend row then gets the catalogue lengths as said above),
// the row after it running its modes 1, 2, 3, 6 and 9 before the
// orientation (4) and the junction checks (5), which judge the row with its
// neighbour classified as the editor's settling does; then every row runs
// mode 4 once more, since the orientation reads the class codes of both
// neighbours.
void RecalcLoadedRows(AppState& state, int32_t first, int32_t last,
                      LoadedRowRederivation what = LoadedRowRederivation::Recompute);

// The catalogue indices of a row (kind, size and item) as reading the route
// from its document derives them: each is looked up from none, so that a
// lookup that finds nothing leaves 0 rather than what the row held before.
// Nothing else of the row changes. True when an index changed.
bool DeriveReadIndices(AppState& state, int32_t row);

// A 終　了 row without kind (the end row or a section break) holds no code,
// restraint, lengths or bend point, as reading a document leaves it: those
// are cleared.
void ClearEndRowValues(RouteTable& t, int32_t row);

// An S-bend row: its item code contains "SB".
bool IsSBendRow(const RouteTable& t, int32_t row);
// A row with a length marked typed by the user.
bool HasTypedLength(const RouteTable& t, int32_t row);
// An S-bend row with no length typed gets the catalogue lengths for its
// bend code, orientation and the length unit, as reading a document gives
// them; true when they changed. Other rows are left alone.
bool RefillSBendRow(AppState& state, int32_t row);

// After an edit of rows first..last: the orientation (mode 4) of those rows
// and of the rows beside them is derived again, and of every row beside one
// that turned, until no row turns, as reading the route from a document
// would leave it. Returns the rows that turned, in order.
std::vector<int32_t> SettleOrientation(AppState& state, int32_t first, int32_t last);

// After an edit: the restraint of each of `rows` (and of every row beside
// one that changed) as reading the route from its document derives it,
// without the GF warnings, which the edit's own checks have shown. Returns
// the rows whose restraint changed, in order.
std::vector<int32_t> SettleRestraints(AppState& state, const std::vector<int32_t>& rows);

// After an edit of rows first..last, the rows around it as reading the route
// from its document derives them: the kind status, the collar code "VC" of a
// "D" between ductile rows, the category of a row that has none and the class
// code of each row, the orientation (SettleOrientation), the restraint codes
// (SettleRestraints), one pipe at least on a straight pipe, and the catalogue
// lengths of an S-bend row with no length typed. Returns every row that
// changed, in order; an edit that leaves these as they were changes nothing.
std::vector<int32_t> SettleEditedRows(AppState& state, int32_t first, int32_t last);

// After a row command moved or filled rows, or an undo put rows back: each
// row of `placed` (a row opened, filled, pasted or restored) is derived as
// reading it from a document would derive it, keeping what the document
// keeps (typed S-bend lengths, a restraint the checks can give) and clearing
// what a 終　了 row loses; then the rows first..last and those
// around them are settled (SettleEditedRows). Returns every row that
// changed, in order.
std::vector<int32_t> SettleMovedRows(AppState& state, const std::vector<int32_t>& placed,
                                     int32_t first, int32_t last);

}  // namespace sayanami
