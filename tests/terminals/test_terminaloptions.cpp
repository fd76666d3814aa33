// The terminal options between the settings store, the club defaults and the
// session's copy.
#include "core/scrambler.h"
#include "terminals/terminaloptions.h"
#include "terminalsfixture.h"

#include <QRegularExpression>

class OptionsTest : public TerminalsTest {
protected:
    QString stored(const char *key) { return store->read("bmpro", key, "missing"); }
};

TEST_F(OptionsTest, EmptyStoreGivesTheDefaultsAndANewPin)
{
    TerminalState &t = Terminals();
    LoadBMOptions(t);
    for (const OptionField &f : OptionFields())
        if (*f.key) {
            EXPECT_EQ(t.BMOptionsClub.*f.member, f.clubDefault) << f.name;
        }
    EXPECT_EQ(t.BMOptionsClub.AutopowerOffTime, 20);
    EXPECT_EQ(t.BMOptionsClub.ShowContract, 1);
    EXPECT_EQ(t.BMOptionsClub.BM2ShowPlayerNames, 1);
    EXPECT_EQ(t.BMOptionsClub.BM2NameSource, 1);
    EXPECT_EQ(t.BMOptionsClub.IntermediateResults, 0);
    // BM2NewPin is on by default: a fresh four-digit PIN, not 9417, stored
    // (scrambled) before the dialog shows it.
    const QString pin = t.BMOptionsClub.BM2PINcode;
    EXPECT_TRUE(QRegularExpression("^[0-9]{4}$").match(pin).hasMatch()) << pin.toStdString();
    EXPECT_TRUE(stored("BM2PINcode").startsWith(StoredPasswordMarker));
    EXPECT_NE(stored("BM2PINcode"), StoredPasswordMarker + pin);
    EXPECT_EQ(ReadStoredPin("none"), pin);
    EXPECT_EQ(t.BMOptions, t.BMOptionsClub);  // full set-up: the session starts from the club
}

TEST_F(OptionsTest, PinsKeepTheirLeadingZeros)
{
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString pin = NewPin();
        ASSERT_EQ(pin.size(), 4) << pin.toStdString();
        seen << pin;
    }
    EXPECT_GT(seen.size(), 1500);  // drawn, not fixed
    bool lowSeen = false;
    for (const QString &p : seen)
        lowSeen = lowSeen || p.startsWith('0');
    EXPECT_TRUE(lowSeen);
    EXPECT_EQ(ReadStoredPin("9417"), "9417");  // missing key: the default
    store->write("bmpro", "BM2PINcode", "0815");   // written plain by an older version
    EXPECT_EQ(ReadStoredPin("9417"), "0815");
    WriteStoredPin("");
    EXPECT_EQ(ReadStoredPin("9417"), "");  // an empty PIN is kept empty
}

TEST_F(OptionsTest, StoredValuesAndTheirFaults)
{
    store->write("bmpro", "BM2NameSource", "2");
    store->write("bmpro", "IntermediateResults", "-1");
    store->write("bmpro", "NotPlayedAsAverage", "-1");
    store->write("bmpro", "MaximumResults", "127");
    store->write("bmpro", "AutopowerOffTime", "lots");  // not a number
    store->write("bmpro", "BM2Ranking", "300");         // beyond a byte
    store->write("bmpro", "BM2NewPin", "0");
    BMOptionsRec club;
    club.AutopowerOffTime = 33;
    club.BM2Ranking = 2;
    app.prompter.clear();
    ReadClubOptions(club);
    EXPECT_EQ(club.BM2NameSource, 1);
    EXPECT_EQ(club.IntermediateResults, 0);
    EXPECT_EQ(club.TreatNotPlayedAsAverage, -1);
    EXPECT_EQ(club.MaximumResults, 127);
    EXPECT_EQ(club.AutopowerOffTime, 33);  // reported, left as it was
    EXPECT_EQ(club.BM2Ranking, 2);
    ASSERT_EQ(app.prompter.texts().size(), 2);
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("frmBM\r\nType mismatch"));
    EXPECT_TRUE(app.prompter.texts()[1].startsWith("frmBM\r\nOverflow"));
    // With BM2NewPin off the stored PIN stands.
    WriteStoredPin("0123");
    TerminalState t;
    LoadBMOptions(t);
    EXPECT_EQ(t.BMOptions.BM2PINcode, "0123");
}

TEST_F(OptionsTest, TheThreeWaysOfOpening)
{
    store->write("bmpro", "ShowResults", "0");
    BMOptionsRec session;
    session.ShowResults = -1;
    session.BM2PINcode = "5555";
    session.HandRecordSections = "1,3";
    session.BM2NewPin = 0;

    // Options alone: the session keeps every value, only BM2NewPin follows the store.
    TerminalState t;
    t.BMOptions = session;
    t.BMOptionsOnly = -1;
    LoadBMOptions(t);
    EXPECT_EQ(t.BMOptions.ShowResults, -1);
    EXPECT_EQ(t.BMOptions.BM2PINcode, "5555");
    EXPECT_EQ(t.BMOptions.HandRecordSections, "1,3");
    EXPECT_EQ(t.BMOptions.BM2NewPin, -1);
    EXPECT_EQ(stored("BM2PINcode"), "missing");  // no PIN made

    // Locating the control software: the club defaults, but no PIN.
    t.BMOptions = session;
    t.BMLocateOnly = -1;
    LoadBMOptions(t);
    EXPECT_EQ(t.BMOptions.ShowResults, 0);
    EXPECT_EQ(t.BMOptions.BM2PINcode, "9417");
    EXPECT_EQ(stored("BM2PINcode"), "missing");
}

TEST_F(OptionsTest, SaveAsClubDefaultsWritesTheKeys)
{
    TerminalState t;
    LoadBMOptions(t);
    store->remove(store->appName(), "bmpro", "BM2PINcode");
    t.BMOptions.TreatNotPlayedAsAverage = -1;
    t.BMOptions.IntermediateResults = -1;
    t.BMOptions.HandRecordSections = "2";
    t.BMOptions.BM2PINcode = "4321";
    t.ShowInApp = -1;
    SaveBMOptions(t, "/opt/bmpro/bmpro");
    const QList<SettingPair> keys = store->getAll(store->appName(), "bmpro");
    EXPECT_EQ(keys.size(), 44);
    QStringList names;
    for (const SettingPair &p : keys)
        names << p.first.toLower();
    for (const char *never : {"IntermediateResults", "BM2NumberEntryEachRound", "BM2NumberEntryPreloadValues",
                              "HandRecordSections", "TreatNotPlayedAsAverage"})
        EXPECT_FALSE(names.contains(QString(never).toLower())) << never;
    EXPECT_EQ(stored("NotPlayedAsAverage"), "-1");
    EXPECT_EQ(stored("BM2NameSource"), "1");
    EXPECT_EQ(stored("exefile"), "/opt/bmpro/bmpro");
    EXPECT_EQ(stored("ShowInApp"), "-1");
    EXPECT_EQ(Options().BMProExe, "/opt/bmpro/bmpro");
    EXPECT_EQ(ReadStoredPin(""), "4321");
    EXPECT_NE(stored("BM2PINcode"), "4321");  // never in clear in the store
    // A round trip through the store gives the same club defaults.
    BMOptionsRec back;
    ReadClubOptions(back);
    t.BMOptions.IntermediateResults = 0;
    t.BMOptions.HandRecordSections.clear();
    EXPECT_EQ(back, t.BMOptions);
}
