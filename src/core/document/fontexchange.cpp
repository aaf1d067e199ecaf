#include <string>

#include "document/documentcommands.h"
#include "formats/export/assemblerexport.h"
#include "formats/export/cheaderexport.h"
#include "formats/export/pictureexport.h"
#include "formats/export/rawexport.h"
#include "formats/export/truetypeexport.h"
#include "formats/glyfile.h"
#include "formats/import/importer.h"
#include "platform/filefilters.h"
#include "platform/files.h"
#include "session/editsession.h"
#include "text/plural.h"

namespace rastrel {

namespace {

const FilterTable importTypes{
    {"Все шрифты Spectrum", "*.gly *.ch8 *.bin *.chr *.tap *.tzx *.pzx *.csw *.sna *.z80 *.szx *.png *.bmp *.gif"},
    {"Шрифт Spectrum (GLY)", "*.gly"},
    {"Наборы символов (CH8, BIN, CHR)", "*.ch8 *.bin *.chr"},
    {"Ленты (TAP, TZX, PZX, CSW)", "*.tap *.tzx *.pzx *.csw"},
    {"Снимки памяти (SNA, Z80, SZX)", "*.sna *.z80 *.szx"},
    {"Картинки (PNG, BMP, GIF)", "*.png *.bmp *.gif"},
    {"Все файлы", "*.*"},
};

enum class ExportKind { raw, assembler, cHeader, picture, fontFile, trueType };

struct ExportType {
    FileFilter filter;
    std::string extension;
    ExportKind kind;
};

const ExportType exportTypes[] = {
    {{"Наборы символов (CH8)", "*.ch8"}, ".ch8", ExportKind::raw},
    {{"Наборы символов (BIN)", "*.bin"}, ".bin", ExportKind::raw},
    {{"Исходный текст на ассемблере (ASM)", "*.asm"}, ".asm", ExportKind::assembler},
    {{"Заголовок на C (H)", "*.h"}, ".h", ExportKind::cHeader},
    {{"Картинка PNG", "*.png"}, ".png", ExportKind::picture},
    {{"Шрифт Spectrum (GLY)", "*.gly"}, ".gly", ExportKind::fontFile},
    {{"Шрифт TrueType из редактируемого набора (TTF)", "*.ttf"}, ".ttf", ExportKind::trueType},
};

// The type chosen in the dialog, the first when none is known.
const ExportType& chosenType(const std::string& pattern)
{
    for (const ExportType& type : exportTypes)
        if (type.filter.pattern == pattern)
            return type;
    return exportTypes[0];
}

// The export type of the file's own extension; null when it is none of them. A dot in a
// folder name never matches: no extension holds a '/'.
const ExportType* typeOfExtension(const std::string& path)
{
    const auto dot = path.rfind('.');
    if (dot != std::string::npos)
        for (const ExportType& type : exportTypes)
            if (asciiLowerCase(path.substr(dot)) == type.extension)
                return &type;
    return nullptr;
}

// The type of the file's own extension when it is one of the export types; otherwise the
// type chosen in the dialog.
const ExportType& exportTypeFor(const std::string& path, const std::string& pattern)
{
    const ExportType* own = typeOfExtension(path);
    return own ? *own : chosenType(pattern);
}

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
    return chosenPath(chooseFile(FileDialogMode::open, importTypes, use.fileDialogTitle));
}

std::optional<std::vector<GlyphSet>> DocumentCommands::readSetsToImport(const std::string& path, const SetsUse& use)
{
    const auto read = readOrReport(path, maxImportBytes, use.notDone);
    if (!read)
        return std::nullopt;
    const ImportResult imported = importSets(
        *read, path, [this](const std::vector<std::uint8_t>& bytes) { return files.decodePicture(bytes); },
        [this](const std::vector<std::uint8_t>& bytes) { return files.pictureSize(bytes); });
    if (!imported.ok()) {
        dialogs.showMessage(quotedName(path) + ": " + imported.error + " " + use.notDone, Buttons::ok, Icon::error,
                            "Ошибка");
        return std::nullopt;
    }
    if (imported.blocks.empty())
        return unpackSets(imported.sets);
    const auto sets = chooseBlock(imported, use);
    if (!sets)
        return std::nullopt;
    return unpackSets(*sets);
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
    if (auto sets = readSetsToImport(*path, importing))
        replaceDocument(std::move(*sets), std::nullopt, fileNameOf(*path));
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
    session.replaceSets(document.font.setCount(), 0, std::move(*sets));
}

void DocumentCommands::exportFont()
{
    FilterTable filters;
    for (const ExportType& type : exportTypes)
        filters.push_back(type.filter);
    // The name proposed has the extension of the type the dialog starts with, its first.
    const DialogResult result =
        chooseFile(FileDialogMode::save, filters, "Экспортировать шрифт", proposedName(exportTypes[0].extension));
    // A name without an extension gets the chosen type's, and then the type follows the extension.
    const auto path = saveTarget(result, chosenType(result.pattern).extension);
    if (!path)
        return;
    writeExport(*path, result.pattern);
}

std::optional<std::string> DocumentCommands::otherExportFormat(const std::string& path) const
{
    const ExportType* type = typeOfExtension(path);
    if (!type || type->kind == ExportKind::fontFile)
        return std::nullopt;
    return type->filter.description;
}

// The glyph on the grid goes out with the font, as when saving: an unstored one is stored
// first. Written over the document's own file, the export is what this program last wrote
// there, so a later save does not take it for another program's.
bool DocumentCommands::writeExport(const std::string& path, const std::string& pattern)
{
    const ExportType& type = exportTypeFor(path, pattern);
    session.storeUnstoredGlyph();
    // A TrueType font holds the set being edited alone, and packs only that one.
    const std::vector<SpectrumSet> sets =
        type.kind == ExportKind::trueType ? std::vector<SpectrumSet>{} : packSets(document.font);
    std::vector<std::uint8_t> bytes;
    switch (type.kind) {
    case ExportKind::raw: bytes = writeRawSets(sets); break;
    case ExportKind::assembler: {
        const std::string text = writeAssemblerSets(sets, path);
        bytes.assign(text.begin(), text.end());
        break;
    }
    case ExportKind::cHeader: {
        const std::string text = writeCHeaderSets(sets, path);
        bytes.assign(text.begin(), text.end());
        break;
    }
    case ExportKind::picture: bytes = files.encodePng(writePictureSets(sets)); break;
    case ExportKind::fontFile: bytes = encodeFontFile(document.font); break;
    case ExportKind::trueType:
        bytes = writeTrueType(packSet(document.font.set(session.currentSet())), trueTypeFontName(path));
        break;
    }
    const bool documentFile = isDocumentFile(path);
    if (!reportWrite(bytes.empty() ? WriteStatus::failed : files.writeFile(path, bytes), path,
                     "Шрифт не экспортирован."))
        return false;
    if (documentFile)
        rememberFile(*document.filePath, std::move(bytes), 0);
    return true;
}

}  // namespace rastrel
