// Writing and reading the session results file of one section.
#include "engine/resultsfile.h"


#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "engine/enginehooks.h"
#include "core/safefile.h"
#include "core/textutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVersionNumber>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

const QString kPlace = QStringLiteral("ModTalvidor");
// The marker of the split-score records that follow the last classic item.
const QString kWeightedMarker = QStringLiteral("Weighted");
const QString kStrataMarker = QStringLiteral("Strata");
const QString kArrowMarker = QStringLiteral("Arrow");
// Combining all sections of a big event stays well below this; a file that
// claims more tables is damaged.
constexpr int kMaxTables = 500;
constexpr int kMaxSections = 26;

// The program's major and minor version, as the file's first item.
QString FileVersionText()
{
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (v.isNull())
        return QStringLiteral("1.0");
    return QStringLiteral("%1.%2").arg(v.majorVersion()).arg(v.minorVersion());
}

// The format cannot escape a double quote inside a quoted item, and a line
// break would end a raw line early; either would make the file unreadable,
// so such characters are replaced on writing.
QString QuotedSafe(const QString &t)
{
    if (!t.contains('"'))
        return t;
    QString c = t;
    c.replace('"', '\'');
    return c;
}

QString RawSafe(const QString &t)
{
    if (!t.contains('\r') && !t.contains('\n'))
        return t;
    QString c = t;
    c.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    c.replace('\r', ' ');
    c.replace('\n', ' ');
    return c;
}

Value Txt(const QString &t) { return Value(QuotedSafe(t)); }

Value Var(const Value &v)
{
    if (v.isText())
        return Value(QuotedSafe(v.toText()));
    return v;
}

QColor StandardColour(int index)
{
    switch (index) {
    case 1: return QColor(0x00, 0x00, 0x80);
    case 2: return QColor(0x00, 0x80, 0x00);
    case 12: return QColor(0xFF, 0x00, 0x00);
    default: return QColor();
    }
}

struct ReadFailure {
    int number;
    QString description;
    int line;
};

// Reads typed items and turns the first failure into a ReadFailure. It
// splits items exactly as the shared FieldReader does and leaves the meaning
// of each unquoted item to it; the splitting is its own because a section's
// file holds thousands of quoted items and this keeps a load well under a
// millisecond.
class ItemReader {
public:
    explicit ItemReader(const QByteArray &bytes) : text_(DecodeText(bytes)) {}

