// A 7-table Mitchell session set up with terminals, its terminals database
// created and filled, and helpers to write rows as the tables would.
#pragma once

#include "printqstring.h"
#include "engine/resultsfile.h"
#include "movements/movementfile.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "terminals/receiveresults.h"
#include "terminals/terminaloptions.h"
#include "terminals/terminalsdatabase.h"
#include "terminalsfixture.h"
#include "traveller/rowentry.h"
#include "traveller/travelupdate.h"

#include <QSqlRecord>
#include <ostream>

// A result the tables send for traveller row `row` of `board`.
struct SentResult {
    int board, row;
    QString dec, contract, result, lead;
};

// The same result typed at the keyboard into `typed` (a pass as "P"): the
// outcome of its contract, and in *text what was typed for it.
inline ContractOutcome TypeResult(SessionState &typed, const SentResult &r, QString *text)
{
    *text = r.contract == QLatin1String("PASS") ? QStringLiteral("P")
                                                : QString(r.contract).remove(' ') + r.result + r.dec.trimmed();
    const ContractOutcome c = ApplyContractText(typed, r.board, r.row, *text, false);
    if (!r.lead.isEmpty())
        ApplyLeadText(typed, r.board, r.row, r.lead);
    StoreRowResult(typed, r.board, r.row, c.ns, c.ew);
    return c;
}

class ReceiveTest : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        app.seed("movement");
        Options().TravOption = 2;
        TheEngineHooks().reloadMovementPairs = [](SessionState &st) { ReloadMovementPairs(st); };
        events.addlog = [this](const QString &line) { log << line; };
        events.afterResults = [this] { ++refreshes; };
    }
    // Sets the session up and makes its database.
    void setUpSession(const char *movement = "MITCH07.CTM")
    {
        s.SessionDate = QDate(2026, 12, 14);
        s.UseBridgemates = -1;
        ChooseMovement(s, movement, Options());
        app.prompter.answer(Answer::Yes);
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        app.prompter.clear();
        LoadBMOptions(t());
        t().BwsPath = s.SessFileStem + s.SessFileExt + ".bws";
        ASSERT_TRUE(CreateTerminalsDatabase(t().BwsPath));
        ASSERT_TRUE(FillTerminalsDatabase(s, t(), t().BwsPath));
        SelectSection(s, 1);
        ASSERT_TRUE(db.open(t().BwsPath));
    }
    TerminalState &t() { return Terminals(); }

    // The pairs of traveller row `row` of `board` as the tables give them.
    int ns(int board, int row) const { return s.TravPairs(board, row, 1); }
    int ew(int board, int row) const { return s.TravPairs(board, row, 2) - (s.Winners == 2 ? s.NumTables : 0); }

    qint64 add(int board, int row, const QString &dec, const QString &contract, const QString &result,
               const QString &lead = {}, const QString &remarks = {}, bool erased = false, int section = 1)
    {
        return addPairs(board, ns(board, row), ew(board, row), s.TravPairs(board, row, 0), dec, contract, result,
                        lead, remarks, erased, section);
    }
    qint64 addPairs(int board, int pairNS, int pairEW, int round, const QString &dec, const QString &contract,
                    const QString &result, const QString &lead = {}, const QString &remarks = {},
                    bool erased = false, int section = 1)
    {
        qint64 id = 0;
        EXPECT_TRUE(db.addRow("ReceivedData",
                              {{"Section", section}, {"Table", pairNS}, {"Round", round}, {"Board", board},
                               {"PairNS", pairNS}, {"PairEW", pairEW}, {"Declarer", 0}, {"NS/EW", dec},
                               {"Contract", contract}, {"Result", result}, {"LeadCard", lead},
                               {"Remarks", remarks}, {"Processed", 0}, {"Erased", erased ? -1 : 0}},
                              &id));
        return id;
    }
    int unmarked()
    {
        DbRows rows;
        EXPECT_TRUE(db.select("SELECT count(*) FROM ReceivedData WHERE Processed = FALSE", rows));
        return rows.first().value(0).toInt();
    }
    PassOutcome poll(bool readAll = false) { return rx.readReceivedData(s, t(), readAll, events); }

    TerminalsDb db;
    ResultReceiver rx;
    ReceiveEvents events;
    QStringList log;
    int refreshes = 0;
};
