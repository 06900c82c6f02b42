#include "DecodeTestSupport.h"

#include <cstdlib>

#include "platform/CArchive.h"
#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/decode/CVectorXMLAttributeFactory.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/decode/XMLPlatform.h"
#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"
#include "svgdecode/values/VIVectorName.h"

namespace decode_test {
namespace {

// ---- Syntax doubles ------------------------------------------------------------------

class CRealDouble : public CVectorXMLAttribute {
 public:
  // Takes one number that fills the text to its end: "1.5" is stored, while "1.5x", "1.5 " and an
  // empty text are malformed. strtod skips leading blanks, so " 1.5" passes.
  int Parse(const CString& strText) override {
    char* pEnd = nullptr;
    const double d = std::strtod(strText, &pEnd);
    if (pEnd == static_cast<const char*>(strText) || *pEnd) return kResultMalformedValue;
    TComPtr<VIVectorValue> value;
    if (int nCode = CreateValue(CVectorRealValue::kTypeId, value)) return nCode;
    TComPtr<VIVectorRealValue> real;
    real.QueryFrom(value.Get());
    real->SetValue(d);
    SetValue(value.Get());
    return 0;
  }
};

// Reads numbers separated by any run of blanks and commas, so "1, 2 3" gives 1, 2 and 3. An empty
// text gives an empty list, and separators after the last number are accepted.
class CNumbersDouble : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override {
    TComPtr<VIVectorValue> value;
    if (int nCode = CreateValue(CVectorListOfNumbersValue::kTypeId, value)) return nCode;
    TComPtr<VIVectorListOfNumbersValue> list;
    list.QueryFrom(value.Get());
    const char* p = strText;
    while (*p) {
      char* pEnd = nullptr;
      const double d = std::strtod(p, &pEnd);
      // No progress means something other than a number, such as "x" or a leading comma. Leaving
      // here also keeps the loop from running forever on the same character.
      if (pEnd == p) return kResultMalformedValue;
      list->InsertAt(list->GetCount(), d);
      p = pEnd;
      while (*p == ' ' || *p == ',') ++p;
    }
    // The list is handed over only once the whole text was read, so a malformed tail stores no
    // partial list.
    SetValue(value.Get());
    return 0;
  }
};

// Accepts a number with no unit, "px" or "%", and nothing else: "50%" is stored as 50 with unit 9,
// "2em" is malformed.
class CLengthDouble : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override {
    char* pEnd = nullptr;
    const double d = std::strtod(strText, &pEnd);
    if (pEnd == static_cast<const char*>(strText)) return kResultMalformedValue;
    const std::string unit(pEnd);
    // The -1 marks an unknown suffix. The comparison is exact, so "PX" or a blank before the unit
    // is refused too.
    const int nUnit = unit.empty() ? 0 : unit == "px" ? 3 : unit == "%" ? 9 : -1;
    if (nUnit < 0) return kResultMalformedValue;
    TComPtr<VIVectorValue> value;
    if (int nCode = CreateValue(CVectorLengthValue::kTypeId, value)) return nCode;
    TComPtr<VIVectorLengthValue> length;
    length.QueryFrom(value.Get());
    length->SetLength(d, nUnit);
    SetValue(value.Get());
    return 0;
  }
};

// "#id": the id as a string value, now or when the enclosing svg ends.
class CHrefDouble : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override {
    if (strText[0] != '#') return kResultMalformedValue;
    // Kept in a member because ResolveForward takes no argument and may run again long after Parse
    // has returned.
    m_strId = static_cast<const char*>(strText) + 1;
    // An id that is already known is bound at once; otherwise the code of DeferReference becomes
    // the result of Parse.
    if (ResolveForward() == 0) return 0;
    return DeferReference(m_strId);
  }

  int ResolveForward() override {
    if (!LookupId(m_strId)) return kResultUnresolvedReference;
    TComPtr<VIVectorValue> value;
    CreateValue(CVectorStringValue::kTypeId, value);
    TComPtr<VIVectorStringValue> text;
    text.QueryFrom(value.Get());
    text->SetString(m_strId);
    SetResolvedValue(value.Get());
    return 0;
  }

 private:
  CString m_strId;
};

