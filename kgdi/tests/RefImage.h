#pragma once
// Reference-image comparison for drawing tests: a surface is flattened over white into an RGB
// image and compared with tests/ref/<name>.png at a per-channel tolerance. On a mismatch the
// test writes <name>-failed.png (expected | diff | actual) beside the build; REGEN_REFS=1
// rewrites the reference instead.

#include <string>

class CKGdiContext;

// Empty when the images agree (or the reference was rewritten), else what differs.
std::string CompareWithReference(CKGdiContext& gc, const std::string& name, int tolerance);
