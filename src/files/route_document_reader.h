// Reading a route document of any format version into the settings and the
// route table, and appending the rows of a second document to the open one.
// Both finish by re-deriving every row.
//
// Versions: 12 and above hold the header records (parts added later are read
// only from the version that added them); 11 and 10 hold only the first
// header record; below 10 (an empty version field included) the file starts
// with the row count and the rows, and ends with a trailing record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sayanami {

struct AppState;
class FieldReader;

// The first version whose rows carry the typed marks of both lengths (the
// row layout written today): what such a row holds is what the editor
// showed, and its re-derivation keeps the restraint codes the junction
// checks can give and the typed S-bend lengths.
inline constexpr int32_t kFirstLayoutWithTypedMarks = 24;

// The version of the document's second field: 0 when it is empty (blanks
// trimmed), else its whole value; a text that is no number raises error 13.
int32_t RouteDocumentVersion(std::u16string_view field);

// Reads the row layout of the version into row `row` (its leading row
// number read and dropped unless withRowNumber is false), then applies the
// row conversions: "-1"/"-2" codes, one pipe on a straight pipe stored
// without a count, the NC code rewrite and the end-row clean-up. Fields are
// stored as they are read, so a read error leaves the row partly filled.
void ReadDocumentRow(AppState& state, FieldReader& in, int32_t version, int32_t row,
                     bool withRowNumber = true);

// On a row of pipe kind "NC", moves a leading "N" or "R" of the item code
// (after a leading "-") to the end: "N90" becomes "90N", "-R45" "-45R".
void RewriteNcItemCode(AppState& state, int32_t row);

// Rows stored by versions up to 11 kept the pipe-centre length in the
// station-distance column: it moves to CentreLen1, the station distance
// stays only on station rows, and the item code "HF" becomes "HF75".
void MigrateOldLayoutRows(AppState& state, int32_t first, int32_t last);

// File operation 2: reads DocPath and keeps the stamp of its contents in
// DocStamp. A missing file raises error 53 before anything changes. A
// document that is not read whole raises a FileReadError (or the run-time
// error of a step after the reading) and leaves the settings, the route and
// the catalogue as they were. A station interval the program cannot count
// in is not taken: the current one stays, with a warning. A document cut
// short (a full disk, a copy stopped half way) is read as far as its rows
// are whole, wherever the cut falls; a header that is cut is refused whole.
// One whose records end before the data rows its first record counts keeps
// the rows read whole, followed by a new end row; a warning names the file,
// the count and the rows read, and the answer is false. One that lacks only
// (part of) its end row loses nothing: its end row is new (or its first
// record, when that is whole), and the answer is true. One (of version 10
// or later) that holds more rows than it counts is read on to the last row
// it holds whole: that row, when it is an end row, is the end row, else a
// new end row follows; a warning names the file, the count and the last
// data row, and the answer is false. One that holds more data rows than the
// editing paths can save (501), counted or past its count, opens the rows
// that fit and a new end row after them: the rows after those are read on
// to count them, a warning names the file, the rows it holds and the rows
// opened, and the answer is false. The oldest layout's trailing record is
// read after all its rows.
bool ReadRouteDocument(AppState& state);

// File operation 3: appends the rows of MergePath after row RowCount+1 and
// re-derives every row. The document's header is read as the open command
// reads it, and dropped. A missing file raises error 53 before anything
// changes. Any other error, records that end before the data rows of its
// first record's count (FileFault::RowsMissing) included, restores the
// route, RowCount and SOUENTYOU as they were and passes on to the caller's
// error handling. A document that lacks only (part of) its end row is
// appended whole, with a new end row as the open command reads it. One that
// holds more rows than it counts is appended as the open command reads it,
// every row it holds whole, with a warning.
void MergeRouteDocument(AppState& state);

// The station interval (LEN) a route document was made at, as its header
// (or, in the oldest layout, its trailing record) holds it; none when the
// file is missing, no route document or does not read as far.
std::optional<double> RouteDocumentStationInterval(std::u16string_view path);

// The message shown when reading or merging reaches the row limit.
inline constexpr char16_t kRowCapMessage[] = u"データ数が500になりました。これ以上読込みできません";
// Shows it (critical icon, under the error title).
void ShowRowCapMessage(AppState& state);

}  // namespace sayanami
