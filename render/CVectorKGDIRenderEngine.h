#pragma once
// The render engine that draws the object model into a drawing context (CKGdiContext): paint
// set-up from the world's style table, the drawing operation of each shape kind, gradient and
// pattern brushes, and the measuring passes that answer bounds and hit tests through a
// measuring context. An element with a filter or a group opacity below 1 is drawn off-screen
// over its filter region, run through a filter executor and blended back (FilterRendering.cpp).

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "kgdi/CKGdiContext.h"
#include "platform/memory/KMemoryManager.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/filter/FilterEffects.h"
#include "svgdecode/text/GlyphLayout.h"

#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

class CDC;
class CKFilterExecutor;
class CShapeBoundsCache;
class CVectorNodeCollection;
class VFilterOutputReceiver;
class VIVectorGradient;
class VIVectorObject;
class VIVectorFillPattern;
class VIVectorProperty;

class CVectorKGDIRenderEngine : public VVectorRenderEngine, public VFeImageSource {
 public:
  // A world and a context in the default pixel format, both owned.
  CVectorKGDIRenderEngine();
  // The caller's world and context, each owned only when its flag says so (engines made inside
  // a render, such as pattern tiles).
  CVectorKGDIRenderEngine(CVectorKelmWorld* pWorld, bool bOwnsWorld, CKGdiContext* pContext, bool bOwnsContext);
  ~CVectorKGDIRenderEngine() override;

  int Render(VIVectorRender* pObject, bool bEnable) override;
  int Draw(VIVectorRender* pObject) override { return Render(pObject, true); }
  // Collects the drawn bounds through a measuring context; with styles (nFlags not 0) the
  // stroke widens them; with kBoundsPainted a filtered element counts its whole filter region,
  // where its filter puts out every pixel. False when the bounds have neither width nor height.
  bool GetBounds(VIVectorRender* pObject, CKRect& rect, int nFlags) override;
  // Tests the 2 x 2 device square around the rounded point.
  bool HitTest(VIVectorRender* pObject, const CKPoint& point) override;
  // That square.
  static CKRect HitSquare(const CKPoint& point);
  // Outline mode: renders with no paint set-up and nothing off-screen, each drawing operation
  // drawing the element's node outline on the outline DC instead of pixels (nothing without
  // one); nOption shows the nodes of paths, polylines, lines and rectangles. Answers Render's
  // result.
  int RenderWithMode(VIVectorRender* pObject, int nOption) override;
  // False while outline mode draws: shapes then put no markers into the context.
  bool IsDrawingPass() override { return !m_bOutline; }
  // A plain shape (rect, circle, ellipse, line, polyline, polygon, path) with no filter, no
  // markers and no drawn children, whose geometry widened by its stroke's widest reach lies
  // clear of the surface's clip: told from its geometry, own transform and the style table
  // alone, before any paint is set up, so a render of a small area of a large drawing costs
  // little per shape outside it.
  // With a bounds cache set, what the test found of each shape is kept there and read back in
  // later renders, so that it reads no geometry or style of a shape whose facts still hold.
  bool CanSkipElement(VIVectorObject* pElement) override;
  // The same test of a plain shape against the hit square of a test at the point, as the
  // shape's own hit test would measure it; with a bounds cache set, read from and kept there as
  // a render does.
  bool CanSkipHitTest(VIVectorObject* pElement, const CKPoint& point) override;
  // The cache the skip test reads and fills (null: none; not owned).
  void SetBoundsCache(CShapeBoundsCache* pCache) { m_pBoundsCache = pCache; }

  int DrawLine(VIVectorLine* pLine) override;
  int DrawEllipse(VIVectorEllipse* pEllipse) override;
  int DrawRect(VIVectorRect* pRect) override;
  int DrawPathData(VIVectorDValue* pPath) override;
  int DrawPoints(VIVectorPointsValue* pPoints, bool bClosed) override;
  // Text, tspan and tref with the current style's font (TextDrawing.cpp).
  int DrawText(VIVectorText* pText) override;
  int DrawTref(VIVectorTref* pTref) override;
  int DrawTspan(VIVectorTspan* pTspan) override;
  int DrawRasterImage(VIVectorRasterImage* pImage) override;

