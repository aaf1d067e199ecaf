#include <string>

#include "document/documentcommands.h"
#include "formats/export/assemblerexport.h"
#include "formats/export/cheaderexport.h"
#include "formats/export/pictureexport.h"
#include "formats/export/rawexport.h"
#include "formats/import/importer.h"
#include "platform/filefilters.h"
#include "platform/files.h"
#include "session/editsession.h"
#include "text/plural.h"

namespace rastrel {

namespace {

const FilterTable importTypes{
    {"Все шрифты Spectrum", "*.ch8 *.bin *.chr *.tap *.tzx *.pzx *.csw *.sna *.z80 *.szx *.png *.bmp *.gif"},
    {"Наборы символов (CH8, BIN, CHR)", "*.ch8 *.bin *.chr"},
    {"Ленты (TAP, TZX, PZX, CSW)", "*.tap *.tzx *.pzx *.csw"},
    {"Снимки памяти (SNA, Z80, SZX)", "*.sna *.z80 *.szx"},
    {"Картинки (PNG, BMP, GIF)", "*.png *.bmp *.gif"},
    {"Все файлы", "*.*"},
};

enum class ExportKind { raw, assembler, cHeader, picture };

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
};

// The type chosen in the dialog, the first when none is known.
const ExportType& chosenType(const std::string& pattern)
{
    for (const ExportType& type : exportTypes)
        if (type.filter.pattern == pattern)
            return type;
    return exportTypes[0];
}

// The type of the file's own extension when it is one of the export types; otherwise the
// type chosen in the dialog. A dot in a folder name never matches: no extension holds a '/'.
const ExportType& exportTypeFor(const std::string& path, const std::string& pattern)
{
    const auto dot = path.rfind('.');
    if (dot != std::string::npos)
        for (const ExportType& type : exportTypes)
            if (asciiLowerCase(path.substr(dot)) == type.extension)
                return type;
    return chosenType(pattern);
}

}  // namespace

std::optional<std::vector<GlyphSet>> DocumentCommands::chooseSetsToImport(const std::string& title)
{
    const auto path = chosenPath(chooseFile(FileDialogMode::open, importTypes, title));
    if (!path)
        return std::nullopt;
    return readSetsToImport(*path);
}

std::optional<std::vector<GlyphSet>> DocumentCommands::readSetsToImport(const std::string& path)
{
    const std::string notDone = "Шрифт не импортирован.";
    const auto read = readOrReport(path, maxImportBytes, notDone);
    if (!read)
        return std::nullopt;
    const ImportResult imported = importSets(*read, path, [this](const std::vector<std::uint8_t>& bytes) {
        return files.decodePicture(bytes);
    });
    if (imported.ok())
        return unpackSets(imported.sets);
    dialogs.showMessage(imported.error + " " + notDone, Buttons::ok, Icon::error, "Ошибка");
    return std::nullopt;
}

// The imported font has no file, so Save asks for a .gly name and the source is never overwritten.
void DocumentCommands::importFont()
{
    if (!askToSave("Импорт шрифта"))
        return;
    const auto path = chosenPath(chooseFile(FileDialogMode::open, importTypes, "Импортировать файл"));
    if (!path)
        return;
    if (auto sets = readSetsToImport(*path))
        becomeImportedFont(std::move(*sets), *path);
}

void DocumentCommands::becomeImportedFont(std::vector<GlyphSet> sets, const std::string& path)
{
    document.font.resize(static_cast<int>(sets.size()));
    for (std::size_t s = 0; s < sets.size(); ++s)
        document.font.set(static_cast<int>(s)) = sets[s];
    document.filePath.reset();
    importedFrom = fileNameOf(path);
    document.modified = false;
    session.start();
}

void DocumentCommands::addSetsFromFile()
{
    auto sets = chooseSetsToImport("Добавить наборы из файла");
    if (!sets)
        return;
    const int total = document.font.setCount() + static_cast<int>(sets->size());
    if (total > maxSets) {
        dialogs.showMessage("В файле " + countOf(static_cast<long long>(sets->size()), "набор", "набора", "наборов") +
                                ", а в шрифте уже " + std::to_string(document.font.setCount()) +
                                ": вместе их было бы " + std::to_string(total) +
                                ", а шрифт вмещает не больше 64. Наборы не добавлены.",
                            Buttons::ok, Icon::error, "Ошибка");
        return;
    }
    session.replaceSets(document.font.setCount(), 0, std::move(*sets), true);
}

// Only the file changes, as with the tape export: glyph edits not yet stored do not go out.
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
    const ExportType& type = exportTypeFor(*path, result.pattern);

    const std::vector<SpectrumSet> sets = packSets(document.font);
    std::vector<std::uint8_t> bytes;
    switch (type.kind) {
    case ExportKind::raw: bytes = writeRawSets(sets); break;
    case ExportKind::assembler: {
        const std::string text = writeAssemblerSets(sets, *path);
        bytes.assign(text.begin(), text.end());
        break;
    }
    case ExportKind::cHeader: {
        const std::string text = writeCHeaderSets(sets, *path);
        bytes.assign(text.begin(), text.end());
        break;
    }
    case ExportKind::picture: bytes = files.encodePng(writePictureSets(sets)); break;
    }
    reportWrite(bytes.empty() ? WriteStatus::failed : files.writeFile(*path, bytes), *path, "Шрифт не экспортирован.");
}

}  // namespace rastrel
