#pragma once

// Stand-ins for the window, the dialogs and the file system, so the editor runs in a test.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/editorview.h"
#include "platform/files.h"
#include "platform/programlauncher.h"
#include "platform/settings.h"

namespace rastrel::testing {

struct FakeView : EditorView {
    bool keepGlyph = false;
    bool autoStore = true;
    std::string setNumber;
    std::string code;
    std::string character;
    int stripShows = 0;
    int gridShows = 0;
    bool canUndo = false;
    bool canRedo = false;
    bool canPaste = false;
    std::optional<std::string> shownFile;
    bool shownModified = false;
    int stateShows = 0;

    bool keepsGlyphOnPick() const override { return keepGlyph; }
    bool storesAutomatically() const override { return autoStore; }
    void showSetNumber(const std::string& text) override { setNumber = text; }
    void showCharacter(const std::string& codeText, const std::string& characterText) override
    {
        code = codeText;
        character = characterText;
    }
    void showStrip() override { ++stripShows; }
    void showGrid() override { ++gridShows; }
    void showGridCells(int left, int top, int right, int bottom) override
    {
        ++gridShows;
        shownGridCells.push_back({left, top, right, bottom});
    }
    void showUndoAvailability(bool undo, bool redo) override
    {
        canUndo = undo;
        canRedo = redo;
    }
    void showPasteAvailability(bool paste) override { canPaste = paste; }
    void showDocumentState(const std::optional<std::string>& filePath, bool modified) override
    {
        shownFile = filePath;
        shownModified = modified;
        ++stateShows;
    }
    // Each part of the grid shown alone, in order.
    std::vector<CellBox> shownGridCells;
    std::optional<PaletteChoice> shownPalette;
    void showPaletteChoice(PaletteChoice choice) override { shownPalette = choice; }
    std::string setStatus;
    std::string characterStatus;
    void showStatus(const std::string& setPosition, const std::string& characterText) override
    {
        setStatus = setPosition;
        characterStatus = characterText;
    }
};

// Unsaved work in the font itself: a pixel of the last character of set 0, which the tests
// leave alone otherwise, changed since the font was last saved, and everything redrawn.
inline void makeUnsaved(Editor& e)
{
    e.document.font.glyph(0, charactersPerSet - 1)[7][7] ^= 1;
    e.session.redrawAll();
}

struct ShownBox {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
};

struct DialogCall {
    FileDialogMode mode;
    std::string folder;
    FilterTable filters;
    std::string defaultExtension;
    std::string title;
    std::string proposedName;
};

struct ItemQuestion {
    std::string text;
    std::vector<std::string> items;
    std::size_t preselected;
    std::string title;
};

// Answers message boxes, file dialogs and list questions from queues and records what was
// shown. An unexpected box answers Cancel (or OK), an unexpected file dialog or list
// question is cancelled.
struct ScriptedDialogs : Dialogs {
    std::deque<Answer> answers;
    std::deque<DialogResult> choices;
    std::deque<std::optional<std::size_t>> itemAnswers;
    std::vector<ItemQuestion> itemQuestions;
    std::function<TapeParameters(const TapeParameters&)> tapeDialog = [](const TapeParameters& p) { return p; };
    std::vector<ShownBox> boxes;
    std::vector<DialogCall> fileDialogCalls;
    int tapeDialogCalls = 0;

    // The tape dialog from now on answers OK to the values it starts with.
    void acceptTapeDialog()
    {
        tapeDialog = [](const TapeParameters& initial) {
            TapeParameters accepted = initial;
            accepted.accepted = true;
            return accepted;
        };
    }

