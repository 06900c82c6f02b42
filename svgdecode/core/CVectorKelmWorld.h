#pragma once
// The render world of a render engine: the matrix stack, the current style table and the unit
// context. A new world starts from the global default property set; rendering an element
// changes the three for the time of one engine call and restores them afterwards.

#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/CVectorMatrixStack.h"
#include "svgdecode/core/SVectorStyleTable.h"

class CVectorKelmWorld {
 public:
  // Empty matrix stack, a fresh unit context, the style table loaded from the defaults.
  CVectorKelmWorld();
  virtual ~CVectorKelmWorld();
  CVectorKelmWorld(const CVectorKelmWorld&) = delete;
  CVectorKelmWorld& operator=(const CVectorKelmWorld&) = delete;

  // Copies the 32 default pointers into the style table (no references are added), building
  // the global default set first when it does not exist yet.
  void LoadDefaultProperties();
  void SetViewportSize(double dWidth, double dHeight);

  CVectorMatrixStack& GetMatrixStack() { return m_matrixStack; }
  SVectorStyleTable& GetStyleTable() { return m_styleTable; }
  CVectorUnitContext& GetUnitContext() { return m_unitContext; }

 private:
  CVectorMatrixStack m_matrixStack;
  SVectorStyleTable m_styleTable;
  CVectorUnitContext m_unitContext;
};

// The global default style table, built on first use; null when it could not be built.
const SVectorStyleTable* GetDefaultStyleTable();
// Releases the default properties in the order they were created and clears the global table.
// Called at program exit, after the factories are destroyed.
void DestroyDefaultProperties();
