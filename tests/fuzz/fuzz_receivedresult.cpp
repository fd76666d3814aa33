// Feeds arbitrary texts to the receiving of one result from the tables, as
// its contract, declarer, result, lead and remarks. What the traveller keeps
// must be a contract and a lead as typing them gives, never a card that was
// not sent, and the saved results file must hold no control character but
// its line ends.
#include "fuzzcommon.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "terminals/receiveresults.h"
#include "terminals/terminalstate.h"
#include "traveller/entrygrammar.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {

// Two tables, one round, one board: North-South 1 against East-West 3.
SessionState OneBoard()
{
    SessionState s;
    s.NumSections = 1;
    s.CurSection = 1;
    s.NumTables = 2;
    s.NumPairs = 4;
    s.NumRounds = 1;
    s.RoundsToPlay = 1;
    s.NumSets = 1;
    s.BoardsPerRound = 1;
    s.NumBoards = 1;
    s.TravRows = 2;
    s.Winners = 2;
    s.SessionDate = QDate(2026, 12, 14);
    s.DimSessionArrays();
    s.TravPairs(1, 1, 0) = 1;
    s.TravPairs(1, 1, 1) = 1;
    s.TravPairs(1, 1, 2) = 3;
    s.TravPairs(1, 2, 0) = 1;
    s.TravPairs(1, 2, 1) = 2;
    s.TravPairs(1, 2, 2) = 4;
    BuildResultsFileName(s);
    return s;
}

QString Text(const QByteArray &bytes, bool latin1)
{
    return latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzFixture &f = Fuzz();
    QDir().mkpath(f.dir.path() + "/RES/RES2026");
    f.prompter.clear();
    const uint8_t selector = data[0];
    const QList<QByteArray> fields = FuzzFixture::bytes(data + 1, size - 1).split('\xff');
    const bool latin1 = selector & 1;

    SessionState s = OneBoard();
    TerminalState t;
    ReceivedResult r;
    r.Section = 1;
    r.Table = 1;
    r.Round = 1;
    r.Board = 1;
    r.PairNS = 1;
    r.PairEW = 1;
    r.NSEW = Text(fields.value(0), latin1).left(2).leftJustified(2, ' ');
    r.Contract = Text(fields.value(1), latin1);
    r.Result = Text(fields.value(2), latin1);
    r.LeadCard = Text(fields.value(3), latin1);
    r.Remarks = Text(fields.value(4), latin1).toUpper();
    r.Erased = selector & 2;
    QList<ReceivedResult> rows{r};
    ProcessResults(s, t, rows, ReceiveEvents{}, [](const QList<qint64> &) { return true; });

    const QString contract = s.TravText(1, 1, 0);
    if (!contract.isEmpty() && contract != QLatin1String("Pass")) {
        const auto typed = ParseContract(contract + "=N");
        if (!typed || typed->contract != contract)
            std::abort();  // a contract typing would not keep
    }
    const QString lead = s.TravText(1, 1, 3);
    if (!lead.isEmpty()) {
        static const QRegularExpression card(QStringLiteral("^[CDHS](10|[2-9AKQJx])$"));
        QString sent = r.LeadCard.toUpper();
        sent.remove(QLatin1Char(' '));
        const QString rank = lead.mid(1) == QLatin1String("x") ? QStringLiteral("X") : lead.mid(1);
        const bool named = sent.contains(lead.at(0)) && (sent.contains(rank) || (rank == QLatin1String("10") &&
                                                                                (sent.contains('T') || sent.contains('1'))));
        if (!card.match(lead).hasMatch() || !named || sent.size() > 3)
            std::abort();  // a lead that was not the card sent
    }
    for (const char b : ResultsFileBytes(s))
        if ((static_cast<unsigned char>(b) < 0x20 && b != '\r' && b != '\n') || b == 0x7f)
            std::abort();  // a control character in the results file
    return 0;
}
