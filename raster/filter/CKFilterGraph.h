#pragma once
// The graph of a filter's primitives: nodes in insertion order, each an operator with the ids
// of its in and in2 inputs, linked lazily, checked for cycles and evaluated from the output
// node backwards. The graph is itself an operator of one input (the source image). Ids: 1, 2,
// ... the primitives; -1 SourceGraphic, -2 SourceAlpha, -3 BackgroundImage, -4
// BackgroundAlpha, -5 FillPaint, -6 StrokePaint (never available); -9 no input.

#include <cstdint>
#include <unordered_map>

#include "raster/filter/CKImageOp.h"

enum KFilterInputId : int {
  keInputSourceGraphic = -1,
  keInputSourceAlpha = -2,
  keInputBackgroundImage = -3,
  keInputBackgroundAlpha = -4,
  keInputFillPaint = -5,
  keInputStrokePaint = -6,
  keInputNone = -9,
};

struct CKFilterNode {
  bool m_bOwnsOperator = true;
  bool m_bKeepImage = false;
  int m_nId = keInputNone;
  int m_nLeftId = keInputNone;   // in
  int m_nRightId = keInputNone;  // in2
  int m_nUseCount = 0;           // consumers still to run
  CKImageOp* m_pOp = nullptr;    // null for the standard inputs
  CKFilterNode* m_pNext = nullptr;
  CKFilterNode* m_pLeft = nullptr;
  CKFilterNode* m_pRight = nullptr;
  CRowIterator* m_pImage = nullptr;  // owned
  // The primitive's x, y, width and height in user units; bits 0 to 3 of m_nSubregionGiven
  // tell which of them are given (the others default to the union of the inputs' subregions,
  // or to the filter rectangle for a tile, a primitive without inputs or one with a standard
  // input).
  double m_subregion[4] = {0.0, 0.0, 0.0, 0.0};
  unsigned m_nSubregionGiven = 0;
  RECT m_rcSubregion{};  // in pixels of the filter rectangle, set when the node runs
  bool m_bLinearImage = false;  // the image's colour is in linear light
  CRowIterator* m_pSrgbImage = nullptr;  // owned; a standard input's image before conversion
};

class CKFilterGraph final : public CKImageOp {
 public:
  CKFilterGraph() : CKImageOp(keOpFilterGraph) {}
  ~CKFilterGraph() override;

  // Takes the node over. A node of an existing id replaces that node in place (its operator
  // and the images of its consumers' chain go); otherwise it is appended and, for a primitive
  // id, becomes the output. Either way the graph links again before its next use.
  void AddNode(CKFilterNode* pNode);
  // The first node of the id; with bCreate, a standard input -1 to -4 is made when absent.
  CKFilterNode* FindNode(int nId, bool bCreate);
  // Resolves every node's inputs and the output node, refuses cycles; false on failure.
  bool Link();
  // The image of the id's node, or null.
  CRowIterator* FindResultImage(int nId);
  bool SetKeepImages(bool bKeep);
  bool SetEvaluateAll(bool bAll);
  // For a run in linear light (the run's inputs converted there): the source and background
  // before the conversion (not owned; null for a run in sRGB). Operators that only move pixels
  // (offset, tile) read these instead, so a result made of moved source pixels never passes
  // through 8-bit linear light; an operator that mixes colours gets such pixels converted.
  void SetSrgbInputs(CRowIterator* pSource, CRowIterator* pBackground) {
    m_pSrgbSource = pSource;
    m_pSrgbBackground = pBackground;
  }
  // Whether the last run's result is in linear light (false for a result of moved sRGB pixels).
  bool IsResultLinear() const { return m_pOutputNode && m_pOutputNode->m_bLinearImage; }
  int GetOutputId() const { return m_nOutputId; }

  // Links first; false when linking fails. The union of what every operator on a path to the
  // output makes of the rectangle.
  bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) override;
  // The sum of the operators' estimates over the output's inputs, a node reached along k
  // paths counted k times; 0 before the graph is linked.
  double EstimateCost(int nWidth, int nHeight, const double scale[2]) override;
  int GetInputCount() const override { return 1; }
  // Runs the graph on input1 (source) and input2 (background, may be null); the output is a
  // copy of the source with the result laid in over the work rectangle.
  int Apply(CKImageOpContext& context) override;

 private:
  void DeleteNode(CKFilterNode* pNode);
  void FreeConsumerImages(int nId);
  // Whether any node's inputs lead back to it.
  bool HasCycle() const;
  int PrepareStandardInputs(const CKImageOpContext& context, const RECT& rcSource);
  // A standard input's image of the id, made from pFrom's pixels under r; null on failure.
  static CRowIterator* MakeStandardImage(int nId, CRowIterator& from, const RECT& r, int& nResult);
  // The image a pixel-moving operator reads of the input: a standard input's sRGB image in a
  // linear run (made on first use), else the input's image.
  CRowIterator* UnconvertedImage(CKFilterNode& input, const CKImageOpContext& context);
  int Evaluate(CKFilterNode* pNode, const CKImageOpContext& context, CRowIterator** ppImage);
  // The node's subregion in pixels of the filter rectangle, from its inputs' subregions.
  static RECT PixelSubregion(const CKFilterNode& node, const CKImageOpContext& context);
  void ReleaseInput(CKFilterNode* pInput, const CKFilterNode* pConsumer);

  bool m_bLinked = false;
  CKFilterNode* m_pFirst = nullptr;
  CKFilterNode* m_pLast = nullptr;
  CKFilterNode* m_pOutputNode = nullptr;
  std::unordered_map<int, CKFilterNode*> m_nodes;  // by id
  int m_nOutputId = keInputNone;
  bool m_bKeepImages = false;
  bool m_bEvaluateAll = false;
  CRowIterator* m_pSrgbSource = nullptr;
  CRowIterator* m_pSrgbBackground = nullptr;
  RECT m_rcSource{};  // the run's work rectangle of the source
};
