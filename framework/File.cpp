/*
 * Opens regular files for reading and works out absolute paths. OpenForReading opens first and
 * then checks the descriptor itself, so the file examined is the one that will be read, and it
 * fills the members only once every check has passed.
 */
#include "framework/File.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

CFile::~CFile() { Close(); }

bool CFile::OpenForReading(const std::string& path, std::string* reason) {
  Close();
  auto fail = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  if (path.empty()) return fail(std::strerror(ENOENT));
  // O_NONBLOCK: opening a FIFO with no writer must not block; fstat then tells what
  // the path really is before anything reads from it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Saved because close may overwrite errno before the reason is built.
    int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode) || IsOnPseudoFileSystem(fd)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    return fail("Not a regular file");
  }
  m_fd = fd;
  m_strFilePath = path;
  m_length = static_cast<long long>(st.st_size);
  return true;
}

// Path and length stay as they were, so they can describe a file that is no longer open; IsOpen
// tells.
void CFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

bool CFile::IsOnPseudoFileSystem(int fd) {
  struct statfs fs;
  // If the file system cannot be queried, the file counts as an ordinary one.
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
      return true;
    default:
      return false;
  }
}

std::string CFile::GetFileName() const { return FileNameOf(m_strFilePath); }

std::string CFile::FileNameOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CFile::GetFullPath(const std::string& path) {
  // Stays empty so that opening it reports a missing file; joined to the current directory it
  // would name that directory.
  if (path.empty()) return path;
  std::string full;
  if (path[0] != '/') {
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
      // ERANGE means the buffer was too small, so it doubles from 4096 bytes. Any other error, or
      // a failure with more than 1 MiB, gives the path back unchanged.
      if (errno != ERANGE || buf.size() > (1u << 20)) return path;  // no usable cwd
      buf.resize(buf.size() * 2);
    }
    full = buf.data();
    full += '/';
  }
  full += path;

  // Drop empty and "." components; keep a trailing separator, which makes the open
  // fail for a file just as it did before.
  std::string out;
  // Noted before the loop drops the evidence. A final "/." counts as well, as it too demands a
  // directory.
  bool trailing = full.back() == '/' || (full.size() >= 2 && full.ends_with("/."));
  std::string::size_type i = 0;
  // From /srv, "plans//./a.dxf" becomes "/srv/plans/a.dxf", and "plans/." becomes "/srv/plans/"
  // with the separator added below.
  while (i < full.size()) {
    std::string::size_type j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string_view part(full.data() + i, j - i);
    if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    i = j + 1;
  }
  // Nothing but separators and dots was left, as in "//.": this is the root, returned here so that
  // trailing does not make it "//".
  if (out.empty()) return "/";
  if (trailing) out += '/';
  return out;
}
