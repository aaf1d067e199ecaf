#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/tapeparameters.h"

namespace rastrel {

enum class Buttons { ok, yesNo, yesNoCancel };
enum class Icon { none, error };
enum class Answer { ok, yes, no, cancel };

struct FileFilter {
    std::string description;
    std::string pattern;
};
using FilterTable = std::vector<FileFilter>;

// The outcome of a file dialog: the chosen folder and bare names, and the pattern and the
// description of the file type chosen in it (empty when not known; two types may share a
// pattern), or a cancellation (chosen false, folder "", names {""}).
struct DialogResult {
    bool chosen = false;
    std::string folder;
    std::vector<std::string> names{""};
    std::string pattern;
    std::string description = {};
};

enum class FileDialogMode { open, save };

// One whole number of a form: its caption, its range and the value it starts with.
struct NumberField {
    std::string caption;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

// The modal dialogs of the program. Tests replace them with scripted answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title shows the program's title, "Rastrel". The first button is the default.
    virtual Answer showMessage(const std::string& text, Buttons buttons, Icon icon, const std::string& title) = 0;
    // An empty title gives the dialog the usual one of its mode, "Открыть файл" or "Сохранить файл".
    // A proposed name, a bare file name, stands in the name box when the dialog opens.
    virtual DialogResult chooseFile(FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                                    const std::string& defaultExtension, const std::string& title = "",
                                    const std::string& proposedName = "") = 0;
    // Runs the tape parameters dialog modally, starting from the given values.
    virtual TapeParameters askTapeParameters(const TapeParameters& initial) = 0;
    // A question with a list of items (at least one) below the text, the item at preselected
    // chosen at first, and the buttons OK and Cancel: the index of the item chosen, none when
    // cancelled. An empty title shows the program's title, "Rastrel".
    virtual std::optional<std::size_t> chooseItem(const std::string& text, const std::vector<std::string>& items,
                                                  std::size_t preselected, const std::string& title) = 0;
    // A form of whole numbers below the text, each in its range, with OK and Cancel: the
    // values entered, in the order of the fields, none when cancelled.
    virtual std::optional<std::vector<int>> askNumbers(const std::string& text, const std::vector<NumberField>& fields,
                                                       const std::string& title) = 0;
};

}  // namespace rastrel
