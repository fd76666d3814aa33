/*
 * Works out handicaps from the stored results of past sessions and sets them out as text. A search
 * over the chosen dates sorts the session files into usable and unusable entries, whose text is
 * later parsed back into a date and section to find the file again. The calculation loads and
 * scores each used entry, gathers percentages by player or pair name, turns the averages into
 * handicaps and matches the names to members; the summary and report are made from that run. The
 * functions that read files share one scratch session, which each load resets, so anything needed
 * from an earlier file must be copied out first.
 */
#include "members/handicapcalc.h"

#include "core/appcontext.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "core/utilities.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/ranking.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "engine/sessionstate.h"
#include "members/handicapsettings.h"
#include "members/membersfile.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QString LF = QStringLiteral("\n");

// Besides returning the path, this changes the scratch session: section, session numbers, file
// stem and extension are set for the file asked for. Section 0 stands for the file that combines
// all sections.
QString FilePath(SessionState &past, const QDate &date, int section)
{
    past.CurSection = section;
    past.CurSession = 1;
    past.NumSessions = 1;
    BuildResultsFileName(past, past.SessFileStem, past.SessFileExt, date);
    return ResultsFilePath(past);
}

// ParsePastEntry reads this text back, so the two must change together: the date up to the first
// hyphen, then "combined" or "Section" and a number. With the year first, entries sorted as text
// are also in date order.
QString EntryText(const SessionState &past, const QDate &date, int section)
{
    QString t = date.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" - ") + DayName(date.dayOfWeek()) +
                (past.SessionTime == 1 ? QStringLiteral(" afternoon") : QStringLiteral(" evening"));
    if (past.NumSections > 1) {
        if (section == 0)
            t += QStringLiteral(" : ") + QString::number(past.NumSections) + QStringLiteral(" sections combined");
        else
            t += QStringLiteral(" : Section ") + QString::number(section) + QStringLiteral(" (") +
                 past.SectionName[section] + QLatin1Char(')');
    }
    return t;
}

// A value printed by PadNumber: empty gives blanks, a text that is no number
// stands as it is.
QString PadValue(const Value &v, int width, int decimals)
{
    if (v.isEmpty() || v.isNull() || (v.isText() && v.toText().isEmpty()))
        return QString(width, QLatin1Char(' '));
    if (v.isText() && !IsNumericText(v.toText()))
        return PadText(v.toText(), width);
    return PadNumber(v.toDouble(), width, decimals);
}

// Puts the text at print column `column` (counted from 1).
void At(QString &line, int column, const QString &text)
{
    // A line of 4 characters gets 2 spaces before text for column 7. Text that already reaches
    // past the column is not cut; the new text simply follows it.
    if (line.size() < column - 1)
        line += QString(column - 1 - line.size(), QLatin1Char(' '));
    line += text;
}

}  // namespace

// RankScores orders them highest first: read from the last place.
QList<int> ByMemberNumber(const QList<HandiResult> &list)
{
    // The result holds positions in the list, not member numbers. Members 12, 5 and 30 are ranked
    // 30, 12, 5, and reading from the last place gives positions 1, 0, 2. The ranking arrays count
    // from 1, hence the extra entry and the subtraction.
    const int n = int(list.size());
    std::vector<float> scores(n + 1);
    for (int i = 0; i < n; ++i)
        scores[i + 1] = float(list[i].Memb1);
    std::vector<int> order(n + 1);
    std::vector<QString> places(n + 1);
    QList<int> out;
    if (n == 0)
        return out;
    RankScores(1, n, scores, order, places, 0);
    for (int k = n; k >= 1; --k)
        out << order[k] - 1;
    return out;
}

// Trims the ends and reduces each run of white space to one space, so that names typed with
// different spacing still match. Player and member names must both pass through here.
QString CleanName(const QString &text)
{
    return text.simplified();
}