  // Sets fill, stroke, line style and fill rule from the style table; pattern tiles made for
  // the fill and stroke are handed out in the four handles, which the caller frees. Answers 0.
  int SetupPaint(VIVectorRender* pObject, const SVectorStyleTable& table, HGLOBAL* phStroke,
                 HGLOBAL* phStrokeAlpha, HGLOBAL* phFill, HGLOBAL* phFillAlpha);
  int MakeGradientBrush(VIVectorRender* pObject, VIVectorGradient* pGradient, bool bStroke);
  int MakePatternBrush(VIVectorRender* pObject, VIVectorFillPattern* pPattern, HGLOBAL* phColour,
                       HGLOBAL* phAlpha, bool bStroke);

  // Renders the object into the context sized to rect (white first unless bKeepBackground),
  // with the inherited style and parent transform of the object; hands out a DIB of the pixels
  // over white when phBitmap is given. Answers the object's render result. With pClip, only
  // that part of rect is drawn (and made white).
  int RenderObjectInRect(const CKRect& rect, VIVectorObject* pObject, bool bKeepBackground, HGLOBAL* phBitmap,
                         const RECT* pClip = nullptr);
  // Renders the object's preview into rect, fitted to it when bFit is set.
  int RenderPreviewInRect(const CKRect& rect, VIVectorObject* pObject, HGLOBAL* phBitmap, bool bFit);

  // Adds the filter's primitives (null: none) and, for an opacity below 1, the opacity step to
  // the executor; feImage children come back through AddFeImage. With the filtered element,
  // primitive subregions and lights in bounding-box units measure against its box. Answers 0.
  int RenderWithFilter(CKFilterExecutor* pExecutor, VIVectorObject* pFilter, double dOpacity,
                       VIVectorRender* pObject = nullptr);
  // The filter region of the object in the coordinates of the drawing surface; 0, or 101 for a
  // filter without an object.
  int GetFilterRegion(VIVectorObject* pFilter, VIVectorRender* pObject, CKRect& rect);
  // Runs the executor over the source context's pixels, with the target's pixels under the
  // region as the background, and writes the result back into the source.
  void ApplyFilterExecutor(CKFilterExecutor* pExecutor, CKGdiContext& source, const RECT& region,
                           CKGdiContext& target, int nMode);
  // Adds an image primitive for the element an feImage names, drawn by DrawFeImages once the
  // filter's pixels are placed; a missing reference, an outside file, or a reference to an
  // element being rendered (the filtered element or an ancestor) adds nothing.
  void AddFeImage(CKFilterExecutor& executor, VIVectorObject* pFeImage) override;
  // Draws the elements of the image primitives added since the last call where they stand in
  // the current user space, over the device rectangle at dFactor pixels per device pixel (the
  // filter's own pixels), and hands each picture to its primitive.
  void DrawFeImages(CKFilterExecutor& executor, const RECT& area, double dFactor);
  // The whole surface of which the renders draw a part (a printed page drawn band by band), in
  // the coordinates of the context's surface; null: each render is whole. An element drawn
  // off-screen runs its filter for all it shows of the frame alike, at one resolution and on one
  // pixel grid, so that the parts put together give the pixels of one render. (Whatever the
  // frame, the filter reads its input past the part's edges as far as the effect reaches.)
  void SetRenderFrame(const RECT* pFrame) {
    m_bFramed = pFrame != nullptr;
    if (pFrame) m_frame = *pFrame;
  }
  // Handed to every filter executor the engine runs (null: none).
  void SetFilterOutputReceiver(VFilterOutputReceiver* pReceiver) { m_pFilterReceiver = pReceiver; }

