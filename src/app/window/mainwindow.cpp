#include "window/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWindow>

#include "application.h"
#include "document/emulatorrun.h"
#include "clipboard/qtclipboard.h"
#include "fonts/windowfonts.h"
#include "window/changinglabel.h"
#include "window/controlslayout.h"
#include "window/picturewidget.h"
#include "window/previewwindow.h"
#include "dialogs/qtdialogs.h"
#include "files/qtfiles.h"
#include "window/toolbaricons.h"

namespace rastrel {

namespace {

// A check box whose caption wraps inside the box when it does not fit on one line.
class WrapCheckBox : public QCheckBox {
public:
    WrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_CheckBox, option);
        option.text = caption;
        const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A toolbar button as the style draws it, framed in the highlight colour while the pointer
// is over it or it is held down: the styles' own hover hardly changes the button's ground,
// and their press only darkens it.
class ToolbarButton : public QPushButton {
public:
    explicit ToolbarButton(QWidget* parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (!isEnabled() || !(underMouse() || isDown()))
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Not every style repaints a button when the pointer comes and goes.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            update();
        return QPushButton::event(event);
    }
};

// The button runs the action when clicked and follows it: enabled while the action is,
// with the action's tooltip.
void bindToAction(QAbstractButton* button, QAction* action)
{
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setToolTip(action->toolTip());
        button->setStatusTip(action->statusTip());
    };
    QObject::connect(action, &QAction::changed, button, follow);
    follow();
}

// The area under the menu bar, which lays its controls out again at every change of its size.
class ControlsArea : public QWidget {
public:
    ControlsArea(QWidget* parent, std::function<void()> layOut, std::function<QSize()> wanted)
        : QWidget(parent), layOut(std::move(layOut)), wanted(std::move(wanted))
    {
    }
    QSize sizeHint() const override { return wanted(); }

protected:
    void resizeEvent(QResizeEvent*) override { layOut(); }

private:
    std::function<void()> layOut;
    std::function<QSize()> wanted;
};

// The settings key of the size of the controls' area, as the window was last closed.
const QString areaSizeKey = QStringLiteral("window/size");

}  // namespace

MainWindow::MainWindow() : MainWindow(nullptr, nullptr) {}

MainWindow::MainWindow(Dialogs& dialogs, Files& files) : MainWindow(&dialogs, &files) {}

// Without given dialogs or files the window makes and keeps the real ones.
MainWindow::MainWindow(Dialogs* givenDialogs, Files* givenFiles)
    : ownedDialogs(givenDialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      ownedFiles(givenFiles ? nullptr : std::make_unique<QtFiles>()),
      dialogs(givenDialogs ? *givenDialogs : *ownedDialogs), files(givenFiles ? *givenFiles : *ownedFiles),
      clipboard(std::make_unique<QtClipboard>()),
      core(std::make_unique<Editor>(static_cast<EditorView&>(*this), dialogs, files, *clipboard, settings))
{
    // The program gives its icon to every window; a window of its own icon would send the
    // icon to the window system a second time.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(applicationWindowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    createActions();
    createControls();
    createMenus();
    // The size the window was last closed at, when it is one; the default size else. A
    // settings file that cannot be read gives no size.
    startArea = ControlsLayout::defaultSize();
    const QSize saved = QSettings().value(areaSizeKey).toSize();
    if (saved.isValid())
        startArea = saved.expandedTo(controlsLayout->minimumSize());
    resize(sizeHint());
    createStatusBar();
    setAcceptDrops(true);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
    // Glyphs copied in another window, or text copied in another program, can be pasted. The
    // clipboard is read while the window is active, the only time it can be pasted from:
    // what other programs copy meanwhile is read when the window is activated again.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (isActiveWindow())
            core->session.showClipboardState();
    });
    core->start();
    // The fonts last: everything before needs none, and the font database may still be
    // filling in another thread meanwhile (StartupWarmup).
    applyFonts();
    fitStatusFields();
}

void MainWindow::applyFonts()
{
    centralWidget()->setFont(windowFonts().captions);
    for (QLabel* boxed : {setNumberLabel, characterCodeLabel, characterLabel})
        boxed->setFont(windowFonts().labels);
}

