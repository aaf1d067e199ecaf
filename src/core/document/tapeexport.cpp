#include <string>

#include "document/documentcommands.h"
#include "formats/basicloader.h"
#include "formats/tapeimage.h"
#include "platform/files.h"
#include "session/editsession.h"

namespace rastrel {

namespace {

const FilterTable tapeTypes{{"Образ ленты (TAP)", "*.tap"}, {"Все файлы", "*.*"}};

// The first count characters of a UTF-8 text: a character is cut whole, never in the
// middle of its bytes.
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && characters++ == count)
            return text.substr(0, i);
    }
    return text;
}

}  // namespace

// Writes the whole font as a tape image, the glyph on the grid with it: an unstored one is
// stored first, as when saving.
void DocumentCommands::exportTape()
{
    TapeParameters initial;
    initial.sets = document.font.setCount();
    const TapeParameters parameters = dialogs.askTapeParameters(initial);
    if (!parameters.accepted)
        return;

    // No at the question about an existing file ends the export without writing.
    const auto path = saveTarget(chooseFile(FileDialogMode::save, tapeTypes, "", proposedName(".tap")), ".tap");
    if (!path)
        return;

    session.storeUnstoredGlyph();
    const std::string name = files.toWindows1251(firstCharacters(parameters.name, tapeNameLength));
    // A 16-bit address always has its low and high byte, so the image is always made.
    const std::vector<std::uint8_t> image =
        *(parameters.withLoader ? tapeImageWithLoader(document.font, name, parameters.address)
                                : tapeImage(document.font, name, parameters.address));
    const bool documentFile = isDocumentFile(*path);
    if (reportWrite(files.writeFile(*path, image), *path, "Файл TAP не сохранён.") && documentFile)
        rememberFile(*document.filePath, image, 0);  // as an export over it does
}

}  // namespace rastrel
