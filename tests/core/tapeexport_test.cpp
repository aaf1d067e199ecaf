#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A Windows-1251 stand-in that knows ASCII and the Russian letters А..я.
struct CyrillicFiles : MemFiles {
    std::vector<std::string> encoded;
    std::string toansi(const std::string& text) override
    {
        encoded.push_back(text);
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
                const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
                out += cp >= 0x410 && cp <= 0x44F ? static_cast<char>(0xC0 + cp - 0x410) : '?';
            } else {
                out += '?';
            }
        }
        return out;
    }
};

struct Export : EditorOn<CyrillicFiles> {
    // The parameters dialog confirmed with this name and address.
    void confirm(const std::string& name = "", double address = 60000)
    {
        dialogs.form2 = [=](Editor& form1) {
            form1.NM = name;
            form1.AD = address;
            form1.OT = false;
        };
    }
    const std::vector<std::uint8_t>& written(const std::string& path) { return files.files.at(path); }
};

std::vector<std::uint8_t> defaultimage()
{
    std::vector<std::uint8_t> b{0x13, 0x00, 0x00, 0x03};
    b.insert(b.end(), 10, 0x20);
    for (std::uint8_t x : {0x00, 0x03, 0x60, 0xEA, 0x00, 0x80, 0x0A, 0x02, 0x03, 0xFF})
        b.push_back(x);
    b.insert(b.end(), 768, 0x00);
    b.push_back(0xFF);
    return b;
}

}  // namespace

TEST(TapExport, DefaultExportByteForByte)
{
    Export x;
    x.confirm();
    x.dialogs.choices.push_back(chosen("/tapes", {"font.tap"}));
    x.e.totap();
    EXPECT_EQ(x.written("/tapes/font.tap"), defaultimage());
    ASSERT_EQ(x.dialogs.dialogcalls.size(), 1u);
    const DialogCall& call = x.dialogs.dialogcalls[0];
    EXPECT_EQ(call.mode, savemode);
    EXPECT_EQ(call.folder, "/app");
    ASSERT_EQ(call.filters.size(), 2u);
    EXPECT_EQ(call.filters[0].description, "Образ ленты (TAP)");
    EXPECT_EQ(call.filters[0].pattern, "*.tap");
    EXPECT_EQ(call.filters[1].description, "Все файлы");
    EXPECT_EQ(call.filters[1].pattern, "*.*");
    EXPECT_EQ(call.defext, "");
    EXPECT_TRUE(x.dialogs.boxes.empty());
}

TEST(TapExport, EveryExportStartsFromAddress60000AndAnEmptyName)
{
    Export x;
    x.e.AD = 123;
    x.e.NM = "old";
    double ad = -1;
    std::string nm = "?";
    x.dialogs.form2 = [&](Editor& form1) {
        ad = form1.AD;
        nm = form1.NM;
        form1.OT = true;
    };
    x.e.totap();
    EXPECT_EQ(ad, 60000);
    EXPECT_EQ(nm, "");
}

TEST(TapExport, CancelledDialogsEndSilentlyWithoutAFile)
{
    Export cancelledparams;  // the fake dialog cancels by default
    cancelledparams.e.totap();
    EXPECT_TRUE(cancelledparams.dialogs.dialogcalls.empty());

    Export cancelledfile;
    cancelledfile.confirm();
    cancelledfile.e.totap();
    EXPECT_EQ(cancelledfile.dialogs.dialogcalls.size(), 1u);

    for (Export* x : {&cancelledparams, &cancelledfile}) {
        EXPECT_TRUE(x->files.files.empty());
        EXPECT_TRUE(x->dialogs.boxes.empty());
    }
}

TEST(TapExport, NameIsTenCharactersInWindows1251)
{
    struct Case {
        std::string nm;
        std::string field;
        std::uint8_t checksum;  // 0 when not checked
    };
    const Case cases[] = {
        {"Font", "Font      ", 0x39},
        {"ABCDEFGHIJKL", "ABCDEFGHIJ", 0},
        {"Шрифт", "\xD8\xF0\xE8\xF4\xF2     ", 0},
        {"АБВГДЕЖЗИЙКЛ", "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9", 0},  // 10 letters, not 10 bytes
    };
    for (const Case& c : cases) {
        Export x;
        x.confirm(c.nm);
        x.dialogs.choices.push_back(chosen("/t", {"a.tap"}));
        x.e.totap();
        const auto& b = x.written("/t/a.tap");
        ASSERT_EQ(b.size(), 793u);
        EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), c.field) << c.nm;
        if (c.checksum) {
            EXPECT_EQ(b[20], c.checksum);
        }
    }
}

