// EBU number lookups.
#include "names/ebulookup.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/sessionstate.h"
#include "names/nameshooks.h"
#include "names/nametyping.h"

namespace {

void Tell(const QString &text)
{
    if (Prompter *p = App().prompter)
        p->message(text, Buttons::OK);
}

// Runs the search for the request's key: the surname itself first, else
// every surname that begins with its first letter (the key then reads as the
// letter and "*" for the chooser). Returns the number found.
int Search(const NamesHooks &hooks, EBULookupRequest &q, const QString &currentEbu, bool sayNoExactMatch)
{
    q.LookupKey = q.LookupSurname;
    int position = 1;
    int found = hooks.searchEbuMembers(q.LookupFirst, q.LookupSurname, SurnameMatch::Exact, currentEbu, position);
    if (found > 0) {
        q.LookupCount = position;
        return found;
    }
    if (sayNoExactMatch)
        Tell(QStringLiteral("No exact match for surname - ") + q.LookupSurname);
    const QString letter = q.LookupSurname.left(1);
    q.LookupKey = letter + QLatin1Char('*');
    position = 1;
    found = hooks.searchEbuMembers(QStringLiteral("A"), letter, SurnameMatch::Prefix, currentEbu, position);
    if (found <= 0) {
        Tell(QStringLiteral("No names in the database begin with ") + letter);
        return 0;
    }
    q.LookupCount = position;
    return found;
}

QString ChosenName(const EBULookupRequest &q)
{
    return q.LookupResultFirst + QLatin1Char(' ') + q.LookupResultSurname;
}

}  // namespace

QString EbuListUnavailable()
{
    return QStringLiteral("The EBU member list is not available");
}

bool EbuLookupAvailable(const NamesHooks &hooks)
{
    return static_cast<bool>(hooks.searchEbuMembers);
}

bool LookupPlayerEbu(SessionState &s, int row, const NamesHooks &hooks, const EbuChooser &choose,
                     EBULookupRequest &q, QString &newName)
{
    if (!EbuLookupAvailable(hooks) || !choose) {
        Tell(EbuListUnavailable());
        return false;
    }
    if (!s.PlayerNames.inRange(row, 1) || !s.PlayerEBU.inRange(row))
        return false;
    q.LookupName = s.PlayerNames(row, 1).toText().trimmed();
    SplitName(q.LookupName, q.LookupFirst, q.LookupSurname);
    if (q.LookupFirst.isEmpty() || q.LookupSurname.isEmpty()) {
        Tell(QStringLiteral("Cannot lookup if no surname"));
        return false;
    }
    if (Search(hooks, q, s.PlayerEBU(row), true) <= 0)
        return false;
    q.LookupEBU = s.PlayerEBU(row) == QLatin1String("88888888") ? QStringLiteral("0") : s.PlayerEBU(row);
    q.LookupResult.clear();
    q.LookupResultFirst.clear();
    q.LookupResultSurname.clear();
    q.LookupAll = 0;
    choose(q);
    if (q.LookupResult.isEmpty() || q.LookupResult == QLatin1String("STOP"))
        return false;
    newName = ChosenName(q);
    s.PlayerNames(row, 1) = newName;
    s.PlayerEBU(row) = q.LookupResult;
    return true;
}

void LookupAllMissingEbu(SessionState &s, const NamesHooks &hooks, const EbuChooser &choose, EBULookupRequest &q)
{
    if (!EbuLookupAvailable(hooks) || !choose) {
        Tell(EbuListUnavailable());
        return;
    }
    for (int i = 1; i <= 2 * s.NumPairs; ++i) {
        if (s.Phantom != 0 && (i == s.Phantom || i == s.Phantom + s.NumPairs))
            continue;
        if (!s.PlayerNames.inRange(i, 1) || !s.PlayerEBU.inRange(i))
            continue;
        const QString name = s.PlayerNames(i, 1).toText();
        if (name.isEmpty() || NameNumber(s.PlayerEBU(i)) != 0)
            continue;
        q.LookupName = name;
        if (!SplitName(name, q.LookupFirst, q.LookupSurname)) {
            Tell(QStringLiteral("Invalid name - ") + name);
            continue;
        }
        if (Search(hooks, q, s.PlayerEBU(i), false) <= 0)
            continue;
        q.LookupEBU = s.PlayerEBU(i);
        q.LookupResult.clear();
        q.LookupResultFirst.clear();
        q.LookupResultSurname.clear();
        q.LookupAll = -1;
        choose(q);
        q.LookupAll = 0;
        if (q.LookupResult == QLatin1String("STOP"))
            return;
        s.PlayerEBU(i) = q.LookupResult;
        if (!q.LookupResult.isEmpty())
            s.PlayerNames(i, 1) = ChosenName(q);
    }
}
