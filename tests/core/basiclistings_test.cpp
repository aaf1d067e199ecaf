// The two BASIC listings, the Spectrum's and the Amstrad CPC's, share the extension .bas:
// a typed .bas means the Spectrum's, the CPC's is chosen by its type in the dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fakes.h"
#include "fontsamples.h"
#include "formats/export/basicexport.h"
#include "formats/formattable.h"
#include "formats/spectrumset.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const ExportFormat& spectrumListing() { return *exportFormatNamed("bas"); }
const ExportFormat& cpcListing() { return *exportFormatNamed("cpc-bas"); }

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

TEST(BasicListings, ATypedBasIsTheSpectrumsAndTheCpcsIsChosenByItsType)
{
    ASSERT_NE(exportFormatNamed("bas"), nullptr);
    ASSERT_NE(exportFormatNamed("CPC-BAS"), nullptr);
    const ExportFormat& spectrum = spectrumListing();
    const ExportFormat& cpc = cpcListing();
    EXPECT_NE(&spectrum, &cpc);
    EXPECT_EQ(spectrum.filter.pattern, "*.bas");
    EXPECT_EQ(cpc.filter.pattern, "*.bas");
    EXPECT_EQ(cpc.extension, ".bas");
    EXPECT_NE(spectrum.filter.description, cpc.filter.description);
    EXPECT_EQ(exportFormatOfExtension("/fonts/x.BAS", true), &spectrum);
    const ExportFormat& raw = *exportFormatNamed("ch8");
    const ExportFormat& assembler = *exportFormatNamed("asm");

    struct Case {
        const char* path;
        FileFilter chosen;  // the dialog's type: empty when none is known
        const ExportFormat& expected;
    };
    const Case cases[] = {
        {"/out/x.bas", cpc.filter, cpc},
        {"/out/x.BAS", cpc.filter, cpc},
        {"/out/x.bas", spectrum.filter, spectrum},
        {"/out/x.bas", raw.filter, spectrum},  // another type chosen: the typed extension decides
        {"/out/x.bas", {}, spectrum},          // Save As knows no export type
        {"/out/x.bas", {"Что-то другое", "*.bas"}, spectrum},  // the pattern alone: its first format
        {"/out/x.asm", cpc.filter, assembler},
        {"/out/x", cpc.filter, cpc},
        {"/out/x", spectrum.filter, spectrum},
        {"/out.bas/x", cpc.filter, cpc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " with " + c.chosen.description);
        EXPECT_EQ(&exportFormatFor(c.path, c.chosen.pattern, c.chosen.description), &c.expected);
    }
    EXPECT_EQ(&chosenExportFormat("*.bas", cpc.filter.description), &cpc);
    EXPECT_EQ(&chosenExportFormat("*.bas", spectrum.filter.description), &spectrum);
    EXPECT_EQ(&chosenExportFormat("*.bas", ""), &spectrum);
    EXPECT_EQ(&chosenExportFormat("", ""), &exportFormats().front());
}

namespace {

// A font of two sets, the second being edited with "!" inverted on the grid and not stored.
struct Listings : Fixture {
    Listings()
    {
        e.commands.replaceDocument(unpackSets(patternSets(2)));
        e.session.nextSet();
        e.session.invert();
    }
    void exportAs(const std::string& name, const FileFilter& type)
    {
        DialogResult choice = chosen("/out", {name});
        choice.pattern = type.pattern;
        choice.description = type.description;
        dialogs.choices = {choice};
        e.commands.exportFont();
    }
    // The set being edited as the font now holds it.
    SpectrumSet edited() const { return packSets(e.document.font)[1]; }
};

}  // namespace

// The window's Export: both listings are offered under their own descriptions; the CPC's is
// written when its type is chosen, with or without .bas typed, and always of the set being
// edited, its glyph on the grid stored first.
TEST(BasicListings, TheWindowsExportWritesTheListingOfTheChosenType)
{
    struct Case {
        const char* name;
        FileFilter type;
        const char* path;
        bool cpc;
    };
    const Case cases[] = {
        {"font.bas", cpcListing().filter, "/out/font.bas", true},
        {"font", cpcListing().filter, "/out/font.bas", true},
        {"font.bas", spectrumListing().filter, "/out/font.bas", false},
        {"font", spectrumListing().filter, "/out/font.bas", false},
        {"font.bas", exportFormatNamed("ch8")->filter, "/out/font.bas", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.type.description);
        Listings x;
        x.exportAs(c.name, c.type);
        EXPECT_TRUE(x.dialogs.boxes.empty());
        EXPECT_FALSE(x.e.session.hasUnstoredEdit());
        ASSERT_EQ(x.files.files.count(c.path), 1u);
        const std::string expected = c.cpc ? writeCpcBasicSet(x.edited()) : writeSpectrumBasicSet(x.edited());
        EXPECT_EQ(text(x.files.files.at(c.path)), expected);
        EXPECT_NE(x.edited(), packSets(x.e.document.font)[0]);

        ASSERT_EQ(x.dialogs.fileDialogCalls.size(), 1u);
        const FilterTable& offered = x.dialogs.fileDialogCalls[0].filters;
        for (const ExportFormat* listing : {&spectrumListing(), &cpcListing()})
            EXPECT_EQ(std::count_if(offered.begin(), offered.end(),
                                    [listing](const FileFilter& filter) {
                                        return filter.description == listing->filter.description &&
                                               filter.pattern == "*.bas";
                                    }),
                      1);
    }
}

// A listing is text, and text of 768 × n bytes was once imported as raw sets, by its size
// alone: the program's own export came back as garbage. These sets give listings of 3072
// and 3840 bytes.
TEST(BasicListings, AListingOfAWholeNumberOfSetsIsNotImportedAsRawSets)
{
    SpectrumSet twoDigits{};  // 478 bytes of two digits, the rest of one
    std::fill(twoDigits.begin(), twoDigits.begin() + 478, std::uint8_t{10});
    SpectrumSet mostlyTwoDigits{};  // 720 of two digits
    std::fill(mostlyTwoDigits.begin(), mostlyTwoDigits.begin() + 720, std::uint8_t{10});
    for (const auto& [format, set] : {std::pair{&spectrumListing(), twoDigits}, std::pair{&cpcListing(), mostlyTwoDigits}}) {
        SCOPED_TRACE(format->name());
        Fixture f;
        f.e.commands.replaceDocument({unpackSets({set})});
        DialogResult choice = chosen("/out", {"font.bas"});
        choice.pattern = format->filter.pattern;
        choice.description = format->filter.description;
        f.dialogs.choices = {choice};
        f.e.commands.exportFont();
        ASSERT_TRUE(f.dialogs.boxes.empty());
        ASSERT_EQ(f.files.files.at("/out/font.bas").size() % spectrumSetBytes, 0u);

        f.dialogs.choices = {chosen("/out", {"font.bas"})};
        f.e.commands.importFont();
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text.rfind("«font.bas»: Не удалось распознать файл.", 0), 0u)
            << f.dialogs.boxes[0].text;
    }
}