// The editor goes before the widgets, and the grid still reports losing the focus as the
// window is hidden: from here on the pictures report nothing.
MainWindow::~MainWindow()
{
    for (PictureWidget* picture : {editGrid, characterStrip})
        picture->disconnect(this);
}

void MainWindow::finishForExit()
{
    if (ownedDialogs)
        ownedDialogs->keepFileDialogState();
    ownLauncher.removeTemporaryFolder();
}

void MainWindow::createControls()
{
    auto* form = new ControlsArea(
        this, [this] { controlsLayout->apply(controlsArea->size(), devicePixelRatioF()); }, [this] { return startArea; });
    controlsArea = form;
    setCentralWidget(form);
    EditSession& session = core->session;

    auto toolbarButton = [form](const char* name, int left, QAction* action) {
        auto* b = new ToolbarButton(form);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left, 0, 360, 360));
        b->setIcon(toolbarButtonIcon(action->objectName()));
        b->setIconSize(QSize(24, 24));
        b->setAutoDefault(false);
        bindToAction(b, action);
        return b;
    };
    auto* newFontToolButton = toolbarButton("newFontToolButton", 0, newFontAction);
    auto* openFontToolButton = toolbarButton("openFontToolButton", 480, openFontAction);
    auto* saveFontToolButton = toolbarButton("saveFontToolButton", 840, saveAction);
    auto* cutToolButton = toolbarButton("cutToolButton", 1320, cutAction);
    auto* copyToolButton = toolbarButton("copyToolButton", 1680, copyAction);
    auto* pasteToolButton = toolbarButton("pasteToolButton", 2040, pasteAction);

    characterStrip = new PictureWidget(core->renderer.strip(), form);
    characterStrip->setObjectName(QStringLiteral("characterStrip"));
    characterStrip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    characterStrip->setLineWidth(2);
    characterStrip->setGeometry(twips(0, 360, 11580, 1140));
    characterStrip->setPicturePixel(Renderer::stripCellSide / glyphSize);
    characterStrip->setToolTip(QStringLiteral("Символы набора: щелчок выбирает символ, Shift+щелчок выделяет "
                                              "диапазон, Ctrl+щелчок добавляет символ к выделению или убирает"));
    // Shift extends the selection, Ctrl adds or removes a character, as in a list.
    connect(characterStrip, &PictureWidget::pressed, this, [&session](int, QPointF pos, Qt::KeyboardModifiers keys) {
        const auto press = keys & Qt::ShiftModifier     ? EditSession::StripPress::extend
                           : keys & Qt::ControlModifier ? EditSession::StripPress::toggle
                                                        : EditSession::StripPress::pick;
        session.pressOnStrip(press, pos.x(), pos.y());
    });
    connect(characterStrip, &PictureWidget::moved, this, [&session](QPointF pos) { session.dragOnStrip(pos.x(), pos.y()); });
    connect(characterStrip, &PictureWidget::released, this, [&session] { session.releaseOnStrip(); });
    characterStrip->setKeys(stripKeys);
    connect(characterStrip, &PictureWidget::keyPressed, this,
            [&session](EditKey key, bool shift) { session.pressKeyOnStrip(key, shift); });

    editGrid = new PictureWidget(core->renderer.grid(), form);
    editGrid->setObjectName(QStringLiteral("editGrid"));
    editGrid->setGeometry(twips(3840, 1560, 3840, 3840));
    editGrid->setPicturePixel(Renderer::gridCellSide);
    editGrid->setMouseTracking(true);
    editGrid->setToolTip(QStringLiteral("Рисунок символа: левая кнопка ставит точки, правая стирает"));
    connect(editGrid, &PictureWidget::pressed, this,
            [&session](int button, QPointF pos) { session.pressOnGrid(button, pos.x(), pos.y()); });
    connect(editGrid, &PictureWidget::moved, this, [&session](QPointF pos) { session.moveOnGrid(pos.x(), pos.y()); });
    connect(editGrid, &PictureWidget::released, this, [&session](int, QPointF) { session.releaseOnGrid(); });
    connect(editGrid, &PictureWidget::zoomed, this, [this](int steps) { zoomGrid(steps); });
    editGrid->setKeys(gridKeys);
    connect(editGrid, &PictureWidget::keyPressed, this,
            [&session](EditKey key, bool shift) { session.pressKeyOnGrid(key, shift); });
    connect(editGrid, &PictureWidget::shiftReleased, this, [&session] { session.endKeyStroke(); });
    connect(editGrid, &PictureWidget::focusChanged, this, [&session](bool focused) { session.showGridFocus(focused); });

    auto label = [form](const char* name, const QString& text, QRect geometry, bool boxed, const QString& tip) {
        QLabel* l = boxed ? new ChangingLabel(form) : new QLabel(form);
        l->setText(text);
        l->setToolTip(tip);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setTextFormat(Qt::PlainText);
        if (boxed) {
            // The boxes show the set and the character, changing at every click on the strip:
            // painting their own ground, none of the window behind them is painted again, and
            // of a fixed size (the layout moves them, never resizes them) another text asks
            // nothing of the area they lie in.
            l->setFixedSize(geometry.size());
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setLineWidth(1);
            l->setAlignment(Qt::AlignCenter);
        } else {
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        return l;
    };
    auto button = [this, form, &session](const char* name, const QString& caption, QRect geometry, auto operation,
                                         const QString& tip) {
        auto* b = new QPushButton(caption, form);
        b->setToolTip(tip);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [&session, operation] { (session.*operation)(); });
        return b;
    };

    const QString setTip = QStringLiteral("Номер редактируемого набора");
    auto* setCaption = label("setCaption", QStringLiteral("Шрифт:"), twips(480, 2280, 615, 255), false, setTip);
    setNumberLabel = label("setNumberLabel", QString(), twips(1200, 2280, 975, 375), true, setTip);
    auto* previousSetButton = button("previousSetButton", QStringLiteral("-"), twips(2280, 2280, 360, 360),
                                     &EditSession::previousSet, QStringLiteral("Предыдущий набор"));
    auto* nextSetButton = button("nextSetButton", QStringLiteral("+"), twips(2640, 2280, 360, 360),
                                 &EditSession::nextSet, QStringLiteral("Следующий набор"));
    auto* addSetButton = button("addSetButton", QStringLiteral("Добавить"), twips(360, 2760, 1560, 360),
                                &EditSession::addSet, QStringLiteral("Добавить пустой набор в конец шрифта"));
    auto* deleteSetButton = button("deleteSetButton", QStringLiteral("Удалить"), twips(1920, 2760, 1560, 360),
                                   &EditSession::deleteSet, QStringLiteral("Удалить текущий набор из шрифта"));
    const QString codeTip = QStringLiteral("Код редактируемого символа");
    auto* characterCaption = label("characterCaption", QStringLiteral("Символ:"), twips(480, 4080, 615, 255), false, codeTip);
    characterCodeLabel = label("characterCodeLabel", QString(), twips(1200, 4080, 495, 375), true, codeTip);
    characterLabel = label("characterLabel", QString(), twips(1680, 4080, 480, 375), true,
                           QStringLiteral("Редактируемый символ"));
    auto* previousCharacterButton = button("previousCharacterButton", QStringLiteral("-"), twips(2280, 4095, 360, 360),
                                           &EditSession::previousCharacter, QStringLiteral("Предыдущий символ"));
    auto* nextCharacterButton = button("nextCharacterButton", QStringLiteral("+"), twips(2640, 4095, 360, 360),
                                       &EditSession::nextCharacter, QStringLiteral("Следующий символ"));

    keepGlyphBox = new WrapCheckBox(QStringLiteral("Не заменять редактируемый символ новым выбором"), form);
    keepGlyphBox->setObjectName(QStringLiteral("keepGlyphBox"));
    keepGlyphBox->setGeometry(twips(7800, 1800, 2535, 375));
    keepGlyphBox->setToolTip(QStringLiteral("Выбор другого символа или набора оставляет рисунок в поле, "
                                            "чтобы сохранить его туда: так символ копируют"));
    autoStoreBox = new QCheckBox(QStringLiteral("Автоматическое сохранение"), form);
    autoStoreBox->setObjectName(QStringLiteral("autoStoreBox"));
    autoStoreBox->setGeometry(twips(7800, 2280, 2775, 255));
    autoStoreBox->setChecked(true);
    autoStoreBox->setToolTip(QStringLiteral("Переход к другому символу или набору сначала сохраняет рисунок в шрифт"));
    auto* storeButton = button("storeButton", QStringLiteral("Сохранить"), twips(7800, 2640, 2055, 375),
                               &EditSession::storeGlyph, QStringLiteral("Сохранить рисунок из поля в шрифт"));
    auto* revertButton = button("revertButton", QStringLiteral("Вернуть как было"), twips(7800, 3120, 2055, 375),
                                &EditSession::revertGlyph, QStringLiteral("Вернуть в поле рисунок, сохранённый в шрифте"));

    // Tab order as laid out, top to bottom and left to right: the toolbar, the strip, the
    // column on the left (the set steps, adding and deleting a set, the character steps),
    // the grid, then the column on the right (the check boxes, store, revert).
    editGrid->setFocusPolicy(Qt::StrongFocus);
    characterStrip->setFocusPolicy(Qt::StrongFocus);
    QWidget* const order[] = {newFontToolButton, openFontToolButton, saveFontToolButton, cutToolButton,
                              copyToolButton,    pasteToolButton,    characterStrip,     previousSetButton,
                              nextSetButton,     addSetButton,       deleteSetButton,    previousCharacterButton,
                              nextCharacterButton, editGrid,         keepGlyphBox,       autoStoreBox,
                              storeButton,       revertButton};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Topmost of the controls, none of which it overlaps: a repaint of its cells then has no
    // sibling above it to cut out.
    editGrid->raise();

    // Every control where it stands at the default size, by the panel it belongs to.
    using Panel = ControlsLayout::Panel;
    controlsLayout = std::make_unique<ControlsLayout>(characterStrip, editGrid);
    const std::pair<Panel, std::vector<QWidget*>> panels[] = {
        {Panel::toolbar,
         {newFontToolButton, openFontToolButton, saveFontToolButton, cutToolButton, copyToolButton, pasteToolButton}},
        {Panel::set, {setCaption, setNumberLabel, previousSetButton, nextSetButton, addSetButton, deleteSetButton}},
        {Panel::character,
         {characterCaption, characterCodeLabel, characterLabel, previousCharacterButton, nextCharacterButton}},
        {Panel::glyph, {keepGlyphBox, autoStoreBox, storeButton, revertButton}},
    };
    for (const auto& [panel, controls] : panels)
        for (QWidget* control : controls)
            controlsLayout->add(control, control->geometry(), panel);
    form->setMinimumSize(controlsLayout->minimumSize());
}

