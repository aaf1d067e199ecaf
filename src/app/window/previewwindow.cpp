#include "window/previewwindow.h"

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
    std::uint32_t paper = paletteColour(15);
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

    textEdit = new QLineEdit(QString::fromStdString(defaultPreviewText()), this);
    textEdit->setObjectName(QStringLiteral("previewTextEdit"));
    textEdit->setMaxLength(previewMaxCharacters);
    textEdit->setCursorPosition(0);

    auto* scaleCaption = new QLabel(QStringLiteral("Масштаб:"), this);
    scaleBox = new QSpinBox(this);
    scaleBox->setObjectName(QStringLiteral("previewScaleBox"));
    scaleBox->setRange(1, 4);
    scaleBox->setValue(2);
    scaleBox->setSuffix(QStringLiteral("x"));
    scaleCaption->setBuddy(scaleBox);

    picture = new PreviewPicture(this);
    picture->setObjectName(QStringLiteral("previewPicture"));
    picture->ratioChanged = [this] { redraw(); };
    area = new PictureArea(this);
    area->setWidget(picture);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    replacedLabel = new QLabel(this);
    replacedLabel->setObjectName(QStringLiteral("replacedLabel"));

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleCaption);
    scaleRow->addWidget(scaleBox);
    scaleRow->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(textEdit);
    column->addLayout(scaleRow);
    column->addWidget(area, 1);
    column->addWidget(replacedLabel);

    connect(textEdit, &QLineEdit::textChanged, this, [this] {
        takeText();
        redraw();
    });
    connect(scaleBox, &QSpinBox::valueChanged, this, [this] { redraw(); });
    takeText();
    redraw();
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
    text = decodePreviewText(textEdit->text().toStdString());
    replacedLabel->setText(text.replaced > 0 ? QStringLiteral("Заменено символов: %1").arg(text.replaced) : QString());
}

void PreviewWindow::redraw()
{
    const EditSession& session = editor.session;
    const qreal ratio = picture->devicePixelRatioF();
    drawTextPreview(picture->canvas, text,
                    glyphsWithEdited(editor.document.font.set(session.currentSet()), session.currentCharacter(), session.editedGlyph()),
                    session.colours(), deviceScale(scaleBox->value(), ratio));
    picture->ratio = ratio;
    picture->paper = paletteColour(session.colours().paper);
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
