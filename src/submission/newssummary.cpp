/*
 * Builds a week's newspaper summary as text and, when a layout is given, prints the same rows on
 * the way. BuildNewsSummary hands over to SummaryBuilder, whose run walks the seven days, loads
 * each results file into the caller's SessionState and passes each section to section. That method
 * filters by time of day, recalculates, ranks teams if need be and lists the top places through
 * NewsPairName. The caller's session state is overwritten throughout, and the table of news days
 * must already be loaded. EmailSummary is a separate step that takes the finished text.
 */
#include "submission/newssummary.h"

#include "core/appcontext.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/calculate.h"
#include "engine/pairnames.h"
#include "engine/ranking.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "platform/printlayout.h"
#include "submission/newsdays.h"
#include "submission/usebiowriters.h"

#include <QDateTime>
#include <QFileInfo>

QDate DefaultWeekEnding(const QDate &today)
{
    // Weekdays count from 1 for Sunday, so 6 is Friday. Wednesday is 4 and moves on 2 days;
    // Tuesday is 3, becomes 10 and goes back 4 days to last Friday.
    int n = WeekdayFromSunday(today);
    if (n < 4)
        n += 7;
    return today.addDays(6 - n);
}

QString WeekLine(const QDate &weekEnding)
{
    return "Results for week ending " + FormatDate(weekEnding, QStringLiteral("dddd mmmm d, yyyy"));
}

int GetMemb(const MembersTable &members, const QString &name)
{
    // Row 0 is not used, which leaves 0 free to mean no match. If two members share a display
    // name, the lower row is given.
    for (int row = 1; row <= members.NumMembers && row < members.MemberNames.size(); ++row)
        if (members.MemberNames[row] == name)
            return row;
    return 0;
}

QString NewsPairName(const SessionState &s, int pair, const NewsOptions &options, const MembersTable &members)
{
    if (!options.custom)
        return GetPairName(s, pair, QStringLiteral(" & "));
    QString text;
    // The two partners' names are NumPairs rows apart: with 12 pairs, pair 3 has rows 3 and 15.
    for (const int row : {pair, pair + s.NumPairs}) {
        const QString name = s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText() : QString();
        const int m = GetMemb(members, name);
        // A player not in the members table is listed under the name held in the session. Every
        // piece ends with a space, so the finished text does too.
        if (m == 0) {
            text += name + " ";
        } else {
            const QString first = members.cell(2, m);
            const QString parts[4] = {members.cell(1, m), first.left(1) + ".", first, members.cell(3, m)};
            for (int i = 0; i < 4; ++i)
                if (options.parts[i])
                    text += parts[i] + " ";
        }
        if (row == pair)
            text += QStringLiteral("and ");
    }
    return text;
}

int PlacesToList(int pairsToList, int numPairs, int winners)
{
    int n = pairsToList;
    // The third is rounded up and then halved, again rounding up, when there are two winners: 14
    // pairs give 16 / 3 = 5 places, and 3 for each direction.
    if (n == 0)
        n = (numPairs + 2) / 3;
    if (winners == 2)
        n = (n + 1) / 2;
    // A count below 1 becomes 100, a cut-off high enough to let the whole of an ordinary field
    // through.
    if (n < 1)
        n = 100;
    return n;
}

int NewsSessionTime(const SessionState &s, const QString &resultsFile)
{
    if (s.SessionTime == 1)
        return 1;
    // A file saved on another day says nothing about when play took place, so the session counts
    // as evening, as does one saved at 17:00 or later.
    const QDateTime saved = QFileInfo(resultsFile).lastModified();
    if (saved.isValid() && saved.date() == s.SessionDate && saved.time() < QTime(17, 0))
        return 1;
    return 2;
}

namespace {

// The leading place number of a place text ("  3rd=" -> 3).
int PlaceNumber(const QString &place) { return static_cast<int>(Val(place)); }

class SummaryBuilder {
public:
    SummaryBuilder(SessionState &s, const NewsOptions &o, PrintLayout *layout,
                   const std::function<void(const QString &)> &progress)
        : s_(s), o_(o), L_(layout), progress_(progress)
    {
    }

