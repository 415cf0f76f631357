/*
 * Builds the input-error boxes of the joint checks and decides whether each one appears. The form
 * supplies the row numbers, taken from run, and the message supplies the text; the joined string
 * is also the key that suppresses repeats. It is looked up first among the texts of the current
 * row, kept in run, then in the command-wide list that state.jointBoxesShown points to while a
 * scope object lives.
 */
#include "compute/joint_check_messages.h"

#include <algorithm>

#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

// Tells the user to put the minus on both the station number and the plus distance, as in -1 and
// -10.
constexpr char16_t kStationSignHint[] =
    u"No.0 より手前の測点は、測点Noと＋測点の両方に「-」を付けて入力してください(例　測点 -1 , "
    u"＋測点 -10)。";

}  // namespace

std::u16string_view JointMessageText(JointMessage message) {
  switch (message) {
    case JointMessage::DiameterMismatch: return u"　は、接続出来ません(口径が違います)。";
    case JointMessage::SmallerThanBranch: return u"　は、口径が違います(分岐より小さいです)。";
    case JointMessage::StationSignMismatch: return u"　は、測点Noか＋測点の±が違います。";
    case JointMessage::OnlyAtEnds: return u"　は、起点・終点以外には使用出来ません。";
    case JointMessage::SpigotToSpigot: return u"　は、接続出来ません(挿し口同士です)。";
    case JointMessage::SocketToSocket: return u"　は、接続出来ません(受口同士です)。";
    case JointMessage::NotFlangeToFlange:
      return u"　は、接続出来ません(フランジ同士ではありません)。";
    case JointMessage::GfToGf: return u" は「ＧＦ」同士です。";
    case JointMessage::RfBeforeNeeded: return u"　は、接続出来ません(前を「ＲＦ」にしてください)。";
    case JointMessage::RfNeeded: return u"　は、接続出来ません(「ＲＦ」にしてください)。";
    case JointMessage::NotRingToRing:
      return u"　は、接続出来ません(リングジョイント同士ではありません)。";
    case JointMessage::LinerNeeded: return u"　は、接続出来ません(ライナが必要です)。";
    case JointMessage::LinerNotNeeded: return u" のライナは、不要です。";
    case JointMessage::GLinkNeeded: return u"　には、G-Linkが必要です。";
    case JointMessage::GLinkNotNeeded: return u"　には、G-Linkが不要です。";
    case JointMessage::PLinkNeeded: return u"　には、P-Linkが必要です。";
    case JointMessage::PLinkNotNeeded: return u" のP-Linkは、不要です。";
    case JointMessage::PLinkToGLink: return u" のP-Linkは、G-Linkに変更してください。";
    case JointMessage::NoCollar: return u"　は、継ぎ輪は使用出来ません。";
    case JointMessage::DifferentPipes: return u"　は、接続出来ません(異種管です)。";
    case JointMessage::NLinkNeeded: return u"　には、N-Linkが必要です。";
    case JointMessage::NLinkNotNeeded: return u"　には、N-Linkが不要です。";
    case JointMessage::SocketSpigotNeeded: return u"　には、受挿短管が必要です。";
    case JointMessage::SocketSpigotNotNeeded: return u" の受挿短管は、不要です。";
    case JointMessage::SocketSpigotToNLink: return u" の受挿短管は、N-Linkに変更してください。";
    case JointMessage::RetainerNeeded: return u"　には、抜け止め押輪が必要です。";
    case JointMessage::RetainerShort: return u" の抜け止め押輪が不足です。";
    case JointMessage::RetainerNotNeeded: return u" の抜け止め押輪が不要です。";
    case JointMessage::PlugMismatch: return u" と栓は、接続出来ません。";
  }
  // Reached only by a value outside the enumerators; with no default label, compilers can warn
  // when a new message lacks its text.
  return u"";
}

std::u16string JointMessageRowPart(const JointCheckRun& run, MessageForm form) {
  // A row number is written with a blank in its sign place: "No 12".
  switch (form) {
    case MessageForm::Pair:
      return u"No" + SignedNumberText(run.r - 1) + u" と　No" + SignedNumberText(run.r);
    case MessageForm::CurrentRow: return u"No" + SignedNumberText(run.r);
    case MessageForm::PreviousRow: return u"No" + SignedNumberText(run.r - 1);
    case MessageForm::StartRow: return u"No" + SignedNumberText(run.startRow);
  }
  return u"No";
}

// The state then points into this object, so it must outlive the scope, and nested scopes must end
// in reverse order. An inner scope's own list stays unused.
JointBoxesOnceScope::JointBoxesOnceScope(AppState& state)
    : state_(state), before_(state.jointBoxesShown) {
  // An outer scope of the same command keeps its list.
  if (before_ == nullptr) state_.jointBoxesShown = &shown_;
}

// Restores null for the outermost scope and the same outer list for an inner one, so no pointer to
// the dying list remains.
JointBoxesOnceScope::~JointBoxesOnceScope() { state_.jointBoxesShown = before_; }

void JointCheckMessage(AppState& state, JointCheckRun& run, MessageForm form,
                       JointMessage message) {
  MessageBoxRequest box;
  box.text = JointMessageRowPart(run, form);
  box.text += JointMessageText(message);
  // Differing signs are mostly a station behind No.0 written with one sign:
  // the box says how to write it.
  if (message == JointMessage::StationSignMismatch) box.text += kStationSignHint;
  // Set before the early returns below, so a fault whose box is suppressed still marks this run as
  // failed.
  run.InputErrorShown = 1;
  if (run.shownRow != run.r) {
    run.shownRow = run.r;
    run.shownTexts.clear();
  }
  if (std::find(run.shownTexts.begin(), run.shownTexts.end(), box.text) != run.shownTexts.end())
    return;
  run.shownTexts.push_back(box.text);
  // A new run starts with empty shownTexts, so only this list catches a box from an earlier run of
  // the command. Row numbers are part of the text: the same fault at rows 11 and 12 is dropped, at
  // rows 12 and 13 it still appears.
  if (std::vector<std::u16string>* shown = state.jointBoxesShown) {
    if (std::find(shown->begin(), shown->end(), box.text) != shown->end()) return;
    shown->push_back(box.text);
  }
  box.title = std::u16string(kInputErrorTitle);
  box.icon = MsgIcon::Critical;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

}  // namespace sayanami
