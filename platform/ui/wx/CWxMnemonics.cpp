// Mnemonic letters: Alt with a letter in the main window, F10, and a letter typed in an open menu.
// The toolkit looks a window's mnemonics up in one list and goes round it, whatever holds the
// keyboard: with a palette's label and a menu sharing a letter, Alt with that letter gave the
// label every other time. An open menu with no item highlighted (opened by a click) hands its
// letters on to the menu bar, so typing an item's letter opened another menu. Both are decided
// here instead, as the framework's dialogs and menus decide them.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/wx/CWxPeer_p.h"

#include "platform/ui/core/CMenu.h"

#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

// The mnemonic key of a label (lower case); GDK_KEY_VoidSymbol without one.
guint LabelKey(GtkWidget* pWidget) {
  if (!pWidget || !GTK_IS_LABEL(pWidget)) return GDK_KEY_VoidSymbol;
  return gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(pWidget)));
}

// The labels under the widget, internal children too, that are shown and take the key.
struct SLabelSearch {
  guint nKey;
  std::vector<GtkWidget*> found;
};

void CollectLabels(GtkWidget* pWidget, gpointer pData) {
  auto* pSearch = static_cast<SLabelSearch*>(pData);
  if (!gtk_widget_get_mapped(pWidget)) return;
  if (LabelKey(pWidget) == pSearch->nKey && gtk_widget_is_sensitive(pWidget)) pSearch->found.push_back(pWidget);
  if (GTK_IS_CONTAINER(pWidget)) gtk_container_forall(GTK_CONTAINER(pWidget), &CollectLabels, pSearch);
}

// The menu that holds the keyboard. A submenu that the toolkit showed by itself (its item
// stayed highlighted a moment) gets the keys, though none of its own items is highlighted: the
// keyboard is still in the menu it hangs from, until Right or the item's letter enters it.
GtkWidget* KeyboardMenu(GtkWidget* pMenu) {
  while (GTK_IS_MENU(pMenu) && !gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(pMenu))) {
    GtkWidget* pItem = gtk_menu_get_attach_widget(GTK_MENU(pMenu));
    GtkWidget* pParent = pItem ? gtk_widget_get_parent(pItem) : nullptr;
    if (!pParent || !GTK_IS_MENU(pParent)) break;
    pMenu = pParent;
  }
  return pMenu;
}

// A plain letter or digit typed in an open menu chooses the own item of that letter of the menu
// that holds the keyboard (an item with a submenu opens it); with several, the highlight goes
// round them. Any other letter does nothing: it never reaches the menu bar.
gboolean OnMenuKey(GtkWidget* pShown, GdkEventKey* pEvent, gpointer) {
  if (pEvent->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK)) return FALSE;
  const gunichar ch = gdk_keyval_to_unicode(pEvent->keyval);
  if (!ch || !g_unichar_isalnum(ch)) return FALSE;
  GtkWidget* pMenu = KeyboardMenu(pShown);
  const guint nKey = gdk_keyval_to_lower(pEvent->keyval);
  std::vector<GtkWidget*> items;
  GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pMenu));
  for (GList* p = pChildren; p; p = p->next) {
    GtkWidget* pItem = GTK_WIDGET(p->data);
    if (GTK_IS_MENU_ITEM(pItem) && gtk_widget_get_visible(pItem) && gtk_widget_is_sensitive(pItem) &&
        LabelKey(gtk_bin_get_child(GTK_BIN(pItem))) == nKey)
      items.push_back(pItem);
  }
  g_list_free(pChildren);
  if (items.size() == 1) {
    gtk_widget_mnemonic_activate(items.front(), FALSE);
  } else if (!items.empty()) {
    GtkWidget* pSelected = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(pMenu));
    size_t nNext = 0;
    for (size_t n = 0; n < items.size(); ++n)
      if (items[n] == pSelected) nNext = (n + 1) % items.size();
    gtk_menu_shell_select_item(GTK_MENU_SHELL(pMenu), items[nNext]);
  }
  return TRUE;
}

}  // namespace

