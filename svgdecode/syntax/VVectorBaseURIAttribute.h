#pragma once
// Reference attributes: xlink:href and "url(#id)" texts read into a URI value. The syntax is
// checked first; resolving the reference then only decides what the value holds, so a
// reference that cannot be resolved is still kept as written.

#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/syntax/CVectorXMLAttribute.h"
#include "svgdecode/values/CVectorURIValue.h"

class VIVectorObject;

class VVectorBaseURIAttribute : public CVectorXMLAttribute {
 public:
  // Expected and parsed forms of a reference.
  enum : int { kFormAny = 1, kFormFile = 2, kFormFragment = 3, kFormUrl = 4 };

  // 573 for an empty or malformed reference; otherwise the plain reference is stored and
  // Resolve runs: 0, or 580 when the reference waits for an element not read yet. A failed
  // resolution falls back to the plain reference and is not reported.
  int Parse(const CString& strText) override;
  // Binds what the reference names into the value: 0, 580 when it must wait, else a code.
  virtual int Resolve() = 0;

  int GetExpectedForm() const { return m_nExpectedForm; }
  int GetParsedForm() const { return m_nParsedForm; }

 protected:
  explicit VVectorBaseURIAttribute(int nExpectedForm) : m_nExpectedForm(nExpectedForm) {}
  ~VVectorBaseURIAttribute() override = default;

  // The value this attribute stored, or null before Parse.
  VIVectorURIValue* GetURIValue() const { return m_pValue.Get(); }
  VIVectorValue* GetStoredValue() const { return m_pStoredValue.Get(); }
  const CString& GetFilePart() const { return m_strFile; }
  const CString& GetFragmentId() const { return m_strId; }
  // Marks the value unresolved in the expected form; the writer gives it back as written.
  void MarkUnresolved();

 private:
  int m_nExpectedForm;
  int m_nParsedForm = 0;
  CString m_strFile;
  CString m_strId;
  TComPtr<VIVectorURIValue> m_pValue;
  TComPtr<VIVectorValue> m_pStoredValue;  // the same value, as handed to the property
};

// A reference to an element of the same document, found through the id map of the nearest
// enclosing svg element. An id not read yet waits for the end of that svg element
// (DeferReference); still missing then, it is reported (580) with the id it looked for.
class VVectorBaseLocalURIAttribute : public VVectorBaseURIAttribute {
 public:
  // First pass: binds a known element, or leaves a forward reference and answers 580.
  int Resolve() override { return ResolveLocal(false); }
  // Second pass: binds the element now known (0), or marks the value unresolved (580).
  int ResolveForward() override { return ResolveLocal(true); }
  // Binds the element into the value in the subclass's form; 0.
  virtual int SetTarget(VIVectorObject* pElement) = 0;
  // 0 when the element may be referenced; the local resolution does not consult it.
  virtual int CheckTarget(VIVectorObject*) { return 0; }

 protected:
  using VVectorBaseURIAttribute::VVectorBaseURIAttribute;
  int ResolveLocal(bool bSecondPass);
};

// "#id" references: xlink:href of use and of the animation elements (kind 64).
class VVectorBaseLocalHrefAttribute : public VVectorBaseLocalURIAttribute {
 public:
  int SetTarget(VIVectorObject* pElement) override;

 protected:
  VVectorBaseLocalHrefAttribute() : VVectorBaseLocalURIAttribute(kFormFragment) {}
};

// "url(#id)" references: kinds 65, 66 (markers) and 24 (clip-path).
class VVectorBaseLocalUrlAttribute : public VVectorBaseLocalURIAttribute {
 public:
  int SetTarget(VIVectorObject* pElement) override;

 protected:
  VVectorBaseLocalUrlAttribute() : VVectorBaseLocalURIAttribute(kFormUrl) {}
};

class CVectorLocalHrefAttribute : public VVectorBaseLocalHrefAttribute {};   // kind 64
class CVectorLocalUrlAttribute : public VVectorBaseLocalUrlAttribute {};     // kind 65

// A property whose value is "none", "inherit" or a url(#id) reference (the markers, clip-path):
// the two keywords are stored as the none and inherit values, anything else as a reference.
class VVectorNoneOrUrlAttribute : public VVectorBaseLocalUrlAttribute {
 public:
  int Parse(const CString& strText) override;
};

class CVectorMarkerUrlAttribute : public VVectorNoneOrUrlAttribute {     // kind 66
 public:
  // 0 for a marker element, else 573.
  int CheckTarget(VIVectorObject* pElement) override;
};

class CVectorClipPathUrlAttribute : public VVectorNoneOrUrlAttribute {   // kind 24
 public:
  // 0 for a clipPath element, else 573.
  int CheckTarget(VIVectorObject* pElement) override;
};

// References that may name another file (any form).
class VVectorBaseNonLocalHrefAttribute : public VVectorBaseURIAttribute {
 protected:
  VVectorBaseNonLocalHrefAttribute() : VVectorBaseURIAttribute(kFormAny) {}
};

// Any reference, kept as text (kind 78: xlink:href of other elements, xlink:role,
// xlink:arcrole); nothing is resolved.
class CVectorSimpleHrefAttribute : public VVectorBaseNonLocalHrefAttribute {
 public:
  int Resolve() override { return 0; }
};

// xlink:href of image and feImage (kind 51): an image file, found against the document's
// location (VSAXDecoder::ResolvePath). A raster file becomes a raster image element holding its
// bitmap, else an SVG file its document object; the value holds what loaded beside the text. A
// fragment is refused (573) and a reference to no local file keeps the plain reference, both
// without a report; a file that does not exist keeps it too and is reported (211 with the path
// it was looked for at); an existing file that loads neither way is
// reported (580 with its path) and keeps the plain reference too. An SVG file already in load
// loads nothing more (CFileLoadScope reports it once).
class CVectorImageHrefAttribute : public VVectorBaseNonLocalHrefAttribute {
 public:
  int Resolve() override;
  // The loaded object for a file reference: 0 with the object, or null when the file existed
  // but loaded neither way (reported); another code when nothing was tried.
  int LoadImage(const CString& strFile, TComPtr<VIVectorUnknown>& out);

 private:
  // A raster image element holding the picture of strPath; 0, or the loader's code.
  static int LoadRasterImage(const CString& strPath, TComPtr<VIVectorUnknown>& out);
  int LoadSVGImage(const CString& strPath, TComPtr<VIVectorUnknown>& out);
};

// xlink:href of tref (kind 91): a text element by id. A local id binds the text element (the
// value then holds it beside its text), waiting for the end of the svg element like every local
// reference; an element of another kind leaves the reference as written without a report. A
// reference into another file decodes that file (found against the document's location, once
// per load) and binds a copy of its element with that id (ignoring case: the first text element
// or childless element met depth first); nothing found keeps the reference as written.
class CVectorTextHrefAttribute : public VVectorBaseNonLocalHrefAttribute {
 public:
  // 573 without an id or for an element that is no text element; 580 while waiting.
  int Resolve() override;
  int ResolveForward() override;
  // The element of another file: 0 with a copy of it, 110 when the file has no such element,
  // another code when the file does not load.
  int FindInExternalDocument(const CString& strFile, const CString& strId, TComPtr<VIVectorObject>& out);

 private:
  int BindText(VIVectorObject* pElement, bool bSecondPass);
};
