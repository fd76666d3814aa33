// Phantom and withdrawn pairs.
#include "names/phantompair.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/calculate.h"
#include "engine/pairnames.h"
#include "engine/sessionstate.h"
#include "names/nameshooks.h"
#include "traveller/travelupdate.h"

#include <cstdlib>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Answer Ask(const QString &text, Buttons buttons, Icon icon = Icon::None)
{
    // With no prompter the answer is the agreeing one, Yes or OK, so the callers carry on as if
    // the user had consented.
    Prompter *p = App().prompter;
    return p ? p->message(text, buttons, icon) : (buttons == Buttons::YesNo ? Answer::Yes : Answer::OK);
}

void Tell(const QString &text, Icon icon = Icon::None)
{
    if (Prompter *p = App().prompter)
        p->message(text, Buttons::OK, icon);
}

bool RowHasResult(const SessionState &s, int b, int r)
{
    // Entry 1 alone decides whether the row counts as having a result.
    return s.TravScore.inRange(b, r, 1) && HasResult(s.TravScore(b, r, 1));
}

bool RowHasPair(const SessionState &s, int b, int r, int pair)
{
    // Pair numbers can be stored with a minus sign, so the sign is dropped before comparing.
    // Checking index 2 of the row covers index 1 as well.
    return s.TravPairs.inRange(b, r, 2) &&
           (std::abs(s.TravPairs(b, r, 1)) == pair || std::abs(s.TravPairs(b, r, 2)) == pair);
}

QString PlayerName(const SessionState &s, int row)
{
    return s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText() : QString();
}

}  // namespace

int TerminalUpdateRound(const SessionState &s, bool *scoresExist)
{
    int highest = 0;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (RowHasResult(s, b, r) && s.TravPairs.inRange(b, r, 0))
                highest = qMax(highest, s.TravPairs(b, r, 0));
    // scoresExist tells apart the two ways to get a low answer: 1 is returned when there is no
    // result at all, while a single result in round 1 already gives 2.
    if (scoresExist)
        *scoresExist = highest > 0;
    return highest > 0 ? highest + 1 : 1;
}

bool PairHasScores(const SessionState &s, int pair)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (RowHasPair(s, b, r, pair) && RowHasResult(s, b, r))
                return true;
    return false;
}

// Works in three steps: the terminal questions, the decision on the new phantom, then the names
// and the terminal update. Every early return comes before Phantom or a name is altered. On such a
// return newPhantom is still 0 even if a phantom exists, so callers must look at `changed` first.
PhantomChange ChangePhantomPair(SessionState &s, int pair, bool rowHasNames, const NamesHooks &hooks)
{
    PhantomChange change;
    change.oldPhantom = s.Phantom;
    // Cleared at the start so that a request left from before cannot trigger the terminal update
    // at the end.
    s.BMUpdate = 0;
    if (hooks.isControlSoftwareRunning && hooks.isControlSoftwareRunning()) {
        const QString word = Options().terminalWord();
        if (Ask(QStringLiteral("Do you want to change the phantom pair and update the ") + word +
                    QStringLiteral("s with these changes?") + kCrLf + kCrLf +
                    QStringLiteral("If so, please ask the players not to enter any results into the "
                                   "Bridgemates at this stage"),
                Buttons::YesNo) != Answer::Yes)
            return change;
        bool scoresExist = false;
        s.BMUpdateFromRound = TerminalUpdateRound(s, &scoresExist);
        QString text = QStringLiteral("The ") + word + QStringLiteral("s will be updated from round ") +
                       QString::number(s.BMUpdateFromRound);
        // The extra advice is for going from no phantom to one, when results already exist and a
        // table loses a pair. Moving or lifting a phantom does not show it.
        if (s.Phantom == 0 && scoresExist)
            text += kCrLf + kCrLf +
                    QStringLiteral("You might need to enter NOT PLAYED on the table where there is now a missing pair");
        if (Ask(text, Buttons::OKCancel) != Answer::OK)
            return change;
        // Set only after both questions were agreed to; the last step of this method depends on
        // it.
        s.BMUpdate = -1;
    }

    // Choosing the present phantom again makes it an ordinary pair. This needs no check of names
    // or scores; only making a pair the phantom does.
    if (s.Phantom != 0 && pair == s.Phantom) {
        s.Phantom = 0;
    } else {
        QString refusal;
        if (rowHasNames) {
            refusal = QStringLiteral("There are already names entered for this pair so you cannot make this a phantom pair");
        } else if (PairHasScores(s, pair)) {
            QString side;
            int number = pair;
            // With two winners the East/West pairs follow the North/South ones and are shown
            // numbered from 1: with 7 tables, pair 9 is "East/West 2".
            if (s.Winners == 2) {
                side = pair > s.NumTables ? QStringLiteral("East/West ") : QStringLiteral("North/South ");
                if (pair > s.NumTables)
                    number = pair - s.NumTables;
            }
            refusal = QStringLiteral("There are already scores for pair ") + side + QString::number(number) +
                      QLatin1Char('\n') + QStringLiteral("You must delete these first.");
        }
        if (!refusal.isEmpty()) {
            Tell(refusal, Icon::Warning);
            // The terminals were to be told of a change that has not happened.
            if (s.BMUpdate != 0) {
                s.BMUpdate = 0;
                Tell(QStringLiteral("The phantom pair has not been changed, so the ") + Options().terminalWord() +
                     QStringLiteral("s will not be updated"));
            }
            return change;
        }
        s.Phantom = pair;
    }

    // oldPhantom is never the current phantom here: choosing the same pair has set Phantom to 0,
    // and any other choice has replaced it.
    if (change.oldPhantom != 0 && s.PlayerNames.inRange(change.oldPhantom, 1))
        s.PlayerNames(change.oldPhantom, 1) = QString();
    // Player 2's row lies NumPairs further on, so if that row is in range player 1's is too.
    if (s.Phantom != 0 && s.PlayerNames.inRange(s.Phantom + s.NumPairs, 1)) {
        s.PlayerNames(s.Phantom, 1) = QString();
        s.PlayerNames(s.Phantom + s.NumPairs, 1) = QString();
    }
    change.changed = true;
    change.newPhantom = s.Phantom;

    if (s.BMUpdate != 0) {
        // The hook is called with every round set to the full BoardsPerRound, entry 0 included, so
        // this must be done before the call.
        s.RoundBoards.redim(qMax(0, s.NumRounds));
        for (int r = 0; r <= s.NumRounds; ++r)
            s.RoundBoards(r) = s.BoardsPerRound;
        if (hooks.updateRoundData)
            hooks.updateRoundData(s);
        Tell(QStringLiteral("Players may now continue to enter results"));
    }
    return change;
}

