#include "window/previewwindow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <functional>

#include "application.h"
#include "editor.h"
#include "fonts/windowfonts.h"
#include "window/toolbaricons.h"

namespace rastrel {

// Shows the preview canvas with each of its pixels on one device pixel: the canvas is
// drawn at the device scale, and the image carries the ratio it was drawn for, so the
// painter puts it down unscaled and nothing is ever smoothed.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    Canvas canvas{1, 1};
    qreal ratio = 1;  // the device pixel ratio the canvas was drawn for
    std::uint32_t paper = spectrumColour(7, false);
    std::function<void()> ratioChanged;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // A move to a screen of another ratio repaints the window; the next redraw fits it.
        if (devicePixelRatioF() != ratio && ratioChanged)
            QMetaObject::invokeMethod(this, ratioChanged, Qt::QueuedConnection);
        QPainter painter(this);
        painter.setClipRegion(event->region());
        QImage image(reinterpret_cast<const uchar*>(canvas.data()), canvas.width(), canvas.height(),
                     canvas.width() * 4, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // At a fractional ratio the widget can end a fraction of a pixel beyond the image.
        painter.fillRect(rect(), QColor::fromRgb(paper));
        painter.drawImage(QPointF(0, 0), image);
    }
};

namespace {

// Asks for room for the whole picture; the window is fitted to it within the screen, and
// scroll bars show what the screen has no room for.
class PictureArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
    // A picture smaller than Qt's least area, one row at 1x, gets an area no larger than it.
    QSize minimumSizeHint() const override { return QScrollArea::minimumSizeHint().boundedTo(sizeHint()); }
};

// How many device pixels one Spectrum pixel takes: a whole number, as near the chosen
// scale in logical pixels as the screen allows.
int deviceScale(int scale, qreal ratio)
{
    return std::max(1, static_cast<int>(std::lround(scale * ratio)));
}

int logicalLength(int devicePixels, qreal ratio)
{
    return static_cast<int>(std::ceil(devicePixels / ratio - 1e-9));
}

// What the desktop adds around the window: its frame and title bar.
QMargins frameMargins(const QWidget& window)
{
    const QRect inside = window.geometry(), outside = window.frameGeometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
            outside.bottom() - inside.bottom()};
}

// The settings of the window's choices; a value missing or out of range gives the default.
const QString inkKey = QStringLiteral("preview/ink"), paperKey = QStringLiteral("preview/paper"),
              brightKey = QStringLiteral("preview/bright"), borderKey = QStringLiteral("preview/border"),
              codePageKey = QStringLiteral("preview/codePage"), sampleKey = QStringLiteral("preview/sample");

int savedNumber(const QSettings& settings, const QString& key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

QSpinBox* colourBox(QWidget* parent, const char* name, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, 7);
    box->setValue(value);
    return box;
}

// The start of a run of `length` as near `wanted` as the run [low, low + room) allows.
int along(int wanted, int low, int length, int room)
{
    return std::clamp(wanted, low, low + std::max(0, room - length));
}

}  // namespace

