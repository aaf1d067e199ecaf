#include "window/mainwindow.h"

#include <QAction>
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
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

#include "application.h"
#include "clipboard/qtclipboard.h"
#include "fonts/windowfonts.h"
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

}  // namespace

MainWindow::MainWindow() : MainWindow(nullptr, nullptr) {}

MainWindow::MainWindow(Dialogs& dialogs, Files& files) : MainWindow(&dialogs, &files) {}

// Without given dialogs or files the window makes and keeps the real ones.
MainWindow::MainWindow(Dialogs* givenDialogs, Files* givenFiles)
    : ownedDialogs(givenDialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      ownedFiles(givenFiles ? nullptr : std::make_unique<QtFiles>()),
      dialogs(givenDialogs ? *givenDialogs : *ownedDialogs), clipboard(std::make_unique<QtClipboard>()),
      core(std::make_unique<Editor>(static_cast<EditorView&>(*this), dialogs, givenFiles ? *givenFiles : *ownedFiles,
                                    *clipboard, settings))
{
    // The program gives its icon to every window; a window of its own icon would send the
    // icon to the window system a second time.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(applicationWindowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    createActions();
    createControls();
    createMenus();
    createStatusBar();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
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

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    auto* form = new QWidget(this);
    form->setFixedSize(772, 363);
    setCentralWidget(form);
    EditSession& session = core->session;

    auto toolbarButton = [form](const char* name, int left, QAction* action) {
        auto* b = new QPushButton(form);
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
    // Shift extends the selection, Ctrl adds or removes a character, as in a list.
    connect(characterStrip, &PictureWidget::pressed, this, [&session](int, QPointF pos, Qt::KeyboardModifiers keys) {
        const auto press = keys & Qt::ShiftModifier     ? EditSession::StripPress::extend
                           : keys & Qt::ControlModifier ? EditSession::StripPress::toggle
                                                        : EditSession::StripPress::pick;
        session.pressOnStrip(press, pos.x(), pos.y());
    });
    connect(characterStrip, &PictureWidget::moved, this, [&session](QPointF pos) { session.dragOnStrip(pos.x(), pos.y()); });
    connect(characterStrip, &PictureWidget::released, this, [&session] { session.releaseOnStrip(); });

    editGrid = new PictureWidget(core->renderer.grid(), form);
    editGrid->setObjectName(QStringLiteral("editGrid"));
    editGrid->setGeometry(twips(3840, 1560, 3840, 3840));
    editGrid->setPicturePixel(Renderer::gridCellSide);
    editGrid->setMouseTracking(true);
    connect(editGrid, &PictureWidget::pressed, this,
            [&session](int button, QPointF pos) { session.pressOnGrid(button, pos.x(), pos.y()); });
    connect(editGrid, &PictureWidget::moved, this, [&session](QPointF pos) { session.moveOnGrid(pos.x(), pos.y()); });
    connect(editGrid, &PictureWidget::released, this, [&session](int, QPointF) { session.releaseOnGrid(); });

    auto label = [form](const char* name, const QString& text, QRect geometry, bool boxed) {
        auto* l = new QLabel(text, form);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setTextFormat(Qt::PlainText);
        if (boxed) {
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setLineWidth(1);
            l->setAlignment(Qt::AlignCenter);
        } else {
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        return l;
    };
    auto button = [this, form, &session](const char* name, const QString& caption, QRect geometry, auto operation) {
        auto* b = new QPushButton(caption, form);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [&session, operation] { (session.*operation)(); });
        return b;
    };

    label("setCaption", QStringLiteral("Шрифт:"), twips(480, 2280, 615, 255), false);
    setNumberLabel = label("setNumberLabel", QString(), twips(1200, 2280, 975, 375), true);
    auto* previousSetButton =
        button("previousSetButton", QStringLiteral("-"), twips(2280, 2280, 360, 360), &EditSession::previousSet);
    auto* nextSetButton = button("nextSetButton", QStringLiteral("+"), twips(2640, 2280, 360, 360), &EditSession::nextSet);
    auto* addSetButton =
        button("addSetButton", QStringLiteral("Добавить"), twips(360, 2760, 1560, 360), &EditSession::addSet);
    auto* deleteSetButton =
        button("deleteSetButton", QStringLiteral("Удалить"), twips(1920, 2760, 1560, 360), &EditSession::deleteSet);
    label("characterCaption", QStringLiteral("Символ:"), twips(480, 4080, 615, 255), false);
    characterCodeLabel = label("characterCodeLabel", QString(), twips(1200, 4080, 495, 375), true);
    characterLabel = label("characterLabel", QString(), twips(1680, 4080, 480, 375), true);
    auto* previousCharacterButton = button("previousCharacterButton", QStringLiteral("-"), twips(2280, 4095, 360, 360),
                                           &EditSession::previousCharacter);
    auto* nextCharacterButton =
        button("nextCharacterButton", QStringLiteral("+"), twips(2640, 4095, 360, 360), &EditSession::nextCharacter);

    keepGlyphBox = new WrapCheckBox(QStringLiteral("Не заменять редактируемый символ новым выбором"), form);
    keepGlyphBox->setObjectName(QStringLiteral("keepGlyphBox"));
    keepGlyphBox->setGeometry(twips(7800, 1800, 2535, 375));
    autoStoreBox = new QCheckBox(QStringLiteral("Автоматическое сохранение"), form);
    autoStoreBox->setObjectName(QStringLiteral("autoStoreBox"));
    autoStoreBox->setGeometry(twips(7800, 2280, 2775, 255));
    autoStoreBox->setChecked(true);
    auto* storeButton =
        button("storeButton", QStringLiteral("Сохранить"), twips(7800, 2640, 2055, 375), &EditSession::storeGlyph);
    auto* revertButton = button("revertButton", QStringLiteral("Вернуть как было"), twips(7800, 3120, 2055, 375),
                                &EditSession::revertGlyph);

    // Tab order as laid out: the left toolbar, the set buttons, the grid and the strip,
    // the store button, the check boxes, the character buttons, revert, the set steps,
    // then the clipboard buttons of the toolbar.
    editGrid->setFocusPolicy(Qt::StrongFocus);
    characterStrip->setFocusPolicy(Qt::StrongFocus);
    QWidget* const order[] = {newFontToolButton, openFontToolButton, saveFontToolButton, addSetButton,
                              deleteSetButton,   editGrid,           characterStrip,     storeButton,
                              keepGlyphBox,      autoStoreBox,       previousCharacterButton, nextCharacterButton,
                              revertButton,      nextSetButton,      previousSetButton,  cutToolButton,
                              copyToolButton,    pasteToolButton};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Topmost of the controls, none of which it overlaps: a repaint of its cells then has no
    // sibling above it to cut out.
    editGrid->raise();
}

// The tooltip is the caption as the menu shows it: Qt's own drops the dots of "Открыть шрифт...".
QAction* MainWindow::makeAction(const char* name, const QString& caption, std::function<void()> operation,
                                const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, std::move(operation));
    return action;
}

void MainWindow::createActions()
{
    EditSession* s = &core->session;
    DocumentCommands* c = &core->commands;

    newFontAction = makeAction("newFontAction", QStringLiteral("Новый шрифт"), [c] { c->newFont(); },
                               QKeySequence(Qt::CTRL | Qt::Key_N));
    openFontAction = makeAction("openFontAction", QStringLiteral("Открыть шрифт..."), [c] { c->openFont(); },
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction = makeAction("saveAction", QStringLiteral("Сохранить шрифт"), [c] { c->save(); },
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction = makeAction("saveAsAction", QStringLiteral("Сохранить шрифт как..."), [c] { c->saveAs(); });
    exportTapeAction = makeAction("exportTapeAction", QStringLiteral("Преобразовать в TAP"), [c] { c->exportTape(); });
    importAction = makeAction("importAction", QStringLiteral("Импорт..."), [c] { c->importFont(); },
                              QKeySequence(Qt::CTRL | Qt::Key_I));
    exportAction = makeAction("exportAction", QStringLiteral("Экспорт..."), [c] { c->exportFont(); },
                              QKeySequence(Qt::CTRL | Qt::Key_E));
    exitAction = makeAction("exitAction", QStringLiteral("Выход"), [this] { close(); });

    undoAction = makeAction("undoAction", QStringLiteral("Отменить"), [s] { s->undo(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = makeAction("redoAction", QStringLiteral("Повторить"), [s] { s->redo(); });
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redoAction->setShortcutContext(Qt::WindowShortcut);
    showUndoAvailability(false, false);
    // The keys of old first, so the menu shows them as it always has; the common ones beside.
    cutAction = makeAction("cutAction", QStringLiteral("Вырезать"), [s] { s->cut(); });
    cutAction->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_X)});
    copyAction = makeAction("copyAction", QStringLiteral("Копировать"), [s] { s->copy(); });
    copyAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_C)});
    pasteAction = makeAction("pasteAction", QStringLiteral("Вставить"), [s] { s->paste(); });
    pasteAction->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V)});
    for (QAction* clipboardAction : {cutAction, copyAction, pasteAction})
        clipboardAction->setShortcutContext(Qt::WindowShortcut);
    showPasteAvailability(false);
    clearGlyphAction = makeAction("clearGlyphAction", QStringLiteral("Удалить"), [s] { s->clearGlyph(); },
                                  QKeySequence(Qt::Key_Delete));
    copyToSetAction =
        makeAction("copyToSetAction", QStringLiteral("Копировать в набор..."), [s] { s->copySelectionTo(); });
    selectAllAction = makeAction("selectAllAction", QStringLiteral("Выделить всё"), [s] { s->selectAll(); },
                                 QKeySequence(Qt::CTRL | Qt::Key_A));
    // Not in a menu: Escape leaves the current character alone selected.
    selectCurrentOnlyAction = makeAction("selectCurrentOnlyAction", QStringLiteral("Снять выделение"),
                                         [s] { s->selectCurrentOnly(); }, QKeySequence(Qt::Key_Escape));
    addAction(selectCurrentOnlyAction);

    invertAction = makeAction("invertAction", QStringLiteral("Инвертировать"), [s] { s->invert(); });
    flipLeftRightAction =
        makeAction("flipLeftRightAction", QStringLiteral("Вертикальное зеркало"), [s] { s->flipLeftRight(); });
    flipTopBottomAction =
        makeAction("flipTopBottomAction", QStringLiteral("Горизонтальное зеркало"), [s] { s->flipTopBottom(); });
    rotateLeftAction = makeAction("rotateLeftAction", QStringLiteral("Поворот влево"), [s] { s->rotateLeft(); });
    rotateRightAction = makeAction("rotateRightAction", QStringLiteral("Поворот вправо"), [s] { s->rotateRight(); });
    scrollUpAction = makeAction("scrollUpAction", QStringLiteral("Скролл вверх"), [s] { s->scrollUp(); });
    scrollDownAction = makeAction("scrollDownAction", QStringLiteral("Скролл вниз"), [s] { s->scrollDown(); });
    scrollLeftAction = makeAction("scrollLeftAction", QStringLiteral("Скролл влево"), [s] { s->scrollLeft(); });
    scrollRightAction = makeAction("scrollRightAction", QStringLiteral("Скролл вправо"), [s] { s->scrollRight(); });
    emboldenAction = makeAction("emboldenAction", QStringLiteral("Жирный"), [s] { s->embolden(); });
    slantAction = makeAction("slantAction", QStringLiteral("Наклонный"), [s] { s->slant(); });
    outlineAction = makeAction("outlineAction", QStringLiteral("Контур"), [s] { s->outline(); });
    centreAction = makeAction("centreAction", QStringLiteral("По центру"), [s] { s->centreHorizontally(); });
    shiftAction = makeAction("shiftAction", QStringLiteral("Сдвинуть на…"), [s] { s->shiftGlyphs(); });

    addSetAction = makeAction("addSetAction", QStringLiteral("Добавить набор"), [s] { s->addSet(); });
    deleteSetAction = makeAction("deleteSetAction", QStringLiteral("Удалить набор"), [s] { s->deleteSet(); });
    addSetsFromFileAction = makeAction("addSetsFromFileAction", QStringLiteral("Добавить наборы из файла..."),
                                       [c] { c->addSetsFromFile(); });
    textPreviewAction = makeAction("textPreviewAction", QStringLiteral("Просмотр текста..."), [this] { openTextPreview(); },
                                   QKeySequence(Qt::CTRL | Qt::Key_P));

    auto colours = [&](const char* name, const QString& caption, PaletteChoice choice) {
        return makeAction(name, caption, [s, choice] { s->choosePalette(choice); });
    };
    blackOnWhiteAction = colours("blackOnWhiteAction", QStringLiteral("Чёрным по белому"), PaletteChoice::blackOnWhite);
    whiteOnBlackAction = colours("whiteOnBlackAction", QStringLiteral("Белым по чёрному"), PaletteChoice::whiteOnBlack);
    blueOnBlackAction = colours("blueOnBlackAction", QStringLiteral("Синим по чёрному"), PaletteChoice::blueOnBlack);
    redOnBlackAction = colours("redOnBlackAction", QStringLiteral("Красным по чёрному"), PaletteChoice::redOnBlack);
    cyanOnBlueAction = colours("cyanOnBlueAction", QStringLiteral("Голубым по синему"), PaletteChoice::cyanOnBlue);

    aboutAction = makeAction("aboutAction", QStringLiteral("О программе..."), [this] { about(); });
}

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

    menu("fileMenu", QStringLiteral("Файл"),
         {newFontAction, openFontAction, recentFilesMenuAction(), separator, saveAction, saveAsAction, separator,
          exportTapeAction, importAction, exportAction, separator, exitAction});
    menu("editMenu", QStringLiteral("Правка"),
         {undoAction, redoAction, separator, cutAction, copyAction, pasteAction, separator, clearGlyphAction, separator,
          selectAllAction, copyToSetAction});
    menu("toolsMenu", QStringLiteral("Инструменты"),
         {invertAction, separator, flipLeftRightAction, flipTopBottomAction, separator, rotateLeftAction,
          rotateRightAction, separator, scrollUpAction, scrollDownAction, scrollLeftAction, scrollRightAction,
          separator, emboldenAction, slantAction, outlineAction, centreAction, shiftAction});
    menu("fontMenu", QStringLiteral("Шрифт"),
         {addSetAction, deleteSetAction, addSetsFromFileAction, separator, textPreviewAction});
    menu("paletteMenu", QStringLiteral("Палитра"),
         {blackOnWhiteAction, whiteOnBlackAction, separator, blueOnBlackAction, redOnBlackAction, cyanOnBlueAction});
    menu("helpMenu", QStringLiteral("Справка"), {aboutAction});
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
void MainWindow::showStrip() { characterStrip->update(); }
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!sessionQuestionAnswered && !core->commands.mayClose()) {
        event->ignore();
        return;
    }
    if (textPreview)
        textPreview->close();
    event->accept();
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

// What the first frame does not need is done once it is painted, a step per turn of the
// event loop, so input is handled in between: a file dialog of each mode built, the open
// dialog first.
void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (firstFramePainted)
        return;
    firstFramePainted = true;
    QTimer::singleShot(0, this, &MainWindow::finishStartup);
}

void MainWindow::finishStartup()
{
    if (QtDialogs* real = ownedDialogs.get())
        QTimer::singleShot(0, this, [this, real] {
            real->buildFileDialog(FileDialogMode::open);
            QTimer::singleShot(0, this, [real] { real->buildFileDialog(FileDialogMode::save); });
        });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (centred)
        return;
    centred = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace rastrel
