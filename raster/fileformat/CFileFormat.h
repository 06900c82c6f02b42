#pragma once
// Format lists: the formats one direction of the file layer offers, with their ids, kinds,
// descriptions and extensions, and the file dialog filter built from them ("description
// (*.a,*.b)", "|", "*.a;*.b", "|" per format, formats sorted by text, the all-files entry
// first). Tables grow as formats and extensions are added.
//
// CFileFormatVirtualList: locking and the display style; CFileFormatOldList: the table;
// CFileFormat: file detection and the decode road of a read (request set-up, options, the
// decoder of the format).

#include <string>
#include <vector>

#include "platform/CString.h"
#include "raster/fileformat/FileFormatRecords.h"

class vcFileFmtAppHook;

// Kinds of format entries.
constexpr int kFormatKindLibrary = 1;
// Directions of format entries.
constexpr int kFormatImport = 0;
constexpr int kFormatExport = 1;
constexpr int kFormatBoth = 2;

// Each ";"-separated item without its leading blanks and dots, written ".item;".
CString NormalizeExtensionList(const char* pszList);

class CFileFormatVirtualList {
 public:
  virtual ~CFileFormatVirtualList() = default;

  int GetFormatCount() const { return static_cast<int>(m_formats.size()); }
  // False without a table; locks nest.
  bool Lock();
  void Unlock();
  // Forgets the formats and texts but keeps the table.
  void Clear();
  // Forgets everything and drops the table.
  void Empty();
  virtual int AllocTable() = 0;
  // With bSet, the all-files text of the library is kept for the filter.
  virtual void SetAllFilesFilter(bool bSet);
  virtual void PrependFilterText(const char* pszText) = 0;

  // 0: "*.a,*.b - description"; 1: "description (*.a,*.b)"; 2: "description".
  int GetDisplayStyle() const { return m_nDisplayStyle; }
  void SetDisplayStyle(int nStyle) { m_nDisplayStyle = nStyle; }
  // The description part of a display text, at most nLength characters.
  CString DescriptionFromFilterText(const char* pszText, int nLength) const;

  // The format id of a file (nFormatId, or by content when it is 0), or 0 when the file is
  // empty or unreadable or its format is not in the list.
  virtual int DetectFormat(vcKFile* pFile, int nFormatId);

 protected:
  struct SFormatEntry {
    std::string strText;       // display text, "|", patterns, "|"
    int nDisplayLength = 0;    // characters before the first "|"
    int nFormatId = 0;
    int nFirstExtension = 0;   // index into m_extensions
    int nDefaultExtension = 0;
    int nExtensionCount = 0;
    int nKind = 0;
    int nDirection = 0;
    BYTE nMark = 0;
    bool bOptions = false;
  };
  struct SExtensionEntry {
    std::string strName;       // lower case, without the dot
    int nFormatId = 0;
    bool bSecondary = false;   // added by the user
  };

  virtual int FindIndexById(int nFormatId, int* pnIndex) = 0;

  std::string m_strAllFilesText;
  bool m_bTable = false;
  int m_nLocks = 0;
  int m_nDisplayStyle = 1;
  bool m_bHasAllFiles = false;
  std::string m_strPrepended;            // texts put in front of the formats' ("|" kept)
  std::string m_strFilterArea;           // the dialog filter: NUL-separated, ending in NUL NUL
  std::vector<SFormatEntry> m_formats;   // sorted by text, without regard to case
  std::vector<SExtensionEntry> m_extensions;
};

class CFileFormatOldList : public CFileFormatVirtualList {
 public:
  int AllocTable() override;
  void SetAllFilesFilter(bool) override {}
  void PrependFilterText(const char* pszText) override;

  // Adds a format: description of 1 to 70 characters, extension lists of at most 80 (the
  // default extension is the first item of pszDefault, else of pszPrimary). 101 when a text
  // does not fit or no extension is left.
  int AddFormat(int nFormatId, int nKind, int nDirection, bool bOptions, const char* pszDescription,
                const char* pszDefault, const char* pszPrimary, const char* pszSecondary);
  // Rebuilds a format's extensions from the library's and the user's lists; user extensions
  // that another format owns, or that hold a character of \/:*?"<>|, are skipped.
  int ChangeExtensions(int nFormatId, const char* pszDescription, const char* pszDefault, const char* pszPrimary,
                       const char* pszSecondary);

