#pragma once
// The document type declaration of a decoded document (id 4): root name, public and system
// ids, internal subset, and the DTD status (1 when it names the SVG 1.0 DTD, -1 when unset).

#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorDocumentType : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 4;
  virtual void SetName(const CKWString& strName) = 0;
  virtual void SetPublicId(const CKWString& strId) = 0;
  virtual void SetSystemId(const CKWString& strId) = 0;
  virtual void SetInternalSubset(const CKWString& strSubset) = 0;
  virtual void SetDtdStatus(int nStatus) = 0;
  virtual CKWString GetName() = 0;
  virtual CKWString GetPublicId() = 0;
  virtual CKWString GetSystemId() = 0;
  virtual CKWString GetInternalSubset() = 0;
  virtual int GetDtdStatus() = 0;
};