    Answer showMessage(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
    {
        boxes.push_back({text, buttons, icon, title});
        if (answers.empty())
            return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    DialogResult chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                            const std::string& defaultExtension, const std::string& title,
                            const std::string& proposedName) override
    {
        fileDialogCalls.push_back({mode, folder, filters, defaultExtension, title, proposedName});
        if (choices.empty())
            return {};
        DialogResult r = choices.front();
        choices.pop_front();
        return r;
    }
    TapeParameters askTapeParameters(const TapeParameters& initial) override
    {
        ++tapeDialogCalls;
        return tapeDialog(initial);
    }
    std::optional<std::size_t> chooseItem(const std::string& text, const std::vector<std::string>& items,
                                          std::size_t preselected, const std::string& title) override
    {
        itemQuestions.push_back({text, items, preselected, title});
        if (itemAnswers.empty())
            return std::nullopt;
        const std::optional<std::size_t> answer = itemAnswers.front();
        itemAnswers.pop_front();
        return answer;
    }
    // Number forms: each answer in turn, a cancel when none is left; the forms shown are kept.
    struct NumberQuestion {
        std::string text;
        std::vector<NumberField> fields;
        std::string title;
    };
    std::deque<std::optional<std::vector<int>>> numberAnswers;
    std::vector<NumberQuestion> numberQuestions;
    std::optional<std::vector<int>> askNumbers(const std::string& text, const std::vector<NumberField>& fields,
                                               const std::string& title) override
    {
        numberQuestions.push_back({text, fields, title});
        if (numberAnswers.empty())
            return std::nullopt;
        auto answer = numberAnswers.front();
        numberAnswers.pop_front();
        return answer;
    }
};

inline DialogResult chosen(const std::string& folder, std::vector<std::string> names)
{
    return DialogResult{true, folder, std::move(names), {}};
}

// An in-memory file system. Paths in failing cannot be written or read; paths in special
// are not regular files; writeFaults and readFaults script the cause of a failure at a
// path. A file longer than the read's limit is refused as tooLarge, as on the real system.
struct MemFiles : Files {
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> failing;
    std::set<std::string> special;
    std::string folder = "/app";  // the working folder
    std::string home = "/home/user";
    std::set<std::string> readOnlyFolders;
    int writes = 0;

