#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

class Editor;

// What the document needs of the main window: the two check boxes, the three labels
// and the two drawing surfaces. Texts are UTF-8.
class View {
public:
    virtual ~View() = default;
    virtual bool check1() const = 0;  // "Не заменять редактируемый символ новым выбором"
    virtual bool check2() const = 0;  // "Автоматическое сохранение"
    virtual void setlabel2(const std::string& text) = 0;
    virtual void setlabel4(int index, const std::string& text) = 0;
    // The strip or grid canvas has been redrawn and is to be shown as it now is.
    virtual void showstrip() = 0;
    virtual void showgrid() = 0;
};

enum class Buttons { ok, yesno, yesnocancel };
enum class Icon { none, error };
enum class Answer { ok, yes, no, cancel };

struct FileFilter {
    std::string description;
    std::string pattern;
};
using FilterTable = std::vector<FileFilter>;

// The outcome of a file dialog: the chosen folder and bare names, or a cancellation
// (chosen false, folder "", names {""}).
struct DialogResult {
    bool chosen = false;
    std::string folder;
    std::vector<std::string> names{""};
};

constexpr int openmode = 1;
constexpr int savemode = 2;

// The modal dialogs of the program. Tests replace them with scripted answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title shows the program's title, "Rastrel". The first button is the default.
    virtual Answer msgbox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) = 0;
    virtual DialogResult filedialog(int mode, const std::string& folder, const FilterTable& filters,
                                    const std::string& defext) = 0;
    // Runs the tape parameters dialog modally; it hands its results back through
    // form1.NM, form1.AD and form1.OT.
    virtual void showform2(Editor& form1) = 0;
};

struct ReadResult {
    enum Status { ok, cannotread };
    Status status = cannotread;
    std::vector<std::uint8_t> bytes;
};

// Files and text encoding of the platform.
class Files {
public:
    virtual ~Files() = default;
    // Writes the whole file or nothing: an existing file is replaced only once every byte
    // has been written. False on any failure, with the old file as it was.
    virtual bool writefile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // Reads at most limit bytes of a regular file.
    virtual ReadResult readfile(const std::string& path, std::size_t limit) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The folder of the running program, without a trailing separator.
    virtual std::string appfolder() = 0;
    // The text in Windows-1251; a character without a byte there becomes '?'.
    virtual std::string toansi(const std::string& text) = 0;
};

}  // namespace rastrel
