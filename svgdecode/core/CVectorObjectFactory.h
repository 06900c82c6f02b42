#pragma once
// The object factory: creates elements by element type id through registered constructors.
// Code never creates elements with new; it asks here.

#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;  // the element interface (id 130), declared with the element base

// Creator of one element class. Stateless, never deleted.
class VVectorObjectConstructor {
 public:
  // A new element (count 1) when nType is the one id this constructor serves; null otherwise.
  virtual VIVectorUnknown* Create(EVObjectType nType) const = 0;

 protected:
  ~VVectorObjectConstructor() = default;
};

class CVectorObjectFactory {
 public:
  // Start-up: makes the factory; the registered constructors serve from then on (the element
  // classes register at start-up, see elements/ElementClasses.h). 0, or 102.
  static int Create();
  // Exit: deletes the factory; every CreateObject answers null until Create runs again.
  static void Destroy();

  // Adds a constructor after those registered before (once; it stays registered across
  // Destroy and Create). The first registered that accepts an id serves it.
  static bool RegisterConstructor(const VVectorObjectConstructor* pConstructor);
  static void UnregisterConstructor(const VVectorObjectConstructor* pConstructor);

  // A new element as VIVectorObject with one reference owned by the caller, or null when no
  // constructor accepts nType or the object does not answer VIVectorObject.
  VIVectorObject* CreateObject(EVObjectType nType) const;

  virtual ~CVectorObjectFactory() = default;
};

// The factory between Create and Destroy, else null.
CVectorObjectFactory* GetVectorObjectFactory();

// Fills out with a new element (or null); out drops what it held. A template only so that it
// compiles where VIVectorObject is complete.
template <class TObject>
void CreateVectorObject(TComPtr<TObject>& out, EVObjectType nType) {
  CVectorObjectFactory* pFactory = GetVectorObjectFactory();
  out.Attach(pFactory ? pFactory->CreateObject(nType) : nullptr);
}
