#include "window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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

#include "application.h"
#include "window/picturewidget.h"
#include "dialogs/qtdialogs.h"
#include "files/qtfiles.h"
#include "window/toolbaricons.h"

namespace rastrel {

namespace {

// Positions and sizes are given in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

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

// Bold 12 points as drawn, a point smaller at a time where the widest text, the code "127",
// would not fit inside the border of its 33-pixel box in the sans serif at hand.
QFont chooselabelfont()
{
    const QString family = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                               ? QStringLiteral("MS Sans Serif")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(family, 12, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(QStringLiteral("127")) > 33 - 4)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

QFont labelfont()
{
    static const QFont chosen = chooselabelfont();
    return chosen;
}

}  // namespace

Form1::Form1() : Form1(nullptr, nullptr) {}

Form1::Form1(Dialogs& dialogs, Files& files) : Form1(&dialogs, &files) {}

// Without given dialogs or files the window makes and keeps the real ones.
Form1::Form1(Dialogs* givendialogs, Files* givenfiles)
    : owneddialogs(givendialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      ownedfiles(givenfiles ? nullptr : std::make_unique<QtFiles>()),
      dialogs(givendialogs ? *givendialogs : *owneddialogs),
      model(std::make_unique<Editor>(*this, dialogs, givenfiles ? *givenfiles : *ownedfiles))
{
    setWindowTitle(QStringLiteral("Rastrel"));
    setWindowIcon(appicon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    createcontrols();
    createmenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form1::commitdata);
    model->load();
}

Form1::~Form1() = default;

void Form1::createcontrols()
{
    auto* form = new QWidget(this);
    form->setFixedSize(772, 363);
    form->setFont(windowfont());
    setCentralWidget(form);

    const int toolbarleft[6] = {0, 480, 840, 1320, 1680, 2040};
    const QString tooltips[6] = {QStringLiteral("Новый шрифт"), QStringLiteral("Открыть шрифт..."),
                                 QStringLiteral("Сохранить шрифт"), QStringLiteral("Вырезать"),
                                 QStringLiteral("Копировать"), QStringLiteral("Вставить")};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(form);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setGeometry(twips(toolbarleft[i], 0, 360, 360));
        button->setIcon(toolbaricon(i));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(tooltips[i]);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { command1click(i); });
        Command1[i] = button;
    }

    PP = new PictureBox(model->strip, form);
    PP->setObjectName(QStringLiteral("PP"));
    PP->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PP->setLineWidth(2);
    PP->setGeometry(twips(0, 360, 11580, 1140));
    connect(PP, &PictureBox::mousedown, this, [this](int, QPointF pos) { model->pickchar(pos.x(), pos.y()); });

    P = new PictureBox(model->grid, form);
    P->setObjectName(QStringLiteral("P"));
    P->setGeometry(twips(3840, 1560, 3840, 3840));
    P->setMouseTracking(true);
    connect(P, &PictureBox::mousedown, this,
            [this](int button, QPointF pos) { model->gridmousedown(button, pos.x(), pos.y()); });
    connect(P, &PictureBox::mousemove, this, [this](QPointF pos) { model->gridmousemove(pos.x(), pos.y()); });
    connect(P, &PictureBox::mouseup, this, [this](int, QPointF) { model->gridmouseup(); });

    auto label = [form](const char* name, const QString& text, QRect geometry, bool boxed) {
        auto* l = new QLabel(text, form);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setTextFormat(Qt::PlainText);
        if (boxed) {
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setLineWidth(1);
            l->setAlignment(Qt::AlignCenter);
            l->setFont(labelfont());
        } else {
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        return l;
    };
    auto button = [this, form](const char* name, const QString& caption, QRect geometry, auto operation) {
        auto* b = new QPushButton(caption, form);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, operation] { (model.get()->*operation)(); });
        return b;
    };

