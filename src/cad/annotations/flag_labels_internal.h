// Working values of one flag-label call and its per-slot steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/writer/drawing_state.h"

namespace sayanami::flags {

struct FlagWalk {
  explicit FlagWalk(double baseY) : baseY(baseY) {}

  double baseY;

  // Carried from flag to flag for the whole call.
  double LastFlagX = 1000.0;
  double LastFlagX2 = 1000.0;
  double FlagLift = 0;
  double SavedFlagLift = 0;
  double GapToLast = 0;
  double GapToLast2 = 0;

  // The slot context.
  int32_t slot = 0;
  int32_t SlotRow = 0;
  double SlotX = 0;
  std::u16string KindHere, KindNext, KindPrev;
  std::u16string JointHere, JointNext, JointPrev;
  std::u16string CodeHere;
  std::u16string MaterialHere;
  std::u16string CategoryHere, CategoryPrev, CategoryNext;
  int32_t SizeToNext = 0;
  int32_t SizeToPrev = 0;
  std::u16string BendHere, BendPrev;

  // Per slot.
  std::u16string LabelText;
  std::u16string StationText;
  std::u16string SizeText;
  double FlagWidth = 0;
  double LabelPlus = 0;
  // The station StationText names, in metres (its number of intervals and
  // LabelPlus).
  double StationMetres = 0;
  // The route row whose station the station text was measured from.
  int32_t StationRow = 0;
  int32_t BranchSize = 0;
  int32_t StationSign = 1;
  // A branch too near the sheet's right-hand side for its words: its flag
  // is left out, though the branch stands at the station StationText names
  // (the spans on either side still end and begin there).
  bool WordsLeftOut = false;
  // The slot shows its row's station though its mark is not flagged: the
  // row carries a station no other flag of the line shows.
  bool ShowRowStation = false;

  // The rules that decided the slot's words, in the order they fired.
  std::vector<std::string> fired;
};

// Row, X and Flag of a queue slot; a slot past the end of the queue's
// table reads 0.
int16_t SlotRowAt(const DrawingState& ds, int32_t slot);
double SlotXAt(const DrawingState& ds, int32_t slot);
int16_t SlotFlagAt(const DrawingState& ds, int32_t slot);

// The context of a slot: its row, codes and neighbours.
void LoadSlotContext(const DrawingState& ds, FlagWalk& w, int32_t slot);
// The slot's context, then its label words and station text in the mode
// the settings choose (the per-slot values reset first).
void SlotWords(const DrawingState& ds, FlagWalk& w, int32_t slot);

// The label words from the material table: name and size, the first blank
// of the name dropped, and the change words at the start and end of the
// works and where kind or diameter change.
void MaterialName(const DrawingState& ds, FlagWalk& w);
// Drops the first half-width blank of text, or else its first full-width one.
void RemoveFirstBlank(std::u16string& text);
// The first change word that applies to the slot (rule 0 and no text when
// none does).
struct ChangeWordResult {
  int32_t rule = 0;
  std::u16string text;
};
ChangeWordResult ChangeWord(const DrawingState& ds, const FlagWalk& w);

// The label words from the route row's own codes (start and end of the
// works, valves, outlets, bends, S-bends and the change words), then the
// station text. The rule that fired is kept in `fired`.
void LabelWords(const DrawingState& ds, FlagWalk& w);
// The size words of the material-table mode and the name rewrites of
// ductile straight pipes (decimals, shortening, size words, rewrites).
void TrimSizeDecimals(const AppState& app, FlagWalk& w);
void ShortenDuctileName(const DrawingState& ds, FlagWalk& w);
void SizeWords(const DrawingState& ds, FlagWalk& w);
void RewriteDuctileName(const DrawingState& ds, FlagWalk& w);
// The closing rules of the material-table mode: the words of some codes and
// of branch rows go, and the station text is built or not.
void CloseMaterialName(const DrawingState& ds, FlagWalk& w);
// The material-table mode writes no station text on the slot's flag: its
// row carries no station and is none of a bend, a branch, a "V" valve or an
// end of the works.
bool StationTextWithheld(const DrawingState& ds, const FlagWalk& w);
// The branch of the word order and the pipe texts: 'X' association names,
// 'Y' own names, 'Z' no size in the label.
char LabelBranch(const AppState& app, std::u16string_view label);
// Name before size where HATAAGE (or style 3) asks for it.
void WordOrderRework(const AppState& app, FlagWalk& w, char branch);
// The count and length texts of pipes.
void PipeTexts(const DrawingState& ds, FlagWalk& w, char branch);
// The second flag of the material-name modes: the text, or empty for none.
std::u16string SecondFlagText(const DrawingState& ds, const FlagWalk& w);
// The words of a flag that shows a station row no rule names: the size and
// the catalogue name of the row's item.
std::u16string StationRowWords(const DrawingState& ds, const FlagWalk& w);
// The end row of the stretch where `row` is one of the existing pipes
// without a length that end it (the works end at the first one's start),
// else 0.
int32_t ExistingPipesEndRow(const AppState& a, int32_t row);
// The station of the labelled point (StationText and LabelPlus).
void BuildStationText(const DrawingState& ds, FlagWalk& w);

// Draws one flag from LabelText and StationText (nothing when LabelText is
// empty) and lifts it clear of the flag drawn before it.
void DrawOneFlag(DrawingState& ds, FlagWalk& w);
// Appends "*" to a station text that names the row's own typed station.
void MarkTypedStation(const DrawingState& ds, FlagWalk& w);

}  // namespace sayanami::flags
