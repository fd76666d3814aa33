// The hand-record services installed for the subsystems that call them.
#include "hands/ui/handshooks.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/enginehooks.h"
#include "engine/sessionstate.h"
#include "hands/boardtricks.h"
#include "hands/handrecords.h"
#include "hands/suspiciousreport.h"
#include "hands/ui/choosehandfile.h"
#include "hands/ui/printhandswindow.h"
#include "setup/setuphooks.h"
#include "terminals/terminalshooks.h"
#include "traveller/travellerhooks.h"

#include <QApplication>

// Connects the hand-record code to the hook objects through which the engine, the set-up, the
// traveller and the terminals call it. InstallHandsHooks fills those hooks with small adapters
// that turn loaded flags, missing records and optional figures into plain values, and it has to
// run before a hook is called. Most adapters work on the session they are passed; the print
// command takes the application's current session and ends here, where unloaded hands lead to a
// message instead of the window.
void ShowPrintHandRecords(QWidget *parent, SessionState &s)
{
    if (s.HandsLoaded == 0) {
        if (App().prompter)
            App().prompter->message(QStringLiteral("Please select the hand records first"));
        return;
    }
    PrintHandsWindow window(s, parent);
    window.exec();
}

void InstallHandsHooks()
{
    TheEngineHooks().openHandRecords = [](SessionState &s) { OpenHandRecords(s, s.HandFile); };
    TheEngineHooks().suspiciousScores = [](SessionState &s) { ReportSuspiciousScores(s); };
    // This hook passes no parent widget, so the window active at the time of the call is used.
    TheSetupHooks().offerPreDealtHands = [](SessionState &s) { OfferPreDealtHands(s, QApplication::activeWindow()); };
    TheTravellerHooks().checkBoardTricks = [](SessionState &s, int board, std::vector<std::array<int, 2>> &diffs) {
        const BoardTricks t = CheckBoardTricks(s, board);
        diffs.assign(t.rowTricks.size(), {0, 0});
        // diffs is as long as rowTricks, so both share the same row index. A missing difference
        // becomes 0 and looks the same as no difference.
        for (std::size_t r = 0; r < t.rowTricks.size(); ++r)
            diffs[r] = {t.rowDiffs[0][r].value_or(0), t.rowDiffs[1][r].value_or(0)};
        return t.suspicious;
    };
    // The traveller's hand panel and its "Dealt hands" menu.
    TheTravellerHooks().boardHand = [](const SessionState &s, int board) -> std::optional<BoardHand> {
        const DealRecord *rec = HandRecordOf(s, board);
        // A record without a deal is treated like no record at all.
        if (!rec || rec->Deal.isEmpty())
            return std::nullopt;
        BoardHand hand;
        hand.deal = rec->Deal;
        for (std::size_t p = 0; p < 4; ++p)
            for (std::size_t st = 0; st < 5; ++st)
                hand.tricks[p][st] = rec->DDTricks[p][st];
        return hand;
    };
    TheTravellerHooks().doubleDummyLoaded = [](const SessionState &s) { return s.DDLoaded == -1; };
    TheTravellerHooks().chooseHandRecordFile = [](QWidget *parent, SessionState &s) {
        ChooseHandRecordFile(parent, s);
    };
    TheTravellerHooks().printHandRecords = [](QWidget *parent) {
        if (App().session)
            ShowPrintHandRecords(parent, *App().session);
    };
    TheTerminalsHooks().sectionDeals = [](const SessionState &s) {
        std::vector<QString> deals;
        if (s.HandsLoaded == 0)
            return deals;
        deals.reserve(s.Hands.size());
        // Empty deals are kept, so a position in the result equals the position in Hands.
        for (const DealRecord &r : s.Hands)
            deals.push_back(r.Deal);
        return deals;
    };
}
