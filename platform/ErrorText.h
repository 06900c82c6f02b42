#pragma once
// Texts for result codes: what the program tells a user when an operation fails.

#include <string>

// The short English text of a result code; a generic text naming the number for unknown codes.
std::string KGetErrorText(int code);
