#include "document/documentcommands.h"

#include "formats/formattable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "document/recentfiles.h"
#include "formats/glyfile.h"
#include "formats/import/importer.h"
#include "platform/filefilters.h"
#include "platform/files.h"
#include "session/editsession.h"
#include "text/plural.h"

namespace rastrel {

namespace {

const FilterTable fontTypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};

// A size as people read it: in ГиБ, МиБ or КиБ to a tenth, with the exact count of bytes
// after it, or in bytes alone below a KiB. A size of whole units may go without the bytes.
std::string sizeText(std::uint64_t bytes, bool wholeUnitsAlone)
{
    const std::string exact = countOfBytes(static_cast<long long>(bytes));
    const std::pair<std::uint64_t, const char*> units[] = {{1ull << 30, "ГиБ"}, {1ull << 20, "МиБ"}, {1ull << 10, "КиБ"}};
    for (const auto& [scale, unit] : units) {
        if (bytes < scale)
            continue;
        const auto tenths = static_cast<std::uint64_t>(static_cast<long double>(bytes) * 10 / scale + 0.5L);
        std::string text = std::to_string(tenths / 10);
        if (tenths % 10 != 0)
            text += "," + std::to_string(tenths % 10);
        text += " " + std::string(unit);
        return wholeUnitsAlone && bytes % scale == 0 ? text : text + " (" + exact + ")";
    }
    return exact;
}

}  // namespace

std::string writeFault(WriteStatus status, const std::string& path)
{
    const std::string name = quotedName(path);
    switch (status) {
    case WriteStatus::written:
    case WriteStatus::failed: break;
    case WriteStatus::notRegularFile: return notRegularFileMessage(path);
    case WriteStatus::noSpace: return "На диске не хватает места для файла " + name + ".";
    case WriteStatus::noPermission: return "Нет прав на запись файла " + name + " в его папку.";
    case WriteStatus::readOnlyFile: return "Файл " + name + " защищён от записи.";
    case WriteStatus::readOnlyFileSystem: return "Файл " + name + " находится на диске, открытом только для чтения.";
    case WriteStatus::tooLarge:
        return "Файл " + name + " больше, чем система разрешает программе записать в один файл.";
    case WriteStatus::folderMissing: return "Папки, в которой должен лежать файл " + name + ", нет.";
    case WriteStatus::nameTooLong: return "Имя файла " + name + " слишком длинное.";
    }
    return "Ошибка при работе с файлом " + name + ".";
}

std::string readFault(const ReadResult& read, const std::string& path, std::size_t limit)
{
    const std::string name = quotedName(path);
    switch (read.status) {
    case ReadStatus::ok:
    case ReadStatus::cannotRead: break;
    case ReadStatus::notRegularFile: return notRegularFileMessage(path);
    case ReadStatus::missing: return "Файл " + name + " не найден.";
    case ReadStatus::noPermission: return "Нет прав на чтение файла " + name + ".";
    case ReadStatus::tooLarge:
        return "Файл " + name + " занимает " + sizeText(read.size, false) + ", а программа читает файлы не больше " +
               sizeText(limit, true) + ".";
    case ReadStatus::nameTooLong: return "Имя файла " + name + " слишком длинное.";
    }
    return "Не удалось прочитать файл " + name + ".";
}

std::string fileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string quotedName(const std::string& path) { return "«" + fileNameOf(path) + "»"; }

std::string notRegularFileMessage(const std::string& path)
{
    return quotedName(path) +
           " — это не обычный файл, а устройство, канал, сокет или папка: программа не читает и не записывает такие.";
}

DocumentCommands::DocumentCommands(Document& document, EditSession& session, Dialogs& dialogs, Files& files,
                                   RecentFiles& recentFiles)
    : document(document), session(session), dialogs(dialogs), files(files), recentFiles(recentFiles)
{
}

