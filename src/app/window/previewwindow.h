#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "render/textpreview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace rastrel {

class Editor;
class PreviewPicture;

// The text preview window: a line of sample text printed as the Spectrum prints it, with
// the set being edited (the glyph on the grid in place of its stored one), in the
// Spectrum's colours (INK, PAPER, BRIGHT and BORDER chosen here), in the ASCII or the KOI-7
// code page, at a scale of 1x to 4x. The colours, the code page and the sample are kept in
// the settings for the next run; the user's own text is not. The core draws the picture; the window shows
// it and redraws it whenever it is told the editor has changed. The text lives only here.
// The window grows and shrinks with the picture, up to the size of the screen.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(const Editor& editor, QWidget* parent);
    ~PreviewWindow() override;

    // Shows the window, the first time beside `mainWindow`; raises and activates it.
    void open(const QWidget& mainWindow);
    // Redraws from the editor as it now is; a hidden window waits until it shows.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeText();
    void chooseSample();
    void saveChoices() const;
    SpectrumColours chosenColours() const;
    void redraw();
    // Sizes the window to show the whole picture, as far as the screen's `available` area
    // allows with the desktop's `frame` around it; scroll bars show the rest.
    void fitToPicture(const QRect& available, const QMargins& frame);

    const Editor& editor;
    QLineEdit* textEdit = nullptr;
    QSpinBox* scaleBox = nullptr;
    QSpinBox* inkBox = nullptr;
    QSpinBox* paperBox = nullptr;
    QCheckBox* brightBox = nullptr;
    QSpinBox* borderBox = nullptr;
    QComboBox* codePageBox = nullptr;
    QComboBox* sampleBox = nullptr;
    QString ownText;  // what the user typed, shown again when "Свой текст" is chosen
    bool showingSample = false;
    PreviewPicture* picture = nullptr;
    QScrollArea* area = nullptr;
    QLabel* replacedLabel = nullptr;
    PreviewText text;
    bool placed = false;
};

// Where a window of frame size `frame` goes beside the main window's frame `mainFrame`
// inside the screen's `available` area: to its right, else to its left, below or above,
// each moved along that side as far as it must to stay on the screen; where none fits,
// to the right pushed back onto the screen, over the main window.
QPoint placeBeside(const QRect& mainFrame, const QSize& frame, const QRect& available);

}  // namespace rastrel
