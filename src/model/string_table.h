// The program's table of user-visible texts, by id: view captions, dialog
// titles and filters, prompts, print column heads, input-help lines and
// colour legends, message-box titles and the error prefixes. Ids not in the
// table give "". The texts are looked up with ErrorText (model/error_report.h).
#pragma once

#include <cstdint>

namespace sayanami {

// Ids of the texts the commands read.
enum StringTextId : int32_t {
  kTextInputView = 1,  // "鞘並図作成"
  kTextMaterialList = 2,
  kTextMaterialSummary = 6,
  kTextCutScheduleList = 7,
  kTextCutScheduleSummary = 8,
  kTextDocExtension = 11,  // ".SNM"
  kTextOpenDialogTitle = 12,
  kTextSaveAsDialogTitle = 13,
  kTextDocumentFilter = 14,
  kTextOpenSettingsTitle = 17,
  kTextSettingsFilter = 18,
  kTextSaveSettingsAsTitle = 19,
  kTextSavePrompt = 20,  // "ファイルを保存しますか？ ( はい = ファイル保存 )"
  kTextExitTitle = 21,
  kTextReadTitle = 22,
  kTextNewInputTitle = 24,
  kTextEndOfInputPrompt = 25,
  kTextNoNamePrompt = 27,
  kTextCodeNotListed = 95,  // a 名称 code the row's kind does not list: %1 code, %2 kind
  kTextProgramTitle = 98,
  kTextPaperBinMessage = 170,
  // Refused entries of the kind, diameter and length columns.
  kTextDiameterNotMade = 226,   // %1 the typed diameter, %2 the kind, %3 its sizes
  kTextKindNotListed = 227,     // %1 the typed kind
  kTextNegativeLength = 228,    // %1 the typed length
  kTextColumnFirst = 229,       // %1 the typed text, %2 the column to fill first
  kTextEndRowEntry = 230,       // %1 the typed text
  kTextChangedOnDisk = 231,     // the document's file was changed by another program: %1 path
  kTextDocumentNotFound = 232,  // a route document to read does not exist: %1 path
  // Text a file of ours cannot hold (code page 932).
  kTextUnsavableEntry = 233,     // %1 the typed text, %2 its characters without a form there
  kTextUnsavedCharacters = 234,  // a write refused: %1 the characters without a form there
  // A settings text or list number longer than the settings file reads back:
  // %1 the box, %2 the typed text, %3 the most characters the file gives back.
  kTextUnsavableLength = 235,
  // A 名称 code the row's kind lists but does not make in the row's size: %1
  // the code, %2 the kind, %3 the diameter, %4 the sizes the code is made in.
  kTextCodeNotMadeInSize = 236,
  // A number column's refusals: %1 the typed text, %2 the column, %3 what the
  // column takes.
  kTextNotANumber = 237,
  kTextNumberOutOfRange = 238,
  // A number the route document cannot hold stops the save: %1 the row, %2
  // the column, %3 the value; for a setting %1 its key, %2 the value.
  kTextRowNumberNotWritable = 239,
  kTextSettingNotWritable = 240,
  // A station number that is the end or section code (9999, 9998).
  kTextReservedStationReached = 242,  // a calculation stops: %1 route row, %2 the station
  kTextReservedStationCarry = 243,    // a ＋測点 refused: %1 the typed text, %2 the station
  // A text typed into 名称 where no text line (a heading) may stand: %1 the
  // typed text. A heading stands on row 1, after a row with neither kind nor
  // name (a blank row) or after a 9998 row, never right after a heading.
  kTextTextLinePlace = 244,
  // IP間計算 cannot count the pipes: %1 the straight-pipe row without a
  // length; or %1 the kind and %2 the size the catalogue gives no length.
  kTextIpNoPipeLength = 245,
  kTextIpNoCatalogueLength = 246,
  // The CAD conversion: %1 the folder it could not write into; %1 the full
  // path of the file written where the folder named none of its own.
  kTextCadFolderNotWritable = 250,
  kTextCadFileWritten = 251,
  // A merge of a document made at another station interval: %1 its path,
  // %2 its interval, %3 the current one.
  kTextMergeOtherInterval = 252,
  // 測点計算 went past a typed station: %1 its row, %2 the typed station, %3
  // the next row the calculation gave a station, %4 that station.
  kTextStationPassedOver = 262,
  // A calculation stops at a row with a pipe kind and no 名称: %1 the row.
  kTextRowWithoutName = 263,
  // A calculation refused on a row whose typed station 測点計算 goes past:
  // %1 the row, %2 its station, %3 the calculation, %4 the row to start
  // from, %5 its station.
  kTextStartPassedOver = 264,
  // IP間計算 cannot divide the span: %1 the start row, %2 its station, %3
  // the end row; then %4 its station; then %5 the distance and %6 the
  // fittings' lengths (mm).
  kTextIpEndWithoutStation = 265,
  kTextIpNoSpan = 266,
  kTextIpFittingsTooLong = 267,
  // IP間計算 refused on a span that ends on a typed station 測点計算 goes
  // past: %1 the start row, %2 its station, %3 the end row, %4 its station.
  kTextIpEndPassedOver = 268,
  // A span that is an offset of two bends adding up to 180°, which the
  // stations do not measure: %1 to %4 as above.
  kTextIpOffsetAcross = 269,
  // The pipes a division laid would move the span's end station: %1 to %4
  // as above, %5 the end row again, %6 the station it would get.
  kTextIpEndMoved = 292,
  // A data file that could not be read (model/error_report.h): %1 the file
  // in full; %2 the line and %3 the field where the text names them.
  kTextFileEmpty = 270,
  kTextFileNotOurs = 271,  // %2 the kind of file, one of the four below
  kTextFileEndsEarly = 272,
  kTextFileNotANumber = 273,
  kTextFileOutOfRange = 274,
  kTextFileValuesMissing = 275,
  kTextFileUnreadable = 276,  // %2 the system's reason
  kTextRouteDocumentKind = 277,
  kTextSettingsFileKind = 278,
  kTextMasterCatalogKind = 279,
  kTextQuantityTableKind = 280,
  // A station interval the program cannot count in, read from a file: %1 the
  // file, %2 its interval, %3 the current one, %4 the intervals it takes.
  kTextIntervalNotUsable = 281,
  kTextMergeIntervalNotUsable = 282,  // the question before a merge
  // １行貼り付け before any row was copied.
  kTextNoRowCopied = 285,
  // A route document whose rows end before the count of its first record:
  // %1 the file, %2 the rows it counts, %3 the last row it holds. Not read
  // (a merge), or opened as what it holds.
  kTextDocumentRowsMissing = 290,
  kTextDocumentOpenedInPart = 291,
  // A route document that holds more rows than the count of its first
  // record: %1 the file, %2 the rows it counts, %3 the last data row read.
  // Opened as what it holds, or appended whole (a merge).
  kTextDocumentOpenedPastCount = 293,
  kTextDocumentMergedPastCount = 294,
  // A route document that holds more rows than the table takes: %1 the file,
  // %2 the data rows it holds, %3 the rows opened.
  kTextDocumentOpenedTooLong = 295,
  // A name typed in a save dialog that starts with a dot, which names a file
  // the desktop hides: %1 the name.
  kTextHiddenFileName = 296,
  // The title of 上書き保存's question about a document without a name.
  kTextSaveTitle = 297,
  // A bend code the row's 曲点 does not take: %1 the typed text. The row
  // takes other codes, which the guidance under the grid lists (300), or
  // none (302, and the guidance of its 曲点 says so, 303).
  kTextBendPointNotTaken = 300,
  // The title of the file dialog of ファイルの合成.
  kTextMergeDialogTitle = 301,
  kTextBendPointNoneTaken = 302,
  kTextNoBendCodeHint = 303,
  // A vertical slope that no later row of its stretch closes, left out of
  // the calculation: %1 the row, %2 its bend point, %3 the bend point that
  // would close it.
  kTextSlopeNotClosed = 304,
  // IP間計算 would lay more pipes than a straight-pipe row holds: %1 to %4 as
  // for the spans above, %5 the standard length, %6 the pipes, %7 the most a
  // row holds.
  kTextIpTooManyPipes = 305,
  // The CAD conversion refused: the straight-pipe row %1 holds %2 pipes, more
  // than the drawing draws one by one (%3).
  kTextCadTooManyPipes = 306,
  // The material table refused: its cut pieces need more rows (307, %1 the
  // rows) or more lines (309, %1 the lines) than the cut-pipe schedule has.
  // 308 follows 307 when a route row holds more than one piece: %1 the row,
  // %2 its name, %3 its pieces.
  kTextCutScheduleRowsFull = 307,
  kTextCutScheduleRowsFullAt = 308,
  kTextCutScheduleLinesFull = 309,
  // A slope code (U or D) typed on a bend without an angle the bend takes
  // after its letter: %1 the typed text.
  kTextSlopeCodeWithoutAngle = 310,
  // 測点計算 on the row that ends a stretch (an end or section row), which
  // shows the station the stretch reaches: %1 the row, %2 its station, %3
  // the row the stretch's calculation starts from.
  kTextStationCalcAtStretchEnd = 340,
  // A vertical slope whose closing bend point stands later in its stretch,
  // but with another slope bend point before it, which took its place: %1
  // the row, %2 its bend point, %3 the closing one, %4 and %5 the row and
  // bend point between.
  kTextSlopeCrossed = 341,
  // A number column that takes whole numbers only (測点): %1 the typed
  // text, %2 the column, %3 what the column takes.
  kTextNotAWholeNumber = 342,
  // A name typed in a save dialog that Windows cannot hold: %1 the name
  // (a long one shortened around "…"), %2 the characters it does not allow
  // (343) or the device name (344); a name longer than the save can write or
  // Windows holds (345): %2 its characters, %3 and %4 the most characters
  // of letters and digits, and of kana or kanji.
  kTextWindowsNameCharacters = 343,
  kTextWindowsDeviceName = 344,
  kTextFileNameTooLong = 345,
  // IP間計算 would open a transition row between a row of kind %5 and one of
  // kind %6 that kind %5 gives no joint for: %1 to %4 as for the spans
  // above.
  kTextIpTransitionWithoutItem = 346,
};

// Error prefixes of the handlers of the main window (the others are in
// model/error_report.h).
enum HandlerErrorId : int32_t {
  kExitErrorId = 101,
  kNewInputErrorId = 102,
  kSaveErrorId = 106,
  kSaveAsErrorId = 107,
  kCellWriterErrorId = 139,
};

}  // namespace sayanami
