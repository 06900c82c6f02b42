#pragma once
// The application's front end to the picture formats: it owns the import and the export
// format lists, fills them at start-up from the capability table, and reads picture files
// into packed DIBs (or an info record with an optional thumbnail) through a read conduit.
// One instance exists at a time; GetCurrent answers it.
//
//   CFileUtility utility;
//   utility.SetFileFmtHook(&hook);
//   utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, "");
//   int nId = 0;
//   utility.ReadImageFile(nullptr, &hDib, "/pictures/a.png", &nId, nullptr, nullptr, "Sorvale", nullptr, "");

#include "raster/fileformat/CFileFormat.h"
#include "raster/fileformat/FileFormatRecords.h"

class vcFileFmtAppHook;

// The ids the application passes: every format, and the formats of vector import.
extern const int kFullFormatList[];
extern const int kFullFormatListCount;
extern const int kVectorImportList[];
extern const int kVectorImportListCount;

class CFileUtility {
 public:
  CFileUtility();
  virtual ~CFileUtility();
  CFileUtility(const CFileUtility&) = delete;
  CFileUtility& operator=(const CFileUtility&) = delete;

  // The instance made last and still alive, or null.
  static CFileUtility* GetCurrent();

  // 101 for a null hook.
  int SetFileFmtHook(vcFileFmtAppHook* pHook);
  vcFileFmtAppHook* GetFileFmtHook() const { return m_importList.GetHook(); }
  void ResetFormatLists();
  // Fills both lists from the ids; an id outside the capability table fails the load with 101
  // and leaves both lists empty. Profile values under "FileExtensions" may change a format's
  // extensions.
  int LoadFormatLists(const int* pIds, int nCount, int nFlags, int nReserved, const char* pszIniSection);

  // Reads a picture into *phDib, which must be empty. A format id of 0 asks for detection; the
  // id used is written back. 103 when the format cannot be determined.
  int ReadImageFile(SFormatOptions* pOptions, HGLOBAL* phDib, const char* pszFileName, int* pnFormatId,
                    void* hOwnerWindow, void* hInstance, const char* pszCaption, const SProgressRecord* pProgress,
                    const char* pszSecondFileName);
  // Fills an info record and, with a slot, makes a thumbnail; writes the detected id back.
  virtual int ReadImageFileInfo(SImageFileInfo* pInfo, HGLOBAL* phThumbnail, const SThumbnailSize* pSize,
                                const char* pszFileName, int* pnFormatId, void* hOwnerWindow, void* hInstance,
                                const char* pszCaption, const SProgressRecord* pProgress);

  CFileFormat& GetImportList() { return m_importList; }
  CFileFormat& GetExportList() { return m_exportList; }
  // A report that every read fills instead of its own; null to stop.
  void SetDecodeReport(SDecodeReport* pReport) { m_pReport = pReport; }

 private:
  int AddFormatsFromTable(const int* pIds, int nCount, int nPass);
  int AddLibraryFormat(int nFormatId, int nLists, bool bOptions, int nPass);
  int AddFormatEntry(CFileFormat& list, const char* pszText, int nFormatId, int nDirection, bool bOptions, int nPass);
  int PrepareRequest(tSFILEREQUEST* pRequest, const char* pszFileName, int nFormatId, void* hOwnerWindow,
                     void* hInstance, const char* pszCaption, const SProgressRecord* pProgress,
                     const char* pszSecondFileName);
  int Decode(tSFILEREQUEST* pRequest);

  bool m_bReportAllWarnings = true;
  int m_nListFlags = 0;
  CFileFormat m_importList;
  CFileFormat m_exportList;
  SDecodeReport* m_pReport = nullptr;
};

// Whole files to and from a memory-manager block. Reading an empty file answers true with no
// block and size 0; files of 4 GiB or more are refused. Writing goes to a temporary file
// beside the target, renamed over it only when every byte was written.
bool ReadFileToBuffer(const char* pszPath, HGLOBAL* phBuffer, std::uint32_t* pnSize);
bool WriteBufferToFile(const char* pszPath, const void* pBuffer, std::uint32_t nSize);