    Value value()
    {
        itemLine_ = line_;
        if (atEnd())
            fail(FieldErrors::InputPastEnd, QStringLiteral("Input past end of file"));
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            qsizetype close = text_.indexOf('"', pos_ + 1);
            QString quoted;
            if (close < 0) {
                // An unclosed quote takes the rest of the line.
                qsizetype end = pos_ + 1;
                while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
                    ++end;
                quoted = text_.mid(pos_ + 1, end - pos_ - 1);
                pos_ = end;
            } else {
                quoted = text_.mid(pos_ + 1, close - pos_ - 1);
                line_ += quoted.count('\n');
                pos_ = close + 1;
            }
            // Anything between the closing quote and the delimiter is dropped.
            while (pos_ < text_.size() && !IsDelimiter(text_[pos_]))
                ++pos_;
            skipDelimiter();
            return Value(quoted);
        }
        qsizetype start = pos_;
        while (pos_ < text_.size() && !IsDelimiter(text_[pos_]))
            ++pos_;
        QString bare = text_.mid(start, pos_ - start).trimmed();
        skipDelimiter();
        if (bare.isEmpty())
            return Value();
        // Whole numbers, most of the file, are read here; anything else as
        // the shared reader reads it.
        if (bare.size() <= 9) {
            int n = 0;
            qsizetype i = bare[0] == '-' ? 1 : 0;
            bool digits = i < bare.size();
            for (; i < bare.size() && digits; ++i) {
                const char16_t c = bare[i].unicode();
                digits = c >= '0' && c <= '9';
                n = n * 10 + (c - '0');
            }
            if (digits)
                return Value(bare[0] == '-' ? -n : n);
        }
        FieldReader one(bare);
        return one.next();
    }
    QString text() { return value().toText(); }
    // A traveller score, or the code of an average (9001 to 9003) or of a
    // split score (9100 up): nothing, Null, or a whole number within the 16
    // bits every reader of scores keeps them in. Anything else ("nan", "inf",
    // "0x7f", a fraction, a number beyond 16 bits) is damage.
    Value score()
    {
        Value v = value();
        requireScore(v);
        return v;
    }
    void requireScore(const Value &v)
    {
        if (v.isEmpty() || v.isNull())
            return;
        if (!v.isNumeric())
            fail(FieldErrors::TypeMismatch, QStringLiteral("Type mismatch"));
        const double x = v.toDouble();
        if (x != std::floor(x))
            fail(FieldErrors::TypeMismatch, QStringLiteral("Type mismatch"));
        if (x < -32768 || x > 32767)
            fail(FieldErrors::Overflow, QStringLiteral("Overflow"));
    }
    double number()
    {
        Value v = value();
        if (v.isEmpty() || v.isNull() || v.isNumber() || (v.isText() && v.isNumeric()))
            return v.toDouble();
        fail(FieldErrors::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    int int16()
    {
        double r = std::nearbyint(number());
        if (r < -32768 || r > 32767)
            fail(FieldErrors::Overflow, QStringLiteral("Overflow"));
        return static_cast<int>(r);
    }
    float single()
    {
        double d = number();
        // A 32-bit float cannot hold it: writing it back would give a file
        // that cannot be read.
        if (std::fabs(d) > std::numeric_limits<float>::max())
            fail(FieldErrors::Overflow, QStringLiteral("Overflow"));
        return static_cast<float>(d);
    }
    QString raw()
    {
        itemLine_ = line_;
        if (atEnd())
            fail(FieldErrors::InputPastEnd, QStringLiteral("Input past end of file"));
        qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n')
            ++pos_;
        QString line = text_.mid(start, pos_ - start);
        skipLineEnd();
        return line;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // The line on which the item read last begins.
    int itemLine() const { return itemLine_; }

    // Fails on the item read last, or on an earlier one's line when given.
    [[noreturn]] void fail(int number, const QString &description, int line = 0)
    {
        throw ReadFailure{number, description, line > 0 ? line : itemLine_};
    }

private:
    static bool IsDelimiter(QChar c) { return c == ',' || c == '\r' || c == '\n'; }

    void skipDelimiter()
    {
        if (pos_ < text_.size() && text_[pos_] == ',')
            ++pos_;
        else
            skipLineEnd();
    }
    void skipLineEnd()
    {
        if (pos_ < text_.size() && text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
            ++line_;
        } else if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
            ++line_;
        }
    }

    QString text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int itemLine_ = 1;
};

// An upper bound of the items a file can hold: each is ended by a comma or a
// line end. Counts that need more items than this cannot be true.
qint64 ItemsAvailable(const QByteArray &bytes)
{
    return bytes.count(',') + bytes.count('\n') + bytes.count('\r') + 1;
}

void ReadSections(SessionState &t, ItemReader &in)
{
    int n = in.int16();
    in.int16();  // the stored section number is not used
    if (n < 1 || n > kMaxSections)
        in.fail(9, QStringLiteral("Subscript out of range"));
    if (t.CurSection == 1)
        t.NumSections = n;
    if (n >= 2) {
        for (int i = 1; i <= n; ++i) {
            QString name = in.text();
            if (t.CurSection == 1) {
                t.SectionName[i] = name;
                if (name == QLatin1String("blue"))
                    t.SectionColour[i] = StandardColour(1);
                else if (name == QLatin1String("green"))
                    t.SectionColour[i] = StandardColour(2);
                else if (name == QLatin1String("red"))
                    t.SectionColour[i] = StandardColour(12);
            }
        }
        if (t.CurSection == 0)
            t.SectionName[0] = QStringLiteral("combined");
    }
}

void ReadWeightedRecords(SessionState &t, ItemReader &in, qint64 available)
{
    int count = in.int16();
    if (count < 0 || qint64(count) * 13 > available)
        in.fail(9, QStringLiteral("Subscript out of range"));
    t.Weighted.redim(12, count);
    for (int k = 1; k <= count; ++k) {
        for (int f = 0; f <= 12; ++f)
            t.Weighted(f, k) = in.value();
        // Each record belongs to one side of one row of this section.
        const double board = t.Weighted(0, k).toDouble();
        const double row = t.Weighted(1, k).toDouble();
        const double side = t.Weighted(2, k).toDouble();
        if (!(board >= 1 && board <= t.NumBoards) || !(row >= 0 && row < t.TravRows) || (side != 1 && side != 2))
            in.fail(9, QStringLiteral("Split score %1 is for no row of this section").arg(k));
        // Its parts: a share in per cent (nothing for a part not used) and a
        // table score, each as a traveller's score cell holds one.
        for (int p = 3; p <= 7; ++p) {
            const Value &share = t.Weighted(p, k);
            if (!share.isEmpty() && !share.isNull() &&
                !(share.isNumeric() && share.toDouble() >= 0 && share.toDouble() <= 100))
                in.fail(9, QStringLiteral("Split score %1 has a share that is no percentage").arg(k));
        }
        for (int p = 8; p <= 12; ++p)
            in.requireScore(t.Weighted(p, k));
    }
    t.WeightedCount = count;
}

// The strata of a stratified section: the levels, whether they are current,
// and each player's stratum; the pairs take the better of their two.
void ReadStrata(SessionState &t, ItemReader &in, qint64 available)
{
    const int levels = in.int16();
    const int current = in.int16();
    std::array<QString, 4> codes{};
    for (int c = 1; c <= 3; ++c)
        codes[c] = in.text();
    const int players = in.int16();
    if (levels < 2 || levels > 6 || players != 2 * t.NumPairs || players > available)
        in.fail(9, QStringLiteral("Subscript out of range"));
    Array1<int> strata;
    strata.redim(players);
    for (int r = 1; r <= players; ++r) {
        const int stratum = in.int16();
        if (stratum < 0 || stratum >= levels)
            in.fail(9, QStringLiteral("Subscript out of range"));
        strata(r) = stratum;
    }
    t.NumStrata = levels;
    t.StratCodes = codes;
    t.Stratified = -1;
    t.PlayerStratum = strata;
    t.PairStratum.redim(t.NumPairs);
    for (int p = 1; p <= t.NumPairs; ++p)
        t.PairStratum(p) = std::min(strata(p), strata(p + t.NumPairs));
    if (t.CurSection >= 0 && t.CurSection < 27)
        t.SectionStratified[t.CurSection] = current ? -1 : 0;
}

// The arrow switch: the mode, then one flag per round of the movement.
void ReadArrowSwitch(SessionState &t, ItemReader &in)
{
    const int mode = in.int16();
    t.ArrowMode = mode == 2 ? 2 : 1;
    const int rounds = in.int16();
    if (rounds < 0 || rounds > t.RoundArrow.upper())
        in.fail(9, QStringLiteral("Subscript out of range"));
    for (int r = 1; r <= rounds; ++r)
        t.RoundArrow(r) = in.int16() > 0 ? 1 : 0;
}

// The blocks that follow the last item: split-score records, strata and
// the arrow switch.
void ReadExtraBlocks(SessionState &t, ItemReader &in, qint64 available)
{
    t.WeightedCount = 0;
    t.Weighted.redim(12, 0);
    t.ArrowMode = 1;
    while (!in.atEnd()) {
        Value marker = in.value();
        if (marker.isText() && marker.toText() == kWeightedMarker)
            ReadWeightedRecords(t, in, available);
        else if (marker.isText() && marker.toText() == kStrataMarker)
            ReadStrata(t, in, available);
        else if (marker.isText() && marker.toText() == kArrowMarker)
            ReadArrowSwitch(t, in);
        else
            return;  // anything else belongs to no reader of ours
    }
}

bool KnownScoreMethod(const QString &method)
{
    return method == QLatin1String("Pairs") || method == QLatin1String("Aggregate") ||
           method == QLatin1String("Butler") || method == QLatin1String("Cross-Imp");
}

// Reads the whole file into t; throws ReadFailure at the first failure.
void ReadItems(SessionState &t, const QByteArray &bytes)
{
    ItemReader in(bytes);
    const qint64 available = ItemsAvailable(bytes);

    // Every section is read into a clean section, never over the one read
    // before: what its file does not hold (its strata, split scores, names,
    // handicaps, hand records) is not left over from another section. What
    // the session's sections share is kept.
    t.StartAfresh(Afresh::Section);
    // And it is stratified only when its file holds its strata.
    if (t.CurSection >= 0 && t.CurSection < 27)
        t.SectionStratified[t.CurSection] = 0;
    t.FileVersion = in.text();
    t.SessionTitle = StripQuotes(in.raw());
    ReadSections(t, in);

    Value date = in.value();
    if (!date.isDate())
        in.fail(FieldErrors::TypeMismatch, QStringLiteral("Type mismatch"));
    t.SessionDate = date.toDate();
    int sets = in.int16();
    int rows = in.int16();
    int perRound = in.int16();
    int tables = in.int16();
    int pairs = in.int16();
    const int countsLine = in.itemLine();
    if (sets < 0 || rows < 0 || perRound < 0 || tables < 0 || pairs < 0)
        in.fail(9, QStringLiteral("Subscript out of range"));
    t.NumSets = sets;
    t.TravRows = rows;
    t.BoardsPerRound = perRound;
    t.NumTables = tables;
    t.NumPairs = pairs;
    t.NumTeams = t.NumTables / 2;
    if (t.NumSets < 1) {
        if (t.NumTables > kMaxTables || t.NumTables > t.NumPairs)
            in.fail(9, QStringLiteral("Subscript out of range"), countsLine);
        t.DimSessionArrays();
        return;
    }

    qint64 boards = qint64(t.NumSets) * t.BoardsPerRound;
    if (boards > 32767)
        in.fail(FieldErrors::Overflow, QStringLiteral("Overflow"), countsLine);
    t.NumBoards = static_cast<int>(boards);

    t.MovementDesc = in.text();
    t.MovementPath = in.text();
    t.Phantom = in.int16();
    t.Winners = in.int16();
    t.ScoreMethod = in.text();
    t.NumRounds = in.int16();
    const int valuesLine = in.itemLine();
    t.UserName = in.text();
    t.ShowMPs = in.int16();
    in.int16();  // a constant, not kept
    t.TeamsScoring = in.int16();
    t.T8Scoring = in.int16();
    t.ImpScale = in.int16();
    const int optionsLine = in.itemLine();

    if (t.TeamsScoring == 0)
        t.TeamsScoring = 2;
    t.T8Scoring = std::abs(t.T8Scoring);
    // Values with no fallback that the scoring would read wrongly: the file
    // is refused rather than scored as something it does not say.
    if (t.Winners != 1 && t.Winners != 2)
        in.fail(9, QStringLiteral("Winners %1 is neither 1 nor 2").arg(t.Winners), valuesLine);
    if (t.Phantom < 0 || t.Phantom > t.NumPairs)
        in.fail(9, QStringLiteral("Phantom pair %1 is not a pair of this section").arg(t.Phantom), valuesLine);
    if (t.TeamsScoring < 1 || t.TeamsScoring > 3 || t.T8Scoring > 2)
        in.fail(9, QStringLiteral("Teams scoring method %1, %2 is unknown").arg(t.TeamsScoring).arg(t.T8Scoring),
                optionsLine);
    t.T8Captions[0] = QString::number(t.NumTeams) + QStringLiteral(" teams of 4");
    t.T8Captions[1] = QStringLiteral("Teams of ") + QString::number(t.NumPairs);
    if (t.NumRounds < 1)
        t.NumRounds = t.NumSets;
    if (t.ScoreMethod == QLatin1String("0"))
        t.ScoreMethod = QStringLiteral("Pairs");
    if (!KnownScoreMethod(t.ScoreMethod))
        in.fail(5, QStringLiteral("Scoring method \"%1\" is unknown").arg(t.ScoreMethod), valuesLine);
    // After the fallback: the method "0" rounds as "Pairs" does.
    SetMethodPrecision(t);

    // Bound the counts before any array is given its shape: a damaged file
    // must not make the program ask for more memory than the file could fill.
    const qint64 cells = qint64(t.NumBoards) * t.TravRows;
    const qint64 needed = cells * 3 + (t.CurSession == 1 ? qint64(t.NumPairs) * 4 : t.NumPairs) +
                          cells * 2 + qint64(t.NumPairs) * 4 + t.NumRounds + cells * 4 + 2;
    if (needed > available)
        in.fail(FieldErrors::InputPastEnd, QStringLiteral("Input past end of file"), countsLine);
    if (t.NumTables > kMaxTables || t.NumTables > t.NumPairs)
        in.fail(9, QStringLiteral("Subscript out of range"), countsLine);

    t.DimSessionArrays();

    for (int b = 1; b <= t.NumBoards; ++b)
        for (int r = 1; r <= t.TravRows; ++r)
            for (int f = 0; f <= 2; ++f) {
                const int v = in.int16();
                // A pair number may carry the minus sign of a pair changed by
                // hand, and 0 is a row without a pair; anything else must name
                // a pair of the section.
                if (f > 0 && std::abs(v) > t.NumPairs)
                    in.fail(9, QStringLiteral("Pair number %1 on board %2 is not a pair of this section")
                                   .arg(v)
                                   .arg(b));
                t.TravPairs(b, r, f) = v;
            }

    if (t.CurSession == 1) {
        for (int row = 1; row <= 2 * t.NumPairs; ++row)
            for (int c = 0; c <= 1; ++c)
                t.PlayerNames(row, c) = in.value();
    } else {
        for (int p = 1; p <= t.NumPairs; ++p) {
            Value q = in.value();
            // A number here is a pair number of session 1, and a pair number
            // is 16 bits wide, as the counts are; any other text means none.
            int first = 0;
            if (q.isNumeric()) {
                const std::optional<int> whole = q.toWhole();
                if (!whole || *whole < -32768 || *whole > 32767)
                    in.fail(FieldErrors::Overflow, QStringLiteral("Overflow"));
                first = *whole;
            }
            t.Sess2Pair(p) = q;
            // Names come from session 1's players when they are loaded.
            // Player 2 lies one session-1 pair count further on, whatever
            // combining session 2's sections has since made of MergedPairs.
            const int half = t.Sess1Pairs > 0 ? t.Sess1Pairs : t.MergedPairs;
            if (first > 0 && t.Sess1Players.inRange(first, 1) &&
                t.Sess1Players.inRange(first + half, 1)) {
                t.PlayerNames(p, 1) = t.Sess1Players(first, 1);
                t.PlayerNames(p + t.NumPairs, 1) = t.Sess1Players(first + half, 1);
            }
        }
    }

    for (int b = 1; b <= t.NumBoards; ++b)
        for (int r = 1; r <= t.TravRows; ++r)
            for (int f = 1; f <= 2; ++f)
                t.TravScore(b, r, f) = in.score();
    for (int p = 1; p <= t.NumPairs; ++p) {
        t.PairAdjValue(p) = in.single();
        t.PairPercent(p) = in.single();
        t.PairPosition(p) = in.text();
        // The adjustment as entered, a number or a text led by one; it joins
        // the pair's total, a 32-bit float, which must be able to hold it.
        Value adjust = in.value();
        if (std::fabs(AdjustmentValue(adjust)) > std::numeric_limits<float>::max())
            in.fail(FieldErrors::Overflow, QStringLiteral("Overflow"));
        t.PairAdjust(p) = std::move(adjust);
    }
    for (int r = 1; r <= t.NumRounds; ++r)
        t.RoundNotPlayed(r) = in.int16();
    for (int b = 1; b <= t.NumBoards; ++b)
        for (int r = 1; r <= t.TravRows; ++r)
            for (int f = 0; f <= 3; ++f)
                t.TravText(b, r, f) = in.text();

    t.TeamNames[1] = StripQuotes(in.raw());
    t.TeamNames[2] = StripQuotes(in.raw());
    if (!in.atEnd())
        t.TDName = in.text();
    t.HandFile.clear();
    t.HandsLoaded = 0;
    if (!in.atEnd())
        t.HandFile = in.text();
    ReadExtraBlocks(t, in, available);
}

}  // namespace