PastEntry ParsePastEntry(const QString &entry)
{
    PastEntry e;
    // The date is written with slashes, so the first hyphen is the one that follows it.
    e.date = QDate::fromString(entry.section(QLatin1Char('-'), 0, 0).trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (entry.contains(QStringLiteral("combined")))
        e.section = 0;
    // Skips the 7 letters of "Section" and a space, so "Section 12 (Blue)" gives 12. This comes
    // after the test for "combined" so that a section with that word in its name still gets its
    // own number. "sections combined" does not match, because case counts.
    const int p = int(entry.indexOf(QStringLiteral("Section")));
    if (p >= 0)
        e.section = int(Val(entry.mid(p + 8)));
    return e;
}

PastLoad LoadPastSession(SessionState &past, const QDate &date, int section)
{
    // Each file starts from an empty state: a file without a movement is read
    // only up to its counts and must not inherit the last session's travellers.
    past = SessionState();
    // The path is built after the reset, because FilePath stores the section and file name in the
    // session that was just emptied.
    const QString path = FilePath(past, date, section);
    past.CalcPrompts = 0;
    past.FileReadError = 0;
    past.PasswordLock = 0;
    if (!QFileInfo::exists(path))
        return PastLoad::Missing;
    const auto bytes = ReadWholeFile(path);
    if (!bytes || !ReadResultsFileBytes(past, *bytes)) {
        past.FileReadError = -1;
        return PastLoad::Unreadable;
    }
    // The time of day is taken from the file's extension: AFT is afternoon, anything else evening.
    past.SessionTime = past.SessFileExt.toUpper() == QLatin1String("AFT") ? 1 : 2;
    // Past sessions are scored as stored: no handicaps of the live session.
    past.Handicapped = 0;
    // The lock is tested after the file has been read, so a locked session still has its title and
    // counts for callers that show them.
    if (QFileInfo::exists(SessionLockFilePath(past))) {
        past.PasswordLock = 2;
        return PastLoad::Locked;
    }
    return PastLoad::Ok;
}

// Goes through the dates, both ends included, and returns two sorted lists. An invalid date, or a
// start after the end, gives empty lists.
PastSearch SearchPastSessions(const HandiSettings &h, SessionState &past)
{
    PastSearch out;
    const QDate start = HandiDate(h.HandiDateRange[0]);
    const QDate end = HandiDate(h.HandiDateRange[1]);
    if (!start.isValid() || !end.isValid())
        return out;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        const int wd = WeekdayFromSunday(d);
        // The files carry no time of day, so a day is looked at once.
        if (!h.HandiSessions[1][wd] && !h.HandiSessions[2][wd])
            continue;
        // The file of section 1 stands for the whole day: without it the day is passed over, even
        // if files of other sections exist.
        if (!QFileInfo::exists(FilePath(past, d, 1)))
            continue;
        QList<int> sections;
        // Section 1 is loaded first to learn how many sections the day had. Only an unreadable
        // file ends the day here, since a locked one has still given its counts.
        if (LoadPastSession(past, d, 1) == PastLoad::Unreadable) {
            out.notUsed << EntryText(past, d, 1);
            continue;
        }
        // Copied because the loads below reset the scratch session; both are put back after each
        // load for EntryText to use.
        const int numSections = past.NumSections;
        const auto names = past.SectionName;
        // When there is a combined file it stands for all the sections; listing them as well would
        // offer the same results twice.
        if (numSections >= 2 && QFileInfo::exists(FilePath(past, d, 0)))
            sections << 0;
        else
            for (int s = 1; s <= numSections; ++s)
                sections << s;
        for (int s : sections) {
            // A section with no file is left out of both lists.
            if (!QFileInfo::exists(FilePath(past, d, s)))
                continue;
            const PastLoad r = LoadPastSession(past, d, s);
            past.NumSections = numSections;
            for (int k = 1; k < int(names.size()); ++k)
                past.SectionName[k] = names[k];
            // An entry is usable only if its file loaded without a lock, is scored as "Pairs" and
            // could be calculated; the rest go to the other list.
            bool use = false;
            if (r == PastLoad::Ok && past.ScoreMethod == QLatin1String("Pairs")) {
                CalculateSession(past, 0);
                use = past.CalcOK == -1;
            }
            (use ? out.used : out.notUsed) << EntryText(past, d, s);
        }
    }
    out.used.sort();
    out.notUsed.sort();
    return out;
}