// The tooltip is the caption as the menu shows it, without the mark of its accelerator
// letter: Qt's own drops the dots of "Открыть шрифт...".
QAction* MainWindow::makeAction(const char* name, const QString& caption, std::function<void()> operation,
                                const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(QString(caption).remove(QLatin1Char('&')));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, std::move(operation));
    return action;
}

namespace {

// The item's own keys, which the menu shows (all of them, after a tab: a menu shows only the
// first by itself), then the keys the desktop's conventions give the command, which work too.
void giveKeys(QAction* action, const QList<QKeySequence>& own,
              QKeySequence::StandardKey standard = QKeySequence::UnknownKey)
{
    QList<QKeySequence> keys = own;
    for (const QKeySequence& key : QKeySequence::keyBindings(standard))
        if (!keys.contains(key))
            keys << key;
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (own.size() > 1)
        action->setText(action->text() + QLatin1Char('\t') + QKeySequence::listToString(own, QKeySequence::NativeText));
}

}  // namespace

void MainWindow::createActions()
{
    EditSession* s = &core->session;
    DocumentCommands* c = &core->commands;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto ctrlShift = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::SHIFT | key); };

    newFontAction = makeAction("newFontAction", QStringLiteral("&Новый шрифт"), [c] { c->newFont(); });
    giveKeys(newFontAction, {ctrl(Qt::Key_N)}, QKeySequence::New);
    openFontAction = makeAction("openFontAction", QStringLiteral("&Открыть шрифт..."), [c] { c->openFont(); });
    giveKeys(openFontAction, {ctrl(Qt::Key_O)}, QKeySequence::Open);
    saveAction = makeAction("saveAction", QStringLiteral("&Сохранить шрифт"), [c] { c->save(); });
    giveKeys(saveAction, {ctrl(Qt::Key_S)}, QKeySequence::Save);
    saveAsAction = makeAction("saveAsAction", QStringLiteral("Сохранить шрифт &как..."), [c] { c->saveAs(); });
    giveKeys(saveAsAction, {ctrlShift(Qt::Key_S)}, QKeySequence::SaveAs);
    exportTapeAction =
        makeAction("exportTapeAction", QStringLiteral("П&реобразовать в TAP"), [c] { c->exportTape(); });
    runInEmulatorAction = makeAction("runInEmulatorAction", QStringLiteral("&Запустить в эмуляторе"), [this] {
        EmulatorRun(core->document, core->session, core->commands, dialogs, files, settings, *launcher).run();
    }, QKeySequence(Qt::Key_F9));
    importAction = makeAction("importAction", QStringLiteral("&Импорт..."), [c] { c->importFont(); }, ctrl(Qt::Key_I));
    exportAction = makeAction("exportAction", QStringLiteral("&Экспорт..."), [c] { c->exportFont(); }, ctrl(Qt::Key_E));
    exitAction = makeAction("exitAction", QStringLiteral("&Выход"), [this] { close(); });
    giveKeys(exitAction, {ctrl(Qt::Key_Q)}, QKeySequence::Quit);

    undoAction = makeAction("undoAction", QStringLiteral("&Отменить"), [s] { s->undo(); });
    giveKeys(undoAction, {ctrl(Qt::Key_Z)}, QKeySequence::Undo);
    redoAction = makeAction("redoAction", QStringLiteral("&Повторить"), [s] { s->redo(); });
    giveKeys(redoAction, {ctrl(Qt::Key_Y), ctrlShift(Qt::Key_Z)}, QKeySequence::Redo);
    showUndoAvailability(false, false);
    // The keys of old first, the common ones beside.
    cutAction = makeAction("cutAction", QStringLiteral("&Вырезать"), [s] { s->cut(); });
    giveKeys(cutAction, {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ctrl(Qt::Key_X)}, QKeySequence::Cut);
    copyAction = makeAction("copyAction", QStringLiteral("&Копировать"), [s] { s->copy(); });
    giveKeys(copyAction, {ctrl(Qt::Key_Insert), ctrl(Qt::Key_C)}, QKeySequence::Copy);
    pasteAction = makeAction("pasteAction", QStringLiteral("Вст&авить"), [s] { s->paste(); });
    giveKeys(pasteAction, {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ctrl(Qt::Key_V)}, QKeySequence::Paste);
    showPasteAvailability(false);
    clearGlyphAction = makeAction("clearGlyphAction", QStringLiteral("&Удалить"), [s] { s->clearGlyph(); });
    giveKeys(clearGlyphAction, {QKeySequence(Qt::Key_Delete)}, QKeySequence::Delete);
    copyToSetAction =
        makeAction("copyToSetAction", QStringLiteral("Копировать в &набор..."), [s] { s->copySelectionTo(); });
    selectAllAction = makeAction("selectAllAction", QStringLiteral("Вы&делить всё"), [s] { s->selectAll(); });
    giveKeys(selectAllAction, {ctrl(Qt::Key_A)}, QKeySequence::SelectAll);
    // Not in a menu: Escape leaves the current character alone selected.
    selectCurrentOnlyAction = makeAction("selectCurrentOnlyAction", QStringLiteral("Снять выделение"),
                                         [s] { s->selectCurrentOnly(); });
    giveKeys(selectCurrentOnlyAction, {QKeySequence(Qt::Key_Escape)}, QKeySequence::Deselect);
    addAction(selectCurrentOnlyAction);

    // The tools' keys (the table in README.md): Ctrl+Shift and a letter of the tool's name,
    // Qt's Bold key for bold, and for the scrolls Ctrl and the arrows of the numeric keypad,
    // on the keypad or in the row of digits. None is a standard key of another command, the
    // grid's or the strip's.
    invertAction = makeAction("invertAction", QStringLiteral("&Инвертировать"), [s] { s->invert(); }, ctrlShift(Qt::Key_I));
    flipLeftRightAction = makeAction("flipLeftRightAction", QStringLiteral("&Вертикальное зеркало"),
                               [s] { s->flipLeftRight(); }, ctrlShift(Qt::Key_V));
    flipTopBottomAction = makeAction("flipTopBottomAction", QStringLiteral("&Горизонтальное зеркало"),
                               [s] { s->flipTopBottom(); }, ctrlShift(Qt::Key_H));
    rotateLeftAction =
        makeAction("rotateLeftAction", QStringLiteral("Поворот в&лево"), [s] { s->rotateLeft(); }, ctrlShift(Qt::Key_L));
    rotateRightAction =
        makeAction("rotateRightAction", QStringLiteral("Поворот в&право"), [s] { s->rotateRight(); }, ctrlShift(Qt::Key_R));
    scrollUpAction = makeAction("scrollUpAction", QStringLiteral("Скролл вв&ерх"), [s] { s->scrollUp(); }, ctrl(Qt::Key_8));
    scrollDownAction =
        makeAction("scrollDownAction", QStringLiteral("Скролл в&низ"), [s] { s->scrollDown(); }, ctrl(Qt::Key_2));
    scrollLeftAction =
        makeAction("scrollLeftAction", QStringLiteral("Скролл влев&о"), [s] { s->scrollLeft(); }, ctrl(Qt::Key_4));
    scrollRightAction =
        makeAction("scrollRightAction", QStringLiteral("Скролл впр&аво"), [s] { s->scrollRight(); }, ctrl(Qt::Key_6));
    emboldenAction = makeAction("emboldenAction", QStringLiteral("&Жирный"), [s] { s->embolden(); });
    giveKeys(emboldenAction, {ctrl(Qt::Key_B)}, QKeySequence::Bold);
    slantAction = makeAction("slantAction", QStringLiteral("На&клонный"), [s] { s->slant(); }, ctrlShift(Qt::Key_K));
    outlineAction = makeAction("outlineAction", QStringLiteral("Кон&тур"), [s] { s->outline(); }, ctrlShift(Qt::Key_O));
    centreAction =
        makeAction("centreAction", QStringLiteral("По &центру"), [s] { s->centreHorizontally(); }, ctrlShift(Qt::Key_C));
    shiftAction = makeAction("shiftAction", QStringLiteral("&Сдвинуть на…"), [s] { s->shiftGlyphs(); }, ctrlShift(Qt::Key_M));

    addSetAction = makeAction("addSetAction", QStringLiteral("&Добавить набор"), [s] { s->addSet(); });
    deleteSetAction = makeAction("deleteSetAction", QStringLiteral("&Удалить набор"), [s] { s->deleteSet(); });
    addSetsFromFileAction = makeAction("addSetsFromFileAction", QStringLiteral("Добавить наборы из &файла..."),
                                       [c] { c->addSetsFromFile(); });
    textPreviewAction = makeAction("textPreviewAction", QStringLiteral("&Просмотр текста..."),
                                   [this] { openTextPreview(); }, ctrl(Qt::Key_P));

    // One of them is checked, the scheme in use (showPaletteChoice).
    paletteGroup = new QActionGroup(this);
    auto colours = [&](const char* name, const QString& caption, PaletteChoice choice) {
        QAction* item = makeAction(name, caption, [s, choice] { s->choosePalette(choice); });
        item->setCheckable(true);
        item->setData(static_cast<int>(choice));
        paletteGroup->addAction(item);
        return item;
    };
    blackOnWhiteAction = colours("blackOnWhiteAction", QStringLiteral("&Чёрным по белому"), PaletteChoice::blackOnWhite);
    whiteOnBlackAction = colours("whiteOnBlackAction", QStringLiteral("&Белым по чёрному"), PaletteChoice::whiteOnBlack);
    blueOnBlackAction = colours("blueOnBlackAction", QStringLiteral("&Синим по чёрному"), PaletteChoice::blueOnBlack);
    redOnBlackAction = colours("redOnBlackAction", QStringLiteral("&Красным по чёрному"), PaletteChoice::redOnBlack);
    cyanOnBlueAction = colours("cyanOnBlueAction", QStringLiteral("&Голубым по синему"), PaletteChoice::cyanOnBlue);

    aboutAction = makeAction("aboutAction", QStringLiteral("&О программе..."), [this] { about(); });

    // The grid's zoom, in no menu: Ctrl with the wheel on the grid does the same.
    zoomInAction = makeAction("zoomInAction", QStringLiteral("Крупнее"), [this] { zoomGrid(1); });
    zoomInAction->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomInAction->setShortcutContext(Qt::WindowShortcut);
    zoomOutAction = makeAction("zoomOutAction", QStringLiteral("Мельче"), [this] { zoomGrid(-1); },
                               QKeySequence(QKeySequence::ZoomOut));
    zoomResetAction = makeAction("zoomResetAction", QStringLiteral("Обычный размер"), [this] { zoomGrid(0); },
                                 QKeySequence(Qt::CTRL | Qt::Key_0));
    addActions({zoomInAction, zoomOutAction, zoomResetAction});
}