    QString run()
    {
        const QString club = Options().ClubName;
        const QString week = WeekLine(o_.WeekEnding);
        if (L_)
            printTitles(club, week);
        text_ = club + "\r\n" + week + "\r\n";
        s_.NumSessions = 1;
        // Both ends are included: a week ending on Friday the 10th starts on Saturday the 4th.
        for (QDate d = o_.WeekEnding.addDays(-6); d <= o_.WeekEnding; d = d.addDays(1)) {
            // A day passes if either of its flags is 1. Which session was played is known only
            // after loading, so section checks the exact flag later.
            if (!NewsDayIncluded(d))
                continue;
            s_.CurSession = 1;
            s_.CurSection = 1;
            BuildResultsFileName(s_, s_.SessFileStem, s_.SessFileExt, d);
            if (!QFileInfo::exists(ResultsFilePath(s_)))
                continue;
            // This first load is there to learn how many sections the session has; the loop below
            // loads each section's own file before using it.
            if (!LoadResultsFile(s_))
                continue;
            for (int c = 0; c <= s_.NumSections; ++c) {
                s_.CurSection = c;
                BuildResultsFileName(s_, s_.SessFileStem, s_.SessFileExt, d);
                const QString file = ResultsFilePath(s_);
                if (!QFileInfo::exists(file))
                    continue;
                if (!LoadResultsFile(s_))
                    continue;
                // The section number is set again after the load, so the code that follows works
                // on c whatever the load left there.
                s_.CurSection = c;
                section(c, file);
            }
        }
        if (L_)
            L_->EndDoc();
        progress_(QStringLiteral("All Done"));
        return text_;
    }

private:
    void printTitles(const QString &club, const QString &week)
    {
        PrintSurface *p = L_->printer();
        p->setOrigin(0, 0);
        p->CurrentX = 0;
        p->CurrentY = 0;
        p->setFontName(QStringLiteral("Arial"));
        p->setFontSize(14);
        p->setBold(true);
        const double width = p->pageWidth();
        L_->PrintCentredAcross(width, 0.0, club.toUpper());
        L_->PrintAt(std::nullopt, std::nullopt, QString());
        L_->PrintCentredAcross(width, std::nullopt, week);
        L_->PrintAt(std::nullopt, std::nullopt, QString());
        p->setFontSize(12);
        // The columns and line height are measured after the change to 12 point, because the rows
        // are printed at that size. The origin moves right only after the titles, which are
        // centred on the full page width.
        w3_ = p->textWidth(QStringLiteral("AAA"));
        w8_ = p->textWidth(QStringLiteral("AAAAAAAA"));
        h_ = p->textHeight(QStringLiteral("A"));
        p->setOrigin(2 * w3_, 0);
        p->setBold(false);
    }

    QString description(int c) const
    {
        QString d = "\n" + FormatDate(s_.SessionDate, QStringLiteral("dd/mm/yy")) + " " + s_.SessionTitle;
        if (s_.NumSections > 1)
            d += "\n" + SectionTitle(sectionName(c)) + ".";
        d += "\n" + QString::number(s_.Winners) + " winners";
        d += "\n" + QString::number(s_.NumTables) + " tables";
        d += "\n" + QString::number(s_.NumPairs) + " pairs";
        d += "\n" + s_.ScoreMethod + " scoring";
        if (s_.Phantom > 0)
            d += "\n" + QString::number(s_.Phantom) + " sits out";
        return d;
    }

    QString sectionName(int c) const
    {
        // SectionName is read only for indexes 0 to 26; beyond that, or where the name is blank,
        // the section's number serves as its name.
        const QString n = c >= 0 && c < 27 ? s_.SectionName[c] : QString();
        return n.isEmpty() ? QString::number(c) : n;
    }

