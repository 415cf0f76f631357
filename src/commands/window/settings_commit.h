// The settings dialog's commit: what the dialog shows becomes the committed
// settings in one fixed order, each group followed by the recalculation its
// change requires. The commit is no transaction as a whole (an error stops
// it and the earlier settings stay committed), but every step that changes
// route rows runs under a RouteTransaction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

// Mode 31. text "JW" (the CAD conversion) leaves out the recomputation of
// every section after a length-unit commit. Errors pass to the caller.
// It begins with RefuseUnsavableTexts and RefuseNumbersNotTaken. The boxes whose text a file holds
// (folders, the catalogue name, the station text, the material names) are
// committed in the form the files give back (look-alikes replaced, blanks
// at the ends dropped, control characters as blanks), and show that form.
void CommitSettingsDialog(AppState& state, std::u16string_view text);

// The boxes whose text a file holds, in the dialog's order, then the number
// boxes of the settings file's list lines: the first that a file cannot give
// back is refused with a warning naming the typed text, and its text is
// selected for the user to correct; nothing is committed and the callers
// end silently (error 32755, as after a cancelled dialog). Refused are a
// character no file of ours can hold, or a double quote in a folder that
// also holds a comma (both named), a material name that is empty or longer
// than 12 characters, and a list number written with more than 4 (both
// with the box's name).
void RefuseUnsavableTexts(AppState& state);

// The number boxes, tab by tab (each read as the grid reads a typed number,
// full-width digits included): the first whose text is no number, or a
// number outside what the box takes (an empty box where a number is
// required is no number), is refused with a warning naming the typed text,
// the box and what it takes, and its text is selected on its tab; nothing
// is committed and the callers end silently, as above.
void RefuseNumbersNotTaken(AppState& state);

// The legs of rows 1..RowCount+1 after a length-unit commit: catalogue legs
// again for untyped fittings, and cut to whole centimetres under cm.
void LengthUnitRowPass(AppState& state);
// A valve or piece whose legs the unit change leaves as they are.
bool UnitChangeExemptRow(const AppState& state, int32_t row);
// Lengths of every row, then the running totals and the stations of every
// section; each sweep stops at an aborted calculation.
void RecomputeAllSections(AppState& state);
// The stations of every section, then six cells of every row rewritten.
void RecalculateAllSections(AppState& state);
// Under the shallow tee setting: the tee and flange codes of NS, T and K
// rows become their shallow forms; every such row is renamed.
void ConvertToShallowTeeCodes(AppState& state);

// The folder rule: "\" read as "/", the separator appended; empty stays empty.
std::u16string FolderFromText(std::u16string_view text);

}  // namespace sayanami
