// The PBN hand-record reader.
#include "hands/pbnreader.h"

#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "hands/handrecords.h"

#include <cmath>

namespace {

// Reads PBN text in one forward pass. A board tag sets the current board, and the deal, trick and
// score tags after it write to that board's record through record(). Trouble takes two forms: a
// fault is noted with its line number and reading goes on, while an unreadable line puts its text
// in badText_ and ends the reading. ReadPbnHands then copies the findings to the session and
// reports both kinds. The rank letters are lower case because read() lowers each tag line before
// parsing it.
const QString kRanks = QStringLiteral("akqjt98765432");
// Clockwise order, matching the holder numbers 0 to 3; a deal lists its hands this way round.
const QString kSeats = QStringLiteral("NESW");
// The row order of DDTricks, which differs from the seat order above; swapping the two would mix
// up South and East.
const QString kDeclarers = QStringLiteral("NSEW");
// The column order of DDTricks; no-trump is known by its first letter, "N".
const QString kStrains = QStringLiteral("CDHSN");
const QString kHexTricks = QStringLiteral("0123456789abcd");

// A 16-bit whole number from a numeric value; nullopt on overflow.
std::optional<int> ToInt16(double v)
{
    // Rounded before the range test, so 32767.4 still fits as 32767; infinities and not-a-number
    // are turned away before the cast.
    const double r = RoundHalfEven(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        return std::nullopt;
    return static_cast<int>(r);
}

}  // namespace

QString BadHandLineMessage(const QString &path, const QString &text)
{
    return "Cannot read the file " + path + "\r\nThe following line is not valid\r\n" + text;
}

void PbnReader::fault(int number, const QString &description)
{
    // Takes the line from lineNo_, so the reader must update that before it calls anything that
    // may fail.
    faults_.push_back({number, description, lineNo_});
}

bool PbnReader::readDeal(const QString &line, std::vector<DealRecord> &hands)
{
    // The value between the quotes: from the 8th character, less the closing
    // quote and bracket.
    QString value = line.mid(7);
    value.chop(2);
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    // The seat letter stands just before the colon, so a colon in first place is as bad as none.
    // The line is lower case and the seats are capitals, hence the conversion.
    const int first = colon > 0 ? static_cast<int>(kSeats.indexOf(value[colon - 1].toUpper())) : -1;
    if (first < 0) {
        badText_ = line;
        return false;
    }
    const QString cards = value.mid(colon + 1);
    int holder = first;
    int suit = 0;
    for (QChar c : cards) {
        if (c == QLatin1Char('.')) {
            ++suit;
        } else if (c == QLatin1Char(' ')) {
            // A blank passes to the next hand clockwise and starts again at spades; from West, (3
            // + 1) % 4 = 0 comes back to North.
            holder = (holder + 1) % 4;
            suit = 0;
        } else {
            const qsizetype rank = kRanks.indexOf(c);
            if (rank < 0) {
                badText_ = cards;
                return false;
            }
            if (suit > 3) {
                // A fifth suit in one hand: reported, its cards passed over.
                fault(9, QStringLiteral("Subscript out of range"));
                continue;
            }
            // In the second suit, "q" has rank 2 and lands at 13 x 1 + 2 = 15, the queen of
            // hearts.
            holders_[static_cast<std::size_t>(13 * suit + rank)] = holder;
        }
    }
    // Stored only once every card has been read, so a bad character leaves the record's Deal as it
    // was.
    if (DealRecord *rec = record(hands))
        rec->Deal = DealFromHolders(holders_);
    return true;
}

DealRecord *PbnReader::record(std::vector<DealRecord> &hands)
{
    if (board_ < 0) {
        fault(9, QStringLiteral("Subscript out of range"));
        return nullptr;
    }
    // The returned pointer holds only until the table grows again, so each tag fetches its own.
    if (board_ >= static_cast<int>(hands.size()))
        hands.resize(static_cast<std::size_t>(board_) + 1);
    return &hands[static_cast<std::size_t>(board_)];
}

bool PbnReader::read(const QByteArray &bytes, std::vector<DealRecord> &hands)
{
    // Everything is reset, so one reader can be used for several files. Tags that come before any
    // board tag go to record 0.
    board_ = 0;
    lineNo_ = 0;
    holders_.fill(0);
    badText_.clear();
    ddLoaded_ = optimumLoaded_ = false;
    handSource_ = GeneralHandSource;
    faults_.clear();

    const QStringList lines = HandFileLines(bytes);
    const qsizetype count = lines.size();
    qsizetype i = 0;
    while (i < count) {
        lineNo_ = static_cast<int>(i) + 1;
        // The index moves on as the line is taken, so a section can consume the lines that follow
        // it from the same counter.
        const QString line = lines[i++].trimmed().toLower();
        if (line.startsWith(QLatin1String("[board "))) {
            // Eight characters cover the tag, the blank and the opening quote, so the number comes
            // first.
            if (auto n = ToInt16(Val(line.mid(8))))
                board_ = *n;
            else
                fault(6, QStringLiteral("Overflow"));
        } else if (line.startsWith(QLatin1String("% dealer"))) {
            handSource_ = QStringLiteral("D4");
        } else if (line.startsWith(QLatin1String("[deal "))) {
            if (!readDeal(line, hands))
                return false;
        } else if (line.startsWith(QLatin1String("[optimumresulttable "))) {
            // Even without a record the twenty rows are still read, so that they are not taken for
            // tags afterwards.
            DealRecord *rec = record(hands);
            // Four declarers by five strains.
            for (int k = 0; k < 20; ++k) {
                if (i >= count) {
                    lineNo_ = static_cast<int>(i) + 1;
                    fault(62, QStringLiteral("Input past end of file"));
                    break;
                }
                lineNo_ = static_cast<int>(i) + 1;
                // Trimmed, so that a stray carriage return or blank never
                // stands in the trick count.
                const QString row = lines[i++].trimmed();
                const qsizetype declarer = row.isEmpty() ? -1 : kDeclarers.indexOf(row[0].toUpper());
                if (declarer < 0) {
                    badText_ = row;
                    return false;
                }
                // In "n nt 9" the first letter gives declarer North, the "N" that starts the rest
                // gives column 4, and the last two characters give 9 tricks.
                const QString rest = row.mid(1).toUpper().trimmed();
                const qsizetype strain = rest.isEmpty() ? -1 : kStrains.indexOf(rest[0]);
                if (strain < 0) {
                    badText_ = row;
                    return false;
                }
                const auto tricks = ToInt16(Val(row.right(2)));
                if (!tricks) {
                    fault(6, QStringLiteral("Overflow"));
                    continue;
                }
                if (rec) {
                    rec->DDTricks[static_cast<std::size_t>(declarer)][static_cast<std::size_t>(strain)] =
                        static_cast<short>(*tricks);
                    ddLoaded_ = true;
                }
            }
        } else if (line.startsWith(QLatin1String("[doubledummytricks "))) {
            DealRecord *rec = record(hands);
            const QString figures = line.mid(20, 20);
            if (figures.size() < 20) {
                badText_ = figures;
                return false;
            }
            if (!rec)
                continue;
            // Five figures per declarer, from no-trump down to clubs, the reverse of the columns.
            // Figure 7 is p = 1, j = 2: South's tricks in hearts, column 4 - 2 = 2.
            for (int p = 0; p < 4; ++p) {
                for (int j = 0; j < 5; ++j) {
                    // A digit outside 0..d leaves the figure as it was.
                    const qsizetype v = kHexTricks.indexOf(figures[5 * p + j]);
                    if (v < 0)
                        continue;
                    rec->DDTricks[static_cast<std::size_t>(p)][static_cast<std::size_t>(4 - j)] =
                        static_cast<short>(v);
                    ddLoaded_ = true;
                }
            }
        } else if (line.startsWith(QLatin1String("[optimumscore "))) {
            optimumLoaded_ = true;
            DealRecord *rec = record(hands);
            // Fifteen characters precede the value and two close it, so a shorter line would give
            // a negative length. A line of 23 characters holds a value of 23 - 17 = 6, kept in
            // lower case.
            if (line.size() < 17) {
                fault(5, QStringLiteral("Invalid procedure call or argument"));
                continue;
            }
            if (rec)
                rec->OptimumScore = line.mid(15, line.size() - 17);
        }
    }
    return true;
}

void ReadPbnHands(SessionState &s, const QString &path, const QString &file)
{
    s.BoardsPlayed = s.NumBoards;
    s.HandSource = GeneralHandSource;
    QString error;
    const auto bytes = ReadWholeFile(file, &error);
    if (!bytes) {
        ReportError(HandsPlace, 53, error, __LINE__);
        s.HandsLoaded = 0;
        return;
    }
    PbnReader reader;
    const bool complete = reader.read(*bytes, s.Hands);
    // Taken over before the result is tested, so what was found ahead of a bad line still counts.
    s.HandSource = reader.handSource();
    if (reader.ddLoaded())
        s.DDLoaded = -1;
    if (reader.optimumLoaded())
        s.OptimumLoaded = -1;
    for (const HandFileFault &f : reader.faults())
        ReportError(HandsPlace, f.number, f.description + " in line " + QString::number(f.line) + " of " + path,
                    __LINE__);
    if (!complete) {
        if (App().prompter)
            App().prompter->message(BadHandLineMessage(path, reader.badText()));
        s.HandsLoaded = 0;
        return;
    }
    s.HandsLoaded = -1;
}
