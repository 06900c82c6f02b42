/*
 * Resizes registered controls from a list of rules, each holding a control's starting rectangle
 * and four edge percentages. OnCreate stores the client size that Layout subtracts from,
 * AddSzControl adds a rule and lays out at once, and OnSize lays out again after the base class
 * has run.
 */
#include "platform/ui/core/CDynamicDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDynamicDialog, CDialog)

namespace {

// The share of the change, rounded half away from zero.
LONG Share(LONG nChange, int nPercent) {
  const long long p = static_cast<long long>(nChange) * nPercent;
  // Division truncates toward zero, so the sign is handled apart: 50 percent of 5 gives (250 + 50)
  // / 100 = 3, and of -5 gives -3.
  return static_cast<LONG>(p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100));
}

}  // namespace

int CDynamicDialog::OnCreate() {
  RECT rc;
  GetClientRect(&rc);
  m_sizeFirst = SIZE{rc.right, rc.bottom};
  // Emptied before the base call, so rules added while that call runs are kept.
  m_rules.clear();
  return CDialog::OnCreate();
}

BOOL CDynamicDialog::AddSzControl(UINT nID, int nLeft, int nTop, int nRight, int nBottom) {
  return AddSzControl(GetDlgItem(nID), nLeft, nTop, nRight, nBottom);
}

BOOL CDynamicDialog::AddSzControl(CWnd* pControl, int nLeft, int nTop, int nRight, int nBottom) {
  if (!pControl || pControl->GetParent() != this) return FALSE;
  // Registering a control again replaces its rule, so two rules never move the same control.
  std::erase_if(m_rules, [pControl](const SRule& rule) { return rule.pControl == pControl; });
  SRule rule{pControl, {}, {std::clamp(nLeft, 0, 100), std::clamp(nTop, 0, 100), std::clamp(nRight, 0, 100), std::clamp(nBottom, 0, 100)}};
  pControl->GetWindowRect(&rule.rcFirst);
  m_rules.push_back(rule);
  Layout();
  return TRUE;
}

void CDynamicDialog::Layout() {
  RECT rc;
  GetClientRect(&rc);
  const LONG dx = rc.right - m_sizeFirst.cx, dy = rc.bottom - m_sizeFirst.cy;
  for (const SRule& rule : m_rules) {
    // A control destroyed since is no longer a child.
    const std::vector<CWnd*>& children = GetChildren();
    // Until it is found here the stored pointer is only compared, not followed.
    if (std::find(children.begin(), children.end(), rule.pControl) == children.end()) continue;
    RECT r = rule.rcFirst;
    r.left += Share(dx, rule.nPercent[0]);
    r.top += Share(dy, rule.nPercent[1]);
    r.right += Share(dx, rule.nPercent[2]);
    r.bottom += Share(dy, rule.nPercent[3]);
    // With percentages 0 and 100, an 80 wide control in a dialog narrowed by 100 would end 20 left
    // of its own start; it gets zero width instead.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    RECT rcNow;
    rule.pControl->GetWindowRect(&rcNow);
    if (!EqualRect(&r, &rcNow)) rule.pControl->MoveWindow(r);
  }
}

void CDynamicDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  Layout();
}
