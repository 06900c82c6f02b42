/*
 * Keeps one path for the whole process in a function-local static string.
 */
#include "platform/ui/core/PrintFile.h"

namespace {

std::string& PrintFile() {
  static std::string s_strPath;
  return s_strPath;
}

}  // namespace

void KSetPrintFile(const std::string& strPath) { PrintFile() = strPath; }
const std::string& KGetPrintFile() { return PrintFile(); }
