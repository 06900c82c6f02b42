/*
 * Builds the message for a failed write. KWriteFailureText joins the lead, the path and the
 * reason; the reason comes from the errno noted for the last write, or from the result code when
 * that errno is 0. Ask for the text on the writing thread and before it writes again, since a
 * later write may replace the noted errno.
 */
#include "app/util/WriteFailure.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"

namespace {

// The folder a path's file is written in, as the user named it.
std::string FolderOf(const std::string& strPath) {
  // A bare "plan.svg" has no parent path and gives "the current folder"; "/a/plan.svg" gives "the
  // folder /a".
  const std::string strFolder = std::filesystem::path(strPath).parent_path().string();
  return strFolder.empty() ? std::string("the current folder") : "the folder " + strFolder;
}

}  // namespace

bool KFileRefusesWriting(const std::string& strPath) {
  std::error_code ec;
  // access also fails for a missing path, so the regular-file test comes first; with ec it reports
  // errors as false instead of throwing.
  return std::filesystem::is_regular_file(strPath, ec) && ::access(strPath.c_str(), W_OK) != 0;
}

std::string KWriteFailureReason(const std::string& strPath, int nErrno, bool bFileReadOnly) {
  std::string strFolder = FolderOf(strPath);
  // Both answers of FolderOf start with "the", so this makes the start of a sentence; keep that if
  // its wording changes.
  strFolder[0] = 'T';
  switch (nErrno) {
    case 0: return std::string();
    case EACCES:
    case EPERM:
      if (bFileReadOnly) return "The file is read-only: you may not change it.";
      return strFolder + " is read-only: you may not write files in it.";
    case EROFS: return strFolder + " is on a read-only disk.";
    case ENOENT:
    case ENOTDIR: return strFolder + " does not exist (any more).";
    case ENOSPC: return "The disk is full.";
    case EDQUOT: return "Your disk quota is used up: the disk takes no more of your files.";
    case EINVAL:
    case EISDIR: return "The name is taken by something that is not a plain file (a folder or a device).";
    case ELOOP: return "The name is a symbolic link that leads round in a loop.";
    case ENAMETOOLONG: return "The name is too long.";
    default: return std::string(std::strerror(nErrno)) + ".";
  }
}

std::string KLastWriteFailureReason(const std::string& strPath, int nResult) {
  const int nErrno = KLastWriteErrno();
  // Whether the file is read-only is looked up now, not at the moment of the failure.
  if (nErrno != 0) return KWriteFailureReason(strPath, nErrno, KFileRefusesWriting(strPath));
  // To a reader the code also means an empty file.
  if (nResult == kResultAccessDenied) return "Writing the file was refused.";
  return KGetErrorText(nResult) + " (" + std::to_string(nResult) + ")";
}

std::string KWriteFailureText(const std::string& strLead, const std::string& strPath, int nResult,
                              const std::string& strClosing) {
  const std::string strText = strLead + "\n" + strPath + "\n" + KLastWriteFailureReason(strPath, nResult);
  return strClosing.empty() ? strText : strText + "\n\n" + strClosing;
}