TEST(TapExport, ExtensionIsAddedOnlyToANameWithoutADot)
{
    const std::pair<std::string, std::string> cases[] = {
        {"myfont", "/t/myfont.tap"}, {"my.font", "/t/my.font"}, {"font.", "/t/font."}, {"font.TAP", "/t/font.TAP"}};
    for (const auto& [name, path] : cases) {
        Export x;
        x.confirm();
        x.dialogs.choices.push_back(chosen("/t", {name}));
        x.e.totap();
        EXPECT_EQ(x.files.files.count(path), 1u) << name;
        EXPECT_EQ(x.files.files.size(), 1u) << name;
    }
    Export dotinfolder;
    dotinfolder.confirm();
    dotinfolder.dialogs.choices.push_back(chosen("/my.tapes/", {"font"}));
    dotinfolder.e.totap();
    EXPECT_EQ(dotinfolder.files.files.count("/my.tapes/font.tap"), 1u);
}

TEST(TapExport, ExistingFileOfTheExtendedNameIsAskedAboutFirst)
{
    for (Answer answer : {Answer::yes, Answer::no}) {
        Export x;
        x.files.files["/t/myfont.tap"] = {1, 2, 3};
        x.confirm();
        x.dialogs.choices.push_back(chosen("/t", {"myfont"}));
        x.dialogs.answers.push_back(answer);
        x.e.totap();
        ASSERT_EQ(x.dialogs.boxes.size(), 1u);
        EXPECT_EQ(x.dialogs.boxes[0].text, "Файл myfont.tap уже существует. Заменить его?");
        EXPECT_EQ(x.dialogs.boxes[0].buttons, Buttons::yesno);
        const auto expected = answer == Answer::yes ? defaultimage() : std::vector<std::uint8_t>{1, 2, 3};
        EXPECT_EQ(x.written("/t/myfont.tap"), expected);
    }
    // A name as the dialog returned it was confirmed there already.
    Export asked;
    asked.files.files["/t/font.tap"] = std::vector<std::uint8_t>(5000, 7);  // older and longer
    asked.confirm();
    asked.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
    asked.e.totap();
    EXPECT_TRUE(asked.dialogs.boxes.empty());
    EXPECT_EQ(asked.written("/t/font.tap"), defaultimage());
}

TEST(TapExport, FailedWriteShowsAnErrorAndKeepsTheOldFile)
{
    Export x;
    x.files.files["/t/font.tap"] = {9, 9};
    x.files.failing.insert("/t/font.tap");
    x.confirm();
    x.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
    x.e.totap();
    ASSERT_EQ(x.dialogs.boxes.size(), 1u);
    EXPECT_EQ(x.dialogs.boxes[0].text, "Ошибка при работе с файлом. Файл TAP не сохранён.");
    EXPECT_EQ(x.dialogs.boxes[0].title, "Ошибка");
    EXPECT_EQ(x.dialogs.boxes[0].buttons, Buttons::ok);
    EXPECT_EQ(x.dialogs.boxes[0].icon, Icon::error);
    EXPECT_EQ(x.written("/t/font.tap"), (std::vector<std::uint8_t>{9, 9}));

    // The program goes on: the next export writes.
    x.files.failing.clear();
    x.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
    x.e.totap();
    EXPECT_EQ(x.written("/t/font.tap"), defaultimage());
}

TEST(TapExport, WritesTheStoreAsItIsAndChangesNoDocumentState)
{
    Export x;
    x.e.lastset = 63;
    x.e.fontdata[63][95][0][7] = 1;
    x.e.fontdata[0][1][7][0] = 2;  // a stray value is a clear pixel
    x.e.editbuf[0][0] = 1;         // an edit not yet stored stays out
    x.e.changed = true;
    x.e.fontfile = "/f/a.gly";
    const Glyph editbuf = x.e.editbuf;
    const int draws = x.view.stripdraws + x.view.griddraws;
    x.confirm("", 0);
    x.dialogs.choices.push_back(chosen("/t", {"big.tap"}));
    x.e.totap();

    const auto& b = x.written("/t/big.tap");
    ASSERT_EQ(b.size(), 49177u);
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0);
    EXPECT_EQ(b[24 + 8 * x.e.curchar], 0);
    EXPECT_EQ(b[24 + 8], 0);
    EXPECT_EQ(b[24 + 768 * 63 + 8 * 95 + 7], 0x80);
    EXPECT_EQ(b.back(), 0xFF ^ 0x80);
    EXPECT_TRUE(x.e.changed);
    EXPECT_EQ(x.e.fontfile, "/f/a.gly");
    EXPECT_EQ(x.e.editbuf, editbuf);
    EXPECT_EQ(x.view.stripdraws + x.view.griddraws, draws);
}
