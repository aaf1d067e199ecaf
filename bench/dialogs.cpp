#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <string>

#include "dialogs/filedialog.h"
#include "dialogs/qtdialogs.h"
#include "figures.h"

using namespace rastrel;
using namespace rastrel::bench;

namespace {

const FilterTable fontTypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};
const FilterTable tapeTypes{{"Образ ленты (TAP)", "*.tap"}, {"Все файлы", "*.*"}};

// A folder of 20 fonts and 5 other files for the dialogs to show.
const std::string& dialogFolder()
{
    static const std::string folder = [] {
        const std::string path = scratch() + "/dialog";
        std::filesystem::create_directories(path);
        for (int i = 0; i < 25; ++i) {
            QFile file(QString::fromStdString(path + "/font" + std::to_string(i) + (i < 20 ? ".gly" : ".txt")));
            if (file.open(QIODevice::WriteOnly))
                file.write("\0", 1);
        }
        return path;
    }();
    return folder;
}

// Cancels the next file dialog once it has been painted, so every opening is shown in full.
class CancelWhenPainted : public QObject {
public:
    CancelWhenPainted() { qApp->installEventFilter(this); }
    ~CancelWhenPainted() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && dialog != pending) {
                pending = dialog;
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            }
        if (event->type() == QEvent::Hide && watched == pending)
            pending = nullptr;
        return false;
    }

private:
    QPointer<QFileDialog> pending;
};

// The program's dialogs, kept by QtDialogs; the first opening, before the timing, builds
// them. With alternate, the save dialog is opened by turns for a font (Save As) and for a
// tape image (the export), each with its own types.
void fileDialogAgain(benchmark::State& state, FileDialogMode mode, bool alternate = false)
{
    QWidget owner;
    owner.resize(772, 388);
    owner.show();
    CancelWhenPainted cancel;
    QtDialogs dialogs(&owner);
    dialogs.chooseFile(mode, dialogFolder(), fontTypes, "");
    bool tape = false;
    for (auto _ : state) {
        tape = alternate && !tape;
        if (dialogs.chooseFile(mode, dialogFolder(), tape ? tapeTypes : fontTypes, "").chosen) {
            state.SkipWithError("the dialog was not cancelled");
            break;
        }
    }
}

// The floor: one QFileDialog made once and opened again as it is.
void keptDialogAgain(benchmark::State& state, FileDialogMode mode)
{
    QWidget owner;
    owner.resize(772, 388);
    owner.show();
    CancelWhenPainted cancel;
    QFileDialog dialog(&owner);
    prepareFileDialog(dialog, mode, dialogFolder(), fontTypes, "");
    dialog.exec();
    for (auto _ : state) {
        if (dialog.exec() == QDialog::Accepted) {
            state.SkipWithError("the dialog was not cancelled");
            break;
        }
    }
}

void openDialogAgain(benchmark::State& state) { fileDialogAgain(state, FileDialogMode::open); }
void saveDialogAgain(benchmark::State& state) { fileDialogAgain(state, FileDialogMode::save); }
void saveAsThenExportDialog(benchmark::State& state) { fileDialogAgain(state, FileDialogMode::save, true); }
void keptOpenDialogAgain(benchmark::State& state) { keptDialogAgain(state, FileDialogMode::open); }
void keptSaveDialogAgain(benchmark::State& state) { keptDialogAgain(state, FileDialogMode::save); }
BENCHMARK(openDialogAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(saveDialogAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAsThenExportDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(keptOpenDialogAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(keptSaveDialogAgain)->Unit(benchmark::kMillisecond);

}  // namespace