// Each menu and each item has an accelerator letter of its own within its menu; "&Последние
// файлы" is kept free in Файл.
void MainWindow::createMenus()
{
    auto menu = [this](const char* name, const QString& title, std::initializer_list<QAction*> items) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        // A null item is a separator.
        for (QAction* item : items) {
            if (item)
                m->addAction(item);
            else
                m->addSeparator();
        }
    };
    QAction* const separator = nullptr;

    menu("fileMenu", QStringLiteral("&Файл"),
         {newFontAction, openFontAction, recentFilesMenuAction(), separator, saveAction, saveAsAction, separator,
          exportTapeAction, runInEmulatorAction, importAction, exportAction, separator, exitAction});
    menu("editMenu", QStringLiteral("&Правка"),
         {undoAction, redoAction, separator, cutAction, copyAction, pasteAction, separator, clearGlyphAction, separator,
          selectAllAction, copyToSetAction});
    menu("toolsMenu", QStringLiteral("&Инструменты"),
         {invertAction, separator, flipLeftRightAction, flipTopBottomAction, separator, rotateLeftAction,
          rotateRightAction, separator, scrollUpAction, scrollDownAction, scrollLeftAction, scrollRightAction,
          separator, emboldenAction, slantAction, outlineAction, centreAction, shiftAction});
    menu("fontMenu", QStringLiteral("&Шрифт"),
         {addSetAction, deleteSetAction, addSetsFromFileAction, separator, textPreviewAction});
    menu("paletteMenu", QStringLiteral("П&алитра"),
         {blackOnWhiteAction, whiteOnBlackAction, separator, blueOnBlackAction, redOnBlackAction, cyanOnBlueAction});
    menu("helpMenu", QStringLiteral("&Справка"), {aboutAction});

    // F10 opens the first menu, from where the arrows go through the others.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void MainWindow::openTextPreview()
{
    if (!textPreview)
        textPreview = new PreviewWindow(*core, this);
    textPreview->open(*this);
}