void BuildResultsFileName(const SessionState &s, QString &stem, QString &ext, const QDate &date)
{
    stem = App().resFolder + date.toString(QStringLiteral("yyyy")) + QLatin1Char('/') +
           date.toString(QStringLiteral("MMdd")) + QLatin1Char('S') + QString::number(s.CurSection);
    ext = s.CurSession == 2 ? QStringLiteral("TW2") : QStringLiteral("TMx");
}

void BuildResultsFileName(SessionState &s)
{
    BuildResultsFileName(s, s.SessFileStem, s.SessFileExt, s.SessionDate);
}

QString ResultsFilePath(const SessionState &s)
{
    return s.SessFileStem + QLatin1Char('.') + s.SessFileExt;
}

QString StripQuotes(const QString &text)
{
    if (!text.startsWith(QLatin1Char('"')))
        return text;
    QString t = text.mid(1);
    if (text.size() >= 2 && text.endsWith(QLatin1Char('"')))
        t.chop(1);
    return t;
}

QByteArray ResultsFileBytes(const SessionState &s)
{
    // One-item lines, the bulk of the file, go out as ready-made items.
    FieldWriter w;
    w.line({Value(FileVersionText())});
    w.raw(RawSafe(s.SessionTitle));
    w.line({s.NumSections, s.CurSection});
    if (s.NumSections > 1)
        for (int i = 1; i <= s.NumSections && i <= kMaxSections; ++i)
            w.line({Txt(s.SectionName[i])});
    w.line({Value(s.SessionDate)});
    w.line({s.NumSets, s.TravRows, s.BoardsPerRound, s.NumTables, s.NumPairs});
    if (s.NumSets > 0) {
        w.line({Txt(s.MovementDesc)});
        w.line({Txt(s.MovementPath)});
        w.line({s.Phantom, s.Winners, Txt(s.ScoreMethod), s.NumRounds});
        w.line({Txt(s.UserName), s.ShowMPs, 0, s.TeamsScoring, s.T8Scoring, s.ImpScale});
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r)
                for (int f = 0; f <= 2; ++f)
                    w.raw(QString::number(s.TravPairs(b, r, f)));
        if (s.CurSession == 1) {
            for (int row = 1; row <= 2 * s.NumPairs; ++row)
                for (int c = 0; c <= 1; ++c)
                    w.raw(FieldWriter::item(Var(s.PlayerNames(row, c))));
        } else {
            for (int p = 1; p <= s.NumPairs; ++p)
                w.raw(FieldWriter::item(Var(s.Sess2Pair(p))));
        }
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r)
                for (int f = 1; f <= 2; ++f)
                    w.raw(FieldWriter::item(Var(s.TravScore(b, r, f))));
        for (int p = 1; p <= s.NumPairs; ++p)
            w.line({FieldWriter::single(s.PairAdjValue(p)), FieldWriter::single(s.PairPercent(p)),
                    Txt(s.PairPosition(p)), Var(s.PairAdjust(p))});
        for (int r = 1; r <= s.NumRounds; ++r)
            w.raw(QString::number(s.RoundNotPlayed(r)));
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r)
                for (int f = 0; f <= 3; ++f)
                    w.raw(FieldWriter::item(Txt(s.TravText(b, r, f))));
        w.raw(RawSafe(s.TeamNames[1]));
        w.raw(RawSafe(s.TeamNames[2]));
        w.line({Txt(s.TDName)});
        w.line({Txt(s.HandFile)});
        // Split-score records follow the last item, so that the items above
        // keep their places for every reader.
        if (s.WeightedCount > 0) {
            w.line({Value(kWeightedMarker), s.WeightedCount});
            for (int k = 1; k <= s.WeightedCount; ++k) {
                QList<Value> record;
                for (int f = 0; f <= 12; ++f)
                    record.append(Var(s.Weighted(f, k)));
                w.line(record);
            }
        }
        // The strata of a section stratified earlier, so that reopening it
        // or combining it later keeps them.
        const bool stratified = s.CurSection >= 0 && s.CurSection < 27 && s.SectionStratified[s.CurSection] == -1;
        if (stratified && s.NumStrata >= 2 && s.PlayerStratum.upper() >= 2 * s.NumPairs) {
            w.line({Value(kStrataMarker), s.NumStrata, -1, Txt(s.StratCodes[1]), Txt(s.StratCodes[2]),
                    Txt(s.StratCodes[3]), 2 * s.NumPairs});
            QList<Value> strata;
            for (int r = 1; r <= 2 * s.NumPairs; ++r)
                strata.append(s.PlayerStratum(r));
            w.line(strata);
        }
        // The arrow switch of rounds, so that a reopened session keeps it.
        bool switched = false;
        for (int r = 1; r <= s.NumRounds && s.RoundArrow.inRange(r); ++r)
            switched = switched || s.RoundArrow(r) > 0;
        if (switched) {
            QList<Value> arrow{Value(kArrowMarker), s.ArrowMode, s.NumRounds};
            for (int r = 1; r <= s.NumRounds; ++r)
                arrow.append(s.RoundArrow.inRange(r) && s.RoundArrow(r) > 0 ? 1 : 0);
            w.line(arrow);
        }
    }
    return w.bytes();
}

