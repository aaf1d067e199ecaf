// The main window's status bar: where the user is, the cell under the pointer and a hint of
// the control or menu item under it; and the File menu's list of the recent files.

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <array>
#include <functional>

#include "font/font.h"
#include "text/statustext.h"
#include "window/changinglabel.h"
#include "window/mainwindow.h"
#include "window/picturewidget.h"
#include "window/statustextwidths.h"

namespace rastrel {

namespace {

// Calls a function when the pointer leaves the widget it watches.
class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QObject* parent, std::function<void()> left) : QObject(parent), left(std::move(left)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            left();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> left;
};

// The hints, by the object name of the control or the menu item. Qt shows a control's when
// the pointer is over it and a menu item's when it is highlighted; a toolbar button shows
// its command's.
struct StatusTip {
    const char* name;
    const char* tip;
};

const StatusTip statusTips[] = {
    {"newFontAction", "Начать новый шрифт из одного пустого набора"},
    {"openFontAction", "Открыть шрифт из файла .gly"},
    {"recentFilesMenu", "Открыть один из шрифтов, открытых или сохранённых недавно"},
    {"saveAction", "Записать шрифт в его файл"},
    {"saveAsAction", "Записать шрифт в файл с другим именем"},
    {"exportTapeAction", "Записать шрифт на ленту .tap для Spectrum"},
    {"runInEmulatorAction", "Загрузить шрифт в эмулятор Spectrum"},
    {"importAction", "Открыть шрифт из набора, ленты, снимка или картинки"},
    {"exportAction", "Записать шрифт в файл другого вида"},
    {"exitAction", "Закрыть программу"},
    {"undoAction", "Отменить последнее действие"},
    {"redoAction", "Повторить отменённое действие"},
    {"cutAction", "Скопировать выделенные символы в буфер обмена и очистить их"},
    {"copyAction", "Скопировать выделенные символы в буфер обмена"},
    {"pasteAction", "Вставить символы из буфера обмена"},
    {"clearGlyphAction", "Очистить выделенные символы"},
    {"selectAllAction", "Выделить все 96 символов набора"},
    {"selectCurrentOnlyAction", "Оставить выделенным только текущий символ"},
    {"copyToSetAction", "Скопировать выделенные символы в другой набор или место"},
    {"invertAction", "Поменять точки и фон местами"},
    {"flipLeftRightAction", "Отразить слева направо"},
    {"flipTopBottomAction", "Отразить сверху вниз"},
    {"rotateLeftAction", "Повернуть на четверть оборота против часовой стрелки"},
    {"rotateRightAction", "Повернуть на четверть оборота по часовой стрелке"},
    {"scrollUpAction", "Сдвинуть по кругу на точку вверх"},
    {"scrollDownAction", "Сдвинуть по кругу на точку вниз"},
    {"scrollLeftAction", "Сдвинуть по кругу на точку влево"},
    {"scrollRightAction", "Сдвинуть по кругу на точку вправо"},
    {"emboldenAction", "Утолщить линии на точку вправо"},
    {"slantAction", "Наклонить вправо"},
    {"outlineAction", "Обвести контуром, убрав сами точки"},
    {"centreAction", "Поставить по центру по горизонтали"},
    {"shiftAction", "Сдвинуть на заданное число точек без переноса"},
    {"addSetAction", "Добавить пустой набор после последнего"},
    {"deleteSetAction", "Удалить текущий набор"},
    {"addSetsFromFileAction", "Добавить после последнего наборы из другого файла"},
    {"textPreviewAction", "Показать строку текста, напечатанную текущим набором"},
    {"blackOnWhiteAction", "Показывать символы чёрным по белому"},
    {"whiteOnBlackAction", "Показывать символы белым по чёрному"},
    {"blueOnBlackAction", "Показывать символы синим по чёрному"},
    {"redOnBlackAction", "Показывать символы красным по чёрному"},
    {"cyanOnBlueAction", "Показывать символы голубым по синему"},
    {"aboutAction", "Версия программы и её лицензия"},
    {"characterStrip", "Щелчок выбирает символ; с Shift или Ctrl выделяет несколько"},
    {"editGrid", "Левая кнопка ставит точку, правая стирает"},
    {"setCaption", "Номер текущего набора, считая с 0"},
    {"setNumberLabel", "Номер текущего набора, считая с 0"},
    {"previousSetButton", "Предыдущий набор"},
    {"nextSetButton", "Следующий набор"},
    {"addSetButton", "Добавить пустой набор после последнего"},
    {"deleteSetButton", "Удалить текущий набор"},
    {"characterCaption", "Код и вид текущего символа"},
    {"characterCodeLabel", "Код текущего символа"},
    {"characterLabel", "Текущий символ"},
    {"previousCharacterButton", "Предыдущий символ"},
    {"nextCharacterButton", "Следующий символ"},
    {"keepGlyphBox", "Выбор другого символа не меняет сетку: так символ копируют"},
    {"autoStoreBox", "При переходе к другому символу запоминать этот в шрифте"},
    {"storeButton", "Запомнить символ с сетки в шрифте"},
    {"revertButton", "Вернуть символ, каким он записан в шрифте"},
    {"setPositionField", "Место текущего набора среди наборов шрифта"},
    {"characterField", "Код и вид текущего символа"},
    {"pointerCellField", "Клетка под указателем: столбец и строка, считая с 0"},
};

// "&1 font.gly — ~/fonts": the number its accelerator, a folder of more than 48 characters
// cut in the middle. Counted in characters, not pixels, the caption needs no font, which at
// start may still be loading in another thread.
QString recentEntryCaption(std::size_t number, const QString& path)
{
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.path());
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (folder == home || folder.startsWith(home + QDir::separator()))
        folder = QStringLiteral("~") + folder.mid(home.size());
    constexpr qsizetype longest = 48;
    if (folder.size() > longest)
        folder = folder.left(longest / 2 - 4) + QStringLiteral("…") + folder.right(longest / 2 + 3);
    QString digits = QString::number(number);
    digits.insert(digits.size() - 1, QLatin1Char('&'));
    QString name = file.fileName();
    return digits + QLatin1Char(' ') + name.replace(QLatin1Char('&'), QStringLiteral("&&")) + QStringLiteral(" — ") +
           folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// The hint takes the left of the bar, where Qt shows status tips; the fields keep the right.
void MainWindow::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    auto field = [bar](const char* name) {
        // Painting its own ground, a field that shows another text is painted alone, not the
        // bar and the window behind it.
        auto* label = new ChangingLabel(bar);
        label->setObjectName(QString::fromLatin1(name));
        bar->addPermanentWidget(label);
        return label;
    };
    setPositionField = field("setPositionField");
    characterField = field("characterField");
    pointerCellField = field("pointerCellField");