void MainWindow::about()
{
    dialogs.showMessage("Rastrel v" RASTREL_VERSION "\nРедактор шрифтов ZX Spectrum\n"
                        "Распространяется на условиях GNU GPL версии 3 или более поздней.",
                        Buttons::ok, Icon::none, "");
}

bool MainWindow::keepsGlyphOnPick() const { return keepGlyphBox->isChecked(); }
bool MainWindow::storesAutomatically() const { return autoStoreBox->isChecked(); }
void MainWindow::showSetNumber(const std::string& text) { setNumberLabel->setText(QString::fromStdString(text)); }
void MainWindow::showCharacter(const std::string& code, const std::string& character)
{
    characterCodeLabel->setText(QString::fromStdString(code));
    characterLabel->setText(QString::fromStdString(character));
}
// Only the parts the renderer drew again: a click on a character changes two cells of the 96.
void MainWindow::showStrip()
{
    for (const PixelBox& part : core->renderer.stripChanges())
        characterStrip->showCanvasPart(QRect(QPoint(part.left, part.top), QPoint(part.right, part.bottom)));
}
// Every change of what is drawn ends with the grid redrawn, so the preview follows from here.
void MainWindow::showGrid()
{
    editGrid->update();
    if (textPreview)
        textPreview->refresh();
}

