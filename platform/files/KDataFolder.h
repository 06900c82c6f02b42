#pragma once
// The program's data folder (readme, icons, resource libraries), ending in "/": share/sorvale/
// under the install prefix when the program runs from an installation (its executable in
// PREFIX/bin beside PREFIX/share/sorvale), else the source tree's data/ (a program run from
// the build). Empty when neither exists.

#include <string>

std::string KGetDataFolder();
// The folder for an executable at strExePath: PREFIX/share/sorvale/ when it exists beside
// the executable's bin folder, else the source tree's data/ when it exists, else empty.
std::string KDataFolderForExecutable(const std::string& strExePath);
