#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "font/font.h"
#include "render/canvas.h"
#include "platform/platform.h"

namespace rastrel {

// The whole document and working state of the main window, and every operation on it.
// The window turns its events into calls of these operations and shows the canvases;
// the operations reach the window only through View, Dialogs and Files.
class Editor {
public:
    Editor(View& view, Dialogs& dialogs, Files& files);

    // Exchange fields of the tape export, set by the parameters dialog.
    double AD = 0;
    std::string NM;
    bool OT = false;

    bool changed = false;
    std::string fontfile;  // full path, or "*" while the document has no file
    FontData fontdata{};
    Glyph editbuf{};
    std::uint8_t curset = 0;
    std::uint8_t lastset = 0;
    std::uint8_t curchar = 0;
    std::uint8_t paper = 0;
    std::uint8_t ink = 0;
    std::uint8_t mbutton = 0;
    Glyph clipbuf{};
    Glyph rotbuf{};

    Canvas strip{768, 72};  // the overview strip PP
    Canvas grid{256, 256};  // the editor grid P

    // Start-up, run once before the window first shows.
    void load();
    void newfont();
    void clearset(int set);

    // The edit buffer cycle.
    void storechar();
    void loadchar();
    void savechar();    // the Save button: commits whatever Check2 says
    void prevchar();
    void nextchar();
    void revertchar();
    void pickchar(double x, double y);  // a press on the strip, any button

    // Drawing.
    void refreshall();
    void refreshedit();
    void choosepalette(int item);  // p1 .. p5

    // Character sets.
    void addfont();
    void delfont();
    void nextset();
    void prevset();

    // Glyph transforms.
    void invert();
    void vertmir();
    void hormir();
    void leftrotate();
    void rightrotate();
    void sup();
    void sdown();
    void sleft();
    void sright();

    // The one-glyph clipboard.
    void cut();
    void copy();
    void pastechar();
    void deletechar();

    // Painting on the editor grid; positions in grid pixels.
    void gridmousedown(int button, double x, double y);
    void gridmousemove(double x, double y);
    void gridmouseup();
    void paintcell(double x, double y);

    // The font file.
    bool savefont();                         // false when the write failed (message shown)
    bool readfont(const std::string& path);  // false when the file was rejected (message shown)

    // Document commands.
    void filenew();
    void fileopen();
    bool filesave();    // true when the font was written
    bool filesaveas();  // true when the font was written
    bool closeguard();  // true: cancel the close, keep the window open

    // Tape export.
    void totap();

private:
    // newfont without its redraw, for the file reader, which redraws once it has read the file.
    void resetfont();
    // The file a save dialog chose: its folder joined with the name, the extension appended
    // to a name without a dot. Empty when the dialog was cancelled, or when the extended
    // name belongs to an existing file the user does not want replaced.
    std::optional<std::string> savetarget(const DialogResult& result, const std::string& extension);
    // The save prompt of New, Open and the close guard: false when the command must stop.
    bool saveprompt(const std::string& title);

    View& view;
    Dialogs& dialogs;
    Files& files;
};

}  // namespace rastrel