void MainWindow::showGridCells(int left, int top, int right, int bottom)
{
    const int side = Renderer::gridCellSide;
    editGrid->showCanvasPart(QRect(left * side, top * side, (right - left + 1) * side, (bottom - top + 1) * side));
    if (textPreview)
        textPreview->refresh();
}

void MainWindow::showUndoAvailability(bool canUndo, bool canRedo)
{
    undoAction->setEnabled(canUndo);
    redoAction->setEnabled(canRedo);
}

void MainWindow::showPasteAvailability(bool canPaste) { pasteAction->setEnabled(canPaste); }

void MainWindow::showPaletteChoice(PaletteChoice choice)
{
    for (QAction* item : paletteGroup->actions())
        if (item->data().toInt() == static_cast<int>(choice))
            item->setChecked(true);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!sessionQuestionAnswered && !core->commands.mayClose()) {
        event->ignore();
        return;
    }
    if (textPreview)
        textPreview->close();
    // A maximised window's size is the screen's; the size it had before stays saved.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        QSettings().setValue(areaSizeKey, controlsArea->size());
    event->accept();
}

// The cell sizes the zoom steps through are multiples of 4, from the size the window gives now.
void MainWindow::zoomGrid(int step)
{
    constexpr int zoomStep = 4;
    const int cell = controlsLayout->arrange(controlsArea->size(), devicePixelRatioF()).gridCell;
    const int wanted = step > 0   ? (cell / zoomStep + step) * zoomStep
                       : step < 0 ? std::max(ControlsLayout::smallestCell, ((cell + zoomStep - 1) / zoomStep + step) * zoomStep)
                                  : ControlsLayout::defaultCell;
    const QSize area = fittingArea(controlsLayout->sizeForCell(wanted));
    // Where the screen has no room for a larger grid, the window stays as it is.
    const int shown = controlsLayout->arrange(area, devicePixelRatioF()).gridCell;
    if ((step > 0 && shown <= cell) || (step < 0 && shown >= cell))
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    resize(size() + area - controlsArea->size());
}

