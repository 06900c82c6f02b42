#pragma once
// The running program's private temporary folder (mode 0700, made on first use under
// $TMPDIR or /tmp, removed with what is left in it when the program ends) and exclusively
// created numbered files in it.

#include <string>

// The folder with a final "/"; empty when it cannot be made.
const std::string& KGetPrivateTempFolder();
// Creates the first free "<folder><name>.N.tmp", N = 0 .. 99, exclusively and empty; answers
// its path, or an empty text when all hundred exist or none can be created. strName is reduced
// to its file-name part.
std::string KCreateNumberedTempFile(const std::string& strName);
