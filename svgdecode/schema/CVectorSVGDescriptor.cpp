/*
 * Answers from static tables what an SVG document may contain: the children of an element type,
 * its own attributes and shared attribute groups, the attributes it must have, and the kind of
 * value an attribute holds. Lists come first, then row tables tying an element type or attribute
 * id to its lists, then the searches with an index that makes repeats cheap, and last the
 * overrides that call them. No lengths are stored, so a list is read up to its end marker. Many
 * lists serve several element types, and a change to one reaches all its users.
 */
#include "svgdecode/schema/CVectorSVGDescriptor.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace {

// Ties an element type to one list of ints. The child table and the required-attribute table both
// use this shape, so whether pList holds element types or attribute ids depends on the table the
// row sits in.
struct STypeListRow {
  int nType;
  // Ends with kTypeListEnd in the child table and with kAttrListEnd in the required table. It is
  // null only in the closing row.
  const int* pList;
};

// Keeps both halves of an element's attributes in one row, so one lookup serves GetAttributeList
// and GetAttributeGroups. The full set is the own list plus the groups: rect has 10 own entries
// and 44 from its six groups, 54 in all, with xml:space counted twice.
struct SAttributeRow {
  int nType;
  // A type with no attributes of its own points at a list that holds just kAttrListEnd, not at
  // null.
  const int* pOwn;
  // Ends with a null pointer, while the int lists it points to end with kAttrListEnd; a walk over
  // both levels needs both tests.
  const int* const* ppGroups;
};

// First of two steps to a kind: this row is found by attribute id, and whoever receives pPairs
// then picks the pair for the element type at hand.
struct SAttributeKindRow {
  int nAttributeId;
  const SAttributeKindPair* pPairs;
};

// A list shared by several element types is named after the first of them.
// Allowed children by element type; kTypeCharacterData first means the element takes text.
const int s_aChildrenSvg[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeDefs, kTypePath, kTypeText, kTypeRect, kTypeCircle,
    kTypeEllipse, kTypeLine, kTypePolyline, kTypePolygon, kTypeUse, kTypeImage, kTypeSvg, kTypeG,
    kTypeView, kTypeSwitch, kTypeA, kTypeAltGlyphDef, kTypeScript, kTypeStyle, kTypeSymbol,
    kTypeMarker, kTypeClipPath, kTypeMask, kTypeLinearGradient, kTypeRadialGradient, kTypePattern,
    kTypeFilter, kTypeCursor, kTypeFont, kTypeAnimate, kTypeSet, kTypeAnimateMotion,
    kTypeAnimateColor, kTypeAnimateTransform, kTypeColorProfile, kTypeFontFace, kTypeListEnd};
// Holds the same types as s_aChildrenSvg with character data put in front. The two lists are
// separate copies, so a child type added to one has to be added to the other to keep them in step.
const int s_aChildrenA[] = {
    kTypeCharacterData, kTypeDesc, kTypeTitle, kTypeMetadata, kTypeDefs, kTypePath, kTypeText,
    kTypeRect, kTypeCircle, kTypeEllipse, kTypeLine, kTypePolyline, kTypePolygon, kTypeUse,
    kTypeImage, kTypeSvg, kTypeG, kTypeView, kTypeSwitch, kTypeA, kTypeAltGlyphDef, kTypeScript,
    kTypeStyle, kTypeSymbol, kTypeMarker, kTypeClipPath, kTypeMask, kTypeLinearGradient,
    kTypeRadialGradient, kTypePattern, kTypeFilter, kTypeCursor, kTypeFont, kTypeAnimate, kTypeSet,
    kTypeAnimateMotion, kTypeAnimateColor, kTypeAnimateTransform, kTypeColorProfile, kTypeFontFace,
    kTypeListEnd};
// Narrower than s_aChildrenSvg: shapes, text, images, the containers and animation stay, while
// gradients, filter, marker, symbol, style and the like are left out. This is the one child list
// here that names foreignObject.
const int s_aChildrenSwitch[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeDefs, kTypePath, kTypeText, kTypeRect, kTypeCircle,
    kTypeEllipse, kTypeLine, kTypePolyline, kTypePolygon, kTypeUse, kTypeImage, kTypeSvg, kTypeG,
    kTypeSwitch, kTypeA, kTypeForeignObject, kTypeAnimate, kTypeSet, kTypeAnimateMotion,
    kTypeAnimateColor, kTypeAnimateTransform, kTypeListEnd};
// The document node takes nothing but svg, so the root element of an SVG document has to be svg.
const int s_aChildrenSvgDocument[] = {kTypeSvg, kTypeListEnd};
// Text and nothing else. Besides altGlyph this serves desc, title, metadata, script, style and
// foreignObject, so no element is a listed child of any of these.
const int s_aChildrenAltGlyph[] = {kTypeCharacterData, kTypeListEnd};
// Text is the one parent whose list names textPath. It also takes animateMotion and
// animateTransform, which the tspan list leaves out.
const int s_aChildrenText[] = {
    kTypeCharacterData, kTypeDesc, kTypeTitle, kTypeMetadata, kTypeTspan, kTypeTref, kTypeTextPath,
    kTypeAltGlyph, kTypeA, kTypeAnimate, kTypeSet, kTypeAnimateMotion, kTypeAnimateColor,
    kTypeAnimateTransform, kTypeListEnd};
// Shared by tspan and textPath. Since textPath is not in it, a textPath can be nested neither in a
// tspan nor in another textPath, while tspan may nest in itself to any depth.
const int s_aChildrenTspan[] = {
    kTypeCharacterData, kTypeDesc, kTypeTitle, kTypeMetadata, kTypeTspan, kTypeTref, kTypeAltGlyph,
    kTypeA, kTypeAnimate, kTypeSet, kTypeAnimateColor, kTypeListEnd};
// There is no character data here: in SVG a tref shows the text of the element it refers to, so it
// has none of its own.
const int s_aChildrenTref[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeAnimate, kTypeSet, kTypeAnimateColor, kTypeListEnd};
// Descriptive elements plus the five animation elements. It serves the basic shapes and path, and
// also image and use, which draw something but hold no drawing elements as children.
const int s_aChildrenCircle[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeAnimate, kTypeSet, kTypeAnimateMotion,
    kTypeAnimateColor, kTypeAnimateTransform, kTypeListEnd};
// The clip outline is built from shapes, text and use. Neither g nor image is listed, so shapes
// cannot be grouped inside a clipPath.
const int s_aChildrenClipPath[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypePath, kTypeText, kTypeRect, kTypeCircle,
    kTypeEllipse, kTypeLine, kTypePolyline, kTypePolygon, kTypeUse, kTypeAnimate, kTypeSet,
    kTypeAnimateMotion, kTypeAnimateColor, kTypeAnimateTransform, kTypeListEnd};
// Serves both gradient types. Stops are optional as far as this list goes; it says what may
// appear, not how many.
const int s_aChildrenLinearGradient[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeStop, kTypeAnimate, kTypeSet, kTypeAnimateTransform,
    kTypeListEnd};
// Shared by stop and feFlood. Both carry a color property, stop-color and flood-color, which is
// what animateColor can act on here.
const int s_aChildrenStop[] = {kTypeAnimate, kTypeSet, kTypeAnimateColor, kTypeListEnd};
// Descriptive elements only. Animation elements use it, and so do colorProfile, cursor, mpath and
// view, which take no other children either.
const int s_aChildrenAnimate[] = {kTypeDesc, kTypeTitle, kTypeMetadata, kTypeListEnd};
// Differs from s_aChildrenAnimate by mpath alone, the child through which animateMotion can refer
// to a path instead of giving its own.
const int s_aChildrenAnimateMotion[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeMpath, kTypeListEnd};
// Holds the filter primitives with animate and set. Light sources, transfer functions and merge
// nodes are missing on purpose of structure: they belong one level down, inside the primitives
// that use them.
const int s_aChildrenFilter[] = {
    kTypeFeBlend, kTypeFeFlood, kTypeFeColorMatrix, kTypeFeComponentTransfer, kTypeFeComposite,
    kTypeFeConvolveMatrix, kTypeFeDiffuseLighting, kTypeFeDisplacementMap, kTypeFeGaussianBlur,
    kTypeFeImage, kTypeFeMerge, kTypeFeMorphology, kTypeFeOffset, kTypeFeSpecularLighting,
    kTypeFeTile, kTypeFeTurbulence, kTypeAnimate, kTypeSet, kTypeListEnd};
// The default for filter primitives and for their helper elements, such as light sources, merge
// nodes and transfer functions. Primitives that need child elements of their own have separate
// lists below.
const int s_aChildrenFeBlend[] = {kTypeAnimate, kTypeSet, kTypeListEnd};
// Just the four channel functions, with no animate or set; those go inside each function element,
// through s_aChildrenFeBlend.
const int s_aChildrenFeComponentTransfer[] = {
    kTypeFeFuncR, kTypeFeFuncG, kTypeFeFuncB, kTypeFeFuncA, kTypeListEnd};
// Takes one of the three light source types plus animation. The list cannot express that a
// lighting primitive uses a single light; it names the types that may occur.
const int s_aChildrenFeDiffuseLighting[] = {
    kTypeAnimate, kTypeSet, kTypeFeDistantLight, kTypeFePointLight, kTypeFeSpotLight,
    kTypeListEnd};
// The members of the diffuse list with animateColor added. The order of the two lists differs too,
// so compare them by content and not entry by entry.
const int s_aChildrenFeSpecularLighting[] = {
    kTypeFeDistantLight, kTypeFePointLight, kTypeFeSpotLight, kTypeAnimate, kTypeSet,
    kTypeAnimateColor, kTypeListEnd};
// Adds animateTransform to the usual pair, matching the transform attribute that feImage has in
// its own attribute list.
const int s_aChildrenFeImage[] = {kTypeAnimate, kTypeSet, kTypeAnimateTransform, kTypeListEnd};
// Inputs to a merge come as child nodes, which is why feMerge itself has no in attribute while
// feMergeNode has one.
const int s_aChildrenFeMerge[] = {kTypeFeMergeNode, kTypeListEnd};
// A font mixes its description, its glyphs and its kerning pairs as direct children. The glyph and
// missingGlyph elements then take the wide s_aChildrenSvg list, so a glyph can be drawn with
// ordinary shapes.
const int s_aChildrenFont[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeFontFace, kTypeMissingGlyph, kTypeGlyph, kTypeHkern,
    kTypeVkern, kTypeListEnd};
// Sources are wrapped in one more level: fontFace holds fontFaceSrc, which holds the uri or name
// entries.
const int s_aChildrenFontFace[] = {
    kTypeDesc, kTypeTitle, kTypeMetadata, kTypeFontFaceSrc, kTypeDefinitionSrc, kTypeListEnd};
