/*
 * Checks the arguments, leaves the replacement to the platform layer and translates its errno into
 * the writer's result codes.
 */
#include "svgdecode/writer/KReplaceFile.h"

#include <cerrno>

#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"
#include "svgdecode/writer/WriterResults.h"

int KReplaceFile(const char* pszPath, const void* pData, size_t nSize) {
  // Null data is accepted with a size of zero, which asks for an empty file.
  if (!pszPath || !*pszPath || (nSize && !pData)) return KMakeError(kResultFileWriteFailed);
  return KReplaceFileResult(KReplaceFileErrno(pszPath, pData, nSize));
}

int KReplaceFileResult(int nErrno) {
  if (nErrno == 0) return kResultOk;
  return KMakeError(nErrno == EACCES || nErrno == EPERM || nErrno == EROFS ? kResultAccessDenied
                                                                          : kResultFileWriteFailed);
}
