#pragma once
// A reference by id to an element not read yet. It freezes the position where it was made
// and keeps every decoding element between the referring one and its keeper alive until the
// keeper (the enclosing svg) resolves it at its end tag.

#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/base/VReferenceCountedObject.h"
#include "svgdecode/sax/CSAXLocatorImpl.h"

class CVectorXMLElement;
class VSAXDecoder;

class VVectorXMLFwdRef : public CSAXLocatorImpl, public VReferenceCountedObject {
 public:
  // 0 once the value it waits for has been set; otherwise a code.
  virtual int Resolve() = 0;
  // A detail for the failure report; true when the failure is fatal to the document.
  virtual bool Describe(CString& strText);
  // Called once when the reference fails for good (Resolve answered nResult and no enclosing
  // svg element tries again): the code to report with Describe's detail, or 0 when the reference settled
  // and reported the failure itself. nResult here.
  virtual int GiveUp(int nResult) { return nResult; }

  // Keeps the element (with a reference) until this reference goes.
  void AddWaiting(CVectorXMLElement* pElement);
  int GetWaitingCount() const { return static_cast<int>(m_waiting.size()); }

 protected:
  // Copies pLocator's position; null gives line and column -1.
  explicit VVectorXMLFwdRef(const VSAXLocator* pLocator);
  // Copies the decoder's current parse position (the referring element's).
  explicit VVectorXMLFwdRef(const VSAXDecoder* pDecoder);
  ~VVectorXMLFwdRef() override;

 private:
  std::vector<TTempRefPtr<CVectorXMLElement>> m_waiting;
};