void KWxTakeMenuLetters(wxMenu* pMenu) {
  if (pMenu && pMenu->m_menu) g_signal_connect(pMenu->m_menu, "key-press-event", G_CALLBACK(&OnMenuKey), nullptr);
}

bool KWxActivateMnemonic(wxFrame* pFrame, wxWindow* pPane, int nWxKey) {
  if (nWxKey <= 0 || nWxKey >= 128) return false;
  const guint nKey = gdk_keyval_to_lower(gdk_unicode_to_keyval(static_cast<gunichar>(nWxKey)));
  // The menu bar's menu of that letter, opened as from the keyboard (its first item
  // highlighted), wherever the keyboard is in the window.
  wxMenuBar* pBar = pFrame ? pFrame->GetMenuBar() : nullptr;
  for (size_t n = 0; pBar && n < pBar->GetMenuCount(); ++n) {
    wxMenu* pMenu = pBar->GetMenu(n);
    GtkWidget* pItem = pMenu ? pMenu->m_owner : nullptr;
    if (pItem && gtk_widget_get_mapped(pItem) && gtk_widget_is_sensitive(pItem) && LabelKey(gtk_bin_get_child(GTK_BIN(pItem))) == nKey) {
      gtk_widget_mnemonic_activate(pItem, FALSE);
      return true;
    }
  }
  // Else the palette's own control of that letter.
  if (pPane && pPane->GetHandle()) {
    SLabelSearch search{nKey, {}};
    CollectLabels(pPane->GetHandle(), &search);
    if (!search.found.empty()) {
      gtk_widget_mnemonic_activate(search.found.front(), search.found.size() > 1);
      return true;
    }
  }
  return false;
}

bool KWxOpenMenuBar(wxFrame* pFrame) {
  wxMenuBar* pBar = pFrame ? pFrame->GetMenuBar() : nullptr;
  wxMenu* pMenu = pBar && pBar->GetMenuCount() > 0 ? pBar->GetMenu(0) : nullptr;
  GtkWidget* pItem = pMenu ? pMenu->m_owner : nullptr;
  if (!pItem || !gtk_widget_get_mapped(pItem) || !gtk_widget_is_sensitive(pItem)) return false;
  gtk_widget_mnemonic_activate(pItem, FALSE);
  return true;
}

std::string KWxMenuBarLetters(wxFrame* pFrame) {
  std::string strLetters;
  wxMenuBar* pBar = pFrame ? pFrame->GetMenuBar() : nullptr;
  for (size_t n = 0; pBar && n < pBar->GetMenuCount(); ++n) strLetters += KMnemonicLetters(pBar->GetMenuLabel(n).utf8_string());
  return strLetters;
}

wxString KWxLabelBesideMenuBar(wxWindow* pControl, const wxString& label) {
  auto* pFrame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(pControl));
  if (!pFrame) return label;
  return KToWx(KDropMnemonics(label.utf8_string(), KWxMenuBarLetters(pFrame)));
}

namespace {
// Takes the underline off the labels whose letter is one of strLetters.
void DropLabelLetters(GtkWidget* pWidget, gpointer pData) {
  const auto& strLetters = *static_cast<const std::string*>(pData);
  const guint nKey = LabelKey(pWidget);
  if (nKey != GDK_KEY_VoidSymbol && nKey < 128 && strLetters.find(static_cast<char>(nKey)) != std::string::npos) {
    const std::string strText = gtk_label_get_text(GTK_LABEL(pWidget));
    gtk_label_set_text(GTK_LABEL(pWidget), strText.c_str());
  }
  if (GTK_IS_CONTAINER(pWidget)) gtk_container_forall(GTK_CONTAINER(pWidget), &DropLabelLetters, pData);
}
}  // namespace

void KWxGiveUpMenuLetters(wxFrame* pFrame, wxWindow* pPane) {
  std::string strLetters = KWxMenuBarLetters(pFrame);
  if (!strLetters.empty() && pPane && pPane->GetHandle()) DropLabelLetters(pPane->GetHandle(), &strLetters);
}