    void section(int c, const QString &file)
    {
        const int time = NewsSessionTime(s_, file);
        // Only the sessions of the chosen time of day of their weekday.
        if (TheNewsDays().NewsDays[time][WeekdayFromSunday(s_.SessionDate)] != 1)
            return;
        const QString desc = description(c);
        progress_("Getting results for :" + desc);
        // A lock file marks the session as protected even if the loaded state did not. The mark is
        // cleared again below, so it does not linger in the shared state after this session has
        // been left out.
        if (QFileInfo::exists(SessionLockFilePath(s_)))
            s_.PasswordLock = 2;
        if (s_.PasswordLock == 2) {
            App().prompter->message("The following is password protected so will be excluded\n" + desc);
            s_.FileReadError = -1;
            s_.PasswordLock = 0;
            return;
        }
        if (s_.NumSections > 1 &&
            App().prompter->message("There is more than one section. Do you want to print results for " + desc,
                                    Buttons::YesNo) == Answer::No)
            return;
        // CalcPrompts is 0 for this one call and is put back to -1 before the result is looked at,
        // so the early return cannot leave it at 0.
        s_.CalcPrompts = 0;
        CalculateSession(s_, 0);
        s_.CalcPrompts = -1;
        if (s_.CalcOK != -1)
            return;

        // Teams are ranked here: the first pairs in the North-South list and
        // the second pairs in the East-West list, both in the teams' order.
        std::vector<int> listed;  // the pair shown at each ranked entry
        bool teams = s_.TeamsScoring > 0;
        if (teams) {
            const UsebioTeams t = BuildUsebioTeams(s_);
            // With no teams to rank, the session is listed from its ordinary pair results.
            if (t.teams == 0) {
                teams = false;
            } else {
                for (int i = 1; i <= t.teams; ++i)
                    s_.PairAdjValue(i) = float(t.figure[i][0]);
                // Each team appears in both lists, so the ranking is made once for NumTables
                // entries and copied to the second half. With 10 tables, entry 13 gets the place
                // of entry 3, and order slot 11 holds the number in slot 1 plus 10. These numbers
                // are ranking entries, not pairs; teamPairs_ turns them into the pairs to name.
                s_.Winners = 2;
                RankScores(1, s_.NumTables, s_.PairAdjValue, s_.PairOrder, s_.PairPosition, 1);
                for (int i = 1; i <= s_.NumTables; ++i) {
                    s_.PairPosition(i + s_.NumTables) = s_.PairPosition(i);
                    s_.PairOrder(i + s_.NumTables) = s_.PairOrder(i) + s_.NumTables;
                }
                teamPairs_.assign(s_.NumPairs + 1, 0);
                for (int i = 1; i <= s_.NumTables; ++i) {
                    teamPairs_[i] = t.firstPair[i];
                    teamPairs_[i + s_.NumTables] = t.secondPair[i];
                }
            }
        }

        QString heading = FormatDate(s_.SessionDate, QStringLiteral("dddd")) +
                          (time == 1 ? QStringLiteral(" afternoon") : QStringLiteral(" evening"));
        if (s_.NumSections > 1)
            heading += " - " + SectionTitle(sectionName(c));
        if (L_) {
            L_->printer()->setBold(true);
            L_->PrintAt(0.0, std::nullopt, heading);
            L_->printer()->setBold(false);
        }
        text_ += "\r\n" + heading + "\r\n";

        const MembersTable &members = TheMembers();
        for (int r = 1; r <= s_.Winners; ++r) {
            const int n = PlacesToList(o_.PairsToList, s_.NumPairs, s_.Winners);
            QString label;
            if (s_.Winners == 2) {
                label = r == 1 ? QStringLiteral("NS") : QStringLiteral("EW");
                text_ += label;
            }
            for (int k = 1; k <= s_.NumPairs / s_.Winners; ++k) {
                // The second direction starts halfway through the order: with 20 pairs and two
                // winners, r = 2 and k = 1 give slot 11.
                const int at = (r - 1) * s_.NumPairs / 2 + k;
                if (!s_.PairOrder.inRange(at))
                    break;
                const int p = s_.PairOrder(at);
                // The order runs by place, so the list can stop at the first pair beyond the
                // limit. The place number is compared, not the rows counted, so with a limit of 4
                // two pairs tied for 4th are both listed.
                if (!s_.PairPosition.inRange(p) || PlaceNumber(s_.PairPosition(p)) > n || p == s_.Phantom)
                    break;
                const int shown = teams && p < int(teamPairs_.size()) ? teamPairs_[p] : p;
                const QString names = NewsPairName(s_, shown, o_, members);
                if (L_)
                    printRow(label, s_.PairPosition(p), names);
                // The direction label is printed beside the first row only; the text received it
                // once, before the rows.
                label.clear();
                text_ += s_.PairPosition(p) + names + "\r\n";
            }
        }
        if (L_)
            L_->PrintAt(std::nullopt, std::nullopt, QString());
    }

    void printRow(const QString &label, const QString &position, const QString &names)
    {
        PrintSurface *p = L_->printer();
        // A new page starts unless more than two line heights are left, so a row is not split at
        // the foot of the page.
        if (p->CurrentY + 2 * h_ >= p->pageHeight()) {
            p->newPage();
            p->CurrentY = 0;
        }
        const double y = p->CurrentY;
        if (!label.isEmpty()) {
            p->CurrentX = 0;
            p->CurrentY = y;
            p->print(label, false);
        }
        // The height is set back to y before each piece, which keeps label, place and names on one
        // line.
        p->CurrentY = y;
        p->CurrentX = w3_;
        p->print(position, false);
        L_->PrintAt(w8_, y, names);
    }

    SessionState &s_;
    const NewsOptions &o_;
    // Null means text only, so every use is behind a test or in a method called after one.
    PrintLayout *L_;
    std::function<void(const QString &)> progress_;
    QString text_;
    double w3_ = 0, w8_ = 0, h_ = 0;
    // Indexed by ranking entry from 1, with 0 unused. It keeps the last teams session's pairs, so
    // it may be read only while section's teams flag is true.
    std::vector<int> teamPairs_;
};

}  // namespace

QString BuildNewsSummary(SessionState &s, const NewsOptions &options, PrintLayout *layout,
                         const std::function<void(const QString &)> &progress)
{
    // An empty std::function would throw when called, so a function that does nothing takes its
    // place.
    return SummaryBuilder(s, options, layout, progress ? progress : [](const QString &) {}).run();
}

void EmailSummary(const QString &summaryText, const QString &key)
{
    Prompter &ask = *App().prompter;
    const QString saved = GetSetting(AppName(), QStringLiteral("Web"), key, QString());
    const auto answer = ask.input(QStringLiteral("Enter email address or name from your address book"),
                                  QStringLiteral("Email address for newspaper"), saved);
    // Cancelling and leaving the box empty both end here, with the saved address unchanged.
    if (!answer || answer->isEmpty())
        return;
    // The address is saved before the mail program is tried, so it is offered again next time even
    // if composing fails.
    if (*answer != saved)
        SaveSetting(AppName(), QStringLiteral("Web"), key, *answer);
    if (!App().outside->composeMail({*answer}, false, Options().ClubName + " results", summaryText)) {
        ask.message(QStringLiteral("Cannot email using your e-mail program\r\n"
                                   "Try selecting Microsoft Outlook by clicking on Options from Talvidor main menu"));
        return;
    }
    ask.message(QStringLiteral("Email complete"));
}