// Returns the lines describing one listed session. `found` may be null; when given, it tells only
// whether the file exists, so it stays true for a file that cannot be read.
QStringList PastSessionDetails(SessionState &past, const QString &entry, bool *found)
{
    const PastEntry e = ParsePastEntry(entry);
    if (found)
        *found = true;
    if (!e.date.isValid() || !QFileInfo::exists(FilePath(past, e.date, e.section))) {
        if (found)
            *found = false;
        // Without a file the only line is the weekday, or an empty one when the entry holds no
        // valid date.
        return {e.date.isValid() ? DayName(e.date.dayOfWeek()) : QString()};
    }
    int numSections = 1;
    // For any other entry the number of sections is taken from section 1's file and put back after
    // the second load, which resets it.
    if (e.section != 1) {
        LoadPastSession(past, e.date, 1);
        numSections = past.NumSections;
    }
    const PastLoad r = LoadPastSession(past, e.date, e.section);
    if (e.section != 1)
        past.NumSections = numSections;
    if (r == PastLoad::Unreadable)
        return {QStringLiteral("Error - cannot read the file for this session")};
    QStringList lines;
    lines << past.SessionTitle << FormatDate(past.SessionDate, QStringLiteral("dddd dd mmmm yyyy"));
    lines << (e.section >= 1 && past.NumSections > 1 ? QString::number(past.NumSections) + QStringLiteral(" sections")
                                                      : QString());
    if (e.section == 0)
        lines << QString::number(past.NumSections) + QStringLiteral(" sections combined")
              << QString::number(past.NumPairs) + QStringLiteral(" pairs");
    if (past.NumSets < 1) {
        lines << QStringLiteral("Movement not yet entered");
    } else {
        // With a phantom pair one table is only half filled, so 8 tables are shown as 7½; 0xBD is
        // the character ½.
        lines << (past.Phantom != 0 ? QString::number(past.NumTables - 1) + QChar(0xBD) : QString::number(past.NumTables)) +
                     QStringLiteral(" tables")
              << past.MovementDesc << QString::number(past.Winners) + QStringLiteral(" winner movement")
              << past.ScoreMethod + QStringLiteral(" scoring");
        if (r == PastLoad::Locked)
            lines << QStringLiteral("Password protected");
    }
    return lines;
}

// An empty text means the entry may be used. The conditions match those of SearchPastSessions, and
// the first that fails gives the reason: an invalid date reads as a missing file, and a lock is
// reported before the scoring method.
QString RefuseUsedEntry(SessionState &past, const QString &entry)
{
    const PastEntry e = ParsePastEntry(entry);
    const PastLoad r = e.date.isValid() ? LoadPastSession(past, e.date, e.section) : PastLoad::Missing;
    if (r == PastLoad::Missing || r == PastLoad::Unreadable)
        return QStringLiteral("Error - cannot read the file for this session");
    if (r == PastLoad::Locked)
        return QStringLiteral("Password protected file");
    if (past.ScoreMethod != QLatin1String("Pairs"))
        return QStringLiteral("This session is ") + past.ScoreMethod + QStringLiteral(" scoring");
    CalculateSession(past, 0);
    if (past.CalcOK != -1)
        return QStringLiteral("Scores have not been entered for this session");
    return QString();
}

QStringList HandicapCriteria(const HandiSettings &h)
{
    QStringList lines{QStringLiteral("Handicaps will be calculated for:")};
    const QString pattern = QStringLiteral("dddd d mmmm yyyy");
    lines << FormatDate(HandiDate(h.HandiDateRange[0]), pattern) + QStringLiteral(" to ") +
                 FormatDate(HandiDate(h.HandiDateRange[1]), pattern);
    // The first index is 1 for afternoon and 2 for evening. A time of day with no days chosen gets
    // no line.
    for (int t = 1; t <= 2; ++t) {
        QStringList days;
        // The settings count days from Sunday as 1, while DayName counts from Monday as 1, so 1
        // becomes 7 and 2 becomes 1.
        for (int d = 1; d <= 7; ++d)
            if (h.HandiSessions[t][d])
                days << DayName(d == 1 ? 7 : d - 1);
        if (days.isEmpty())
            continue;
        lines << (days.size() == 7 ? QStringLiteral("All") : days.join(QStringLiteral(", "))) +
                     (t == 1 ? QStringLiteral(" afternoon") : QStringLiteral(" evening")) + QStringLiteral(" sessions");
    }
    lines << QStringLiteral("Handicaps will be limited to the range ") + FormatGeneralNumber(h.HandiRange[0]) +
                 QStringLiteral(" to ") + FormatGeneralNumber(h.HandiRange[1]);
    lines << QStringLiteral("and rounded to the nearest ") + FormatGeneralNumber(h.HandiRound);
    lines << QStringLiteral("Players must have played in at least ") + FormatGeneralNumber(h.HandiMinCount) +
                 QStringLiteral(" session") + (h.HandiMinCount == 1 ? QString() : QStringLiteral("s"));
    return lines;
}