    auto showCell = [this](QPointF pos) {
        pointerCellField->setText(QString::fromStdString(gridCellText(pos.x(), pos.y())));
    };
    connect(editGrid, &PictureWidget::moved, pointerCellField, showCell);
    connect(editGrid, &PictureWidget::pressed, pointerCellField, [showCell](int, QPointF pos) { showCell(pos); });
    editGrid->installEventFilter(new LeaveWatcher(editGrid, [this] { pointerCellField->clear(); }));

    // Another window of the program may have changed the list since.
    if (auto* fileMenu = menuBar()->findChild<QMenu*>(QStringLiteral("fileMenu")))
        connect(fileMenu, &QMenu::aboutToShow, this, [this] { core->recentFiles.reload(); });
    applyStatusTips();
}

namespace {

// The texts each field can show: every set position, every character, every cell of the grid.
std::vector<std::string> statusFieldTexts(int field)
{
    std::vector<std::string> texts;
    if (field == 0)
        for (int set = 0; set < maxSets; ++set)
            texts.push_back(setPositionText(set, maxSets));
    else if (field == 1)
        for (int code = firstCharacterCode; code < firstCharacterCode + charactersPerSet; ++code)
            texts.push_back(characterStatusText(code));
    else
        for (int x = 0; x < glyphSize; ++x)
            for (int y = 0; y < glyphSize; ++y)
                texts.push_back(gridCellText(x * Renderer::gridCellSide, y * Renderer::gridCellSide));
    return texts;
}

}  // namespace

