#pragma once

#include <QTranslator>

namespace rastrel {

// The Russian of the few texts of Qt's own file dialog that Qt's translation leaves in
// English: the kinds of entry in its list, such as "Folder". Installed after Qt's own
// translation, so it is asked first and answers only these.
class FileDialogTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace rastrel
