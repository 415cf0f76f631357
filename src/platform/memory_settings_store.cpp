/*
 * Keeps settings in a map under application, section and key together; a lookup that finds nothing
 * hands back the caller's default and stores nothing.
 */
#include "platform/memory_settings_store.h"

namespace sayanami {

std::u16string MemorySettingsStore::GetSetting(std::u16string_view application,
                                               std::u16string_view section, std::u16string_view key,
                                               std::u16string_view defaultValue) {
  auto it = values.find(Key(application, section, key));
  return it == values.end() ? std::u16string(defaultValue) : it->second;
}

void MemorySettingsStore::SaveSetting(std::u16string_view application, std::u16string_view section,
                                      std::u16string_view key, std::u16string_view value) {
  values[Key(application, section, key)] = std::u16string(value);
  // Counts each save, even one that repeats the value already held.
  ++saveCount;
}

}  // namespace sayanami