// Storage beyond the new count keeps what it held: nothing shows it, and every way of
// bringing a set into use fills it first. The font is the new one before the session begins,
// which takes it for saved.
void DocumentCommands::replaceDocument(std::vector<GlyphSet> sets, std::optional<std::string> path,
                                       std::string sourceName)
{
    document.font.replaceSets(0, document.font.setCount(), sets);
    beginReplacedDocument(std::move(path), std::move(sourceName));
}

void DocumentCommands::replaceDocument(const std::vector<SpectrumSet>& sets, std::string sourceName)
{
    document.font.resize(static_cast<int>(sets.size()));
    for (std::size_t s = 0; s < sets.size(); ++s)
        unpackSet(sets[s], document.font.set(static_cast<int>(s)));
    beginReplacedDocument(std::nullopt, std::move(sourceName));
}

void DocumentCommands::beginReplacedDocument(std::optional<std::string> path, std::string sourceName)
{
    document.filePath = std::move(path);
    importedFrom = std::move(sourceName);
    knownFile.reset();
    session.beginDocument();
}

// One copy of the glyph bytes, from the bytes read into the font; the saved font is the
// bytes themselves.
void DocumentCommands::replaceDocumentByFile(const std::string& path, std::vector<std::uint8_t> bytes,
                                             std::optional<FileStamp> stamp)
{
    decodeFontFile(bytes, document.font);
    const std::uint64_t bytesAfterFont = bytes.size() - fontFileBytes(document.font.setCount());
    document.filePath = path;
    importedFrom.clear();
    rememberFile(path, std::move(bytes), bytesAfterFont, stamp);
    session.beginDocument(knownFile->bytes);
}

// A glyph painted or transformed but not stored yet is unsaved work too, which saving
// stores first. Yes goes on only when the font was really written: a cancelled Save As or
// a failed write stops the command as Cancel does, so the unsaved work is never thrown away.
bool DocumentCommands::askToSave(const std::string& title)
{
    if (!session.hasUnsavedWork())
        return true;
    switch (dialogs.showMessage("Сохранить изменения?", Buttons::yesNoCancel, Icon::none, title)) {
    case Answer::yes:
        return save();
    case Answer::no: return true;
    default: return false;
    }
}

void DocumentCommands::newFont()
{
    if (askToSave("Создание нового шрифта"))
        replaceDocument(std::vector<GlyphSet>(1));
}

void DocumentCommands::openFont()
{
    if (!askToSave("Открытие нового файла"))
        return;
    if (const auto path = chosenPath(chooseFile(FileDialogMode::open, fontTypes)))
        openFontFile(*path);
}

// The file is checked before anything is replaced, so a rejected file leaves the open
// document as it was. The bytes after the font are told of once, when the font is open; the
// first save over the file asks again before it drops them.
bool DocumentCommands::openFontFile(const std::string& path)
{
    // The program's read limit, not the largest font: a font file with bytes after its sets opens too.
    std::optional<FileStamp> stamp;
    auto bytes = readOrReport(path, maxImportBytes, "Шрифт не открыт.", &stamp);
    if (!bytes)
        return false;
    if (!isFontFile(*bytes)) {
        dialogs.showMessage("Файл " + quotedName(path) + " не является файлом шрифта Rastrel. Шрифт не открыт.",
                            Buttons::ok, Icon::error, "Ошибка");
        return false;
    }
    replaceDocumentByFile(path, std::move(*bytes), stamp);
    recentFiles.add(path);
    if (knownFile->bytesAfterFont > 0)
        dialogs.showMessage("В файле после шрифта ещё " + countOfBytes(static_cast<long long>(knownFile->bytesAfterFont)) +
                                "; при сохранении они будут потеряны.",
                            Buttons::ok, Icon::none, "Открытие файла");
    return true;
}

