#pragma once
// The resource save dialog: the host's save-file dialog with an "Object Name" field that
// refuses the id of any gradient in the gradient library (ignoring case), checked when the
// field loses the focus and at OK. It opens in the gradient library's own folder, whichever
// library saves, and offers SVG files (a resource is appended as text).

#include <string>
#include <vector>

#include "platform/CString.h"
#include "svgdecode/core/VIVectorObject.h"

class CCacheFileDialog {
 public:
  CCacheFileDialog();
  void SetObjectName(const CString& strName) { m_strObjectName = strName; }
  const CString& GetObjectName() const { return m_strObjectName; }
  // Runs the dialog: IDOK with the chosen path and an accepted name, else IDCANCEL.
  int DoModal();
  const std::string& GetPathName() const { return m_strPath; }
  const std::string& GetInitialFolder() const { return m_strFolder; }
  // Whether the name is free; a name in use is refused with message 3267.
  bool AcceptName(const std::string& strName) const;

 private:
  CString m_strObjectName;
  std::string m_strFolder;
  std::string m_strPath;
  std::vector<CString> m_usedNames;
};

// Asks for a file and a name and appends the element, renamed, to that file: 0, 100 when the
// user cancelled (nothing written), or the writer's error (the element keeps its old id).
int KSaveResourceAs(VIVectorObject* pElement);