int widestStatusText(const QFont& font, int field)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const std::string& text : statusFieldTexts(field))
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    return widest;
}

const StatusTextWidths& statusTextWidths()
{
    static const StatusTextWidths widths = [] {
        StatusTextWidths measured {QGuiApplication::font()};
        for (int field = 0; field < 3; ++field)
            measured.widest[field] = widestStatusText(measured.font, field);
        return measured;
    }();
    return widths;
}

void MainWindow::holdStatusFields()
{
    for (QLabel* field : {setPositionField, characterField, pointerCellField})
        field->setFixedSize(field->size());
}

// The widths measured before in the application's font serve a field whose font measures
// the same: the same font at the same resolution. Another is measured here.
void MainWindow::fitStatusFields()
{
    const StatusTextWidths& measured = statusTextWidths();
    const std::array<QLabel*, 3> fields = {setPositionField, characterField, pointerCellField};
    for (int field = 0; field < 3; ++field) {
        QLabel* label = fields[field];
        const bool same = label->font() == measured.font &&
                          label->fontMetrics().fontDpi() == QFontMetrics(measured.font).fontDpi();
        const int widest = same ? measured.widest[field] : widestStatusText(label->font(), field);
        label->setMinimumWidth(widest + label->contentsMargins().left() + label->contentsMargins().right());
    }
}

// A menu's hint is its item's in the menu above. The window's objects are gone through once,
// each named in the table taking its hint: a menu before an action, an action before a widget.
void MainWindow::applyStatusTips()
{
    QHash<QString, const char*> tips;
    for (const StatusTip& hint : statusTips)
        tips.insert(QString::fromLatin1(hint.name), hint.tip);
    QHash<QString, QObject*> named;
    auto rank = [](QObject* object) { return qobject_cast<QMenu*>(object) ? 0 : qobject_cast<QAction*>(object) ? 1 : 2; };
    for (QObject* object : findChildren<QObject*>()) {
        if (!tips.contains(object->objectName()) || (!object->isWidgetType() && !qobject_cast<QAction*>(object)))
            continue;
        QObject*& first = named[object->objectName()];
        if (!first || rank(object) < rank(first))
            first = object;
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QString tip = QString::fromUtf8(tips.value(it.key()));
        if (auto* menu = qobject_cast<QMenu*>(it.value()))
            menu->menuAction()->setStatusTip(tip);
        else if (auto* action = qobject_cast<QAction*>(it.value()))
            action->setStatusTip(tip);
        else
            static_cast<QWidget*>(it.value())->setStatusTip(tip);
    }
}

QAction* MainWindow::recentFilesMenuAction()
{
    if (!recentFilesMenu) {
        recentFilesMenu = new QMenu(QStringLiteral("Последние &файлы"), this);
        recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
        recentFilesMenu->menuAction()->setObjectName(QStringLiteral("recentFilesMenuAction"));
        core->recentFiles.setListener([this] { rebuildRecentFilesMenu(); });
        rebuildRecentFilesMenu();
    }
    return recentFilesMenu->menuAction();
}

// An entry chosen may change the list while it is being triggered, so the old entries go
// once the event loop is back. Each shows its whole path as its hint.
void MainWindow::rebuildRecentFilesMenu()
{
    for (QAction* old : recentFilesMenu->actions()) {
        recentFilesMenu->removeAction(old);
        old->deleteLater();
    }
    const std::vector<std::string>& paths = core->recentFiles.paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString path = QString::fromStdString(paths[i]);
        QAction* entry = recentFilesMenu->addAction(recentEntryCaption(i + 1, path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this,
                [this, path = paths[i]] { core->commands.openRecentFile(std::string(path)); });
    }
    recentFilesMenu->menuAction()->setEnabled(!paths.empty());
}

void MainWindow::showStatus(const std::string& setPosition, const std::string& character)
{
    setPositionField->setText(QString::fromStdString(setPosition));
    characterField->setText(QString::fromStdString(character));
}

}  // namespace rastrel
