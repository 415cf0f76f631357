#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

namespace fs = std::filesystem;

bool ParentFolderExists(const fs::path& path) {
  std::error_code ec;
  fs::path parent = path.parent_path();
  return parent.empty() || fs::is_directory(parent, ec);
}

// The run-time error for a failed open, read or write.
[[noreturn]] void RaiseForErrno(int err, const fs::path& path) {
  switch (err) {
    case ENOENT:
      RaiseError(ParentFolderExists(path) ? kErrFileNotFound : kErrPathNotFound);
    case ENOTDIR: RaiseError(kErrPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: RaiseError(kErrPathFileAccess);
    case ENAMETOOLONG:
    case EINVAL: RaiseError(kErrBadFileNameOrNumber);
    case ENOSPC:
    case EDQUOT: RaiseError(kErrDiskFull);
    default: RaiseError(kErrDeviceIo);
  }
}

// Closes the descriptor when the scope ends.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::u16string ReadTextFile(std::u16string_view path) {
  fs::path p = ToFsPath(path);
  Descriptor file;
  file.fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) RaiseForErrno(errno, p);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) RaiseForErrno(errno, p);
  if (S_ISDIR(info.st_mode)) RaiseError(kErrPathFileAccess);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseForErrno(errno, p);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return DecodeCp932(bytes);
}

std::u16string TemporaryPathFor(std::u16string_view path) {
  return NativePath(path) + u".tmp";
}

void WriteTextFileReplacing(std::u16string_view path, std::u16string_view text) {
  fs::path target = ToFsPath(path);
  fs::path temporary = ToFsPath(TemporaryPathFor(path));
  // A write-protected file is refused, as it would be by an in-place write.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    RaiseError(kErrPathFileAccess);
  std::error_code ec;
  if (fs::is_directory(target, ec)) RaiseError(kErrPathFileAccess);

  std::string bytes = EncodeCp932(text);
  {
    Descriptor file;
    file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file.fd < 0) RaiseForErrno(errno, target);
    // The new file keeps the access rights of the one it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) (void)::fchmod(file.fd, old.st_mode & 07777);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        int err = errno;
        ::unlink(temporary.c_str());
        RaiseForErrno(err, target);
      }
      done += static_cast<size_t>(n);
    }
    int err = ::fsync(file.fd) == 0 ? 0 : errno;
    if (::close(file.fd) != 0 && err == 0) err = errno;
    file.fd = -1;
    if (err != 0) {
      ::unlink(temporary.c_str());
      RaiseForErrno(err, target);
    }
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temporary.c_str());
    RaiseForErrno(err, target);
  }
}

std::u16string CurrentDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return WithTrailingSeparator(ec ? std::u16string() : FromUtf8(cwd.string()));
}

}  // namespace sayanami
