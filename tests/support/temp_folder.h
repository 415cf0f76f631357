// A fresh folder for the files a test writes, removed afterwards, and
// helpers to write and read files in code page 932.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sayanami::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the settings hold it: UTF-16, ending in the separator.
  std::u16string folder() const;
  std::filesystem::path operator/(std::u16string_view name) const;

 private:
  std::filesystem::path path_;
};

// Makes the folder the current directory while in scope.
class CurrentDirectoryScope {
 public:
  explicit CurrentDirectoryScope(const std::filesystem::path& folder);
  ~CurrentDirectoryScope();

 private:
  std::filesystem::path previous_;
};

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// Writes the text in code page 932.
void WriteCp932(const std::filesystem::path& file, std::u16string_view text);
std::string ReadBytes(const std::filesystem::path& file);
// Reads the file and decodes it from code page 932.
std::u16string ReadCp932(const std::filesystem::path& file);

}  // namespace sayanami::testing
