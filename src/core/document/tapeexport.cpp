#include <string>

#include "document/documentcommands.h"
#include "formats/formattable.h"
#include "platform/files.h"
#include "session/editsession.h"

namespace rastrel {

// Writes the whole font as a tape image, the glyph on the grid with it: an unstored one is
// stored first, as when saving.
void DocumentCommands::exportTape()
{
    TapeParameters initial;
    initial.sets = document.font.setCount();
    const TapeParameters parameters = dialogs.askTapeParameters(initial);
    if (!parameters.accepted)
        return;
    tapeAddress = parameters.address;

    // No at the question about an existing file ends the export without writing.
    const FilterTable tapeTypes{tapeFormat().filter, {"Все файлы", "*.*"}};
    const auto path = saveTarget(chooseFile(FileDialogMode::save, tapeTypes, "", proposedName(".tap")), ".tap");
    if (!path)
        return;

    session.storeUnstoredGlyph();
    const TapeOptions options{parameters.address, parameters.name, parameters.withLoader};
    const std::vector<std::uint8_t> image = tapeFormat().write({document.font, *path, options, files});
    const bool documentFile = isDocumentFile(*path);
    if (reportWrite(files.writeFile(*path, image), *path, "Файл TAP не сохранён.") && documentFile)
        rememberFile(*document.filePath, image, 0);  // as an export over it does
}

}  // namespace rastrel
