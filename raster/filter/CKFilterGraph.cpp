/*
 * Evaluates a graph of image operators whose nodes name their inputs by id. Link turns the ids
 * into pointers, creates the standard input nodes that are referred to, counts each node's
 * consumers and refuses cycles; the other steps build on that. Apply cuts the standard inputs out
 * of the caller's images, evaluates the output node after everything it depends on, and copies the
 * result into the output image. Nodes own their images, and the consumer counts decide when an
 * intermediate one can be freed. In a linear-light run each node also records whether its image is
 * linear, so that pixels which are only moved skip the conversion.
 */
#include "raster/filter/CKFilterGraph.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/KDRect.h"
#include "geometry/KRect.h"
#include "pixel/PixelFormat.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"
#include "raster/filter/CKFilterExecutor.h"

namespace {

// The nodes reachable from pOutput through their inputs, every node after all of its
// consumers (the output first). Iterative, so long chains cannot exhaust the stack.
std::vector<CKFilterNode*> ConsumersFirst(CKFilterNode* pOutput) {
  // Reversing a depth-first post-order gives the wanted order. If 3 reads 2 and 1, and 2 reads 1,
  // nodes finish as 1, 2, 3 and the answer is 3, 2, 1, so node 1 comes after both of its
  // consumers.
  std::vector<CKFilterNode*> postOrder;
  std::unordered_set<const CKFilterNode*> seen;
  std::vector<std::pair<CKFilterNode*, int>> stack{{pOutput, 0}};
  seen.insert(pOutput);
  while (!stack.empty()) {
    auto& [pNode, nNext] = stack.back();
    CKFilterNode* pInput = nNext == 0 ? pNode->m_pLeft : nNext == 1 ? pNode->m_pRight : nullptr;
    if (nNext < 2) {
      // Advanced before push_back, which may move the stack's elements and leave nNext dangling.
      ++nNext;
      if (pInput && seen.insert(pInput).second) stack.push_back({pInput, 0});
      continue;
    }
    postOrder.push_back(pNode);
    stack.pop_back();
  }
  return std::vector<CKFilterNode*>(postOrder.rbegin(), postOrder.rend());
}

}  // namespace

CKFilterGraph::~CKFilterGraph() {
  for (CKFilterNode* p = m_pFirst; p;) {
    CKFilterNode* pNext = p->m_pNext;
    DeleteNode(p);
    p = pNext;
  }
}

// Does not take the node out of the list or the id index; the caller has to have done so, or be
// destroying the whole graph. An operator that is not owned is left alone.
void CKFilterGraph::DeleteNode(CKFilterNode* pNode) {
  if (pNode->m_bOwnsOperator) delete pNode->m_pOp;
  delete pNode->m_pImage;
  delete pNode->m_pSrgbImage;
  delete pNode;
}

// Nodes and links
// ===============

CKFilterNode* CKFilterGraph::FindNode(int nId, bool bCreate) {
  const auto found = m_nodes.find(nId);
  if (found != m_nodes.end()) return found->second;
  // Only the standard inputs from keInputBackgroundAlpha up to keInputSourceGraphic are made on
  // demand; any other id must have been added before.
  if (!bCreate || nId > keInputSourceGraphic || nId < keInputBackgroundAlpha) return nullptr;
  CKFilterNode* pNode = new (std::nothrow) CKFilterNode;
  if (!pNode) return nullptr;
  pNode->m_nId = nId;
  pNode->m_pOp = nullptr;
  AddNode(pNode);
  return pNode;
}

void CKFilterGraph::FreeConsumerImages(int nId) {
  // Follows, from the id, the first consumer of each id; a step limit guards against cycles.
  int nSteps = 0;
  for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) ++nSteps;
  int nCurrent = nId;
  while (nSteps-- > 0) {
    CKFilterNode* pConsumer = nullptr;
    for (CKFilterNode* p = m_pFirst; p && !pConsumer; p = p->m_pNext) {
      if (p->m_nId == nCurrent) {
        delete p->m_pImage;
        p->m_pImage = nullptr;
      }
    }
    for (CKFilterNode* p = m_pFirst; p && !pConsumer; p = p->m_pNext)
      if (p->m_nLeftId == nCurrent || p->m_nRightId == nCurrent) pConsumer = p;
    if (!pConsumer) break;
    nCurrent = pConsumer->m_nId;
  }
}

