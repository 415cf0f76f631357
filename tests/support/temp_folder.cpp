#include "support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace sayanami::testing {

namespace fs = std::filesystem;

namespace {

std::u16string SettingsFolder(const fs::path& folder) {
  return WithTrailingSeparator(FromUtf8(folder.string()));
}

fs::path Child(const fs::path& folder, std::u16string_view name) {
  return folder / fs::path(ToUtf8(name));
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "sayanami-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::u16string TempFolder::folder() const { return SettingsFolder(path_); }

fs::path TempFolder::operator/(std::u16string_view name) const { return Child(path_, name); }

DataSetCopy::DataSetCopy(const fs::path& dataSet)
    : data_(root_.path() / "data"), out_(root_.path() / "out") {
  fs::create_directory(data_);
  fs::create_directory(out_);
  for (const fs::directory_entry& e : fs::directory_iterator(dataSet))
    if (e.is_regular_file()) fs::copy_file(e.path(), data_ / e.path().filename());
}

std::u16string DataSetCopy::folder() const { return SettingsFolder(data_); }

fs::path DataSetCopy::operator/(std::u16string_view name) const { return Child(data_, name); }

CurrentDirectoryScope::CurrentDirectoryScope(const fs::path& folder)
    : previous_(fs::current_path()) {
  fs::current_path(folder);
}

CurrentDirectoryScope::~CurrentDirectoryScope() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteCp932(const fs::path& file, std::u16string_view text) {
  WriteBytes(file, EncodeCp932(text));
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::u16string ReadCp932(const fs::path& file) { return DecodeCp932(ReadBytes(file)); }

}  // namespace sayanami::testing
