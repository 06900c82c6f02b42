#pragma once
// The style attribute: splits the CSS declarations into names and values and has the owning
// element decode each one like an attribute of its own, into its style properties. The style
// property itself holds an empty style value. Empty declarations ("fill:red;;stroke:blue")
// are skipped; CSS comments count as white space and a value's "!important" is dropped (the
// style attribute already outranks every other source the reader applies).

#include <vector>

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// Splits "name: value; name: value" into trimmed names and values. A value may be empty; an
// empty declaration (only trim characters before a declaration delimiter) is skipped when
// names are trimmed first. A declaration delimiter inside a quoted string ("..." or '...')
// does not end the declaration. 573 for a declaration without a name delimiter, and for a last
// declaration without a value or delimiter: then the lists hold what was split so far.
int KSplitDeclarations(const CString& strText, std::vector<CString>& names, std::vector<CString>& values,
                       const char* pszNameDelimiters, const char* pszDeclarationDelimiters,
                       bool bRequireFinalDelimiter, bool bTrimBeforeName, const char* pszTrimCharacters);

// The text with each CSS comment outside quoted strings replaced by a blank (an unclosed
// comment runs to the end).
CString KStripCssComments(const CString& strText);
// The value without a trailing "!important" (any letter case, blanks allowed after the "!").
CString KStripImportant(const CString& strValue);

class CVectorStyleAttribute : public CVectorXMLAttribute {                      // kind 87
 public:
  // 0 once the style value is stored, whatever the declarations give; 575 without the value
  // class.
  int Parse(const CString& strText) override;
  // Splits and hands the declarations to the owning element; a text that cannot be split
  // applies nothing and answers the split's code.
  int ApplyDeclarations(const CString& strText);
};