// Takes ownership of the node. Any change to the list invalidates the links, so the next Link has
// to rebuild them.
void CKFilterGraph::AddNode(CKFilterNode* pNode) {
  if (!pNode) return;
  pNode->m_bKeepImage = m_bKeepImages;
  pNode->m_pNext = nullptr;
  CKFilterNode*& pIndexed = m_nodes[pNode->m_nId];
  CKFilterNode* pOld = pIndexed;
  pIndexed = pNode;
  m_bLinked = false;
  // A node whose id already exists takes over the old one's place in the list, including its role
  // as last or output node. Images computed further along from the old node are dropped before it
  // is deleted.
  if (pOld) {
    CKFilterNode* pBefore = nullptr;
    for (CKFilterNode* p = m_pFirst; p != pOld; p = p->m_pNext) pBefore = p;
    pNode->m_pNext = pOld->m_pNext;
    (pBefore ? pBefore->m_pNext : m_pFirst) = pNode;
    if (m_pLast == pOld) m_pLast = pNode;
    if (m_pOutputNode == pOld) m_pOutputNode = pNode;
    FreeConsumerImages(pOld->m_nId);
    DeleteNode(pOld);
    return;
  }
  (m_pLast ? m_pLast->m_pNext : m_pFirst) = pNode;
  m_pLast = pNode;
  m_pOutputNode = nullptr;
  // The node added last becomes the output, except for negative ids, so a standard input appended
  // during linking does not displace the last primitive.
  if (pNode->m_nId >= 0) m_nOutputId = pNode->m_nId;
}

// Needs the input pointers that Link has just set. It starts from every node in the list, so a
// cycle the output does not reach is found as well.
bool CKFilterGraph::HasCycle() const {
  // Depth first over the inputs, each node entered once: an input still on the path closes a
  // cycle.
  enum : char { kNew = 0, kOnPath = 1, kDone = 2 };
  std::unordered_map<const CKFilterNode*, char> state;
  std::vector<std::pair<const CKFilterNode*, int>> path;  // node, inputs already taken
  for (const CKFilterNode* pRoot = m_pFirst; pRoot; pRoot = pRoot->m_pNext) {
    if (state[pRoot] != kNew) continue;
    state[pRoot] = kOnPath;
    path.emplace_back(pRoot, 0);
    while (!path.empty()) {
      auto& [p, nTaken] = path.back();
      const CKFilterNode* pInput = nullptr;
      while (!pInput && nTaken < 2) pInput = nTaken++ == 0 ? p->m_pLeft : p->m_pRight;
      if (!pInput) {
        state[p] = kDone;
        path.pop_back();
        continue;
      }
      char& s = state[pInput];
      if (s == kOnPath) return true;
      // A finished input was searched through another path and leads to no cycle; skipping it
      // keeps the work proportional to the number of nodes.
      if (s == kDone) continue;
      s = kOnPath;
      path.emplace_back(pInput, 0);
    }
  }
  return false;
}

// After a failure m_bLinked stays false, so the next call starts over from cleared pointers and
// counts.
bool CKFilterGraph::Link() {
  if (m_bLinked) return true;
  for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) {
    p->m_nUseCount = 0;
    p->m_pLeft = p->m_pRight = nullptr;
  }
  // Standard inputs created while linking are appended and visited too; they have no inputs.
  for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) {
    if (p->m_nLeftId != keInputNone) {
      p->m_pLeft = FindNode(p->m_nLeftId, true);
      if (!p->m_pLeft) return false;
      // Counts uses rather than distinct consumers: a node that is both inputs of the same
      // consumer gets 2, which matches the two ReleaseInput calls in Evaluate.
      ++p->m_pLeft->m_nUseCount;
    }
    if (p->m_nRightId != keInputNone) {
      p->m_pRight = FindNode(p->m_nRightId, true);
      if (!p->m_pRight) return false;
      ++p->m_pRight->m_nUseCount;
    }
  }
  // Looked up only now, because appending a standard input in the loop above resets m_pOutputNode.
  m_pOutputNode = FindNode(m_nOutputId, false);
  if (!m_pOutputNode) return false;
  if (HasCycle()) return false;
  m_bLinked = true;
  return true;
}

