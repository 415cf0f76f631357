// Folder and file paths. The program keeps paths as UTF-16 text; folders end
// in the separator, as the settings store them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sayanami {

inline constexpr char16_t kPathSeparator = u'/';

// The folder with the separator at its end (unchanged when empty or already there).
std::u16string WithTrailingSeparator(std::u16string_view folder);

// A path written with "\" folders (as older settings files hold them) in the
// form this system uses: every "\" becomes the separator.
std::u16string NativePath(std::u16string_view path);

// The path for the file system (UTF-8).
std::filesystem::path ToFsPath(std::u16string_view path);

}  // namespace sayanami
