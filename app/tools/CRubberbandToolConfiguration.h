#pragma once
// How the rubber-band tools follow a drag: one behaviour (CRubberbandToolConfig) for each
// mouse button and modifier-key combination, eight in all (CRubberbandToolConfiguration),
// kept in the profile as one packed integer each. All rubber-band tools share one
// configuration (GetRubberbandToolConfiguration), loaded from the section "ToolRubberbanding".
//
// Packed form: bits 0-3 drag origin, bits 4-7 box shape, bits 8-15 alignment, bits 16-31 angle
// index. A packed value of 0x80000 or more keeps its angle index but steps by 15 degrees.

#include <array>
#include <memory>
#include <string>

class CRubberbandToolConfig {
 public:
  enum : int {
    kCornerToCorner = 0,  // the press point is one corner of the rectangle
    kCentreToCorner = 1,  // the press point is its centre
  };
  enum : int { kSquare = 0, kRectangle = 1 };
  // Any other alignment behaves as axis aligned.
  enum : int { kAxisAligned = 0, kFreeRotation = 1, kConstrainedRotation = 2 };

  virtual ~CRubberbandToolConfig() = default;

  // Stores the four and the angle step of the index.
  void Init(int nDragOrigin, int nBoxShape, int nAlignment, int nAngleIndex);
  int Pack() const;
  void Unpack(int nPacked);
  // 5, 10, 15, 20, 30, 45, 60 and 90 degrees for the indexes 0 to 7; 15 for any other.
  static double AngleOfIndex(int nIndex);

  int m_nDragOrigin = kCornerToCorner;
  int m_nBoxShape = kSquare;
  int m_nAlignment = kAxisAligned;
  int m_nAngleIndex = 2;
  double m_dAngleStep = 15.0;  // degrees, kept beside the index
};

class CRubberbandToolConfiguration {
 public:
  static constexpr int kEntryCount = 8;

  // The default behaviours.
  CRubberbandToolConfiguration();
  virtual ~CRubberbandToolConfiguration() = default;
  CRubberbandToolConfiguration(const CRubberbandToolConfiguration&) = delete;
  CRubberbandToolConfiguration& operator=(const CRubberbandToolConfiguration&) = delete;

  // Entry index: 4 for the right button (0 for the left) + 2 with Ctrl + 1 with Shift.
  static int EntryIndex(bool bLeftButton, bool bShift, bool bCtrl) {
    return (bLeftButton ? 0 : 4) + (bCtrl ? 2 : 0) + (bShift ? 1 : 0);
  }
  CRubberbandToolConfig& GetEntry(int nIndex) { return m_entries[static_cast<std::size_t>(nIndex)]; }
  const CRubberbandToolConfig& GetEntry(int nIndex) const { return m_entries[static_cast<std::size_t>(nIndex)]; }
  CRubberbandToolConfig& GetDragMode(bool bLeftButton, bool bShift, bool bCtrl) {
    return GetEntry(EntryIndex(bLeftButton, bShift, bCtrl));
  }

  void SetDefaults();
  // Remembers the name; reads every entry from the section name + "Rubberbanding" with the
  // entry's current packed value as the default, and unpacks only a value that differs.
  void Load(const char* pszName);
  // Keeps the eight packed values, as a dialog does when it opens.
  void Snapshot();
  // Puts the snapshot back into the entries (Cancel); nothing without one.
  void Restore();
  // Writes each entry whose packed value differs from the snapshot (OK); nothing without one.
  void Save();
  // Forgets the snapshot, as a dialog does when it closes.
  void DropSnapshot() { m_pSnapshot.reset(); }
  bool HasSnapshot() const { return m_pSnapshot != nullptr; }
  const std::string& GetName() const { return m_strName; }
  // The profile section and the value name of an entry ("RightButtonShiftModifier").
  std::string GetSection() const { return m_strName + "Rubberbanding"; }
  static std::string GetValueName(int nIndex);

 private:
  std::array<CRubberbandToolConfig, kEntryCount> m_entries;
  std::unique_ptr<std::array<int, kEntryCount>> m_pSnapshot;  // null until first taken
  std::string m_strName;
};

// The configuration all rubber-band tools share, made with the defaults and loaded with the
// name "Tool" on the first call; it lives until the program ends.
CRubberbandToolConfiguration* GetRubberbandToolConfiguration();
