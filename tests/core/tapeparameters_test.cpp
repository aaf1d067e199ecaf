#include <gtest/gtest.h>

#include "addresscases.h"
#include "fakes.h"
#include "paramsview.h"
#include "document/tapeparameters.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct Dialog {
    Fixture f;
    FakeParamsView view;
    TapParams params{view, f.e};
    Dialog()
    {
        view.params = &params;
        f.e.AD = 60000;
        f.e.NM = "";
        f.e.OT = false;
        params.load();
    }
};

}  // namespace

TEST(TapParams, LoadFillsTheBoxesAndCaptionsAndCountsAsCancelled)
{
    Dialog d;
    EXPECT_EQ(d.view.box1, "");
    EXPECT_EQ(d.view.box2, "60000");
    EXPECT_EQ(d.view.label4, "POKE 23606, 96");
    EXPECT_EQ(d.view.label5, "POKE 23607, 233");
    EXPECT_TRUE(d.f.e.OT);
    EXPECT_FALSE(d.view.unloaded);
}

TEST(TapParams, AddressChangesUpdateThePokeLinesOrResetTheBoxToZero)
{
    for (const AddressCase& c : addresscases) {
        Dialog d;
        d.view.type2(c.typed);
        EXPECT_EQ(d.view.box2, c.box) << c.typed;
        EXPECT_EQ(d.f.e.AD, c.ad) << c.typed;
        EXPECT_EQ(d.view.label4, c.poke1) << c.typed;
        EXPECT_EQ(d.view.label5, c.poke2) << c.typed;
    }
}

TEST(TapParams, NumberTooLargeToRepresentResetsTheBoxToZero)
{
    Dialog d;
    d.view.type2("1e999");
    EXPECT_EQ(d.view.box2, "0");
    EXPECT_EQ(d.f.e.AD, 0);
    EXPECT_EQ(d.view.label4, "POKE 23606, 0");
    EXPECT_EQ(d.view.label5, "POKE 23607,-1");
}

TEST(TapParams, ResetToZeroRunsTheChangeHandlingAgainNested)
{
    Dialog d;
    d.view.text2changes = 0;
    d.view.maxdepth = 0;
    d.view.type2("70000");
    EXPECT_EQ(d.view.text2changes, 2);  // the typed text, then the "0" put in its place
    EXPECT_EQ(d.view.maxdepth, 2);
    EXPECT_EQ(d.f.e.AD, 0);
}

TEST(TapParams, NameBoxSetsNmOnEveryEdit)
{
    Dialog d;
    d.view.type1("F");
    EXPECT_EQ(d.f.e.NM, "F");
    d.view.type1("Шрифт номер один");
    EXPECT_EQ(d.f.e.NM, "Шрифт номер один");
}

TEST(TapParams, OkClearsOtAndCancelKeepsIt)
{
    Dialog ok;
    ok.params.command1click();
    EXPECT_FALSE(ok.f.e.OT);
    EXPECT_TRUE(ok.view.unloaded);

    Dialog cancel;
    cancel.params.command2click();
    EXPECT_TRUE(cancel.f.e.OT);
    EXPECT_TRUE(cancel.view.unloaded);
}