    Label1 = label("Label1", QStringLiteral("Шрифт:"), twips(480, 2280, 615, 255), false);
    Label2 = label("Label2", QString(), twips(1200, 2280, 975, 375), true);
    Command9 = button("Command9", QStringLiteral("-"), twips(2280, 2280, 360, 360), &Editor::prevset);
    Command8 = button("Command8", QStringLiteral("+"), twips(2640, 2280, 360, 360), &Editor::nextset);
    Command2 = new QPushButton(QStringLiteral("Добавить"), form);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(360, 2760, 1560, 360));
    Command2->setEnabled(false);
    Command3 = new QPushButton(QStringLiteral("Удалить"), form);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twips(1920, 2760, 1560, 360));
    Command3->setEnabled(false);
    Label3 = label("Label3", QStringLiteral("Символ:"), twips(480, 4080, 615, 255), false);
    Label4[0] = label("Label4_0", QString(), twips(1200, 4080, 495, 375), true);
    Label4[1] = label("Label4_1", QString(), twips(1680, 4080, 480, 375), true);
    Command5 = button("Command5", QStringLiteral("-"), twips(2280, 4095, 360, 360), &Editor::prevchar);
    Command6 = button("Command6", QStringLiteral("+"), twips(2640, 4095, 360, 360), &Editor::nextchar);

    Check1 = new WrapCheckBox(QStringLiteral("Не заменять редактируемый символ новым выбором"), form);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twips(7800, 1800, 2535, 375));
    Check2 = new QCheckBox(QStringLiteral("Автоматическое сохранение"), form);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(twips(7800, 2280, 2775, 255));
    Check2->setChecked(true);
    Command4 = button("Command4", QStringLiteral("Сохранить"), twips(7800, 2640, 2055, 375), &Editor::savechar);
    Command7 = button("Command7", QStringLiteral("Вернуть как было"), twips(7800, 3120, 2055, 375),
                      &Editor::revertchar);

    // Tab order as laid out: the left toolbar, the set buttons, the grid and the strip,
    // the store button, the check boxes, the character buttons, revert, the set steps,
    // then the clipboard buttons of the toolbar.
    P->setFocusPolicy(Qt::StrongFocus);
    PP->setFocusPolicy(Qt::StrongFocus);
    const QWidget* order[] = {Command1[0], Command1[1], Command1[2], Command2, Command3, P,
                              PP, Command4, Check1, Check2, Command5, Command6,
                              Command7, Command8, Command9, Command1[3], Command1[4], Command1[5]};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

QAction* Form1::additem(QMenu* menu, const char* name, const QString& caption, std::function<void()> operation,
                        const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        item->setShortcutContext(Qt::WindowShortcut);
    }
    connect(item, &QAction::triggered, this, std::move(operation));
    return item;
}

void Form1::addseparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

