/*
 * Turns each drag behaviour into one integer and back, and moves eight of them between memory and
 * the profile. The constructor fills in defaults, then Load overlays what the profile holds. An
 * editing round runs Snapshot, changes through GetEntry, then Save to write the differences or
 * Restore to undo them. Comparison, snapshot and storage all use the packed form, so a new setting
 * has to fit into Pack and Unpack to be noticed or kept.
 */
#include "app/tools/CRubberbandToolConfiguration.h"

#include "platform/settings/Repository.h"

namespace {

constexpr double kAngles[] = {5, 10, 15, 20, 30, 45, 60, 90};

// Drag origin, box shape, alignment of each entry; every entry starts at 15 degrees.
constexpr int kDefaults[CRubberbandToolConfiguration::kEntryCount][3] = {
    {CRubberbandToolConfig::kCornerToCorner, CRubberbandToolConfig::kRectangle, CRubberbandToolConfig::kAxisAligned},
    {CRubberbandToolConfig::kCornerToCorner, CRubberbandToolConfig::kSquare, CRubberbandToolConfig::kAxisAligned},
    {CRubberbandToolConfig::kCentreToCorner, CRubberbandToolConfig::kRectangle, CRubberbandToolConfig::kAxisAligned},
    {CRubberbandToolConfig::kCentreToCorner, CRubberbandToolConfig::kSquare, CRubberbandToolConfig::kAxisAligned},
    {CRubberbandToolConfig::kCentreToCorner, CRubberbandToolConfig::kSquare, CRubberbandToolConfig::kFreeRotation},
    {CRubberbandToolConfig::kCentreToCorner, CRubberbandToolConfig::kSquare, CRubberbandToolConfig::kConstrainedRotation},
    {CRubberbandToolConfig::kCornerToCorner, CRubberbandToolConfig::kSquare, CRubberbandToolConfig::kFreeRotation},
    {CRubberbandToolConfig::kCornerToCorner, CRubberbandToolConfig::kSquare, CRubberbandToolConfig::kConstrainedRotation},
};

}  // namespace

void CRubberbandToolConfig::Init(int nDragOrigin, int nBoxShape, int nAlignment, int nAngleIndex) {
  m_nDragOrigin = nDragOrigin;
  m_nBoxShape = nBoxShape;
  m_nAlignment = nAlignment;
  m_nAngleIndex = nAngleIndex;
  m_dAngleStep = AngleOfIndex(nAngleIndex);
}

// The bound 8 is the length of kAngles and also sets the 0x80000 limit in Unpack (8 << 16), so the
// three change together.
double CRubberbandToolConfig::AngleOfIndex(int nIndex) {
  return nIndex >= 0 && nIndex < 8 ? kAngles[nIndex] : 15.0;
}

// Masks keep an oversized field from spilling into its neighbour. Corner to corner, rectangle,
// axis aligned with index 2 gives 0x10 | 0x20000 = 0x20010.
int CRubberbandToolConfig::Pack() const {
  const unsigned n = (static_cast<unsigned>(m_nDragOrigin) & 0xFu) | ((static_cast<unsigned>(m_nBoxShape) & 0xFu) << 4) |
                     ((static_cast<unsigned>(m_nAlignment) & 0xFFu) << 8) | (static_cast<unsigned>(m_nAngleIndex) << 16);
  return static_cast<int>(n);
}

// Works unsigned so that a negative stored value shifts in zeros and yields an index from 32768 to
// 65535, stepping by 15 degrees. The four fields cover all 32 bits, so Pack gives back the same
// number even for values outside the enums.
void CRubberbandToolConfig::Unpack(int nPacked) {
  const unsigned n = static_cast<unsigned>(nPacked);
  m_nDragOrigin = static_cast<int>(n & 0xFu);
  m_nBoxShape = static_cast<int>((n >> 4) & 0xFu);
  m_nAlignment = static_cast<int>((n >> 8) & 0xFFu);
  m_nAngleIndex = static_cast<int>(n >> 16);
  m_dAngleStep = n < 0x80000u ? AngleOfIndex(m_nAngleIndex) : 15.0;
}

CRubberbandToolConfiguration::CRubberbandToolConfiguration() { SetDefaults(); }

// Changes only the entries; the name, the snapshot and the profile stay as they are.
void CRubberbandToolConfiguration::SetDefaults() {
  for (int i = 0; i < kEntryCount; ++i) GetEntry(i).Init(kDefaults[i][0], kDefaults[i][1], kDefaults[i][2], 2);
}

// Bit 2 of the index picks the button and the low two bits the modifier, matching EntryIndex: 6
// gives "RightButtonCtrlModifier". Reordering kModifiers would attach stored values to other key
// combinations.
std::string CRubberbandToolConfiguration::GetValueName(int nIndex) {
  static const char* const kModifiers[] = {"NoModifier", "ShiftModifier", "CtrlModifier", "ShiftAndCtrlModifier"};
  return std::string(nIndex < 4 ? "LeftButton" : "RightButton") + kModifiers[nIndex & 3];
}

// The name is set first because GetSection builds on it; null gives the section "Rubberbanding".
void CRubberbandToolConfiguration::Load(const char* pszName) {
  m_strName = pszName ? pszName : "";
  CRepository& registry = GetRegistry();
  const std::string strSection = GetSection();
  for (int i = 0; i < kEntryCount; ++i) {
    const int nCurrent = GetEntry(i).Pack();
    const int nStored = registry.ReadInt(strSection.c_str(), GetValueName(i).c_str(), nCurrent);
    if (nStored != nCurrent) GetEntry(i).Unpack(nStored);
  }
}

// The array is allocated once and overwritten by later calls.
void CRubberbandToolConfiguration::Snapshot() {
  if (!m_pSnapshot) m_pSnapshot = std::make_unique<std::array<int, kEntryCount>>();
  for (int i = 0; i < kEntryCount; ++i) (*m_pSnapshot)[static_cast<std::size_t>(i)] = GetEntry(i).Pack();
}

// The snapshot survives, so Restore can be repeated.
void CRubberbandToolConfiguration::Restore() {
  if (!m_pSnapshot) return;
  for (int i = 0; i < kEntryCount; ++i) GetEntry(i).Unpack((*m_pSnapshot)[static_cast<std::size_t>(i)]);
}

// Compares with the snapshot, not with the profile, and leaves the snapshot unchanged.
void CRubberbandToolConfiguration::Save() {
  if (!m_pSnapshot) return;
  CRepository& registry = GetRegistry();
  const std::string strSection = GetSection();
  for (int i = 0; i < kEntryCount; ++i) {
    const int nPacked = GetEntry(i).Pack();
    if (nPacked != (*m_pSnapshot)[static_cast<std::size_t>(i)])
      registry.WriteInt(strSection.c_str(), GetValueName(i).c_str(), nPacked);
  }
}

// The lambda runs once, on the first call, so the profile is read before any caller gets the
// pointer. The object is static: callers must not delete it.
CRubberbandToolConfiguration* GetRubberbandToolConfiguration() {
  static CRubberbandToolConfiguration* const s_pConfiguration = [] {
    static CRubberbandToolConfiguration configuration;
    configuration.Load("Tool");
    return &configuration;
  }();
  return s_pConfiguration;
}
