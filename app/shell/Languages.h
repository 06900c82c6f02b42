#pragma once
// The program's languages: the index the user or the system asks for, the set of resource
// files a language needs (looked for in the data folder's lang/), and the chooser dialog.
// English is built in; any language whose set is not complete runs in English.

#include <array>
#include <string>
#include <vector>

#include "platform/ui/core/CDialog.h"

class CWinApp;

enum : int { kLanguageEnglish = 0, kLanguageSpanish = 10, kLanguageCount = 11 };

// The files of one language's set (empty names unused) and how many there are.
struct SLanguageRecord {
  std::array<std::string, 10> names;
  int nRequired = 0;
};

// The set of the index; every name empty for English, Spanish and any unknown index.
SLanguageRecord KLanguageRecord(int nIndex);
// The name the chooser shows for an index ("" outside 0..10).
const char* KLanguageName(int nIndex);
// True when every name of the record is a file in the folder.
bool FindFileInModuleFolder(const SLanguageRecord& record, const std::string& strFolder);
// The system's language from a POSIX locale name ("de_DE.UTF-8", "zh_TW", "C"): the index of
// the language table, 0 for English and anything unknown.
int KLanguageIndexForLocale(const std::string& strLocale);
// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string KSystemLocaleName();
// The indexes whose whole set is in the folder, English first.
std::vector<int> KInstalledLanguages(const std::string& strFolder);

// Dialog 27046: the installed languages in a drop-down list, English selected.
class CChooseLangDlg : public CDialog {
 public:
  explicit CChooseLangDlg(std::vector<int> languages, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  // Ends as cancelled without a selection.
  void OnOK() override;

  int m_nSelected = -1;
  std::string m_strSelected;

 private:
  std::vector<int> m_languages;
};

enum : UINT { IDD_CHOOSE_LANGUAGE = 27046, IDC_LANGUAGE_LIST = 2049 };

// The language to use: the chooser when Settings\Lingvar is set (its choice after OK), else
// Settings\Language when set, else the system's. The chooser lists the languages installed in
// the folder.
int KChooseLanguage(const CWinApp& app, const std::string& strLanguageFolder);