// Half the distance from 50 is multiplied by the factor, rounded and then limited. An average of
// 44 with factor 0.8 gives 3 × 0.8 = 2.4, which is 2 in whole units; an average of 56 gives -2.
float HandicapFromAverage(const HandiSettings &h, float average)
{
    const float half = (50.0f - average) / 2.0f;
    float v = static_cast<float>(RoundToUnit(double(static_cast<float>(h.HandiFactor * half)), h.HandiRound));
    // Limiting comes after rounding, so the result stays in the range even when a limit is not a
    // multiple of the rounding unit.
    if (v < h.HandiRange[0])
        v = static_cast<float>(h.HandiRange[0]);
    if (v > h.HandiRange[1])
        v = static_cast<float>(h.HandiRange[1]);
    return v;
}

// Runs in three stages: add up percentages by name, index the members by name, then make a
// handicap for each name that played often enough. Nothing is written to the members table; the
// results are only returned. `tell` may be empty.
HandicapRun CalculateHandicaps(const HandiSettings &h, const QStringList &used, const MembersTable &members,
                               SessionState &past, const std::function<void(const QString &)> &tell)
{
    HandicapRun run;
    const bool pairs = h.HandiBy != 0;
    QList<HandiResult> scores;
    QHash<QString, int> index;  // lower-cased name(s) -> entry of scores
    // Puts a pair's names in alphabetical order, so two players share one entry whichever of them
    // was entered first. When handicaps are by player the second name is empty.
    auto add = [&](QString n1, QString n2, float pct) {
        if (pairs && n2.toLower() < n1.toLower())
            std::swap(n1, n2);
        // Cleaned names contain no tab, so the separator keeps two different pairs from producing
        // the same key.
        const QString key = n1.toLower() + QLatin1Char('\t') + n2.toLower();
        auto it = index.constFind(key);
        int k = it == index.constEnd() ? -1 : it.value();
        if (k < 0) {
            k = int(scores.size());
            HandiResult r;
            r.Name1 = n1;
            r.Name2 = n2;
            scores << r;
            index.insert(key, k);
        }
        ++scores[k].Played;
        scores[k].ScoreSum += pct;
    };

    // A session's day is counted once: its combined file or its sections.
    QSet<QString> counted;
    for (const QString &entry : used) {
        const PastEntry e = ParsePastEntry(entry);
        const QString path = FilePath(past, e.date, e.section);
        // A file that has gone since the search is reported and skipped. The failures further down
        // end the whole run instead, since averages without that session would be misleading.
        if (!QFileInfo::exists(path)) {
            if (tell)
                tell(QStringLiteral("The file ") + path + QStringLiteral(" no longer exists"));
            continue;
        }
        // A combined file leaves the mark "/0" for its day and a single section leaves "/s" as
        // well as its own number. After section 2, section 3 of that day still counts, but a
        // second section 2 or the combined file does not; after the combined file no section does.
        const QString day = e.date.toString(Qt::ISODate);
        const QString key = day + QLatin1Char('/') + QString::number(e.section);
        if (counted.contains(key) || counted.contains(day + (e.section == 0 ? QStringLiteral("/s") : QStringLiteral("/0"))))
            continue;
        const PastLoad r = LoadPastSession(past, e.date, e.section);
        // A missing file is tested again because it can disappear between the check above and the
        // load. The run returned holds only the reason, so no partial results get out.
        if (r == PastLoad::Unreadable || r == PastLoad::Missing) {
            run.stopped = QStringLiteral("Error - cannot read the file for this session");
            return HandicapRun{{}, {}, {}, 0, run.stopped};
        }
        if (r == PastLoad::Locked) {
            run.stopped = QStringLiteral("Error - the file is password protected for this session");
            return HandicapRun{{}, {}, {}, 0, run.stopped};
        }
        CalculateSession(past, 0);
        if (past.CalcOK != -1) {
            run.stopped = QStringLiteral("Cannot get results for this session");
            return HandicapRun{{}, {}, {}, 0, run.stopped};
        }
        counted << key << day + (e.section == 0 ? QStringLiteral("/0") : QStringLiteral("/s"));
        for (int p = 1; p <= past.NumPairs; ++p) {
            // The phantom and pairs that played no board have no percentage.
            if (p == past.Phantom || past.PairBoardsPlayed(p) <= 0)
                continue;
            // A pair's second player is stored NumPairs places after the first: of 12 pairs, pair
            // 3 has players 3 and 15.
            const QString n1 = CleanName(past.PlayerNames(p, 1).toText());
            const QString n2 = CleanName(past.PlayerNames(p + past.NumPairs, 1).toText());
            const float pct = past.PairPercent(p);
            // A pair counts only when both names are known. By player, each named player is
            // credited with the pair's full percentage, even if the partner's name is blank.
            if (pairs) {
                if (!n1.isEmpty() && !n2.isEmpty())
                    add(n1, n2, pct);
            } else {
                if (!n1.isEmpty())
                    add(n1, QString(), pct);
                if (!n2.isEmpty())
                    add(n2, QString(), pct);
            }
        }
    }

    // Member names, the last matching member counting.
    QHash<QString, int> memberOf;
    for (int m = 1; m <= members.NumMembers && m < members.MemberNames.size(); ++m) {
        const QString name = CleanName(members.MemberNames[m]).toLower();
        if (name.isEmpty())
            continue;
        // With members only, someone without a paid mark is not indexed and is later treated like
        // an unknown name.
        if (h.HandiMembOnly && !IsPaidMark(members.cell(4, m)))
            continue;
        memberOf.insert(name, m);
    }
    // Indexed by member number, so entry 0 is unused.
    run.PartnerCount = QList<int>(members.NumMembers + 1, 0);
    for (const HandiResult &e : scores) {
        if (e.Played < h.HandiMinCount)
            continue;
        // Played is at least 1 here, because an entry is created only together with its first
        // result, so the division cannot be by zero.
        const float hc = HandicapFromAverage(h, e.ScoreSum / float(e.Played));
        int m1 = memberOf.value(e.Name1.toLower(), 0);
        const int m2 = pairs ? memberOf.value(e.Name2.toLower(), 0) : 0;
        // A pair belongs with the members only if both names were matched; if one is unknown, the
        // pair goes with the unknown names.
        if (pairs && m2 == 0)
            m1 = 0;
        HandiResult r = e;
        r.NewHandicap = Value(double(hc));
        if (m1 > 0) {
            r.Memb1 = m1;
            r.Memb2 = m2;
            run.HandiResults << r;
            // Each result is a different pair, so counting the results per member gives the number
            // of partners. Pairs below the minimum number of sessions were skipped above and do
            // not count.
            if (pairs) {
                ++run.PartnerCount[m1];
                ++run.PartnerCount[m2];
            }
        } else if (!h.HandiMembOnly) {
            run.Others << r;
        }
    }
    if (pairs)
        for (int m = 1; m < run.PartnerCount.size(); ++m)
            if (run.PartnerCount[m] >= 2)
                ++run.MultiPartnerCount;
    return run;
}

