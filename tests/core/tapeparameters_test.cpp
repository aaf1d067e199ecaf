/*
 * Drives the tape dialog's presenter through a fake view and checks the texts it shows, the
 * parameters it fills and whether OK closes the dialog. Typed text goes from the view to the
 * presenter, which updates the parameters and the CLEAR and POKE lines. On OK the address is
 * judged in two stages: one the font cannot load at is refused outright, and one where the font
 * would not last brings up a single yes/no question. The last test checks the address limits
 * behind both stages directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addresscases.h"
#include "fakes.h"
#include "tapedialogview.h"
#include "document/tapeparameters.h"
#include "formats/basicloader.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The presenter is declared last because it is built from references to the view and the
// parameters. The view needs its pointer to the presenter before start() runs, so that changes to
// the boxes have somewhere to go.
struct Dialog {
    FakeTapeDialogView view;
    TapeParameters parameters;
    TapeDialogPresenter presenter{view, parameters};
    explicit Dialog(int sets = 1, bool withLoader = false)
    {
        view.presenter = &presenter;
        // Set to true beforehand so that a test can see start() clear it.
        parameters.accepted = true;
        parameters.sets = sets;
        parameters.withLoader = withLoader;
        presenter.start();
    }
};

}  // namespace

TEST(TapeDialogPresenter, LoadFillsTheBoxesAndCaptionsAndCountsAsCancelled)
{
    Dialog d;
    EXPECT_EQ(d.view.nameBox, "");
    EXPECT_EQ(d.view.addressBox, "60000");
    EXPECT_EQ(d.view.clearLine, "CLEAR 59999");
    // 60000 is 0xEA60, so the low byte is 96. The high byte 234 is poked as 233 because the system
    // variable at 23606 holds the font's address less 256.
    EXPECT_EQ(d.view.lowBytePoke, "POKE 23606, 96");
    EXPECT_EQ(d.view.highBytePoke, "POKE 23607, 233");
    EXPECT_TRUE(!d.parameters.accepted);
    EXPECT_FALSE(d.view.closed);
}

TEST(TapeDialogPresenter, AddressChangesUpdateThePokeLinesOrResetTheBoxToZero)
{
    for (const AddressCase& c : addressCases) {
        Dialog d;
        d.view.typeAddress(c.typed);
        EXPECT_EQ(d.view.addressBox, c.box) << c.typed;
        EXPECT_EQ(d.parameters.address, c.address) << c.typed;
        EXPECT_EQ(d.view.lowBytePoke, c.poke1) << c.typed;
        EXPECT_EQ(d.view.highBytePoke, c.poke2) << c.typed;
        EXPECT_EQ(d.view.clearLine, c.clear) << c.typed;
    }
}

TEST(TapeDialogPresenter, NumberTooLargeToRepresentResetsTheBoxToZero)
{
    Dialog d;
    d.view.typeAddress("1e999");
    EXPECT_EQ(d.view.addressBox, "0");
    EXPECT_EQ(d.parameters.address, 0);
    EXPECT_EQ(d.view.lowBytePoke, "POKE 23606, 0");
    // Address 0 has high byte 0, and 0 - 1 gives -1; the minus sign stands where other values have
    // a space.
    EXPECT_EQ(d.view.highBytePoke, "POKE 23607,-1");
}

TEST(TapeDialogPresenter, ResetToZeroRunsTheChangeHandlingAgainNested)
{
    Dialog d;
    // start() has already run the change handling, so the counters are cleared to count from the
    // typed text alone.
    d.view.addressChanges = 0;
    d.view.maxDepth = 0;
    d.view.typeAddress("70000");
    EXPECT_EQ(d.view.addressChanges, 2);  // the typed text, then the "0" put in its place
    EXPECT_EQ(d.view.maxDepth, 2);
    EXPECT_EQ(d.parameters.address, 0);
}

TEST(TapeDialogPresenter, NameBoxSetsTheNameOnEveryEdit)
{
    Dialog d;
    d.view.typeName("F");
    EXPECT_EQ(d.parameters.name, "F");
    d.view.typeName("Шрифт номер один");
    // The parameters keep the name at full length, here 16 characters, without cutting it.
    EXPECT_EQ(d.parameters.name, "Шрифт номер один");
}

TEST(TapeDialogPresenter, OkAcceptsAndCancelDoesNot)
{
    Dialog ok;
    ok.presenter.accept();
    EXPECT_FALSE(!ok.parameters.accepted);
    EXPECT_TRUE(ok.view.closed);

    Dialog cancel;
    cancel.presenter.cancel();
    EXPECT_TRUE(!cancel.parameters.accepted);
    EXPECT_TRUE(cancel.view.closed);
}

TEST(TapeDialogPresenter, OkRefusesAnAddressTheFontCannotLoadAtAndStaysOpen)
{
    struct Case {
        const char* typed;
        int sets;
        const char* refusal;
    };
    // The highest fitting address is 65536 - 768 * sets: 9 sets take 6912 bytes, which gives
    // 58624, and from 60000 they would end at 60000 + 6912 - 1 = 66911. The counts also cover the
    // Russian plural forms: 1 and 21 take one, 2 and 64 another, 9 the third.
    const Case cases[] = {
        {"100", 1,
         "Адрес 100 лежит в ПЗУ (0..16383): туда шрифт не загрузится. Для шрифта (1 набор, 768 байт) подходят "
         "адреса от 16384 до 64768."},
        {"", 2,  // the emptied box: address 0
         "Адрес 0 лежит в ПЗУ (0..16383): туда шрифт не загрузится. Для шрифта (2 набора, 1536 байт) подходят "
         "адреса от 16384 до 64000."},
        {"16383", 64,
         "Адрес 16383 лежит в ПЗУ (0..16383): туда шрифт не загрузится. Для шрифта (64 набора, 49152 байта) "
         "подходят адреса от 16384 до 16384."},
        {"60000", 9,
         "Шрифт (9 наборов, 6912 байт) с адреса 60000 кончался бы на 66911, за концом памяти (65535). Наибольший "
         "адрес, с которого он помещается: 58624."},
        {"64769", 1,
         "Шрифт (1 набор, 768 байт) с адреса 64769 кончался бы на 65536, за концом памяти (65535). Наибольший "
         "адрес, с которого он помещается: 64768."},
        {"65535", 21,
         "Шрифт (21 набор, 16128 байт) с адреса 65535 кончался бы на 81662, за концом памяти (65535). Наибольший "
         "адрес, с которого он помещается: 49408."},
    };
    for (const Case& c : cases) {
        Dialog d(c.sets, true);
        d.view.typeAddress(c.typed);
        // A yes stands ready, so a presenter that asked instead of refusing would accept the tape
        // and fail the checks below.
        d.view.goOn = {true};
        d.presenter.accept();
        ASSERT_EQ(d.view.refusals.size(), 1u) << c.typed;
        EXPECT_EQ(d.view.refusals[0], c.refusal);
        EXPECT_TRUE(d.view.questions.empty()) << c.typed;  // no question on top of a refusal
        EXPECT_FALSE(d.parameters.accepted) << c.typed;
        EXPECT_FALSE(d.view.closed) << c.typed;
    }

    // Corrected to the highest address that fits, OK closes the dialog.
    Dialog d(9, true);
    // The address is still the 60000 from start(), too high for 9 sets.
    d.presenter.accept();
    ASSERT_EQ(d.view.refusals.size(), 1u);
    d.view.typeAddress("58624");
    d.presenter.accept();
    // Still the one refusal from the first OK; the second added none.
    EXPECT_EQ(d.view.refusals.size(), 1u);
    EXPECT_TRUE(d.view.questions.empty());
    EXPECT_TRUE(d.parameters.accepted);
    EXPECT_TRUE(d.view.closed);
}

TEST(TapeDialogPresenter, OkAsksBeforeATapeWhoseFontWouldNotLast)
{
    struct Case {
        const char* typed;
        int sets;
        bool withLoader;
        std::vector<const char*> reasons;  // a part of the question for each reason; none: no question
    };
    // For one set this is 65304 - 768 = 64536, so 64536 passes without a question and 64537 brings
    // one up.
    const long belowStack = highestAddressBelowTheStack(1);
    // The cases keep bare pointers into these two strings, which therefore have to outlive the
    // table.
    const std::string lastBelowStack = std::to_string(belowStack);
    const std::string firstOnStack = std::to_string(belowStack + 1);
    const Case cases[] = {
        {"60000", 1, false, {}},
        {"60000", 1, true, {}},
        {"16384", 1, true, {"в экранной памяти (16384..23295)"}},
        {"23295", 1, false, {"в экранной памяти"}},
        {"23296", 1, true, {"в системной области (23296..23754"}},
        {"23755", 1, false, {"в памяти Бейсика ниже 24028, где лежат программа,"}},
        {"24000", 1, true, {"ниже 24028, где лежат загрузчик,", "мало места, поэтому загрузчик не ставит CLEAR"}},
        {"24027", 1, true, {"ниже 24028"}},
        {"24028", 1, true, {}},
        {"24028", 1, false, {}},
        {"32512", 43, true, {}},  // the loader's CLEAR moves the stack below the font
        {"32512", 43, false, {"заходит на машинный стек", "наберите CLEAR 32511"}},
        {"60000", 7, false, {"кончается на 65375", "наберите CLEAR 59999"}},
        {"60000", 7, true, {}},
        {lastBelowStack.c_str(), 1, false, {}},
        {firstOnStack.c_str(), 1, false, {"машинный стек"}},
        {"16384", 64, true, {"в экранной памяти", "машинный стек", "командой CLEAR так низко нельзя"}},
        {"23900", 54, false, {"ниже 24028", "машинный стек", "так низко нельзя"}},
    };
    for (const Case& c : cases) {
        // Both answers are tried for each case: where no question is expected, the dialog has to
        // close whichever answer stands ready.
        for (bool answer : {false, true}) {
            Dialog d(c.sets, c.withLoader);
            d.view.typeAddress(c.typed);
            d.view.goOn = {answer};
            d.presenter.accept();
            EXPECT_TRUE(d.view.refusals.empty()) << c.typed;
            if (c.reasons.empty()) {
                // The message is put together only when the check fails, and then there is a
                // question for front() to return.
                EXPECT_TRUE(d.view.questions.empty()) << c.typed << ": " << d.view.questions.front();
                EXPECT_TRUE(d.parameters.accepted && d.view.closed) << c.typed;
                continue;
            }
            // Has to be an ASSERT, since the next line reads the first question.
            ASSERT_EQ(d.view.questions.size(), 1u) << c.typed;
            const std::string& question = d.view.questions[0];
            for (const char* reason : c.reasons)
                EXPECT_NE(question.find(reason), std::string::npos) << c.typed << " " << c.sets << ": " << question;
            EXPECT_TRUE(question.ends_with("\n\nЗаписать ленту с этим адресом?")) << question;
            // Да goes on, Нет goes back to the dialog.
            EXPECT_EQ(d.parameters.accepted, answer) << c.typed;
            EXPECT_EQ(d.view.closed, answer) << c.typed;
        }
    }
}

TEST(TapeDialogPresenter, StackWarningNamesTheClearToTypeFirst)
{
    // 43 sets are 33024 bytes, and 32512 + 33024 = 65536, so the font fits in memory to its last
    // byte but covers the stack.
    Dialog d(43);
    d.view.typeAddress("32512");
    EXPECT_EQ(d.view.clearLine, "CLEAR 32511");
    d.presenter.accept();
    ASSERT_EQ(d.view.questions.size(), 1u);
    EXPECT_EQ(d.view.questions[0],
              "Шрифт (43 набора, 33024 байта) с адреса 32512 кончается на 65535 и заходит на машинный стек, который "
              "после включения Спектрума лежит под RAMTOP (65367): загрузка сорвётся. Перед LOAD \"\" CODE "
              "наберите CLEAR 32511 (эта строка показана в окне) или добавьте загрузчик на Бейсике.\n\n"
              "Записать ленту с этим адресом?");
    EXPECT_FALSE(d.view.closed);

    // The loader box checked afterwards: its CLEAR does it, no question.
    d.parameters.withLoader = true;
    // The loader choice is looked at when OK is pressed, so a change made after the first question
    // counts.
    d.presenter.accept();
    EXPECT_EQ(d.view.questions.size(), 1u);
    EXPECT_TRUE(d.view.closed);
}

TEST(TapeAddressRules, EdgesFollowTheLengthOfTheFont)
{
    EXPECT_EQ(highestFittingAddress(1), 64768);
    EXPECT_EQ(highestFittingAddress(9), 58624);
    EXPECT_EQ(highestFittingAddress(64), 16384);
    EXPECT_EQ(highestAddressBelowTheStack(1), 65304 - 768);  // the font ends 64 bytes below RAMTOP + 1
    EXPECT_EQ(highestAddressBelowTheStack(43), 65304 - 43 * 768);
    EXPECT_EQ(clearLineText(60000), "CLEAR 59999");
    // Below the lowest address CLEAR can be used for, the line is empty rather than one that
    // cannot be typed.
    EXPECT_EQ(clearLineText(lowestClearedAddress - 1), "");
    // For 64 sets the start of RAM and the highest fitting address coincide, so 16384 is the one
    // address not refused.
    EXPECT_FALSE(tapeAddressRefusal(16384, 64).has_value());
    EXPECT_FALSE(tapeAddressRefusal(64768, 1).has_value());
}