// The image stays the node's property. Null means an unknown id, a node not evaluated, or an image
// already freed after its last consumer.
CRowIterator* CKFilterGraph::FindResultImage(int nId) {
  CKFilterNode* p = FindNode(nId, false);
  return p ? p->m_pImage : nullptr;
}

// Nodes already in the list are updated here, later ones in AddNode. Turning it off frees nothing
// by itself; images still held go at the next run.
bool CKFilterGraph::SetKeepImages(bool bKeep) {
  const bool bOld = m_bKeepImages;
  m_bKeepImages = bKeep;
  for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) p->m_bKeepImage = bKeep;
  return bOld;
}

bool CKFilterGraph::SetEvaluateAll(bool bAll) {
  const bool bOld = m_bEvaluateAll;
  m_bEvaluateAll = bAll;
  return bOld;
}

// Reach and cost
// ==============

bool CKFilterGraph::MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) {
  if (!Link()) return false;
  // Each node maps the union of what its consumers hand it and hands the result to its
  // inputs; the answer is the union over all nodes. For operators that move or grow a
  // rectangle this equals the union over every path, without walking each path.
  std::unordered_map<const CKFilterNode*, SKRECT> arriving;
  arriving[m_pOutputNode] = in;
  bool bFirst = true;
  for (CKFilterNode* p : ConsumersFirst(m_pOutputNode)) {
    // All consumers have been visited by now, so this rectangle is complete. It is copied because
    // adding to the map below must not disturb it.
    const SKRECT here = arriving[p];
    SKRECT mapped = here;
    if (p->m_pOp && !p->m_pOp->MapRect(mapped, here, scale)) return false;
    if (bFirst) out = mapped;
    else KDRectUnion(out, out, mapped);
    bFirst = false;
    for (CKFilterNode* pInput : {p->m_pLeft, p->m_pRight}) {
      if (!pInput) continue;
      auto it = arriving.find(pInput);
      if (it == arriving.end()) arriving[pInput] = mapped;
      else KDRectUnion(it->second, it->second, mapped);
    }
  }
  return true;
}

// Answers 0 while no output node is known, that is, after a node was added and before the next
// Link.
double CKFilterGraph::EstimateCost(int nWidth, int nHeight, const double scale[2]) {
  if (!m_pOutputNode) return 0.0;
  std::unordered_map<const CKFilterNode*, double> paths;
  paths[m_pOutputNode] = 1.0;
  double dCost = 0.0;
  for (CKFilterNode* p : ConsumersFirst(m_pOutputNode)) {
    // The number of paths from the output to this node, by which its cost is multiplied. A node
    // feeding both inputs of the output operator has k = 2 and counts twice.
    const double k = paths[p];
    if (p->m_pOp) dCost += k * p->m_pOp->EstimateCost(nWidth, nHeight, scale);
    for (CKFilterNode* pInput : {p->m_pLeft, p->m_pRight})
      if (pInput) paths[pInput] += k;
  }
  return dCost;
}

// Running
// =======

void CKFilterGraph::ReleaseInput(CKFilterNode* pInput, const CKFilterNode* pConsumer) {
  // Called once for each input of a node that has run. The image goes with the last use, unless
  // the input or its consumer is marked to keep images.
  if (!pInput) return;
  if (--pInput->m_nUseCount > 0) return;
  if (pInput->m_bKeepImage || pConsumer->m_bKeepImage) return;
  delete pInput->m_pImage;
  pInput->m_pImage = nullptr;
}