// Each instantiation is a plain function without arguments, so its address can be registered as
// the creator of an attribute kind.
template <class T>
CVectorXMLAttribute* Make() {
  return new T();
}

// ---- Element doubles -----------------------------------------------------------------

template <int N>
class CNodeDouble final : public VVectorNodeObject {
 public:
  static constexpr EVObjectType kTypeId = N;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

// The fold expression registers one constructor object per number. These are static instances, so
// UnregisterNodeDoubles passes the same addresses when given the same numbers.
template <int... N>
void RegisterNodeDoubles() {
  (CVectorObjectFactory::RegisterConstructor(&TVectorObjectConstructor<CNodeDouble<N>>::s_instance),
   ...);
}

// The registry outlives the factory: doubles left in it would answer for the element classes of
// tests that run later.
template <int... N>
void UnregisterNodeDoubles() {
  (CVectorObjectFactory::UnregisterConstructor(&TVectorObjectConstructor<CNodeDouble<N>>::s_instance),
   ...);
}

// Finds the code whose error text begins the message and cuts out the detail behind it; the first
// match in list order wins. Without a match the answer is -1 and the detail is the whole message.
int CodeOfMessage(const std::string& message, std::string& detail) {
  for (int nCode : {kResultDecoderFailure, kResultElementNotAllowed, kResultMalformedValue,
                    kResultUnknownElement, kResultNoValueClass, kResultTextNotAllowed,
                    kResultRootNotSvg, kResultMissingAttribute, kResultUnresolvedReference,
                    kResultXmlParseErrors, kResultFailed, kResultFileNotFound}) {
    const std::string text = KGetErrorText(nCode);
    if (message.compare(0, text.size(), text) != 0) continue;
    // Two characters separate text and detail and one closes it. With a text of 10 characters and
    // a message of 18, the detail is the 5 characters from position 12. A message without room for
    // a detail gives an empty one.
    detail = message.size() > text.size() + 3
                 ? message.substr(text.size() + 2, message.size() - text.size() - 3)
                 : "";
    return nCode;
  }
  detail = message;
  return -1;
}

}  // namespace

void DecodeTest::SetUp() {
  ASSERT_EQ(0, KStartObjectModel());
  // Element classes other folders bring; a class in the element table takes precedence.
  RegisterNodeDoubles<52, 69, 83, 58, 72, 78, 82, 64, 66, 56, 97, 96, 94, 103>();
}

// The numbers here must stay equal to those in SetUp and UseSyntaxDoubles. The four attribute
// kinds are reset even if the test never asked for the syntax doubles.
void DecodeTest::TearDown() {
  for (int nKind : {56, 63, 64, 74}) CVectorXMLAttributeFactory::RegisterCreator(nKind, nullptr);
  UnregisterNodeDoubles<52, 69, 83, 58, 72, 78, 82, 64, 66, 56, 97, 96, 94, 103>();
  CVectorObjectFactory::Destroy();
  CVectorValueFactory::Destroy();
  CVectorPropertyFactory::Destroy();
}

void DecodeTest::UseSyntaxDoubles() {
  CVectorXMLAttributeFactory::RegisterCreator(56, &Make<CLengthDouble>);
  CVectorXMLAttributeFactory::RegisterCreator(63, &Make<CNumbersDouble>);
  CVectorXMLAttributeFactory::RegisterCreator(64, &Make<CHrefDouble>);
  CVectorXMLAttributeFactory::RegisterCreator(74, &Make<CRealDouble>);
}

std::string Narrow(const CKWString& s) { return KUtf16ToUtf8(static_cast<const char16_t*>(s)); }

