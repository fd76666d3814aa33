/*
 * Builds a fixed-column text list of pairs grouped by level and saves it. StrataRankNames supplies
 * one entry for each level, and the size of that list sets how many levels StrataListLines prints.
 * The finished lines go to WriteStrataList, which joins, encodes and stores them. Players and
 * pairs are read from SessionState, which stays unchanged.
 */
#include "traveller/stratalist.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "ebu/ebureference.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"

#include <algorithm>

namespace {

// Moves to character column `column` (counted from 1) by filling with blanks;
// a line already past it goes on at that column on a new line.
void TabTo(QStringList &lines, QString &line, int column)
{
    // The next character lands at size + 1. A name begun at column 4 may have 26 characters and
    // still leave column 30 free; with 27 the line is stored and the text goes on below.
    if (line.size() + 1 > column) {
        lines << line;
        line.clear();
    }
    while (line.size() + 1 < column)
        line += QLatin1Char(' ');
}

QString LevelLetter(int level)
{
    return QString(QChar(65 + level));
}

QString PlayerName(const SessionState &s, int row)
{
    return s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText() : QString();
}

int PlayerLevel(const SessionState &s, int row)
{
    // A row outside the table counts as level 0 and so prints as "A".
    return s.PlayerStratum.inRange(row) ? s.PlayerStratum(row) : 0;
}

} // namespace

QString StrataListFileName()
{
    return QStringLiteral("QV1.txt");
}

QStringList StrataListLines(const SessionState &s, const QStringList &rankNames)
{
    QStringList lines;
    QString heading = s.SessionTitle;
    // The upper bound of 26 guards the index into SectionName.
    if (s.NumSections > 1 && s.CurSection > 0 && s.CurSection <= 26 && s.InFinal == 0)
        heading += QStringLiteral(" - ") +
                   SectionTitle(s.SectionName[static_cast<std::size_t>(s.CurSection)], QStringLiteral("Section"));
    heading += QStringLiteral(" - ") + FormatDate(s.SessionDate, QStringLiteral("mmmm d, yyyy"));
    lines << heading << QString();
    const int levels = static_cast<int>(rankNames.size());
    lines << QString::number(levels) + QStringLiteral(" levels");

    struct Direction {
        QString heading;
        int first, last;
    };
    QList<Direction> directions;
    // With 7 tables and 14 pairs the ranges are 1 to 7 and 8 to 14. An empty heading marks the
    // single range of a one-winner movement.
    if (s.Winners == 2)
        directions = {{QStringLiteral("North-South"), 1, s.NumPairs / 2},
                      {QStringLiteral("East-West"), s.NumTables + 1, s.NumPairs}};
    else
        directions = {{QString(), 1, s.NumPairs}};

    for (int i = 0; i < levels; ++i) {
        lines << QString();
        lines << LevelLetter(i) + QStringLiteral(". ") +
                     (i == 0 ? QStringLiteral("All players") : QStringLiteral("Below the rank of ") + rankNames[i]);
        lines << QString();
        for (const Direction &d : directions) {
            if (!d.heading.isEmpty())
                lines << d.heading;
            int count = 0;
            for (int p = d.first; p <= d.last; ++p) {
                // A pair is listed under its own level alone, so "All players" holds just the
                // pairs of level 0. The phantom is neither listed nor counted.
                if (p == s.Phantom || !s.PairStratum.inRange(p) || s.PairStratum(p) != i)
                    continue;
                const int one = p;
                // The partner's row lies NumPairs further on: with 14 pairs, pair 3 has its
                // players in rows 3 and 17.
                const int two = p + s.NumPairs;
                QString line = LevelLetter(PlayerLevel(s, one)) + QStringLiteral(". ");
                TabTo(lines, line, 4);
                line += PlayerName(s, one);
                TabTo(lines, line, 30);
                line += LevelLetter(PlayerLevel(s, two)) + QStringLiteral(". ");
                TabTo(lines, line, 34);
                line += PlayerName(s, two);
                lines << line;
                ++count;
            }
            lines << QString::number(count) + QStringLiteral(" pairs");
        }
    }
    return lines;
}

QStringList StrataRankNames(const SessionState &s)
{
    QStringList names{QString()};
    // At least one level remains even when NumStrata is 0, and the upper bound keeps the index
    // inside StratCodes. The unused first entry makes the list's size equal the number of levels.
    const int levels = std::clamp(s.NumStrata, 1, static_cast<int>(s.StratCodes.size()));
    for (int i = 1; i < levels; ++i)
        names << LookupCodeName(s.StratCodes[static_cast<std::size_t>(i)], TheEbuTables().RankCodes);
    return names;
}

QString WriteStrataList(const QString &path, const QStringList &lines)
{
    QString text;
    // The last line gets its line end too.
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    const SaveResult r = SaveFileSafely(path, EncodeText(text));
    return r.ok ? QString() : r.error;
}
