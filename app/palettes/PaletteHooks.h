#pragma once
// What the palettes need of the shell, which lies above them: the shell fills these when its
// main frame is created and empties them when it goes.

class CDocument;
class CSorvaleDoc;
class CSorvaleView;

struct SPaletteShellHooks {
  // The drawing document of a document (itself for a drawing; *pbIsSvg says which).
  CSorvaleDoc* (*pfnSvgDocumentOf)(CDocument* pDoc, bool* pbIsSvg) = nullptr;
  // The active tab's drawing view, or null.
  CSorvaleView* (*pfnActiveSvgView)() = nullptr;
};

SPaletteShellHooks& KPaletteShellHooks();
