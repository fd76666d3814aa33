/*
 * Works out the standard score, IMP and older VP tables and keeps one shared, writable copy of
 * them, which a complete "scores.csv" then replaces in one assignment. The file is read as a flat
 * run of numbers whose order ParseScoreTables and ScoreTablesNumbers must share, since nothing in
 * it labels a value. If reading fails, the shared copy stays as it was and the program is told to
 * exit with a message. The remaining functions look up fixed lists by position and answer a
 * position outside the list with an empty text or zero; only the default movements can be changed
 * while running.
 */
#include "core/scoretables.h"

#include "core/outside.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/safefile.h"
#include "core/textutil.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <set>

// ---- the possible duplicate scores, from the Laws' scoring table ----

namespace {

// One value stands for both suits of a kind, as they score alike. StandardScoreTables loops from
// Minor to NoTrump by number, so these two must stay first and last.
enum Strain { Minor, Major, NoTrump };

// The score for the contracted tricks alone. In no trumps the first trick counts 40 and the others
// 30, so 3NT is 40 + 60 = 100.
int TrickScore(Strain strain, int level, int dbl)
{
    int base = strain == Minor ? 20 * level : strain == Major ? 30 * level : 40 + 30 * (level - 1);
    return base * (dbl == 0 ? 1 : dbl == 1 ? 2 : 4);
}

// `over` is the number of tricks beyond the contract. Four of a major, vulnerable, undoubled and
// just made, gives 120 + 500 = 620.
int MadeScore(Strain strain, int level, int over, bool vul, int dbl)
{
    int trick = TrickScore(strain, level, dbl);
    int score = trick;
    // The game bonus is judged on the trick score after doubling: two of a major doubled counts
    // 120 and earns game, while undoubled it counts 60 and earns the part-score's 50.
    score += trick >= 100 ? (vul ? 500 : 300) : 50;
    // Slam bonuses come on top of the game bonus, which a contract at level 6 or 7 has already
    // earned.
    if (level == 6)
        score += vul ? 750 : 500;
    if (level == 7)
        score += vul ? 1500 : 1000;
    if (dbl == 1)
        score += 50;
    if (dbl == 2)
        score += 100;
    // Undoubled overtricks count by strain, at 30 in no trumps too; doubled ones ignore the
    // strain. Multiplying by `dbl` (1 or 2) makes a redoubled overtrick worth twice a doubled one.
    int perOver = dbl == 0 ? (strain == Minor ? 20 : 30) : (vul ? 200 : 100) * dbl;
    return score + over * perOver;
}

// Gives the penalty as a positive number. Three down doubled, not vulnerable, is 100 + 200 + 200 =
// 500; redoubled it is 1000.
int Penalty(int down, bool vul, int dbl)
{
    if (dbl == 0)
        return down * (vul ? 100 : 50);
    int p = 0;
    for (int t = 1; t <= down; ++t) {
        if (vul)
            p += t == 1 ? 200 : 300;
        else
            p += t == 1 ? 100 : t <= 3 ? 200 : 300;
    }
    return p * dbl;
}

// The older 20-point VP scales: the bands' largest numbers of boards and, for
// a 16-board match, the largest margin of each VP step; other bands scale the
// margins by the square root of their length.
const int kOldBands[8] = {8, 10, 12, 14, 16, 20, 24, 32};
// Margins for 10 of the steps; the open-ended last step is added in StandardScoreTables.
const int kOldMargins16[10] = {2, 7, 12, 17, 23, 29, 36, 43, 51, 59};

}  // namespace

ScoreTables StandardScoreTables()
{
    ScoreTables t;
    for (int vul = 0; vul < 2; ++vul) {
        for (int dbl = 0; dbl < 3; ++dbl) {
            // Different contracts often give the same score; the set keeps one of each and hands
            // them out in ascending order.
            std::set<int> made;
            for (int s = Minor; s <= NoTrump; ++s)
                for (int level = 1; level <= 7; ++level)
                    for (int over = 0; over <= 7 - level; ++over)
                        made.insert(MadeScore(static_cast<Strain>(s), level, over, vul == 1, dbl));
            // Fewer than 67 made scores: the last one repeats, which keeps the
            // rows ascending and never names a score that cannot occur.
            int row = 0;
            for (int score : made)
                if (row < 67)
                    t.ScoreTable[vul][dbl][row++] = static_cast<qint16>(score);
            for (; row < 67; ++row)
                t.ScoreTable[vul][dbl][row] = t.ScoreTable[vul][dbl][row - 1];
            // One down lands in row 67, just after the made scores, and 13 down in row 79. The
            // largest penalty, 7600, fits in 16 bits.
            for (int down = 1; down <= 13; ++down)
                t.ScoreTable[vul][dbl][66 + down] = static_cast<qint16>(Penalty(down, vul == 1, dbl));
        }
    }
    // The index is the number of IMPs: a difference of 10 or less is worth 0, one of up to 40 is
    // worth 1. The closing 9999 takes in everything above 3990.
    const int imps[25] = {10, 40, 80, 120, 160, 210, 260, 310, 360, 420, 490, 590, 740,
                          890, 1090, 1290, 1490, 1740, 1990, 2240, 2490, 2990, 3490, 3990, 9999};
    std::copy(std::begin(imps), std::end(imps), t.ImpTable);
    for (int band = 0; band < 8; ++band) {
        t.VPTableOld[0][band] = static_cast<qint16>(kOldBands[band]);
        // For the 8-board band the factor is about 0.707, so the margin 7 becomes 4.95 and is
        // stored as 5.
        double f = std::sqrt(kOldBands[band] / 16.0);
        int last = -1;
        for (int i = 1; i <= 10; ++i) {
            int m = static_cast<int>(std::lround(kOldMargins16[i - 1] * f));
            // Rounding must not give two steps the same margin, so a margin that fails to rise is
            // moved one above the step before it.
            if (m <= last)
                m = last + 1;
            t.VPTableOld[i][band] = static_cast<qint16>(m);
            last = m;
        }
        t.VPTableOld[11][band] = 9999;
    }
    return t;
}