const int s_aChildrenFontFaceSrc[] = {kTypeFontFaceUri, kTypeFontFaceName, kTypeListEnd};
// The format is a child element of the uri, not an attribute of it.
const int s_aChildrenFontFaceUri[] = {kTypeFontFaceFormat, kTypeListEnd};
// Two forms are accepted: glyphRef directly, or altGlyphItem elements that each hold their own
// glyphRef entries.
const int s_aChildrenAltGlyphDef[] = {kTypeGlyphRef, kTypeAltGlyphItem, kTypeListEnd};
const int s_aChildrenAltGlyphItem[] = {kTypeGlyphRef, kTypeListEnd};
// An empty but non-null list, for elements that are known and take no children. A type with no row
// at all yields null instead, so the two cases can be told apart.
const int s_aChildrenDefinitionSrc[] = {kTypeListEnd};
// Searched from the top, and the first row with the type wins, so each type needs exactly one row.
// The closing kTypeListEnd row is what stops the search; new rows go above it. Rows may otherwise
// stand in any order. For example rect leads to s_aChildrenCircle, which it shares with the other
// shapes.
const STypeListRow s_aChildRows[] = {
    {kTypeSvg, s_aChildrenSvg},
    {kTypeG, s_aChildrenSvg},
    {kTypeDefs, s_aChildrenSvg},
    {kTypeSymbol, s_aChildrenSvg},
    {kTypeMarker, s_aChildrenSvg},
    {kTypeMask, s_aChildrenSvg},
    {kTypePattern, s_aChildrenSvg},
    {kTypeGlyph, s_aChildrenSvg},
    {kTypeMissingGlyph, s_aChildrenSvg},
    {kTypeA, s_aChildrenA},
    {kTypeSwitch, s_aChildrenSwitch},
    {kTypeSvgDocument, s_aChildrenSvgDocument},
    {kTypeAltGlyph, s_aChildrenAltGlyph},
    {kTypeDesc, s_aChildrenAltGlyph},
    {kTypeForeignObject, s_aChildrenAltGlyph},
    {kTypeMetadata, s_aChildrenAltGlyph},
    {kTypeScript, s_aChildrenAltGlyph},
    {kTypeStyle, s_aChildrenAltGlyph},
    {kTypeTitle, s_aChildrenAltGlyph},
    {kTypeText, s_aChildrenText},
    {kTypeTspan, s_aChildrenTspan},
    {kTypeTextPath, s_aChildrenTspan},
    {kTypeTref, s_aChildrenTref},
    {kTypeCircle, s_aChildrenCircle},
    {kTypeEllipse, s_aChildrenCircle},
    {kTypeImage, s_aChildrenCircle},
    {kTypeLine, s_aChildrenCircle},
    {kTypePath, s_aChildrenCircle},
    {kTypePolygon, s_aChildrenCircle},
    {kTypePolyline, s_aChildrenCircle},
    {kTypeRect, s_aChildrenCircle},
    {kTypeUse, s_aChildrenCircle},
    {kTypeSpiral, s_aChildrenCircle},
    {kTypeSymmetricShape, s_aChildrenCircle},
    {kTypeClipPath, s_aChildrenClipPath},
    {kTypeLinearGradient, s_aChildrenLinearGradient},
    {kTypeRadialGradient, s_aChildrenLinearGradient},
    {kTypeStop, s_aChildrenStop},
    {kTypeFeFlood, s_aChildrenStop},
    {kTypeAnimate, s_aChildrenAnimate},
    {kTypeAnimateColor, s_aChildrenAnimate},
    {kTypeAnimateTransform, s_aChildrenAnimate},
    {kTypeSet, s_aChildrenAnimate},
    {kTypeColorProfile, s_aChildrenAnimate},
    {kTypeCursor, s_aChildrenAnimate},
    {kTypeMpath, s_aChildrenAnimate},
    {kTypeView, s_aChildrenAnimate},
    {kTypeAnimateMotion, s_aChildrenAnimateMotion},
    {kTypeFilter, s_aChildrenFilter},
    {kTypeFeBlend, s_aChildrenFeBlend},
    {kTypeFeColorMatrix, s_aChildrenFeBlend},
    {kTypeFeComposite, s_aChildrenFeBlend},
    {kTypeFeConvolveMatrix, s_aChildrenFeBlend},
    {kTypeFeDisplacementMap, s_aChildrenFeBlend},
    {kTypeFeDistantLight, s_aChildrenFeBlend},
    {kTypeFeFuncA, s_aChildrenFeBlend},
    {kTypeFeFuncB, s_aChildrenFeBlend},
    {kTypeFeFuncG, s_aChildrenFeBlend},
    {kTypeFeFuncR, s_aChildrenFeBlend},
    {kTypeFeGaussianBlur, s_aChildrenFeBlend},
    {kTypeFeMergeNode, s_aChildrenFeBlend},
    {kTypeFeMorphology, s_aChildrenFeBlend},
    {kTypeFeOffset, s_aChildrenFeBlend},
    {kTypeFePointLight, s_aChildrenFeBlend},
    {kTypeFeSpotLight, s_aChildrenFeBlend},
    {kTypeFeTile, s_aChildrenFeBlend},
    {kTypeFeTurbulence, s_aChildrenFeBlend},
    {kTypeFeComponentTransfer, s_aChildrenFeComponentTransfer},
    {kTypeFeDiffuseLighting, s_aChildrenFeDiffuseLighting},
    {kTypeFeSpecularLighting, s_aChildrenFeSpecularLighting},
    {kTypeFeImage, s_aChildrenFeImage},
    {kTypeFeMerge, s_aChildrenFeMerge},
    {kTypeFont, s_aChildrenFont},
    {kTypeFontFace, s_aChildrenFontFace},
    {kTypeFontFaceSrc, s_aChildrenFontFaceSrc},
    {kTypeFontFaceUri, s_aChildrenFontFaceUri},
    {kTypeAltGlyphDef, s_aChildrenAltGlyphDef},
    {kTypeAltGlyphItem, s_aChildrenAltGlyphItem},
    {kTypeDefinitionSrc, s_aChildrenDefinitionSrc},
    {kTypeFontFaceFormat, s_aChildrenDefinitionSrc},
    {kTypeFontFaceName, s_aChildrenDefinitionSrc},
    {kTypeGlyphRef, s_aChildrenDefinitionSrc},
    {kTypeHkern, s_aChildrenDefinitionSrc},
    {kTypeVkern, s_aChildrenDefinitionSrc},
    {kTypeListEnd, nullptr},
};

// Attribute groups.
const int s_aGroupCore[] = {kAttrId, kAttrXmlBase, kAttrXmlSpace, kAttrListEnd};
// The core group also has xml:space, so an element with both groups meets it twice. Code that
// combines groups must allow for repeats. Glyph does not use this group and lists xml:lang itself.
const int s_aGroupLangSpace[] = {kAttrXmlLang, kAttrXmlSpace, kAttrListEnd};
// In SVG these are the tests that decide whether an element is processed, and by which a switch
// picks its child.
const int s_aGroupConditional[] = {
    kAttrRequiredFeatures, kAttrRequiredExtensions, kAttrSystemLanguage, kAttrListEnd};
// Leaves out xlink:href, which the elements that take a reference name in their own lists or get
// from s_aGroupAnimationLink. Adding this group to an element therefore does not make it accept a
// reference.
const int s_aGroupXLink[] = {
    kAttrXmlnsXlink, kAttrXlinkType, kAttrXlinkRole, kAttrXlinkArcrole, kAttrXlinkTitle,
    kAttrXlinkShow, kAttrXlinkActuate, kAttrListEnd};
// Includes onload, so it reaches every element type that takes graphical events and not just svg.
const int s_aGroupGraphicalEvents[] = {
    kAttrOnfocusin, kAttrOnfocusout, kAttrOnactivate, kAttrOnclick, kAttrOnmousedown,
    kAttrOnmouseup, kAttrOnmouseover, kAttrOnmousemove, kAttrOnmouseout, kAttrOnload,
    kAttrListEnd};
// Used by svg alone. These go with the document as a whole, and s_apGroupsSvg adds them to the
// graphical events.
const int s_aGroupDocumentEvents[] = {
    kAttrOnunload, kAttrOnabort, kAttrOnerror, kAttrOnresize, kAttrOnscroll, kAttrOnzoom,
    kAttrListEnd};
// Events of the animation elements only; they do not get the mouse and focus events of
// s_aGroupGraphicalEvents.
const int s_aGroupAnimationEvents[] = {kAttrOnbegin, kAttrOnend, kAttrOnrepeat, kAttrListEnd};
// All three ids are also in s_aGroupGraphicsProps. Image and textPath take both groups and so list
// these properties twice.
const int s_aGroupColorProps[] = {
    kAttrColor, kAttrColorInterpolation, kAttrColorRendering, kAttrListEnd};
const int s_aGroupContainerProps[] = {kAttrEnableBackground, kAttrListEnd};
const int s_aGroupFloodProps[] = {kAttrFloodColor, kAttrFloodOpacity, kAttrListEnd};
// The id kAttrFill is also in s_aGroupAnimationTiming, where it means something else. No element
// takes both groups, and s_aKindsFill tells the two uses apart by element type.
const int s_aGroupFillStrokeProps[] = {
    kAttrFill, kAttrFillOpacity, kAttrFillRule, kAttrStroke, kAttrStrokeDasharray,
    kAttrStrokeDashoffset, kAttrStrokeLinecap, kAttrStrokeLinejoin, kAttrStrokeMiterlimit,
    kAttrStrokeOpacity, kAttrStrokeWidth, kAttrListEnd};
// Text, tspan and tref name stretch, style, variant and weight again in their own lists, so
// removing one of those here does not remove it from them.
const int s_aGroupFontProps[] = {
    kAttrFontFamily, kAttrFontSize, kAttrFontSizeAdjust, kAttrFontStretch, kAttrFontStyle,
    kAttrFontVariant, kAttrFontWeight, kAttrListEnd};
const int s_aGroupGradientProps[] = {kAttrStopColor, kAttrStopOpacity, kAttrListEnd};
// Holds clip-path, mask, filter and opacity next to the rendering hints. It contains the three
// color properties as well, so a style that lacks s_aGroupColorProps still covers them.
const int s_aGroupGraphicsProps[] = {
    kAttrClipPath, kAttrClipRule, kAttrColor, kAttrColorInterpolation, kAttrColorRendering,
    kAttrCursor, kAttrDisplay, kAttrFilter, kAttrImageRendering, kAttrMask, kAttrOpacity,
    kAttrPointerEvents, kAttrShapeRendering, kAttrTextRendering, kAttrVisibility, kAttrListEnd};
// Contributes no attribute. It fills one place in the group arrays that carry the full run of
// style properties and can be walked like any other group.
const int s_aGroupEmpty[] = {kAttrListEnd};
const int s_aGroupLightingProps[] = {kAttrLightingColor, kAttrListEnd};
// The shorthand marker comes first, followed by the three properties it stands for. Circle,
// ellipse and rect do not get this group; line, path, polyline and polygon do.
const int s_aGroupMarkerProps[] = {
    kAttrMarker, kAttrMarkerStart, kAttrMarkerMid, kAttrMarkerEnd, kAttrListEnd};
// Has no writing-mode; that one is in s_aGroupTextContentProps. An element with this group alone,
// such as tspan, does not accept it as an attribute.
const int s_aGroupTextProps[] = {
    kAttrAlignmentBaseline, kAttrBaselineShift, kAttrDirection, kAttrDominantBaseline,
    kAttrGlyphOrientationHorizontal, kAttrGlyphOrientationVertical, kAttrKerning,
    kAttrLetterSpacing, kAttrTextAnchor, kAttrTextDecoration, kAttrUnicodeBidi, kAttrWordSpacing,
    kAttrListEnd};
// Overlaps the text group in dominant-baseline and text-anchor and adds writing-mode. Text names
// both overlapping ids itself too, so it meets each of them three times.
const int s_aGroupTextContentProps[] = {
    kAttrDominantBaseline, kAttrTextAnchor, kAttrWritingMode, kAttrListEnd};
// For elements that set up a clipping area of their own, and for those whose array carries the
// whole run of style properties.
const int s_aGroupViewportProps[] = {kAttrClip, kAttrOverflow, kAttrListEnd};
// For primitives that do not name an input through an in attribute: feImage, feMerge and
// feTurbulence.
const int s_aGroupFilterPrimitiveBase[] = {
    kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrResult, kAttrListEnd};
// The base group written out again with in added. Groups do not nest, so a change to the shared
// part has to be made in both lists.
const int s_aGroupFilterPrimitiveIn[] = {
    kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrResult, kAttrIn, kAttrListEnd};
// One group for the four channel functions. It lists the parameters of every function type at
// once; which of them matter depends on the type attribute, and the schema does not check that.
const int s_aGroupTransferFunction[] = {
    kAttrType, kAttrTableValues, kAttrSlope, kAttrIntercept, kAttrAmplitude, kAttrExponent,
    kAttrOffset, kAttrListEnd};
// Just xlink:href, which in SVG names the element to animate. The remaining xlink attributes of
// s_aGroupXLink are not accepted on animation elements.
const int s_aGroupAnimationLink[] = {kAttrXlinkHref, kAttrListEnd};
// Left out of animateMotion, which animates position along a path and has no attribute to name.
const int s_aGroupAnimationAttributeTarget[] = {
    kAttrAttributeName, kAttrAttributeType, kAttrListEnd};
// Fill is the SVG timing attribute here, saying what happens after the animation ends, not a
// paint. That is why s_aKindsFill has separate pairs for the animation elements.
const int s_aGroupAnimationTiming[] = {
    kAttrBegin, kAttrDur, kAttrEnd, kAttrMin, kAttrMax, kAttrRestart, kAttrRepeatCount,
    kAttrRepeatDur, kAttrFill, kAttrListEnd};