void SaveResultsFile(SessionState &s)
{
    Prompter *prompter = App().prompter;
    if (s.CurSession > 2) {
        if (prompter)
            prompter->message(QStringLiteral("Session = 3"), Buttons::OK);
        return;
    }
    const QString path = ResultsFilePath(s);
    auto fail = [&](const QString &text) {
        if (prompter)
            prompter->message(text, Buttons::OK);
        s.SaveOK = 0;
    };
    if (s.LoadIncomplete) {
        // What is in memory is not the section named by the file: writing it
        // would replace a good file with a mixture.
        fail(QStringLiteral("Results cannot be saved\nthe file ") + path +
             QStringLiteral("\nwas not read completely, so it has been left as it was"));
        return;
    }
    s.SaveOK = -1;

    QByteArray bytes;
    try {
        bytes = ResultsFileBytes(s);
    } catch (const std::bad_alloc &) {
        fail(QStringLiteral("Results cannot be saved\nOut of memory for file ") + path);
        return;
    } catch (const std::exception &) {
        fail(QStringLiteral("Results cannot be saved\nSubscript out of range for file ") + path);
        return;
    }

    SaveResult r;
    const QFileInfo info(path);
    // A file marked read-only stays as it is, whoever runs the program.
    const auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && !(info.permissions() & writable))
        r.denied = true;
    else
        r = SaveFileSafely(path, bytes);
    if (!r.ok && r.pathNotFound) {
        // The first save of a new year makes its folder.
        QDir().mkdir(QFileInfo(path).absolutePath());
        r = SaveFileSafely(path, bytes);
    }
    if (!r.ok) {
        if (r.denied)
            fail(QStringLiteral("Results cannot be saved\nthe file ") + path +
                 QStringLiteral("\nis in use by another program or is read-only"));
        else
            fail(QStringLiteral("Results cannot be saved\n") + r.error + QStringLiteral(" for file ") +
                 path);
        return;
    }
    if (App().clock)
        s.SavedAt = App().clock->time();
}

