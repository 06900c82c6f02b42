#include "app/tools/CToolImage.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/tools/ImageImport.h"
#include "app/tools/ShapeElements.h"
#include "app/view/ViewPort.h"
#include "svgdecode/base/UriEscape.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/settings/Repository.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"

CToolImage::CToolImage(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 2994;
  m_hCursor = LoadCursor(2994);
}

TComPtr<VIVectorObject> CToolImage::CreateElement(UINT, int, int) {
  TComPtr<VIVectorObject> element = CreateNominalRect(0, 0);
  ApplyDefaultProperties(element.Get());
  return element;
}

TComPtr<VIVectorObject> CToolImage::FinishElement(TComPtr<VIVectorObject> placeholder, bool) {
  std::string strPath;
  if (AskImageFile(strPath) != kResultOk) return TComPtr<VIVectorObject>();
  TComPtr<VIVectorObject> loaded;
  int nReason = kResultOk;
  if (LoadImageFile(strPath.c_str(), loaded, &nReason) != kResultOk) {
    AfxMessageBox(ImageImportFailureText(strPath, nReason).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return TComPtr<VIVectorObject>();
  }
  // The placeholder is in user units by now; a click-sized drag is judged on the page.
  const RECT& drag = GetDragRect();
  const CKRect world = KMakeRect(drag.left, drag.top, drag.right, drag.bottom);
  // A picture in or below the drawing's folder is named relative to it, so that the folder
  // can move with its pictures; a drawing not saved yet names it by its absolute path.
  CSorvaleDoc* pDoc = KActiveToolDocument();
  const CString strReference = KPathFromFolder(CString(strPath), pDoc ? pDoc->GetReferenceFolder() : CString());
  return MakeImageElement(placeholder.Get(), strReference, loaded.Get(), &world);
}

int CToolImage::AskImageFile(std::string& strPath) {
  CRepository& registry = GetRegistry();
  SFileDialogRequest request;
  request.strTitle = KLoadString(kIdsImageImportTitle);
  request.strFilter = KLoadString(kIdsImageImportFilter);
  registry.GetString(request.strInitialPath, "Image", "ImageImportFolder", "");
  if (!request.strInitialPath.empty() && request.strInitialPath.back() != '/') request.strInitialPath += '/';
  std::vector<std::string> paths;
  VUiHost* pHost = KGetUiHost();
  if (!pHost || !pHost->FileDialog(request, paths) || paths.empty()) return KMakeError(kResultCancelled);
  strPath = paths.front();
  const size_t nName = strPath.rfind('/');
  if (nName != std::string::npos)
    registry.WriteString("Image", "ImageImportFolder", strPath.substr(0, nName + 1).c_str());
  return kResultOk;
}
