#include "dialogs/filedialogtranslator.h"

#include <cstring>

namespace rastrel {

// Checked against Qt 6.4's qtbase_ru.qm, with every text the open and save dialogs ask
// for logged: these are the ones it lacks. The kind of a file comes from its MIME type,
// in the language of the default locale.
QString FileDialogTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    struct Text {
        const char* context;
        const char* source;
        const char* russian;
    };
    static const Text texts[] = {
        {"QAbstractFileIconProvider", "Folder", "Папка"},
        {"QAbstractFileIconProvider", "Drive", "Диск"},
        {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
        {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
    };
    if (!context || !sourceText)
        return {};
    for (const Text& text : texts)
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf8(text.russian);
    return {};
}

}  // namespace rastrel