// Used as a group by animate, animateColor and animateTransform. AnimateMotion writes the same
// seven ids into its own list, and set takes only one of them, to.
const int s_aGroupAnimationValues[] = {
    kAttrCalcMode, kAttrValues, kAttrKeyTimes, kAttrKeySplines, kAttrFrom, kAttrTo, kAttrBy,
    kAttrListEnd};
// Not given to set, which puts a value in place and has nothing to add up or accumulate.
const int s_aGroupAnimationAddition[] = {kAttrAdditive, kAttrAccumulate, kAttrListEnd};
// Own attributes and attribute groups by element type.
const int s_aAttributesA[] = {
    kAttrXmlnsXlink, kAttrXlinkType, kAttrXlinkRole, kAttrXlinkArcrole, kAttrXlinkTitle,
    kAttrXlinkShow, kAttrXlinkActuate, kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass,
    kAttrStyle, kAttrTransform, kAttrTarget, kAttrListEnd};
// Shared with defs, g, switch and foreignObject, which take no xlink attributes. That is why the
// xlink ids stand in s_aAttributesA itself: put in here as a group, they would be accepted on
// those four as well.
const int* const s_apGroupsA[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupContainerProps,
    s_aGroupFloodProps, s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps,
    s_aGroupGraphicsProps, s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps,
    s_aGroupTextProps, s_aGroupTextContentProps, s_aGroupViewportProps, s_aGroupGraphicalEvents,
    nullptr};
// Names href next to the glyph reference, since the XLink group in s_apGroupsAltGlyph does not
// bring it.
const int s_aAttributesAltGlyph[] = {
    kAttrXlinkHref, kAttrGlyphRef, kAttrFormat, kAttrExternalResourcesRequired, kAttrClass,
    kAttrStyle, kAttrX, kAttrY, kAttrDx, kAttrDy, kAttrRotate, kAttrListEnd};
// Also the groups of tref. It is the tspan array with the XLink group added, as both elements can
// refer to something and tspan cannot.
const int* const s_apGroupsAltGlyph[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupConditional, s_aGroupLangSpace, s_aGroupFillStrokeProps,
    s_aGroupFontProps, s_aGroupGraphicsProps, s_aGroupTextProps, s_aGroupGraphicalEvents, nullptr};
// Empty on purpose of sharing: altGlyphItem and metadata use it too, so an id added here would be
// accepted on all three.
const int s_aAttributesAltGlyphDef[] = {kAttrListEnd};
// The smallest array used by real elements, core alone. Light sources, feMergeNode, style and view
// share it and put everything else they accept in their own lists.
const int* const s_apGroupsAltGlyphDef[] = {s_aGroupCore, nullptr};
const int s_aAttributesAnimate[] = {kAttrExternalResourcesRequired, kAttrListEnd};
// Serves animate, animateColor and animateTransform. The last of these differs by one own
// attribute, type.
const int* const s_apGroupsAnimate[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupAnimationEvents, s_aGroupAnimationLink,
    s_aGroupAnimationAttributeTarget, s_aGroupAnimationTiming, s_aGroupAnimationValues,
    s_aGroupAnimationAddition, nullptr};
// Carries the value attributes that other animations get from s_aGroupAnimationValues, followed by
// those that exist for motion: path, keyPoints, rotate and origin.
const int s_aAttributesAnimateMotion[] = {
    kAttrExternalResourcesRequired, kAttrCalcMode, kAttrValues, kAttrKeyTimes, kAttrKeySplines,
    kAttrFrom, kAttrTo, kAttrBy, kAttrPath, kAttrKeyPoints, kAttrRotate, kAttrOrigin,
    kAttrListEnd};
// Without the target and value groups: there is no attribute to name, and the value ids are in the
// own list. Adding the value group here would repeat all seven.
const int* const s_apGroupsAnimateMotion[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupAnimationEvents, s_aGroupAnimationLink,
    s_aGroupAnimationTiming, s_aGroupAnimationAddition, nullptr};
// Type picks the sort of transform. Its kind on this element is 18, apart from the kinds that type
// has on filter elements.
const int s_aAttributesAnimateTransform[] = {
    kAttrExternalResourcesRequired, kAttrType, kAttrListEnd};
// Takes to on its own because set has one end value and no from, by or values.
const int s_aAttributesSet[] = {kAttrExternalResourcesRequired, kAttrTo, kAttrListEnd};
// The animate array without the value and addition groups.
const int* const s_apGroupsSet[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupAnimationEvents, s_aGroupAnimationLink,
    s_aGroupAnimationAttributeTarget, s_aGroupAnimationTiming, nullptr};
const int s_aAttributesCircle[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrCx, kAttrCy,
    kAttrR, kAttrListEnd};
// Shared by circle, ellipse and rect. These have no vertices to place markers on, so the marker
// group is missing; s_apGroupsLine is the same array with it.
const int* const s_apGroupsCircle[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupFillStrokeProps,
    s_aGroupGraphicsProps, s_aGroupGraphicalEvents, nullptr};
const int s_aAttributesEllipse[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrCx, kAttrCy,
    kAttrRx, kAttrRy, kAttrListEnd};
// Geometry is in the own list and paint in the groups. Both rx and ry are also on ellipse, but
// there they are the radii and here they round the corners.
const int s_aAttributesRect[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrX, kAttrY,
    kAttrWidth, kAttrHeight, kAttrRx, kAttrRy, kAttrListEnd};
const int s_aAttributesLine[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrX1, kAttrY1,
    kAttrX2, kAttrY2, kAttrListEnd};
// Serves line, path, polygon, polyline, spiral and symmetricShape. Together with the own list of
// line this is what makes marker-start and its companions valid there.
const int* const s_apGroupsLine[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupFillStrokeProps,
    s_aGroupGraphicsProps, s_aGroupMarkerProps, s_aGroupGraphicalEvents, nullptr};
// Also used by spiral, which is stored with the same attributes as a path.
const int s_aAttributesPath[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrD,
    kAttrPathLength, kAttrListEnd};
// Accepts points and d together, so this type combines what polygon and path take separately.
const int s_aAttributesSymmetricShape[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrPoints, kAttrD,
    kAttrPathLength, kAttrListEnd};
// Shared by polygon and polyline. Whether the outline is closed is a matter of the element type,
// not of an attribute.
const int s_aAttributesPolygon[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrPoints,
    kAttrListEnd};
const int s_aAttributesClipPath[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrClipPathUnits,
    kAttrListEnd};
// The text array without its graphical events. A clipPath is not drawn itself, but the font and
// text properties still matter for text inside it.
const int* const s_apGroupsClipPath[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupFillStrokeProps,
    s_aGroupFontProps, s_aGroupGraphicsProps, s_aGroupTextProps, s_aGroupTextContentProps,
    nullptr};
const int s_aAttributesColorProfile[] = {
    kAttrXlinkHref, kAttrLocal, kAttrName, kAttrRenderingIntent, kAttrListEnd};
// Also used by mpath and script, which pair it with an own list holding xlink:href. The group
// alone would give the other xlink attributes and no target.
const int* const s_apGroupsColorProfile[] = {s_aGroupCore, s_aGroupXLink, nullptr};
const int s_aAttributesCursor[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrX, kAttrY, kAttrListEnd};
const int* const s_apGroupsCursor[] = {s_aGroupCore, s_aGroupXLink, s_aGroupConditional, nullptr};
// Serves defs, g and switch, which pair it with s_apGroupsA.
const int s_aAttributesDefs[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrListEnd};
// Has the same ids as s_aAttributesDefs but is kept apart, so that the containers can change
// without touching desc.
const int s_aAttributesDesc[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrListEnd};
const int* const s_apGroupsDesc[] = {s_aGroupCore, s_aGroupLangSpace, nullptr};
// Shorter than the desc list: transform and externalResourcesRequired are not accepted on title,
// though both use the same groups.
const int s_aAttributesTitle[] = {kAttrClass, kAttrStyle, kAttrListEnd};
const int s_aAttributesFeBlend[] = {kAttrIn2, kAttrMode, kAttrListEnd};
// The usual array for filter primitives that read an input. An own list paired with it adds only
// what is special to the primitive; x, y, width, height, result and in come from here.
const int* const s_apGroupsFeBlend[] = {s_aGroupCore, s_aGroupFilterPrimitiveIn, nullptr};
const int s_aAttributesFeColorMatrix[] = {kAttrType, kAttrValues, kAttrListEnd};
// Empty and shared with feTile. The work of feComponentTransfer is described by its child
// functions, so it needs no parameter of its own.
const int s_aAttributesFeComponentTransfer[] = {kAttrListEnd};
// The four numbers k1 to k4 are accepted whatever the operator is. In SVG they are used by the
// arithmetic operator.
const int s_aAttributesFeComposite[] = {
    kAttrIn2, kAttrOperator, kAttrK1, kAttrK2, kAttrK3, kAttrK4, kAttrListEnd};
const int s_aAttributesFeConvolveMatrix[] = {
    kAttrOrder, kAttrKernelMatrix, kAttrDivisor, kAttrBias, kAttrTargetX, kAttrTargetY,
    kAttrEdgeMode, kAttrKernelUnitLength, kAttrPreserveAlpha, kAttrListEnd};
// Currently equal to s_apGroupsFeBlend. A group added to that array does not reach
// feConvolveMatrix unless it is added here too.
const int* const s_apGroupsFeConvolveMatrix[] = {s_aGroupCore, s_aGroupFilterPrimitiveIn, nullptr};
const int s_aAttributesFeDiffuseLighting[] = {
    kAttrClass, kAttrStyle, kAttrSurfaceScale, kAttrDiffuseConstant, kAttrListEnd};
// Shared by both lighting primitives. The lighting group brings lighting-color, and class and
// style in their own lists allow it to be set by style as well.
const int* const s_apGroupsFeDiffuseLighting[] = {
    s_aGroupCore, s_aGroupLightingProps, s_aGroupFilterPrimitiveIn, nullptr};
// The diffuse list with the diffuse constant replaced by a specular constant and exponent.
const int s_aAttributesFeSpecularLighting[] = {
    kAttrClass, kAttrStyle, kAttrSurfaceScale, kAttrSpecularConstant, kAttrSpecularExponent,
    kAttrListEnd};
// The displacement source is in2; the two selectors say which of its channels moves x and which
// moves y.
const int s_aAttributesFeDisplacementMap[] = {
    kAttrIn2, kAttrScale, kAttrXChannelSelector, kAttrYChannelSelector, kAttrListEnd};
const int s_aAttributesFeDistantLight[] = {kAttrAzimuth, kAttrElevation, kAttrListEnd};
// The x and y here are plain coordinates of the light and have kind 74, unlike the kind 32 they
// have on a rect; see s_aKindsX.
const int s_aAttributesFePointLight[] = {kAttrX, kAttrY, kAttrZ, kAttrListEnd};
// Position, target point and cone are separate ids. The specularExponent shared with
// feSpecularLighting has the same kind, 74, on both.
const int s_aAttributesFeSpotLight[] = {
    kAttrX, kAttrY, kAttrZ, kAttrPointsAtX, kAttrPointsAtY, kAttrPointsAtZ, kAttrSpecularExponent,
    kAttrLimitingConeAngle, kAttrListEnd};
const int s_aAttributesFeFlood[] = {kAttrClass, kAttrStyle, kAttrListEnd};
const int* const s_apGroupsFeFlood[] = {
    s_aGroupCore, s_aGroupFloodProps, s_aGroupFilterPrimitiveIn, nullptr};
// One empty list for the four channel functions; their parameters come from
// s_aGroupTransferFunction, so all four accept the same set.
const int s_aAttributesFeFuncA[] = {kAttrListEnd};
const int* const s_apGroupsFeFuncA[] = {s_aGroupCore, s_aGroupTransferFunction, nullptr};
const int s_aAttributesFeGaussianBlur[] = {kAttrStdDeviation, kAttrListEnd};
// Needs href, and the required table has a row for it. The remaining xlink attributes come from
// s_apGroupsFeImage.
const int s_aAttributesFeImage[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform,
    kAttrListEnd};
// The filter array with the primitive base group added at the end. It has no in attribute because
// feImage brings its picture from a reference.
const int* const s_apGroupsFeImage[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupLangSpace, s_aGroupContainerProps, s_aGroupFloodProps,
    s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps, s_aGroupGraphicsProps,
    s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps, s_aGroupTextProps,
    s_aGroupTextContentProps, s_aGroupViewportProps, s_aGroupFilterPrimitiveBase, nullptr};
