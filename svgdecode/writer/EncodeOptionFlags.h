#pragma once
// Encode options given as command-line flags, for the developer tools:
//   --css=0|1|2  --colbreak=N  --tabs=N  --spaces=N  --indent=0|1  --color=0|1|2
//   --newline=N  --omit-doctype  --encoding=NAME (the output character set)

#include "platform/CString.h"

class CEncodeOptions;

// Applies one flag: true when it was an encode-option flag with a valid value. The encoding
// name goes to strEncoding (the tools hand it to their profile as Debug\OutputEncoding).
bool KApplyEncodeOptionFlag(const char* pszArg, CEncodeOptions& options, CString& strEncoding);
