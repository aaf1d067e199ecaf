#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/startfolder.h"
#include "formats/import/importresult.h"
#include "platform/dialogs.h"
#include "platform/filestamp.h"

namespace rastrel {

struct ExportFormat;

class EditSession;
class Files;
class RecentFiles;
enum class WriteStatus;
struct ReadResult;

// The name of the file at path, without the folder.
std::string fileNameOf(const std::string& path);
// How a message names a file: by its name, without the folder, in quotes.
std::string quotedName(const std::string& path);

// The start of the message when the file at path, to read or write, is a device, a FIFO, a
// socket or a folder.
std::string notRegularFileMessage(const std::string& path);

// Why the file at path was not written, as a sentence, as the window and rastrel-convert tell it.
std::string writeFault(WriteStatus status, const std::string& path);
// Why the file at path was not read, as a sentence; limit is what the reading allowed.
std::string readFault(const ReadResult& read, const std::string& path, std::size_t limit);

// The commands of the File menu with their questions: a new font, opening, saving, the
// question before unsaved work is left, and the export of the font as a tape image.
class DocumentCommands {
public:
    // Every font file opened or saved goes first in recentFiles.
    DocumentCommands(Document& document, EditSession& session, Dialogs& dialogs, Files& files,
                     RecentFiles& recentFiles);

    // The one path to a new document, which New, Open, Import, a file named from outside and
    // the program's start all take: the sets (1 to 64) become the font, path its file (none
    // for a font without one), sourceName the name of the file an imported font came from;
    // then the font is taken for saved and the session begins on it, everything drawn.
    // Open takes it as replaceDocumentByFile.
    void replaceDocument(std::vector<GlyphSet> sets, std::optional<std::string> path = std::nullopt,
                         std::string sourceName = "");
    // The same for an imported font, without a file: its sets as the Spectrum keeps them are
    // unpacked straight into the font.
    void replaceDocument(const std::vector<SpectrumSet>& sets, std::string sourceName);

    // One empty set without a file, after the save question.
    void newFont();
    void openFont();
    // Opens a file named from outside (the program's argument), without the save question: a
    // .gly as Open does once its dialog has chosen it, a file of another kind as Import does;
    // false when it was not opened (a message was shown).
    bool openFile(const std::string& path);
    // A file dropped on the window: the save question of Open, then openFile.
    void openDroppedFile(const std::string& path);
    // A font of the recent files: one gone since is dropped from the list with a message,
    // before any question; otherwise the save question of Open, then the font opens as Open
    // opens it.
    void openRecentFile(const std::string& path);
    bool save();    // true when the font was written
    bool saveAs();  // true when the font was written
    // Asks about unsaved work before the program closes; false when the user keeps it open.
    bool mayClose();
    void exportTape();
    // The load address last accepted in the tape dialog (which itself starts from 60000 each
    // time), for the emulator's tape; 60000 before the first.
    std::uint16_t lastTapeAddress() const { return tapeAddress; }

