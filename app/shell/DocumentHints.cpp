/*
 * Re-applies the active drawing's animations while they run, and does nothing without an active
 * drawing.
 */
#include "app/shell/DocumentHints.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/shell/AppAccessors.h"
#include "svgdecode/anim/CVectorAnimationManager.h"

void KReapplyActiveDocumentAnimations() {
  CSorvaleDoc* pDoc = GetActiveSvgDocument();
  if (pDoc && pDoc->GetAnimationManager().IsRunning()) pDoc->ReapplyAnimations();
}
