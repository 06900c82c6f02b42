#pragma once
// The filter executor: runs one filter effect over a rendered image. A caller adds the
// primitives one after another (each an effect record with its result name and input names),
// asks how far the effect reaches (MapRect) and at which resolution it can afford to run
// (ChooseResolution), then hands the rendered image and the background behind it to Execute,
// which replaces the image by the filtered one. Built once per rendering of a filtered
// element and destroyed after it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/CKRect.h"
#include "platform/CString.h"
#include "raster/filter/CKFilterGraph.h"

class CKEffectRecord;

// Told about every named result after a run (the filter-effect editor's previews).
class VFilterOutputReceiver {
 public:
  // The result's image (null when it has none), name and id; false stops the notification.
  virtual bool ReceiveOutput(CRowIterator* pImage, const CString& strName, int nId) = 0;

 protected:
  ~VFilterOutputReceiver() = default;
};

class CKFilterExecutor {
 public:
  CKFilterExecutor();
  virtual ~CKFilterExecutor() = default;
  CKFilterExecutor(const CKFilterExecutor&) = delete;
  CKFilterExecutor& operator=(const CKFilterExecutor&) = delete;

  // Pixels per user unit at which the filter runs; values not above 0 are ignored.
  virtual void SetResolutionScale(double dScale);
  // The user-space point at the source image's top-left corner (0, 0 by default); operators
  // that place things in user space (lights) measure from it.
  void SetUserOrigin(double dX, double dY) {
    m_dOriginX = dX;
    m_dOriginY = dY;
  }
  // 1 (the default) converts the colours to linear light around the run; any other value
  // converts nothing. Answers the previous value.
  virtual int SetColorInterpolation(int nMode);
  int GetColorInterpolation() const { return m_nColorInterpolation; }
  // Builds the record's operator at once and adds it under the result name. An empty or null
  // input means the previous result (SourceGraphic for the first primitive); other names are
  // looked up without regard to case among the standard inputs and the results added so far,
  // the latest first. 0; 101 for an unknown name (nothing added, no id used); 102 when the
  // record gives no operator.
  virtual int AddPrimitive(const CKEffectRecord* pRecord, const char* pszResult, const char* pszIn,
                           const char* pszIn2);
  // The subregion of the primitives added from now on: x, y, width and height in user units,
  // bits 0 to 3 of nGiven telling which are given (0: none, the default subregion).
  void SetPrimitiveSubregion(const double xywh[4], unsigned nGiven) {
    for (int i = 0; i < 4; ++i) m_subregion[i] = xywh[i];
    m_nSubregionGiven = nGiven;
  }
  // The rectangle the effect reaches from rcIn; 0, or 101 when the graph cannot be linked.
  virtual int MapRect(SKRECT& rcOut, const SKRECT& rcIn);
  // The graph's estimated run time in seconds for an output of nWidth x nHeight pixels.
  virtual double EstimateCost(int nWidth, int nHeight);
  // 1, lowered by steps of 0.75 while the estimate is 1 second or more and the factor is above
  // 0.125; the smallest answer is 0.75^8.
  virtual double ChooseResolution(int nWidth, int nHeight);
  virtual void SetListener(VFilterOutputReceiver* pListener);
  // Runs the graph with the source as SourceGraphic and the background (or null) as
  // BackgroundImage and writes the result into the source. 0, or the failure's code with the
  // source unchanged.
  virtual int Execute(CRowIterator& source, CRowIterator* pBackground, int nUnused);
  virtual void NotifyListener();

  CKFilterGraph& GetGraph() { return m_graph; }
  double GetResolutionScale() const { return m_dResolutionScale; }

 private:
  // The id of a name: -9 for none, the latest match otherwise; false when nothing matches.
  bool ResolveName(const char* pszName, int& nId) const;
  void AddResultName(const char* pszName, int nId);

  int m_nNextId = 1;
  std::vector<int> m_resultIds;  // parallel to m_resultNames
  std::vector<CString> m_resultNames;
  std::unordered_map<std::string, int> m_latestIds;  // each lower-cased name's latest id
  double m_dResolutionScale = 1.0;
  double m_dOriginX = 0.0, m_dOriginY = 0.0;
  double m_subregion[4] = {0.0, 0.0, 0.0, 0.0};
  unsigned m_nSubregionGiven = 0;
  CKFilterGraph m_graph;
  int m_nColorInterpolation = 1;
  VFilterOutputReceiver* m_pListener = nullptr;  // not owned
};

// Converts the colour of every pixel through a curve (such as GetSrgbToLinearTable); alpha
// passes unchanged. Premultiplied pixels are converted as straight colour and premultiplied
// again, so that colour never exceeds alpha. dst becomes an image of src's size and format.
int ConvertColorCurve(CRowIterator& dst, CRowIterator& src, const std::uint8_t* pCurve);

// A new executor, or null when out of memory.
CKFilterExecutor* CreateFilterExecutor();
// Deletes the executor; null is allowed.
void DestroyFilterExecutor(CKFilterExecutor* pExecutor);
