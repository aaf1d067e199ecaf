#include <string>

#include "document/documentcommands.h"
#include "formats/formattable.h"
#include "formats/import/importer.h"
#include "platform/filefilters.h"
#include "platform/files.h"
#include "session/editsession.h"
#include "text/plural.h"

namespace rastrel {

namespace {

// "Блок 3 «font»: Code 60000, 768 байт, 1 набор"; the name is in the tape's code.
std::string blockLabel(const SetBlock& block, Files& files)
{
    const std::size_t bytes = block.sets.size() * spectrumSetBytes;
    std::string label = "Блок " + std::to_string(block.number);
    if (block.hasHeader)
        label += " «" + files.fromWindows1251(block.name) + "»: Code " + std::to_string(block.address) + ", ";
    else
        label += " без заголовка: ";
    const auto count = static_cast<long long>(block.sets.size());
    return label + countOfBytes(static_cast<long long>(bytes)) + ", " +
           countOfSets(count);
}

}  // namespace

// The import of a font and the adding of sets differ only in their words.
struct DocumentCommands::SetsUse {
    std::string fileDialogTitle;
    std::string questionTitle;
    std::string verb;  // the infinitive in the question which block to take
    std::string notDone;
};

const DocumentCommands::SetsUse DocumentCommands::importing{"Импортировать файл", "Импорт шрифта", "импортировать",
                                                           "Шрифт не импортирован."};
const DocumentCommands::SetsUse DocumentCommands::adding{"Добавить наборы из файла", "Добавить наборы из файла",
                                                        "добавить", "Наборы не добавлены."};

std::optional<std::string> DocumentCommands::chooseFileToImport(const SetsUse& use)
{
    return chosenPath(chooseFile(FileDialogMode::open, importFilters(), use.fileDialogTitle));
}

std::optional<std::vector<SpectrumSet>> DocumentCommands::readSetsToImport(const std::string& path, const SetsUse& use)
{
    const auto read = readOrReport(path, maxImportBytes, use.notDone);
    if (!read)
        return std::nullopt;
    ImportResult imported = importSetsReadingPictures(
        *read, path,
        [this](const std::vector<std::uint8_t>& picture, const std::function<bool(PictureSize)>& accept, bool& refused) {
            return files.decodeAcceptedPicture(picture, accept, refused);
        });
    if (!imported.ok()) {
        dialogs.showMessage(quotedName(path) + ": " + imported.error + " " + use.notDone, Buttons::ok, Icon::error,
                            "Ошибка");
        return std::nullopt;
    }
    if (imported.droppedGlyphs > 0)
        dialogs.showMessage(quotedName(path) + ": " + droppedGlyphsMessage(imported.droppedGlyphs), Buttons::ok,
                            Icon::none, use.questionTitle);
    if (imported.blocks.empty())
        return std::move(imported.sets);
    return chooseBlock(imported, use);
}

// Every block, and all of them together as the program once read every tape, when they fit
// in a font; the block the reader prefers is chosen at first. Cancel takes nothing.
std::optional<std::vector<SpectrumSet>> DocumentCommands::chooseBlock(const ImportResult& imported,
                                                                      const SetsUse& use)
{
    std::vector<std::string> items;
    std::vector<SpectrumSet> together;
    for (const SetBlock& block : imported.blocks) {
        items.push_back(blockLabel(block, files));
        together.insert(together.end(), block.sets.begin(), block.sets.end());
    }
    if (together.size() <= static_cast<std::size_t>(maxSets))
        items.push_back("Все блоки вместе: " +
                        countOfSets(static_cast<long long>(together.size())));
    const std::string text = "На ленте " +
                             countOf(static_cast<long long>(imported.blocks.size()), "блок", "блока", "блоков") +
                             ", в которых могут быть наборы символов. Выберите, что " + use.verb + ".";
    const std::optional<std::size_t> chosen =
        dialogs.chooseItem(text, items, imported.preferredBlock, use.questionTitle);
    if (!chosen || *chosen >= items.size())
        return std::nullopt;
    if (*chosen == imported.blocks.size())
        return together;
    return imported.blocks[*chosen].sets;
}

// The imported font has no file, so Save asks for a .gly name and the source is never overwritten.
void DocumentCommands::importFont()
{
    if (!askToSave("Импорт шрифта"))
        return;
    const auto path = chooseFileToImport(importing);
    if (!path)
        return;
    if (const auto sets = readSetsToImport(*path, importing))
        replaceDocument(*sets, fileNameOf(*path));
}

void DocumentCommands::addSetsFromFile()
{
    const auto path = chooseFileToImport(adding);
    auto sets = path ? readSetsToImport(*path, adding) : std::nullopt;
    if (!sets)
        return;
    const int total = document.font.setCount() + static_cast<int>(sets->size());
    if (total > maxSets) {
        dialogs.showMessage("В файле " + countOfSets(static_cast<long long>(sets->size())) +
                                ", а в шрифте уже " + std::to_string(document.font.setCount()) +
                                ": вместе их было бы " + std::to_string(total) +
                                ", а шрифт вмещает не больше 64. Наборы не добавлены.",
                            Buttons::ok, Icon::error, "Ошибка");
        return;
    }
    session.replaceSets(document.font.setCount(), 0, unpackSets(*sets));
}

void DocumentCommands::exportFont()
{
    FilterTable filters;
    for (const ExportFormat& format : exportFormats())
        if (format.inExportDialog)
            filters.push_back(format.filter);
    // The name proposed has the extension of the type the dialog starts with, its first.
    const DialogResult result = chooseFile(FileDialogMode::save, filters, "Экспортировать шрифт",
                                           proposedName(exportFormats().front().extension));
    // A name without an extension gets the chosen type's, and then the type follows the extension.
    const auto path = saveTarget(result, chosenExportFormat(result.pattern, result.description).extension);
    if (!path)
        return;
    writeExport(*path, exportFormatFor(*path, result.pattern, result.description));
}

std::optional<std::string> DocumentCommands::otherExportFormat(const std::string& path) const
{
    const ExportFormat* format = exportFormatOfExtension(path, true);
    if (!format || format->extension == ".gly")
        return std::nullopt;
    return format->filter.description;
}

// The glyph on the grid goes out with the font, as when saving: an unstored one is stored
// first. Written over the document's own file, the export is what this program last wrote
// there, so a later save does not take it for another program's.
bool DocumentCommands::writeExport(const std::string& path, const ExportFormat& format)
{
    session.storeUnstoredGlyph();
    const TapeOptions noTape;
    std::vector<std::uint8_t> bytes = format.write({document.font, path, noTape, files, session.currentSet()});
    const bool documentFile = isDocumentFile(path);
    if (!reportWrite(bytes.empty() ? WriteStatus::failed : files.writeFile(path, bytes), path,
                     "Шрифт не экспортирован."))
        return false;
    if (documentFile)
        rememberFile(*document.filePath, std::move(bytes), 0);
    return true;
}

}  // namespace rastrel
