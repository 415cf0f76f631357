// The settings file (FILEDIR & CfgFileName): a description line before each
// key line "KEY= value", in code page 932 with CR LF line ends. The reader
// takes the file as comma-separated fields: a key line whose value holds a
// comma is written in double quotes, which keep it one field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;
struct SettingValues;

// The reader's slices of a list line: a name is read from 13 characters and
// the next one looked for from the 13th on, a number from 5 and on from the
// 5th. A name therefore reads back with at most 12 characters, a number with
// at most 4 in its written form (sign included, the sign blank not).
inline constexpr int32_t kSettingsNameMaxLength = 12;
inline constexpr int32_t kSettingsListNumberMaxLength = 4;

// A text as a key line gives it back: the reader drops the blanks at both
// ends, and a control character (a line end would start another line) is
// written as the blank that the text box shows for it.
std::u16string SettingsFileTextForm(std::u16string_view text);

// The characters that keep a text in its file form from reading back: the
// double quote, when the text holds a comma too (the quotes around the line
// end at it). Empty when the file gives the text back.
std::u16string SettingsFileUnholdableCharacters(std::u16string_view text);

// Whether a material name in its file form reads back in its place of the
// name list: 1 to 12 characters (an empty name would give its place to the
// next one, or leave the one read before).
bool SettingsFileHoldsName(std::u16string_view name);

// Whether a number of a list line reads back: its written form, the plain
// one for the first item of the line ("0.5") and the print form for the
// others (".5"), has at most 4 characters.
bool SettingsFileHoldsListNumber(double value, bool firstItem);

// The whole text of the settings file for the committed values.
std::u16string SettingsFileText(const SettingValues& values);

// File operation 10: writes the file from the committed settings, then saves
// FILEDIR in the registry as the program folder.
void WriteSettingsFile(AppState& state);

// Applies the fields of a settings file's text to the settings, with the
// reader's side effects (catalogue load on a new DATAFILE, total-length mode,
// origin, pressure text, polyethylene kind labels). Every value is checked
// first: one that cannot be stored (no number, too large for its setting, a
// list short of items, a 31st name) raises a FileReadError naming its line,
// and nothing is taken. A station interval (LEN) the program cannot count
// in is not taken: the current one stays, and a warning names the file at
// path and the value.
void ApplySettingsText(AppState& state, const std::u16string& text, std::u16string_view path);

// File operation 0: reads FILEDIR & CfgFileName (error 53 when missing).
// A file in which the reading meets no setting line ("KEY= value") is no
// settings file (NotOurs).
void ReadSettingsFile(AppState& state);

}  // namespace sayanami
