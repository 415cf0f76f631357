#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "model/error_report.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "platform/safe_save.h"

namespace sayanami {

namespace {

namespace fs = std::filesystem;

// Closes the descriptor when the scope ends.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string ReadFileBytes(std::u16string_view path) {
  fs::path p = ToFsPath(path);
  Descriptor file;
  // Without blocking: a name that leads to a pipe must not wait for a writer.
  file.fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file.fd < 0) RaiseFileError(errno, p);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) RaiseFileError(errno, p);
  // Only a plain file is read: a folder, a device such as /dev/zero or a
  // pipe, which a name in a document or settings file may point to, would
  // never end or never answer.
  if (!S_ISREG(info.st_mode)) RaiseError(kErrPathFileAccess);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno, p);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

std::u16string DataFileText(std::string_view bytes) {
  if (bytes.empty()) RaiseFileFault(FileFault::Empty);
  // The bytes are walked field by field as the field reader reads them; no
  // trail byte of code page 932 is below 0x40, so a comma, a quote, a blank
  // or a line end is always one. Inside a quoted field any byte but NUL is
  // text: documents saved before the cell editor refused control characters
  // hold them there.
  bool quoted = false;
  bool fieldStart = true;
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b == 0) RaiseFileFault(FileFault::NotOurs);
    if (quoted) {
      if (b == '"') quoted = false;
      continue;
    }
    if (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A)
      RaiseFileFault(FileFault::NotOurs);
    if (b == ',' || b == '\r' || b == '\n') {
      fieldStart = true;
    } else if (fieldStart && b == '"') {
      quoted = true;
      fieldStart = false;
    } else if (b != ' ' && b != '\t') {
      fieldStart = false;
    }
  }
  return DecodeCp932(bytes);
}

std::u16string ReadTextFile(std::u16string_view path) { return DataFileText(ReadFileBytes(path)); }

uint64_t ContentStamp(std::string_view bytes) {
  // FNV-1a over the bytes, then the length folded in.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  hash ^= static_cast<uint64_t>(bytes.size());
  hash *= 1099511628211ull;
  return hash;
}

std::optional<uint64_t> FileContentStamp(std::u16string_view path) {
  try {
    return ContentStamp(ReadFileBytes(path));
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

void WriteTextFileReplacing(std::u16string_view path, std::u16string_view text) {
  SaveFileSafely(path, EncodeCp932(text));
}

std::u16string CurrentDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return WithTrailingSeparator(ec ? std::u16string() : FromUtf8(cwd.string()));
}

std::u16string FullPath(std::u16string_view path) {
  std::u16string full = NativePath(path);
  if (!full.starts_with(kPathSeparator)) full = CurrentDirectory() + full;
  return full;
}

}  // namespace sayanami
