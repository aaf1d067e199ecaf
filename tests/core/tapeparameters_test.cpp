#include <gtest/gtest.h>

#include "addresscases.h"
#include "fakes.h"
#include "tapedialogview.h"
#include "document/tapeparameters.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct Dialog {
        FakeTapeDialogView view;
    TapeParameters parameters;
    TapeDialogPresenter presenter{view, parameters};
    Dialog()
    {
        view.presenter = &presenter;
        parameters.accepted = true;
        presenter.start();
    }
};

}  // namespace

TEST(TapeDialogPresenter, LoadFillsTheBoxesAndCaptionsAndCountsAsCancelled)
{
    Dialog d;
    EXPECT_EQ(d.view.nameBox, "");
    EXPECT_EQ(d.view.addressBox, "60000");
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
    }
}

TEST(TapeDialogPresenter, NumberTooLargeToRepresentResetsTheBoxToZero)
{
    Dialog d;
    d.view.typeAddress("1e999");
    EXPECT_EQ(d.view.addressBox, "0");
    EXPECT_EQ(d.parameters.address, 0);
    EXPECT_EQ(d.view.lowBytePoke, "POKE 23606, 0");
    EXPECT_EQ(d.view.highBytePoke, "POKE 23607,-1");
}

TEST(TapeDialogPresenter, ResetToZeroRunsTheChangeHandlingAgainNested)
{
    Dialog d;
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
