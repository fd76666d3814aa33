// The USEBIO files: the shared pieces (scores, tricks, master points, names,
// escaping), golden files of a pairs session, a two-session pairs event and
// a teams match in 1.0 and 1.1, each well-formed by xmllint, in the element
// structure of the format and read back into the figures the results window
// shows; and the failures.
#include "submissionfixture.h"
#include "xmltree.h"

#include "core/codec.h"
#include "engine/ranking.h"
#include "engine/resultsfile.h"
#include "results/figures.h"
#include "submission/usebiowriters.h"

#include <QFileInfo>
#include <QRegularExpression>
#include "core/safefile.h"

namespace {

// Where each element may stand (child -> parents), for all three writers.
const QMap<QString, QStringList> &Structure()
{
    // Built on the first call and shared afterwards. An element with several parents may stand
    // under whichever one its writer uses: MATCH lies inside TEAM in the 1.0 teams file but
    // directly under SESSION in 1.1. The root USEBIO has no parent and so no entry; check() tests
    // its name separately. A new element in a writer needs an entry here.
    static const QMap<QString, QStringList> m = {
        {"CLUB", {"USEBIO"}}, {"CLUB_NAME", {"CLUB"}}, {"CLUB_ID_NUMBER", {"CLUB"}}, {"EVENT", {"USEBIO"}},
        {"PROGRAM_NAME", {"EVENT"}}, {"PROGRAM_VERSION", {"EVENT"}}, {"EVENT_DESCRIPTION", {"EVENT"}},
        {"TITLE", {"EVENT"}}, {"DATE", {"EVENT"}}, {"WINNER_TYPE", {"EVENT"}}, {"MASTER_POINT_SCALE", {"EVENT"}},
        {"MASTER_POINT_TYPE", {"EVENT", "MASTER_POINTS"}}, {"SESSION_COUNT", {"EVENT"}}, {"SECTION_COUNT", {"EVENT"}},
        {"SCORING_METHOD", {"EVENT"}}, {"BOARDS_PLAYED", {"EVENT", "PAIR"}}, {"TEAM_PAIRING_AVAILABLE", {"EVENT"}},
        {"PAIRWISE_SCORING_METHOD", {"EVENT"}}, {"P2P_CHARGE_RATE", {"EVENT"}}, {"MPS_AWARDED_FLAG", {"EVENT"}},
        {"CONTACT", {"EVENT"}}, {"FULL_NAME", {"CONTACT"}}, {"TELEPHONE", {"CONTACT"}}, {"EMAIL", {"CONTACT"}},
        {"SESSION", {"EVENT"}}, {"SECTION", {"SESSION"}}, {"PARTICIPANTS", {"SECTION", "SESSION"}},
        {"PAIR", {"PARTICIPANTS", "TEAM"}}, {"TEAM", {"PARTICIPANTS", "MATCH"}}, {"PAIR_NUMBER", {"PAIR"}},
        {"DIRECTION", {"PAIR", "TRAVELLER_LINE"}}, {"ADJUSTMENT", {"PAIR"}}, {"TOTAL_SCORE", {"PAIR", "TEAM"}},
        {"PERCENTAGE", {"PAIR"}}, {"PLACE", {"PAIR", "TEAM"}}, {"WINS_OR_DRAWS", {"TEAM"}}, {"HANDICAP", {"TEAM"}},
        {"PAIR_IMPS", {"PAIR"}}, {"MASTER_POINTS", {"PAIR", "TEAM"}},
        {"MASTER_POINTS_AWARDED", {"PAIR", "TEAM", "MASTER_POINTS"}}, {"PLAYER", {"PAIR", "TEAM"}},
        {"PLAYER_NAME", {"PLAYER"}}, {"NATIONAL_ID_NUMBER", {"PLAYER"}}, {"MATCH", {"TEAM", "SESSION"}},
        {"ROUND_NUMBER", {"MATCH"}}, {"OPPOSING_TEAM", {"MATCH"}}, {"START_BOARD_NUMBER", {"MATCH"}},
        {"END_BOARD_NUMBER", {"MATCH"}}, {"SCORE", {"MATCH", "TRAVELLER_LINE"}}, {"TEAM_SCORE", {"MATCH"}},
        {"OPPOSING_TEAM_SCORE", {"MATCH"}}, {"BOARD", {"SECTION", "MATCH"}}, {"BOARD_NUMBER", {"BOARD"}},
        {"IMPS", {"BOARD"}}, {"TRAVELLER_LINE", {"BOARD"}}, {"NS_PAIR_NUMBER", {"TRAVELLER_LINE"}},
        {"EW_PAIR_NUMBER", {"TRAVELLER_LINE"}}, {"CONTRACT", {"TRAVELLER_LINE"}}, {"PLAYED_BY", {"TRAVELLER_LINE"}},
        {"LEAD", {"TRAVELLER_LINE"}}, {"TRICKS", {"TRAVELLER_LINE"}}, {"NS_MATCH_POINTS", {"TRAVELLER_LINE"}},
        {"EW_MATCH_POINTS", {"TRAVELLER_LINE"}}, {"NS_BUTLER_POINTS", {"TRAVELLER_LINE"}},
        {"EW_BUTLER_POINTS", {"TRAVELLER_LINE"}}, {"NS_CROSS_IMP_POINTS", {"TRAVELLER_LINE"}},
        {"EW_CROSS_IMP_POINTS", {"TRAVELLER_LINE"}}};
    return m;
}

QString Figure(float v) { return FormatGeneral(v, 7); }

class Usebio : public SubmissionTest {
protected:
    // The 3-table Mitchell of the publishing tests with contracts, a tie and
    // a board one pair did not play.
    void playPairs(const char *method)
    {
        // The session is rebuilt from the movement at each call, so a test can play it again under
        // another method. The details below go in after names(), which would otherwise write over
        // them.
        setUp("MITCH03.CTM", 3, 2, method);
        names();
        s.PlayerEBU(1) = "123456";
        s.PlayerEBU(2) = "guest";
        // A pair's second player sits NumPairs rows below its first, so this is the second player
        // of pair 3. The golden-file test counts on exactly one nameless player.
        s.PlayerNames(3 + s.NumPairs, 1) = Value();  // a player with no name
        s.SessionTitle = "Pairs & Teams <Cup>";
        // Indexed by NS pair, then board; row 0 and column 0 are padding. Pairs 1 and 2 have the
        // same row, which makes them tie. Pair 3 has a pass-out on board 3 and the adjusted-score
        // code 9003 on board 5; its entry for board 6 is not used, as that board is skipped below.
        const int nsScore[4][7] = {{0}, {0, 420, -100, 110, 620, 200, 300}, {0, 420, -100, 110, 620, 200, 300},
                                   {0, 170, 50, 0, -100, 9003, 0}};
        for (int b = 1; b <= 6; ++b)
            for (int r = 1; r <= 3; ++r) {
                // The NS pair is looked up from the movement, so a score follows its pair to
                // whichever result row it has on this board.
                const int ns = s.TravPairs(b, r, 1);
                if (b == 6 && ns == 3)
                    continue;
                score(b, r, nsScore[ns][b]);
                if (b == 1 && ns == 1)
                    contract(b, r, "4S", "N", "=", "H4");
                // The leading F marks the contract as fouled and the lead contains angle brackets:
                // one must be dropped by the export, the other escaped.
                if (b == 2 && ns == 2)
                    contract(b, r, "F3NT", "E", "+1", "S<2>");
                if (b == 3 && ns == 3)
                    s.TravText(b, r, 0) = "Pass";
            }
        // Scoring comes last, because places, totals and percentages are worked out from the
        // results entered above.
        calculate();
    }
    // The two-teams-a-side match of the publishing tests (8 boards).
    void playTeams(int teamsScoring = 2)
    {
        setUp("TEAMS2.CTT", 4, 2, "Butler");
        // Confirms that the movement really loaded as a teams match before the scoring type is
        // replaced by the one asked for.
        ASSERT_EQ(s.TeamsScoring, 2);
        s.TeamsScoring = teamsScoring;
        s.SessionTitle = "Club match";
        s.TDName = "Terry Director";
        names();
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                // One table's result on the last board is left out, so the writers meet a board
                // without a full comparison.
                if (b == 8 && r == 4)
                    continue;
                const int ns = s.TravPairs(b, r, 1);
                // Odd NS pairs score v and even ones v - 600. Board 1, row 1 gives 420 + 10 = 430,
                // or -170 for an even pair; board 3, row 1 gives 460 or -140. The two tables of a
                // match thus differ and produce IMPs.
                int v = (b % 3 == 0 ? 450 : 420) + 10 * r;
                if (b == 2)
                    v = 0;
                // On board 2, where v is 0, an odd NS pair has a pass-out and an even one -600.
                score(b, r, ns % 2 ? v : v - 600);
                if (b == 1)
                    contract(b, r, "3NT", "S", r == 1 ? "+1" : "=", "S4");
            }
        calculate();
    }
    QByteArray write(void (*writer)(SessionState &), const QString &name)
    {
        // The writers take their target from this global, not from a parameter, so it must be set
        // before the call. The bytes are then read back from disk; if the file could not be
        // opened, the expectation fails and the result is empty.
        TheUsebio().UMSFilePath = store->options.P2PFolder + name;
        writer(s);
        QFile f(TheUsebio().UMSFilePath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // Well-formed (xmllint and Qt's reader) and in the format's structure.
    std::unique_ptr<XmlNode> check(const QByteArray &bytes, const QString &name)
    {
        // The name must be the one just given to write(): xmllint reads the file on disk while
        // Qt's reader takes the bytes in memory, and both should be the same document.
        const QString path = store->options.P2PFolder + name;
        EXPECT_EQ(XmlLint(path), QString()) << name.toStdString();
        QString error;
        auto doc = ReadXml(bytes, &error);
        EXPECT_TRUE(doc) << error.toStdString();
        // A null tree goes back to the caller, which is why the tests assert the result before
        // using it.
        if (!doc)
            return doc;
        EXPECT_EQ(doc->name, "USEBIO");
        EXPECT_EQ(MisplacedElements(*doc, Structure()), QStringList());
        return doc;
    }
};

}  // namespace

TEST(UsebioPieces, ScoreTexts)
{
    // Codes from 9000 upwards are adjusted scores, not points. A mirrored pair such as 420 and
    // -420 is written once, from the NS side; two sides that do not mirror, such as 100 and -90,
    // are both written with a slash. Two averages join into one text, 9001 with 9003 giving A4060,
    // and empty values read as 0.
    const struct {
        Value ns, ew;
        const char *text;
    } cases[] = {
        {420, -420, "420"},       {-420, 420, "-420"},   {9002, 9002, "A5050"}, {9003, -100, "A60/-100"},
        {9100, 9101, "weighted"}, {9001, 9003, "A4060"}, {0, 0, "0"},           {Value(), Value(), "0"},
        {9102, -50, "W/-50"},     {100, -90, "100/-90"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UsebioScoreText(c.ns, c.ew), c.text) << c.text;
}

TEST(UsebioPieces, TricksPlacesAndTitles)
{
    // Tricks are the level plus six plus the result: 3NT with "+1" is 3 + 6 + 1 = 10, and 4S with
    // "-2" is 4 + 6 - 2 = 8. "=" adds nothing, a pass-out takes 0 tricks, and a leading F is
    // skipped before the level is read.
    EXPECT_EQ(UsebioTricks("3NT", "+1"), 10);
    EXPECT_EQ(UsebioTricks("4S", "-2"), 8);
    EXPECT_EQ(UsebioTricks("4S", "="), 10);
    EXPECT_EQ(UsebioTricks("Pass", ""), 0);
    EXPECT_EQ(UsebioTricks("F2H", "+2"), 10);
    // Stored texts of a damaged file: held within 16 bits, never beyond an int.
    EXPECT_EQ(UsebioTricks("99999999999H", "="), 32767 + 6);
    // The level and the result are limited separately before they are added, so the sum may lie
    // outside 16 bits: here 4 + 6 - 32768 = -32758.
    EXPECT_EQ(UsebioTricks("4S", "-1e87"), 4 + 6 - 32768);
    EXPECT_EQ(UsebioPlace("   3rd "), "3");
    // The ordinal letters and the padding go, but the sign of a tie stays.
    EXPECT_EQ(UsebioPlace("   2nd="), "2=");
    EXPECT_EQ(UsebioPlace("  12th "), "12");
    EXPECT_EQ(UsebioPlace(""), "0");
    // A title is cleaned, not escaped: the ampersand becomes "and", and "<" becomes a space beside
    // the one already there, hence the two spaces before Cup. The ">" is left alone.
    EXPECT_EQ(CleanUsebioTitle("Pairs & Teams <Cup>"), "Pairs and Teams  Cup>");
    // The euro sign, which Latin-1 lacks, becomes a decimal reference: U+20AC is 8364.
    EXPECT_EQ(XmlEscape("A&B <\"O'N\"> \u20ac"), "A&amp;B &lt;&quot;O&apos;N&quot;&gt; &#8364;");
}

TEST(UsebioPieces, OneReferencePerCharacterAndNoneXmlForbids)
{
    // QString holds characters beyond the basic plane as two surrogates. A proper pair must give
    // one reference, U+1D11E being 119070; a lone half, like U+FFFE and U+FFFF, is replaced by
    // 65533. Control characters become spaces, apart from tab and newline, and a Latin-1 letter
    // such as U+00E9 passes unchanged.
    const struct {
        QString text, escaped;
    } cases[] = {
        {QString::fromUtf8("Ann \U0001D11E Clef"), "Ann &#119070; Clef"},  // one reference, not two halves
        {QString::fromUtf8("\U0001F600"), "&#128512;"},
        {QString("a") + QChar(0xFFFF) + QChar(0xFFFE) + "b", "a&#65533;&#65533;b"},
        {QString("lone") + QChar(0xD834) + "x" + QChar(0xDD1E), "lone&#65533;x&#65533;"},
        {QString("c\x01t\x1b") + QChar(0xE9), QString("c t ") + QChar(0xE9)},
        {"tab\tline\n", "tab\tline\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XmlEscape(c.text), c.escaped) << c.escaped.toStdString();
}

TEST(UsebioPieces, MasterPointBlocks)
{
    TestApp app;
    // Writes one award into a fresh document and returns its lines. Flags in these settings use -1
    // for true, so the bool is converted.
    auto blocks = [](const Value &award, const Value &green, bool greenPoints, bool typed) {
        TheUsebio().GreenPoints = greenPoints ? -1 : 0;
        UsebioDocument doc;
        doc.masterPoints(award, green, typed);
        return QString::fromLatin1(doc.bytes()).split("\r\n", Qt::SkipEmptyParts);
    };
    // Green points are given in whole points and awards in hundredths. Of 250, the green 1.5 takes
    // 150 and black keeps the remaining 100, each in its own block.
    EXPECT_EQ(blocks(250, 1.5, true, false),
              (QStringList{"<MASTER_POINTS>", "  <MASTER_POINTS_AWARDED>100</MASTER_POINTS_AWARDED>",
                           "  <MASTER_POINT_TYPE>BLACK</MASTER_POINT_TYPE>", "</MASTER_POINTS>", "<MASTER_POINTS>",
                           "  <MASTER_POINTS_AWARDED>150</MASTER_POINTS_AWARDED>",
                           "  <MASTER_POINT_TYPE>GREEN</MASTER_POINT_TYPE>", "</MASTER_POINTS>"}));
    // Green 2 is 200 hundredths, more than the award of 120, so nothing is left for black and its
    // block is missing.
    EXPECT_EQ(blocks(120, 2, true, false),
              (QStringList{"<MASTER_POINTS>", "  <MASTER_POINTS_AWARDED>200</MASTER_POINTS_AWARDED>",
                           "  <MASTER_POINT_TYPE>GREEN</MASTER_POINT_TYPE>", "</MASTER_POINTS>"}));
    // With green points off the award is a single element without a type; a zero or empty award
    // writes nothing at all.
    EXPECT_EQ(blocks(36, Value(), false, false), QStringList{"<MASTER_POINTS_AWARDED>36</MASTER_POINTS_AWARDED>"});
    EXPECT_EQ(blocks(0, Value(), false, false), QStringList());
    EXPECT_EQ(blocks(Value(), Value(), false, false), QStringList());
    // The 1.1 blocks: always typed, black not rounded.
    EXPECT_EQ(blocks(12, 0, false, true).mid(1, 2),
              (QStringList{"  <MASTER_POINTS_AWARDED>12</MASTER_POINTS_AWARDED>",
                           "  <MASTER_POINT_TYPE>BLACK</MASTER_POINT_TYPE>"}));
    // Here 245 - 150 leaves 95 for black. Index 1 is the line after the opening tag.
    EXPECT_EQ(blocks(245, 1.5, true, true).at(1), "  <MASTER_POINTS_AWARDED>95</MASTER_POINTS_AWARDED>");
    // This test has no fixture to reset the global, so the green flag is cleared by hand.
    TheUsebio() = UsebioSettings();
}

TEST(UsebioPieces, ElementsAndNulls)
{
    UsebioDocument doc;
    doc.UsebioIndent = -3;
    // A null value writes an empty element, while an empty string and an unset value write no
    // element. Names are given in lower case and come out in capitals.
    doc.WriteXmlElement("adjustment", Value::null());
    doc.WriteXmlElement("lead", Value(QString()));
    doc.WriteXmlElement("lead", Value());
    doc.WriteXmlElement("total_score", Value(-1.5));
    doc.WriteXmlElement("player_name", Value(QString("Jo <b> & \"co\"")));
    EXPECT_EQ(QString::fromLatin1(doc.bytes()),
              "<ADJUSTMENT></ADJUSTMENT>\r\n<TOTAL_SCORE>-1.5</TOTAL_SCORE>\r\n"
              "<PLAYER_NAME>Jo &lt;b&gt; &amp; &quot;co&quot;</PLAYER_NAME>\r\n");
}

TEST(UsebioPieces, FiguresAsTheResultsWindowShowsThem)
{
    // A result kept in single precision, and one that is not.
    UsebioDocument doc;
    // 2.3f widened to double is about 2.29999995, and that tail must not reach the file. A true
    // double such as 1/3 keeps fifteen digits instead.
    doc.WriteXmlElement("ns_cross_imp_points", Value(double(2.3f)));
    doc.WriteXmlElement("total_score", Value(double(-142.4f)));
    doc.WriteXmlElement("handicap", Value(1.0 / 3));
    EXPECT_EQ(QString::fromLatin1(doc.bytes()),
              "<NS_CROSS_IMP_POINTS>2.3</NS_CROSS_IMP_POINTS>\r\n<TOTAL_SCORE>-142.4</TOTAL_SCORE>\r\n"
              "<HANDICAP>0.333333333333333</HANDICAP>\r\n");
    EXPECT_EQ(UsebioScoreText(Value(double(110.5f)), Value(double(-110.5f))), "110.5");
}

TEST_F(Usebio, FileNames)
{
    // The name starts with the date. A single-session event adds the session's extension, then a
    // section part when there are several sections; a two-session event adds the session instead.
    s.SessionDate = QDate(2025, 10, 5);
    s.SessFileExt = "TMx";
    s.NumSessions = 1;
    s.NumSections = 1;
    s.CurSection = 1;
    EXPECT_EQ(UMSFileNameFor(s), "2025Oct05-TMx.xml");
    s.NumSections = 3;
    // SectionName is indexed by section number, so the entry for CurSection 2 is [2].
    s.SectionName[2] = "Red";
    s.CurSection = 2;
    EXPECT_EQ(UMSFileNameFor(s), "2025Oct05-TMx-Red.xml");
    // Section 0 stands for the sections together, so the name carries their count, not a section
    // name.
    s.CurSection = 0;
    EXPECT_EQ(UMSFileNameFor(s), "2025Oct05-TMx-3sections.xml");
    s.NumSections = 1;
    s.NumSessions = 2;
    // Session 3 means the two sessions combined, written as SessAll.
    s.CurSession = 3;
    EXPECT_EQ(UMSFileNameFor(s), "2025Oct05SessAll.xml");
    s.CurSession = 2;
    EXPECT_EQ(UMSFileNameFor(s), "2025Oct05Sess2.xml");
    EXPECT_EQ(UMSFilePathFor("x.xml"), store->options.P2PFolder + "x.xml");
}

TEST_F(Usebio, PairsGoldenFileReadsBackAsTheResults)
{
    playPairs("Pairs");
    s.MPScale = 11;  // out of range: written as the club scale
    // Turns on the closing message, whose text is checked below.
    TheUsebio().ShowUMSMessage = -1;
    const QByteArray bytes = write(WriteUsebioPairs, "pairs.xml");
    expectGolden("pairs.xml", bytes);
    // The writer corrects the scale in the session itself, not just in the file.
    EXPECT_EQ(s.MPScale, 1);
    EXPECT_EQ(s.CalcPrompts, -1);
    EXPECT_TRUE(app.prompter.lastText().startsWith("UMS = Universal Membership Subscription\r\n(previously P2P)"));
    EXPECT_TRUE(app.prompter.lastText().contains("out.xml") || app.prompter.lastText().contains("pairs.xml"));
    auto doc = check(bytes, "pairs.xml");
    ASSERT_TRUE(doc);
    const XmlNode *event = doc->first("EVENT");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->attrs["EVENT_TYPE"], "MP_PAIRS");
    EXPECT_EQ(event->value("TITLE"), "Pairs and Teams  Cup>");
    EXPECT_EQ(event->value("EVENT_DESCRIPTION"), "Pairs and Teams  Cup>");
    EXPECT_EQ(event->value("MASTER_POINT_SCALE"), "Club");
    EXPECT_EQ(event->value("MASTER_POINT_TYPE"), "Black");
    EXPECT_EQ(event->value("WINNER_TYPE"), "2");
    EXPECT_EQ(event->value("DATE"), "05/10/2025");

    // Every pair as the results window shows it: place and percentage.
    const ResultsDisplay shown = DisplayResults(s, 1);
    // Counted because the loop below would pass without checking anything if the file held no
    // pairs.
    int pairsSeen = 0;
    for (const XmlNode *pair : doc->every("PAIR")) {
        const int p = pair->value("PAIR_NUMBER").toInt();
        EXPECT_EQ(pair->attrs["EVENT_TYPE"], "MP_PAIRS");
        EXPECT_EQ(pair->value("DIRECTION"), p <= 3 ? "NS" : "EW");
        bool found = false;
        for (const GridRow &r : shown.boardGrid.rows) {
            // Column 1 of the results grid holds the pair number. Shorter rows, or rows of another
            // pair, are passed over, and found records that the pair had a row of its own.
            if (r.cells.size() < 5 || r.cells[1] != QString::number(p))
                continue;
            found = true;
            // Taking the lower-case letters out turns "1st" into "1" and keeps the "=" of a tie.
            EXPECT_EQ(pair->value("PLACE"), QString(r.cells[0]).remove(QRegularExpression("[a-z]")));
            // The percentage and the total as the window writes them.
            EXPECT_EQ(pair->value("PERCENTAGE"), r.cells[4]) << p;
        }
        EXPECT_TRUE(found) << p;
        EXPECT_EQ(pair->value("TOTAL_SCORE"), RoundedFigureText(s.PairAdjValue(p), 2)) << p;
        ++pairsSeen;
    }
    EXPECT_EQ(pairsSeen, 6);
    // Board 2: the fouled contract without its marker, the lead escaped.
    const XmlNode *board2 = doc->every("BOARD")[1];
    EXPECT_EQ(board2->value("BOARD_NUMBER"), "2");
    // Guards the checks inside the loop: without it they would be skipped unnoticed if pair 2 had
    // no line on this board.
    bool fouled = false;
    for (const XmlNode *line : board2->all("TRAVELLER_LINE"))
        if (line->value("NS_PAIR_NUMBER") == "2") {
            fouled = true;
            EXPECT_EQ(line->value("CONTRACT"), "3NT");
            EXPECT_EQ(line->value("TRICKS"), "10");
            // The reader has undone the escaping, so the lead compares equal to the text typed in.
            EXPECT_EQ(line->value("LEAD"), "S<2>");
        }
    EXPECT_TRUE(fouled);
    // Players: a "guest" has no number, a nameless player is not rateable.
    const auto players = doc->every("PLAYER");
    EXPECT_EQ(players[0]->value("NATIONAL_ID_NUMBER"), "123456");
    // The second PAIR is pair 2, whose first player has "guest" in place of a number.
    EXPECT_FALSE(doc->every("PAIR")[1]->first("PLAYER")->has("NATIONAL_ID_NUMBER"));
    int unrated = 0;
    for (const XmlNode *pl : players)
        unrated += pl->attrs["RATEABLE"] == "N";
    EXPECT_EQ(unrated, 1);
}

TEST_F(Usebio, ButlerAndAggregateAndNoMasterPoints)
{
    for (const char *method : {"Butler", "Aggregate"}) {
        // Playing again for each method gives both exports the same results, differing just in how
        // they are scored.
        playPairs(method);
        TheUsebio().MPsAwardedFlag = "N";
        const QByteArray bytes = write(WriteUsebioPairs, QString("p_%1.xml").arg(method));
        auto doc = check(bytes, QString("p_%1.xml").arg(method));
        ASSERT_TRUE(doc);
        // Aggregate shares Butler's event type and its point elements; what tells them apart here
        // is that aggregate points carry no decimal point.
        EXPECT_EQ(doc->first("EVENT")->attrs["EVENT_TYPE"], "BUTLER_PAIRS");
        EXPECT_TRUE(doc->every("PERCENTAGE").empty());
        EXPECT_TRUE(doc->every("NS_MATCH_POINTS").empty());
        EXPECT_FALSE(doc->every("NS_BUTLER_POINTS").empty());
        EXPECT_TRUE(doc->every("MASTER_POINTS_AWARDED").empty());
        EXPECT_EQ(doc->first("EVENT")->value("MPS_AWARDED_FLAG"), "N");
        for (const XmlNode *n : doc->every("NS_BUTLER_POINTS"))
            if (QString(method) == "Aggregate")
                EXPECT_FALSE(n->text.contains('.')) << n->text.toStdString();
    }
}

TEST_F(Usebio, GreenAndBluePointTypes)
{
    playPairs("Pairs");
    TheUsebio().GreenPoints = -1;
    auto doc = check(write(WriteUsebioPairs, "green.xml"), "green.xml");
    ASSERT_TRUE(doc);
    // With green points on, the event names no single type, as one award may be split into black
    // and green blocks.
    EXPECT_FALSE(doc->first("EVENT")->has("MASTER_POINT_TYPE"));
    // Green is switched off first, so that the second file shows the effect of the blue flag
    // alone.
    TheUsebio().GreenPoints = 0;
    TheUsebio().BluePoints = -1;
    doc = check(write(WriteUsebioPairs, "blue.xml"), "blue.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->first("EVENT")->value("MASTER_POINT_TYPE"), "Blue");
}

TEST_F(Usebio, ClubDetailsAndContact)
{
    playPairs("Pairs");
    // An empty telephone or club number leaves its element out. The club name is escaped rather
    // than cleaned like a title, so it reads back exactly as typed.
    store->options.P2PPhone.clear();
    store->options.P2PClub.clear();
    store->options.P2PClubName = "Smith & Jones <BC>";
    auto doc = check(write(WriteUsebioPairs, "club.xml"), "club.xml");
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->first("CLUB")->has("CLUB_ID_NUMBER"));
    EXPECT_EQ(doc->first("CLUB")->value("CLUB_NAME"), "Smith & Jones <BC>");
    EXPECT_FALSE(doc->first("EVENT")->first("CONTACT")->has("TELEPHONE"));
    EXPECT_EQ(doc->first("EVENT")->first("CONTACT")->value("FULL_NAME"), "Jan Scorer");
}

TEST_F(Usebio, FailuresAreReported)
{
    playPairs("Pairs");
    TheUsebio().ShowUMSMessage = -1;
    // The folder does not exist, so the file cannot be created. The export must report this, leave
    // nothing behind and still end with CalcPrompts at -1.
    TheUsebio().UMSFilePath = app.dataFolder() + "/nowhere/x.xml";
    WriteUsebioPairs(s);
    EXPECT_TRUE(app.prompter.lastText().startsWith("Submission file cannot be created\n"));
    EXPECT_TRUE(app.prompter.lastText().endsWith(" for file " + app.dataFolder() + "/nowhere/x.xml"));
    EXPECT_FALSE(QFileInfo::exists(app.dataFolder() + "/nowhere/x.xml"));
    EXPECT_EQ(s.CalcPrompts, -1);

    // A name that cannot be written over (a folder stands there).
    const QString locked = store->options.P2PFolder + "locked.xml";
    // A folder under the file's own name cannot be opened for writing, whatever rights the user
    // running the tests has. It must still be a folder afterwards.
    ASSERT_TRUE(QDir().mkpath(locked));
    TheUsebio().UMSFilePath = locked;
    WriteUsebioPairs(s);
    EXPECT_EQ(app.prompter.lastText(),
              "Submission file cannot be created\nthe file " + locked + "\nis in use by another program or is read-only");
    EXPECT_TRUE(QFileInfo(locked).isDir());
}

TEST_F(Usebio, TwoSessionPairsMatchesSessionTwoFiguresToTheRightPair)
{
    // Session 1 and session 2 of a two-session event, saved as the program
    // keeps them; in session 2 the pairs sit under other numbers.
    playPairs("Pairs");
    s.NumSessions = 2;
    s.CurSession = 1;
    BuildResultsFileName(s);
    QDir().mkpath(QFileInfo(ResultsFilePath(s)).path());
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    // A full copy, since s is played again below and its figures are needed for the combination.
    const SessionState first = s;

    playPairs("Pairs");
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (!s.TravScore(b, r, 1).isNull() && s.TravScore(b, r, 1).toDouble() < 9000) {
                // Both sides change sign, so 420 and -420 become -420 and 420 and still mirror
                // each other. Codes from 9000 upwards are left out, as negating one would no
                // longer give a code. Session 2 thus gets figures of its own.
                s.TravScore(b, r, 1) = Value(-s.TravScore(b, r, 1).toDouble());
                s.TravScore(b, r, 2) = Value(-s.TravScore(b, r, 2).toDouble());
            }
    calculate();
    s.NumSessions = 2;
    s.CurSession = 2;
    // Entry 0 is padding. Pairs 1 to 3 map among themselves and so do 4 to 6, which keeps each
    // pair in its direction in both sessions.
    const int sess1Of[7] = {0, 2, 3, 1, 5, 6, 4};  // session-2 pair -> session-1 pair
    for (int p = 1; p <= 6; ++p)
        s.Sess2Pair(p) = sess1Of[p];
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    const SessionState second = s;

    // The combination, by session-1 pair number.
    SessionState combined = first;
    // Session 3 marks the combination, as in the file names.
    combined.CurSession = 3;
    combined.AllSections = 2;
    combined.MaxBoardsPlayed = 6;
    for (int p = 1; p <= 6; ++p) {
        const int q = sess1Of[p];
        // The total is the sum of the sessions and the percentage their average: session-2 pair 1
        // adds to combined pair 2, and 60% with 50% would give 55%. Indexing both sides by p would
        // credit the wrong pair.
        combined.PairAdjValue(q) = first.PairAdjValue(q) + second.PairAdjValue(p);
        combined.PairPercent(q) = (first.PairPercent(q) + second.PairPercent(p)) / 2;
    }
    combined.PairScore = combined.PairPercent;
    for (int line = 0; line < 2; ++line)
        RankScores(1 + 3 * line, 3 + 3 * line, combined.PairPercent, combined.PairOrder, combined.PairPosition, 1);
    // Session 2 takes its players' names from session 1's pairs.
    combined.Sess1Players = first.PlayerNames;
    combined.MergedPairs = 6;
    // The lambda keeps its own copy of the combination, so it can restore the session whatever the
    // writer has loaded into it meanwhile.
    TheSubmissionHooks().combineSessions = [combined](SessionState &st) { st = combined; };
    s = combined;

    const QByteArray bytes = write(WriteUsebioPairs, "pairs2.xml");
    expectGolden("pairs2.xml", bytes);
    auto doc = check(bytes, "pairs2.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->first("EVENT")->value("SESSION_COUNT"), "2");
    EXPECT_EQ(doc->first("EVENT")->value("SECTION_COUNT"), "2");
    const auto sessions = doc->first("EVENT")->all("SESSION");
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[1]->attrs["SESSION_ID"], "2");
    // The awards are not repeated in the second session.
    EXPECT_TRUE(sessions[1]->every("MASTER_POINTS_AWARDED").empty());
    for (const XmlNode *session : sessions) {
        for (const XmlNode *pair : session->every("PAIR")) {
            // Both sessions list pairs by their session-1 number and give the event's combined
            // figures, not those of the session they stand in.
            const int q = pair->value("PAIR_NUMBER").toInt();
            EXPECT_EQ(pair->value("TOTAL_SCORE"), RoundedFigureText(combined.PairAdjValue(q), 2)) << q;
            EXPECT_EQ(pair->value("PERCENTAGE"), RoundedFigureText(combined.PairPercent(q), 2)) << q;
            EXPECT_EQ(pair->value("PLACE"), UsebioPlace(combined.PairPosition(q))) << q;
        }
    }
    // Session 2's first player of session-1 pair 2 is session-2 pair 1's.
    for (const XmlNode *pair : sessions[1]->every("PAIR"))
        if (pair->value("PAIR_NUMBER") == "2")
            EXPECT_EQ(pair->first("PLAYER")->value("PLAYER_NAME"), "Ann2 Lee");
    // Its travellers name the pairs by the same numbers.
    const XmlNode *line = sessions[1]->every("TRAVELLER_LINE").front();
    // The traveller holds a session-2 number, so the expected text goes through the mapping: pair
    // 1 there must be written as 2.
    const int ns2 = second.TravPairs(1, 1, 1);
    EXPECT_EQ(line->value("NS_PAIR_NUMBER"), QString::number(sess1Of[ns2]));
    // The combined result is back in memory at the end.
    EXPECT_EQ(s.CurSession, 3);
}

TEST_F(Usebio, TeamsMatchGoldenFilesReadBackAsTheResultsWindow)
{
    // The match is played afresh for each format, so nothing the first export did to the session
    // can affect the second.
    for (const int version : {10, 11}) {
        playTeams();
        store->options.Usebio = version == 11 ? 1 : 0;
        // The results file on disk before the export, with the session's own method.
        BuildResultsFileName(s);
        QDir().mkpath(QFileInfo(ResultsFilePath(s)).path());
        SaveResultsFile(s);
        // Kept to show that the export leaves the saved results byte for byte as they were, just
        // as the session must still be scored by Butler afterwards.
        const QByteArray fileBefore = *ReadWholeFile(ResultsFilePath(s));
        const QString name = version == 11 ? "teams11.xml" : "teams10.xml";
        const QByteArray bytes = write(WriteUsebioTeams, name);
        expectGolden(name, bytes);
        EXPECT_EQ(s.ScoreMethod, "Butler");
        EXPECT_EQ(*ReadWholeFile(ResultsFilePath(s)), fileBefore);
        EXPECT_EQ(s.CalcPrompts, -1);
        auto doc = check(bytes, name);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->attrs["Version"], version == 11 ? "1.1" : "1.0");
        const XmlNode *event = doc->first("EVENT");
        EXPECT_EQ(event->attrs["EVENT_TYPE"], "TEAMS_OF_FOUR");
        EXPECT_EQ(event->value("SCORING_METHOD"), version == 11 ? "IMPS" : "IMP");
        // Version 1.0 names the type once for the event; version 1.1 types its award blocks
        // instead.
        EXPECT_EQ(event->has("MASTER_POINT_TYPE"), version == 10);

        // Each team's total and match scores as the team table shows them.
        for (int side = 1; side <= 2; ++side) {
            const ResultsDisplay shown = DisplayResults(s, side);
            ASSERT_TRUE(shown.teamTableShown);
            for (int t = 1; t <= s.NumTeams; ++t) {
                // Teams are numbered on through the sides: with two a side, team 1 of side 2 is
                // team 3 in the file.
                const int k = (side - 1) * s.NumTeams + t;
                const XmlNode *team = nullptr;
                for (const XmlNode *n : doc->every("TEAM"))
                    if (n->attrs["TEAM_ID"] == QString::number(k))
                        team = n;
                ASSERT_TRUE(team) << k;
                const GridRow &row = shown.teamTable.rows[t - 1];
                EXPECT_EQ(team->value("TOTAL_SCORE"), row.cells.last()) << k;
                EXPECT_FALSE(team->value("PLACE").isEmpty());
                // The team's players are the ones the table names.
                const auto players = team->every("PLAYER");
                ASSERT_EQ(players.size(), 4u);
                EXPECT_TRUE(row.cells[0].startsWith(players[0]->value("PLAYER_NAME"))) << k;
                // In 1.0 the matches lie inside their team. In 1.1 they lie under the session and
                // are checked further down, so the list is empty here.
                const auto matches = version == 10 ? team->all("MATCH") : std::vector<const XmlNode *>();
                for (const XmlNode *m : matches) {
                    const int o = m->value("OPPOSING_TEAM").toInt();
                    // Cell 0 holds the names and the opponents follow from cell 1. Side 1 meets
                    // teams 3 and 4, which stand in columns 1 and 2; side 2 meets teams 1 and 2,
                    // whose numbers are already the columns.
                    const int column = side == 1 ? o - s.NumTeams : o;
                    EXPECT_EQ(m->value("SCORE"), row.cells[column]) << k << " v " << o;
                }
            }
        }
        if (version == 11) {
            // A pair's IMPs to the decimal of the cross-IMP points beside
            // them, as the results window shows them: -1.3, never -1.33.
            static const QRegularExpression oneDecimal("^-?\\d+\\.\\d$");
            QStringList pairImps;
            for (const XmlNode *pair : doc->every("PAIR"))
                if (pair->has("PAIR_IMPS"))
                    pairImps << pair->value("PAIR_NUMBER") + "=" + pair->value("PAIR_IMPS");
            // An empty list would let the format check below pass without testing a figure.
            ASSERT_FALSE(pairImps.isEmpty());
            for (const QString &figure : pairImps)
                EXPECT_TRUE(oneDecimal.match(figure.section('=', 1)).hasMatch()) << figure.toStdString();
            EXPECT_TRUE(pairImps.contains("1B=-1.3")) << pairImps.join(' ').toStdString();
            EXPECT_TRUE(oneDecimal.match(doc->every("NS_CROSS_IMP_POINTS").front()->text).hasMatch());
            const auto matches = doc->first("EVENT")->first("SESSION")->all("MATCH");
            EXPECT_EQ(int(matches.size()), 2 * s.NumRounds);  // each away team's match of each round
            for (const XmlNode *m : matches) {
                const int t = m->value("TEAM").toInt(), o = m->value("OPPOSING_TEAM").toInt();
                // A match is written once, from the lower-numbered team, not again from its
                // opponent's view.
                EXPECT_LT(t, o);
                const ResultsDisplay shown = DisplayResults(s, 1);
                // Team 1 against team 3 is row 0, column 1 of side 1's table.
                EXPECT_EQ(m->value("TEAM_SCORE"), shown.teamTable.rows[t - 1].cells[o - s.NumTeams]);
                for (const XmlNode *b : m->all("BOARD"))
                    EXPECT_EQ(b->all("TRAVELLER_LINE").size(), 2u);
            }
            for (const XmlNode *p : doc->every("PAIR"))
                EXPECT_TRUE(p->value("PAIR_NUMBER").endsWith('A') || p->value("PAIR_NUMBER").endsWith('B'));
            // The session's own TDName goes in as the contact, not the name from the club
            // settings.
            EXPECT_EQ(doc->first("EVENT")->first("CONTACT")->value("FULL_NAME"), "Terry Director");
        }
    }
}

TEST_F(Usebio, TeamModelFromTheMatch)
{
    playTeams();
    const UsebioTeams t = BuildUsebioTeams(s);
    ASSERT_EQ(t.teams, 4);
    // A team's two pairs are not neighbours in number: team 1 has pairs 1 and 3, team 3 has 5 and
    // 7. The label joins the team number with A for the first pair or B for the second, so pair 7
    // is 3B.
    EXPECT_EQ(t.firstPair[1], 1);
    EXPECT_EQ(t.secondPair[1], 3);
    EXPECT_EQ(t.firstPair[3], 5);
    EXPECT_EQ(t.secondPair[4], 8);
    EXPECT_EQ(t.label(7), "3B");
    for (int k = 1; k <= 4; ++k) {
        int opponents = 0;
        for (int r = 1; r <= t.rounds; ++r) {
            // Zero or less means that the team has no match in this round, so its board range is
            // not looked at.
            if (t.TeamOpponent[k][r] <= 0)
                continue;
            ++opponents;
            EXPECT_NE((k <= 2), (t.TeamOpponent[k][r] <= 2)) << "a team meets the other side";
            EXPECT_LE(t.TeamFirstBoard[k][r], t.TeamLastBoard[k][r]);
        }
        EXPECT_GT(opponents, 0);
        EXPECT_FALSE(t.TeamPlace[k].isEmpty());
        // There are two teams on the other side, so wins and draws together cannot exceed two.
        EXPECT_LE(t.TeamWins[k] + t.TeamDraws[k], 2) << k;
    }
    // Draws are counted apart from wins.
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (!s.TravScore(b, r, 1).isNull())
                score(b, r, 100);
    // With 100 entered for each played result, the tables of a match no longer differ and the IMPs
    // come to nothing. The unplayed result stays empty, and the model must be built again from the
    // new scores.
    calculate();
    const UsebioTeams drawn = BuildUsebioTeams(s);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(drawn.TeamWins[k], 0) << k;
        EXPECT_GT(drawn.TeamDraws[k], 0) << k;
    }
}

TEST_F(Usebio, VictoryPointsAndHandicaps)
{
    // Scoring type 3 gives victory points where the default 2 gives IMPs.
    playTeams(3);
    store->options.Usebio = 1;
    s.Handicapped = -1;
    // The rows run over both players of each pair. Four players at 1.5 give a team the handicap of
    // 6 expected below.
    for (int row = 1; row <= 2 * s.NumPairs; ++row)
        s.PlayerHandicap(row) = Value(1.5);
    auto doc = check(write(WriteUsebioTeams, "vp.xml"), "vp.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->first("EVENT")->value("SCORING_METHOD"), "VP");
    const UsebioTeams t = BuildUsebioTeams(s);
    for (const XmlNode *team : doc->every("TEAM")) {
        // TEAM is also used inside MATCH, where it is just a number; the entries with totals stand
        // under PARTICIPANTS.
        if (team->parent->name != "PARTICIPANTS")
            continue;
        const int k = team->attrs["TEAM_ID"].toInt();
        EXPECT_EQ(team->value("HANDICAP"), "6");
        // The total must be positive and no more than the team's match figures added up over the
        // rounds it played.
        double sum = 0;
        for (int r = 1; r <= t.rounds; ++r)
            if (t.TeamOpponent[k][r] > 0)
                sum += t.figure[k][t.TeamOpponent[k][r]];
        EXPECT_GT(team->value("TOTAL_SCORE").toDouble(), 0);
        EXPECT_LE(team->value("TOTAL_SCORE").toDouble(), sum);
    }
    // A pivot movement is written as 1.0 with the message.
    s.MovementDesc = "teams Pivot";
    doc = check(write(WriteUsebioTeams, "pivot.xml"), "pivot.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->attrs["Version"], "1.0");
    EXPECT_TRUE(app.prompter.texts().contains(
        "The UMS file will be created without NGS information since the session\r\nis either a Pivot or Handicap event"));
}

TEST_F(Usebio, BothSessionsOfATeamsEvent)
{
    playTeams();
    s.NumSessions = 2;
    s.CurSession = 1;
    BuildResultsFileName(s);
    QDir().mkpath(QFileInfo(ResultsFilePath(s)).path());
    SaveResultsFile(s);
    // Copied while s is still session 1, so the combination starts from that session's figures.
    SessionState combined = s;
    s.CurSession = 2;
    // The pairs keep their numbers in session 2, unlike in the two-session pairs test.
    for (int p = 1; p <= s.NumPairs; ++p)
        s.Sess2Pair(p) = p;
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    combined.CurSession = 3;
    combined.AllSections = 2;
    // Two sessions of eight boards.
    combined.MaxBoardsPlayed = 16;
    TheSubmissionHooks().combineSessions = [combined](SessionState &st) { st = combined; };
    s = combined;
    for (const int v : {0, 1}) {
        store->options.Usebio = v;
        const QString name = QString("both%1.xml").arg(v);
        auto doc = check(write(WriteUsebioTeams, name), name);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->first("EVENT")->value("SESSION_COUNT"), "2");
        EXPECT_EQ(doc->first("EVENT")->value("SECTION_COUNT"), "2");
        EXPECT_EQ(doc->first("EVENT")->all("SESSION").size(), 2u);
        if (v == 1)
            EXPECT_EQ(doc->first("EVENT")->value("BOARDS_PLAYED"), "16");
        // The combination must be back in s when the writer returns, as the next pass exports from
        // it again.
        EXPECT_EQ(s.CurSession, 3);
        EXPECT_EQ(s.ScoreMethod, "Butler");
    }
}

TEST_F(Usebio, NamesBeyondTheBasicPlaneKeepTheFilesWellFormed)
{
    // Names as a UTF-8 members import brings them, and what is left of them
    // when they are read back: the characters XML cannot hold replaced.
    const QString clef = QString::fromUtf8("Ann \U0001D11E Clef"), smile = QString::fromUtf8("Bo \U0001F600 Day");
    const QString noChar = QString("Cy") + QChar(0xFFFF) + "Ng", lone = QString("Di") + QChar(0xDC00) + "Lo";
    // The literal is split because E is a hex digit: written together, "\x1bE" would be read as
    // one longer escape.
    const QString control = QString("Ed\x01\x1b" "Ex");
    const QString replaced = QString(QChar(0xFFFD));
    // Each entry holds the name as stored and the name expected back: real characters survive,
    // those XML forbids become U+FFFD, and control characters become spaces.
    const QList<std::pair<QString, QString>> names = {{clef, clef},
                                                       {smile, smile},
                                                       {noChar, "Cy" + replaced + "Ng"},
                                                       {lone, "Di" + replaced + "Lo"},
                                                       {control, "Ed  Ex"}};
    // Must run after the session is played, since playing it fills in the ordinary names. Player
    // rows count from 1.
    auto give = [&] {
        for (int i = 0; i < names.size(); ++i)
            s.PlayerNames(i + 1, 1) = Value(names[i].first);
    };
    auto expectNames = [&](const XmlNode &doc, const QString &file) {
        // Names are looked for anywhere in the file, because the formats list the players in
        // different places.
        QStringList read;
        for (const XmlNode *n : doc.every("PLAYER_NAME"))
            read << n->text;
        for (const auto &n : names)
            EXPECT_TRUE(read.contains(n.second)) << file.toStdString() << ": " << n.second.toStdString();
    };
    playPairs("Pairs");
    give();
    auto doc = check(write(WriteUsebioPairs, "names_pairs.xml"), "names_pairs.xml");
    ASSERT_TRUE(doc);
    expectNames(*doc, "names_pairs.xml");
    for (const int version : {10, 11}) {
        // Playing the match again puts the ordinary names back, so the special ones are given anew
        // for each format.
        playTeams();
        give();
        store->options.Usebio = version == 11 ? 1 : 0;
        const QString name = QString("names_teams%1.xml").arg(version);
        doc = check(write(WriteUsebioTeams, name), name);
        ASSERT_TRUE(doc);
        expectNames(*doc, name);
    }
}
