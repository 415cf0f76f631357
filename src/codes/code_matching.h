// Small exact, case-sensitive tests on codes, shared by the code vocabulary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sayanami::code_match {

using Codes = std::initializer_list<std::u16string_view>;

inline bool Contains(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

inline bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

inline bool EndsWith(std::u16string_view s, std::u16string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

inline bool IsOneOf(std::u16string_view s, Codes set) {
  for (std::u16string_view x : set)
    if (s == x) return true;
  return false;
}

// The same test against a constant list: a braced list is copied onto the
// stack on every call, which the hot rule chains avoid for their long lists.
template <size_t N>
bool InList(std::u16string_view s, const std::u16string_view (&list)[N]) {
  for (std::u16string_view x : list)
    if (s == x) return true;
  return false;
}

inline bool StartsWithAny(std::u16string_view s, Codes prefixes) {
  for (std::u16string_view p : prefixes)
    if (StartsWith(s, p)) return true;
  return false;
}

inline bool ContainsAny(std::u16string_view s, Codes parts) {
  for (std::u16string_view p : parts)
    if (Contains(s, p)) return true;
  return false;
}

inline bool EndsWithAny(std::u16string_view s, Codes suffixes) {
  for (std::u16string_view p : suffixes)
    if (EndsWith(s, p)) return true;
  return false;
}

inline bool IsAmong(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (v == x) return true;
  return false;
}

// The first n characters (all of s when it is shorter).
inline std::u16string_view Head(std::u16string_view s, size_t n) { return s.substr(0, n); }

}  // namespace sayanami::code_match