bool ReadResultsFileBytes(SessionState &s, const QByteArray &bytes, QString *error, int *errorNumber)
{
    // Read into a copy, so that a failure part-way leaves the state whole.
    SessionState t = s;
    try {
        ReadItems(t, bytes);
    } catch (const ReadFailure &f) {
        if (error)
            *error = f.description + QStringLiteral(" at line ") + QString::number(f.line);
        if (errorNumber)
            *errorNumber = f.number;
        return false;
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("Out of memory");
        if (errorNumber)
            *errorNumber = 7;
        return false;
    } catch (const std::exception &) {
        if (error)
            *error = QStringLiteral("Subscript out of range");
        if (errorNumber)
            *errorNumber = 9;
        return false;
    }
    t.SessionTime = 2;
    t.LoadIncomplete = false;
    s = std::move(t);
    return true;
}

bool LoadResultsFile(SessionState &s)
{
    s.FileReadError = 0;
    const QString path = ResultsFilePath(s);
    QString error;
    int number = 53;
    auto bytes = ReadWholeFile(path, &error);
    bool ok = bytes.has_value() && ReadResultsFileBytes(s, *bytes, &error, &number);
    if (!ok) {
        s.FileReadError = -1;
        s.LoadIncomplete = true;
        ReportError(kPlace, number, error + QStringLiteral(" in file ") + path, 1);
        return false;
    }
    if (s.NumSets < 1)
        return true;

    TheEngineHooks().reloadMovementPairs(s);
    if (s.HandFile.size() >= 4) {
        s.QuietHandLoad = -1;
        TheEngineHooks().openHandRecords(s);
        s.QuietHandLoad = 0;
        s.Cancelled = 0;
    } else {
        s.HandFile.clear();
    }
    return true;
}

bool LoadSection(SessionState &s, int section)
{
    s.CurSection = section;
    BuildResultsFileName(s);
    return LoadResultsFile(s);
}

void SelectSection(SessionState &s, int section)
{
    if (section == s.CurSection)
        return;
    // Session 2's withdrawn marks live in memory only: keep each section's
    // while another is worked on.
    const bool second = s.CurSession == 2;
    if (second && s.CurSection >= 1 && s.CurSection <= 26)
        s.Sess2WithdrawnKept[s.CurSection] = s.Sess2Withdrawn.raw();
    s.CurSection = section;
    BuildResultsFileName(s);
    if (LoadResultsFile(s) && second && section >= 1 && section <= 26) {
        const std::vector<int> &kept = s.Sess2WithdrawnKept[section];
        if (!kept.empty() && int(kept.size()) == s.Sess2Withdrawn.upper() + 1)
            s.Sess2Withdrawn.raw() = kept;
    }
}