  bool IsVisible() const;
  // Context cap and join codes for a stroke-linecap or stroke-linejoin keyword code.
  static int MapLineStyle(int nCode);
  static CKPoint MapFromBoundingBox(double x, double y, const CKRect& box);

  // Draws a node outline in exclusive-or mode on the outline DC under the world's current
  // transform, with the nodes shown as bShowNodes says; bShowHandles is passed to the list's
  // Draw. A list of more than kDenseOutlineMinimum nodes that has more nodes than its box shows
  // device pixels, or whose segments on the device are longer together than that, is drawn as
  // that box, without nodes. Answers 0 (nothing drawn without an outline DC).
  static constexpr int kDenseOutlineMinimum = 64;
  int DrawNodeOutline(CVectorNodeCollection* pNodes, bool bShowHandles, bool bShowNodes);
  // Where outline mode draws (not owned); null draws nothing.
  void SetOutlineDC(CDC* pDC) { m_pOutlineDC = pDC; }
  CDC* GetOutlineDC() const { return m_pOutlineDC; }

  CKGdiContext* GetContext() const { return m_pContext; }
  void SetShowHidden(bool bShow) { m_bShowHidden = bShow; }

  // The drawing geometry of the rectangle or ellipse the skip test last read and did not skip
  // (its interface pointer, box and corner radii): its drawing operation, which follows before
  // the render of that shape ends, reads it from here.
  struct STestedShape {
    const void* pShape = nullptr;
    CKRect box;
    double rx = 0, ry = 0;
  };

 private:
  // An element drawn off-screen: the executor, the local context that stands in for the target
  // during the element's drawing, and the region both cover.
  struct SOffscreen {
    CKFilterExecutor* pExecutor = nullptr;
    std::unique_ptr<CKGdiContext> local;
    CKGdiContext* pTarget = nullptr;
    RECT region{};
    bool bFiltered = false;
  };
  enum EDrawPath { kDrawStraight, kDrawOffscreen, kDrawNothing };
  // The path of the element about to be drawn; off-screen it swaps in the local context.
  EDrawPath BeginOffscreen(VIVectorRender* pObject, SOffscreen& offscreen);
  // In a measure of the painted extent: a filtered element's filter region drawn into the
  // measuring context in its stead; false for an element without a filter.
  bool MeasureFilterRegion(VIVectorRender* pObject);
  // Puts the target back and, when the element drew (nResult 0), runs the filter and blends the
  // local pixels into the target; after a failure only a filtered element's pixels, unfiltered.
  void EndOffscreen(SOffscreen& offscreen, int nResult);

