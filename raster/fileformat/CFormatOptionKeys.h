#pragma once
// Fills the options record of one format and one direction: each format has its own options
// with built-in defaults, and the profile may override any of them under the section
// "Decoding" or "Encoding", keyed by the format's short name and the option's name
// ("JPGCompressionFactor").
//
//   CFormatOptionKeys keys;
//   SFormatOptions options;
//   keys.LoadOptions(pHook, kDirectionRead, keFileFormatEPS, &options, nullptr);

#include "platform/CString.h"
#include "raster/fileformat/FileFormatRecords.h"

class vcFileFmtAppHook;

constexpr int kDirectionRead = 0;
constexpr int kDirectionWrite = 1;
constexpr int kFormatOptionCount = 32;

// The key prefix of a format id ("JPG"); 101 and an empty text for ids without one.
int FormatShortName(int nFormatId, CString* pstrName);

class CFormatOptionKeys {
 public:
  // Afterwards the record holds tag 642, the format id and, for each option that applies, the
  // profile's value or its default; the rest is 0. Reading EMF (7) uses the WMF id and keys.
  int LoadOptions(vcFileFmtAppHook* pHook, int nDirection, int nFormatId, SFormatOptions* pOptions,
                  const char* pszSection);
  // Clears the 32 flags and the defaults record and fills both for the format and direction.
  int SetDefaults(int nDirection, int* pnFormatId, BYTE* pApplicable, SFormatOptions* pDefaults);
  // Without a text, direction 0 gives "Decoding" and 1 "Encoding"; stores the key prefix.
  int SetSection(int nDirection, const char* pszSection, int nFormatId);
  // The key of option nIndex ("EPSAntialias"); 101 without a prefix or outside 0..31.
  int OptionKey(int nIndex, CString* pstrKey) const;
  int ReadIntOption(vcFileFmtAppHook* pHook, int nIndex, int nDefault, int* pnValue) const;
  int ReadFloatOption(vcFileFmtAppHook* pHook, int nIndex, float fDefault, float* pfValue) const;
  // Reads every applicable option from the profile into pOptions.
  int ApplyProfile(vcFileFmtAppHook* pHook, const BYTE* pApplicable, const SFormatOptions* pDefaults,
                   SFormatOptions* pOptions) const;

 private:
  CString m_strSection;
  CString m_strPrefix;
  int m_nFormatId = 0;
};
