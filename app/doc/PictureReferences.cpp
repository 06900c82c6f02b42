/*
 * Walks a drawing's tree once, resolving each picture reference to a file path against the old
 * folder and expressing that path for the new one. Where the text differs, the value and its
 * former text are recorded before the new text is written. The caller keeps that record, and
 * handing it back undoes the rebase without another walk.
 */
#include "app/doc/PictureReferences.h"

#include <filesystem>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

namespace {

// A new text for the reference, written back as the value was last set.
void SetReferenceText(VIVectorURIValue* pValue, const CString& strText) {
  const CString strFragment = pValue->GetFragment();
  switch (pValue->GetKind()) {
    // The loaded object is held here across the call and handed back in, so a new text does not
    // drop it.
    case VIVectorURIValue::kKindWithReference: {
      TComPtr<VIVectorUnknown> loaded;
      loaded.Attach(pValue->GetReference());
      pValue->SetWithReference(strText, strFragment, loaded.Get());
      break;
    }
    case VIVectorURIValue::kKindWithSubKind: pValue->SetWithSubKind(pValue->GetSubKind(), strText, strFragment); break;
    default: pValue->SetURI(strText, strFragment); break;
  }
}

void Rebase(VIVectorObject* pElement, const CString& strFrom, const CString& strTo, std::vector<SPictureReference>& changed,
            int nDepth) {
  // A decoded tree is as deep as the decoder allowed; this only keeps the walk bounded.
  constexpr int kMaxDepth = 4096;
  // The null test covers an empty root as well as a child that was not delivered.
  if (!pElement || nDepth > kMaxDepth) return;
  const int nType = pElement->GetTypeId();
  TComPtr<VIVectorURIValue> value =
      nType == kTypeImage || nType == kTypeFeImage
          ? KQueryPropertyValue<VIVectorURIValue>(pElement->FindProperty(kAttrXlinkHref, kPropertyKindAttribute).Get())
          : TComPtr<VIVectorURIValue>();
  const int nKind = value ? value->GetKind() : VIVectorURIValue::kKindNone;
  CString strPath;
  if ((nKind == VIVectorURIValue::kKindURI || nKind == VIVectorURIValue::kKindWithReference ||
       nKind == VIVectorURIValue::kKindWithSubKind) &&
      !value->GetURI().IsEmpty() && KFilePathFromUri(value->GetURI(), strPath) == kResultOk) {
    std::filesystem::path file(static_cast<const char*>(strPath));
    const bool bRelative = file.is_relative();
    // With strFrom /a/b, ../p/x.png becomes /a/b/../p/x.png, which normalizes to /a/p/x.png.
    // Without strFrom the path stays relative, so strNew below stays empty and the reference is
    // left untouched.
    if (bRelative && !strFrom.IsEmpty()) file = std::filesystem::path(static_cast<const char*>(strFrom)) / file;
    const CString strFile(file.lexically_normal().c_str());
    const CString strNew = file.is_absolute() ? KPathFromFolder(strFile, strTo) : CString();
    // An absolute reference that stays absolute names its file as it did: it keeps its text.
    if (!strNew.IsEmpty() && (bRelative || strNew != strFile)) {
      const CString strText = KUriFromFilePath(strNew);
      if (strText != value->GetURI()) {
        // Must come before the write, since GetURI would afterwards give the new text and a
        // restore would change nothing.
        changed.push_back({value, value->GetURI()});
        SetReferenceText(value.Get(), strText);
      }
    }
  }
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    Rebase(child.Get(), strFrom, strTo, changed, nDepth + 1);
  }
}

}  // namespace

std::vector<SPictureReference> KRebasePictureReferences(VIVectorObject* pRoot, const CString& strFrom, const CString& strTo) {
  std::vector<SPictureReference> changed;
  Rebase(pRoot, strFrom, strTo, changed, 0);
  return changed;
}

void KRestorePictureReferences(const std::vector<SPictureReference>& changed) {
  // Goes through the same kind switch as the rebase, so the current fragment and any loaded object
  // are kept.
  for (const SPictureReference& reference : changed) SetReferenceText(reference.value.Get(), reference.strText);
}
