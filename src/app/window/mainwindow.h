#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "editor.h"
#include "platform/dialogs.h"
#include "platform/editorview.h"
#include "platform/files.h"
#include "launcher/qtlauncher.h"
#include "settings/qtsettings.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QSessionManager;

namespace rastrel {

class ControlsLayout;
class PictureWidget;
class PreviewWindow;
class QtDialogs;
class SystemClipboard;

// What the window needs of the desktop session manager when the session ends.
class SessionEndRequest {
public:
    virtual ~SessionEndRequest() = default;
    virtual bool allowsInteraction() = 0;
    virtual void cancel() = 0;   // the session must not end
    virtual void release() = 0;  // the interaction is over
};

// The main window: owns the editor, lays out its controls, turns every click, press and
// key into an editor operation and shows what the editor drew. Its controls are found by
// their object names.
class MainWindow : public QMainWindow, private EditorView {
    Q_OBJECT
public:
    // Uses the real dialogs and files.
    MainWindow();
    // Uses the given ones; tests script their answers.
    MainWindow(Dialogs& dialogs, Files& files);
    ~MainWindow() override;

    Editor& editor() { return *core; }
    // The programs Файл → Запустить в эмуляторе finds and starts: the system's unless given
    // (tests give a scripted one).
    void useLauncher(ProgramLauncher& given) { launcher = &given; }

    // The end of the desktop session asks the save question before the session closes the window.
    void answerSessionEnd(SessionEndRequest& request);
    // Opens the font file named on the command line, a path (a relative one from the working
    // folder) or a file URL, as File → Open does once its dialog has chosen it; main calls
    // it after showing the window, so a message about the file shows over the window.
    void openAtStart(const QString& argument);
    // Once the event loop has ended, when the program ends without tearing the window down:
    // does what the window's end leaves for the next run or the system, Qt's state of the
    // file dialogs written and the emulator's temporary folder removed. The settings of the
    // program are written as they change.
    void finishForExit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MainWindow(Dialogs* givenDialogs, Files* givenFiles);
    void createActions();
    void createControls();
    void createMenus();
    QAction* makeAction(const char* name, const QString& caption, std::function<void()> operation,
                        const QKeySequence& shortcut = {});
    void about();
    void openTextPreview();
    void commitData(QSessionManager& manager);
    void applyFonts();
    // Gives the grid a cell size that many steps larger (positive) or smaller (negative), or
    // the default one (0), the window taking the size made for it as far as the screen has room.
    void zoomGrid(int step);
    // The size of the area under the menu bar as near that one as the screen has room for.
    QSize fittingArea(QSize area) const;

    bool keepsGlyphOnPick() const override;
    bool storesAutomatically() const override;
    void showSetNumber(const std::string& text) override;
    void showCharacter(const std::string& code, const std::string& character) override;
    void showStrip() override;
    void showGrid() override;
    void showGridCells(int left, int top, int right, int bottom) override;
    void showUndoAvailability(bool canUndo, bool canRedo) override;
    void showPasteAvailability(bool canPaste) override;
    void showDocumentState(const std::optional<std::string>& filePath, bool modified) override;
    void showPaletteChoice(PaletteChoice choice) override;

    std::unique_ptr<QtDialogs> ownedDialogs;
    std::unique_ptr<Files> ownedFiles;
    Dialogs& dialogs;
    Files& files;
    std::unique_ptr<SystemClipboard> clipboard;
    QtSettings settings;
    QtLauncher ownLauncher;  // its temporary folder goes with the window
    ProgramLauncher* launcher = &ownLauncher;
    std::unique_ptr<Editor> core;

    PictureWidget* characterStrip = nullptr;
    PictureWidget* editGrid = nullptr;
    QLabel* setNumberLabel = nullptr;
    QLabel* characterCodeLabel = nullptr;
    QLabel* characterLabel = nullptr;
    QCheckBox* keepGlyphBox = nullptr;
    QCheckBox* autoStoreBox = nullptr;
    PreviewWindow* textPreview = nullptr;  // made on first use
    QWidget* controlsArea = nullptr;
    std::unique_ptr<ControlsLayout> controlsLayout;
    QSize startArea;  // the size of the controls' area at the first show

    // Every command, made once in createActions; the menus and the toolbar buttons share them.
    QAction* newFontAction = nullptr;
    QAction* openFontAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* exportTapeAction = nullptr;
    QAction* runInEmulatorAction = nullptr;
    QAction* importAction = nullptr;
    QAction* exportAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* clearGlyphAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* selectCurrentOnlyAction = nullptr;
    QAction* copyToSetAction = nullptr;
    QAction* invertAction = nullptr;
    QAction* flipLeftRightAction = nullptr;
    QAction* flipTopBottomAction = nullptr;
    QAction* rotateLeftAction = nullptr;
    QAction* rotateRightAction = nullptr;
    QAction* scrollUpAction = nullptr;
    QAction* scrollDownAction = nullptr;
    QAction* scrollLeftAction = nullptr;
    QAction* scrollRightAction = nullptr;
    QAction* emboldenAction = nullptr;
    QAction* slantAction = nullptr;
    QAction* outlineAction = nullptr;
    QAction* centreAction = nullptr;
    QAction* shiftAction = nullptr;
    QAction* addSetAction = nullptr;
    QAction* deleteSetAction = nullptr;
    QAction* addSetsFromFileAction = nullptr;
    QAction* textPreviewAction = nullptr;
    QAction* blackOnWhiteAction = nullptr;
    QAction* whiteOnBlackAction = nullptr;
    QAction* blueOnBlackAction = nullptr;
    QAction* redOnBlackAction = nullptr;
    QAction* cyanOnBlueAction = nullptr;
    QActionGroup* paletteGroup = nullptr;  // the five above, one checked
    QAction* aboutAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* zoomResetAction = nullptr;

    bool centred = false;
    bool drawn = false;  // the first frame is out
    // The save question of a session end has been answered; the close that follows does not
    // ask again. Any input of the user afterwards means the session end was cancelled.
    bool sessionQuestionAnswered = false;

    // The status bar, the hints it shows of the controls and menu items, and the menu of the
    // recent files (statusbar.cpp).
    void createStatusBar();
    // The fields as wide as their widest text, so none moves when another changes.
    void fitStatusFields();
    // Each field keeps the size the bar gave it at the first show, so that another text
    // repaints the field alone: a field of a size that may change asks the bar to lay out
    // and repaint all of it at every change.
    void holdStatusFields();
    void applyStatusTips();
    // Made on the first call; rebuilt whenever the list changes or the File menu opens.
    QAction* recentFilesMenuAction();
    void rebuildRecentFilesMenu();
    void showStatus(const std::string& setPosition, const std::string& character) override;
    QLabel* setPositionField = nullptr;
    QLabel* characterField = nullptr;
    QLabel* pointerCellField = nullptr;
    QMenu* recentFilesMenu = nullptr;
};

}  // namespace rastrel