namespace {

// Makes every pixel of the image outside the rectangle transparent.
void ClearOutside(CRowIterator& image, const RECT& r) {
  // The rectangle must lie within the image, which PixelSubregion's clamping ensures. With a width
  // of 10, left 2, right 7 and 4 bytes per pixel, a row inside it loses bytes 0 to 7 and 28 to 39.
  const int w = image.GetWidth(), bytes = KFormatBytesPerPixel(image.GetFormat());
  if (bytes <= 0) return;
  for (int y = 0; y < image.GetHeight(); ++y) {
    std::uint8_t* p = nullptr;
    if (image.GetRow(&p, y) != kResultOk) continue;
    if (y < r.top || y >= r.bottom || r.left >= r.right) {
      std::memset(p, 0, static_cast<std::size_t>(w) * bytes);
    } else {
      std::memset(p, 0, static_cast<std::size_t>(r.left) * bytes);
      std::memset(p + static_cast<std::size_t>(r.right) * bytes, 0, static_cast<std::size_t>(w - r.right) * bytes);
    }
    image.ReleaseRow(y);
  }
}

}  // namespace

RECT CKFilterGraph::PixelSubregion(const CKFilterNode& node, const CKImageOpContext& context) {
  // The result is in pixels relative to the filter rectangle's top-left corner. The inputs'
  // m_rcSubregion must already be set, which holds because Evaluate runs inputs first.
  const RECT& f = context.m_rcFilter;
  const RECT whole{0, 0, f.right - f.left, f.bottom - f.top};
  RECT d = whole;
  const CKFilterNode* pLeft = node.m_pLeft;
  const CKFilterNode* pRight = node.m_pRight;
  // Tile grows its input to the whole region by default, like the primitives that take a
  // standard input or none.
  const bool bTile = node.m_pOp && node.m_pOp->GetKind() == keOpTile;
  // By default a primitive covers the union of its inputs' subregions, but only if every input
  // comes from an operator. A standard input has no operator, and one is enough to give the whole
  // region.
  if (!bTile && pLeft && pLeft->m_pOp && (!pRight || pRight->m_pOp)) {
    d = pLeft->m_rcSubregion;
    if (pRight) {
      RECT both;
      // UnionRect reports failure when both rectangles are empty; d then stays empty.
      if (UnionRect(&both, &d, &pRight->m_rcSubregion)) d = both;
    }
  }
  if (node.m_nSubregionGiven == 0) return d;
  const double k = context.m_dScale;
  // Values not given keep the default: giving only x moves the rectangle and leaves its width.
  // With scale 2 and origin 10, x = 15 and width = 20 become left 10 and width 40, so the right
  // edge is at 50.
  double left = d.left, top = d.top, width = d.right - d.left, height = d.bottom - d.top;
  if (node.m_nSubregionGiven & 1) left = (node.m_subregion[0] - context.m_dOriginX) * k;
  if (node.m_nSubregionGiven & 2) top = (node.m_subregion[1] - context.m_dOriginY) * k;
  if (node.m_nSubregionGiven & 4) width = node.m_subregion[2] * k;
  if (node.m_nSubregionGiven & 8) height = node.m_subregion[3] * k;
  // Within the filter rectangle; a subregion of no area (or a nonsensical one) is empty.
  auto clamp = [](double v, LONG hi) {
    // Written so that NaN also becomes 0. Large values are caught before the cast, where they
    // could overflow a LONG.
    if (!(v > 0.0)) return LONG{0};
    return v >= hi ? hi : static_cast<LONG>(std::nearbyint(v));
  };
  // The far edges are computed from the unclamped left and top, so a rectangle hanging over the
  // border is cut rather than shifted: left -10 with width 40 gives 0 to 30.
  RECT r{clamp(left, whole.right), clamp(top, whole.bottom), clamp(left + width, whole.right),
         clamp(top + height, whole.bottom)};
  if (!(width > 0.0) || !(height > 0.0) || r.right <= r.left || r.bottom <= r.top) SetRect(&r, 0, 0, 0, 0);
  return r;
}

