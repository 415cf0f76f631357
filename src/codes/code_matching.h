// Small exact, case-sensitive tests on codes, shared by the code vocabulary.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sayanami::code_match {

inline bool Contains(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

inline bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

inline bool IsOneOf(std::u16string_view s, std::initializer_list<std::u16string_view> set) {
  for (std::u16string_view x : set)
    if (s == x) return true;
  return false;
}

// The first n characters (all of s when it is shorter).
inline std::u16string_view Head(std::u16string_view s, size_t n) { return s.substr(0, n); }

}  // namespace sayanami::code_match
