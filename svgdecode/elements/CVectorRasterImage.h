#pragma once
// The pixels of an image element (type 106): a shape that owns one packed bitmap in a
// memory-manager block and occupies (0, 0) to (width, height) of its user space, one user unit
// per pixel. It is held by the image's reference value, never placed in the document tree, and
// has no tag. Copies carry the attributes only, never the bitmap.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorRasterImage.h"

class CVectorRasterImage final : public VVectorShape, public virtual VIVectorRasterImage {
 public:
  static constexpr EVObjectType kTypeId = kTypeRasterImage;

  CVectorRasterImage() = default;
  ~CVectorRasterImage() override;

  EVObjectType GetType() override { return kTypeId; }

  // VIVectorRasterImage
  HGLOBAL GetImage() override { return m_hImage; }
  void SetImage(HGLOBAL hImage) override;

  // VIVectorRender: DrawRasterImage, then the children when bEnable is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorRasterImage.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 private:
  HGLOBAL m_hImage = nullptr;  // owned
};

using CVectorRasterImageConstructor = TVectorObjectConstructor<CVectorRasterImage>;
