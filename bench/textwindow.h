#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <memory>

namespace rastrel::bench {

// The floor of the editor's window: the least window that shows what the editor's window
// shows at its least, a menu bar and a line of text, at the size of the editor's window.
inline std::unique_ptr<QMainWindow> textWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("Файл"));
    auto* text = new QLabel(QStringLiteral("Редактор шрифтов ZX Spectrum"), window.get());
    text->setFixedSize(772, 363);
    window->setCentralWidget(text);
    return window;
}

}  // namespace rastrel::bench
