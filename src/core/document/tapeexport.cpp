#include <string>

#include "formats/tapeimage.h"
#include "editor.h"

namespace rastrel {

namespace {

const FilterTable taptypes{{"Образ ленты (TAP)", "*.tap"}, {"Все файлы", "*.*"}};

// The first count characters of a UTF-8 text: a character is cut whole, never in the
// middle of its bytes.
std::string firstchars(const std::string& text, std::size_t count)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && chars++ == count)
            return text.substr(0, i);
    }
    return text;
}

}  // namespace

// Writes the whole font as a tape image. Only the file changes: the document and the
// display stay as they are, and glyph edits not yet stored do not go out.
void Editor::totap()
{
    AD = 60000;
    NM = "";
    dialogs.showform2(*this);
    if (OT)
        return;

    // No at the question about an existing file ends the export without writing.
    const auto path = savetarget(dialogs.filedialog(savemode, files.appfolder(), taptypes, ""), ".tap");
    if (!path)
        return;

    const auto image = tapimage(fontdata, lastset, files.toansi(firstchars(NM, tapnamelength)), AD);
    if (!image) {
        dialogs.msgbox("Адрес загрузки вне диапазона 0..65535. Файл TAP не сохранён.", Buttons::ok, Icon::error,
                       "Ошибка");
        return;
    }
    if (!files.writefile(*path, *image))
        dialogs.msgbox("Ошибка при работе с файлом. Файл TAP не сохранён.", Buttons::ok, Icon::error, "Ошибка");
}

}  // namespace rastrel
