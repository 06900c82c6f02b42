#include "app/res/AppStrings.h"

#include "platform/StringTable.h"

namespace {

const SStringEntry kAppStrings[] = {
    {IDR_MAINFRAME, "Kelm Sorvale"},
    {IDR_SVGTYPE, "\nSVG\nSVG\nSVG Files (*.svg)\n.svg\nSorvale.Document\nSorvale Document"},
    {IDS_COMPRESSED_FILTER, "Compressed SVG files (*.svgz, *.svg.gz)\n*.svgz;*.svg.gz"},
    {IDS_APP_TITLE, "Kelm Sorvale 1"},
    {IDS_OPENFILE, "Open"},
    {IDS_ALLFILTER, "All Files (*.*)"},
    {IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {0xE101, "Open an existing document\nOpen"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
};

}  // namespace

void KRegisterAppStrings() {
  KRegisterStrings(kAppStrings, static_cast<int>(sizeof(kAppStrings) / sizeof(kAppStrings[0])));
}
