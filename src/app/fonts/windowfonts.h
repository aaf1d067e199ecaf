#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace rastrel {

// The two fonts of the window's controls, and how they are chosen: the platform's sans
// serif at the largest pixel size whose captions fit their boxes, and a bold one at the
// largest point size whose widest text, the code "127", fits its box. Measuring a size
// builds a font engine for it, so the choice is remembered between runs in a small file,
// keyed by what it depends on; the window starts with the remembered fonts and measures in
// full again only once it is idle, to correct the choice should the fonts have changed.
struct WindowFonts {
    QFont captions;
    QFont labels;

    friend bool operator==(const WindowFonts& a, const WindowFonts& b)
    {
        return a.captions == b.captions && a.labels == b.labels;
    }
};

// Every candidate measured, largest first.
WindowFonts measureWindowFonts();

// What the choice depends on: the Qt version, the installed families, the platform's sans
// serif and the screen's resolution.
QString windowFontsKey();

// The fonts remembered at path for the key, if any; nothing for another key or a file that
// cannot be read.
std::optional<WindowFonts> rememberedWindowFonts(const QString& path, const QString& key);
// Keeps the fonts at path for the key; false when the file cannot be written.
bool rememberWindowFonts(const QString& path, const QString& key, const WindowFonts& fonts);

// The choice of one run, remembered in a file; an empty path remembers nothing.
class WindowFontChoice {
public:
    explicit WindowFontChoice(const QString& path) : path(path) {}

    // The fonts in use: at first the remembered ones, else measured.
    const WindowFonts& fonts();

    // Measures every candidate, unless that was done in this run already, as the
    // remembered choice may be from fonts since changed, and remembers the result. True
    // when it differs from the fonts in use, which it then replaces; the caller applies
    // them to its windows.
    bool confirm();

private:
    const QString& key();

    QString path;
    QString cachedKey;
    std::optional<WindowFonts> inUse;
    std::optional<WindowFonts> remembered;  // what the file holds, as far as this run knows
    bool measured = false;
};

// The choice of the program's windows. Where it is remembered is set before the first
// window; by default nothing is remembered.
void setWindowFontsFile(const QString& path);
WindowFontChoice& windowFontChoice();

// The fonts the windows use.
inline const WindowFonts& windowFonts() { return windowFontChoice().fonts(); }

}  // namespace rastrel
