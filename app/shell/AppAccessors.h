#pragma once
// Where any code reaches the main frame, the active drawing tab, view and document, and the
// main status bar. None of them adds a reference.

class CChildFrame;
class CDocument;
class CFrameWnd;
class CMainFrame;
class CPaneStatusBar;
class CSorvaleDoc;
class CSorvaleView;

// The application's main window when it is a CMainFrame, else null.
CMainFrame* GetMainFrame();
// The main frame's active tab when it is a drawing's frame, else null.
CChildFrame* GetActiveChildFrame();
// The active view of the active tab when it is a drawing view, else null.
CSorvaleView* GetActiveSvgView();
// The document of GetActiveSvgView, else null.
CSorvaleDoc* GetActiveSvgDocument();
// The frame of the document's first view; null for none.
CFrameWnd* GetDocumentFrame(CDocument* pDoc);
// A drawing document: itself, *pbIsSvg true. Another document: the drawing document of the
// drawing frame holding its first view (null when there is none), *pbIsSvg false.
CSorvaleDoc* GetSvgDocumentOfDocument(CDocument* pDoc, bool* pbIsSvg = nullptr);
// The main frame's status bar; the main frame must exist.
CPaneStatusBar* GetMainStatusBar();
