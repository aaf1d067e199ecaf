// Arbitrary bytes as the font file that File → Open reads: the file dialog chooses it,
// readfont takes it or turns it away, and whatever it brings in is drawn, edited,
// exported to tape and saved again.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "fakes.h"
#include "require.h"
#include "formats/fontfile.h"
#include "formats/tapeimage.h"

using namespace rastrel;
using namespace rastrel::testing;


namespace {

// One editor for every input, set back each time to an open document of three sets with
// a mark in it, to tell whether a rejected file left it alone.
Fixture f;

void openfile(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> input(data, data + size);
    f.e.fontdata = {};
    f.e.lastset = 2;
    f.e.curset = 1;
    f.e.fontdata[2][5][3][4] = 1;
    f.e.changed = false;
    f.e.fontfile = "*";
    f.e.mbutton = 0;
    const std::string path = "/fonts/input.gly";
    f.files.files[path] = input;
    f.dialogs.choices.push_back(chosen("/fonts", {"input.gly"}));

    f.e.fileopen();

    const bool font = size >= 1 && data[0] < maxsets && size >= fontbytes(data[0]);
    const bool opened = f.e.fontfile == path;
    require(opened == font, "a file was opened exactly when it holds a font");
    if (!opened) {
        require(f.dialogs.boxes.size() == 1 && f.dialogs.boxes[0].icon == Icon::error, "a rejection says so once");
        require(f.e.lastset == 2 && f.e.fontdata[2][5][3][4] == 1 && f.e.fontfile == "*",
                "a rejected file leaves the document as it was");
        return;
    }
    require(f.dialogs.boxes.empty(), "an opened font shows no message");
    require(f.e.lastset == data[0] && f.e.curset == 0 && f.e.curchar == 1 && !f.e.changed, "the state of a new font");
    std::size_t at = 1;
    for (int s = 0; s <= f.e.lastset; ++s)
        for (int c = 0; c < charsperset; ++c)
            for (int x = 0; x < glyphside; ++x)
                for (int y = 0; y < glyphside; ++y)
                    require(f.e.fontdata[s][c][x][y] == data[at++], "every byte reaches the store as it is");
    require(f.e.editbuf == f.e.fontdata[0][1], "the editor shows character 33 of set 0");

    // The stray pixel values a foreign file brings in, through everything that reads them.
    const auto image = tapimage(f.e.fontdata, f.e.lastset, "fuzz", 60000);
    require(image && image->size() == 25 + 768 * (f.e.lastset + 1u), "the tape image has its length");
    f.e.invert();
    f.e.rightrotate();
    f.e.sleft();
    f.e.copy();
    f.e.gridmousedown(1, 40, 200);
    f.e.gridmousemove(-1, 300);
    f.e.gridmouseup();
    f.e.savechar();

    // Saved again, the file is what was read, cut to the length it announces, except for
    // the one glyph stored above.
    f.e.changed = true;
    require(f.e.savefont() && !f.e.changed, "the font saves");
    const std::vector<std::uint8_t>& saved = f.files.files[path];
    require(saved.size() == fontbytes(data[0]), "the saved file has the announced length");
    std::size_t differing = 0;
    for (std::size_t i = 0; i < saved.size(); ++i)
        differing += saved[i] != data[i];
    require(differing <= 64, "only the stored glyph differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    openfile(data, size);
    // Whatever the input allocated is given back before it ends: libFuzzer takes memory
    // still held after an input for a leak.
    f.dialogs.boxes.clear();
    f.dialogs.choices.clear();
    f.dialogs.dialogcalls.clear();
    f.files.files.clear();
    return 0;
}
