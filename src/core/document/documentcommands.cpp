#include "editor.h"
#include "platform/filefilters.h"

namespace rastrel {

namespace {

const FilterTable fonttypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};
const std::string untitled = "*";

}  // namespace

// Yes goes on only when the font was really written: a cancelled Save As or a failed
// write stops the command as Cancel does, so the unsaved work is never thrown away.
bool Editor::saveprompt(const std::string& title)
{
    if (!changed)
        return true;
    switch (dialogs.msgbox("Сохранить изменения?", Buttons::yesnocancel, Icon::none, title)) {
    case Answer::yes: return filesave();
    case Answer::no: return true;
    default: return false;
    }
}

void Editor::filenew()
{
    if (!saveprompt("Создание нового шрифта"))
        return;
    changed = false;
    newfont();
    fontfile = untitled;
}

void Editor::fileopen()
{
    if (!saveprompt("Открытие нового файла"))
        return;
    const DialogResult result = dialogs.filedialog(openmode, files.appfolder(), fonttypes, "");
    if (!result.chosen || result.names.empty() || result.names.front().empty())
        return;
    const std::string path = addslash(result.folder) + result.names.front();
    if (readfont(path))
        fontfile = path;
}

bool Editor::filesave()
{
    if (fontfile == untitled)
        return filesaveas();
    return savefont();
}

// The dialog confirms only the name it returns; a file of the name with the extension
// appended is asked about here.
std::optional<std::string> Editor::savetarget(const DialogResult& result, const std::string& extension)
{
    if (!result.chosen || result.names.empty() || result.names.front().empty())
        return std::nullopt;
    const std::string& name = result.names.front();
    std::string path = addslash(result.folder) + name;
    if (name.find('.') == std::string::npos) {
        path += extension;
        if (files.exists(path) &&
            dialogs.msgbox("Файл " + name + extension + " уже существует. Заменить его?", Buttons::yesno,
                           Icon::none, "Сохранение") != Answer::yes)
            return std::nullopt;
    }
    return path;
}

// No at the question about an existing file ends Save As as a cancelled dialog does.
bool Editor::filesaveas()
{
    const auto path = savetarget(dialogs.filedialog(savemode, files.appfolder(), fonttypes, ""), ".gly");
    if (!path)
        return false;
    fontfile = *path;
    return savefont();
}

bool Editor::closeguard() { return !saveprompt("Выход"); }

}  // namespace rastrel
