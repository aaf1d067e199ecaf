#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "font/font.h"
#include "window/mainwindow.h"

using namespace rastrel;
using namespace rastrel::testing;
using namespace rastrel::bench;

namespace {

// One press and 10,000 moves of the core drag (drawing.cpp), a cell filled for each.
void fillDragCells(benchmark::State& state)
{
    std::vector<std::uint32_t> grid(256 * 256);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        for (int i = 0; i <= 10000; ++i) {
            ++colour;
            const int left = (i * 7 % 8) * 32, top = (i * 3 % 8) * 32;
            for (int y = top; y < top + 32; ++y)
                std::fill_n(grid.data() + y * 256 + left, 32, colour);
            benchmark::DoNotOptimize(grid.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(fillDragCells)->Unit(benchmark::kMillisecond);

// The drag in a window: a press, then 1,000 events, each in a cell next to the one before
// and each changing it, as a hand drags: the path winds through the rows, left to right and
// back, and at its end turns round; there a press of the other button turns painting into
// erasing or back. Every event is shown before the next, as the user sees it.
constexpr int windowDragEvents = 1000;

struct DragEvent {
    QPointF at;
    Qt::MouseButton press;  // NoButton for a move
};

const std::vector<DragEvent>& windowDragPath()
{
    static const std::vector<DragEvent> path = [] {
        std::vector<DragEvent> events;
        for (int i = 0; i < windowDragEvents; ++i) {
            const int pass = i / 64, step = pass % 2 == 0 ? i % 64 : 63 - i % 64;
            const int row = step / 8, column = row % 2 == 0 ? step % 8 : 7 - step % 8;
            const QPointF at(column * 32 + 3 + i % 26, row * 32 + 5 + i % 21);
            const bool press = i % 64 == 0;
            events.push_back({at, press ? (pass % 2 == 0 ? Qt::LeftButton : Qt::RightButton) : Qt::NoButton});
        }
        return events;
    }();
    return path;
}

// Counts the paint events a widget receives.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void drag(benchmark::State& state, QWidget* target)
{
    PaintCount count;
    target->installEventFilter(&count);
    Qt::MouseButton held = Qt::LeftButton;
    for (auto _ : state) {
        count.paints = 0;
        for (const DragEvent& e : windowDragPath()) {
            const QEvent::Type type = e.press != Qt::NoButton ? QEvent::MouseButtonPress : QEvent::MouseMove;
            if (e.press != Qt::NoButton)
                held = e.press;
            QMouseEvent event(type, e.at, target->mapToGlobal(e.at), e.press, held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
            QApplication::processEvents();
        }
        if (count.paints < windowDragEvents) {
            state.SkipWithError("not every event was painted");
            break;
        }
    }
    target->removeEventFilter(&count);
}

// The editor's window, its grid sent the events.
void windowDrag(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    MemFiles files;
    MainWindow window(dialogs, files);
    QWidget* grid = window.findChild<QWidget*>(QStringLiteral("editGrid"));
    showAndPaint(window, {grid});
    drag(state, grid);
}
BENCHMARK(windowDrag)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();


// Clicks in a window: a press and a release at each place of a path, each handled with all
// it causes before the next, as a user clicks. Every click changes what is drawn: on the
// grid the path goes through the 64 cells with the left button, painting each, then through
// them again with the right one, erasing each; on the strip it picks the characters one
// after another, 37 apart, whose glyphs in the font of fillFont differ all over the grid.
constexpr int gridClicks = 128;
constexpr int stripClicks = 96;

struct Click {
    QPointF at;  // in the clicked widget
    Qt::MouseButton button;
};

// The cell i * 27 of the 64, a step that comes round to every cell once, pressed anywhere inside it.
const std::vector<Click>& gridClickPath()
{
    static const std::vector<Click> path = [] {
        std::vector<Click> clicks;
        for (int i = 0; i < gridClicks; ++i) {
            const int cell = i * 27 % 64;
            clicks.push_back({QPointF(cell % 8 * 32 + 3 + i % 26, cell / 8 * 32 + 5 + i % 21),
                              i < 64 ? Qt::LeftButton : Qt::RightButton});
        }
        return clicks;
    }();
    return path;
}

// The strip's picture lies inside its frame of 2 pixels, a character's cell 24 pixels square.
constexpr int stripFrame = 2;
constexpr int stripCell = 24;

// From the character after "!", the editor's first, round to "!" again, so that each round
// starts where the one before ended.
const std::vector<Click>& stripClickPath()
{
    static const std::vector<Click> path = [] {
        std::vector<Click> clicks;
        for (int i = 1; i <= stripClicks; ++i) {
            const int character = (1 + i * 37) % 96;
            clicks.push_back({QPointF(stripFrame + character % 32 * stripCell + 3 + i % 18,
                                      stripFrame + character / 32 * stripCell + 2 + i % 19),
                              Qt::LeftButton});
        }
        return clicks;
    }();
    return path;
}

// Sends the clicks of the path; every click must repaint each of the widgets shown.
void click(benchmark::State& state, QWidget* target, const std::vector<Click>& path, const std::vector<QWidget*>& shown)
{
    std::vector<std::unique_ptr<PaintCount>> counts;
    for (QWidget* widget : shown) {
        counts.push_back(std::make_unique<PaintCount>());
        widget->installEventFilter(counts.back().get());
    }
    for (auto _ : state) {
        for (auto& count : counts)
            count->paints = 0;
        for (const Click& c : path) {
            const QPointF global = target->mapToGlobal(c.at);
            QMouseEvent press(QEvent::MouseButtonPress, c.at, global, c.button, c.button, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            QApplication::processEvents();
            QMouseEvent release(QEvent::MouseButtonRelease, c.at, global, c.button, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &release);
            QApplication::processEvents();
        }
        if (std::any_of(counts.begin(), counts.end(),
                        [&](const auto& count) { return count->paints < static_cast<int>(path.size()); })) {
            state.SkipWithError("not every click was painted");
            break;
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->removeEventFilter(counts[i].get());
}

// The editor's window on its first, empty font: each click paints or erases a cell.
void gridClick(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    MemFiles files;
    MainWindow window(dialogs, files);
    QWidget* grid = window.findChild<QWidget*>(QStringLiteral("editGrid"));
    showAndPaint(window, {grid});
    click(state, grid, gridClickPath(), {grid});
}
BENCHMARK(gridClick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The editor's window on a set whose neighbouring glyphs differ: each click makes another
// character current, which moves the strip's marker, puts its glyph on the grid and shows
// its code in the character's boxes and in the status bar.
void stripClick(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    MemFiles files;
    MainWindow window(dialogs, files);
    Font font;
    fillFont(font, 1);
    window.editor().commands.replaceDocument({font.set(0)});
    QWidget* strip = window.findChild<QWidget*>(QStringLiteral("characterStrip"));
    QWidget* grid = window.findChild<QWidget*>(QStringLiteral("editGrid"));
    showAndPaint(window, {strip, grid});
    click(state, strip, stripClickPath(), {strip, grid});
}
BENCHMARK(stripClick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The floor of both: a bare window of the editor's size whose widgets, at the places of the
// editor's, repaint what a click visibly changes there and nothing else, each rectangle a
// plain fill, each text drawn in its box.
//
// A click on the grid changes its cell, and the text in the status bar that names the cell
// under the pointer. A click on the strip moves the current character: on the strip the
// cells of the old and the new character change, each 25 pixels square with the marker's
// frame, which lies on the separators; the grid shows the new glyph, which differs from the
// old one all over its 8 x 8 cells, so its whole picture changes, drawn with the lines
// between the cells; the code and the character change in their two boxes and the
// character's text in the status bar. The set, its number, its place among the sets and
// everything else stay.
namespace clickfloor {

constexpr QSize windowSize(772, 404);
constexpr QRect stripPlace(0, 43, 772, 76);
constexpr QRect gridPlace(256, 123, 256, 256);
constexpr QRect codeBox(80, 291, 33, 25);
constexpr QRect characterBox(112, 291, 32, 25);
constexpr QRect characterField(551, 385, 119, 17);
constexpr QRect pointerCellField(676, 385, 72, 17);

// A line of text on the window's ground, drawn again when it changes.
class TextField : public QWidget {
public:
    TextField(QWidget* parent, QRect place) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(place);
    }
    void show(const QString& shown)
    {
        if (shown == text)
            return;
        text = shown;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawText(rect(), Qt::AlignCenter, text);
    }

private:
    QString text;
};

// Fills the rectangles it is told to show, in a colour that changes each time, and hands on
// its presses.
class FillWidget : public QWidget {
public:
    FillWidget(QWidget* parent, QRect place) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(place);
    }
    std::function<void(QPointF)> pressed;  // also given each move with a button held
    void fill(const QRect& area)
    {
        ++colour;
        shownGlyph = nullptr;
        update(area);
    }
    // The glyph drawn over the whole widget as the grid shows it: paper filled, each cell of
    // ink, then the lines between the cells.
    void showGlyph(const Glyph& glyph)
    {
        shownGlyph = &glyph;
        update();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (pressed)
            pressed(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (pressed && event->buttons() != Qt::NoButton)
            pressed(event->position());
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (shownGlyph) {
            painter.fillRect(rect(), Qt::white);
            const int cell = width() / glyphSize;
            for (int x = 0; x < glyphSize; ++x)
                for (int y = 0; y < glyphSize; ++y)
                    if ((*shownGlyph)[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
                        painter.fillRect(x * cell, y * cell, cell, cell, Qt::black);
            for (int line = 1; line < glyphSize; ++line) {
                painter.fillRect(line * cell, 0, 1, height(), Qt::lightGray);
                painter.fillRect(0, line * cell, width(), 1, Qt::lightGray);
            }
            return;
        }
        const QColor shown = QColor::fromRgb(colour * 0x9e3779b9u | 0xff000000u);
        for (const QRect& area : event->region())
            painter.fillRect(area, shown);
    }

private:
    std::uint32_t colour = 0;
    const Glyph* shownGlyph = nullptr;
};

enum class Clicked { grid, strip };

}  // namespace clickfloor

void clickFloor(benchmark::State& state, clickfloor::Clicked clicked)
{
    using namespace clickfloor;
    QWidget window;
    window.setFixedSize(windowSize);
    auto* strip = new FillWidget(&window, stripPlace);
    auto* grid = new FillWidget(&window, gridPlace);
    auto* code = new TextField(&window, codeBox);
    auto* character = new TextField(&window, characterBox);
    auto* characterStatus = new TextField(&window, characterField);
    auto* pointerCell = new TextField(&window, pointerCellField);
    grid->pressed = [&](QPointF at) {
        const int x = std::clamp(static_cast<int>(at.x()) / 32, 0, 7), y = std::clamp(static_cast<int>(at.y()) / 32, 0, 7);
        grid->fill(QRect(x * 32, y * 32, 32, 32));
        pointerCell->show(QStringLiteral("Клетка %1, %2").arg(x).arg(y));
    };
    Font font;
    fillFont(font, 1);
    int current = 1;
    const auto cellOf = [](int c) {
        return QRect(stripFrame + c % 32 * stripCell, stripFrame + c / 32 * stripCell, stripCell + 1, stripCell + 1);
    };
    strip->pressed = [&](QPointF at) {
        const int column = std::clamp((static_cast<int>(at.x()) - stripFrame) / stripCell, 0, 31);
        const int row = std::clamp((static_cast<int>(at.y()) - stripFrame) / stripCell, 0, 2);
        const int picked = row * 32 + column;
        strip->fill(cellOf(current));
        strip->fill(cellOf(picked));
        current = picked;
        grid->showGlyph(font.glyph(0, picked));
        const int codeNumber = picked + 32;
        code->show(QString::number(codeNumber));
        character->show(QString(QChar(codeNumber)));
        characterStatus->show(QStringLiteral("Символ %1 «%2»").arg(codeNumber).arg(QChar(codeNumber)));
    };
    showAndPaint(window, {strip, grid, code, character, characterStatus, pointerCell});
    if (clicked == Clicked::grid)
        click(state, grid, gridClickPath(), {grid});
    else
        click(state, strip, stripClickPath(), {strip, grid});
}
// The floor of the window drag: the same window, whose grid fills each cell the drag
// changes and names it in the status bar's place.
void windowDragFloor(benchmark::State& state)
{
    using namespace clickfloor;
    QWidget window;
    window.setFixedSize(windowSize);
    auto* grid = new FillWidget(&window, gridPlace);
    auto* pointerCell = new TextField(&window, pointerCellField);
    grid->pressed = [&](QPointF at) {
        const int x = std::clamp(static_cast<int>(at.x()) / 32, 0, 7), y = std::clamp(static_cast<int>(at.y()) / 32, 0, 7);
        grid->fill(QRect(x * 32, y * 32, 32, 32));
        pointerCell->show(QStringLiteral("Клетка %1, %2").arg(x).arg(y));
    };
    showAndPaint(window, {grid, pointerCell});
    drag(state, grid);
}
BENCHMARK(windowDragFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_CAPTURE(clickFloor, grid, clickfloor::Clicked::grid)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(clickFloor, strip, clickfloor::Clicked::strip)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
