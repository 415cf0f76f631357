#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/errors.h"
#include "platform/paths.h"

namespace sayanami {

namespace {

namespace fs = std::filesystem;

bool ParentFolderExists(const fs::path& path) {
  std::error_code ec;
  fs::path parent = path.parent_path();
  return parent.empty() || fs::is_directory(parent, ec);
}

// Closes the descriptor when the scope ends.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Removes the temporary file when the save does not get to its rename.
struct TemporaryFile {
  fs::path path;
  bool kept = false;
  ~TemporaryFile() {
    if (!kept) ::unlink(path.c_str());
  }
};

// Refuses a target that an in-place write would refuse too.
void CheckTarget(const fs::path& target) {
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    RaiseError(kErrPathFileAccess);
  std::error_code ec;
  if (fs::is_directory(target, ec)) RaiseError(kErrPathFileAccess);
}

// Gives the new file the access rights of the one it replaces.
void KeepMode(int fd, const fs::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
}

// Creates (or empties) the temporary file.
int CreateTemporary(const fs::path& temporary, const fs::path& target) {
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) RaiseFileError(errno, target);
  return fd;
}

void WriteAll(int fd, std::string_view bytes, const fs::path& target) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno, target);
    }
    done += static_cast<size_t>(n);
  }
}

// Flushes the file to the disk and closes it.
void SyncAndClose(Descriptor& file, const fs::path& target) {
  int err = ::fsync(file.fd) == 0 ? 0 : errno;
  if (::close(file.fd) != 0 && err == 0) err = errno;
  file.fd = -1;
  if (err != 0) RaiseFileError(err, target);
}

// Renames the complete temporary file over the target and makes the rename
// itself durable.
void Replace(TemporaryFile& temporary, const fs::path& target) {
  if (::rename(temporary.path.c_str(), target.c_str()) != 0) RaiseFileError(errno, target);
  temporary.kept = true;
  fs::path folder = target.parent_path();
  Descriptor dir;
  dir.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd >= 0) (void)::fsync(dir.fd);
}

}  // namespace

void RaiseFileError(int err, const fs::path& path) {
  switch (err) {
    case ENOENT: RaiseError(ParentFolderExists(path) ? kErrFileNotFound : kErrPathNotFound);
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

std::u16string TemporaryPathFor(std::u16string_view path) { return NativePath(path) + u".tmp"; }

void SaveFileSafely(std::u16string_view path, std::string_view bytes) {
  const fs::path target = ToFsPath(path);
  CheckTarget(target);
  TemporaryFile temporary{ToFsPath(TemporaryPathFor(path))};
  Descriptor file;
  file.fd = CreateTemporary(temporary.path, target);
  KeepMode(file.fd, target);
  WriteAll(file.fd, bytes, target);
  SyncAndClose(file, target);
  Replace(temporary, target);
}

void SaveFileSafely(std::u16string_view path,
                    const std::function<void(const std::filesystem::path& temporary)>& write) {
  const fs::path target = ToFsPath(path);
  CheckTarget(target);
  TemporaryFile temporary{ToFsPath(TemporaryPathFor(path))};
  {
    Descriptor file;
    file.fd = CreateTemporary(temporary.path, target);
  }
  write(temporary.path);
  // The writer has closed its own handle (and may have made the file anew):
  // reopen it to set its rights and flush it.
  Descriptor file;
  file.fd = ::open(temporary.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) RaiseFileError(errno, target);
  KeepMode(file.fd, target);
  SyncAndClose(file, target);
  Replace(temporary, target);
}

PendingSave::PendingSave(std::u16string_view path)
    : target_(ToFsPath(path)), temporary_(ToFsPath(TemporaryPathFor(path))) {
  CheckTarget(target_);
  Descriptor file;
  file.fd = CreateTemporary(temporary_, target_);
}

PendingSave::~PendingSave() { Discard(); }

void PendingSave::Discard() noexcept {
  if (pending_) ::unlink(temporary_.c_str());
  pending_ = false;
}

void PendingSave::Commit() {
  if (!pending_) return;
  TemporaryFile temporary{temporary_};
  pending_ = false;
  Descriptor file;
  file.fd = ::open(temporary.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) RaiseFileError(errno, target_);
  KeepMode(file.fd, target_);
  SyncAndClose(file, target_);
  Replace(temporary, target_);
}

}  // namespace sayanami
