#include "svgdecode/sax/CVectorXMLElement.h"

#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/decode/CVectorStubAttribute.h"
#include "svgdecode/decode/CVectorXMLAttributeFactory.h"
#include "svgdecode/decode/CVectorXMLElementFactory.h"
#include "svgdecode/decode/CXercesSAXConduit_p.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/sax/VSAXDecoder.h"
#include "svgdecode/schema/VVectorXMLDescriptor.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/elements/VIVectorComment.h"
#include "svgdecode/elements/VIVectorProcessingInstruction.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorName.h"

namespace {

constexpr char16_t kXmlSpace[] = u" \t\r\n\f";

bool IsXmlSpace(char16_t ch) {
  return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\f';
}

bool IsBlank(const CKWString& strText) {
  for (int i = 0; i < strText.GetLength(); ++i)
    if (!IsXmlSpace(strText.GetAt(i))) return false;
  return true;
}

// name="value", the value as written.
CKWString AttributeDetail(const CKWString& strName, const CKWString& strValue) {
  return strName + u"=\"" + strValue + u"\"";
}

// What an attribute class's parse answers; whatever it throws is a code too, but for the end of
// the whole parse, which goes on.
template <class FParse>
int CallParse(FParse&& parse) {
  try {
    return parse();
  } catch (const CXercesSAXConduit::CXercesSAXConduitAbortException&) {
    throw;
  } catch (const CKException& e) {
    return e.GetErrorCode();
  } catch (KelmErrorCode e) {
    return e;
  } catch (...) {
    return KMakeError(kResultFailed);
  }
}

CKWString TagDetail(const CKWString& strName) { return CKWString(u"<") + strName + u">"; }

// A name as narrow text for the schema's lookups: an ASCII name, as every name the schema
// knows is, is narrowed into a buffer of its own; any other as CKWString::ToCString gives it.
class CNarrowName {
 public:
  explicit CNarrowName(const CKWString& strName) {
    const int nLength = strName.GetLength();
    const char16_t* pch = strName;
    if (nLength < kBufferSize) {
      int i = 0;
      while (i < nLength && pch[i] != 0 && pch[i] < 0x80) {
        m_buffer[i] = static_cast<char>(pch[i]);
        ++i;
      }
      if (i == nLength) {
        m_buffer[i] = 0;
        m_psz = m_buffer;
        m_view = std::string_view(m_buffer, i);
        return;
      }
    }
    m_strConverted = strName.ToCString();
    m_psz = m_strConverted;
    m_view = m_strConverted;
  }
  CNarrowName(const CNarrowName&) = delete;
  CNarrowName& operator=(const CNarrowName&) = delete;
  operator const char*() const { return m_psz; }
  operator std::string_view() const { return m_view; }

 private:
  static constexpr int kBufferSize = 64;
  char m_buffer[kBufferSize];
  CString m_strConverted;
  const char* m_psz = nullptr;
  std::string_view m_view;
};

}  // namespace

CVectorXMLElement::CVectorXMLElement() = default;
CVectorXMLElement::~CVectorXMLElement() = default;

void CVectorXMLElement::Report(int nCode, const CKWString& strDetail) {
  if (m_pDecoder) m_pDecoder->ReportError(nCode, strDetail, nullptr);
}

void CVectorXMLElement::Report(int nCode, const CString& strDetail) {
  Report(nCode, KWStringFromCString(strDetail));
}

EVObjectType CVectorXMLElement::GetObjectType() const {
  return m_pObject ? m_pObject->GetTypeId() : m_nType;
}

// ============================================================================
// CVectorXMLElement - Ids and forward references
// ============================================================================

void CVectorXMLElement::AddForwardReference(VVectorXMLFwdRef* pReference) {
  if (!pReference) return;
  pReference->AddWaiting(this);
  if (m_pParent) m_pParent->AddForwardReference(pReference);
}

bool CVectorXMLElement::RegisterId(const CString& strId, VIVectorObject* pObject) {
  return m_pParent ? m_pParent->RegisterId(strId, pObject) : false;
}

TComPtr<VIVectorObject> CVectorXMLElement::LookupId(const CString& strId) {
  return m_pParent ? m_pParent->LookupId(strId) : TComPtr<VIVectorObject>();
}

// ============================================================================
// CVectorXMLElement - Content
// ============================================================================

