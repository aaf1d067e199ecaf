#include "formats/fontfile.h"

#include <algorithm>

#include "editor.h"

namespace rastrel {

std::vector<std::uint8_t> encodefont(const FontData& fontdata, std::uint8_t lastset)
{
    const int last = std::min<int>(lastset, maxsets - 1);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(fontbytes(last));
    bytes.push_back(static_cast<std::uint8_t>(last));
    for (int s = 0; s <= last; ++s)
        for (const Glyph& glyph : fontdata[s])
            for (const auto& column : glyph)
                bytes.insert(bytes.end(), column.begin(), column.end());
    return bytes;
}

bool isfont(const std::vector<std::uint8_t>& bytes)
{
    return !bytes.empty() && bytes[0] < maxsets && bytes.size() >= fontbytes(bytes[0]);
}

void decodefont(const std::vector<std::uint8_t>& bytes, FontData& fontdata)
{
    std::size_t at = 1;
    for (int s = 0; s <= bytes[0]; ++s)
        for (Glyph& glyph : fontdata[s])
            for (auto& column : glyph)
                for (auto& pixel : column)
                    pixel = bytes[at++];
}

// The whole file goes in one block through a temporary file, so a failed write leaves the
// old file as it was.
bool Editor::savefont()
{
    if (files.writefile(fontfile, encodefont(fontdata, lastset))) {
        changed = false;
        return true;
    }
    dialogs.msgbox("Ошибка при работе с файлом. Файл не сохранён.", Buttons::ok, Icon::error, "Ошибка");
    return false;
}

// The file is checked before anything is reset, so a rejected file leaves the open document
// as it was.
bool Editor::readfont(const std::string& path)
{
    const ReadResult read = files.readfile(path, maxfontbytes);
    if (read.status != ReadResult::ok) {
        dialogs.msgbox("Не удалось прочитать файл. Шрифт не открыт.", Buttons::ok, Icon::error, "Ошибка");
        return false;
    }
    if (!isfont(read.bytes)) {
        dialogs.msgbox("Файл не является файлом шрифта Rastrel. Шрифт не открыт.", Buttons::ok, Icon::error,
                       "Ошибка");
        return false;
    }
    changed = false;
    resetfont();
    lastset = read.bytes[0];
    decodefont(read.bytes, fontdata);
    refreshall();
    return true;
}

}  // namespace rastrel
