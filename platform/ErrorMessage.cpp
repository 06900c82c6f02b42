/*
 * Turns result codes and file problems into text and sends it to the installed display, or to
 * standard error when there is none. The display pointer and the application name are shared by
 * the whole process.
 */
#include "platform/ErrorMessage.h"

#include <cstdio>

#include "platform/ErrorText.h"

namespace {

// Not owned, so the display must be removed here before it is destroyed.
VErrorMessageDisplay* g_pDisplay = nullptr;

// A local static is built on first use, so the name is ready even for calls made during static
// initialisation.
std::string& ApplicationName() {
  static std::string s_strName = "Sorvale";
  return s_strName;
}

}  // namespace

void KSetErrorMessageDisplay(VErrorMessageDisplay* pDisplay) { g_pDisplay = pDisplay; }

VErrorMessageDisplay* KGetErrorMessageDisplay() { return g_pDisplay; }

const std::string& KGetApplicationName() { return ApplicationName(); }

void KSetApplicationName(const std::string& strName) { ApplicationName() = strName; }

std::string KelmLibErrorMessageReturned(int nCode) {
  return KGetErrorText(nCode) + " (" + std::to_string(nCode) + ")";
}

void KelmLibErrorMessage(const char* pszCaption, int nCode) {
  const std::string strCaption = pszCaption ? pszCaption : KGetApplicationName();
  const std::string strText = KelmLibErrorMessageReturned(nCode);
  if (g_pDisplay) {
    g_pDisplay->ShowMessage(strText, strCaption, false);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", strCaption.c_str(), strText.c_str());
}

namespace {

// The message, the file name and the details as one text.
std::string OpenErrorsText(const std::string& strMessage, const std::string& strFileName, const std::string& strDetails) {
  std::string strText = strMessage;
  // Empty parts are left out together with their blank line.
  if (!strFileName.empty()) strText += "\n\nFile: " + strFileName;
  if (!strDetails.empty()) strText += "\n\n" + strDetails;
  return strText;
}

}  // namespace

int VErrorMessageDisplay::ShowOpenFileErrors(const std::string& strMessage, const std::string& strFileName,
                                             const std::string& strDetails) {
  // Any answer other than 2 counts as OK.
  return ShowMessage(OpenErrorsText(strMessage, strFileName, strDetails), KGetApplicationName(), true) == 2 ? 2 : 1;
}

int KShowOpenFileErrors(const std::string& strMessage, const std::string& strFileName, const std::string& strDetails) {
  // Normalised again, because a display may override the method and return other values.
  if (g_pDisplay) return g_pDisplay->ShowOpenFileErrors(strMessage, strFileName, strDetails) == 2 ? 2 : 1;
  std::fprintf(stderr, "%s: %s\n", KGetApplicationName().c_str(), OpenErrorsText(strMessage, strFileName, strDetails).c_str());
  return 1;
}
