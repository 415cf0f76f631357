#include "support/recording_platform.h"

namespace sayanami::testing {

namespace {
MsgAnswer DefaultAnswer(const MessageBoxRequest& r) {
  static const MsgAnswer kButtons[][3] = {
      {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok},
      {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Cancel},
      {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore},
      {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel},
      {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No},
      {MsgAnswer::Retry, MsgAnswer::Cancel, MsgAnswer::Cancel},
  };
  int button = r.defaultButton >= 1 && r.defaultButton <= 3 ? r.defaultButton - 1 : 0;
  return kButtons[static_cast<int>(r.buttons)][button];
}
}  // namespace

MsgAnswer RecordingMessageBoxes::Show(const MessageBoxRequest& request) {
  shown.push_back(request);
  if (whileShown) whileShown(request);
  if (script_.empty()) return DefaultAnswer(request);
  MsgAnswer answer = script_.front();
  script_.pop_front();
  return answer;
}

}  // namespace sayanami::testing
