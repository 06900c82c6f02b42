#pragma once
// Reading a picture file into one packed DIB for the rest of the program: the picture is read
// by the current file utility (format by name and content), layered files arrive flattened.
// This is the one picture loader; callers that need 24 bits ask for them.

#include "platform/memory/KMemoryManager.h"

// Reads pszFileName into *phDib (set to null first), raised to 24 bits when bMake24Bit is set
// and the picture has fewer. Never hands back a DIB with an error; a read that delivers no
// picture answers 213.
int ReadCompositeImage(const char* pszFileName, HGLOBAL* phDib, bool bMake24Bit);
// 101 when phDib is null or already holds a DIB (nothing is read); otherwise the 24-bit read.
int LoadImageFileToDIB(const char* pszFileName, HGLOBAL* phDib);
