#include "publish/bwresults.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "results/figures.h"
#include "results/pairsranking.h"
#include "results/printedtexts.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

BWNames BridgeWebsNames(const SessionState &s, const QString &appFolder)
{
    BWNames n;
    // Both sessions of an event combined take "TW3", beside session 1's
    // "TMx" and session 2's "TW2", so that no export replaces another's.
    const QString ext = s.CurSession == 3 ? QStringLiteral("TW3") : s.SessFileExt.isEmpty() ? "TMx" : s.SessFileExt;
    const QString stem =
        FormatDate(s.SessionDate, QStringLiteral("yyyymmdd")) + "S" + QString::number(s.CurSection) + ext;
    n.BWResultsName = stem + ".csv";
    n.BWInfoName = stem + ".htm";
    n.BWResultsPath = appFolder + "/BridgeWebs/" + n.BWResultsName;
    n.BWInfoPath = appFolder + "/BridgeWebs/" + n.BWInfoName;
    return n;
}

// A board's datum as the score lines write a number; empty for a board that
// has none (played once or not at all).
static QString DatumField(const SessionState &s, int board)
{
    const QString datum = ButlerDatumText(s, board);
    return datum.isEmpty() ? QString() : PrintNumber(datum.toDouble());
}

// A text value of a line. The format has no quoting, so a comma (or a line
// end) in a name, the title or a traveller text would shift every later
// column: each becomes a blank.
static QString field(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == ',' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// A number as a file print writes it: a blank (or the minus sign), the
// text, a blank.
static QString printed(const QString &text)
{
    return (text.startsWith('-') ? QString() : QStringLiteral(" ")) + text + QStringLiteral(" ");
}

// A figure as a file print writes it, its figure as the window shows it.
static QString printFigure(double n)
{
    return printed(StoredFigureText(n));
}

static bool hasValue(const Value &v)
{
    return !v.isNull() && !v.isEmpty() && !(v.isText() && v.toText().isEmpty());
}

// The number a place text starts with ("  2nd=" gives 2).
static int placeNumber(const QString &place)
{
    return int(Val(place));
}

// The boards played: the session's, or for both sessions of a pairs event
// combined (which keeps no boards of its own) the most a pair played over
// the two.
static int BoardsOfTheEvent(const SessionState &s)
{
    return s.CurSession == 3 && s.NumBoards <= 0 ? s.MaxBoardsPlayed : s.NumBoards;
}

QByteArray BridgeWebsResultsCsv(const SessionState &s, const QString &clubName, const QString &version)
{
    QStringList out;
    const QString method = s.ScoreMethod;
    // The places the results window shows, each beside the total it shows:
    // each line of play (each club of a match) ranked apart.
    const PairsRanking ranking = RankPairsAsShown(s, 0);
    out << "#Version,std1" << "#Comment, Talvidor version " + field(version) << "#Comment," + field(clubName)
        << "#Source,Talvidor version " + field(version)
        << "#Date," + FormatDate(s.SessionDate, QStringLiteral("dd/mm/yyyy")) << "#Title," + field(s.SessionTitle)
        << "#Boards," + PrintNumber(BoardsOfTheEvent(s))
        << "#Winners," + PrintNumber(ranking.lines.size() == 2 ? 2 : 1);
    if (method == QLatin1String("Aggregate"))
        out << "#Aggregate,1";
    if (method == QLatin1String("Butler"))
        out << "#Butler,1";
    out << "#Scores";
    // Match points carry each pair's top and percentage between its score
    // and its board results, so that every field stands under its heading.
    const bool percentages = method == QLatin1String("Pairs");
    out << QString("Position,Pair,Name1,Name2,Score") + (percentages ? ",Tops,Percent" : "") + ",Boards";

    for (const RankedLine &rankedLine : ranking.lines)
        for (const RankedPair &ranked : rankedLine.pairs) {
            const int p = ranked.pair;
            QString line = PrintNumber(placeNumber(ranked.place)) + "," + PrintNumber(p) + "," +
                           field(s.PlayerNames.inRange(p, 1) ? s.PlayerNames(p, 1).toText() : QString()) + "," +
                           field(s.PlayerNames.inRange(p + s.NumPairs, 1)
                                     ? s.PlayerNames(p + s.NumPairs, 1).toText()
                                     : QString()) +
                           "," + printed(RoundedFigureText(ranked.score, PairTotalDecimals(s)));
            if (percentages)
                line += "," + printFigure(RoundedFigure(rankedLine.top, PairsRankingDecimals)) + "," +
                        printed(RankedPercentText(ranked));
            // The board results follow; a result without boards of its own
            // (both sessions combined) has none.
            for (int b = 1; b <= s.NumBoards; ++b)
                line += ',' + BoardResultText(s, b, CellOf(s.PairBoardResult, b, p));
            out << line;
        }

    bool contracts = false, leads = false;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            if (!s.TravText.inRange(b, r, 3))
                continue;
            contracts = contracts || !s.TravText(b, r, 0).isEmpty();
            leads = leads || !s.TravText(b, r, 3).isEmpty();
        }
    out << "#Travellers";
    out << QString("NS,EW,NSScore,EWScore,NSPts,EWPts") + (contracts ? ",Contract,Tricks,Declarer" : "") +
               (leads ? ",Lead" : "");
    const bool butler = method == QLatin1String("Butler");
    if (butler)
        out << "#BoardFormat,Board,Datum";
    for (int b = 1; b <= s.NumBoards; ++b) {
        out << "#Board," + PrintNumber(b) +
                   // A board played once has no datum: its field stays empty.
                   (butler ? "," + DatumField(s, b) : QString());
        for (int r = 1; r <= s.TravRows; ++r) {
            if (!s.TravScore.inRange(b, r, 2) || !hasValue(s.TravScore(b, r, 1)))
                continue;
            const int ns = std::abs(s.TravPairs(b, r, 1));
            const int ew = std::abs(s.TravPairs(b, r, 2));
            if (ns <= 0)
                continue;
            QString nsText, ewText;
            GetScoreTexts(nsText, ewText, s.TravScore(b, r, 1), s.TravScore(b, r, 2), 0);
            nsText = nsText.trimmed();
            ewText = ewText.trimmed();
            if (nsText == QLatin1String("All"))
                nsText.clear();
            if (ewText == QLatin1String("Pass"))
                ewText.clear();
            // Each pair's points, as the traveller shows them; a field under
            // each heading, empty where the pair has no points, so that no
            // later field moves under another's heading.
            QString line = PrintNumber(ns) + "," + PrintNumber(ew) + "," + nsText + "," + ewText + "," +
                           BoardResultText(s, b, CellOf(s.PairBoardResult, b, ns)) + "," +
                           BoardResultText(s, b, CellOf(s.PairBoardResult, b, ew));
            if (contracts) {
                const QString contract = s.TravText(b, r, 0);
                // A stored contract may hold any number: held within 16 bits.
                const int level = Clamped16(Val(contract));
                const QString tricks =
                    level > 0 ? PrintNumber(level + 6 + Val(s.TravText(b, r, 2))) : QString();
                line += "," + field(contract) + "," + tricks + "," + field(s.TravText(b, r, 1));
            }
            if (leads)
                line += "," + field(s.TravText(b, r, 3));
            out << line;
        }
    }
    return EncodeText(out.join("\r\n") + "\r\n");
}

QString SaveBridgeWebsFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const SaveResult r = SaveFileSafely(path, bytes);
    if (r.ok)
        return QString();
    if (r.denied)
        return "A file cannot be created\nthe file " + path + "\nis in use by another program or is read-only";
    return "A file cannot be created\n" + r.error + " for file " + path;
}