// The tables are built on the first call and shared from then on. The reference is writable:
// ReadScoreTablesFile fills the same object that scoring code reads.
ScoreTables &TheScoreTables()
{
    static ScoreTables tables = StandardScoreTables();
    return tables;
}

QList<int> ScoreTablesNumbers(const ScoreTables &t)
{
    QList<int> out;
    // The row is the outermost loop although it is the last index, so each group of six numbers
    // covers one row for both vulnerabilities and the three doubling states. The total is 480 + 25
    // + 96 = 601.
    for (int row = 0; row < 80; ++row)
        for (int vul = 0; vul < 2; ++vul)
            for (int dbl = 0; dbl < 3; ++dbl)
                out << t.ScoreTable[vul][dbl][row];
    for (int i = 0; i < 25; ++i)
        out << t.ImpTable[i];
    for (int col = 0; col < 12; ++col)
        for (int band = 0; band < 8; ++band)
            out << t.VPTableOld[col][band];
    return out;
}

// ---- reading the file ----

namespace {

// Numbers separated by commas, line breaks, or both: a comma and the line
// break after it make one separator, two commas an empty item (0).
class NumberReader {
public:
    explicit NumberReader(const QByteArray &b) : text_(QString::fromLatin1(b)) {}

    // False with the error description when no 16-bit whole number comes next.
    bool next(qint16 &out, QString &error)
    {
        skipBlanks();
        // Line breaks are skipped here, before an item, and not after one. This joins a comma and
        // the line break behind it into one separator, and makes blank lines count for nothing.
        while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
            ++pos_;
            skipBlanks();
        }
        if (pos_ >= text_.size()) {
            error = QStringLiteral("Input past end of file");
            return false;
        }
        qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
            ++pos_;
        QString item = text_.mid(start, pos_ - start).trimmed();
        // Only a comma is consumed with its item. In "5,,7" the second call therefore starts on
        // the second comma and yields an empty item, read as 0.
        if (pos_ < text_.size() && text_[pos_] == ',')
            ++pos_;
        if (item.startsWith('"') && item.endsWith('"') && item.size() >= 2)
            item = item.mid(1, item.size() - 2).trimmed();
        if (item.isEmpty()) {
            out = 0;
            return true;
        }
        int err = 0;
        auto v = TextToInt16(item, &err);
        if (!v) {
            error = err == ConvertErrors::Overflow ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch");
            return false;
        }
        out = static_cast<qint16>(*v);
        return true;
    }

private:
    void skipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    QString text_;
    qsizetype pos_ = 0;
};

}  // namespace

// Reads into a local copy, so a failure half-way never leaves `out` mixed from two sources.
// Numbers after the 601st are not looked at.
ScoreTablesRead ParseScoreTables(const QByteArray &bytes, ScoreTables &out)
{
    ScoreTablesRead r;
    ScoreTables t;
    NumberReader reader(bytes);
    QString error;
    for (int row = 0; row < 80; ++row)
        for (int vul = 0; vul < 2; ++vul)
            for (int dbl = 0; dbl < 3; ++dbl)
                if (!reader.next(t.ScoreTable[vul][dbl][row], error)) {
                    // The stage depends on where reading stopped: a failure among the scores
                    // counts as a file that cannot be found, a later one as a file that needs
                    // updating.
                    r.stage = ScoreTablesRead::CannotFind;
                    r.errorDescription = error;
                    return r;
                }
    for (int i = 0; i < 25; ++i)
        if (!reader.next(t.ImpTable[i], error)) {
            r.stage = ScoreTablesRead::NeedsUpdating;
            r.errorDescription = error;
            return r;
        }
    for (int col = 0; col < 12; ++col)
        for (int band = 0; band < 8; ++band)
            if (!reader.next(t.VPTableOld[col][band], error)) {
                r.stage = ScoreTablesRead::NeedsUpdating;
                r.errorDescription = error;
                return r;
            }
    out = t;
    return r;
}