int CKFilterGraph::Evaluate(CKFilterNode* pTarget, const CKImageOpContext& graphContext, CRowIterator** ppImage) {
  // Depth first with an explicit stack: a node runs once both of its inputs have images.
  std::vector<CKFilterNode*> stack{pTarget};
  // A node stays on the stack while its inputs are pushed one at a time, and is looked at again
  // once they have images. Nodes that already have an image are not run again, so a shared input
  // is computed once while its image is held.
  while (!stack.empty()) {
    CKFilterNode* p = stack.back();
    if (p->m_pImage) {
      stack.pop_back();
      continue;
    }
    // A node without an operator is a standard input; it cannot be computed here and must have
    // been filled by PrepareStandardInputs.
    if (!p->m_pOp) return KMakeError(kResultBadArgument);
    if (p->m_pLeft && !p->m_pLeft->m_pImage) {
      stack.push_back(p->m_pLeft);
      continue;
    }
    if (p->m_pRight && !p->m_pRight->m_pImage) {
      stack.push_back(p->m_pRight);
      continue;
    }
    CKImageOpContext context;
    context.m_rcBounds = graphContext.m_rcBounds;
    context.m_rcFilter = graphContext.m_rcFilter;
    context.m_dScale = graphContext.m_dScale;
    context.m_dOriginX = graphContext.m_dOriginX;
    context.m_dOriginY = graphContext.m_dOriginY;
    p->m_rcSubregion = PixelSubregion(*p, graphContext);
    context.m_rcSubregion = p->m_rcSubregion;
    if (p->m_pLeft) context.m_rcInputSubregion = p->m_pLeft->m_rcSubregion;
    context.m_pInput1 = p->m_pLeft ? p->m_pLeft->m_pImage : nullptr;
    context.m_pInput2 = p->m_pRight ? p->m_pRight->m_pImage : nullptr;
    // In a linear run, an operator that only moves pixels takes them as they are (a standard
    // input before its conversion) and its result keeps their colour space; one that mixes
    // colours gets pixels still in sRGB converted to linear light.
    const bool bLinearRun = m_pSrgbSource != nullptr;
    const KImageOpKind kind = p->m_pOp->GetKind();
    const bool bMovesOnly = kind == keOpOffset || kind == keOpTile;
    // Holds converted inputs for this operator only, and must live until Run returns. The input
    // nodes keep their own sRGB images, which another moving operator may still want.
    CRowIterator linear[2];
    if (bLinearRun && bMovesOnly && p->m_pLeft) {
      context.m_pInput1 = UnconvertedImage(*p->m_pLeft, graphContext);
      if (!context.m_pInput1) return KMakeError(kResultOutOfMemory);
      // A standard input is taken unconverted, so the result counts as sRGB; otherwise the result
      // has whatever colour space the input node's image has.
      p->m_bLinearImage = p->m_pLeft->m_pOp && p->m_pLeft->m_bLinearImage;
    } else if (bLinearRun) {
      CKFilterNode* inputs[2] = {p->m_pLeft, p->m_pRight};
      CRowIterator** images[2] = {&context.m_pInput1, &context.m_pInput2};
      for (int i = 0; i < 2; ++i) {
        // Inputs already in linear light are used directly; converting them again would darken
        // them.
        if (!inputs[i] || !inputs[i]->m_pImage || inputs[i]->m_bLinearImage) continue;
        const int nConverted = ConvertColorCurve(linear[i], *inputs[i]->m_pImage, GetSrgbToLinearTable());
        if (nConverted != kResultOk) return nConverted;
        *images[i] = &linear[i];
      }
      p->m_bLinearImage = true;
    } else {
      p->m_bLinearImage = false;
    }
    p->m_pImage = new (std::nothrow) CRowIterator;
    if (!p->m_pImage) return KMakeError(kResultOutOfMemory);
    const RECT& f = context.m_rcFilter;
    // Every intermediate image has the size of the filter rectangle and the same format, so
    // operators can combine them pixel by pixel.
    int nResult = p->m_pImage->Create(f.right - f.left, f.bottom - f.top, keFormatBGRA);
    if (nResult != kResultOk) return nResult;
    context.m_pOutput = p->m_pImage;
    nResult = p->m_pOp->Run(context);
    // A primitive paints its subregion only; an empty one paints nothing.
    const RECT& s = p->m_rcSubregion;
    const RECT& out = context.m_rcFilter;
    if (nResult == kResultOk && (s.left > 0 || s.top > 0 || s.right < out.right - out.left ||
                                 s.bottom < out.bottom - out.top || s.right <= s.left))
      ClearOutside(*p->m_pImage, s);
    // Released whether or not the operator succeeded, so the consumer counts stay in step with the
    // nodes that have run.
    ReleaseInput(p->m_pLeft, p);
    ReleaseInput(p->m_pRight, p);
    if (nResult != kResultOk) return nResult;
    stack.pop_back();
  }
  *ppImage = pTarget->m_pImage;
  return kResultOk;
}

