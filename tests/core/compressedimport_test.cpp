// Compressed files offered through every command that reads a font from another file:
// libspectrum, asked what such a file was, unpacked it without a bound, and a file that
// merely starts with "BZh" kept the program busy for ever. Each command runs in a child
// process under a CPU limit (bounded.h), so such a fault fails the test instead of hanging it.

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "bounded.h"
#include "fakes.h"
#include "formats/import/libspectrumaccess.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small .tap (a header and a set) packed by gzip.
Bytes gzipOf(const Bytes& bytes)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Command {
    const char* what;
    const char* notDone;
    std::function<void(Fixture&, const std::string& folder, const std::string& name)> run;
};

}  // namespace

TEST(CompressedImport, EveryCommandRefusesACompressedFileAndKeepsTheFont)
{
    Bytes tap(24, 0);
    tap.insert(tap.end(), {0x02, 0x03, 0xFF});
    tap.resize(tap.size() + 768, 0x3C);
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"starting with BZh", [] {
             Bytes b = {'B', 'Z', 'h', '9'};
             b.resize(4096, 0xA5);
             return b;
         }()},
        {"of the three bytes BZh", {'B', 'Z', 'h'}},
        {"in gzip", gzipOf(tap)},
    };
    const Command commands[] = {
        {"Import", "Шрифт не импортирован.",
         [](Fixture& f, const std::string& folder, const std::string& name) {
             f.dialogs.choices = {chosen(folder, {name})};
             f.e.commands.importFont();
         }},
        {"adding sets", "Наборы не добавлены.",
         [](Fixture& f, const std::string& folder, const std::string& name) {
             f.dialogs.choices = {chosen(folder, {name})};
             f.e.commands.addSetsFromFile();
         }},
        {"a file named on the command line", "Шрифт не импортирован.",
         [](Fixture& f, const std::string& folder, const std::string& name) {
             f.e.commands.openFile(folder + "/" + name);
         }},
        {"a dropped file", "Шрифт не импортирован.",
         [](Fixture& f, const std::string& folder, const std::string& name) {
             f.e.commands.openDroppedFile(folder + "/" + name);
         }},
    };
    for (const auto& [kind, bytes] : files)
        for (const char* name : {"font.tap", "font.tap.gz", "font.z80", "font.tzx", "font"})
            for (const Command& command : commands) {
                const std::string what = std::string(command.what) + " of a file " + kind + " named " + name;
                const BoundedRun run = runBounded([&] {
                    Fixture f;
                    f.files.files[std::string("/in/") + name] = bytes;
                    command.run(f, "/in", name);
                    std::string shown;
                    for (const ShownBox& box : f.dialogs.boxes)
                        shown += box.text + "\n";
                    return shown + (f.e.document.font.setCount() == 1 && !f.e.session.hasUnsavedWork() ? "kept" : "changed");
                });
                expectWithinBounds(run, what);
                EXPECT_EQ(run.text, "«" + std::string(name) + "»: " + compressedFileMessage + " " + command.notDone +
                                        "\nkept")
                    << what;
            }
}
