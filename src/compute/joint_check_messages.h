// The input-error boxes of the joint checks run by the station calculation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sayanami {

struct AppState;

// The state of one station-calculation run that the checks share.
struct JointCheckRun {
  // The start row after its adjustment.
  int32_t startRow = 0;
  // The row of the current turn; the checks look at rows r-1, r and r+1.
  int32_t r = 0;
  // Set to 1 by every message; the finish then returns CalcAbortCode.
  int16_t InputErrorShown = 0;
  // The texts shown for the row of shownRow: two checks that find the same
  // fault at one joint show its box once.
  int32_t shownRow = 0;
  std::vector<std::u16string> shownTexts;
};

// Which rows a message names.
enum class MessageForm {
  Pair,         // "No r-1 と　No r"
  CurrentRow,   // "No r"
  PreviousRow,  // "No r-1"
  StartRow,     // "No <start row>"
};

// Every text a check can show.
enum class JointMessage {
  DiameterMismatch,     // 　は、接続出来ません(口径が違います)。
  SmallerThanBranch,    // 　は、口径が違います(分岐より小さいです)。
  StationSignMismatch,  // 　は、測点Noか＋測点の±が違います。
  OnlyAtEnds,           // 　は、起点・終点以外には使用出来ません。
  SpigotToSpigot,       // 　は、接続出来ません(挿し口同士です)。
  SocketToSocket,       // 　は、接続出来ません(受口同士です)。
  NotFlangeToFlange,  // 　は、接続出来ません(フランジ同士ではありません)。
  GfToGf,             //  は「ＧＦ」同士です。
  RfBeforeNeeded,     // 　は、接続出来ません(前を「ＲＦ」にしてください)。
  RfNeeded,           // 　は、接続出来ません(「ＲＦ」にしてください)。
  NotRingToRing,  // 　は、接続出来ません(リングジョイント同士ではありません)。
  LinerNeeded,            // 　は、接続出来ません(ライナが必要です)。
  LinerNotNeeded,         //  のライナは、不要です。
  GLinkNeeded,            // 　には、G-Linkが必要です。
  GLinkNotNeeded,         // 　には、G-Linkが不要です。
  PLinkNeeded,            // 　には、P-Linkが必要です。
  PLinkNotNeeded,         //  のP-Linkは、不要です。
  PLinkToGLink,           //  のP-Linkは、G-Linkに変更してください。
  NoCollar,               // 　は、継ぎ輪は使用出来ません。
  DifferentPipes,         // 　は、接続出来ません(異種管です)。
  NLinkNeeded,            // 　には、N-Linkが必要です。
  NLinkNotNeeded,         // 　には、N-Linkが不要です。
  SocketSpigotNeeded,     // 　には、受挿短管が必要です。
  SocketSpigotNotNeeded,  //  の受挿短管は、不要です。
  SocketSpigotToNLink,    //  の受挿短管は、N-Linkに変更してください。
  RetainerNeeded,         // 　には、抜け止め押輪が必要です。
  RetainerShort,          //  の抜け止め押輪が不足です。
  RetainerNotNeeded,      //  の抜け止め押輪が不要です。
  PlugMismatch,           //  と栓は、接続出来ません。
};

// The title of every input-error box.
inline constexpr std::u16string_view kInputErrorTitle = u"入力データ　エラー";

// The text proper of a message, with its own leading blank and full stop.
std::u16string_view JointMessageText(JointMessage message);

// The row part that starts a message ("No 11 と　No 12", "No 12", ...).
std::u16string JointMessageRowPart(const JointCheckRun& run, MessageForm form);

// While it lives, a joint-check box a command has shown already is not
// shown again: a command that calculates several stretches reports a joint
// between them once.
class JointBoxesOnceScope {
 public:
  explicit JointBoxesOnceScope(AppState& state);
  ~JointBoxesOnceScope();
  JointBoxesOnceScope(const JointBoxesOnceScope&) = delete;
  JointBoxesOnceScope& operator=(const JointBoxesOnceScope&) = delete;

 private:
  AppState& state_;
  std::vector<std::u16string>* before_;
  std::vector<std::u16string> shown_;
};

// Shows the box (critical icon, OK only, title 入力データ　エラー) with the row
// part followed by the text, and sets run.InputErrorShown to 1. A text
// already shown for the same row, or in a JointBoxesOnceScope, is not shown
// again.
void JointCheckMessage(AppState& state, JointCheckRun& run, MessageForm form, JointMessage message);

}  // namespace sayanami
