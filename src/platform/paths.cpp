/*
 * Pure text work on paths: ToFsPath converts through NativePath, so it accepts backslash paths as
 * well.
 */
#include "platform/paths.h"

#include "platform/runtime_text.h"

namespace sayanami {

std::u16string WithTrailingSeparator(std::u16string_view folder) {
  std::u16string out(folder);
  // An empty folder stays empty, since a lone separator would name the root.
  if (!out.empty() && out.back() != kPathSeparator) out += kPathSeparator;
  return out;
}

std::u16string NativePath(std::u16string_view path) {
  std::u16string out(path);
  for (char16_t& c : out)
    if (c == u'\\') c = kPathSeparator;
  return out;
}

std::filesystem::path ToFsPath(std::u16string_view path) {
  return std::filesystem::path(ToUtf8(NativePath(path)));
}

}  // namespace sayanami