// Cuts rectangle r out of the caller's image into a new one with its corner at 0, 0. The caller
// owns the answer; on null, nResult holds the reason. That is why nResult is set to an error
// before each step that can fail.
CRowIterator* CKFilterGraph::MakeStandardImage(int nId, CRowIterator& from, const RECT& r, int& nResult) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const RECT whole = {0, 0, w, h};
  std::unique_ptr<CRowIterator> pImage(new (std::nothrow) CRowIterator);
  nResult = KMakeError(kResultOutOfMemory);
  if (!pImage) return nullptr;
  const bool bFourBytes = from.GetFormat() == keFormatBGRA || from.GetFormat() == keFormatBGRxA;
  if (nId == keInputSourceGraphic && bFourBytes) {
    // Copied and made straight in one pass.
    nResult = pImage->Create(w, h, keFormatBGRA);
    if (nResult != kResultOk) return nullptr;
    nResult = KMakeError(kResultBadArgument);
    if (!CopyImageRect(*pImage, whole, from, r)) return nullptr;
    nResult = kResultOk;
    return pImage.release();
  }
  nResult = pImage->Create(w, h, from.GetFormat());
  if (nResult != kResultOk) return nullptr;
  nResult = KMakeError(kResultBadArgument);
  if (!CopyImageRect(*pImage, whole, from, r)) return nullptr;
  if (nId == keInputSourceGraphic || !bFourBytes) {
    // The source graphic is made straight; other formats are converted rather than relabelled.
    nResult = ConvertImageFormat(*pImage, keFormatBGRA);
    if (nResult != kResultOk) return nullptr;
  } else {
    // The background and the alpha inputs only have their format label changed here; the pixel
    // values are not recalculated.
    pImage->Reset(keFormatBGRA);
  }
  if (nId == keInputSourceAlpha || nId == keInputBackgroundAlpha) KeepAlphaOnly(*pImage);
  nResult = kResultOk;
  return pImage.release();
}

int CKFilterGraph::PrepareStandardInputs(const CKImageOpContext& context, const RECT& r) {
  const RECT whole = {0, 0, r.right - r.left, r.bottom - r.top};
  // Counts down, since the source graphic has the highest of these ids.
  for (int nId = keInputSourceGraphic; nId >= keInputBackgroundAlpha; --nId) {
    const bool bSource = nId == keInputSourceGraphic || nId == keInputSourceAlpha;
    // Inputs that no primitive names are skipped, except that the two source inputs are created
    // when every result is wanted. Creating one resets the output node, which Apply then looks up
    // again.
    CKFilterNode* pNode = FindNode(nId, bSource && m_bEvaluateAll);
    if (!pNode || pNode->m_pImage) continue;
    CRowIterator* pFrom = bSource ? context.m_pInput1 : context.m_pInput2;
    // A primitive that names a background input makes the run fail when the caller gave no
    // background.
    if (!pFrom) return KMakeError(kResultBadArgument);
    int nResult = kResultOk;
    pNode->m_pImage = MakeStandardImage(nId, *pFrom, r, nResult);
    if (!pNode->m_pImage) return nResult;
    pNode->m_rcSubregion = whole;
    // In a linear run the images in the context were converted beforehand, so what is cut from
    // them is linear too.
    pNode->m_bLinearImage = m_pSrgbSource != nullptr;
    pNode->m_bOwnsOperator = true;
    pNode->m_bKeepImage = m_bKeepImages;
  }
  return kResultOk;
}

