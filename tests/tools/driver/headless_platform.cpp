#include "tools/driver/headless_platform.h"

#include <cstdlib>
#include <iostream>

#include "platform/runtime_text.h"

namespace sayanami::driver {

MsgAnswer ConsoleMessageBoxes::Show(const MessageBoxRequest& request) {
  std::cerr << "[" << ToUtf8(request.title) << "] " << ToUtf8(request.text) << "\n";
  switch (request.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return request.defaultButton == 2 ? MsgAnswer::Cancel : MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
      return request.defaultButton == 1 ? MsgAnswer::Yes
             : request.defaultButton == 2 ? MsgAnswer::No
                                          : MsgAnswer::Cancel;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
  }
  return MsgAnswer::Ok;
}

std::u16string MemoryStore::GetSetting(std::u16string_view application, std::u16string_view section,
                                       std::u16string_view key, std::u16string_view defaultValue) {
  auto it = values_.find(std::u16string(application) + u"\n" + std::u16string(section) + u"\n" +
                         std::u16string(key));
  return it == values_.end() ? std::u16string(defaultValue) : it->second;
}

void MemoryStore::SaveSetting(std::u16string_view application, std::u16string_view section,
                              std::u16string_view key, std::u16string_view value) {
  values_[std::u16string(application) + u"\n" + std::u16string(section) + u"\n" +
          std::u16string(key)] = std::u16string(value);
}

void ExitProcess::EndProgram(int exitCode) {
  std::cout.flush();
  std::exit(exitCode == 0 ? 3 : exitCode);
}

}  // namespace sayanami::driver