void ReadScoreTablesFile()
{
    const QString path = App().appFolder + "/scores.csv";
    ScoreTablesRead r;
    QString error;
    auto bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        r.stage = ScoreTablesRead::CannotFind;
        r.errorDescription = error;
    } else {
        r = ParseScoreTables(*bytes, TheScoreTables());
    }
    if (r.stage == ScoreTablesRead::Ok)
        return;
    QString text = r.stage == ScoreTablesRead::CannotFind
                       ? "Cannot find the file " + path + LineFeed + r.errorDescription
                       : "File " + path + " needs updating for this version";
    // The message has to come before the exit. Either service may be null; without `outside` the
    // function simply returns, with the tables unchanged.
    if (App().prompter)
        App().prompter->message(text, Buttons::OK, Icon::Critical);
    if (App().outside)
        App().outside->exitNow(1);
}

// ---- built-in tables ----

const std::array<int, 17> Vulnerability = {0, 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};

int BoardVulnerability(int board)
{
    if (board < 1)
        return 0;
    // Subtracting 1 before the remainder and adding it back keeps the index within 1 to 16: board
    // 16 gives 16, not the unused slot 0, and board 20 gives 4.
    return Vulnerability[((board - 1) % 16) + 1];
}

QString VulName(int code)
{
    static const char *names[4] = {"Love all", "NS vul", "EW vul", "All vul"};
    return code >= 0 && code < 4 ? QString::fromLatin1(names[code]) : QString();
}

QString VulNameShort(int code)
{
    static const char *names[4] = {"None", "NS", "EW", "All"};
    return code >= 0 && code < 4 ? QString::fromLatin1(names[code]) : QString();
}

QStringList &DefaultMovement()
{
    static QStringList table = QStringList(53, QString());
    return table;
}

// Starts from an empty list of 53 slots, so changes made earlier through DefaultMovement, extra
// slots included, are lost. The first name belongs to 6 pairs, hence the offset: 12 pairs take the
// entry at index 6.
void SetDefaultMovements()
{
    static const char *defaults[] = {
        "HOWELLF.106",  "HOWELLF.108",  "HOWELLF.108",  "HOWELLF.110",  "HOWELLF.110",
        "HOWELLTQ.112", "MITCHSHR.112", "HOWELLF.114",  "MITCH.114",    "HOWELLTQ.116",
        "MITCHSHR.116", "HOWELLTQ.118", "MITCH.118",    "HOWELLTQ.120", "MITCHSKP.120",
        "HOWELLTQ.122", "HOWELLTQ.122", "HOWELLTQ.124", "MITCHSHR.124", "MITCH.126",
        "MITCH.126",    "MITCHSHR.128", "MITCHSKP.128", "EWING.129",    "MITCH.130",
        "EWING.131",    "MITCHSKP.132", "MITCH.134",    "MITCH.134"};
    QStringList &t = DefaultMovement();
    t = QStringList(53, QString());
    for (int pairs = 6; pairs <= 34; ++pairs)
        t[pairs] = QString::fromLatin1(defaults[pairs - 6]);
}

namespace {
// The multiples named in these texts must agree with kFactors, which holds the numbers ScaleFactor
// returns.
const char *kScaleNames[11] = {"", "Club", "District (1.5 x club)", "County (2 x club)",
                               "Regional (3 x club)", "National (4 x club)", "QA (Club)",
                               "QB (District)", "QC (County)", "QD (Regional)", "QE (National)"};
const char *kEventLevels[11] = {"", "Club", "District", "County", "Regional", "National",
                                "Club QualiFinal", "District QualiFinal", "County QualiFinal",
                                "Regional QualiFinal", "National QualiFinal"};
const float kFactors[6] = {0.0f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
}  // namespace

QString ScaleNames(int position)
{
    return position >= 1 && position <= 10 ? QString::fromLatin1(kScaleNames[position]) : QString();
}

QString EventLevels(int position)
{
    return position >= 1 && position <= 10 ? QString::fromLatin1(kEventLevels[position]) : QString();
}

float ScaleFactor(int position)
{
    // Positions 6 to 10 are the qualifying finals of the same five levels.
    if (position >= 1 && position <= 5)
        return kFactors[position];
    // Position 8 uses slot 3 and so has the County factor, 2.0.
    if (position >= 6 && position <= 10)
        return kFactors[position - 5];
    return 0.0f;
}

QString SessionName(int session)
{
    if (session == 1)
        return QStringLiteral("First Session");
    if (session == 2)
        return QStringLiteral("Second Session");
    return {};
}

// Only the default movements need filling at start-up: the other built-in lists are constants, and
// the score tables build themselves on first use.
void FillFixedTables()
{
    SetDefaultMovements();
}
