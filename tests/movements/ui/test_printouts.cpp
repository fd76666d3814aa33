// The movement sheet and the table cards, laid out on a recording printer
// (a character is 0.6 of the font size wide, a line 1.2 of it high).
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/ui/movementsheet.h"
#include "movements/ui/tablecards.h"
#include "platform/ui/qtprintsurface.h"
#include "testapp.h"

#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

using SetFn = std::function<int(int table, int round)>;

// A movement built in memory: `sets` board sets of `perRound` boards, the
// North-South pairs stationary, East-West moving up a table each round.
void MakeMovement(SessionState &s, int tables, int sets, int rounds, int perRound, const SetFn &setAt)
{
    // The counts are set before DimSessionArrays, the pair table is filled after it, and
    // DeriveMovementLookups comes last, once every table and round has its entry.
    s.NumTables = tables;
    s.NumSets = sets;
    s.NumRounds = rounds;
    s.BoardsPerRound = perRound;
    s.NumBoards = sets * perRound;
    s.TravRows = tables;
    s.NumPairs = 2 * tables;
    s.Winners = 2;
    s.MovementDesc = QString::number(tables) + " table Mitchell";
    s.DimSessionArrays();
    for (int t = 1; t <= tables; ++t)
        for (int r = 1; r <= rounds; ++r) {
            s.Movement(t, r, 0) = setAt(t, r);
            s.Movement(t, r, 1) = t;
            // C++ gives a negative remainder when t is less than r, so the table count is added
            // and the remainder taken again. With 4 tables, table 1 in round 3 gives -2, then 2,
            // and so pair 3. The number counts within the East-West line, as Winners is 2.
            s.Movement(t, r, 2) = ((t - r) % tables + tables) % tables + 1;
        }
    DeriveMovementLookups(s);
}

SetFn Mitchell(int sets)
{
    // The set number rises by one each round and wraps to 1: with 7 sets, table 7 has set 7 in
    // round 1 and set 1 in round 2. The count is captured by value because the function returned
    // outlives this call.
    return [sets](int t, int r) { return (t + r - 2) % sets + 1; };
}

// The tests build a movement in s, run a print command, and then look at the recorded pages in
// app.printers and the messages in app.prompter. PrintMovementCommand also hands back its round
// note and relay counts through the last two members.
struct Printouts : ::testing::Test {
    TestApp app;
    SessionState s;
    QString roundNote;
    std::vector<int> relays;

    RecordingPrintSurface &printed()
    {
        // Aborted jobs are in this list as well, so a test can look at what a failed print left
        // behind.
        EXPECT_FALSE(app.printers.finished.empty());
        return app.printers.finished.back();
    }
};

TEST_F(Printouts, SheetOfSevenTablesFitsAtTenPoints)
{
    MakeMovement(s, 7, 7, 7, 3, Mitchell(7));
    app.printers.startOrientation = PageOrientation::Landscape;  // kept when the sheet fits
    PrintMovementCommand(s, nullptr, roundNote, relays);
    auto &p = printed();
    // The recorder lists changes of orientation, so an empty list shows that the sheet left the
    // landscape start alone.
    EXPECT_TRUE(p.orientations.empty());
    QStringList texts = p.texts();
    EXPECT_EQ(texts.first(), "7 table Mitchell");
    EXPECT_TRUE(texts.contains("Table number"));
    EXPECT_TRUE(texts.contains("Round"));
    // Each letter is a set of 3 boards: C, the third, starts at 2 * 3 + 1 = 7 and ends at 9.
    EXPECT_EQ(texts.last(), "A:1-3 B:4-6 C:7-9 D:10-12 E:13-15 F:16-18 G:19-21");
    for (const auto &op : p.textOps())
        EXPECT_EQ(op.size, 10);
    EXPECT_FALSE(texts.contains("Boards move irregularly"));
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains("relay"); }));
}

TEST_F(Printouts, WideSheetGoesLandscapeAtTheLargestSizeThatFits)
{
    MakeMovement(s, 15, 15, 15, 2, Mitchell(15));
    PrintMovementCommand(s, nullptr, roundNote, relays);
    auto &p = printed();
    // 15 tables at 12 points is 15840 twips, at 11 points 14520: the landscape page is 15500.
    ASSERT_EQ(p.orientations.size(), 2u);
    EXPECT_EQ(p.orientations[0], PageOrientation::Landscape);
    // The sheet turns the page to landscape for itself and puts it back to portrait afterwards.
    EXPECT_EQ(p.orientations[1], PageOrientation::Portrait);
    EXPECT_EQ(p.textOps().front().size, 11);
    // Centred: the spare width halved is the left margin.
    EXPECT_EQ(p.originX(), std::trunc((15500 - 14520) / 2.0));
}

