#pragma once
// The pixels of an image element (interface id 139): a packed device-independent bitmap in a
// memory-manager block, owned by the object that holds it. The bitmap occupies (0, 0) to
// (width, height) of the user space, one user unit per pixel.

#include "platform/memory/KMemoryManager.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorRasterImage : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 139;

  // The held block (still owned by the holder), or null.
  virtual HGLOBAL GetImage() = 0;
  // Frees the block held so far and takes hImage over (null leaves none). No copy is made.
  virtual void SetImage(HGLOBAL hImage) = 0;
};
