#pragma once
// The text of a source editor without a toolkit: the text, whether the user changed it, a
// suspension during which replacing it from outside tells nobody, the first line shown and the
// line-number margin's texts. A peer (the toolkit's editor) shows the text and hands every
// user edit back through UserEdit; it follows GetVersion to learn of replacements.

#include <functional>
#include <string>
#include <vector>

class CEditModel {
 public:
  // Replaces the whole text; marks nothing. Peers see a new version.
  void SetText(std::string strText);
  const std::string& GetText() const { return m_strText; }
  // An edit made by the user: the new whole text. Marks the model modified and calls the
  // change hook unless notification is suspended.
  void UserEdit(std::string strText);
  // Called after every user edit while not suspended (the document marks itself modified).
  void SetChangeHook(std::function<void()> fnHook) { m_fnChanged = std::move(fnHook); }

  bool IsModified() const { return m_bModified; }
  void SetModified(bool bModified) { m_bModified = bModified; }
  void SuspendModifiedNotify() { m_bSuspended = true; }
  // Ends the suspension and clears the modified state.
  void ResumeModifiedNotify();
  bool IsSuspended() const { return m_bSuspended; }
  // Counts replacements from outside, so that a peer knows when to reload the text.
  unsigned GetVersion() const { return m_nVersion; }

  // Lines: a line feed ends a line; the text after the last one is a line too.
  int GetLineCount() const;
  // The margin's text of the line index: index + 1 in decimal, padded with "0" to the digits
  // of the line count.
  std::string LineNumberText(int nLine) const;
  static std::string PadLineNumber(int nLine, int nLineCount);
  int GetFirstVisibleLine() const { return m_nFirstLine; }
  void SetFirstVisibleLine(int nLine);
  // One wheel message scrolls one line whatever its delta: up for a positive delta unless the
  // first line shows, down otherwise unless the last line already shows. True when it moved.
  bool ScrollByWheel(int nDelta, int nVisibleLines);
  // Asks the peer to put its caret at the line and column (both from 1, the column in
  // characters) and show it; the peer acts once on each request, as it next shows the model.
  void RequestCaret(int nLine, int nColumn);
  unsigned GetCaretRequest() const { return m_nCaretRequest; }
  int GetCaretLine() const { return m_nCaretLine; }
  int GetCaretColumn() const { return m_nCaretColumn; }
  // The whole lines the peer's window shows; 0 while no peer measured them.
  int GetLinesShown() const { return m_nLinesShown; }
  void SetLinesShown(int nLines) { m_nLinesShown = nLines; }

 private:
  std::string m_strText;
  bool m_bModified = false;
  bool m_bSuspended = false;
  unsigned m_nVersion = 0;
  int m_nFirstLine = 0;
  int m_nLinesShown = 0;
  unsigned m_nCaretRequest = 0;
  int m_nCaretLine = 1, m_nCaretColumn = 1;
  std::function<void()> m_fnChanged;
};

// How an editor shows its text: the font, the tab size and colour groups, each colouring some
// of the toolkit's XML lexer styles (or the selection). A change bumps nVersion.
// The editor's lexer styles are numbered 0 to kEditorStyleCount - 1.
inline constexpr int kEditorStyleCount = 256;

struct SEditorColorGroup {
  std::string strSection;  // where the group is kept
  std::string strName;     // as the user sees it
  bool bConfigurable = true;
  unsigned crFore = 0, crBack = 0xFFFFFF;  // COLORREF values
  bool bForeAuto = false, bBackAuto = false;
  std::vector<int> styles;  // lexer style numbers
  bool bSelection = false;  // colours the selection
};
struct SEditorStyles {
  std::string strFace = "Monospace";
  int nSize = 10;
  bool bBold = false, bItalic = false;
  int nTabSize = 4;
  std::vector<SEditorColorGroup> groups;
  unsigned nVersion = 0;
};

// The name a view showing an edit model gives as its native peer (CWnd::GetNativePeerName).
inline constexpr const char* kSourceEditorPeerName = "source-editor";

// A window that shows an edit model (the source view): the toolkit's editor peer reads it.
class VEditModelOwner {
 public:
  virtual ~VEditModelOwner() = default;
  virtual CEditModel* GetEditModel() = 0;
  virtual bool AreLineNumbersShown() const = 0;
  // The styles to show the text with; null: the toolkit's own.
  virtual const SEditorStyles* GetEditorStyles() const { return nullptr; }
  // The peer's caret now stands at the line and column (both from 1).
  virtual void CaretMoved(int /*nLine*/, int /*nColumn*/) {}
};