  void PrepareTarget(const CKRect& rect, VIVectorObject* pObject, SVectorStyleTable& saved, bool bKeepBackground,
                     bool& bPushed, const RECT* pClip = nullptr);
  void FinishTarget(const CKRect& rect, const SVectorStyleTable& saved, bool bPushed, HGLOBAL* phBitmap);
  // Fill (bStroke false) or stroke from one paint slot; false when nothing paints.
  bool SetupOnePaint(VIVectorRender* pObject, const SVectorStyleTable& table, bool bStroke, HGLOBAL* phColour,
                     HGLOBAL* phAlpha);
  void SetupDashes(const SVectorStyleTable& table);
  // The part of the painted element's area in its user space that the surface's clip can show.
  CKRect VisibleUserArea(VIVectorRender* pObject, bool bStroke);
  // Fills and/or strokes a path as the paint slots choose.
  void PaintPath(VPathIterator* pIterator);
  // Outline mode of text and images: the rectangle from left, top to right, bottom, closed.
  int DrawBoxOutline(const CKRect& box);
  // True when a shape whose geometry lies inside the user-space box can reach neither the hit
  // square of a hit test nor, on a pixel surface, the surface's clip, with its fill or with its
  // stroke (the stroke widens the box by its half width times the larger of the miter limit
  // and the cap's reach): the shape then needs no path, as it would paint nothing. A render
  // of a small area of a large drawing so skips the shapes outside it.
  bool MissesHitSquare(const CKRect& box) const;
  // The hit square of a running hit test, else a pixel surface's clip (device units); false
  // when the render shows no bounded area (measures, outlines).
  bool GetShownArea(CKRect& area) const;
  // Outline mode of text: the element's own bounds (with styles) as a box.
  int DrawBoundsOutline(VIVectorObject* pElement);
  // What the skip test needs of a plain shape: its geometry box in user space and its transform
  // joined to the current one (false for any other element; bMarkable: it takes markers), and
  // its stroke's reach in user units with the pen key's factors (caps, and the miter limit of an
  // element without its own; false when its filter or markers forbid the skip).
  bool GetPlainGeometry(VIVectorObject* pElement, CKRect& box, CKMatrix3x3& total, bool& bMarkable);
  bool GetSkipReach(VIVectorObject* pElement, bool bMarkable, const double penKey[2], double& dReach);
  // True when the element is a plain shape whose widened extent, in the stack's space, maps
  // (through the surface bounds' offset and scale) clear of the device area; the facts come
  // from the bounds cache where it holds them, and what is found afresh is kept there.
  bool LiesClearOf(VIVectorObject* pElement, const CKRect& area, const double penKey[2], const RECT& bounds,
                   double dScale);

  bool m_bOwnsContext;
  CKGdiContext* m_pContext;
  const SVectorStyleTable* m_pStyles = nullptr;
  bool m_bPaint = true;
  bool m_bShowHidden = false;
  bool m_bMeasuring = false;
  bool m_bPaintedExtent = false;  // a measure of all that is painted (kBoundsPainted)
  // The hit square (device units) and the measuring context of a running HitTest.
  const CKRect* m_pHitRect = nullptr;
  const CKGdiContext* m_pHitContext = nullptr;
  VFilterOutputReceiver* m_pFilterReceiver = nullptr;  // not owned
  bool m_bFramed = false;
  RECT m_frame{0, 0, 0, 0};
  CDC* m_pOutlineDC = nullptr;  // not owned
  CShapeBoundsCache* m_pBoundsCache = nullptr;  // not owned
  // Forgotten when a render of any element ends and at every skip test.
  STestedShape m_tested;
  bool m_bOutline = false;
  bool m_bOutlineOption = false;
  // Image primitives waiting for their pictures: the node id and the element to draw.
  struct SFeImage {
    int nId;
    TComPtr<VIVectorObject> target;
  };
  std::vector<SFeImage> m_feImages;

  // Draws the glyphs of one run with the context's font.
  void DrawRunGlyphs(VIVectorObject* pRun, const STextLayout& layout);
  // DrawTspan, DrawTref and an a inside a text: the run's glyphs with its own font.
  int DrawRun(VIVectorObject* pRun);
  // The element's font (a text's record, or a tspan's and tref's, from the current style) at
  // its font size, set on the context.
  CKGdiFontRef SelectElementFont(VIVectorObject* pElement, bool bText);
  std::unordered_map<std::string, CKGdiFontRef> m_textFonts;
  // The glyphs of a text and of the tspans and trefs in it, laid out together: a text is laid
  // out once for itself and its runs; the layout holds until a text is drawn again or the
  // outermost Render ends.
  STextLayout m_textLayout;
  int m_nRenderDepth = 0;
};

// Makes CVectorKGDIRenderEngine objects.
class CVectorKGDIRenderEngineFactory : public VVectorRenderEngineFactory {
 public:
  VVectorRenderEngine* CreateEngine() override;
};

// Installs a CVectorKGDIRenderEngineFactory as the default and current render-engine factory;
// called once after KStartObjectModel. Answers 0, or the out-of-memory code.
int KStartRenderEngine();