TEST_F(Printouts, IrregularRoundsAndRelays)
{
    // One table playing sets 1,3,4,5,7,1,2: rounds 2 and 5 do not follow on.
    const int order[] = {0, 1, 3, 4, 5, 7, 1, 2};
    MakeMovement(s, 1, 7, 7, 1, [&](int, int r) { return order[r]; });
    PrintMovementCommand(s, nullptr, roundNote, relays);
    EXPECT_TRUE(printed().texts().contains("Irregular board movement in rounds 2, 5 "));

    // Four tables sharing five sets: one set rests between tables 4 and 1.
    MakeMovement(s, 4, 5, 5, 2, Mitchell(5));
    PrintMovementCommand(s, nullptr, roundNote, relays);
    EXPECT_TRUE(printed().texts().contains("1 relay between tables 4 and 1"));
    // The relay count is indexed by the table from which the gap is counted, here table 4.
    EXPECT_EQ(relays[4], 1);

    // Most rounds irregular: no list and no relays.
    const int jumpy[] = {0, 1, 3, 5, 2, 4};
    MakeMovement(s, 1, 5, 5, 1, [&](int, int r) { return jumpy[r]; });
    PrintMovementCommand(s, nullptr, roundNote, relays);
    EXPECT_TRUE(printed().texts().contains("Boards move irregularly"));
}

TEST_F(Printouts, TeamsChangeRoundNote)
{
    MakeMovement(s, 4, 4, 4, 2, Mitchell(4));
    s.TeamsScoring = 2;
    s.MovementDesc = "Teams PIVOT";
    s.ChangeRounds[1] = 2;
    PrintMovementCommand(s, nullptr, roundNote, relays);
    // The note is both returned to the caller and printed on the sheet.
    EXPECT_EQ(roundNote, "Change partners");
    EXPECT_TRUE(printed().texts().contains("Change partners"));
}

TEST_F(Printouts, NoPlayedRoundPrintsNothing)
{
    MakeMovement(s, 3, 3, 3, 2, Mitchell(3));
    for (int r = 1; r <= 3; ++r)
        s.RoundNotPlayed(r) = 1;
    PrintMovementCommand(s, nullptr, roundNote, relays);
    EXPECT_EQ(app.prompter.lastText(), "You must have at least 1 round played");
    // The sheet command has already opened its print job when it finds no round to print, so the
    // job exists but is aborted with no text.
    EXPECT_TRUE(printed().aborted);
    EXPECT_TRUE(printed().texts().isEmpty());

    // The old message is the same text, so it has to be cleared to prove that the table cards give
    // it too.
    app.prompter.clear();
    int shown = app.printers.shown;
    PrintTableCards(s, nullptr);
    EXPECT_EQ(app.prompter.lastText(), "You must have at least 1 round played");
    EXPECT_EQ(app.printers.shown, shown);  // no printer dialog
}

