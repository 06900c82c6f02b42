/*
 * Settles which language index the program uses and finds out which languages have their resource
 * files in a folder. KChooseLanguage tries the chooser dialog, then the stored index, then the
 * locale named in the environment. An index is a position in kLanguages, and the locale switch,
 * the file records and the dialog's item data share that numbering, so the table cannot be
 * reordered alone. The file check limits what the chooser lists; a stored or locale index is
 * returned without it.
 */
#include "app/shell/Languages.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"

namespace {

struct SLanguage {
  const char* pszName;
  const char* pszSet;  // null: built in
};
constexpr SLanguage kLanguages[kLanguageCount] = {
    {"English", nullptr},     {"German", "German"},   {"French", "French"},
    {"Italian", "Italian"},   {"Dutch", "Dutch"},     {"Korean", "Korean"},
    {"International English", "IEnglish"}, {"Traditional Chinese", "TChinese"},
    {"Simplified Chinese", "SChinese"},    {"Japanese", "Japanese"},
    {"Spanish", nullptr},
};

// Our table from a locale's language and territory to the system's language codes: the
// primary language and the sublanguage.
struct SLocaleCode {
  const char* pszLocale;  // "ll" for any territory, or "ll_CC"
  int nPrimary;
  int nSub;
};
// The first match wins, so the rows with a territory stand before the bare language: with "zh"
// first, "zh_CN" would stop there and come out as Traditional Chinese.
constexpr SLocaleCode kLocaleCodes[] = {
    {"zh_CN", 4, 2},  {"zh_SG", 4, 4},  {"zh_TW", 4, 1},  {"zh_HK", 4, 3},  {"zh_MO", 4, 5},  {"zh", 4, 1},
    {"en_US", 9, 1},  {"en_GB", 9, 2},  {"en_AU", 9, 3},  {"en_CA", 9, 4},  {"en_NZ", 9, 5},  {"en_IE", 9, 6},
    {"en_ZA", 9, 7},  {"en_JM", 9, 8},  {"en_BZ", 9, 10}, {"en_TT", 9, 11}, {"en_ZW", 9, 12}, {"en_PH", 9, 13},
    {"en", 9, 1},     {"de", 7, 1},     {"fr", 12, 1},    {"it", 16, 1},    {"nl", 19, 1},    {"ko", 18, 1},
    {"ja", 17, 1},    {"es", 10, 1},
};

bool IsFile(const std::string& strPath) {
  struct stat st {};
  return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// nRequired has to equal the number of names filled in, because FindFileInModuleFolder compares it
// with the count of files found. The slots left empty are skipped there.
SLanguageRecord KLanguageRecord(int nIndex) {
  SLanguageRecord record;
  if (nIndex < 0 || nIndex >= kLanguageCount || !kLanguages[nIndex].pszSet) return record;
  const std::string strSet = kLanguages[nIndex].pszSet;
  record.names[0] = "QLVR_" + strSet + ".dll";
  record.names[2] = "KControls_" + strSet + ".dll";
  record.names[3] = "KFF_" + strSet + ".dll";
  record.names[4] = "KLem_" + strSet + ".dll";
  record.names[6] = "KBrwsUtil_" + strSet + ".dll";
  record.nRequired = 5;
  return record;
}

const char* KLanguageName(int nIndex) { return nIndex >= 0 && nIndex < kLanguageCount ? kLanguages[nIndex].pszName : ""; }

bool FindFileInModuleFolder(const SLanguageRecord& record, const std::string& strFolder) {
  int nFound = 0;
  for (const std::string& strName : record.names)
    if (!strName.empty() && IsFile(strFolder + "/" + strName)) ++nFound;
  return nFound == record.nRequired;
}

int KLanguageIndexForLocale(const std::string& strLocale) {
  // "ll_CC.codeset@modifier": the language and territory only.
  const std::string strName = strLocale.substr(0, strLocale.find_first_of(".@"));
  // "de_DE.UTF-8" is cut to "de_DE" and then to "de", which matches the row with primary language
  // 7 and gives index 1.
  const std::string strLanguage = strName.substr(0, strName.find('_'));
  int nPrimary = 0, nSub = 0;
  for (const SLocaleCode& code : kLocaleCodes) {
    if (strName == code.pszLocale || strLanguage == code.pszLocale) {
      nPrimary = code.nPrimary;
      nSub = code.nSub;
      break;
    }
  }
  switch (nPrimary) {
    case 7: return 1;
    case 12: return 2;
    case 16: return 3;
    case 19: return 4;
    case 18: return 5;
    case 4: return nSub == 2 ? 8 : 7;
    case 17: return 9;
    case 10: return 10;
    default: break;
  }
  // English and unmatched locales get here. "en_AU" has sublanguage 3 and gives 6, International
  // English; "en_US" and "en_GB" have 1 and 2 and give 0, as does an unmatched name, whose
  // sublanguage is still 0.
  return nSub >= 3 && nSub <= 13 ? 6 : 0;
}

std::string KSystemLocaleName() {
  // This is the POSIX precedence: LC_ALL overrides the single category, and LANG is the fallback.
  for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* pszValue = std::getenv(pszName); pszValue && *pszValue) return pszValue;
  return std::string();
}

std::vector<int> KInstalledLanguages(const std::string& strFolder) {
  std::vector<int> languages{kLanguageEnglish};
  for (int n = 1; n < kLanguageCount; ++n) {
    const SLanguageRecord record = KLanguageRecord(n);
    // An empty record passes the file check with 0 found of 0 required, so without the first test
    // Spanish would count as installed.
    if (record.nRequired > 0 && FindFileInModuleFolder(record, strFolder)) languages.push_back(n);
  }
  return languages;
}

CChooseLangDlg::CChooseLangDlg(std::vector<int> languages, CWnd* pParent)
    : CDialog(IDD_CHOOSE_LANGUAGE, pParent), m_languages(std::move(languages)) {}

BOOL CChooseLangDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LANGUAGE_LIST))) {
    for (int nIndex : m_languages) {
      const int nItem = pList->AddString(KLanguageName(nIndex));
      // The list holds only the given languages, so a position is not an index: with English and
      // French alone, the two items carry 0 and 2. OnOK reads the index back from here.
      pList->SetItemData(nItem, static_cast<std::uintptr_t>(nIndex));
    }
    pList->SetCurSel(0);
  }
  return TRUE;
}

void CChooseLangDlg::OnOK() {
  auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LANGUAGE_LIST));
  const int nItem = pList ? pList->GetCurSel() : -1;
  // A missing list control also ends up here, as nItem is then -1.
  if (nItem < 0) {
    EndDialog(IDCANCEL);
    return;
  }
  m_nSelected = static_cast<int>(pList->GetItemData(nItem));
  m_strSelected = KLanguageName(m_nSelected);
  CDialog::OnOK();
}

int KChooseLanguage(const CWinApp& app, const std::string& strLanguageFolder) {
  const int nStored = app.GetProfileInt("Settings", "Language", -1);
  // -1 stands for an entry that is not set. A cancelled chooser falls through to the stored index
  // and then to the locale.
  if (app.GetProfileInt("Settings", "Lingvar", -1) != -1) {
    CChooseLangDlg dialog(KInstalledLanguages(strLanguageFolder));
    if (dialog.DoModal() == IDOK && dialog.m_nSelected >= 0) return dialog.m_nSelected;
  }
  if (nStored != -1) return nStored;
  return KLanguageIndexForLocale(KSystemLocaleName());
}
