#pragma once
// A file the framework holds open while a document loads from it. Only regular files
// open: a directory, FIFO, device or kernel pseudo-file is turned away with a reason,
// never waited on.
#include <string>

class CFile {
 public:
  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens path for reading. On failure returns false, stays closed and puts the
  // reason (the system's wording, e.g. "No such file or directory") in *reason.
  bool OpenForReading(const std::string& path, std::string* reason);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

  // The full path as opened, its last component and the length at open time.
  const std::string& GetFilePath() const { return m_strFilePath; }
  std::string GetFileName() const;
  long long GetLength() const { return m_length; }

  // The absolute form of path: relative paths are taken from the current directory,
  // and repeated separators and "." components are dropped. ".." stays (a symbolic
  // link makes it mean something other than the parent of the text before it).
  static std::string GetFullPath(const std::string& path);
  // The text after the last '/'.
  static std::string FileNameOf(const std::string& path);
  // True for a file of the kernel's own file systems (/proc, /sys and their like): they
  // pass for regular files but make their text up as it is read, some without end
  // (/proc/self/pagemap runs to hundreds of gigabytes), so no drawing comes from them.
  static bool IsOnPseudoFileSystem(int fd);

 private:
  int m_fd = -1;
  std::string m_strFilePath;
  long long m_length = 0;
};
