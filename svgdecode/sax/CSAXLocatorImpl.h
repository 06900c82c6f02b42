#pragma once
// A frozen position: copied from a live locator (the parser's) so it stays valid after the
// parser has moved on. Forward references keep where they were made this way.

#include "svgdecode/sax/VSAXLocator.h"

class CSAXLocatorImpl : public VSAXLocator {
 public:
  // Copies pFrom's position; null gives line and column -1 and empty ids.
  explicit CSAXLocatorImpl(const VSAXLocator* pFrom = nullptr);

  int GetLineNumber() const override { return m_nLine; }
  int GetColumnNumber() const override { return m_nColumn; }
  CKWString GetPublicId() const override { return m_strPublicId; }
  CKWString GetSystemId() const override { return m_strSystemId; }

  virtual void CopyLocation(const VSAXLocator* pFrom);
  virtual void SetLineNumber(int nLine) { m_nLine = nLine; }
  virtual void SetColumnNumber(int nColumn) { m_nColumn = nColumn; }
  virtual void SetPublicId(const CKWString& strId) { m_strPublicId = strId; }
  virtual void SetSystemId(const CKWString& strId) { m_strSystemId = strId; }

 private:
  int m_nLine = -1;
  int m_nColumn = -1;
  CKWString m_strPublicId;
  CKWString m_strSystemId;
};
