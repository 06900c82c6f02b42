#pragma once
// The text tool (3011): a click on the drawing starts a new text there under the root svg
// element and a loop of its own takes the keys while the user types; Escape, a right click, a
// command, another drawing view getting the focus, switching the tool or the view end the
// edit, and a click elsewhere ends it and starts the next one in the same loop. Its options
// (face, size, bold, italic, underline) live in the settings file and style new text and the
// text being typed.

#include <memory>
#include <string>
#include <vector>

#include "app/text/CTextEditor.h"
#include "app/text/TextToolOptions.h"
#include "app/tools/CToolVector.h"

class CTextEditAnnotation;

class CToolText : public CToolVector {
 public:
  // Owns the context. Reads the options and makes them the tool's default style.
  explicit CToolText(VToolContext* pContext);
  ~CToolText() override;

  void OnActivateView(bool bActivate) override;
  // Ends a running edit; true.
  bool Deactivate() override;
  // The text cursor over the client area.
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  int OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, int /*x*/, int /*y*/) override { return 0; }
  // Starts an edit at the client point (nothing without an active drawing); inside the running
  // loop the running edit ends and the next starts in the same loop.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // Escape outside the loop ends an edit.
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // True: the edit waits (a click resumes it); false: resumes a waiting edit, else ends it.
  void Suspend(bool bSuspend) override;
  // The property joins the default style and restyles the text being typed.
  void SetDefaultProperty(VIVectorProperty* pProperty) override;

  // The options, each change written to the settings file and pushed to the style at once.
  const STextToolOptions& GetOptions() const { return m_options; }
  // The face when it is listed (else nothing changes); false for an unlisted face.
  bool SetFace(const std::string& strFace);
  // False (and nothing changes) outside 1 to 200.
  bool SetFontSize(int nSize);
  void SetBold(bool bBold);
  void SetItalic(bool bItalic);
  void SetUnderline(bool bUnderline);
  // The installed faces the options choose from (fontconfig's families unless replaced).
  using FaceSource = std::vector<std::string> (*)();
  static void SetFaceSource(FaceSource pfn);
  static std::vector<std::string> GetFaces();

  // One message of the edit loop: true when it goes on to its window. Keys and characters to
  // the view are the editor's; what ends the edit sets the edit state to 0.
  bool HandleEditMessage(const MSG& msg);

  CTextEditor& GetEditor() { return m_editor; }
  int GetEditState() const { return m_nEditState; }
  bool IsSuspended() const { return m_bSuspended; }
  // The deepest nesting of edit loops so far (one: clicks never nest loops).
  int GetMaxLoopDepth() const { return m_nMaxLoopDepth; }

 private:
  // Ends the current edit (when there is one) and starts one at the client point.
  void StartEdit(int x, int y);
  void RunEditLoop();
  void FinishEditing();
  void RefreshAnnotation();
  // Pushes every option to the default style.
  void PushOptions();
  void PushStyle(int nAttributeId, bool bOn, TComPtr<VIVectorProperty> property);

  int m_nEditState = 0;
  bool m_bSuspended = false;
  int m_nLoopDepth = 0;
  int m_nMaxLoopDepth = 0;
  CTextEditor m_editor;
  VTextEditAnnotation* m_pAnnotation = nullptr;  // owned by the context's slot while installed
  STextToolOptions m_options;
  MSG m_after{};  // posted again once the loop has ended, when m_bAfter
  bool m_bAfter = false;
  // False once the tool is gone, for a loop that dispatched the message that deleted it.
  std::shared_ptr<bool> m_pAlive;
};
