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
  if (script_.empty()) return DefaultAnswer(request);
  MsgAnswer answer = script_.front();
  script_.pop_front();
  return answer;
}

std::u16string MemorySettingsStore::GetSetting(std::u16string_view application,
                                               std::u16string_view section, std::u16string_view key,
                                               std::u16string_view defaultValue) {
  auto it = values.find(Key(application, section, key));
  return it == values.end() ? std::u16string(defaultValue) : it->second;
}

void MemorySettingsStore::SaveSetting(std::u16string_view application, std::u16string_view section,
                                      std::u16string_view key, std::u16string_view value) {
  values[Key(application, section, key)] = std::u16string(value);
  ++saveCount;
}

}  // namespace sayanami::testing