    // Another kind of font file: opened as a new document without a file, its sets added
    // after the last, or the font written in that kind (a .gly too, as Save would write it).
    void importFont();
    void addSetsFromFile();
    void exportFont();

private:
    // The file dialog, started where the start folder rule says; a chosen file's folder is remembered.
    DialogResult chooseFile(FileDialogMode mode, const FilterTable& filters, const std::string& title = "",
                            const std::string& proposed = "");
    // The name a save dialog proposes: the font's name with the extension, the font's name
    // being its file's without the folder and the extension, or for an imported font the
    // name of the file it came from; empty for a font of neither.
    std::string proposedName(const std::string& extension) const;
    // The file a save dialog chose: its folder joined with the name, the extension appended
    // to a name without a dot. Empty when the dialog was cancelled, or when the extended
    // name belongs to an existing file the user does not want replaced.
    std::optional<std::string> saveTarget(const DialogResult& result, const std::string& extension);
    // False when a file at path, shown as name, exists and the user does not want it replaced.
    bool mayReplace(const std::string& path, const std::string& name);
    // False, with why the file at path was not written and then notDone shown, unless it was written.
    bool reportWrite(WriteStatus status, const std::string& path, const std::string& notDone);
    // The file's bytes, at most limit; empty, with why it was not read and then notDone
    // shown, when it cannot be read. The stamp the read gave, if any, goes to *stamp.
    std::optional<std::vector<std::uint8_t>> readOrReport(const std::string& path, std::size_t limit,
                                                          const std::string& notDone,
                                                          std::optional<FileStamp>* stamp = nullptr);
    // The save question of New, Open and closing: false when the command must stop.
    bool askToSave(const std::string& title);
    // The words of importing a font and of adding sets from a file.
    struct SetsUse;
    static const SetsUse importing;
    static const SetsUse adding;
    // The file chosen in the open dialog of importing or adding; empty when it was cancelled.
    std::optional<std::string> chooseFileToImport(const SetsUse& use);
    // The sets of the file at path, the user asked which block to take where it has several;
    // empty, with the reason shown, when it has none, and when the question was cancelled.
    std::optional<std::vector<SpectrumSet>> readSetsToImport(const std::string& path, const SetsUse& use);
    std::optional<std::vector<SpectrumSet>> chooseBlock(const ImportResult& imported, const SetsUse& use);
    // What replaceDocument does once the font holds the new sets.
    void beginReplacedDocument(std::optional<std::string> path, std::string sourceName);
    // The description of the export type of the file's own extension, when it is one other
    // than the font file's.
    std::optional<std::string> otherExportFormat(const std::string& path) const;
    // Exports the font to path in that format; false, with why, when it was not written.
    bool writeExport(const std::string& path, const ExportFormat& format);
    // Open's reading of a .gly file at path, which then becomes the document's file; false
    // when it was not read (a message was shown).
    bool openFontFile(const std::string& path);
    // replaceDocument for the font file at path as Open read it (bytes that pass isFontFile,
    // with the stamp the read gave, if any): its sets go straight into the font, and the
    // bytes, kept once, are both the font saved and the file as known at the next save.
    void replaceDocumentByFile(const std::string& path, std::vector<std::uint8_t> bytes,
                               std::optional<FileStamp> stamp);
    // Writes the font to path, without questions, and path becomes the document's file once
    // it is written; false when it was not (a message was shown).
    bool writeFontFile(const std::string& path);

    // The document's file as this program last read or wrote it, to see whether another
    // program has written it since, and what of it a save would drop.
    struct KnownFile {
        std::string path;
        std::optional<FileStamp> stamp;
        // Its first maxFontFileBytes; shared with the document as the font saved when they
        // were the font opened or saved.
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::uint64_t bytesAfterFont = 0;  // those beyond the font, which the font file does not keep
    };
    // Remembers the file at path as just read or written: its stamp now (or the one its read
    // gave), and its bytes.
    void rememberFile(const std::string& path, std::vector<std::uint8_t> bytes, std::uint64_t bytesAfterFont,
                      std::optional<FileStamp> stamp = std::nullopt);
    // Whether the file at path is the document's own, by its name or by another (a link).
    bool isDocumentFile(const std::string& path);
    // Asked before the font is written over the document's own file: false when the user
    // keeps the file as it is, because another program has written it since or because it
    // holds bytes after the font.
    bool mayOverwriteDocumentFile();
    Document& document;
    EditSession& session;
    Dialogs& dialogs;
    Files& files;
    RecentFiles& recentFiles;
    StartFolder startFolder{files};
    std::string importedFrom;  // the file name, without the folder, of the file an imported font came from
    std::optional<KnownFile> knownFile;  // none for a font without a file, or made new or imported
    std::uint16_t tapeAddress = TapeParameters{}.address;
};

}  // namespace rastrel