void Form1::createmenus()
{
    Editor* e = model.get();
    QMenu* filemenu = menuBar()->addMenu(QStringLiteral("Файл"));
    filemenu->setObjectName(QStringLiteral("filemenu"));
    additem(filemenu, "filenew", QStringLiteral("Новый шрифт"), [e] { e->filenew(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    additem(filemenu, "fileopen", QStringLiteral("Открыть шрифт..."), [e] { e->fileopen(); },
            QKeySequence(Qt::CTRL | Qt::Key_O));
    addseparator(filemenu, "t1");
    additem(filemenu, "filesave", QStringLiteral("Сохранить шрифт"), [e] { e->filesave(); },
            QKeySequence(Qt::CTRL | Qt::Key_S));
    additem(filemenu, "filesaveas", QStringLiteral("Сохранить шрифт как..."), [e] { e->filesaveas(); });
    addseparator(filemenu, "t3");
    additem(filemenu, "totap", QStringLiteral("Преобразовать в TAP"), [e] { e->totap(); });
    addseparator(filemenu, "t8");
    additem(filemenu, "fileexit", QStringLiteral("Выход"), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("edit"));
    additem(edit, "cut", QStringLiteral("Вырезать"), [e] { e->cut(); }, QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    additem(edit, "copy", QStringLiteral("Копировать"), [e] { e->copy(); }, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    additem(edit, "insert", QStringLiteral("Вставить"), [e] { e->pastechar(); }, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    addseparator(edit, "t2");
    additem(edit, "delete", QStringLiteral("Удалить"), [e] { e->deletechar(); }, QKeySequence(Qt::Key_Delete));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Инструменты"));
    tools->setObjectName(QStringLiteral("tools"));
    additem(tools, "invert", QStringLiteral("Инвертировать"), [e] { e->invert(); });
    addseparator(tools, "t5");
    additem(tools, "vertmir", QStringLiteral("Вертикальное зеркало"), [e] { e->vertmir(); });
    additem(tools, "hormir", QStringLiteral("Горизонтальное зеркало"), [e] { e->hormir(); });
    addseparator(tools, "t4");
    additem(tools, "leftrotate", QStringLiteral("Поворот влево"), [e] { e->leftrotate(); });
    additem(tools, "rightrotate", QStringLiteral("Поворот вправо"), [e] { e->rightrotate(); });
    addseparator(tools, "t6");
    additem(tools, "sup", QStringLiteral("Скролл вверх"), [e] { e->sup(); });
    additem(tools, "sdown", QStringLiteral("Скролл вниз"), [e] { e->sdown(); });
    additem(tools, "sleft", QStringLiteral("Скролл влево"), [e] { e->sleft(); });
    additem(tools, "sright", QStringLiteral("Скролл вправо"), [e] { e->sright(); });

    QMenu* fontmenu = menuBar()->addMenu(QStringLiteral("Шрифт"));
    fontmenu->setObjectName(QStringLiteral("fontmenu"));
    additem(fontmenu, "addfont", QStringLiteral("Добавить набор"), [e] { e->addfont(); });
    additem(fontmenu, "delfont", QStringLiteral("Удалить набор"), [e] { e->delfont(); });

    QMenu* palette = menuBar()->addMenu(QStringLiteral("Палитра"));
    palette->setObjectName(QStringLiteral("palette"));
    additem(palette, "p1", QStringLiteral("Чёрным по белому"), [e] { e->choosepalette(1); });
    additem(palette, "p2", QStringLiteral("Белым по чёрному"), [e] { e->choosepalette(2); });
    addseparator(palette, "t7");
    additem(palette, "p3", QStringLiteral("Синим по чёрному"), [e] { e->choosepalette(3); });
    additem(palette, "p4", QStringLiteral("Красным по чёрному"), [e] { e->choosepalette(4); });
    additem(palette, "p5", QStringLiteral("Голубым по синему"), [e] { e->choosepalette(5); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("help"));
    additem(help, "about", QStringLiteral("О программе..."), [this] { about(); });
}

void Form1::command1click(int index)
{
    switch (index) {
    case 0: model->filenew(); break;
    case 1: model->fileopen(); break;
    case 2: model->filesave(); break;
    case 3: model->cut(); break;
    case 4: model->copy(); break;
    case 5: model->pastechar(); break;
    default: break;
    }
}

void Form1::about()
{
    dialogs.msgbox("Rastrel v1.0\nРедактор шрифтов ZX Spectrum", Buttons::ok, Icon::none, "");
}

bool Form1::check1() const { return Check1->isChecked(); }
bool Form1::check2() const { return Check2->isChecked(); }
void Form1::setlabel2(const std::string& text) { Label2->setText(QString::fromStdString(text)); }
void Form1::setlabel4(int index, const std::string& text) { Label4[index]->setText(QString::fromStdString(text)); }
void Form1::showstrip() { PP->update(); }
void Form1::showgrid() { P->update(); }

void Form1::closeEvent(QCloseEvent* event)
{
    if (!guardpassed && model->closeguard()) {
        event->ignore();
        return;
    }
    event->accept();
}

// At the end of the desktop session the same guard asks before the session closes the window.
void Form1::commitdata(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    const bool cancel = model->closeguard();
    manager.release();
    if (cancel)
        manager.cancel();
    else
        guardpassed = true;
}

void Form1::showEvent(QShowEvent* event)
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