  // The format of a name's extension (a text without "." is taken whole), restricted to
  // nOnlyId when it is not 0; 101 when none.
  int FindFormatByExtension(const char* pszText, int* pnFormatId, int nOnlyId);
  // 1-based index of the format owning the first matching extension.
  int FindIndexByExtension(const char* pszText, int* pnIndex);
  // The dialog filter: NUL-separated texts ending in NUL NUL; valid while the list is locked.
  const char* GetFilterTable();
  // The same with "|" for every NUL.
  CString GetFilterText();
  int GetFilterTextLength();
  bool GetOptionsFlag(int nFormatId);
  int FindIndexById(int nFormatId, int* pnIndex) override;
  int GetFirstExtensionById(int nFormatId, CString* pstrName);
  int GetFormatKind(int nFormatId, int* pnKind);
  int GetFilterEntryText(int nFormatId, CString* pstrText, bool bWhole, CString* pstrSecond);
  // bRaw: display text, separator, patterns, separator; otherwise the description only.
  int GetFilterPair(int nFormatId, char cSeparator, CString* pstrText, bool bRaw);
  int GetDefaultExtension(int nFormatId, CString* pstrName);
  int GetExtensionRange(int nFormatId, int* pnDefault, int* pnFirst, int* pnCount);
  int GetExtensionEntry(int nIndex, int* pnFormatId, CString* pstrName, bool* pbSecondary);
  int GetFilterTextByIndex(int nIndex, CString* pstrText, bool bWhole);
  int GetIdByIndex(int nIndex, int* pnFormatId);
  int GetFirstExtensionByIndex(int nIndex, CString* pstrName);
  // Every id is a file format but the program's own documents (100).
  bool IsFileFormatId(int nFormatId) const { return nFormatId != keFileFormatSVG; }
  BYTE GetMark(int nFormatId);
  void SetMark(int nFormatId);
  // The format of a file: by the extension of its name, then by what the file holds; 0 for
  // an empty, unreadable or unknown file.
  virtual int GetFileFormat(const char* pszPath, int nFormatId);
  // Gives a path the default extension of a format unless it has one of the format's
  // (case-insensitive) or, with bKeepShort, any of at most three characters. Paths that are
  // empty or start with a quotation mark are left alone. 1 when the path changed.
  int FixExtension(CString* pstrPath, int nFormatId, bool bKeepShort);
  // For the program's own documents: true when the path's extension is not one of theirs.
  bool HasForeignExtension(const char* pszPath, int nFormatId);

 protected:
  const SFormatEntry* Entry(int nFormatId) const;
  // Adds the extensions of a ";" list (each the text after its last ".") to pOut, at most 20
  // per call and 1 to 79 characters each.
  void AddExtensions(const char* pszList, bool bSecondary, int nFormatId, std::vector<SExtensionEntry>* pOut,
                     bool bReplacing);
  static void SortExtensions(std::vector<SExtensionEntry>* pExtensions, const std::string& strDefault);
  // Display text and patterns of a format's extensions.
  std::string BuildFormatText(const std::vector<SExtensionEntry>& extensions, const char* pszDescription,
                              int* pnDisplayLength) const;
  std::string BuildFilterText(const std::vector<SExtensionEntry>& extensions, const char* pszDescription) const;
  void RebuildFilterArea();
};

class CFileFormat : public CFileFormatOldList {
 public:
  void SetHook(vcFileFmtAppHook* pHook) { m_pHook = pHook; }
  vcFileFmtAppHook* GetHook() const { return m_pHook; }

  int GetFileFormat(const char* pszPath, int nFormatId) override;

  // Zeroes a request and ties it to a conduit; with a thumbnail request, its palette and
  // inverse colour map come from the hook (8 bits, 200 x 200).
  int InitRequest(tSFILEREQUEST* pRequest, SConduit* pConduit, SThumbnailRequest* pThumbnail);
  // Makes the request's file object and checks that the file is not empty (207).
  int OpenRequestFile(tSFILEREQUEST* pRequest);
  void CloseRequestFile(tSFILEREQUEST* pRequest);
  // Decodes with the decoder of the conduit's format id.
  int DecodeRequest(tSFILEREQUEST* pRequest, bool bFallback);
  // Reads the profile's options for the id into the conduit's options.
  int LoadDecodeOptions(int nFormatId, tSFILEREQUEST* pRequest);
  // The built-in decoder of the id, with the special cases of EPS, CGM, PIC, PNG, RLE, WPG.
  int DecodeBuiltin(tSFILEREQUEST* pRequest, bool bFallback);
  // Reads the profile's "FileExtensions" value of a description: default;extras.
  void ReadExtensionsFromProfile(const char* pszDescription, CString* pstrDefault, CString* pstrExtras);

 private:
  vcFileFmtAppHook* m_pHook = nullptr;
};
