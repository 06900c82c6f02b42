/*
 * Holds the one registered settings profile and reads through it, falling back to defaults while
 * none is set.
 */
#include "svgdecode/writer/VEncodeProfile.h"

namespace {
// Borrowed, never deleted here; replacing it leaves the previous profile to its owner.
VEncodeProfile* s_pProfile = nullptr;
}  // namespace

VEncodeProfile* KGetEncodeProfile() { return s_pProfile; }

void KSetEncodeProfile(VEncodeProfile* pProfile) { s_pProfile = pProfile; }

int KReadEncodeProfileInt(const char* pszSection, const char* pszEntry, int nDefault) {
  return s_pProfile ? s_pProfile->GetProfileInt(pszSection, pszEntry, nDefault) : nDefault;
}

CString KReadEncodeProfileString(const char* pszSection, const char* pszEntry) {
  return s_pProfile ? s_pProfile->GetProfileString(pszSection, pszEntry, "") : CString();
}
