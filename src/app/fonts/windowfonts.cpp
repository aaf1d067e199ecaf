#include "fonts/windowfonts.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QFontMetrics>
#include <QStringList>
#include <optional>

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

const QString measuredForKey = QStringLiteral("windowFonts/measuredFor");
const QString captionsKey = QStringLiteral("windowFonts/captions");
const QString labelsKey = QStringLiteral("windowFonts/labels");

WindowFonts measure() { return {measureCaptions(), measureLabels()}; }

// The choice kept by the last start measured under the same conditions, if there is one.
// The captions are kept as family, pixel size and 1 or 0 for the sans serif hint; the
// labels as family and point size.
std::optional<WindowFonts> storedChoice(const QString& measuredFor)
{
    const QSettings settings;
    if (settings.value(measuredForKey).toString() != measuredFor)
        return std::nullopt;
    const QStringList captions = settings.value(captionsKey).toStringList();
    const QStringList labels = settings.value(labelsKey).toStringList();
    if (captions.size() != 3 || labels.size() != 2)
        return std::nullopt;
    bool pixelsRead = false, pointsRead = false;
    const int pixelSize = captions[1].toInt(&pixelsRead);
    const int pointSize = labels[1].toInt(&pointsRead);
    if (!pixelsRead || !pointsRead || pixelSize < smallestCaptionSize || pixelSize > largestCaptionSize ||
        pointSize < smallestLabelSize || pointSize > largestLabelSize)
        return std::nullopt;
    return WindowFonts{captionFont(captions[0], pixelSize, captions[2] == QLatin1String("1")),
                       labelFont(labels[0], pointSize)};
}

void storeChoice(const WindowFonts& fonts, const QString& measuredFor)
{
    QSettings settings;
    settings.setValue(measuredForKey, measuredFor);
    settings.setValue(captionsKey, QStringList{fonts.captions.family(), QString::number(fonts.captions.pixelSize()),
                                               fonts.captions.styleHint() == QFont::SansSerif ? QStringLiteral("1")
                                                                                              : QStringLiteral("0")});
    settings.setValue(labelsKey, QStringList{fonts.labels.family(), QString::number(fonts.labels.pointSize())});
}

struct Choice {
    WindowFonts fonts;
    QString measuredFor;
    bool stored = false;
};

Choice& choice()
{
    static Choice current = [] {
        const QString measuredFor = windowFontsMeasuredFor();
        if (const std::optional<WindowFonts> stored = storedChoice(measuredFor))
            return Choice{*stored, measuredFor, true};
        return Choice{measure(), measuredFor, false};
    }();
    return current;
}

}  // namespace

QString windowFontsMeasuredFor()
{
    QCryptographicHash families(QCryptographicHash::Sha1);
    for (const QString& family : QFontDatabase::families()) {
        families.addData(family.toUtf8());
        families.addData(QByteArrayView("\n"));
    }
    return QStringList{QStringLiteral(RASTREL_VERSION), QString::fromLatin1(qVersion()),
                       QString::number(QFontMetrics(QFont()).fontDpi()), QGuiApplication::font().toString(),
                       sansSerif(), QString::fromLatin1(families.result().toHex())}
        .join(QLatin1Char('|'));
}

const WindowFonts& windowFonts() { return choice().fonts; }

void confirmWindowFonts(QObject* receiver, std::function<void()> changed)
{
    static bool confirmed = false;
    if (confirmed)
        return;
    confirmed = true;
    const Choice& current = choice();
    if (!current.stored) {
        storeChoice(current.fonts, current.measuredFor);
        return;
    }
    QMetaObject::invokeMethod(
        qApp,
        [receiver = QPointer<QObject>(receiver), changed = std::move(changed)] {
            const WindowFonts measured = measure();
            Choice& kept = choice();
            if (measured.captions == kept.fonts.captions && measured.labels == kept.fonts.labels)
                return;
            kept.fonts = measured;
            storeChoice(measured, kept.measuredFor);
            if (receiver)
                changed();
        },
        Qt::QueuedConnection);
}

}  // namespace rastrel
