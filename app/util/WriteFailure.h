#pragma once
// Why a file could not be written, in words a user can act on, from the errno of the failure
// (platform/files/KReplaceFile.h notes it): a read-only file or folder, a folder that is gone,
// a full disk. Saves of drawings and the resource libraries' stores tell it with the file's name.

#include <string>

// Whether the file exists and may not be written by this process (a read-only file).
bool KFileRefusesWriting(const std::string& strPath);
// One or two sentences saying why writing the path failed with the errno; bFileReadOnly tells a
// refusal by the file from one by its folder. Empty for errno 0 (nothing known).
std::string KWriteFailureReason(const std::string& strPath, int nErrno, bool bFileReadOnly);
// The reason for the errno this thread's last write noted, or, when none was noted, the text of
// the result code.
std::string KLastWriteFailureReason(const std::string& strPath, int nResult);
// "LEAD\nPATH\nREASON" (the lead says what was not written where: "The drawing could not be
// saved to"), then the closing sentence when there is one, for a box.
std::string KWriteFailureText(const std::string& strLead, const std::string& strPath, int nResult,
                              const std::string& strClosing);
