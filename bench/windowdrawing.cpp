#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "text/statustext.h"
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

// The cell under the pointer as the status bar names it, drawn in a field of its own: the
// least a window does to show a changing line of text.
class CellTextField : public QWidget {
public:
    explicit CellTextField(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(672, 364, 96, 20);
    }
    void show(const std::string& cell)
    {
        text = QString::fromStdString(cell);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

private:
    QString text;
};

// The floor: 64 cells of one byte, and a widget of the grid's size and place that fills
// the rectangle of each changed cell, and only that, in the cell's colour; the cell's
// name shown in a text field, as the window's status bar shows it.
class CellsWidget : public QWidget {
public:
    CellsWidget(QWidget* parent, CellTextField* cellText) : QWidget(parent), cellText(cellText)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(256, 104, 256, 256);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        value = event->button() == Qt::LeftButton ? 1 : 0;
        paint(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override { paint(event->position()); }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        const int cell = area.top() / 32 * 8 + area.left() / 32;
        painter.fillRect(area, cells[static_cast<std::size_t>(std::clamp(cell, 0, 63))] ? Qt::black : Qt::white);
    }

private:
    void paint(QPointF at)
    {
        const int x = std::clamp(static_cast<int>(at.x()) / 32, 0, 7), y = std::clamp(static_cast<int>(at.y()) / 32, 0, 7);
        cells[static_cast<std::size_t>(y * 8 + x)] = value;
        update(x * 32, y * 32, 32, 32);
        cellText->show(gridCellText(at.x(), at.y()));
    }
    CellTextField* cellText;
    std::array<std::uint8_t, 64> cells{};
    std::uint8_t value = 1;
};

void windowDragFloor(benchmark::State& state)
{
    QWidget window;
    window.setFixedSize(772, 388);
    auto* cells = new CellsWidget(&window, new CellTextField(&window));
    showAndPaint(window, {cells});
    drag(state, cells);
}
BENCHMARK(windowDragFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