namespace {

bool hasGlyExtension(const std::string& path)
{
    return path.size() >= 4 && asciiLowerCase(path.substr(path.size() - 4)) == ".gly";
}

// The name without its extension; a name that only starts with a dot has none.
std::string withoutExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

// A file named from outside (the command line, a drop) is taken for what its name says: a
// .gly opens as Open opens it, any other is imported as Import does. Its folder counts as
// one chosen in a dialog, also when the file could not be opened.
bool DocumentCommands::openFile(const std::string& path)
{
    startFolder.rememberFile(path);
    if (hasGlyExtension(path))
        return openFontFile(path);
    auto sets = readSetsToImport(path, importing);
    if (!sets)
        return false;
    replaceDocument(*sets, fileNameOf(path));
    return true;
}

void DocumentCommands::openDroppedFile(const std::string& path)
{
    if (askToSave("Открытие нового файла"))
        openFile(path);
}

// Its folder counts as one chosen in a dialog, as a file named from outside does.
void DocumentCommands::openRecentFile(const std::string& path)
{
    if (!files.exists(path)) {
        recentFiles.remove(path);
        dialogs.showMessage("Файл " + quotedName(path) + " не найден. Он убран из списка последних файлов.",
                            Buttons::ok, Icon::error, "Последние файлы");
        return;
    }
    if (!askToSave("Открытие нового файла"))
        return;
    startFolder.rememberFile(path);
    openFontFile(path);
}

DialogResult DocumentCommands::chooseFile(FileDialogMode mode, const FilterTable& filters, const std::string& title,
                                          const std::string& proposed)
{
    DialogResult result =
        dialogs.chooseFile(mode, startFolder.folderFor(document.filePath), filters, "", title, proposed);
    startFolder.remember(result);
    return result;
}

std::string DocumentCommands::proposedName(const std::string& extension) const
{
    const std::string name = document.filePath ? fileNameOf(*document.filePath) : importedFrom;
    return name.empty() ? name : withoutExtension(name) + extension;
}

bool DocumentCommands::save()
{
    if (!document.filePath)
        return saveAs();
    return mayOverwriteDocumentFile() && writeFontFile(*document.filePath);
}

// The file is compared with what this program last read or wrote both by its stamp and by
// its bytes: the stamp alone misses a rewrite in place to the same size within one tick of
// the clock, and the bytes alone miss a change beyond the first maxFontFileBytes. A file
// gone meanwhile holds nothing to lose. Yes to the first question accepts dropping whatever
// the file now holds, so the bytes after the font are then not asked about.
bool DocumentCommands::mayOverwriteDocumentFile()
{
    if (!knownFile || !document.filePath || knownFile->path != *document.filePath)
        return true;
    const std::string& path = *document.filePath;
    const std::optional<FileStamp> now = files.stamp(path);
    if (!now)
        return true;
    bool changed = now != knownFile->stamp;
    if (!changed) {
        const ReadResult read = files.readFile(path, maxFontFileBytes);
        changed = read.status == ReadStatus::ok && read.bytes != *knownFile->bytes;
    }
    if (changed)
        return dialogs.showMessage("Файл изменён другой программой. Перезаписать его?", Buttons::yesNo, Icon::none,
                                   "Сохранение") == Answer::yes;
    if (knownFile->bytesAfterFont > 0)
        return dialogs.showMessage("В файле " + quotedName(path) + " после шрифта ещё " +
                                       countOfBytes(static_cast<long long>(knownFile->bytesAfterFont)) +
                                       "; при сохранении они будут потеряны. Сохранить шрифт?",
                                   Buttons::yesNo, Icon::none, "Сохранение") == Answer::yes;
    return true;
}

bool DocumentCommands::isDocumentFile(const std::string& path)
{
    if (!document.filePath)
        return false;
    if (path == *document.filePath)
        return true;
    const std::optional<FileStamp> target = files.stamp(path);
    const std::optional<FileStamp> own = files.stamp(*document.filePath);
    return target && own && target->sameFileAs(*own);
}

// A stamp the read gave is the file's as it was when its bytes were read: a change since
// shows at the next save, as one after the stamp taken now would.
void DocumentCommands::rememberFile(const std::string& path, std::vector<std::uint8_t> bytes,
                                    std::uint64_t bytesAfterFont, std::optional<FileStamp> stamp)
{
    if (bytes.size() > maxFontFileBytes)
        bytes.resize(maxFontFileBytes);  // as much as a save compares
    if (!stamp)
        stamp = files.stamp(path);
    knownFile = KnownFile{path, stamp, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)),
                          bytesAfterFont};
}