    WriteStatus writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override
    {
        ++writes;
        if (const auto fault = writeFaults.find(path); fault != writeFaults.end())
            return fault->second;
        if (special.count(path))
            return WriteStatus::notRegularFile;
        if (failing.count(path))
            return WriteStatus::failed;
        files[path] = bytes;
        writtenBy[path] = writes;
        return WriteStatus::written;
    }
    ReadResult readFile(const std::string& path, std::size_t limit) override
    {
        ReadResult r;
        if (const auto fault = readFaults.find(path); fault != readFaults.end()) {
            r.status = fault->second.first;
            r.size = fault->second.second;
            return r;
        }
        if (special.count(path)) {
            r.status = ReadStatus::notRegularFile;
            return r;
        }
        auto it = files.find(path);
        if (it == files.end() || failing.count(path))
            return r;
        if (it->second.size() > limit) {
            r.status = ReadStatus::tooLarge;
            r.size = it->second.size();
            return r;
        }
        r.status = ReadStatus::ok;
        r.bytes = it->second;
        return r;
    }
    bool exists(const std::string& path) override { return files.count(path) != 0 || special.count(path) != 0; }
    std::string workingFolder() override { return folder; }
    std::string homeFolder() override { return home; }
    bool isWritableFolder(const std::string& path) override { return !readOnlyFolders.count(path); }
    std::string toWindows1251(const std::string& text) override { return text; }
    std::string fromWindows1251(const std::string& bytes) override { return bytes; }
    // Pictures in a stand-in format: "PIX", the width and height as one byte each, then the
    // pixels, 4 bytes each, most significant first.
    std::optional<PixelImage> decodePicture(const std::vector<std::uint8_t>& bytes) override
    {
        if (bytes.size() < 5 || bytes[0] != 'P' || bytes[1] != 'I' || bytes[2] != 'X')
            return std::nullopt;
        const int width = bytes[3], height = bytes[4];
        if (bytes.size() != 5 + 4u * width * height)
            return std::nullopt;
        std::vector<std::uint32_t> pixels;
        for (std::size_t i = 5; i < bytes.size(); i += 4)
            pixels.push_back(std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                             std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3]);
        return argbPicture(width, height, pixels);
    }
    std::vector<std::uint8_t> encodePng(const PixelImage& picture) override
    {
        std::vector<std::uint8_t> bytes{'P', 'I', 'X', static_cast<std::uint8_t>(picture.width),
                                        static_cast<std::uint8_t>(picture.height)};
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.push_back(static_cast<std::uint8_t>(pixelAt(picture, x, y) >> shift));
        return bytes;
    }
    // The number of the write that last wrote each file. Every write counts, whoever makes
    // it, so a test that writes here stands for another program.
    std::map<std::string, int> writtenBy;
    // A file's stamp: its size, the write that made it as its time, its name as its inode.
    // A file put into files directly has time 0.
    std::optional<FileStamp> stamp(const std::string& path) override
    {
        const auto file = files.find(path);
        if (file == files.end())
            return std::nullopt;
        const auto written = writtenBy.find(path);
        return FileStamp{file->second.size(), written == writtenBy.end() ? 0 : written->second, 0,
                         std::hash<std::string>{}(path), 0};
    }
    // The status a write to the path ends with, and the status and size a read of it ends with.
    std::map<std::string, WriteStatus> writeFaults;
    std::map<std::string, std::pair<ReadStatus, std::uint64_t>> readFaults;
    std::optional<PictureSize> pictureSize(const std::vector<std::uint8_t>& bytes) override
    {
        if (bytes.size() < 5 || bytes[0] != 'P' || bytes[1] != 'I' || bytes[2] != 'X')
            return std::nullopt;
        return PictureSize{bytes[3], bytes[4]};
    }
};

// A clipboard of this process only, holding what was put last.
struct MemClipboard : SystemClipboard {
    std::optional<std::string> data;
    std::optional<std::string> plainText;
    int puts = 0;
    void put(const std::string& glyphData, const std::string& text) override
    {
        ++puts;
        data = glyphData;
        plainText = text;
    }
    std::optional<std::string> glyphData() const override { return data; }
    std::optional<std::string> text() const override { return plainText; }
    // Another program's text on the clipboard.
    void putText(const std::string& text)
    {
        data.reset();
        plainText = text;
    }
};

// Settings in memory; a key in unreadable reads as none, as a broken settings file does, and
// one in unwritable keeps what it holds.
struct MemSettings : Settings {
    std::map<std::string, std::vector<std::string>> lists;
    std::set<std::string> unreadable;
    std::set<std::string> unwritable;
    std::optional<std::vector<std::string>> stringList(const std::string& key) override
    {
        const auto found = lists.find(key);
        if (found == lists.end() || unreadable.count(key))
            return std::nullopt;
        return found->second;
    }
    bool setStringList(const std::string& key, const std::vector<std::string>& values) override
    {
        if (unwritable.count(key))
            return false;
        lists[key] = values;
        return true;
    }
};

// No two cells alike under any of the moves, with a stray value 2 among them.
inline Glyph asymmetric()
{
    Glyph g{};
    g[1][0] = 1;
    g[2][0] = 1;
    g[0][3] = 1;
    g[7][7] = 1;
    g[5][2] = 2;
    return g;
}

// An editor started as the program starts it, on the given files.
template <class FilesType>
struct EditorOn {
    FakeView view;
    ScriptedDialogs dialogs;
    FilesType files;
    MemClipboard clipboard;
    MemSettings settings;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(view, dialogs, files, clipboard, settings);
    Editor& e = *editor;
    EditorOn() { e.start(); }
};

using Fixture = EditorOn<MemFiles>;

// Cases set up through the session without a step of the history, as goTo shows them.

// Another place, with the glyph the font holds there on the grid.
inline void showStored(Editor& e, int set, int character) { e.session.goTo({set, character}, e.document.font.glyph(set, character)); }

// The current place with the given glyph on the grid, stored or not.
inline void showOnGrid(Editor& e, const Glyph& glyph)
{
    e.session.goTo({e.session.currentSet(), e.session.currentCharacter()}, glyph);
}

// One cell of the glyph on the grid changed, as painting it would, without the stroke.
inline void setOnGrid(Editor& e, int x, int y, std::uint8_t value = 1)
{
    Glyph glyph = e.session.editedGlyph();
    glyph[x][y] = value;
    showOnGrid(e, glyph);
}

// The glyph copied to the clipboard, the grid then shown as it was.
inline void putOnClipboard(Editor& e, const Glyph& glyph)
{
    const Glyph shown = e.session.editedGlyph();
    showOnGrid(e, glyph);
    e.session.copy();
    showOnGrid(e, shown);
}

// A click on a cell of the grid: the left button sets it, the right one clears it. A stroke,
// so a step of the history.
inline void clickCell(Editor& e, int x, int y, bool set = true)
{
    e.session.pressOnGrid(set ? 1 : 2, 32.0 * x + 16, 32.0 * y + 16);
    e.session.releaseOnGrid();
}

// A launcher that starts nothing: the programs it finds are those of installed (an absolute
// path, or a name found as /usr/bin/name); what was started is noted.
struct FakeLauncher : ProgramLauncher {
    std::set<std::string> installed;
    std::optional<std::string> folder = "/tmp/rastrel-run";
    bool starts = true;
    struct Started {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<Started> started;
    std::optional<std::string> findProgram(const std::vector<std::string>& names) override
    {
        for (const std::string& name : names) {
            const std::string path = name.starts_with("/") ? name : "/usr/bin/" + name;
            if (installed.count(path))
                return path;
        }
        return std::nullopt;
    }
    bool start(const std::string& program, const std::vector<std::string>& args) override
    {
        if (starts)
            started.push_back({program, args});
        return starts;
    }
    std::optional<std::string> temporaryFolder() override { return folder; }
};

}  // namespace rastrel::testing