void CVectorXMLElement::Characters(const CKWString& strText, bool bCData) {
  // Inside a text every character counts: white space between two tspans separates their
  // words, and the layout folds it by xml:space. Elsewhere blank runs are the indentation.
  const bool bBlank = !strText.IsEmpty() && IsBlank(strText);
  if (bBlank && !m_bInText) return;
  if (!m_pObject) return;
  const VVectorXMLDescriptor* pDescriptor = GetDescriptor();
  if (m_nType != kTypeStub && !(pDescriptor && pDescriptor->AcceptsText(GetObjectType()))) {
    if (!bBlank) Report(kResultTextNotAllowed, strText);
    return;
  }
  TComPtr<VIVectorSourceText> text;
  const int nCount = m_pObject->GetChildCount();
  if (nCount > 0) {
    TComPtr<VIVectorObject> last;
    m_pObject->GetChildAt(last, nCount - 1);
    if (last && last->GetTypeId() == kTypeSourceText) text.QueryFrom(last.Get());
  }
  if (!text) {
    TComPtr<VIVectorObject> node;
    CreateVectorObject(node, kTypeSourceText);
    text.QueryFrom(node.Get());
    if (!text) return;
    node->SetParent(m_pObject.Get());
    if (m_pObject->AppendChild(node.Get()) != kResultOk) return;
  }
  text->AppendText(strText);
  text->SetCData(bCData);
}

void CVectorXMLElement::AddComment(const CString& strText) {
  TComPtr<VIVectorObject> node;
  CreateVectorObject(node, kTypeComment);
  TComPtr<VIVectorComment> comment;
  comment.QueryFrom(node.Get());
  if (!comment || !m_pObject) return;
  comment->SetText(strText);
  node->SetParent(m_pObject.Get());
  m_pObject->AppendChild(node.Get());
}

void CVectorXMLElement::Comment(const CKWString& strText) { AddComment(strText.AsCString()); }

void CVectorXMLElement::AddProcessingInstruction(const CString& strTarget,
                                                 const CString& strData) {
  TComPtr<VIVectorObject> node;
  CreateVectorObject(node, kTypeProcessingInstruction);
  TComPtr<VIVectorProcessingInstruction> instruction;
  instruction.QueryFrom(node.Get());
  if (!instruction || !m_pObject) return;
  CString strText = strTarget;
  strText += " ";
  strText += strData;
  instruction->SetData(strText);
  node->SetParent(m_pObject.Get());
  m_pObject->AppendChild(node.Get());
}

void CVectorXMLElement::ProcessingInstruction(const CKWString& strTarget,
                                              const CKWString& strData) {
  AddProcessingInstruction(strTarget.AsCString(), strData.AsCString());
}

void CVectorXMLElement::IgnorableWhitespace(const CKWString& strText, bool bCData) {
  AddIgnorableWhitespace(strText.AsCString(), bCData);
}

// ============================================================================
// CVectorXMLElement - Start tags
// ============================================================================

CVectorXMLElement* CVectorXMLElement::CreateChild(const CKWString& strName,
                                                  VSAXAttributeList& attributes, int nCount) {
  TTempRefPtr<CVectorXMLElement> child;
  child.Attach(CreateChildElement(strName));
  if (!child) return nullptr;
  Attach(child.Get());
  child->DecodeAttributes(attributes, nCount);
  if (CheckElement(child.Get()) != kResultOk) {
    Report(kResultElementNotAllowed, strName);
    if (m_pDecoder) m_pDecoder->Abort();
  }
  return child.Detach();
}