// The text ends in a question, so it is meant for a prompt with a yes or no answer. When only
// members are wanted, unknown names were already dropped by the calculation, and the split between
// the two is not shown.
QString HandicapSummary(const HandiSettings &h, const HandicapRun &run)
{
    const int members = int(run.HandiResults.size());
    const int others = int(run.Others.size());
    QStringList lines{QString::number(members + others) + QStringLiteral(" handicaps have been calculated")};
    if (h.HandiMembOnly)
        lines << QStringLiteral("for paid-up members only");
    else
        lines << QString::number(members) + QStringLiteral(" for members")
              << QString::number(others) + QStringLiteral(" for unknown names");
    if (h.HandiBy != 0 && run.MultiPartnerCount > 0)
        lines << QString() << QString::number(run.MultiPartnerCount) +
                                  QStringLiteral(" members have played with more than 1 partner");
    lines << QString() << QStringLiteral("Would you like to see the handicaps?");
    return lines.join(LF);
}

QString HandicapReport(const HandiSettings &h, const HandicapRun &run, const QList<Value> &oldHandicaps,
                       const MembersTable &members)
{
    // The rounding unit sets the decimals printed: 1 gives none, 0.5 gives one and 0.05 gives two.
    const int d = h.HandiRound >= 1 ? 0 : h.HandiRound >= 0.1 ? 1 : 2;
    const bool pairs = h.HandiBy != 0;
    // A member number beyond the list of old handicaps gives an empty value, which PadValue prints
    // as blanks.
    auto old = [&](int m) { return m >= 0 && m < oldHandicaps.size() ? oldHandicaps[m] : Value(); };
    QStringList out;
    if (!run.HandiResults.isEmpty()) {
        out << QStringLiteral("Members");
        QString head;
        if (pairs) {
            At(head, 1, QStringLiteral("Memb"));
            At(head, 7, QStringLiteral("Memb"));
            At(head, 16, QStringLiteral("Played"));
            At(head, 24, QStringLiteral("Old"));
            At(head, 32, QStringLiteral("New"));
            At(head, 40, QStringLiteral("Names"));
        } else {
            At(head, 1, QStringLiteral("Memb"));
            At(head, 7, QStringLiteral("Played"));
            At(head, 16, QStringLiteral("Old"));
            At(head, 24, QStringLiteral("New"));
            At(head, 32, QStringLiteral("Name"));
        }
        out << head;
        for (int i : ByMemberNumber(run.HandiResults)) {
            const HandiResult &r = run.HandiResults[i];
            QString line;
            if (pairs) {
                // The old figure for a pair is the mean of its members' old handicaps: 4 and 7
                // give 5.5. A sum below -40 is printed as blanks.
                const double sum = old(r.Memb1).toDouble() + old(r.Memb2).toDouble();
                const Value pairOld = sum < -40 ? Value() : Value(sum / 2);
                At(line, 1, PadText(QString::number(r.Memb1), 4));
                At(line, 7, PadText(QString::number(r.Memb2), 4));
                At(line, 13, PadText(QString::number(r.Played), 5));
                At(line, 21, PadValue(pairOld, 6, d));
                At(line, 29, PadValue(r.NewHandicap, 6, d));
                At(line, 40, r.Name1 + QStringLiteral(" & ") + r.Name2);
            } else {
                At(line, 1, PadText(QString::number(r.Memb1), 4));
                At(line, 7, PadText(QString::number(r.Played), 5));
                At(line, 13, PadValue(old(r.Memb1), 6, d));
                At(line, 21, PadValue(r.NewHandicap, 6, d));
                At(line, 32, r.Name1);
            }
            out << line;
        }
    }
    if (!run.Others.isEmpty()) {
        out << QString() << QStringLiteral("Unknown names");
        QString head;
        At(head, 3, QStringLiteral("h/c"));
        At(head, 12, QStringLiteral("Name"));
        out << head;
        // The sort key is the lower-cased first name followed by the position in four digits.
        // Equal names therefore keep their order, and the leading zeros put position 2 before
        // position 10.
        QList<QPair<QString, int>> keys;
        for (int i = 0; i < run.Others.size(); ++i)
            keys << qMakePair(run.Others[i].Name1.toLower() + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &k : keys) {
            const HandiResult &r = run.Others[k.second];
            QString line;
            At(line, 1, PadValue(r.NewHandicap, 6, d));
            At(line, 12, pairs ? r.Name1 + QStringLiteral(" & ") + r.Name2 : r.Name1);
            out << line;
        }
    }
    if (run.MultiPartnerCount > 0) {
        out << QStringLiteral("The following have played with more than 1 partner");
        // Bounded by the partner counts as well as by the members, because an empty run has no
        // counts.
        for (int m = 1; m <= members.NumMembers && m < run.PartnerCount.size(); ++m)
            if (run.PartnerCount[m] > 1)
                out << PrintNumber(run.PartnerCount[m]) + QStringLiteral(" - ") + members.MemberNames.value(m);
    }
    // Each line ends in a carriage return and line feed, the last one included.
    QString text;
    for (const QString &l : out)
        text += l + QStringLiteral("\r\n");
    return text;
}