const int s_aAttributesFeMerge[] = {kAttrListEnd};
// Shared with feTurbulence. Neither has an in attribute: one takes its inputs from child nodes and
// the other makes its own picture.
const int* const s_apGroupsFeMerge[] = {s_aGroupCore, s_aGroupFilterPrimitiveBase, nullptr};
// In is listed alone because the node is paired with the core-only groups; it has no region or
// result of its own.
const int s_aAttributesFeMergeNode[] = {kAttrIn, kAttrListEnd};
const int s_aAttributesFeMorphology[] = {kAttrOperator, kAttrRadius, kAttrListEnd};
const int s_aAttributesFeOffset[] = {kAttrDx, kAttrDy, kAttrListEnd};
const int s_aAttributesFeTurbulence[] = {
    kAttrBaseFrequency, kAttrNumOctaves, kAttrSeed, kAttrStitchTiles, kAttrType, kAttrListEnd};
// The x, y, width and height set the filter region and are apart from the same ids that each
// primitive gets from its group.
const int s_aAttributesFilter[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrFilterUnits,
    kAttrPrimitiveUnits, kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrFilterRes, kAttrListEnd};
// Carries the full run of style properties although a filter is not drawn itself, so properties
// set on it can be inherited by its primitives. There is no conditional group.
const int* const s_apGroupsFilter[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupLangSpace, s_aGroupContainerProps, s_aGroupFloodProps,
    s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps, s_aGroupGraphicsProps,
    s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps, s_aGroupTextProps,
    s_aGroupTextContentProps, s_aGroupViewportProps, nullptr};
const int s_aAttributesForeignObject[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrX, kAttrY,
    kAttrWidth, kAttrHeight, kAttrListEnd};
// Has xml:lang in place of s_aGroupLangSpace, since for a glyph it says which languages the glyph
// is for. The array s_apGroupsGlyph leaves that group out, so the id appears once.
const int s_aAttributesGlyph[] = {
    kAttrClass, kAttrStyle, kAttrUnicode, kAttrGlyphName, kAttrD, kAttrOrient, kAttrArabic,
    kAttrXmlLang, kAttrHorizAdvX, kAttrVertOriginX, kAttrVertOriginY, kAttrVertAdvY, kAttrListEnd};
// Core plus the full run of style properties, with no events, conditional tests or xlink.
const int* const s_apGroupsGlyph[] = {
    s_aGroupCore, s_aGroupContainerProps, s_aGroupFloodProps, s_aGroupFillStrokeProps,
    s_aGroupFontProps, s_aGroupGradientProps, s_aGroupGraphicsProps, s_aGroupEmpty,
    s_aGroupLightingProps, s_aGroupMarkerProps, s_aGroupTextProps, s_aGroupTextContentProps,
    s_aGroupViewportProps, nullptr};
const int s_aAttributesGlyphRef[] = {
    kAttrXlinkHref, kAttrClass, kAttrStyle, kAttrGlyphRef, kAttrFormat, kAttrX, kAttrY, kAttrDx,
    kAttrDy, kAttrListEnd};
// Of the style properties only the font group is accepted, as a glyphRef picks a glyph and draws
// nothing itself.
const int* const s_apGroupsGlyphRef[] = {s_aGroupCore, s_aGroupXLink, s_aGroupFontProps, nullptr};
const int s_aAttributesImage[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform,
    kAttrPreserveAspectRatio, kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrListEnd};
// Leaves out the fill, font and text groups, which have no use for a raster picture, and adds the
// viewport pair because an image establishes its own clipping area.
const int* const s_apGroupsImage[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupConditional, s_aGroupLangSpace, s_aGroupColorProps,
    s_aGroupGraphicsProps, s_aGroupEmpty, s_aGroupViewportProps, s_aGroupGraphicalEvents, nullptr};
// The gradient vector is x1, y1, x2, y2. The reference lets one gradient build on another, so
// missing attributes here need not be an error.
const int s_aAttributesLinearGradient[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrGradientUnits,
    kAttrGradientTransform, kAttrX1, kAttrY1, kAttrX2, kAttrY2, kAttrSpreadMethod, kAttrListEnd};
// Shared by both gradients. The stop properties are accepted on the gradient as well as on its
// stop children, where s_apGroupsStop gives them.
const int* const s_apGroupsLinearGradient[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupGradientProps, nullptr};
// The focus fx, fy is separate from the center cx, cy. In SVG a missing focus coincides with the
// center.
const int s_aAttributesRadialGradient[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrGradientUnits,
    kAttrGradientTransform, kAttrCx, kAttrCy, kAttrR, kAttrFx, kAttrFy, kAttrSpreadMethod,
    kAttrListEnd};
// Has no transform. Placement on the line is given by refX, refY and orient, and size by the two
// marker lengths.
const int s_aAttributesMarker[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrViewBox, kAttrPreserveAspectRatio,
    kAttrRefX, kAttrRefY, kAttrMarkerUnits, kAttrMarkerWidth, kAttrMarkerHeight, kAttrOrient,
    kAttrListEnd};
// Core, language and the full run of style properties. Symbol repeats this array and adds the
// graphical events, so the two are best changed together.
const int* const s_apGroupsMarker[] = {
    s_aGroupCore, s_aGroupLangSpace, s_aGroupContainerProps, s_aGroupFloodProps,
    s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps, s_aGroupGraphicsProps,
    s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps, s_aGroupTextProps,
    s_aGroupTextContentProps, s_aGroupViewportProps, nullptr};
const int s_aAttributesMask[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrMaskUnits,
    kAttrMaskContentUnits, kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrListEnd};
// The marker array with the conditional group added.
const int* const s_apGroupsMask[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupContainerProps,
    s_aGroupFloodProps, s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps,
    s_aGroupGraphicsProps, s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps,
    s_aGroupTextProps, s_aGroupTextContentProps, s_aGroupViewportProps, nullptr};
const int s_aAttributesMpath[] = {kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrListEnd};
// Its transform goes by the id kAttrPatternTransform; the plain transform id is not accepted on a
// pattern.
const int s_aAttributesPattern[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrViewBox,
    kAttrPreserveAspectRatio, kAttrPatternUnits, kAttrPatternContentUnits, kAttrPatternTransform,
    kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrListEnd};
// The mask array with the XLink group added, as a pattern may refer to another pattern. The href
// id itself is in the own list.
const int* const s_apGroupsPattern[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupConditional, s_aGroupLangSpace, s_aGroupContainerProps,
    s_aGroupFloodProps, s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps,
    s_aGroupGraphicsProps, s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps,
    s_aGroupTextProps, s_aGroupTextContentProps, s_aGroupViewportProps, nullptr};
// The type of a script has no pair of its own in s_aKindsType, so it falls to the general kind 112
// while the type of a style gets 80.
const int s_aAttributesScript[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrType, kAttrListEnd};
const int s_aAttributesStop[] = {kAttrClass, kAttrStyle, kAttrOffset, kAttrListEnd};
const int* const s_apGroupsStop[] = {s_aGroupCore, s_aGroupGradientProps, nullptr};
// Repeats xml:space, which the core group also gives. Title here is an attribute of the style
// element and has nothing to do with the title element type.
const int s_aAttributesStyle[] = {kAttrXmlSpace, kAttrType, kAttrMedia, kAttrTitle, kAttrListEnd};
// Has no transform, so an svg element is placed by x, y, width, height and viewBox. None of these
// is required; see the note at the required table.
const int s_aAttributesSvg[] = {
    kAttrXmlns, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrViewBox,
    kAttrPreserveAspectRatio, kAttrZoomAndPan, kAttrVersion, kAttrX, kAttrY, kAttrWidth,
    kAttrHeight, kAttrContentScriptType, kAttrContentStyleType, kAttrListEnd};
// The array of a with the document events added at the end.
const int* const s_apGroupsSvg[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupContainerProps,
    s_aGroupFloodProps, s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps,
    s_aGroupGraphicsProps, s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps,
    s_aGroupTextProps, s_aGroupTextContentProps, s_aGroupViewportProps, s_aGroupGraphicalEvents,
    s_aGroupDocumentEvents, nullptr};
const int s_aAttributesSymbol[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrViewBox, kAttrPreserveAspectRatio,
    kAttrListEnd};
// Like marker but with graphical events. There is no conditional group, so a symbol cannot be a
// conditional choice.
const int* const s_apGroupsSymbol[] = {
    s_aGroupCore, s_aGroupLangSpace, s_aGroupContainerProps, s_aGroupFloodProps,
    s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps, s_aGroupGraphicsProps,
    s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps, s_aGroupTextProps,
    s_aGroupTextContentProps, s_aGroupViewportProps, s_aGroupGraphicalEvents, nullptr};
// The last entries, from font-stretch on, are style properties that the font and text groups of
// s_apGroupsText bring as well. Text-anchor arrives three times: from here, from the text group
// and from the text content group.
const int s_aAttributesText[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrX, kAttrY,
    kAttrDx, kAttrDy, kAttrRotate, kAttrTextLength, kAttrLengthAdjust, kAttrFontStretch,
    kAttrFontStyle, kAttrFontVariant, kAttrFontWeight, kAttrDominantBaseline, kAttrTextAnchor,
    kAttrTextDecoration, kAttrListEnd};
// Adds the text content group to what tspan has, which makes writing-mode valid as an attribute on
// text and not on tspan.
const int* const s_apGroupsText[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupFillStrokeProps,
    s_aGroupFontProps, s_aGroupGraphicsProps, s_aGroupTextProps, s_aGroupTextContentProps,
    s_aGroupGraphicalEvents, nullptr};
// Has no x or y, as the position comes from the path referred to and startOffset says where on it
// the text begins.
const int s_aAttributesTextPath[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrStartOffset,
    kAttrTextLength, kAttrLengthAdjust, kAttrMethod, kAttrSpacing, kAttrListEnd};
// The altGlyph array with the color group added. Its three ids are in the graphics group already,
// so for textPath they come twice.
const int* const s_apGroupsTextPath[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupConditional, s_aGroupLangSpace, s_aGroupColorProps,
    s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGraphicsProps, s_aGroupTextProps,
    s_aGroupGraphicalEvents, nullptr};
// The tspan list plus xlink:href. Like tspan it repeats some font and text properties that its
// groups also give.
const int s_aAttributesTref[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrX, kAttrY, kAttrDx, kAttrDy,
    kAttrRotate, kAttrTextLength, kAttrXlinkHref, kAttrLengthAdjust, kAttrTextAnchor,
    kAttrFontStretch, kAttrFontStyle, kAttrFontVariant, kAttrFontWeight, kAttrTextDecoration,
    kAttrListEnd};
// No transform: only the enclosing text can carry one. Position is adjusted with x, y, dx, dy and
// rotate.
const int s_aAttributesTspan[] = {
    kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrX, kAttrY, kAttrDx, kAttrDy,
    kAttrRotate, kAttrTextLength, kAttrLengthAdjust, kAttrTextAnchor, kAttrFontStretch,
    kAttrFontStyle, kAttrFontVariant, kAttrFontWeight, kAttrTextDecoration, kAttrListEnd};
const int* const s_apGroupsTspan[] = {
    s_aGroupCore, s_aGroupConditional, s_aGroupLangSpace, s_aGroupFillStrokeProps,
    s_aGroupFontProps, s_aGroupGraphicsProps, s_aGroupTextProps, s_aGroupGraphicalEvents, nullptr};
// Width and height are accepted on any use. In SVG they matter when the target is an svg or a
// symbol.
const int s_aAttributesUse[] = {
    kAttrXlinkHref, kAttrExternalResourcesRequired, kAttrClass, kAttrStyle, kAttrTransform, kAttrX,
    kAttrY, kAttrWidth, kAttrHeight, kAttrListEnd};
// The pattern array with graphical events added.
const int* const s_apGroupsUse[] = {
    s_aGroupCore, s_aGroupXLink, s_aGroupConditional, s_aGroupLangSpace, s_aGroupContainerProps,
    s_aGroupFloodProps, s_aGroupFillStrokeProps, s_aGroupFontProps, s_aGroupGradientProps,
    s_aGroupGraphicsProps, s_aGroupEmpty, s_aGroupLightingProps, s_aGroupMarkerProps,
    s_aGroupTextProps, s_aGroupTextContentProps, s_aGroupViewportProps, s_aGroupGraphicalEvents,
    nullptr};
