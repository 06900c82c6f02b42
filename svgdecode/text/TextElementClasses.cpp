/*
 * Hands the constructors of the text elements to the object factory, one static instance per
 * class, so that the factory can make those elements. It passes pointers and creates nothing
 * itself.
 */
#include "svgdecode/text/TextElementClasses.h"

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/text/CVectorAltGlyph.h"
#include "svgdecode/text/CVectorCharacter.h"
#include "svgdecode/text/CVectorGlyph.h"
#include "svgdecode/text/CVectorText.h"
#include "svgdecode/text/CVectorTextPath.h"
#include "svgdecode/text/CVectorTspan.h"

void KRegisterTextElementClasses() {
  // A class left out of this array is not registered by this function, even when its header is
  // included above.
  const VVectorObjectConstructor* const apConstructors[] = {
      &CVectorAltGlyphConstructor::s_instance,     &CVectorAltGlyphDefConstructor::s_instance,
      &CVectorAltGlyphItemConstructor::s_instance, &CVectorCharacterConstructor::s_instance,
      &CVectorGlyphConstructor::s_instance,        &CVectorGlyphRefConstructor::s_instance,
      &CVectorTextConstructor::s_instance,         &CVectorTextPathConstructor::s_instance,
      &CVectorTrefConstructor::s_instance,         &CVectorTspanConstructor::s_instance,
      &CVectorTextLineConstructor::s_instance,
  };
  for (const VVectorObjectConstructor* pConstructor : apConstructors)
    CVectorObjectFactory::RegisterConstructor(pConstructor);
}
