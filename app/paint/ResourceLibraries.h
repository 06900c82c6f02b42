#pragma once
// The three resource libraries, one instance each for the whole program. Each reads the data
// folder's Gradients/, Patterns/ or Shapes/ (shipped, never written), then its own folder: the
// profile value ExternalData/Gradients, /Patterns or /PresetShapes when set, else that name
// under the user directory. Writes (the own file, rewrites after a removal) go only there.

#include "app/paint/ResourceCache.h"

// Gradients: SVG files (and ".kgd"/".grd" files when loaded with their patterns) whose
// top-level elements are gradients; the own file is "UserGradients.svg". Equal gradients are
// those with equal stops, whatever their kind.
class CGradientCache : public VResourceCache {
 public:
  ~CGradientCache() override;
  int AddFromDocument(VIVectorObject* pDocumentRoot) override;
  int IndexOf(VIVectorObject* pElement) override;
  CString GetFolder() override;
  CString GetDataFolder() override;
  CString GetOwnFileName() override { return CString("UserGradients.svg"); }
  // The name when no gradient of the library has it (ignoring case), else the first of
  // "name_2", "name_3", ... that none has.
  CString FreeName(const CString& strName);
  // The patterns the paint styles load with: "*.svg", "*.kgd", "*.grd".
  static const std::vector<CString>& LoadPatterns();
};

// Patterns: the top-level elements of the SVG files; no own file (an added pattern is listed
// only in memory).
class CPatternCache2 : public VResourceCache {
 public:
  ~CPatternCache2() override;
  int AddFromDocument(VIVectorObject* pDocumentRoot) override;
  CString GetFolder() override;
  CString GetDataFolder() override;
};

// Preset shapes: the top-level elements of the SVG files; the own file is "PresetShapes.svg".
class CPresetShapeCache : public VResourceCache {
 public:
  ~CPresetShapeCache() override;
  CString GetFolder() override;
  CString GetDataFolder() override;
  CString GetOwnFileName() override { return CString("PresetShapes.svg"); }
};

// Each library is made at its first use and lasts until the static objects go; the application
// makes all of them before itself, so that they outlive it.
CGradientCache& GetGradientCache();
CPatternCache2& GetPatternCache();
CPresetShapeCache& GetPresetShapeCache();