// The dialog confirms only the name it returns; a file of the name with the extension
// appended is asked about here.
std::optional<std::string> DocumentCommands::saveTarget(const DialogResult& result, const std::string& extension)
{
    std::optional<std::string> path = chosenPath(result);
    if (!path)
        return std::nullopt;
    const std::string& name = result.names.front();
    if (name.find('.') == std::string::npos) {
        *path += extension;
        if (!mayReplace(*path, name + extension))
            return std::nullopt;
    }
    return path;
}

bool DocumentCommands::mayReplace(const std::string& path, const std::string& name)
{
    return !files.exists(path) || dialogs.showMessage("Файл " + name + " уже существует. Заменить его?",
                                                      Buttons::yesNo, Icon::none, "Сохранение") == Answer::yes;
}

// No at the question about an existing file ends Save As as a cancelled dialog does, and so
// does No at the questions of Save when the name is the document's own file. A name
// of a type that Export writes would get a font file its readers refuse: the user chooses
// between the export and the name with .gly added. The export saves no font, so Save As
// then reports the font unsaved, as a cancelled dialog does.
// The font's own file is proposed as it is named, whatever its extension. The document
// takes the new name only once the font is written there.
bool DocumentCommands::saveAs()
{
    const std::string proposed = document.filePath ? fileNameOf(*document.filePath) : proposedName(".gly");
    const DialogResult result = chooseFile(FileDialogMode::save, fontTypes, "", proposed);
    auto path = saveTarget(result, ".gly");
    if (!path)
        return false;
    if (const auto format = otherExportFormat(*path)) {
        const std::string& name = result.names.front();
        const Answer answer = dialogs.showMessage(
            "Имя " + name + " — для файлов вида «" + *format + "», а не шрифта Rastrel. Экспортировать шрифт в "
            "этом виде?\n«Да» — экспортировать в " + name + ", «Нет» — сохранить шрифт в " + name + ".gly.",
            Buttons::yesNoCancel, Icon::none, "Сохранение");
        if (answer == Answer::yes)
            writeExport(*path, exportFormatFor(*path, "", ""));
        if (answer != Answer::no || !mayReplace(*path + ".gly", name + ".gly"))
            return false;
        *path += ".gly";
    }
    if (isDocumentFile(*path) && !mayOverwriteDocumentFile())
        return false;
    return writeFontFile(*path);
}

bool DocumentCommands::mayClose() { return askToSave("Выход"); }

// The glyph on the grid goes out with the font: an unstored one is stored first. The whole
// file goes in one block through a temporary file, so a failed write leaves the old file as
// it was.
bool DocumentCommands::writeFontFile(const std::string& path)
{
    session.storeUnstoredGlyph();
    std::vector<std::uint8_t> bytes = encodeFontFile(document.font);
    if (!reportWrite(files.writeFile(path, bytes), path, "Файл не сохранён."))
        return false;
    document.filePath = path;
    rememberFile(path, std::move(bytes), 0);
    session.markSaved(knownFile->bytes);
    recentFiles.add(path);
    return true;
}

bool DocumentCommands::reportWrite(WriteStatus status, const std::string& path, const std::string& notDone)
{
    if (status == WriteStatus::written)
        return true;
    dialogs.showMessage(writeFault(status, path) + " " + notDone, Buttons::ok, Icon::error, "Ошибка");
    return false;
}

std::optional<std::vector<std::uint8_t>> DocumentCommands::readOrReport(const std::string& path, std::size_t limit,
                                                                        const std::string& notDone,
                                                                        std::optional<FileStamp>* stamp)
{
    ReadResult read = files.readFile(path, limit);
    if (read.status == ReadStatus::ok) {
        if (stamp)
            *stamp = read.stamp;
        return std::move(read.bytes);
    }
    dialogs.showMessage(readFault(read, path, limit) + " " + notDone, Buttons::ok, Icon::error, "Ошибка");
    return std::nullopt;
}

}  // namespace rastrel