// The frame and the bars around the controls' area are known once the window is shown; before,
// only the bars.
QSize MainWindow::fittingArea(QSize area) const
{
    const QSize around = frameGeometry().size() - controlsArea->size();
    if (const QScreen* shownOn = screen())
        area = area.boundedTo(shownOn->availableGeometry().size() - around);
    return area.expandedTo(controlsLayout->minimumSize());
}

namespace {

class QtSessionEndRequest : public SessionEndRequest {
public:
    explicit QtSessionEndRequest(QSessionManager& manager) : manager(manager) {}
    bool allowsInteraction() override { return manager.allowsInteraction(); }
    void cancel() override { manager.cancel(); }
    void release() override { manager.release(); }

private:
    QSessionManager& manager;
};

}  // namespace

void MainWindow::commitData(QSessionManager& manager)
{
    QtSessionEndRequest request(manager);
    answerSessionEnd(request);
}

// The cancellation goes to the session manager while the interaction is still held: once
// released, the manager may already be ending the session.
void MainWindow::answerSessionEnd(SessionEndRequest& request)
{
    if (!request.allowsInteraction())
        return;
    if (!core->commands.mayClose()) {
        request.cancel();
        request.release();
        return;
    }
    request.release();
    sessionQuestionAnswered = true;
    // Another program may still cancel the session end; the session manager does not tell
    // the program, but the user can only go on working through input.
    qApp->installEventFilter(this);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        core->session.showClipboardState();
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        sessionQuestionAnswered = false;
        qApp->removeEventFilter(this);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window is drawn before its controls; what is queued here runs once the whole first
// frame is out.
void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (drawn)
        return;
    drawn = true;
    QMetaObject::invokeMethod(
        this, [this] { confirmWindowFonts(this, [this] { applyFonts(); }); }, Qt::QueuedConnection);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (centred)
        return;
    centred = true;
    holdStatusFields();
    resize(size() + fittingArea(startArea) - controlsArea->size());
    // On a screen of another scale the pictures may want other room.
    connect(windowHandle(), &QWindow::screenChanged, this,
            [this] { controlsLayout->apply(controlsArea->size(), devicePixelRatioF()); });
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace rastrel