CRowIterator* CKFilterGraph::UnconvertedImage(CKFilterNode& input, const CKImageOpContext&) {
  // Operator results have no second version, and outside a linear run the image was never
  // converted; in both cases the node's own image is the answer.
  if (input.m_pOp || !m_pSrgbSource) return input.m_pImage;
  if (input.m_pSrgbImage) return input.m_pSrgbImage;
  const bool bSource = input.m_nId == keInputSourceGraphic || input.m_nId == keInputSourceAlpha;
  CRowIterator* pFrom = bSource ? m_pSrgbSource : m_pSrgbBackground;
  if (!pFrom) return input.m_pImage;
  int nResult = kResultOk;
  // Made on first use and kept on the node for further moving operators. It uses the same
  // rectangle as the converted image, so both line up.
  input.m_pSrgbImage = MakeStandardImage(input.m_nId, *pFrom, m_rcSource, nResult);
  return input.m_pSrgbImage;
}

int CKFilterGraph::Apply(CKImageOpContext& context) {
  // A run starts from nothing: images of an earlier run are dropped and the consumers counted
  // again.
  for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) {
    delete p->m_pImage;
    p->m_pImage = nullptr;
    delete p->m_pSrgbImage;
    p->m_pSrgbImage = nullptr;
  }
  // Forces a recount even if no node changed, because ReleaseInput counted the uses down during
  // the previous run.
  m_bLinked = false;
  if (!Link()) return KMakeError(kResultBadArgument);
  if (!context.m_pOutput) return KMakeError(kResultBadArgument);
  if (!context.m_pInput1) return KMakeError(kResultMissingInput);
  RECT r;
  GetWorkRect(r, *context.m_pInput1, &context.m_rcSubregion);
  // Remembered for UnconvertedImage, which may cut from the sRGB originals later in the run.
  m_rcSource = r;
  int nResult = PrepareStandardInputs(context, r);
  if (nResult != kResultOk) return nResult;
  if (!m_pOutputNode) m_pOutputNode = FindNode(m_nOutputId, false);
  if (!m_pOutputNode) return KMakeError(kResultBadArgument);
  CRowIterator* pResult = nullptr;
  nResult = Evaluate(m_pOutputNode, context, &pResult);
  if (nResult != kResultOk) return nResult;
  if (m_bEvaluateAll) {
    // Every result is wanted (previews); one that fails stays without an image.
    for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) {
      CRowIterator* pIgnored = nullptr;
      // The result code is ignored on purpose: the output is already computed, and a failing side
      // branch must not spoil it.
      if (!p->m_pImage && p->m_pOp) Evaluate(p, context, &pIgnored);
    }
  }
  // Where the result covers the whole source, nothing of the source is left to copy; what is
  // left is copied in the result's colour space.
  const bool bSrgbResult = m_pSrgbSource && !m_pOutputNode->m_bLinearImage;
  CRowIterator& input = bSrgbResult ? *m_pSrgbSource : *context.m_pInput1;
  const KPixelFormat nFormat = input.GetFormat();
  const bool bWhole = r.left == 0 && r.top == 0 && r.right == input.GetWidth() && r.bottom == input.GetHeight() &&
                      (nFormat == keFormatBGRA || nFormat == keFormatBGRxA);
  // An image that will be overwritten completely is only allocated; otherwise the output starts as
  // a copy of the input, so pixels outside r keep their original values.
  nResult = bWhole ? context.m_pOutput->Create(input.GetWidth(), input.GetHeight(), nFormat)
                   : context.m_pOutput->CreateCopy(input);
  if (nResult != kResultOk) return nResult;
  const RECT whole = {0, 0, r.right - r.left, r.bottom - r.top};
  // Moves the result from its own coordinates, starting at 0, 0, back to r in the output image.
  if (!CopyImageRect(*context.m_pOutput, r, *pResult, whole)) return KMakeError(kResultBadArgument);
  return kResultOk;
}
