#include "fonts/windowfonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace rastrel {

namespace {

constexpr int largestCaptionSize = 11;  // pixels
constexpr int smallestCaptionSize = 8;
constexpr int largestLabelSize = 12;  // points
constexpr int smallestLabelSize = 8;

// Whether the captions of the main window fit their boxes in this font: the two short
// right-aligned labels on one line, the auto-store box's caption on one line, and the
// keep-glyph box's long caption wrapped into at most two lines of its 25-pixel box.
bool captionsFit(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int indicator = 20;  // the check box's square and the gap after it
    if (metrics.horizontalAdvance(QStringLiteral("Символ:")) > 41 ||
        metrics.horizontalAdvance(QStringLiteral("Шрифт:")) > 41)
        return false;
    if (metrics.horizontalAdvance(QStringLiteral("Автоматическое сохранение")) > 185 - indicator)
        return false;
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, 169 - indicator, 1000), Qt::TextWordWrap,
                                               QStringLiteral("Не заменять редактируемый символ новым выбором"));
    return wrapped.height() <= 26;
}

// Whether the widest text of the boxed labels, the code "127", fits inside the border of
// its 33-pixel box.
bool labelFits(const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("127")) <= 33 - 4;
}

// A caption candidate; the last resort, when no candidate fits, has no style hint.
QFont captionFont(const QString& family, int pixelSize, bool sansSerifHint)
{
    QFont font(family);
    if (sansSerifHint)
        font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont labelFont(const QString& family, int pointSize)
{
    QFont font(family, pointSize, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString sansSerif() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }

// The first family that fits at the largest size, from 11 pixels down.
QFont measureCaptions()
{
    QStringList families;
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Arial", "Liberation Sans", "Arimo"})
        if (installed.contains(QString::fromLatin1(family)))
            families << QString::fromLatin1(family);
    families << sansSerif();
    for (int size = largestCaptionSize; size >= smallestCaptionSize; --size)
        for (const QString& family : families) {
            const QFont font = captionFont(family, size, true);
            if (captionsFit(font))
                return font;
        }
    return captionFont(families.back(), smallestCaptionSize, false);
}

// Bold 12 points as drawn, a point smaller at a time where "127" would not fit.
QFont measureLabels()
{
    const QString family = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                               ? QStringLiteral("MS Sans Serif")
                               : sansSerif();
    int size = largestLabelSize;
    while (size > smallestLabelSize && !labelFits(labelFont(family, size)))
        --size;
    return labelFont(family, size);
}

}  // namespace

const WindowFonts& windowFonts()
{
    static const WindowFonts fonts{measureCaptions(), measureLabels()};
    return fonts;
}

}  // namespace rastrel
