// The one way the program writes a file: the new contents go to a temporary
// file in the target's folder, which is flushed to the disk, given the old
// file's access rights and renamed over the target only once it is complete.
// A failure at any step removes the temporary file and leaves the old file
// as it was. Failures raise the run-time errors the file operations report
// (53 file not found, 76 path not found, 75 path/file access, 61 disk full,
// 57 device I/O).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sayanami {

// Replaces the file at path (a path with "\" or "/" folders) with the bytes.
void SaveFileSafely(std::u16string_view path, std::string_view bytes);

// For writers that must be handed a file name (a library writing a workbook
// or a PDF): write fills the temporary file named to it, and may throw; the
// rest is as above.
void SaveFileSafely(std::u16string_view path,
                    const std::function<void(const std::filesystem::path& temporary)>& write);

// The same in two steps, for a writer that writes the file itself at a later
// moment (the printer writing a PDF at the end of its job): the temporary
// file is made and its path handed out first; Commit flushes it and renames
// it over the target. A save never committed (Discard, or the end of its
// scope) removes the temporary file and leaves the target as it was.
class PendingSave {
 public:
  // Refuses a target that cannot be written and makes the temporary file.
  explicit PendingSave(std::u16string_view path);
  ~PendingSave();
  PendingSave(const PendingSave&) = delete;
  PendingSave& operator=(const PendingSave&) = delete;

  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  void Commit();
  void Discard() noexcept;

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool pending_ = true;
};

// The temporary file a save of path goes through.
std::u16string TemporaryPathFor(std::u16string_view path);

// The run-time error for a failed open, read or write of path (errno err).
[[noreturn]] void RaiseFileError(int err, const std::filesystem::path& path);

}  // namespace sayanami
