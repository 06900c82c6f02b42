#include "raster/filter/CKFilterGraph.h"

#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/KDRect.h"
#include "geometry/KRect.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"

namespace {

// The nodes reachable from pOutput through their inputs, every node after all of its
// consumers (the output first). Iterative, so long chains cannot exhaust the stack.
std::vector<CKFilterNode*> ConsumersFirst(CKFilterNode* pOutput) {
  std::vector<CKFilterNode*> postOrder;
  std::unordered_set<const CKFilterNode*> seen;
  std::vector<std::pair<CKFilterNode*, int>> stack{{pOutput, 0}};
  seen.insert(pOutput);
  while (!stack.empty()) {
    auto& [pNode, nNext] = stack.back();
    CKFilterNode* pInput = nNext == 0 ? pNode->m_pLeft : nNext == 1 ? pNode->m_pRight : nullptr;
    if (nNext < 2) {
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

void CKFilterGraph::DeleteNode(CKFilterNode* pNode) {
  if (pNode->m_bOwnsOperator) delete pNode->m_pOp;
  delete pNode->m_pImage;
  delete pNode;
}

// Nodes and links
// ===============

CKFilterNode* CKFilterGraph::FindNode(int nId, bool bCreate) {
  const auto found = m_nodes.find(nId);
  if (found != m_nodes.end()) return found->second;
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

void CKFilterGraph::AddNode(CKFilterNode* pNode) {
  if (!pNode) return;
  pNode->m_bKeepImage = m_bKeepImages;
  pNode->m_pNext = nullptr;
  CKFilterNode*& pIndexed = m_nodes[pNode->m_nId];
  CKFilterNode* pOld = pIndexed;
  pIndexed = pNode;
  m_bLinked = false;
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
  if (pNode->m_nId >= 0) m_nOutputId = pNode->m_nId;
}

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
      if (s == kDone) continue;
      s = kOnPath;
      path.emplace_back(pInput, 0);
    }
  }
  return false;
}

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
      ++p->m_pLeft->m_nUseCount;
    }
    if (p->m_nRightId != keInputNone) {
      p->m_pRight = FindNode(p->m_nRightId, true);
      if (!p->m_pRight) return false;
      ++p->m_pRight->m_nUseCount;
    }
  }
  m_pOutputNode = FindNode(m_nOutputId, false);
  if (!m_pOutputNode) return false;
  if (HasCycle()) return false;
  m_bLinked = true;
  return true;
}

CRowIterator* CKFilterGraph::FindResultImage(int nId) {
  CKFilterNode* p = FindNode(nId, false);
  return p ? p->m_pImage : nullptr;
}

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

