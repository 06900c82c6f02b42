#pragma once
// Registers the constructors of the text family with the object factory at start-up: text,
// tspan, tref, textPath, the alternate-glyph and glyph elements, character and text line.
// Their rows in the element table (ElementClasses.cpp) name them; the table cannot reach this
// folder, so start-up registers them here, after the table's classes.

void KRegisterTextElementClasses();