const int s_aAttributesView[] = {
    kAttrExternalResourcesRequired, kAttrViewBox, kAttrPreserveAspectRatio, kAttrZoomAndPan,
    kAttrViewTarget, kAttrListEnd};
// The document node is not an element of the markup, so it has an own list and a group array that
// are both empty but not null.
const int s_aAttributesSvgDocument[] = {kAttrListEnd};
const int* const s_apGroupsSvgDocument[] = {nullptr};
// Comments, processing instructions and raw source text are nodes in the same tree. Each keeps its
// content as a single pseudo-attribute, so the code that handles attributes can carry it without a
// special case.
const int s_aAttributesComment[] = {kAttrComment, kAttrListEnd};
const int s_aAttributesProcessingInstruction[] = {kAttrProcessingInstructionText, kAttrListEnd};
const int s_aAttributesSourceText[] = {kAttrSourceText, kAttrListEnd};
// One row per type, with the first match winning and the kTypeListEnd row ending the search. The
// set of types differs from the child table: font and hkern have child rows but none here, so both
// attribute getters give null for them, while comment has a row here and no child row. The own
// list and the groups are paired freely; rect has its own list with the groups of circle.
const SAttributeRow s_aAttributeRows[] = {
    {kTypeA, s_aAttributesA, s_apGroupsA},
    {kTypeAltGlyph, s_aAttributesAltGlyph, s_apGroupsAltGlyph},
    {kTypeAltGlyphDef, s_aAttributesAltGlyphDef, s_apGroupsAltGlyphDef},
    {kTypeAltGlyphItem, s_aAttributesAltGlyphDef, s_apGroupsAltGlyphDef},
    {kTypeMetadata, s_aAttributesAltGlyphDef, s_apGroupsAltGlyphDef},
    {kTypeAnimate, s_aAttributesAnimate, s_apGroupsAnimate},
    {kTypeAnimateColor, s_aAttributesAnimate, s_apGroupsAnimate},
    {kTypeAnimateMotion, s_aAttributesAnimateMotion, s_apGroupsAnimateMotion},
    {kTypeAnimateTransform, s_aAttributesAnimateTransform, s_apGroupsAnimate},
    {kTypeSet, s_aAttributesSet, s_apGroupsSet},
    {kTypeCircle, s_aAttributesCircle, s_apGroupsCircle},
    {kTypeEllipse, s_aAttributesEllipse, s_apGroupsCircle},
    {kTypeRect, s_aAttributesRect, s_apGroupsCircle},
    {kTypeLine, s_aAttributesLine, s_apGroupsLine},
    {kTypePath, s_aAttributesPath, s_apGroupsLine},
    {kTypeSpiral, s_aAttributesPath, s_apGroupsLine},
    {kTypeSymmetricShape, s_aAttributesSymmetricShape, s_apGroupsLine},
    {kTypePolygon, s_aAttributesPolygon, s_apGroupsLine},
    {kTypePolyline, s_aAttributesPolygon, s_apGroupsLine},
    {kTypeClipPath, s_aAttributesClipPath, s_apGroupsClipPath},
    {kTypeColorProfile, s_aAttributesColorProfile, s_apGroupsColorProfile},
    {kTypeCursor, s_aAttributesCursor, s_apGroupsCursor},
    {kTypeDefs, s_aAttributesDefs, s_apGroupsA},
    {kTypeG, s_aAttributesDefs, s_apGroupsA},
    {kTypeSwitch, s_aAttributesDefs, s_apGroupsA},
    {kTypeDesc, s_aAttributesDesc, s_apGroupsDesc},
    {kTypeTitle, s_aAttributesTitle, s_apGroupsDesc},
    {kTypeFeBlend, s_aAttributesFeBlend, s_apGroupsFeBlend},
    {kTypeFeColorMatrix, s_aAttributesFeColorMatrix, s_apGroupsFeBlend},
    {kTypeFeComponentTransfer, s_aAttributesFeComponentTransfer, s_apGroupsFeBlend},
    {kTypeFeTile, s_aAttributesFeComponentTransfer, s_apGroupsFeBlend},
    {kTypeFeComposite, s_aAttributesFeComposite, s_apGroupsFeBlend},
    {kTypeFeConvolveMatrix, s_aAttributesFeConvolveMatrix, s_apGroupsFeConvolveMatrix},
    {kTypeFeDiffuseLighting, s_aAttributesFeDiffuseLighting, s_apGroupsFeDiffuseLighting},
    {kTypeFeSpecularLighting, s_aAttributesFeSpecularLighting, s_apGroupsFeDiffuseLighting},
    {kTypeFeDisplacementMap, s_aAttributesFeDisplacementMap, s_apGroupsFeBlend},
    {kTypeFeDistantLight, s_aAttributesFeDistantLight, s_apGroupsAltGlyphDef},
    {kTypeFePointLight, s_aAttributesFePointLight, s_apGroupsAltGlyphDef},
    {kTypeFeSpotLight, s_aAttributesFeSpotLight, s_apGroupsAltGlyphDef},
    {kTypeFeFlood, s_aAttributesFeFlood, s_apGroupsFeFlood},
    {kTypeFeFuncA, s_aAttributesFeFuncA, s_apGroupsFeFuncA},
    {kTypeFeFuncB, s_aAttributesFeFuncA, s_apGroupsFeFuncA},
    {kTypeFeFuncG, s_aAttributesFeFuncA, s_apGroupsFeFuncA},
    {kTypeFeFuncR, s_aAttributesFeFuncA, s_apGroupsFeFuncA},
    {kTypeFeGaussianBlur, s_aAttributesFeGaussianBlur, s_apGroupsFeBlend},
    {kTypeFeImage, s_aAttributesFeImage, s_apGroupsFeImage},
    {kTypeFeMerge, s_aAttributesFeMerge, s_apGroupsFeMerge},
    {kTypeFeMergeNode, s_aAttributesFeMergeNode, s_apGroupsAltGlyphDef},
    {kTypeFeMorphology, s_aAttributesFeMorphology, s_apGroupsFeBlend},
    {kTypeFeOffset, s_aAttributesFeOffset, s_apGroupsFeBlend},
    {kTypeFeTurbulence, s_aAttributesFeTurbulence, s_apGroupsFeMerge},
    {kTypeFilter, s_aAttributesFilter, s_apGroupsFilter},
    {kTypeForeignObject, s_aAttributesForeignObject, s_apGroupsA},
    {kTypeGlyph, s_aAttributesGlyph, s_apGroupsGlyph},
    {kTypeGlyphRef, s_aAttributesGlyphRef, s_apGroupsGlyphRef},
    {kTypeImage, s_aAttributesImage, s_apGroupsImage},
    {kTypeLinearGradient, s_aAttributesLinearGradient, s_apGroupsLinearGradient},
    {kTypeRadialGradient, s_aAttributesRadialGradient, s_apGroupsLinearGradient},
    {kTypeMarker, s_aAttributesMarker, s_apGroupsMarker},
    {kTypeMask, s_aAttributesMask, s_apGroupsMask},
    {kTypeMpath, s_aAttributesMpath, s_apGroupsColorProfile},
    {kTypePattern, s_aAttributesPattern, s_apGroupsPattern},
    {kTypeScript, s_aAttributesScript, s_apGroupsColorProfile},
    {kTypeStop, s_aAttributesStop, s_apGroupsStop},
    {kTypeStyle, s_aAttributesStyle, s_apGroupsAltGlyphDef},
    {kTypeSvg, s_aAttributesSvg, s_apGroupsSvg},
    {kTypeSymbol, s_aAttributesSymbol, s_apGroupsSymbol},
    {kTypeText, s_aAttributesText, s_apGroupsText},
    {kTypeTextPath, s_aAttributesTextPath, s_apGroupsTextPath},
    {kTypeTref, s_aAttributesTref, s_apGroupsAltGlyph},
    {kTypeTspan, s_aAttributesTspan, s_apGroupsTspan},
    {kTypeUse, s_aAttributesUse, s_apGroupsUse},
    {kTypeView, s_aAttributesView, s_apGroupsAltGlyphDef},
    {kTypeSvgDocument, s_aAttributesSvgDocument, s_apGroupsSvgDocument},
    {kTypeComment, s_aAttributesComment, s_apGroupsSvgDocument},
    {kTypeProcessingInstruction, s_aAttributesProcessingInstruction, s_apGroupsSvgDocument},
    {kTypeSourceText, s_aAttributesSourceText, s_apGroupsSvgDocument},
    {kTypeListEnd, nullptr, nullptr},
};

// Every element type styles with the same groups.
const int* const s_apStyleGroups[] = {s_aGroupContainerProps,
                                      s_aGroupFloodProps,
                                      s_aGroupFillStrokeProps,
                                      s_aGroupFontProps,
                                      s_aGroupGradientProps,
                                      s_aGroupGraphicsProps,
                                      s_aGroupEmpty,
                                      s_aGroupLightingProps,
                                      s_aGroupMarkerProps,
                                      s_aGroupTextProps,
                                      s_aGroupTextContentProps,
                                      s_aGroupViewportProps,
                                      nullptr};
// An own list for the case of no entries, so that a caller can walk the answer without first
// testing for null.
const int s_aNoAttributes[] = {kAttrListEnd};
// The same for group arrays: the first pointer is already the terminating null.
const int* const s_apNoGroups[] = {nullptr};

// Element types the editor keeps as stubs when it has no class for them.
const int s_aStubChildTypes[] = {kTypeFont, kTypeMask, kTypeScript, kTypeStyle, kTypeListEnd};

// Attributes kept as raw text when their kind has no attribute class.
const int s_aStubAttributes[] = {kAttrClip,
                                 kAttrDirection,
                                 kAttrEnableBackground,
                                 kAttrGlyphOrientationVertical,
                                 kAttrKeySplines,
                                 kAttrLengthAdjust,
                                 kAttrMask,
                                 kAttrOnfocusin,
                                 kAttrOnfocusout,
                                 kAttrOnactivate,
                                 kAttrOnclick,
                                 kAttrOnmousedown,
                                 kAttrOnmouseup,
                                 kAttrOnmouseover,
                                 kAttrOnmousemove,
                                 kAttrOnmouseout,
                                 kAttrOnload,
                                 kAttrOrient,
                                 kAttrOverflow,
                                 kAttrPreserveAspectRatio,
                                 kAttrUnicodeBidi,
                                 kAttrWritingMode,
                                 kAttrXmlBase,
                                 kAttrXmlLang,
                                 kAttrXmlSpace,
                                 kAttrXmlns,
                                 kAttrXmlnsXlink,
                                 kAttrListEnd};

// Required attributes. An svg element without width or height is valid (both default to
// 100%), so svg has no row here.
const int s_aRequiresHref[] = {kAttrXlinkHref, kAttrListEnd};
// Lists ids that must be present, and a type without a row gets null. For use the search gives
// s_aRequiresHref, so a use without xlink:href lacks a required attribute; for rect it gives null.
// The search is a plain walk, as there are four rows.
const STypeListRow s_aRequiredRows[] = {
    {kTypeA, s_aRequiresHref},   {kTypeFeImage, s_aRequiresHref}, {kTypeImage, s_aRequiresHref},
    {kTypeUse, s_aRequiresHref}, {kTypeListEnd, nullptr},
};

