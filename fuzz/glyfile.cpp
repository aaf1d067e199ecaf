// Arbitrary bytes as the font file that File → Open reads: the file dialog chooses it,
// readFont takes it or turns it away, and whatever it brings in is drawn, edited,
// exported to tape and saved again.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "fakes.h"
#include "require.h"
#include "formats/glyfile.h"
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
    f.e.document.font.replaceSets(0, f.e.document.font.setCount(), std::vector<GlyphSet>(3));
    f.e.document.font.glyph(2, 5)[3][4] = 1;
    f.e.document.filePath.reset();
    f.e.session.releaseOnGrid();
    showStored(f.e, 1, f.e.session.currentCharacter());  // no unstored edit left from the run before
    f.e.session.markSaved();  // and nothing unsaved, so Open asks nothing
    const std::string path = "/fonts/input.gly";
    f.files.files[path] = input;
    f.dialogs.choices.push_back(chosen("/fonts", {"input.gly"}));

    f.e.commands.openFont();

    const bool font = size >= 1 && data[0] < maxSets && size >= fontFileBytes(data[0] + 1);
    const bool opened = f.e.document.filePath == path;
    require(opened == font, "a file was opened exactly when it holds a font");
    if (!opened) {
        require(f.dialogs.boxes.size() == 1 && f.dialogs.boxes[0].icon == Icon::error, "a rejection says so once");
        require(f.e.document.font.lastSet() == 2 && f.e.document.font.glyph(2, 5)[3][4] == 1 && !f.e.document.filePath,
                "a rejected file leaves the document as it was");
        return;
    }
    // Bytes after the font are told of once, as information; a file of the font alone opens silently.
    const bool tail = size > fontFileBytes(data[0] + 1);
    require(f.dialogs.boxes.size() == (tail ? 1u : 0u) && (!tail || f.dialogs.boxes[0].icon == Icon::none),
            "an opened font tells only of bytes after it");
    require(f.e.document.font.lastSet() == data[0] && f.e.session.currentSet() == 0 && f.e.session.currentCharacter() == 1 && !f.e.document.modified, "the state of a new font");
    std::size_t at = 1;
    for (int s = 0; s <= f.e.document.font.lastSet(); ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (int x = 0; x < glyphSize; ++x)
                for (int y = 0; y < glyphSize; ++y)
                    require(f.e.document.font.glyph(s, c)[x][y] == data[at++], "every byte reaches the store as it is");
    require(f.e.session.editedGlyph() == f.e.document.font.glyph(0, 1), "the editor shows character 33 of set 0");

    // The stray pixel values a foreign file brings in, through everything that reads them.
    const auto image = tapeImage(f.e.document.font, "fuzz", 60000);
    require(image && image->size() == 25 + 768 * (f.e.document.font.lastSet() + 1u), "the tape image has its length");
    f.e.session.invert();
    f.e.session.rotateRight();
    f.e.session.scrollLeft();
    f.e.session.copy();
    f.e.session.pressOnGrid(1, 40, 200);
    f.e.session.moveOnGrid(-1, 300);
    f.e.session.releaseOnGrid();
    f.e.session.storeGlyph();

    // Saved again, the file is what was read, cut to the length it announces, except for
    // the one glyph stored above.
    if (tail)
        f.dialogs.answers.push_back(Answer::yes);  // the bytes after the font may go
    require(f.e.commands.save() && !f.e.document.modified, "the font saves");
    const std::vector<std::uint8_t>& saved = f.files.files[path];
    require(saved.size() == fontFileBytes(data[0] + 1), "the saved file has the announced length");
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
    f.dialogs.answers.clear();
    f.dialogs.choices.clear();
    f.dialogs.fileDialogCalls.clear();
    f.files.files.clear();
    return 0;
}