CVectorXMLElement* CVectorXMLElement::CreateChildElement(const CKWString& strName) {
  const VVectorXMLDescriptor* pDescriptor = GetDescriptor();
  const CNarrowName strTag(strName);
  const EVObjectType nParentType = GetObjectType();
  TTempRefPtr<CVectorXMLElement> child;
  try {
    const EVObjectType nType = pDescriptor ? pDescriptor->GetChildType(nParentType, strTag) : 0;
    if (nType != 0) {
      TComPtr<VIVectorObject> object;
      CreateVectorObject(object, nType);
      if (object) {
        child.Attach(CVectorXMLElementFactory::Create(nType));
        if (child) child->SetObject(object.Get());
      } else if (pDescriptor->IsStubChildType(nParentType, nType)) {
        // A style sheet is kept as written but its rules are not applied: the problem list says
        // so, since the drawing may look nothing like what its author meant (a fill set there).
        if (nType == kTypeStyle) Report(kResultNotHandled, TagDetail(strName) + u": its style rules are not applied");
        child.Attach(new CVectorStubElement(strName));
      } else {
        // An SVG element whose class is not available is kept as a stub with its name,
        // attributes and content, so saving the document does not lose it.
        Report(kResultUnknownElement, TagDetail(strName));
        child.Attach(new CVectorStubElement(strName));
      }
    } else if (GetElementTypeByName(strTag) != 0 && m_nType != kTypeStub) {
      Report(kResultElementNotAllowed, TagDetail(strName));
      return nullptr;
    } else {
      child.Attach(new CVectorStubElement(strName));
      if (m_nType != kTypeStub) Report(kResultUnknownElement, TagDetail(strName));
    }
  } catch (const CKException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // An element without an object cannot hold its content: skip it.
  if (!child || !child->m_pObject) return nullptr;
  return child.Detach();
}

void CVectorXMLElement::Attach(CVectorXMLElement* pChild) {
  pChild->m_pParent = this;
  pChild->m_pDecoder = m_pDecoder;
  pChild->m_pInheritedDescriptor = GetDescriptor();
  pChild->m_bInText = m_bInText || pChild->GetObjectType() == kTypeText;
  if (m_pObject && pChild->m_pObject) {
    m_pObject->AppendChild(pChild->m_pObject.Get());
    pChild->m_pObject->SetParent(m_pObject.Get());
  }
}

// ============================================================================
// CVectorXMLElement - Attributes
// ============================================================================

// An attribute that waits for ResolveDeferredAttributes, with its name and text as written.
struct CVectorXMLElement::SWaitingAttribute {
  TTempRefPtr<CVectorXMLAttribute> attribute;
  CKWString strName;
  CKWString strValue;
};

// The waiting attributes of an element whose ResolveDeferredAttributes needs an element not
// read yet (an animation whose xlink:href names a later element): they are read when the
// enclosing svg element ends. The record keeps the element alive until then.
class CVectorXMLElement::CWaitingAttributes final : public VVectorXMLFwdRef {
 public:
  CWaitingAttributes(CVectorXMLElement* pElement, std::vector<SWaitingAttribute>& items,
                     const CKWString& strLastDetail)
      : VVectorXMLFwdRef(pElement->m_pDecoder), m_strLastDetail(strLastDetail) {
    m_items.swap(items);
    m_pElement = pElement;
  }
  int Resolve() override {
    const int nCode = m_pElement->ResolveDeferredAttributes();
    if (nCode == kResultUnresolvedReference) return nCode;
    Settle(nCode);
    return kResultOk;
  }
  // The element never came: the reference that named it is malformed, as when it is missing
  // at once; the element reports that itself.
  int GiveUp(int) override {
    Settle(KMakeError(kResultMalformedValue));
    return kResultOk;
  }

 private:
  // A record dropped unresolved (an effect element keeps no references) still keeps the text.
  ~CWaitingAttributes() override {
    if (m_bSettled) return;
    for (SWaitingAttribute& item : m_items) m_pElement->KeepAsStub(item.strName, item.strValue);
  }
  void Settle(int nResolved) {
    if (m_bSettled) return;
    m_bSettled = true;
    m_pElement->ReadWaitingAttributes(nResolved, m_items, m_strLastDetail, this);
  }

  TTempRefPtr<CVectorXMLElement> m_pElement;
  std::vector<SWaitingAttribute> m_items;
  CKWString m_strLastDetail;
  bool m_bSettled = false;
};

void CVectorXMLElement::DecodeAttributes(VSAXAttributeList& attributes, int nCount) {
  if (nCount > attributes.GetLength()) nCount = attributes.GetLength();
  if (m_nType == kTypeStub) {
    for (int i = 0; i < nCount; ++i) KeepAsStub(attributes.GetNameString(i), attributes.GetValueString(i));
    return;
  }

  const bool bDeferred = DefersAttributes();
  std::vector<SWaitingAttribute> queue;
  CKWString strLastName, strLastValue;
  for (int i = 0; i < nCount; ++i) {
    const CKWString strName = attributes.GetNameString(i);
    // A long value arrives as UTF-8 and is parsed as such: its wide form is made only for a
    // message or a deferred read.
    const CString* pNarrow = attributes.GetNarrowValue(i);
    CKWString strValue;
    auto value = [&]() -> const CKWString& {
      if (strValue.IsEmpty()) strValue = attributes.GetValueString(i);
      return strValue;
    };
    if (!pNarrow) value();
    if (bDeferred) {
      strLastName = strName;
      strLastValue = value();
    }
    TTempRefPtr<CVectorXMLAttribute> attribute;
    attribute.Attach(CreateAttribute(strName, attributes, i));
    if (!attribute) continue;
    attribute->SetOwnerElement(this);
    attribute->SetDecoder(m_pDecoder);
    if (bDeferred && IsDeferredAttribute(attribute.Get())) {
      queue.push_back({std::move(attribute), strName, value()});
      continue;
    }
    const int nCode = pNarrow ? ParseAttribute(attribute.Get(), *pNarrow)
                              : ParseAttribute(attribute.Get(), strValue, kParseFirstPass);
    if (nCode != kResultOk && nCode != kResultUnresolvedReference)
      Report(nCode, AttributeDetail(strName, value()));
  }
  if (!bDeferred) return;
  const CKWString strLastDetail = AttributeDetail(strLastName, strLastValue);
  const int nCode = ResolveDeferredAttributes();
  if (nCode == kResultUnresolvedReference) {
    TTempRefPtr<CWaitingAttributes> waiting;
    waiting.Attach(new (std::nothrow) CWaitingAttributes(this, queue, strLastDetail));
    if (waiting) {
      AddForwardReference(waiting.Get());
      return;
    }
  }
  ReadWaitingAttributes(nCode, queue, strLastDetail, nullptr);
}

void CVectorXMLElement::ReadWaitingAttributes(int nResolved, std::vector<SWaitingAttribute>& items,
                                              const CKWString& strLastDetail, const VSAXLocator* pLocator) {
  // A waiting attribute that cannot be read for want of what the element resolves (an
  // animation without a target or a target attribute kind) keeps its text, so saving the
  // document gives it back.
  if (nResolved != kResultOk) {
    ReportAt(nResolved, strLastDetail, pLocator);
    for (SWaitingAttribute& item : items) KeepAsStub(item.strName, item.strValue);
    return;
  }
  for (SWaitingAttribute& item : items) {
    const int nResult = ParseAttribute(item.attribute.Get(), item.strValue, kParseDeferred);
    if (nResult != kResultOk && nResult != kResultUnresolvedReference)
      ReportAt(nResult, AttributeDetail(item.strName, item.strValue), pLocator);
    if (nResult == kResultNoValueClass) KeepAsStub(item.strName, item.strValue);
  }
}

void CVectorXMLElement::ReportAt(int nCode, const CKWString& strDetail, const VSAXLocator* pLocator) {
  if (m_pDecoder) m_pDecoder->ReportError(nCode, strDetail, pLocator);
}

void CVectorXMLElement::KeepAsStub(const CKWString& strName, const CKWString& strValue) {
  if (!m_pObject) return;
  try {
    TTempRefPtr<CVectorXMLAttribute> stub;
    stub.Attach(new CVectorStubAttribute(strName, strValue));
    if (TComPtr<VIVectorProperty> property = stub->GetProperty())
      m_pObject->AddProperty(property.Get(), kPropertyKindAttribute);
  } catch (const CKException&) {
  } catch (const std::bad_alloc&) {
  }
}

CVectorXMLAttribute* CVectorXMLElement::CreateAttribute(const CKWString& strName,
                                                        const VSAXAttributeList& attributes, int nIndex) {
  auto strValue = [&] { return attributes.GetValueString(nIndex); };
  const VVectorXMLDescriptor* pDescriptor = GetDescriptor();
  const EVObjectType nType = GetObjectType();
  const CNarrowName strAttribute(strName);
  try {
    const int nId = pDescriptor ? pDescriptor->GetAttributeId(nType, strAttribute) : 0;
    if (nId != 0) {
      const int nKind = pDescriptor->GetAttributeKind(nType, nId);
      if (nKind != 0) {
        TTempRefPtr<CVectorXMLAttribute> attribute;
        attribute.Attach(CVectorXMLAttributeFactory::Create(nKind));
        if (attribute) {
          TComPtr<VIVectorProperty> property;
          CreateVectorProperty(property, nId);
          attribute->SetProperty(property.Get());
          return attribute.Detach();
        }
      }
      if (pDescriptor->IsStubAttribute(nType, nId)) return new CVectorStubAttribute(strName, strValue());
      // An attribute the element takes but that no value class reads (display, for one) is
      // reported and kept as text, so saving the document does not lose it.
      Report(kResultNoValueClass, strName);
      return new CVectorStubAttribute(strName, strValue());
    }
    if (LookupAttributeId(strAttribute) != 0) {
      // A known attribute that this element does not take.
      Report(kResultMalformedValue, strName);
      return nullptr;
    }
    CVectorXMLAttribute* pStub = new CVectorStubAttribute(strName, strValue());
    if (m_nType != kTypeStub) Report(kResultNoValueClass, strName);
    return pStub;
  } catch (const CKException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int CVectorXMLElement::ParseAttribute(CVectorXMLAttribute* pAttribute, const CKWString& strValue,
                                      int nForm) {
  CKWString strText = strValue;
  const int nLength = strText.GetLength();
  if (nLength > 0 && (IsXmlSpace(strText.GetAt(0)) || IsXmlSpace(strText.GetAt(nLength - 1)))) {
    strText.TrimLeft(kXmlSpace);
    strText.TrimRight(kXmlSpace);
  }
  return AddParsedAttribute(pAttribute, CallParse([&] {
    if (nForm == kParseFirstPass) return pAttribute->ParseXML(strText);
    if (nForm == kParseDeferred) return pAttribute->ParseDeferredXML(strText);
    return KMakeError(kResultFailed);
  }));
}

int CVectorXMLElement::ParseAttribute(CVectorXMLAttribute* pAttribute, const CString& strValue) {
  // The parser's normalisation left spaces only; a value framed by them is read trimmed.
  const size_t nFirst = strValue.find_first_not_of(' ');
  const size_t nLast = strValue.find_last_not_of(' ');
  if (nFirst == 0 && nLast + 1 == strValue.size())
    return AddParsedAttribute(pAttribute, CallParse([&] { return pAttribute->Parse(strValue); }));
  const CString strTrimmed(nFirst == CString::npos ? std::string_view()
                                                   : std::string_view(strValue).substr(nFirst, nLast + 1 - nFirst));
  return AddParsedAttribute(pAttribute, CallParse([&] { return pAttribute->Parse(strTrimmed); }));
}

int CVectorXMLElement::AddParsedAttribute(CVectorXMLAttribute* pAttribute, int nCode) {
  if (nCode != kResultOk && nCode != kResultUnresolvedReference) return nCode;

  TComPtr<VIVectorProperty> property = pAttribute->GetProperty();
  if (!property || !m_pObject) return nCode;
  if (property->GetId() == kAttrId) {
    TComPtr<VIVectorStringValue> id = KQueryPropertyValue<VIVectorStringValue>(property.Get());
    if (!id || !RegisterId(id->GetString(), m_pObject.Get()))
      return KMakeError(kResultMalformedValue);
  }
  m_pObject->AddProperty(property.Get(), kPropertyKindAttribute);
  return nCode;
}

// ============================================================================
// CVectorXMLElement - Checks
// ============================================================================

int CVectorXMLElement::CheckElement(CVectorXMLElement* pChild) {
  const int nCode = pChild->Validate();
  if (nCode != kResultOk) return nCode;
  return CheckRequiredAttributes(pChild);
}

int CVectorXMLElement::CheckRequiredAttributes(CVectorXMLElement* pChild) {
  const VVectorXMLDescriptor* pDescriptor = pChild->GetDescriptor();
  if (!pDescriptor || !pChild->m_pObject) return kResultOk;
  const int* pRequired = pDescriptor->GetRequiredAttributes(pChild->GetObjectType());
  for (; pRequired && *pRequired != kAttrListEnd; ++pRequired) {
    if (!pChild->m_pObject->FindProperty(*pRequired, kPropertyKindAll)) {
      Report(kResultMissingAttribute, CString(GetAttributeName(*pRequired)));
      return KMakeError(kResultMissingAttribute);
    }
  }
  return kResultOk;
}

// ============================================================================
// CVectorStubElement
// ============================================================================

CVectorStubElement::CVectorStubElement(const CKWString& strName) {
  SetElementType(kTypeStub);
  TComPtr<VIVectorObject> object;
  CreateVectorObject(object, kTypeStub);
  TComPtr<VIVectorName> name;
  name.QueryFrom(object.Get());
  if (name) name->SetName(strName.AsCString());
  SetObject(object.Get());
}