// Changes only the travellers in memory. Nothing is saved here, and PairBoardsPlayed still holds
// the figures from before the removal, so the caller has to recalculate and save.
bool WithdrawPair(SessionState &s, int pair)
{
    const int number = (s.Winners == 2 && pair > s.NumTables) ? pair - s.NumTables : pair;
    int rounds = 0;
    // Rounds marked as not played do not count towards the boards in play. A round outside the
    // range of RoundNotPlayed counts as played.
    for (int r = 1; r <= s.NumRounds; ++r)
        if (!s.RoundNotPlayed.inRange(r) || s.RoundNotPlayed(r) == 0)
            ++rounds;
    const int boardsInPlay = s.BoardsPerRound * rounds;

    // The calculation brings PairBoardsPlayed up to date with the travellers before it is read.
    // Prompts are off while it runs, and CalcPrompts is then set to -1 whatever it held before.
    s.CalcPrompts = 0;
    CalculateSession(s);
    s.CalcPrompts = -1;

    const int played = s.PairBoardsPlayed.inRange(pair) ? s.PairBoardsPlayed(pair) : 0;
    if (played <= 0) {
        Tell(QStringLiteral("There are no results for this pair - nothing to do"));
        return false;
    }
    // With 3 boards a round and 7 of 8 rounds played, 21 boards are in play: a pair with 11 boards
    // brings up the question, one with 10 does not.
    if (played > boardsInPlay / 2.0) {
        const QString text = GetPairName(s, pair, QStringLiteral(" & ")) +
                             QStringLiteral(" have played more than half the boards") + kCrLf + kCrLf +
                             QStringLiteral("It is normal to retain their scores.") + kCrLf +
                             QStringLiteral("Any contestant required to 'sit out' as a result of the "
                                            "withdrawal receives Ave+.") +
                             kCrLf + kCrLf + QStringLiteral("Do you still want to proceed?");
        if (Ask(text, Buttons::YesNo) != Answer::Yes)
            return false;
    }
    const QString confirm = QStringLiteral("Please confirm that you wish to remove the scores for pair ") +
                            QString::number(number) + kCrLf + QStringLiteral(" - ") + PlayerName(s, pair) +
                            QStringLiteral(" & ") + PlayerName(s, pair + s.NumPairs);
    // Asked even when the question above was answered Yes, so nothing is removed without this
    // confirmation.
    if (Ask(confirm, Buttons::YesNo) != Answer::Yes)
        return false;

    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // The whole row is emptied, both scores and the four texts, so the opponents lose the
            // result on this board as well.
            if (!RowHasPair(s, b, r, pair))
                continue;
            // No result, as the traveller leaves a row whose result is deleted.
            s.TravScore(b, r, 1) = Value::null();
            s.TravScore(b, r, 2) = Value::null();
            for (int f = 0; f <= 3; ++f)
                s.TravText(b, r, f).clear();
        }
    return true;
}
