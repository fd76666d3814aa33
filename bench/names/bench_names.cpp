// Autofill over a club of 5,000 members: the match itself, and one keystroke
// in a name box of the names window (matching, filling the list, showing it).
#include "core/appcontext.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "names/autofill.h"
#include "names/ui/nameswindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 5000;

// Starts the shared members table afresh, so every benchmark sees the same club whatever ran
// before it. Call it before Section, which takes its names from this table.
void FillMembers()
{
    static const QStringList firsts = {"Peter", "Petra", "Paul", "Anna", "John", "Mary", "Jean", "Ian"};
    static const QStringList surnames = {"Lloyd", "Long", "Green", "Smith", "Brown", "Jones", "Taylor", "Evans"};
    MembersTable &m = TheMembers();
    m = MembersTable();
    m.NumMembers = kMembers;
    m.clear(13, kMembers);
    // Both lists begin with an empty entry, so that a member's number is also the index of the
    // name and of the EBU number.
    m.MemberNames = QStringList{QString()};
    m.MemberEBU = QStringList{QString()};
    for (int r = 1; r <= kMembers; ++r) {
        const QString first = firsts[r % firsts.size()] + QString::number(r % 97);
        // The first name changes with every member and the surname with every eighth, so all 64
        // combinations occur. Member 100 is John3 Brown100: 100 % 8 = 4, 100 % 97 = 3, and 100 / 8
        // = 12, which leaves 4.
        const QString surname = surnames[(r / 8) % surnames.size()] + QString::number(r);
        m.setCell(2, r, first);
        m.setCell(3, r, surname);
        m.MemberNames << first + " " + surname;
        m.MemberEBU << QString::number(100000 + r);
    }
}

SessionState &Section()
{
    static SessionState s;
    // Filled on the first call only, when the count of pairs is still 0; later calls return the
    // same section.
    if (s.NumPairs == 0) {
        s.NumTables = 7;
        s.NumPairs = 14;
        s.NumRounds = 7;
        s.NumSets = 7;
        s.BoardsPerRound = 3;
        s.NumBoards = 21;
        s.TravRows = 7;
        s.DimSessionArrays();
        // Seats members 100, 200 and so on up to 2000 in 20 of the 28 places, so some members are
        // already in use and some boxes are still empty.
        for (int row = 1; row <= 20; ++row)
            s.PlayerNames(row, 1) = TheMembers().MemberNames[row * 100];
    }
    return s;
}

void BM_AutofillMatch(benchmark::State &state, const char *typed)
{
    FillMembers();
    // The index and the flags from UpdateIndex are made once, before the loop, so only the match
    // is timed.
    const MemberIndex index(TheMembers());
    const std::vector<char> free = UpdateIndex(Section(), TheMembers());
    const QString text = QString::fromLatin1(typed);
    for (auto _ : state)
        benchmark::DoNotOptimize(index.matches(text, free));
}
BENCHMARK_CAPTURE(BM_AutofillMatch, pe, "pe")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AutofillMatch, peter1, "peter1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AutofillMatch, pe_l, "pe l")->Unit(benchmark::kMicrosecond);

void BM_UpdateIndex(benchmark::State &state)
{
    FillMembers();
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateIndex(Section(), TheMembers()));
}
BENCHMARK(BM_UpdateIndex)->Unit(benchmark::kMicrosecond);

// One key typed into a name box: "e" after "P" (the widest list, a quarter
// of the club), or "3" after "Peter1" (a short list).
void BM_Keystroke(benchmark::State &state, const char *before, char key)
{
    FillMembers();
    NamesWindow w(Section());
    w.show();
    QApplication::setActiveWindow(&w);
    auto *box = w.findChild<QLineEdit *>("txtName(0)");
    box->setFocus();
    QApplication::processEvents();
    auto *list = w.findChild<QListWidget *>("lstNames");
    const QString start = QString::fromLatin1(before);
    for (auto _ : state) {
        // Putting the text back is not timed. Without it each pass would add another letter, and
        // the second would type into "Pee" and no longer into "P".
        state.PauseTiming();
        box->setText(start);
        box->setCursorPosition(start.size());
        state.ResumeTiming();
        // The line edit inserts the text the event carries, so the key code need not name a real
        // key. sendEvent returns only after the event is handled, which keeps all the work inside
        // the timed part.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(box, &press);
    }
    state.counters["listed"] = list->count();
    w.hide();
}
BENCHMARK_CAPTURE(BM_Keystroke, widest_list, "P", 'e')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, short_list, "Peter1", '3')->Unit(benchmark::kMillisecond);
// Completes "Peter8 Long8", the name of member 8 and of no other.
BENCHMARK_CAPTURE(BM_Keystroke, one_match, "Peter8 Long", '8')->Unit(benchmark::kMillisecond);

}  // namespace
