/*
 * Holds integers and strings in two separate maps that share one key scheme, so an entry stored as
 * one type is not found as the other. A registered object is the current profile from construction
 * to destruction, and lookups fall back to the caller's default.
 */
#pragma once
// An in-memory settings profile for the writer tests, registered for the life of the object.

#include <map>
#include <string>
#include <utility>

#include "platform/KResult.h"
#include "svgdecode/writer/VEncodeProfile.h"

class CMemoryEncodeProfile : public VEncodeProfile {
 public:
  explicit CMemoryEncodeProfile(bool bRegister = true) : m_bRegistered(bRegister) {
    if (bRegister) KSetEncodeProfile(this);
  }
  ~CMemoryEncodeProfile() override {
    // Clears the registration instead of restoring an earlier profile, so registered objects
    // should not overlap.
    if (m_bRegistered) KSetEncodeProfile(nullptr);
  }

  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const override {
    auto it = m_ints.find(Key(pszSection, pszEntry));
    return it == m_ints.end() ? nDefault : it->second;
  }
  CString GetProfileString(const char* pszSection, const char* pszEntry,
                           const char* pszDefault) const override {
    auto it = m_strings.find(Key(pszSection, pszEntry));
    return it == m_strings.end() ? CString(pszDefault) : CString(it->second);
  }
  int WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) override {
    // Returns before storing, so after a failed write HasInt still reports the earlier state.
    if (m_bFailWrites) return KMakeError(kResultFailed);
    m_ints[Key(pszSection, pszEntry)] = nValue;
    return kResultOk;
  }

  void SetString(const char* pszSection, const char* pszEntry, const char* pszText) {
    m_strings[Key(pszSection, pszEntry)] = pszText;
  }
  bool HasInt(const char* pszSection, const char* pszEntry) const {
    return m_ints.count(Key(pszSection, pszEntry)) != 0;
  }
  void SetFailWrites(bool b) { m_bFailWrites = b; }

 private:
  static std::string Key(const char* pszSection, const char* pszEntry) {
    // Section "A" and entry "B" give the key A\B.
    return std::string(pszSection) + "\\" + pszEntry;
  }
  std::map<std::string, int> m_ints;
  std::map<std::string, std::string> m_strings;
  bool m_bRegistered;
  bool m_bFailWrites = false;
};
