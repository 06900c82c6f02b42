#pragma once
// The numeric edit: a composite control made over a template's placeholder, holding a native
// edit field (id 1029) and a self-drawn spin beside it, over a CKNumEditModel. Typing changes
// only the text (the parent hears EN_UPDATE and EN_CHANGE from the control's id); leaving the
// field, Enter, a spin click or the Up and Down keys commit the text (clamped to the range,
// shown with the mode's decimals) and a change of value is told as EN_CHANGE. GetValue and
// GetDValue read what the text commits to without rewriting it.

#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CKNumEditModel.h"

class CKNumEdit;

// The edit field inside the control: Up, Down and Enter go to the control, and so do the
// questions whether typing can be taken back and the taking back (EM_CANUNDO, EM_UNDO).
class CKNumEditField : public CEdit {
 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

// The two spin arrows: a click on the upper half steps up, on the lower half down.
class CKNumSpin : public CWnd {
 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
};

class CKNumEdit : public CWnd {
  DECLARE_DYNAMIC(CKNumEdit)
 public:
  enum : UINT { kFieldID = 1029, kSpinID = 1030 };
  CKNumEdit();
  // Takes the place of the parent's item nID: an integer edit, or a real one showing 4 - nMode
  // decimals. FALSE when there is no such item.
  BOOL Create(UINT nID, CWnd* pParent, int nMin, int nMax, int nValue, int nMode = 3);
  BOOL Create(UINT nID, CWnd* pParent, double dMin, double dMax, double dValue, int nMode = 3);
  using CWnd::Create;

  int GetValue() const;
  double GetDValue() const;
  // Sets (clamped) and shows the value; bNotify tells the parent EN_CHANGE when it changed.
  void SetValue(int nValue, BOOL bNotify = FALSE) { SetDValue(nValue, bNotify); }
  void SetDValue(double dValue, BOOL bNotify = FALSE);
  // Shows an empty field, the parent not told: a field with no value to show. The value stays;
  // a commit of the empty text shows it again.
  void ShowEmpty();
  void SetRange(int nMin, int nMax) { SetDRange(nMin, nMax); }
  void SetDRange(double dMin, double dMax);
  void SetMode(int nMode);
  void SetIncrement(double dIncrement) { m_model.SetIncrement(dIncrement); }
  const CKNumEditModel& GetModel() const { return m_model; }
  CEdit* GetField() { return &m_field; }

  // Commits the typed text; TRUE when the value changed (the parent was told).
  BOOL Commit();
  // Enter in the field: the typed text is committed, by Commit here.
  virtual void CommitTyping() { Commit(); }
  // Commits, then nSteps spin steps; TRUE when the value changed (the parent was told).
  BOOL Step(int nSteps);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnEnable(BOOL bEnable) override;
  // The field's text is being set to the value's (its change notifications are not typing).
  bool IsShowingText() const { return m_bShowing; }

 private:
  BOOL CreateOver(UINT nID, CWnd* pParent);
  // Puts the model's text into the field without taking it back as typing.
  void ShowText();
  void Notify(WORD nCode);
  CKNumEditModel m_model;
  CKNumEditField m_field;
  CKNumSpin m_spin;
  bool m_bShowing = false;
};
