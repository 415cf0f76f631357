// A per-user settings store kept in memory: for runs without a real store
// (the headless driver, tests).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/platform.h"

namespace sayanami {

class MemorySettingsStore : public SettingsStore {
 public:
  std::u16string GetSetting(std::u16string_view application, std::u16string_view section,
                            std::u16string_view key, std::u16string_view defaultValue) override;
  void SaveSetting(std::u16string_view application, std::u16string_view section,
                   std::u16string_view key, std::u16string_view value) override;

  using Key = std::tuple<std::u16string, std::u16string, std::u16string>;
  std::map<Key, std::u16string> values;
  int saveCount = 0;
};

}  // namespace sayanami
