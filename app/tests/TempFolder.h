#pragma once
// A fresh folder under /tmp for one test, removed with all it holds when the test ends; its
// path is empty when it could not be made.

#include <stdlib.h>

#include <filesystem>

class CTempFolder {
 public:
  CTempFolder() {
    char szTemplate[] = "/tmp/sorvale-test-XXXXXX";
    if (mkdtemp(szTemplate)) m_path = szTemplate;
  }
  ~CTempFolder() {
    if (!m_path.empty()) std::filesystem::remove_all(m_path);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};
