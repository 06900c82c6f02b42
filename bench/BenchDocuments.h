#pragma once
// The generated documents the decode and save benchmarks share, written on first use to a
// temporary folder that goes when the set does: "Flat1MB"/"Flat50MB" (rects, circles with a
// style and short paths, five to seven attributes each), "Deep1MB"/"Deep50MB" (the same shapes
// under groups nested 500 deep) and "MillionRects" (a million sibling rects).

#include <map>
#include <string>

class CBenchDocuments {
 public:
  CBenchDocuments() = default;
  ~CBenchDocuments();
  CBenchDocuments(const CBenchDocuments&) = delete;
  CBenchDocuments& operator=(const CBenchDocuments&) = delete;

  // The file of the named document; empty when it cannot be written.
  const std::string& Path(const std::string& strName);
  // A file name in the folder, for output.
  std::string Scratch(const std::string& strName);

 private:
  const std::string& Folder();
  std::string m_folder;
  std::map<std::string, std::string> m_paths;
};

// The running program's own file, for benchmarks that run themselves as a child process.
std::string KSelfPath();
