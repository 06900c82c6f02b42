#pragma once
// Showing a result code to the user. The application installs a display (message boxes of its
// UI); without one, messages go to standard error and the error list answers OK, as nobody can
// be asked.

#include <string>

class VErrorMessageDisplay {
 public:
  // A box with the text and the caption; bOkCancel adds a Cancel button. Answers 1 (OK) or
  // 2 (Cancel).
  virtual int ShowMessage(const std::string& strText, const std::string& strCaption, bool bOkCancel) = 0;
  // The problems found in a file: the base puts the message, the file name and the details in
  // one OK/Cancel box. Answers 1 (OK) or 2 (Cancel).
  virtual int ShowOpenFileErrors(const std::string& strMessage, const std::string& strFileName,
                                 const std::string& strDetails);

 protected:
  ~VErrorMessageDisplay() = default;
};

// Not owned; null removes the display.
void KSetErrorMessageDisplay(VErrorMessageDisplay* pDisplay);
VErrorMessageDisplay* KGetErrorMessageDisplay();

// The name that captions the program's messages ("Sorvale" until the application sets one).
const std::string& KGetApplicationName();
void KSetApplicationName(const std::string& strName);

// The message of a code: its text followed by the code in brackets.
std::string KelmLibErrorMessageReturned(int nCode);
// Shows the message of the code under the caption (null: the application name) and returns
// when it was closed.
void KelmLibErrorMessage(const char* pszCaption, int nCode);
// The list of problems found in a file, through the display. 1 for OK, 2 for Cancel.
int KShowOpenFileErrors(const std::string& strMessage, const std::string& strFileName, const std::string& strDetails);