PreviewWindow::PreviewWindow(const Editor& editor, QWidget* parent) : QWidget(parent, Qt::Window), editor(editor)
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Просмотр текста"));
    setWindowIcon(applicationIcon());
    setFont(windowFonts().captions);
    // The main window's close closes this one too; alone it must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    const QSettings settings;
    textEdit = new QLineEdit(QString::fromStdString(defaultPreviewText()), this);
    textEdit->setObjectName(QStringLiteral("previewTextEdit"));
    textEdit->setMaxLength(previewMaxCharacters);
    textEdit->setCursorPosition(0);
    ownText = textEdit->text();

    auto* scaleCaption = new QLabel(QStringLiteral("Масштаб:"), this);
    scaleBox = new QSpinBox(this);
    scaleBox->setObjectName(QStringLiteral("previewScaleBox"));
    scaleBox->setRange(1, 4);
    scaleBox->setValue(2);
    scaleBox->setSuffix(QStringLiteral("x"));
    scaleCaption->setBuddy(scaleBox);

    const SpectrumColours defaults;
    inkBox = colourBox(this, "previewInkBox", savedNumber(settings, inkKey, defaults.ink, 0, 7));
    paperBox = colourBox(this, "previewPaperBox", savedNumber(settings, paperKey, defaults.paper, 0, 7));
    borderBox = colourBox(this, "previewBorderBox", savedNumber(settings, borderKey, defaults.border, 0, 7));
    brightBox = new QCheckBox(QStringLiteral("Яркость"), this);
    brightBox->setObjectName(QStringLiteral("previewBrightBox"));
    brightBox->setChecked(savedNumber(settings, brightKey, 0, 0, 1) == 1);

    codePageBox = new QComboBox(this);
    codePageBox->setObjectName(QStringLiteral("previewCodePageBox"));
    codePageBox->addItems({QStringLiteral("ASCII"), QStringLiteral("КОИ-7 (русские буквы вместо латинских)")});
    codePageBox->setCurrentIndex(savedNumber(settings, codePageKey, 0, 0, 1));
    sampleBox = new QComboBox(this);
    sampleBox->setObjectName(QStringLiteral("previewSampleBox"));
    sampleBox->addItems({QStringLiteral("Английская панграмма"), QStringLiteral("Русская панграмма"),
                         QStringLiteral("Цифры и знаки"), QStringLiteral("Все символы 32..127"),
                         QStringLiteral("Свой текст")});
    sampleBox->setCurrentIndex(
        savedNumber(settings, sampleKey, static_cast<int>(PreviewSample::ownText), 0, previewSampleCount - 1));

    picture = new PreviewPicture(this);
    picture->setObjectName(QStringLiteral("previewPicture"));
    picture->ratioChanged = [this] { redraw(); };
    area = new PictureArea(this);
    area->setWidget(picture);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    replacedLabel = new QLabel(this);
    replacedLabel->setObjectName(QStringLiteral("replacedLabel"));

    const auto captioned = [this](QBoxLayout* row, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
    };
    auto* textRow = new QHBoxLayout;
    captioned(textRow, QStringLiteral("Образец:"), sampleBox);
    captioned(textRow, QStringLiteral("Кодовая страница:"), codePageBox);
    textRow->addStretch();
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleCaption);
    scaleRow->addWidget(scaleBox);
    captioned(scaleRow, QStringLiteral("Чернила:"), inkBox);
    captioned(scaleRow, QStringLiteral("Бумага:"), paperBox);
    scaleRow->addWidget(brightBox);
    captioned(scaleRow, QStringLiteral("Бордюр:"), borderBox);
    scaleRow->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(textRow);
    column->addWidget(textEdit);
    column->addLayout(scaleRow);
    column->addWidget(area, 1);
    column->addWidget(replacedLabel);

    connect(textEdit, &QLineEdit::textChanged, this, [this] {
        // Typing over a sample makes it the user's own text.
        if (!showingSample) {
            ownText = textEdit->text();
            if (sampleBox->currentIndex() != static_cast<int>(PreviewSample::ownText)) {
                const QSignalBlocker quiet(sampleBox);
                sampleBox->setCurrentIndex(static_cast<int>(PreviewSample::ownText));
                saveChoices();
            }
        }
        takeText();
        redraw();
    });
    connect(scaleBox, &QSpinBox::valueChanged, this, [this] { redraw(); });
    for (QSpinBox* box : {inkBox, paperBox, borderBox})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            saveChoices();
            redraw();
        });
    connect(brightBox, &QCheckBox::toggled, this, [this] {
        saveChoices();
        redraw();
    });
    connect(codePageBox, &QComboBox::currentIndexChanged, this, [this] {
        saveChoices();
        chooseSample();  // the sample of all characters differs between the code pages
        takeText();
        redraw();
    });
    connect(sampleBox, &QComboBox::currentIndexChanged, this, [this] {
        saveChoices();
        chooseSample();
    });
    chooseSample();
    takeText();
    redraw();
}

void PreviewWindow::chooseSample()
{
    const auto sample = static_cast<PreviewSample>(sampleBox->currentIndex());
    const QString wanted = sample == PreviewSample::ownText
                               ? ownText
                               : QString::fromStdString(previewSampleText(
                                     sample, static_cast<CodePage>(codePageBox->currentIndex())));
    if (textEdit->text() == wanted)
        return;
    showingSample = true;
    textEdit->setText(wanted);
    textEdit->setCursorPosition(0);
    showingSample = false;
}

