/*
 * Creates a uniquely named folder under the system's temporary directory on construction; Path
 * turns a bare name into a full path inside it, which the static helpers then read or write as raw
 * bytes.
 */
#pragma once
// A private folder for one writer test, removed with everything in it at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class CWriterTempDir {
 public:
  CWriterTempDir() {
    std::string strTemplate = (std::filesystem::temp_directory_path() / "sorvale-writer-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself; on failure m_path stays empty.
    if (mkdtemp(strTemplate.data())) m_path = strTemplate;
  }
  ~CWriterTempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  std::string Path(const char* pszName) const { return (m_path / pszName).string(); }
  int FileCount() const {
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(m_path); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
  }

  static void WriteFile(const std::string& strPath, const std::string& strBytes) {
    std::ofstream out(strPath, std::ios::binary);
    out << strBytes;
  }
  static std::string ReadFile(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path m_path;
};
