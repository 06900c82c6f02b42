#pragma once
// A file printer: while a path is named, pages printed without the print dialog are written
// to that PDF file by the host instead of going to a printer (the command line's "-pdf FILE").

#include <string>

// Empty: the printer again.
void KSetPrintFile(const std::string& strPath);
const std::string& KGetPrintFile();