void PreviewWindow::saveChoices() const
{
    QSettings settings;
    settings.setValue(inkKey, inkBox->value());
    settings.setValue(paperKey, paperBox->value());
    settings.setValue(brightKey, brightBox->isChecked() ? 1 : 0);
    settings.setValue(borderKey, borderBox->value());
    settings.setValue(codePageKey, codePageBox->currentIndex());
    settings.setValue(sampleKey, sampleBox->currentIndex());
}

SpectrumColours PreviewWindow::chosenColours() const
{
    return {inkBox->value(), paperBox->value(), brightBox->isChecked(), borderBox->value()};
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::open(const QWidget& mainWindow)
{
    if (!placed) {
        placed = true;
        // Before the first show the frame is not known yet; the main window's is as wide.
        const QMargins margins = frameMargins(mainWindow);
        if (const QScreen* screen = mainWindow.screen()) {
            fitToPicture(screen->availableGeometry(), margins);
            move(placeBeside(mainWindow.frameGeometry(), size().grownBy(margins), screen->availableGeometry()));
        }
    }
    show();
    raise();
    activateWindow();
}

void PreviewWindow::refresh()
{
    if (isVisible())
        redraw();
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    redraw();
}

void PreviewWindow::takeText()
{
    text = decodePreviewText(textEdit->text().toStdString(), static_cast<CodePage>(codePageBox->currentIndex()));
    replacedLabel->setText(text.replaced > 0 ? QStringLiteral("Заменено символов: %1").arg(text.replaced) : QString());
}

void PreviewWindow::redraw()
{
    const EditSession& session = editor.session;
    const qreal ratio = picture->devicePixelRatioF();
    const SpectrumColours colours = chosenColours();
    drawSpectrumPreview(picture->canvas, text,
                        glyphsWithEdited(editor.document.font.set(session.currentSet()), session.currentCharacter(),
                                         session.editedGlyph()),
                        colours, deviceScale(scaleBox->value(), ratio));
    picture->ratio = ratio;
    picture->paper = spectrumColour(colours.border, false);
    const QSize size(logicalLength(picture->canvas.width(), ratio), logicalLength(picture->canvas.height(), ratio));
    if (picture->size() != size) {
        picture->setFixedSize(size);
        if (isVisible() && screen())
            fitToPicture(screen()->availableGeometry(), frameMargins(*this));
    }
    picture->update();
}

// Every change of the picture's size, larger or smaller, fits the window to it anew: a
// window left larger than its picture would only show paper.
void PreviewWindow::fitToPicture(const QRect& available, const QMargins& frame)
{
    // The picture is no part of a layout: its area asks anew, and the window's least size
    // follows at once.
    area->updateGeometry();
    layout()->activate();
    QSize wanted = sizeHint();
    const QSize room = available.size().shrunkBy(frame);
    // A scroll bar takes its room from the picture across it.
    const int barHeight = area->horizontalScrollBar()->sizeHint().height();
    const int barWidth = area->verticalScrollBar()->sizeHint().width();
    const bool tooWide = wanted.width() > room.width();
    if (tooWide)
        wanted.rheight() += barHeight;
    if (wanted.height() > room.height()) {
        wanted.rwidth() += barWidth;
        if (!tooWide && wanted.width() > room.width())
            wanted.rheight() += barHeight;
    }
    resize(wanted.boundedTo(room).expandedTo(minimumSize()));
    // Grown past the edge of the screen, it moves back onto it.
    const QRect outside = frameGeometry();
    const QPoint corner(along(outside.left(), available.left(), outside.width(), available.width()),
                        along(outside.top(), available.top(), outside.height(), available.height()));
    if (isVisible() && corner != outside.topLeft())
        move(corner);
}

QPoint placeBeside(const QRect& mainFrame, const QSize& frame, const QRect& available)
{
    const int x = along(mainFrame.left(), available.left(), frame.width(), available.width());
    const int y = along(mainFrame.top(), available.top(), frame.height(), available.height());
    const QPoint sides[] = {
        {mainFrame.right() + 1, y},
        {mainFrame.left() - frame.width(), y},
        {x, mainFrame.bottom() + 1},
        {x, mainFrame.top() - frame.height()},
    };
    for (const QPoint& corner : sides)
        if (available.contains(QRect(corner, frame)))
            return corner;
    return {along(mainFrame.right() + 1, available.left(), frame.width(), available.width()), y};
}

}  // namespace rastrel
