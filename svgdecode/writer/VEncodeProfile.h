#pragma once
// What the writer needs of the application's settings profile: integer and string values by
// section and entry. The application implements it over its settings file and registers it at
// start-up; tests register an in-memory one. Without a registered profile every value reads as
// its default and nothing is stored.

#include "platform/CString.h"

class VEncodeProfile {
 public:
  virtual ~VEncodeProfile() = default;
  // The stored integer, or nDefault when the entry is missing.
  virtual int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const = 0;
  // The stored text, or pszDefault when the entry is missing.
  virtual CString GetProfileString(const char* pszSection, const char* pszEntry,
                                   const char* pszDefault) const = 0;
  // kResultOk, or the store's failure code.
  virtual int WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) = 0;
};

// The registered profile, or null. Not owned: the registrant keeps it alive until it registers
// null again.
VEncodeProfile* KGetEncodeProfile();
void KSetEncodeProfile(VEncodeProfile* pProfile);

// Reads through the registered profile: the default when none is registered.
int KReadEncodeProfileInt(const char* pszSection, const char* pszEntry, int nDefault);
CString KReadEncodeProfileString(const char* pszSection, const char* pszEntry);
