#include "fonts/windowfonts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QStringList>
#include <memory>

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

WindowFonts measureWindowFonts() { return {measureCaptions(), measureLabels()}; }

QString windowFontsKey()
{
    // The rules of the measurement are part of the key: a change to the texts or boxes
    // above gets a new number.
    QString key = QStringLiteral("rules 1; Qt %1; sans %2").arg(QString::fromLatin1(qVersion()), sansSerif());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        key += QStringLiteral("; dpi %1; ratio %2").arg(screen->logicalDotsPerInchY()).arg(screen->devicePixelRatio());
    const QByteArray families = QFontDatabase::families().join(QLatin1Char('\n')).toUtf8();
    return key + QStringLiteral("; families ") +
           QString::fromLatin1(QCryptographicHash::hash(families, QCryptographicHash::Sha1).toHex());
}

// The file: the key, then the captions' family, pixel size and style hint (1 sans serif,
// 0 none), then the labels' family and point size, a line each.
std::optional<WindowFonts> rememberedWindowFonts(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'));
    if (lines.size() < 6 || lines[0] != key)
        return std::nullopt;
    bool sizeRead = false, hintRead = false, pointsRead = false;
    const int pixels = lines[2].toInt(&sizeRead);
    const int hint = lines[3].toInt(&hintRead);
    const int points = lines[5].toInt(&pointsRead);
    if (!sizeRead || !hintRead || !pointsRead || lines[1].isEmpty() || lines[4].isEmpty() || pixels < 1 ||
        pixels > 200 || points < 1 || points > 200 || (hint != 0 && hint != 1))
        return std::nullopt;
    return WindowFonts{captionFont(lines[1], pixels, hint == 1), labelFont(lines[4], points)};
}

bool rememberWindowFonts(const QString& path, const QString& key, const WindowFonts& fonts)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString text = QStringList{key,
                                     fonts.captions.family(),
                                     QString::number(fonts.captions.pixelSize()),
                                     fonts.captions.styleHint() == QFont::SansSerif ? QStringLiteral("1")
                                                                                   : QStringLiteral("0"),
                                     fonts.labels.family(),
                                     QString::number(fonts.labels.pointSize())}
                             .join(QLatin1Char('\n')) +
                         QLatin1Char('\n');
    file.write(text.toUtf8());
    return file.commit();
}

const QString& WindowFontChoice::key()
{
    if (cachedKey.isEmpty())
        cachedKey = windowFontsKey();
    return cachedKey;
}

const WindowFonts& WindowFontChoice::fonts()
{
    if (!inUse && !path.isEmpty())
        inUse = remembered = rememberedWindowFonts(path, key());
    if (!inUse) {
        inUse = measureWindowFonts();
        measured = true;
    }
    return *inUse;
}

bool WindowFontChoice::confirm()
{
    fonts();
    bool changed = false;
    if (!measured) {
        const WindowFonts fresh = measureWindowFonts();
        measured = true;
        changed = !(fresh == *inUse);
        inUse = fresh;
    }
    if (!path.isEmpty() && remembered != inUse && rememberWindowFonts(path, key(), *inUse))
        remembered = inUse;
    return changed;
}

namespace {

std::unique_ptr<WindowFontChoice>& programChoice()
{
    static std::unique_ptr<WindowFontChoice> choice;
    return choice;
}

}  // namespace

void setWindowFontsFile(const QString& path) { programChoice() = std::make_unique<WindowFontChoice>(path); }

WindowFontChoice& windowFontChoice()
{
    if (!programChoice())
        setWindowFontsFile(QString());
    return *programChoice();
}

}  // namespace rastrel