TEST_F(Printouts, CancelledDialogPrintsNothing)
{
    MakeMovement(s, 3, 3, 3, 2, Mitchell(3));
    app.printers.cancel = true;
    PrintMovementCommand(s, nullptr, roundNote, relays);
    PrintTableCards(s, nullptr);
    // Cancelling leaves no job at all, not even an aborted one, and neither command gives a
    // message.
    EXPECT_TRUE(app.printers.finished.empty());
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

// Frames (line width 6) are the cards: their boxes tell where each card lies.
int CardsOnPage(const RecordingPrintSurface &p, int page)
{
    int lines = 0;
    for (const auto &op : p.ops)
        if (op.kind == RecordingPrintSurface::Op::Line && op.lineWidth == 6 && op.page == page)
            ++lines;
    // A frame is four lines, so 24 lines on a page mean 6 cards.
    return lines / 4;
}

TEST_F(Printouts, SixteenCardsAtSixAPage)
{
    MakeMovement(s, 16, 16, 4, 2, Mitchell(16));
    // Measure one card on a large page, then size a page for 2 x 3 cards.
    app.printers.width = 100000;
    app.printers.height = 100000;
    PrintTableCards(s, nullptr);
    double cardW = 0, cardH = 0;
    for (const auto &op : printed().ops)
        if (op.kind == RecordingPrintSurface::Op::Line && op.lineWidth == 6) {
            cardW = std::max(cardW, op.x - printed().ops.front().x);
            break;
        }
    (void)cardW;
    for (const auto &op : printed().ops)
        if (op.kind == RecordingPrintSurface::Op::Line && op.lineWidth == 6) {
            // The lowest edge of the frames, less the 200 above them, is taken as the height of a
            // card.
            cardH = std::max(cardH, std::max(op.y, op.y2) - 200);
        }
    ASSERT_GT(cardH, 0);
    app.printers.width = 11000;  // two cards across
    // The page height follows from the measured card: a height of 3000 gives 3 * 3400 - 200 + 10 =
    // 10010.
    app.printers.height = 3 * (cardH + 400) - 200 + 10;
    PrintTableCards(s, nullptr);
    auto &p = printed();
    EXPECT_EQ(p.pages(), 3);
    EXPECT_EQ(CardsOnPage(p, 1), 6);
    EXPECT_EQ(CardsOnPage(p, 2), 6);
    // Two full pages take 12 of the 16 cards.
    EXPECT_EQ(CardsOnPage(p, 3), 4);
    QStringList texts = p.texts();
    EXPECT_TRUE(texts.contains("Table 1"));
    EXPECT_TRUE(texts.contains("Table 16"));
    // The table count appears twice because the card puts it before a description that
    // MakeMovement already begins with it.
    EXPECT_TRUE(texts.contains("16 table 16 table Mitchell"));
}

TEST_F(Printouts, TeamsCardsWithPivotShowPartnerChanges)
{
    MakeMovement(s, 4, 4, 4, 2, Mitchell(4));
    s.TeamsScoring = 2;
    s.MovementDesc = "Teams of 8 Pivot";
    s.ChangeRounds[1] = 2;
    PrintTableCards(s, nullptr);
    QStringList texts = printed().texts();
    EXPECT_TRUE(texts.contains("go to"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith("EW 1 go to table "); }));
    // The plain move and the one with the partner change are separate texts, as startsWith would
    // not find the first inside the second.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString &t) { return t.startsWith("Change partners: EW 1 go to table "); }));

    // The change round is still set; with no Pivot in the description, the same round is announced
    // as a score break.
    s.MovementDesc = "Teams of 8";
    PrintTableCards(s, nullptr);
    texts = printed().texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith("Score break: EW 1"); }));
}

TEST_F(Printouts, CardLargerThanThePageSaysSo)
{
    MakeMovement(s, 3, 3, 3, 2, Mitchell(3));
    app.printers.width = 1000;
    PrintTableCards(s, nullptr);
    EXPECT_EQ(app.prompter.lastText(), "The page is too small for the table cards");
    // The size is found too small only after the job has begun, so the job is ended as aborted.
    EXPECT_TRUE(printed().aborted);
}

TEST_F(Printouts, RealPdfOutput)
{
    MakeMovement(s, 5, 5, 5, 3, Mitchell(5));
    // The folder and both files are deleted when dir goes out of scope, so the text is read within
    // this test.
    QTemporaryDir dir;
    QString sheetPdf = dir.path() + "/sheet.pdf";
    QString cardsPdf = dir.path() + "/cards.pdf";
    PdfPrinterService sheetService(sheetPdf);
    App().printers = &sheetService;
    PrintMovementCommand(s, nullptr, roundNote, relays);
    PdfPrinterService cardService(cardsPdf);
    App().printers = &cardService;
    PrintTableCards(s, nullptr);
    // The two services are local to this test, so the global pointer goes back to the fixture's
    // recorder before they are destroyed.
    App().printers = &app.printers;
    auto text = [](const QString &pdf) {
        QProcess p;
        // The final "-" sends the text to standard output. If the tool cannot be run the result is
        // empty and the checks below fail.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString sheet = text(sheetPdf);
    EXPECT_TRUE(sheet.contains("5 table Mitchell")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Table number"));
    EXPECT_TRUE(sheet.contains("A:1-3 B:4-6 C:7-9 D:10-12 E:13-15"));
    QString cards = text(cardsPdf);
    EXPECT_TRUE(cards.contains("Table 1")) << cards.toStdString();
    EXPECT_TRUE(cards.contains("Table 5"));
    EXPECT_TRUE(cards.contains("Round"));
}

}  // namespace