std::vector<SProblem> Problems(const VSAXDecoder& decoder) {
  std::vector<SProblem> problems;
  const CSAXErrorCollection& errors = decoder.Errors();
  for (int i = 0; i < errors.GetCount(); ++i) {
    const CSAXParseException& e = errors.GetAt(i);
    SProblem p{e.nCode, Narrow(e.strMessage), e.nLine, e.nColumn};
    // Only decoder records are split into text and detail; others keep their full message as
    // detail. On a mismatch the prefix makes the problem differ from any expected detail, and the
    // wrong wording shows up in Dump.
    if (e.nSeverity == kSeverityDecoder && CodeOfMessage(Narrow(e.strMessage), p.detail) != e.nCode)
      p.detail = "(message does not match the code) " + p.detail;
    problems.push_back(p);
  }
  return problems;
}

// Both code and detail must match exactly; line and column are not compared.
bool HasProblem(const VSAXDecoder& decoder, int nCode, const std::string& detail) {
  for (const SProblem& p : Problems(decoder))
    if (p.nCode == nCode && p.detail == detail) return true;
  return false;
}

SDecoded DecodeSvg(const std::string& text) {
  SDecoded decoded;
  CSVGDecoder3 decoder;
  decoded.nResult = decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()),
                                        text.size(), "/tmp/doc.svg");
  decoded.problems = Problems(decoder);
  // The root is taken whatever the result code, so a test can look at what a failed decode left.
  // The smart pointer keeps it after the local decoder is gone.
  decoded.root = decoder.GetRootObject();
  return decoded;
}

std::string Dump(const std::vector<SProblem>& problems) {
  std::string s;
  for (const SProblem& p : problems)
    s += std::to_string(p.nCode) + " " + p.detail + " @" + std::to_string(p.nLine) + "\n";
  return s;
}

TComPtr<VIVectorObject> RootSvg(const SDecoded& decoded) { return ChildAt(decoded.root.Get(), {0}); }

// An empty path gives the object itself. A null object, or a step that yields no child, ends the
// walk with null.
TComPtr<VIVectorObject> ChildAt(VIVectorObject* pObject, std::initializer_list<int> path) {
  TComPtr<VIVectorObject> current;
  current = pObject;
  for (int nIndex : path) {
    if (!current) break;
    TComPtr<VIVectorObject> child;
    current->GetChildAt(child, nIndex);
    current = child;
  }
  return current;
}

std::string ChildTags(VIVectorObject* pObject) {
  std::string tags;
  for (int i = 0; pObject && i < pObject->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pObject->GetChildAt(child, i);
    TComPtr<VIVectorName> name;
    name.QueryFrom(child.Get());
    const char* pszTag = GetElementName(child->GetTypeId());
    if (!tags.empty()) tags += " ";
    // A child that answers to the name interface counts as a stub, whatever its type id; a type
    // without a known tag shows as "?". A result may read "g stub:foo rect".
    tags += name ? "stub:" + std::string(name->GetName()) : std::string(pszTag ? pszTag : "?");
  }
  return tags;
}

std::string StubAttribute(VIVectorObject* pObject, int nIndex) {
  int nSeen = 0;
  for (int i = 0; i < pObject->GetPropertyCount(kPropertyKindAttribute); ++i) {
    TComPtr<VIVectorProperty> property = pObject->GetPropertyAt(i, kPropertyKindAttribute);
    // The counter moves only on stub properties, since the id test comes first. With properties
    // width, stub, stub, index 1 means the last one.
    if (property->GetId() != kAttrStub || nSeen++ != nIndex) continue;
    TComPtr<VIVectorName> name = KQueryPropertyValue<VIVectorName>(property.Get());
    TComPtr<VIVectorStubValue> text = KQueryPropertyValue<VIVectorStubValue>(property.Get());
    return std::string(name->GetName()) + "=" + std::string(text->GetText());
  }
  return "";
}

void SaveBackTest::SetUp() {
  // The base class comes first, so the object model is running before the options are read.
  DecodeTest::SetUp();
  m_options.ReadProfile(m_profile);
}

std::string SaveBackTest::Save(VIVectorObject* pRoot) {
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  CSVGVectorEncoder writer(&m_options);
  // A non-fatal check, as ASSERT_EQ cannot be used in a function that returns a value; after a
  // failure the bytes written so far are still returned.
  EXPECT_EQ(writer.EncodeToArchive(archive, pRoot), kResultOk);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace decode_test