// Attribute kinds: {element type, kind} pairs; element type 1 gives the kind for every other
// type and ends the array.
const SAttributeKindPair s_aKindsAccumulate[] = {{kTypeAnyOther, 3}};
// One pair is enough when an attribute has the same kind wherever it appears. Two attributes with
// the same number are treated as the same kind of value.
const SAttributeKindPair s_aKindsAdditive[] = {{kTypeAnyOther, 4}};
const SAttributeKindPair s_aKindsBegin[] = {{kTypeAnyOther, 5}};
const SAttributeKindPair s_aKindsCalcMode[] = {{kTypeAnyOther, 6}};
const SAttributeKindPair s_aKindsDur[] = {{kTypeAnyOther, 7}};
const SAttributeKindPair s_aKindsEnd[] = {{kTypeAnyOther, 8}};
const SAttributeKindPair s_aKindsMax[] = {{kTypeAnyOther, 11}};
// Min and max have kind 11 here, while the filter-effect schema gives the same ids other kinds. A
// kind therefore depends on which descriptor is asked.
const SAttributeKindPair s_aKindsMin[] = {{kTypeAnyOther, 11}};
const SAttributeKindPair s_aKindsOrigin[] = {{kTypeAnyOther, 12}};
const SAttributeKindPair s_aKindsRepeatCount[] = {{kTypeAnyOther, 13}};
const SAttributeKindPair s_aKindsRepeatDur[] = {{kTypeAnyOther, 14}};
const SAttributeKindPair s_aKindsRestart[] = {{kTypeAnyOther, 15}};
const SAttributeKindPair s_aKindsAttributeName[] = {{kTypeAnyOther, 21}};
const SAttributeKindPair s_aKindsAttributeType[] = {{kTypeAnyOther, 22}};
const SAttributeKindPair s_aKindsExternalResourcesRequired[] = {{kTypeAnyOther, 23}};
// Shares kind 23 with externalResourcesRequired; in SVG both are true or false.
const SAttributeKindPair s_aKindsPreserveAlpha[] = {{kTypeAnyOther, 23}};
const SAttributeKindPair s_aKindsClipPath[] = {{kTypeAnyOther, 24}};
const SAttributeKindPair s_aKindsClipRule[] = {{kTypeAnyOther, 25}};
const SAttributeKindPair s_aKindsColor[] = {{kTypeAnyOther, 26}};
// Flood, lighting and stop color share kind 27. The color property has 26, and fill and stroke
// have 71, so the three groups are kept apart.
const SAttributeKindPair s_aKindsFloodColor[] = {{kTypeAnyOther, 27}};
const SAttributeKindPair s_aKindsLightingColor[] = {{kTypeAnyOther, 27}};
const SAttributeKindPair s_aKindsStopColor[] = {{kTypeAnyOther, 27}};
const SAttributeKindPair s_aKindsColorInterpolation[] = {{kTypeAnyOther, 28}};
const SAttributeKindPair s_aKindsColorRendering[] = {{kTypeAnyOther, 29}};
// The ids from here to y2 have kind 32, which is also the general kind of x and y. Lengths that
// measure a size rather than a place, such as width or r, have 56.
const SAttributeKindPair s_aKindsCx[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsCy[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsFx[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsFy[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsRefX[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsRefY[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsX1[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsX2[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsY1[] = {{kTypeAnyOther, 32}};
const SAttributeKindPair s_aKindsY2[] = {{kTypeAnyOther, 32}};
// Both inputs of a primitive have kind 40, so a reference to an earlier result is read the same
// way from either.
const SAttributeKindPair s_aKindsIn[] = {{kTypeAnyOther, 40}};
const SAttributeKindPair s_aKindsIn2[] = {{kTypeAnyOther, 40}};
const SAttributeKindPair s_aKindsFillRule[] = {{kTypeAnyOther, 44}};
const SAttributeKindPair s_aKindsFilter[] = {{kTypeAnyOther, 45}};
const SAttributeKindPair s_aKindsFontStretch[] = {{kTypeAnyOther, 46}};
const SAttributeKindPair s_aKindsFontStyle[] = {{kTypeAnyOther, 47}};
const SAttributeKindPair s_aKindsFontVariant[] = {{kTypeAnyOther, 48}};
const SAttributeKindPair s_aKindsFontWeight[] = {{kTypeAnyOther, 49}};
const SAttributeKindPair s_aKindsId[] = {{kTypeAnyOther, 50}};
const SAttributeKindPair s_aKindsImageRendering[] = {{kTypeAnyOther, 52}};
// Whole numbers in SVG: octave count, seed and the target cell of the convolution share kind 53.
const SAttributeKindPair s_aKindsNumOctaves[] = {{kTypeAnyOther, 53}};
const SAttributeKindPair s_aKindsSeed[] = {{kTypeAnyOther, 53}};
const SAttributeKindPair s_aKindsTargetX[] = {{kTypeAnyOther, 53}};
const SAttributeKindPair s_aKindsTargetY[] = {{kTypeAnyOther, 53}};
const SAttributeKindPair s_aKindsKerning[] = {{kTypeAnyOther, 54}};
const SAttributeKindPair s_aKindsKeyTimes[] = {{kTypeAnyOther, 55}};
// Sizes share kind 56, from width and height to radii and text length. It is also the fallback in
// the tables for dx, dy and offset.
const SAttributeKindPair s_aKindsHeight[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsMarkerWidth[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsMarkerHeight[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsR[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsRx[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsRy[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsTextLength[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsWidth[] = {{kTypeAnyOther, 56}};
const SAttributeKindPair s_aKindsLengthAdjust[] = {{kTypeAnyOther, 58}};
const SAttributeKindPair s_aKindsLetterSpacing[] = {{kTypeAnyOther, 59}};
// These attributes can hold more than one number in SVG, as viewBox does with its four. They share
// kind 63 with rotate on text, radius on feMorphology and values on feColorMatrix.
const SAttributeKindPair s_aKindsBaseFrequency[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsFilterRes[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsKernelMatrix[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsKernelUnitLength[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsKeyPoints[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsStdDeviation[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsTableValues[] = {{kTypeAnyOther, 63}};
const SAttributeKindPair s_aKindsViewBox[] = {{kTypeAnyOther, 63}};
// The shorthand has the same kind as the three properties it stands for, since all four refer to a
// marker.
const SAttributeKindPair s_aKindsMarker[] = {{kTypeAnyOther, 66}};
const SAttributeKindPair s_aKindsMarkerEnd[] = {{kTypeAnyOther, 66}};
const SAttributeKindPair s_aKindsMarkerMid[] = {{kTypeAnyOther, 66}};
const SAttributeKindPair s_aKindsMarkerStart[] = {{kTypeAnyOther, 66}};
// Five opacities under one kind, 68, though they belong to four different property groups.
const SAttributeKindPair s_aKindsFillOpacity[] = {{kTypeAnyOther, 68}};
const SAttributeKindPair s_aKindsFloodOpacity[] = {{kTypeAnyOther, 68}};
const SAttributeKindPair s_aKindsOpacity[] = {{kTypeAnyOther, 68}};
const SAttributeKindPair s_aKindsStopOpacity[] = {{kTypeAnyOther, 68}};
const SAttributeKindPair s_aKindsStrokeOpacity[] = {{kTypeAnyOther, 68}};
const SAttributeKindPair s_aKindsPath[] = {{kTypeAnyOther, 70}};
const SAttributeKindPair s_aKindsStroke[] = {{kTypeAnyOther, 71}};
const SAttributeKindPair s_aKindsPoints[] = {{kTypeAnyOther, 72}};
const SAttributeKindPair s_aKindsPreserveAspectRatio[] = {{kTypeAnyOther, 73}};
// The ids from here to surfaceScale take a single number in the schema and share kind 74. The
// tables for x, dx and offset use 74 as well for the filter elements where those ids are plain
// numbers.
const SAttributeKindPair s_aKindsAmplitude[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsAzimuth[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsBias[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsDiffuseConstant[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsDivisor[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsElevation[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsExponent[] = {{kTypeAnyOther, 74}};
// Font-size is in the 74 family, not in the 56 family of width and textLength.
const SAttributeKindPair s_aKindsFontSize[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsIntercept[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsK1[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsK2[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsK3[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsK4[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsLimitingConeAngle[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsPathLength[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsPointsAtX[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsPointsAtY[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsPointsAtZ[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsScale[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsSlope[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsSpecularConstant[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsSpecularExponent[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsSurfaceScale[] = {{kTypeAnyOther, 74}};
const SAttributeKindPair s_aKindsShapeRendering[] = {{kTypeAnyOther, 77}};
// Arcrole and role share kind 78 with the general case of xlink:href.
const SAttributeKindPair s_aKindsXlinkArcrole[] = {{kTypeAnyOther, 78}};
const SAttributeKindPair s_aKindsXlinkRole[] = {{kTypeAnyOther, 78}};
// Attributes from here to xlinkTitle are handled as one kind, 80. The type of a style and the
// format of a glyph reference use the same kind further down.
const SAttributeKindPair s_aKindsClass[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsContentScriptType[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsContentStyleType[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsFontFamily[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsLocal[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsMedia[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsName[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsResult[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsTarget[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsTitle[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsXlinkTitle[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsStrokeDasharray[] = {{kTypeAnyOther, 81}};
const SAttributeKindPair s_aKindsStrokeDashoffset[] = {{kTypeAnyOther, 82}};
const SAttributeKindPair s_aKindsStrokeLinecap[] = {{kTypeAnyOther, 83}};
const SAttributeKindPair s_aKindsStrokeLinejoin[] = {{kTypeAnyOther, 84}};
const SAttributeKindPair s_aKindsStrokeMiterlimit[] = {{kTypeAnyOther, 85}};
const SAttributeKindPair s_aKindsStrokeWidth[] = {{kTypeAnyOther, 86}};
const SAttributeKindPair s_aKindsStyle[] = {{kTypeAnyOther, 87}};
const SAttributeKindPair s_aKindsRequiredFeatures[] = {{kTypeAnyOther, 88}};
const SAttributeKindPair s_aKindsRequiredExtensions[] = {{kTypeAnyOther, 89}};
const SAttributeKindPair s_aKindsSystemLanguage[] = {{kTypeAnyOther, 90}};
const SAttributeKindPair s_aKindsTextRendering[] = {{kTypeAnyOther, 95}};
// Three ids with different names for a transform list, one kind: a gradient or pattern transform
// is read like an ordinary one.
const SAttributeKindPair s_aKindsGradientTransform[] = {{kTypeAnyOther, 96}};
const SAttributeKindPair s_aKindsPatternTransform[] = {{kTypeAnyOther, 96}};
const SAttributeKindPair s_aKindsTransform[] = {{kTypeAnyOther, 96}};
// The eight units attributes share kind 97, since SVG gives them the same two choices. MarkerUnits
// is not among them; it has other choices and its own kind, 67.
const SAttributeKindPair s_aKindsClipPathUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsFilterUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsGradientUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsMaskContentUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsMaskUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsPatternContentUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsPatternUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsPrimitiveUnits[] = {{kTypeAnyOther, 97}};
const SAttributeKindPair s_aKindsVisibility[] = {{kTypeAnyOther, 99}};
const SAttributeKindPair s_aKindsXlinkActuate[] = {{kTypeAnyOther, 100}};
const SAttributeKindPair s_aKindsXlinkShow[] = {{kTypeAnyOther, 101}};
const SAttributeKindPair s_aKindsXlinkType[] = {{kTypeAnyOther, 102}};
const SAttributeKindPair s_aKindsXmlnsXlink[] = {{kTypeAnyOther, 103}};
const SAttributeKindPair s_aKindsBaselineShift[] = {{kTypeAnyOther, 106}};
const SAttributeKindPair s_aKindsAlignmentBaseline[] = {{kTypeAnyOther, 107}};
const SAttributeKindPair s_aKindsTextAnchor[] = {{kTypeAnyOther, 108}};
const SAttributeKindPair s_aKindsTextDecoration[] = {{kTypeAnyOther, 109}};
const SAttributeKindPair s_aKindsDominantBaseline[] = {{kTypeAnyOther, 110}};
const SAttributeKindPair s_aKindsWordSpacing[] = {{kTypeAnyOther, 111}};
// From, by and to follow the element: 17 on animateTransform and 10 on the other animation
// elements. The specific pair has to stand before kTypeAnyOther, which ends the array.
const SAttributeKindPair s_aKindsBy[] = {{kTypeAnimateTransform, 17}, {kTypeAnyOther, 10}};
const SAttributeKindPair s_aKindsFrom[] = {{kTypeAnimateTransform, 17}, {kTypeAnyOther, 10}};
const SAttributeKindPair s_aKindsTo[] = {{kTypeAnimateTransform, 17}, {kTypeAnyOther, 10}};
// Kind 70 on path, the kind that the path attribute of animateMotion also has. The other types
// that accept d, such as glyph and spiral, get 112.
const SAttributeKindPair s_aKindsD[] = {{kTypePath, 70}, {kTypeAnyOther, 112}};
// Three readings of one id: 74 on feOffset and glyphRef, 62 on text, tspan, tref and altGlyph,
// where SVG allows a list with one value per character, and 56 elsewhere.
const SAttributeKindPair s_aKindsDx[] = {
    {kTypeFeOffset, 74}, {kTypeTspan, 62}, {kTypeTref, 62}, {kTypeText, 62}, {kTypeAltGlyph, 62},
    {kTypeGlyphRef, 74}, {kTypeAnyOther, 56}};
// Has to match the dx table pair for pair, or the two halves of one offset would be read
// differently.
const SAttributeKindPair s_aKindsDy[] = {
    {kTypeFeOffset, 74}, {kTypeTspan, 62}, {kTypeTref, 62}, {kTypeText, 62}, {kTypeAltGlyph, 62},
    {kTypeGlyphRef, 74}, {kTypeAnyOther, 56}};
// Chosen by element: on text the search through the pairs stops at 60, on fePointLight at 74, and
// on rect it runs to kTypeAnyOther and gives 32. The list kinds of x and dx differ, 60 against 62.
const SAttributeKindPair s_aKindsX[] = {
    {kTypeFePointLight, 74}, {kTypeFeSpotLight, 74}, {kTypeTspan, 60}, {kTypeTref, 60},
    {kTypeText, 60}, {kTypeAltGlyph, 60}, {kTypeGlyphRef, 74}, {kTypeAnyOther, 32}};
// The same pairs as for x; a type added to one table belongs in the other too.
const SAttributeKindPair s_aKindsY[] = {
    {kTypeFePointLight, 74}, {kTypeFeSpotLight, 74}, {kTypeTspan, 60}, {kTypeTref, 60},
    {kTypeText, 60}, {kTypeAltGlyph, 60}, {kTypeGlyphRef, 74}, {kTypeAnyOther, 32}};
// Only the two positioned lights list z, so in this schema the fallback 32 is not reached from a
// listed attribute.
const SAttributeKindPair s_aKindsZ[] = {
    {kTypeFePointLight, 74}, {kTypeFeSpotLight, 74}, {kTypeAnyOther, 32}};
// On a transfer function the offset is a plain number, kind 74. The fallback 56 serves stop, where
// SVG allows a percentage.
const SAttributeKindPair s_aKindsOffset[] = {
    {kTypeFeFuncA, 74}, {kTypeFeFuncB, 74}, {kTypeFeFuncG, 74}, {kTypeFeFuncR, 74},
    {kTypeAnyOther, 56}};
// The case for which kinds depend on the element: on the five animation elements fill says what
// happens after the end, kind 9, and anywhere else it is a paint, kind 71, the same as stroke.
const SAttributeKindPair s_aKindsFill[] = {
    {kTypeAnimate, 9}, {kTypeSet, 9}, {kTypeAnimateMotion, 9}, {kTypeAnimateColor, 9},
    {kTypeAnimateTransform, 9}, {kTypeAnyOther, 71}};
// The kind follows what the reference is for: 51 for pictures, 64 for use and the animation
// elements, 91 for tref and 78 for the rest. The pair for a names the same kind as the fallback.
// Gradients, patterns and textPath have no pair and get 78.
const SAttributeKindPair s_aKindsXlinkHref[] = {
    {kTypeA, 78}, {kTypeImage, 51}, {kTypeFeImage, 51}, {kTypeUse, 64}, {kTypeAnimate, 64},
    {kTypeTref, 91}, {kTypeSet, 64}, {kTypeAnimateMotion, 64}, {kTypeAnimateColor, 64},
    {kTypeAnimateTransform, 64}, {kTypeAnyOther, 78}};
// The id means something else on nearly each element that has it, so the pairs separate
// transforms, matrices, transfer functions, turbulence and style. On animateTransform it is 18,
// and on a type without a pair, such as script, it is 112.
const SAttributeKindPair s_aKindsType[] = {
    {kTypeAnimateTransform, 18}, {kTypeFeColorMatrix, 35}, {kTypeFeFuncA, 36}, {kTypeFeFuncB, 36},
    {kTypeFeFuncG, 36}, {kTypeFeFuncR, 36}, {kTypeFeTurbulence, 43}, {kTypeStyle, 80},
    {kTypeAnyOther, 112}};
// On feColorMatrix the values are matrix numbers, kind 63, and on animateTransform they have a
// kind of their own, 19. The remaining animation elements share 20.
const SAttributeKindPair s_aKindsValues[] = {
    {kTypeAnimate, 20}, {kTypeSet, 20}, {kTypeAnimateMotion, 20}, {kTypeAnimateColor, 20},
    {kTypeAnimateTransform, 19}, {kTypeFeColorMatrix, 63}, {kTypeAnyOther, 112}};
// The attribute belongs to a single element type. The fallback 112 is what other types get, so the
// pair array still has an answer for them.
const SAttributeKindPair s_aKindsEdgeMode[] = {{kTypeFeConvolveMatrix, 38}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsMode[] = {{kTypeFeBlend, 34}, {kTypeAnyOther, 112}};
// One id with two sets of choices: compositing operators have kind 37 and the two morphology
// operators 41.
const SAttributeKindPair s_aKindsOperator[] = {
    {kTypeFeComposite, 37}, {kTypeFeMorphology, 41}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsOrder[] = {{kTypeFeConvolveMatrix, 61}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsRadius[] = {{kTypeFeMorphology, 63}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsStitchTiles[] = {{kTypeFeTurbulence, 42}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsVersion[] = {{kTypeSvg, 74}, {kTypeAnyOther, 112}};
// Both selectors have kind 39 and accept the same channel names.
const SAttributeKindPair s_aKindsXChannelSelector[] = {
    {kTypeFeDisplacementMap, 39}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsYChannelSelector[] = {
    {kTypeFeDisplacementMap, 39}, {kTypeAnyOther, 112}};
// From here on the fallback is the named constant kKindString in place of 112. Format and glyphRef
// have kind 80 on the two elements that list them.
const SAttributeKindPair s_aKindsFormat[] = {
    {kTypeAltGlyph, 80}, {kTypeGlyphRef, 80}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsGlyphRef[] = {
    {kTypeAltGlyph, 80}, {kTypeGlyphRef, 80}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsMarkerUnits[] = {{kTypeMarker, 67}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsMethod[] = {{kTypeTextPath, 93}, {kTypeAnyOther, kKindString}};
// Kind 69 applies to a marker. A glyph also lists orient but with another meaning, and gets the
// string kind.
const SAttributeKindPair s_aKindsOrient[] = {{kTypeMarker, 69}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsRenderingIntent[] = {
    {kTypeColorProfile, 75}, {kTypeAnyOther, kKindString}};
// Has three readings beside the fallback: 63 on text, tspan and tref, 2 on altGlyph and 16 on
// animateMotion, where SVG also accepts words in place of an angle.
const SAttributeKindPair s_aKindsRotate[] = {
    {kTypeTspan, 63}, {kTypeTref, 63}, {kTypeText, 63}, {kTypeAltGlyph, 2},
    {kTypeAnimateMotion, 16}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsSpacing[] = {{kTypeTextPath, 94}, {kTypeAnyOther, kKindString}};
// Both gradient types are named so that neither falls through to the string kind.
const SAttributeKindPair s_aKindsSpreadMethod[] = {
    {kTypeLinearGradient, 79}, {kTypeRadialGradient, 79}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsStartOffset[] = {
    {kTypeTextPath, 92}, {kTypeAnyOther, kKindString}};
const SAttributeKindPair s_aKindsViewTarget[] = {{kTypeView, 98}, {kTypeAnyOther, kKindString}};
// Accepted on view and on svg, yet only view has a pair; on svg the value has the string kind.
const SAttributeKindPair s_aKindsZoomAndPan[] = {{kTypeView, 105}, {kTypeAnyOther, kKindString}};
// One row per attribute id, in any order, ended by kAttrListEnd. An id may be valid in the
// attribute lists and have no row here, such as clip, keySplines or onclick; GetAttributeKinds
// answers null for it.
const SAttributeKindRow s_aKindRows[] = {
    {kAttrAccumulate, s_aKindsAccumulate},
    {kAttrAdditive, s_aKindsAdditive},
    {kAttrBegin, s_aKindsBegin},
    {kAttrCalcMode, s_aKindsCalcMode},
    {kAttrDur, s_aKindsDur},
    {kAttrEnd, s_aKindsEnd},
    {kAttrMax, s_aKindsMax},
    {kAttrMin, s_aKindsMin},
    {kAttrOrigin, s_aKindsOrigin},
    {kAttrRepeatCount, s_aKindsRepeatCount},
    {kAttrRepeatDur, s_aKindsRepeatDur},
    {kAttrRestart, s_aKindsRestart},
    {kAttrAttributeName, s_aKindsAttributeName},
    {kAttrAttributeType, s_aKindsAttributeType},
    {kAttrExternalResourcesRequired, s_aKindsExternalResourcesRequired},
    {kAttrPreserveAlpha, s_aKindsPreserveAlpha},
    {kAttrClipPath, s_aKindsClipPath},
    {kAttrClipRule, s_aKindsClipRule},
    {kAttrColor, s_aKindsColor},
    {kAttrFloodColor, s_aKindsFloodColor},
    {kAttrLightingColor, s_aKindsLightingColor},
    {kAttrStopColor, s_aKindsStopColor},
    {kAttrColorInterpolation, s_aKindsColorInterpolation},
    {kAttrColorRendering, s_aKindsColorRendering},
    {kAttrCx, s_aKindsCx},
    {kAttrCy, s_aKindsCy},
    {kAttrFx, s_aKindsFx},
    {kAttrFy, s_aKindsFy},
    {kAttrRefX, s_aKindsRefX},
    {kAttrRefY, s_aKindsRefY},
    {kAttrX1, s_aKindsX1},
    {kAttrX2, s_aKindsX2},
    {kAttrY1, s_aKindsY1},
    {kAttrY2, s_aKindsY2},
    {kAttrIn, s_aKindsIn},
    {kAttrIn2, s_aKindsIn2},
    {kAttrFillRule, s_aKindsFillRule},
    {kAttrFilter, s_aKindsFilter},
    {kAttrFontStretch, s_aKindsFontStretch},
    {kAttrFontStyle, s_aKindsFontStyle},
    {kAttrFontVariant, s_aKindsFontVariant},
    {kAttrFontWeight, s_aKindsFontWeight},
    {kAttrId, s_aKindsId},
    {kAttrImageRendering, s_aKindsImageRendering},
    {kAttrNumOctaves, s_aKindsNumOctaves},
    {kAttrSeed, s_aKindsSeed},
    {kAttrTargetX, s_aKindsTargetX},
    {kAttrTargetY, s_aKindsTargetY},
    {kAttrKerning, s_aKindsKerning},
    {kAttrKeyTimes, s_aKindsKeyTimes},
    {kAttrHeight, s_aKindsHeight},
    {kAttrMarkerWidth, s_aKindsMarkerWidth},
    {kAttrMarkerHeight, s_aKindsMarkerHeight},
    {kAttrR, s_aKindsR},
    {kAttrRx, s_aKindsRx},
    {kAttrRy, s_aKindsRy},
    {kAttrTextLength, s_aKindsTextLength},
    {kAttrWidth, s_aKindsWidth},
    {kAttrLengthAdjust, s_aKindsLengthAdjust},
    {kAttrLetterSpacing, s_aKindsLetterSpacing},
    {kAttrBaseFrequency, s_aKindsBaseFrequency},
    {kAttrFilterRes, s_aKindsFilterRes},
    {kAttrKernelMatrix, s_aKindsKernelMatrix},
    {kAttrKernelUnitLength, s_aKindsKernelUnitLength},
    {kAttrKeyPoints, s_aKindsKeyPoints},
    {kAttrStdDeviation, s_aKindsStdDeviation},
    {kAttrTableValues, s_aKindsTableValues},
    {kAttrViewBox, s_aKindsViewBox},
    {kAttrMarker, s_aKindsMarker},
    {kAttrMarkerEnd, s_aKindsMarkerEnd},
    {kAttrMarkerMid, s_aKindsMarkerMid},
    {kAttrMarkerStart, s_aKindsMarkerStart},
    {kAttrFillOpacity, s_aKindsFillOpacity},
    {kAttrFloodOpacity, s_aKindsFloodOpacity},
    {kAttrOpacity, s_aKindsOpacity},
    {kAttrStopOpacity, s_aKindsStopOpacity},
    {kAttrStrokeOpacity, s_aKindsStrokeOpacity},
    {kAttrPath, s_aKindsPath},
    {kAttrStroke, s_aKindsStroke},
    {kAttrPoints, s_aKindsPoints},
    {kAttrPreserveAspectRatio, s_aKindsPreserveAspectRatio},
    {kAttrAmplitude, s_aKindsAmplitude},
    {kAttrAzimuth, s_aKindsAzimuth},
    {kAttrBias, s_aKindsBias},
    {kAttrDiffuseConstant, s_aKindsDiffuseConstant},
    {kAttrDivisor, s_aKindsDivisor},
    {kAttrElevation, s_aKindsElevation},
    {kAttrExponent, s_aKindsExponent},
    {kAttrFontSize, s_aKindsFontSize},
    {kAttrIntercept, s_aKindsIntercept},
    {kAttrK1, s_aKindsK1},
    {kAttrK2, s_aKindsK2},
    {kAttrK3, s_aKindsK3},
    {kAttrK4, s_aKindsK4},
    {kAttrLimitingConeAngle, s_aKindsLimitingConeAngle},
    {kAttrPathLength, s_aKindsPathLength},
    {kAttrPointsAtX, s_aKindsPointsAtX},
    {kAttrPointsAtY, s_aKindsPointsAtY},
    {kAttrPointsAtZ, s_aKindsPointsAtZ},
    {kAttrScale, s_aKindsScale},
    {kAttrSlope, s_aKindsSlope},
    {kAttrSpecularConstant, s_aKindsSpecularConstant},
    {kAttrSpecularExponent, s_aKindsSpecularExponent},
    {kAttrSurfaceScale, s_aKindsSurfaceScale},
    {kAttrShapeRendering, s_aKindsShapeRendering},
    {kAttrXlinkArcrole, s_aKindsXlinkArcrole},
    {kAttrXlinkRole, s_aKindsXlinkRole},
    {kAttrClass, s_aKindsClass},
    {kAttrContentScriptType, s_aKindsContentScriptType},
    {kAttrContentStyleType, s_aKindsContentStyleType},
    {kAttrFontFamily, s_aKindsFontFamily},
    {kAttrLocal, s_aKindsLocal},
    {kAttrMedia, s_aKindsMedia},
    {kAttrName, s_aKindsName},
    {kAttrResult, s_aKindsResult},
    {kAttrTarget, s_aKindsTarget},
    {kAttrTitle, s_aKindsTitle},
    {kAttrXlinkTitle, s_aKindsXlinkTitle},
    {kAttrStrokeDasharray, s_aKindsStrokeDasharray},
    {kAttrStrokeDashoffset, s_aKindsStrokeDashoffset},
    {kAttrStrokeLinecap, s_aKindsStrokeLinecap},
    {kAttrStrokeLinejoin, s_aKindsStrokeLinejoin},
    {kAttrStrokeMiterlimit, s_aKindsStrokeMiterlimit},
    {kAttrStrokeWidth, s_aKindsStrokeWidth},
    {kAttrStyle, s_aKindsStyle},
    {kAttrRequiredFeatures, s_aKindsRequiredFeatures},
    {kAttrRequiredExtensions, s_aKindsRequiredExtensions},
    {kAttrSystemLanguage, s_aKindsSystemLanguage},
    {kAttrTextRendering, s_aKindsTextRendering},
    {kAttrGradientTransform, s_aKindsGradientTransform},
    {kAttrPatternTransform, s_aKindsPatternTransform},
    {kAttrTransform, s_aKindsTransform},
    {kAttrClipPathUnits, s_aKindsClipPathUnits},
    {kAttrFilterUnits, s_aKindsFilterUnits},
    {kAttrGradientUnits, s_aKindsGradientUnits},
    {kAttrMaskContentUnits, s_aKindsMaskContentUnits},
    {kAttrMaskUnits, s_aKindsMaskUnits},
    {kAttrPatternContentUnits, s_aKindsPatternContentUnits},
    {kAttrPatternUnits, s_aKindsPatternUnits},
    {kAttrPrimitiveUnits, s_aKindsPrimitiveUnits},
    {kAttrVisibility, s_aKindsVisibility},
    {kAttrXlinkActuate, s_aKindsXlinkActuate},
    {kAttrXlinkShow, s_aKindsXlinkShow},
    {kAttrXlinkType, s_aKindsXlinkType},
    {kAttrXmlnsXlink, s_aKindsXmlnsXlink},
    {kAttrBaselineShift, s_aKindsBaselineShift},
    {kAttrAlignmentBaseline, s_aKindsAlignmentBaseline},
    {kAttrTextAnchor, s_aKindsTextAnchor},
    {kAttrTextDecoration, s_aKindsTextDecoration},
    {kAttrDominantBaseline, s_aKindsDominantBaseline},
    {kAttrWordSpacing, s_aKindsWordSpacing},
    {kAttrBy, s_aKindsBy},
    {kAttrFrom, s_aKindsFrom},
    {kAttrTo, s_aKindsTo},
    {kAttrD, s_aKindsD},
    {kAttrDx, s_aKindsDx},
    {kAttrDy, s_aKindsDy},
    {kAttrX, s_aKindsX},
    {kAttrY, s_aKindsY},
    {kAttrZ, s_aKindsZ},
    {kAttrOffset, s_aKindsOffset},
    {kAttrFill, s_aKindsFill},
    {kAttrXlinkHref, s_aKindsXlinkHref},
    {kAttrType, s_aKindsType},
    {kAttrValues, s_aKindsValues},
    {kAttrEdgeMode, s_aKindsEdgeMode},
    {kAttrMode, s_aKindsMode},
    {kAttrOperator, s_aKindsOperator},
    {kAttrOrder, s_aKindsOrder},
    {kAttrRadius, s_aKindsRadius},
    {kAttrStitchTiles, s_aKindsStitchTiles},
    {kAttrVersion, s_aKindsVersion},
    {kAttrXChannelSelector, s_aKindsXChannelSelector},
    {kAttrYChannelSelector, s_aKindsYChannelSelector},
    {kAttrFormat, s_aKindsFormat},
    {kAttrGlyphRef, s_aKindsGlyphRef},
    {kAttrMarkerUnits, s_aKindsMarkerUnits},
    {kAttrMethod, s_aKindsMethod},
    {kAttrOrient, s_aKindsOrient},
    {kAttrRenderingIntent, s_aKindsRenderingIntent},
    {kAttrRotate, s_aKindsRotate},
    {kAttrSpacing, s_aKindsSpacing},
    {kAttrSpreadMethod, s_aKindsSpreadMethod},
    {kAttrStartOffset, s_aKindsStartOffset},
    {kAttrViewTarget, s_aKindsViewTarget},
    {kAttrZoomAndPan, s_aKindsZoomAndPan},
    {kAttrListEnd, nullptr},
};

// Walks a table of type rows and returns the list of the first match. It works for any table that
// ends with a kTypeListEnd row.
const int* FindList(const STypeListRow* pRows, int nType) {
  // The end test comes before the comparison, so asking for kTypeListEnd itself finds nothing and
  // gives null.
  for (; pRows->nType != kTypeListEnd; ++pRows)
    if (pRows->nType == nType) return pRows->pList;
  // Null says the table has no row for the type, which is different from a row with an empty list.
  return nullptr;
}

// Returns the row and not one of its lists, so the callers can take either half from the same
// indexed answer.
const SAttributeRow* FindAttributeRow(int nType) {
  for (const SAttributeRow* pRow = s_aAttributeRows; pRow->nType != kTypeListEnd; ++pRow)
    if (pRow->nType == nType) return pRow;
  return nullptr;
}

// Fixes the table so that the function takes the key alone, the form that Indexed needs for its
// template argument.
const int* FindChildTypes(int nType) { return FindList(s_aChildRows, nType); }

// Same walk over the kind table, with kAttrListEnd as the stop value because the key is an
// attribute id here.
const SAttributeKindPair* FindKinds(int nAttributeId) {
  for (const SAttributeKindRow* pRow = s_aKindRows; pRow->nAttributeId != kAttrListEnd; ++pRow)
    if (pRow->nAttributeId == nAttributeId) return pRow->pPairs;
  return nullptr;
}

// Every attribute of every element asks these tables, so each search above is answered once
// per key into an array indexed by the key; keys beyond it still walk.
constexpr int kIndexedKeys = 512;

// Find is a template argument and not a parameter, so each search gets its own instantiation and
// with it its own static index. Passed as an ordinary argument, different searches with the same T
// would share one array.
template <typename T, const T* (*Find)(int)>
const T* Indexed(int nKey) {
  // A struct around the array, because a function or lambda can return a struct by value but not a
  // plain array.
  struct SIndex {
    const T* apRows[kIndexedKeys];
  };
  // Built on the first call for this Find and kept for the life of the program. C++ guarantees
  // that the initialization of a local static runs once, also when several threads arrive
  // together, and it is only read afterwards.
  static const SIndex s_index = [] {
    SIndex index{};
    // Runs Find for keys 0 to 511. A key without a row is stored as null, so an unknown key in
    // range also costs one array read later.
    for (int i = 0; i < kIndexedKeys; ++i) index.apRows[i] = Find(i);
    return index;
  }();
  // Key 511 is read from the array, while 512 and -1 go to Find. The range test has to come first,
  // since a negative key would read before the array. Either way the answer is the same pointer,
  // so the limit affects speed and not results.
  return nKey >= 0 && nKey < kIndexedKeys ? s_index.apRows[nKey] : Find(nKey);
}

}  // namespace

// The answer points into static tables and stays valid. Rect gives the list shared by the shapes,
// glyphRef an empty list, and comment null because it has no child row.
const int* CVectorSVGDescriptor::GetChildTypes(EVObjectType nType) const {
  return Indexed<int, FindChildTypes>(nType);
}

// The parent type is ignored: the same four stub types apply wherever they occur, even under a
// parent whose own child list does not name them.
const int* CVectorSVGDescriptor::GetStubChildTypes(EVObjectType) const { return s_aStubChildTypes; }

// Gives one half of the attributes. A complete answer needs GetAttributeGroups for the same type
// as well; id, for example, comes from the core group and is in no own list.
const int* CVectorSVGDescriptor::GetAttributeList(EVObjectType nType) const {
  const SAttributeRow* pRow = Indexed<SAttributeRow, FindAttributeRow>(nType);
  // The row pointer is null for a type outside the table, so it is tested before the list is taken
  // from it.
  return pRow ? pRow->pOwn : nullptr;
}

// Uses the same index as GetAttributeList, so asking for both halves builds one array. The result
// is null for a type without a row and an array that ends at once for the document node.
const int* const* CVectorSVGDescriptor::GetAttributeGroups(EVObjectType nType) const {
  const SAttributeRow* pRow = Indexed<SAttributeRow, FindAttributeRow>(nType);
  return pRow ? pRow->ppGroups : nullptr;
}

// Takes no element type and returns the whole pair array, so the caller makes the second step. For
// kAttrFill the array is s_aKindsFill; on animate the matching pair is 9, and on rect the last
// pair gives 71.
const SAttributeKindPair* CVectorSVGDescriptor::GetAttributeKinds(int nAttributeId) const {
  return Indexed<SAttributeKindPair, FindKinds>(nAttributeId);
}

// Walks the table on each call without an index, as there are only four rows before the end
// marker. Null means nothing is required.
const int* CVectorSVGDescriptor::GetRequiredAttributes(EVObjectType nType) const {
  return FindList(s_aRequiredRows, nType);
}

// Style properties come from groups alone, so the list half is empty for any type.
const int* CVectorSVGDescriptor::GetStylePropertyList(EVObjectType) const {
  return s_aNoAttributes;
}

// Wider than the attribute groups of most elements: rect takes no font properties as attributes
// but accepts them inside style, which fits the way SVG passes them down to children. The color
// group is absent since the graphics group already holds its three ids.
const int* const* CVectorSVGDescriptor::GetStylePropertyGroups(EVObjectType) const {
  return s_apStyleGroups;
}

// Independent of the element type. Several of these ids, such as preserveAspectRatio, have a kind
// as well, and others, such as xml:base, have none.
const int* CVectorSVGDescriptor::GetStubAttributeList(EVObjectType) const {
  return s_aStubAttributes;
}

// Stub attributes are given as one flat list, so there are no groups to add to it.
const int* const* CVectorSVGDescriptor::GetStubAttributeGroups(EVObjectType) const {
  return s_apNoGroups;
}
