// Encoders of flags, keywords, placeholders and values held as text.

#include "platform/KResult.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorClipPathValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorMarkerValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorStyleValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorWStringValue.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VIVectorName.h"
#include "svgdecode/writer/KXmlEscape.h"
#include "svgdecode/writer/ValueEncoders_p.h"
#include "svgdecode/writer/VEncodeProfile.h"

namespace {

// Interface ids of values that have no class of their own yet.
constexpr VectorInterfaceId kFrequencyInterface = 60;
// The two values behind these ids are only asked whether they answer; nothing is read from them.
constexpr VectorInterfaceId kLightSourceInterface = 74;

}  // namespace

// As in the other encoders here, the interface is asked for before out is touched, so a value of
// the wrong type returns an error and adds no text.
int CVectorValueEncoderBool::Encode(CString& out) {
  TComPtr<VIVectorBoolValue> value = Query<VIVectorBoolValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  out += value->GetValue() ? "true" : "false";
  return kResultOk;
}

int CVectorValueEncoderInherit::Encode(CString& out) {
  TComPtr<VIVectorInheritValue> value = Query<VIVectorInheritValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // A value holding false is not an error: it writes nothing and the result is still kResultOk.
  if (value->GetValue()) out += "inherit";
  return kResultOk;
}

int CVectorValueEncoderNone::Encode(CString& out) {
  TComPtr<VIVectorNoneValue> value = Query<VIVectorNoneValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // Same rule as for inherit: false gives an empty text and success.
  if (value->GetValue()) out += "none";
  return kResultOk;
}

// The value is only checked for its type. The text is a fixed placeholder and carries nothing of
// the clip path itself.
int CVectorValueEncoderClipPath::Encode(CString& out) {
  if (!Answers(VIVectorClipPathValue::kInterfaceId)) return KMakeError(kResultMalformedValue);
  out += "#ClipPath";
  return kResultOk;
}

int CVectorValueEncoderFrequency::Encode(CString& out) {
  if (!Answers(kFrequencyInterface)) return KMakeError(kResultMalformedValue);
  // A fixed text, the same for every frequency value.
  out += "#Freq";
  return kResultOk;
}

// The parameter has no name because nothing is written to it. A value of the wrong type is still
// reported, so success means a light source with an empty text.
int CVectorValueEncoderLightSource::Encode(CString&) {
  // The light source is an element of its own; the attribute has nothing to write.
  return Answers(kLightSourceInterface) ? kResultOk : KMakeError(kResultMalformedValue);
}

// A placeholder like the one for clip paths; it does not tell one marker from another.
int CVectorValueEncoderMarker::Encode(CString& out) {
  if (!Answers(VIVectorMarkerValue::kInterfaceId)) return KMakeError(kResultMalformedValue);
  out += "#Marker";
  return kResultOk;
}

int CVectorValueEncoderPreserveAspectRatio::Encode(CString& out) {
  TComPtr<VIVectorPreserveAspectRatioValue> value = Query<VIVectorPreserveAspectRatioValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // The value supplies its complete text, so alignment and scaling keywords are not put together
  // here.
  out += value->GetText();
  return kResultOk;
}

int CVectorValueEncoderString::Encode(CString& out) {
  TComPtr<VIVectorStringValue> value = Query<VIVectorStringValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // Written as it is held, without XML escaping. The stub encoder below differs because it writes
  // its own quotes. An empty string is accepted and adds nothing.
  out += value->GetString();
  return kResultOk;
}

int CVectorValueEncoderWString::Encode(CString& out) {
  TComPtr<VIVectorWStringValue> value = Query<VIVectorWStringValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // The wide text is converted first, since out holds narrow characters.
  out += value->GetString().ToCString();
  return kResultOk;
}

// The whole attribute: name="text", the text escaped here because the writer adds no quotes of
// its own around a stub.
int CVectorValueEncoderStub::Encode(CString& out) {
  // Name and text are two interfaces of the same value. Both are needed before the first character
  // is written, so that no half attribute is left in out.
  TComPtr<VIVectorName> name = Query<VIVectorName>();
  TComPtr<VIVectorStubValue> text = Query<VIVectorStubValue>();
  if (!name || !text) return KMakeError(kResultMalformedValue);
  out += name->GetName();
  out += "=\"";
  // Only the text passes through the escape; the name is written as it is. A stub named x with the
  // text 5 gives x="5".
  out += KEscapeXmlAttribute(text->GetText());
  out += '"';
  // The setting is read again for each stub, with 0 as the default. Any other number puts the mark
  // behind the closing quote, outside the attribute's text.
  if (KReadEncodeProfileInt("Debug", "EncodeAsStub", 0) != 0) out += "[#stub]";
  return kResultOk;
}

int CVectorValueEncoderStyle::Encode(CString&) {
  // The style attribute is rebuilt from the declarations; its own value holds nothing.
  return Answers(VIVectorStyleValue::kInterfaceId) ? kResultOk : KMakeError(kResultMalformedValue);
}

// One encoder serves every value that answers the enumeration interface, because the value itself
// supplies its keyword and no table is needed here.
int CVectorValueEncoderEnum::Encode(CString& out) {
  TComPtr<VIVectorEnumValue> value = Query<VIVectorEnumValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  out += value->GetKeyword();
  return kResultOk;
}

int CVectorValueEncoderURI::Encode(CString& out) {
  TComPtr<VIVectorURIValue> value = Query<VIVectorURIValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  CString strText = value->GetText();
  // Unlike a plain string, an empty reference is an error, and it is found before anything is
  // written.
  if (strText.IsEmpty()) return KMakeError(kResultMalformedValue);
  out += strText;
  return kResultOk;
}
