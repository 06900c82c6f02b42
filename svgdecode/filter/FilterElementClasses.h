#pragma once
// The filter element classes live above the element class table, so they register their own
// constructors at start-up (the table keeps their rows, without a constructor).

// Registers the filter, primitive and transfer-function classes with the object factory.
void KRegisterFilterElementClasses();
