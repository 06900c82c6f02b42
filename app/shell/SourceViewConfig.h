#pragma once
// The source view's font and colours, kept in "Sorvale.ini": one section per colour group
// (DisplayName, Configurable, Foreground and Background as "r,g,b", ForeColorAutomatic,
// BackColorAutomatic, and LexerStyles: the XML lexer style numbers the group colours, or
// "selection"), listed under ColorGroups (NumGroups, Group1 ... GroupN), with Font
// (FaceName, Size, Italic, Bold) and Editor (TabSize). Other sections and entries are kept
// as they stand. The file is outside input: at most 256 groups are read, a GroupN entry that
// is missing or empty, or names a section an earlier group named, is passed over, and a list
// gives each of the editor's 256 styles at most once; Size is kept to 4 ... 96 and TabSize to
// 1 ... 32 (0 or less gives the default).
//
// The file is read from the profile's ExternalData\SourceView folder when set, else from the
// user directory, else from the data folder, on first use; it is written back where the next
// read looks first: the ExternalData\SourceView folder when set, else the user directory.

#include <string>

#include "platform/ui/core/CEditModel.h"

class CSettingsStore;

// Where the file may be (folders ending in "/" or empty). Reads nothing; forgets what was read.
void KSetSourceViewConfigFolders(const std::string& strProfileFolder, const std::string& strUserFolder,
                                 const std::string& strDataFolder);
// The path read from: the first of the folders whose file exists; empty when none does.
std::string KSourceViewConfigReadPath();
// The styles, read on first use (the defaults of SEditorStyles when no file exists).
const SEditorStyles& KSourceViewStyles();
// Replaces the styles (the font and colour dialog); views follow through the new version.
void KSetSourceViewStyles(const SEditorStyles& styles);
// Writes the styles into the file the next read takes (the profile's folder when set, else the
// user directory), keeping what else the read file held.
// Nothing is written when they were never read. False when the file could not be written.
bool KSaveSourceViewConfig();

// The styles a store holds, and the store's entries set from the styles.
SEditorStyles KReadEditorStyles(const CSettingsStore& store);
void KWriteEditorStyles(const SEditorStyles& styles, CSettingsStore& store);
