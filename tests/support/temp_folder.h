// A fresh folder for the files a test writes, removed afterwards, a fresh
// copy of a data set, and helpers to write and read files in code page 932.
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

// A copy of the regular files of a data set folder (the bundled one or a
// fixture's) in a fresh folder of its own, which a start may write its
// settings file into, with an empty output folder beside it; both are
// removed afterwards.
class DataSetCopy {
 public:
  explicit DataSetCopy(const std::filesystem::path& dataSet);

  // The folder of the copied files.
  const std::filesystem::path& path() const { return data_; }
  // The folder of the copied files as the settings hold it: UTF-16, ending
  // in the separator.
  std::u16string folder() const;
  std::filesystem::path operator/(std::u16string_view name) const;
  // The empty folder beside the copy.
  const std::filesystem::path& out() const { return out_; }

 private:
  TempFolder root_;
  std::filesystem::path data_;
  std::filesystem::path out_;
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
