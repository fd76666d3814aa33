// The pay-to-play charge rates: the XML file, its default, and the lists a
// session window offers for an event category.
#include "ebufixture.h"

#include "ebu/chargerates.h"

namespace {

// Feeds rate files to LoadChargeRates, checks the table it fills, and then the lists
// BuildP2PCombos makes from that table for an event category. The table is global, so the rates
// have to be loaded before the lists are built. A test that does not call xml() runs without a
// rates file and gets the default rate. BuildP2PCombos can also change the session's MPScale, so
// the tests check the session as well as the lists.
class ChargeRates : public EbuTest {
protected:
    void SetUp() override
    {
        EbuTest::SetUp();
        // EbuTest resets its own tables but not this one, which would carry one test's rates into
        // the next.
        TheChargeRates() = ChargeRatesTable();
    }
    // Writes the bytes as they are, unlike write(), which encodes the text and adds line ends.
    void xml(const QByteArray &text)
    {
        QFile f(TheEbuFiles().EBUFiles[3].LocalPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        TheEbuFiles().EBUFiles[3].Found = -1;
    }
};

// Of the four rates, 15 is dropped for want of a short name, and 70 is loaded but never offered
// because it allows nothing.
const QByteArray kRates = R"(<?xml version="1.0"?>
<chargerates>
  <group>
    <rate code="10" short="Normal UMS Session" allowed="all">Club session at the standard rate.</rate>
    <rate code="15" allowed="all">No short name: skipped.</rate>
  </group>
  <rate code="20" short="County event" allowed="all">County <b>heat</b>.</rate>
  <rate code="70" short="NAL">Not offered: nothing allowed.</rate>
</chargerates>
)";

}  // namespace

TEST_F(ChargeRates, RatesAtAnyDepthInDocumentOrder)
{
    xml(kRates);
    LoadChargeRates();
    const auto &t = TheChargeRates();
    // Rates count from 1, so the last one, code 70, is at index 3.
    ASSERT_EQ(t.ChargeRateCount, 3);
    EXPECT_EQ(t.ChargeRates[1].code, "10");
    EXPECT_EQ(t.ChargeRates[1].description, "Club session at the standard rate.");
    EXPECT_EQ(t.ChargeRates[2].code, "20");
    EXPECT_EQ(t.ChargeRates[2].description, "County heat.");
    EXPECT_EQ(t.ChargeRates[3].allowed, "");
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST_F(ChargeRates, MissingOrMalformedFileGivesTheDefault)
{
    LoadChargeRates();
    EXPECT_TRUE(app.prompter.shown.empty());  // no file: no message
    ASSERT_EQ(TheChargeRates().ChargeRateCount, 1);
    EXPECT_EQ(TheChargeRates().ChargeRates[1].shortName, "Normal UMS Session");

    // Clears the default left by the first load, so that the checks below see only what the second
    // load does.
    TheChargeRates() = ChargeRatesTable();
    xml("<chargerates><rate code='10' short='x'>unclosed</chargerates>");
    LoadChargeRates();
    ASSERT_EQ(TheChargeRates().ChargeRateCount, 1);
    // The broken text holds one rate too, so the count of 1 alone would not prove that the default
    // was used.
    EXPECT_TRUE(TheChargeRates().DefaultOnly);
    EXPECT_EQ(app.prompter.lastText(), "Cannot read the UMS charges file " + TheEbuFiles().EBUFiles[3].LocalPath +
                                           "\r\nOnly the 2 standard options will be offered.");
}

TEST_F(ChargeRates, DefaultOfferedAndSelectedForAClub)
{
    LoadChargeRates();
    session.MPScale = 0;
    const P2PCombos c = BuildP2PCombos(true, 0, session);
    EXPECT_EQ(c.rateLines, QStringList{"10 : Normal UMS Session"});
    EXPECT_EQ(c.rateIndex, 0);
    EXPECT_EQ(c.scaleIndex, 0);
    // ChargeRateList counts from 0 and runs parallel to rateLines, unlike ChargeRates.
    EXPECT_TRUE(TheChargeRates().ChargeRateList[0].startsWith("Normal UMS club session"));
    EXPECT_EQ(c.qfLines.size(), 101);
    EXPECT_EQ(c.qfLines.front(), "unused");
    EXPECT_EQ(c.qfIndex, 0);
}

TEST_F(ChargeRates, CategoryDefaultsWithResetAndTheSessionsOwnWithout)
{
    xml(kRates);
    LoadChargeRates();
    session.MPScale = 1;
    // With true, the category decides: MPScale goes from 1 to 3 and code 20 is selected, at index
    // 1.
    P2PCombos c = BuildP2PCombos(true, 1, session);  // County event
    EXPECT_EQ(session.MPScale, 3);
    EXPECT_EQ(c.rateLines, (QStringList{"10 : Normal UMS Session", "20 : County event"}));
    EXPECT_EQ(c.rateIndex, 1);
    EXPECT_EQ(TheChargeRates().ChargeRateList[1], "County heat.");

    session.MPScale = 5;
    session.ChargeCode = "10";
    // With false, the session's own scale and code decide, whatever the category: scale 5 is at
    // index 4, code 10 at index 0.
    c = BuildP2PCombos(false, 2, session);
    EXPECT_EQ(session.MPScale, 5);  // kept
    EXPECT_EQ(c.scaleIndex, 4);
    EXPECT_EQ(c.rateIndex, 0);

    // A code not offered selects the line added last before it.
    c = BuildP2PCombos(true, 2, session);  // NAL: code 70 is not offered
    EXPECT_EQ(c.rateIndex, 1);
}

TEST_F(ChargeRates, ClubDetailsNeedANameAndANumberOfThreeCharacters)
{
    Options().P2PClubName = "Northfield";
    // The name is filled in, so the two-character number alone makes the check fail.
    Options().P2PClub = "12";
    EXPECT_FALSE(CheckClubDetails("Cannot create UMS submissions"));
    EXPECT_EQ(app.prompter.lastText(), "Cannot create UMS submissions until club details are entered\r\n\r\n"
                                       "Please use the Options menu from the opening screen");
    Options().P2PClub = "123";
    EXPECT_TRUE(CheckClubDetails("x"));
}
