#include "figures.h"

namespace rastrel::bench {

const std::vector<Figure>& figures()
{
    // A core drag is one press and 10,000 moves, a window drag 1,000 events: the time of
    // one event is the figure.
    static const std::vector<Figure> table = {
        {"redrawAll", "fillAll", 1, "refresh", 5, 0.5e-3},
        {"redrawGrid", "fillGrid", 1, "refresh", 5, 0},
        {"redrawPreview", "fillPreview", 1, "refresh", 5, 0.5e-3},
        // Not a floor: the preview costs no more than the strip.
        {"redrawPreview", "redrawAll", 1, "refresh", 1, 0, false, false},
        // The floor of the core drag, a cell filled, is below what any event costs: the row shows
        // the drag without a target, and the window drag below holds the event to its floor.
        {"drag", "fillDragCells", 10001, "event", 0, 0},
        // Within one frame: the target is the time itself, the floor shows what it adds.
        {"selectionTool", "invertSetAndDraw", 1, "command", 0, 16e-3},
        {"windowDrag", "windowDragFloor", 1000, "event", 1.3, 0, true},
        // A round of clicks, each repainting what it changes (windowdrawing.cpp).
        {"gridClick", "clickFloor/grid", 128, "click", 1.1, 0, true},
        {"stripClick", "clickFloor/strip", 96, "click", 1.1, 0, true},
        {"openDialogAgain", "keptOpenDialogAgain", 1, "opening", 1.2, 0},
        {"saveDialogAgain", "keptSaveDialogAgain", 1, "opening", 1.2, 0},
        {"saveAsThenExportDialog", "keptSaveDialogAgain", 1, "opening", 1.2, 0},
        // The save and the export also sync the folder after the rename, so that a power
        // loss cannot undo it, which the synced atomic write does not: its rows show the
        // cost of that second sync, without a target. The durable write, the same work as
        // the save, is the floor that holds the save to 1.2.
        {"saveFont/1", "atomicWriteFont/1", 1, "file", 0, 0},
        {"saveFont/8", "atomicWriteFont/8", 1, "file", 0, 0},
        {"saveFont/64", "atomicWriteFont/64", 1, "file", 0, 0},
        {"saveFont/1", "durableWriteFont/1", 1, "file", 1.2, 0},
        {"saveFont/8", "durableWriteFont/8", 1, "file", 1.2, 0},
        {"saveFont/64", "durableWriteFont/64", 1, "file", 1.2, 0},
        {"openFont/1", "readCopyDraw/1", 1, "file", 1.2, 0},
        {"openFont/8", "readCopyDraw/8", 1, "file", 1.2, 0},
        {"openFont/64", "readCopyDraw/64", 1, "file", 1.2, 0},
        {"exportTape/1", "atomicWriteTape/1", 1, "file", 0, 0},
        {"exportTape/8", "atomicWriteTape/8", 1, "file", 0, 0},
        {"exportTape/64", "atomicWriteTape/64", 1, "file", 0, 0},
        {"exportTape/1", "durableWriteTape/1", 1, "file", 1.2, 0},
        {"exportTape/8", "durableWriteTape/8", 1, "file", 1.2, 0},
        {"exportTape/64", "durableWriteTape/64", 1, "file", 1.2, 0},
        {"startupMainWindow", "startupTextWindow", 1, "window", 0, 0},
    };
    // The other kinds of font files and the preview at 1, 8 and 64 sets (scale.cpp), so that
    // the growth with the font shows; the preview's rows carry no target.
    static const std::vector<Figure> scaled = [] {
        std::vector<Figure> rows = table;
        for (const char* sets : {"1", "8", "64"})
            rows.push_back({std::string("redrawPreviewSets/") + sets, "fillPreview", 1, "refresh", 0, 0});
        // The sources and the picture hold every set: each export within 1.2 of the durable
        // write of its bytes (the picture's floor also packs the sets and encodes the PNG).
        for (const char* kind : {"ch8", "asm", "h", "png"})
            for (const char* sets : {"1", "8", "64"})
                rows.push_back({std::string("exportFormat/") + kind + "/" + sets,
                                std::string("exportFloor/") + kind + "/" + sets, 1, "file", 1.2, 0});
        // The TrueType font, traced from the set being edited, against the durable write of
        // the same outline bytes: at most 1.2 at every size.
        for (const char* sets : {"1", "8", "64"})
            rows.push_back({std::string("exportFormat/ttf/") + sets, std::string("exportFloor/ttf/") + sets, 1, "file",
                            1.2, 0});
        // A picture's import within 1.2 of reading the file, decoding it with QImage,
        // unpacking its one-bit rows into the font and one redraw; raw sets within 1.2 of
        // reading and unpacking them and one redraw.
        for (const char* kind : {"ch8", "png"})
            for (const char* sets : {"1", "8", "64"})
                rows.push_back({std::string("importFormat/") + kind + "/" + sets,
                                std::string("importFloor/") + kind + "/" + sets, 1, "file", 1.2, 0});
        // A BDF, console or FZX font, or a charset of the Commodore 64, Atari or MSX, holds the
        // set being edited, whatever the font's size: its export keeps to 1.2 of the durable
        // write of the same bytes at every size. Reading the 10 KiB of a BDF font's text
        // costs about 40 us (Release), more than the floor itself.
        for (const char* kind : {"bdf", "psf", "fzx", "c64", "fnt", "alf"})
            for (const char* sets : {"1", "8", "64"}) {
                rows.push_back({std::string("exportFormat/") + kind + "/" + sets,
                                std::string("exportFloor/") + kind + "/" + sets, 1, "file", 1.2, 0});
                // A charset is its bytes: reading, unpacking and drawing them is the whole
                // import, held to 1.2 of its floor. A BDF, console or FZX font is parsed,
                // which its floor does not do: those rows show a comparison.
                const bool parsed = std::string(kind) == "bdf" || std::string(kind) == "psf" || std::string(kind) == "fzx";
                rows.push_back({std::string("importFormat/") + kind + "/" + sets,
                                std::string("importFloor/") + kind + "/" + sets, 1, "file", parsed ? 0 : 1.2, 0,
                                false, !parsed});
            }
        // The BASIC listings hold the set being edited too: the Spectrum's DATA lines and the
        // CPC's SYMBOL lines, each within 1.2 of the durable write of its bytes at every size.
        for (const char* kind : {"bas", "cpcbas"})
            for (const char* sets : {"1", "8", "64"})
                rows.push_back({std::string("exportFormat/") + kind + "/" + sets,
                                std::string("exportFloor/") + kind + "/" + sets, 1, "file", 1.2, 0});
        // A tape within 1.2 of libspectrum reading it, the sets unpacked into the font and one
        // redraw; a snapshot holds one set, whatever the font, beside the same with its reader.
        for (const char* sets : {"1", "8", "64"})
            rows.push_back({std::string("importTape/") + sets, std::string("importTapeFloor/") + sets, 1, "file", 1.2, 0});
        for (const char* kind : {"sna", "z80", "szx"})
            rows.push_back({std::string("importSnapshot/") + kind, std::string("importSnapshotFloor/") + kind, 1, "file",
                            1.2, 0});
        // The whole program over many files, its start included, against the plain loop.
        for (const char* format : convertedFormats)
            rows.push_back({std::string("convertFiles/") + format, std::string("convertFloor/") + format,
                            convertedFileCount, "file", 1.2, 0});
        return rows;
    }();
    return scaled;
}

}  // namespace rastrel::bench