double CKFilterGraph::EstimateCost(int nWidth, int nHeight, const double scale[2]) {
  if (!m_pOutputNode) return 0.0;
  std::unordered_map<const CKFilterNode*, double> paths;
  paths[m_pOutputNode] = 1.0;
  double dCost = 0.0;
  for (CKFilterNode* p : ConsumersFirst(m_pOutputNode)) {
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
  if (!pInput) return;
  if (--pInput->m_nUseCount > 0) return;
  if (pInput->m_bKeepImage || pConsumer->m_bKeepImage) return;
  delete pInput->m_pImage;
  pInput->m_pImage = nullptr;
}

int CKFilterGraph::Evaluate(CKFilterNode* pTarget, const CKImageOpContext& graphContext, CRowIterator** ppImage) {
  // Depth first with an explicit stack: a node runs once both of its inputs have images.
  std::vector<CKFilterNode*> stack{pTarget};
  while (!stack.empty()) {
    CKFilterNode* p = stack.back();
    if (p->m_pImage) {
      stack.pop_back();
      continue;
    }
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
    SKRECT fractions;
    p->m_pOp->GetSubregion(fractions);
    KRectFromFractions(context.m_rcSubregion, context.m_rcFilter, fractions);
    context.m_pInput1 = p->m_pLeft ? p->m_pLeft->m_pImage : nullptr;
    context.m_pInput2 = p->m_pRight ? p->m_pRight->m_pImage : nullptr;
    p->m_pImage = new (std::nothrow) CRowIterator;
    if (!p->m_pImage) return KMakeError(kResultOutOfMemory);
    const RECT& f = context.m_rcFilter;
    int nResult = p->m_pImage->Create(f.right - f.left, f.bottom - f.top, keFormatBGRA);
    if (nResult != kResultOk) return nResult;
    context.m_pOutput = p->m_pImage;
    nResult = p->m_pOp->Run(context);
    ReleaseInput(p->m_pLeft, p);
    ReleaseInput(p->m_pRight, p);
    if (nResult != kResultOk) return nResult;
    stack.pop_back();
  }
  *ppImage = pTarget->m_pImage;
  return kResultOk;
}

int CKFilterGraph::PrepareStandardInputs(const CKImageOpContext& context, const RECT& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const RECT whole = {0, 0, w, h};
  for (int nId = keInputSourceGraphic; nId >= keInputBackgroundAlpha; --nId) {
    const bool bSource = nId == keInputSourceGraphic || nId == keInputSourceAlpha;
    CKFilterNode* pNode = FindNode(nId, bSource && m_bEvaluateAll);
    if (!pNode || pNode->m_pImage) continue;
    CRowIterator* pFrom = bSource ? context.m_pInput1 : context.m_pInput2;
    if (!pFrom) return KMakeError(kResultBadArgument);
    CRowIterator* pImage = new (std::nothrow) CRowIterator;
    if (!pImage) return KMakeError(kResultOutOfMemory);
    pNode->m_pImage = pImage;
    pNode->m_bOwnsOperator = true;
    pNode->m_bKeepImage = m_bKeepImages;
    const bool bFourBytes = pFrom->GetFormat() == keFormatBGRA || pFrom->GetFormat() == keFormatBGRxA;
    if (nId == keInputSourceGraphic && bFourBytes) {
      // Copied and made straight in one pass.
      int nResult = pImage->Create(w, h, keFormatBGRA);
      if (nResult != kResultOk) return nResult;
      if (!CopyImageRect(*pImage, whole, *pFrom, r)) return KMakeError(kResultBadArgument);
      continue;
    }
    int nResult = pImage->Create(w, h, pFrom->GetFormat());
    if (nResult != kResultOk) return nResult;
    if (!CopyImageRect(*pImage, whole, *pFrom, r)) return KMakeError(kResultBadArgument);
    if (nId == keInputSourceGraphic || !bFourBytes) {
      // The source graphic is made straight; other formats are converted rather than relabelled.
      nResult = ConvertImageFormat(*pImage, keFormatBGRA);
      if (nResult != kResultOk) return nResult;
    } else {
      pImage->Reset(keFormatBGRA);
    }
    if (nId == keInputSourceAlpha || nId == keInputBackgroundAlpha) KeepAlphaOnly(*pImage);
  }
  return kResultOk;
}

int CKFilterGraph::Apply(CKImageOpContext& context) {
  // A run starts from nothing: images of an earlier run are dropped and the consumers counted
  // again.
  for (CKFilterNode* p = m_pFirst; p; p = p->m_pNext) {
    delete p->m_pImage;
    p->m_pImage = nullptr;
  }
  m_bLinked = false;
  if (!Link()) return KMakeError(kResultBadArgument);
  if (!context.m_pOutput) return KMakeError(kResultBadArgument);
  if (!context.m_pInput1) return KMakeError(kResultMissingInput);
  RECT r;
  GetWorkRect(r, *context.m_pInput1, &context.m_rcSubregion);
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
      if (!p->m_pImage && p->m_pOp) Evaluate(p, context, &pIgnored);
    }
  }
  // Where the result covers the whole source, nothing of the source is left to copy.
  CRowIterator& input = *context.m_pInput1;
  const KPixelFormat nFormat = input.GetFormat();
  const bool bWhole = r.left == 0 && r.top == 0 && r.right == input.GetWidth() && r.bottom == input.GetHeight() &&
                      (nFormat == keFormatBGRA || nFormat == keFormatBGRxA);
  nResult = bWhole ? context.m_pOutput->Create(input.GetWidth(), input.GetHeight(), nFormat)
                   : context.m_pOutput->CreateCopy(input);
  if (nResult != kResultOk) return nResult;
  const RECT whole = {0, 0, r.right - r.left, r.bottom - r.top};
  if (!CopyImageRect(*context.m_pOutput, r, *pResult, whole)) return KMakeError(kResultBadArgument);
  return kResultOk;
}
