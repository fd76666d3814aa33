// EBU number lookups.
#include "names/ebulookup.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/prompter.h"
#include "ebu/ebunumbers.h"
#include "engine/sessionstate.h"
#include "members/ebulookup.h"
#include "names/nameshooks.h"
#include "names/nametyping.h"

namespace {

void Tell(const QString &text)
{
    // Without a prompter the message is dropped and the lookup goes on.
    if (Prompter *p = App().prompter)
        p->message(text, Buttons::OK);
}

int SearchList(const QString &first, const QString &key, const QString &currentEbu, int &position)
{
    int count = 0;
    position = 1;
    SearchEBUMembers(first, key, currentEbu, count, position, false);
    return count;
}

// Runs the search for the request's surname: the surname itself first, else
// every surname that begins with its first letter (the key then reads as the
// letter and "*" for the chooser). Returns the number found.
int Search(EBULookupRequest &q, const QString &currentEbu, bool sayNoExactMatch)
{
    q.LookupKey = q.LookupSurname;
    int position = 1;
    int found = SearchList(q.LookupFirst, LiteralSurnameKey(q.LookupSurname, false), currentEbu, position);
    if (found > 0) {
        // LookupCount receives the position the search left; the number found goes back as the
        // return value.
        q.LookupCount = position;
        return found;
    }
    if (sayNoExactMatch)
        Tell(QStringLiteral("No exact match for surname - ") + q.LookupSurname);
    // The second search replaces the first name by "A" and keeps only the surname's first letter:
    // for Smyth the chooser's key reads "S*". The search itself uses the escaped letter, so that a
    // wildcard typed as first letter stands for itself.
    const QString letter = q.LookupSurname.left(1);
    q.LookupKey = letter + QLatin1Char('*');
    found = SearchList(QStringLiteral("A"), LiteralSurnameKey(letter, true), currentEbu, position);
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

void ClearAnswer(EBULookupRequest &q)
{
    // An empty LookupResult means that nobody was chosen, so the previous answer must be gone
    // before the chooser runs, or it would be taken for this player too.
    q.LookupResult.clear();
    q.LookupResultFirst.clear();
    q.LookupResultSurname.clear();
}

const QString kResultsFile = QStringLiteral("the results file");

}  // namespace

QString NameFoundAsKept(const QString &found, QString &notKept)
{
    // The message is made from the name as found, before TextAsKept replaces characters in it.
    notKept = NameNotKeptMessage(found, kResultsFile);
    return TextAsKept(found);
}

QString EbuChooserUnavailable()
{
    return QStringLiteral("The EBU number chooser is not available");
}

QString LiteralSurnameKey(const QString &surname, bool prefix)
{
    QString key;
    key.reserve(surname.size() + 4);
    // A wildcard in brackets matches only itself: "O*B" becomes "O[*]B".
    for (QChar c : surname) {
        // In a search pattern these would stand for other characters.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            key += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            key += c;
    }
    // Added after the loop so that this star stays a wildcard.
    if (prefix)
        key += QLatin1Char('*');
    return key;
}

bool LookupPlayerEbu(SessionState &s, int row, const EbuChooser &choose, EBULookupRequest &q, QString &newName,
                     QString &notKept)
{
    // Cleared first, so that a return of false leaves no message behind; newName is not touched in
    // that case.
    notKept.clear();
    if (!s.PlayerNames.inRange(row, 1) || !s.PlayerEBU.inRange(row))
        return false;
    q.LookupName = s.PlayerNames(row, 1).toText().trimmed();
    SplitName(q.LookupName, q.LookupFirst, q.LookupSurname);
    if (q.LookupFirst.isEmpty() || q.LookupSurname.isEmpty()) {
        Tell(QStringLiteral("Cannot lookup if no surname"));
        return false;
    }
    if (Search(q, s.PlayerEBU(row), true) <= 0)
        return false;
    // Tested only after the search, so a surname that finds nobody is reported as such even
    // without a chooser.
    if (!choose) {
        Tell(EbuChooserUnavailable());
        return false;
    }
    // The guest number 88888888 is handed to the chooser as "0".
    q.LookupEBU = s.PlayerEBU(row) == QLatin1String("88888888") ? QStringLiteral("0") : s.PlayerEBU(row);
    q.LookupAll = 0;
    ClearAnswer(q);
    choose(q);
    // Nothing has been stored yet, so here the player keeps both name and number.
    if (q.LookupResult.isEmpty() || q.LookupResult == QLatin1String("STOP"))
        return false;
    newName = NameFoundAsKept(ChosenName(q), notKept);
    s.PlayerNames(row, 1) = newName;
    s.PlayerEBU(row) = q.LookupResult;
    return true;
}

QString LookupAllMissingEbu(SessionState &s, const EbuChooser &choose, EBULookupRequest &q)
{
    // The first name taken that the results file cannot keep whole.
    QString firstNotKept;
    for (int i = 1; i <= 2 * s.NumPairs; ++i) {
        // The phantom pair has two player rows, one in each half: with 12 pairs and phantom 5
        // these are rows 5 and 17.
        if (s.Phantom != 0 && (i == s.Phantom || i == s.Phantom + s.NumPairs))
            continue;
        if (!s.PlayerNames.inRange(i, 1) || !s.PlayerEBU.inRange(i))
            continue;
        const QString name = s.PlayerNames(i, 1).toText();
        // A number that reads as 0 counts as missing, so a stored "0" is looked up again.
        if (name.isEmpty() || NameNumber(s.PlayerEBU(i)) != 0)
            continue;
        q.LookupName = name;
        if (!SplitName(name, q.LookupFirst, q.LookupSurname)) {
            Tell(QStringLiteral("Invalid name - ") + name);
            continue;
        }
        if (Search(q, s.PlayerEBU(i), false) <= 0)
            continue;
        // Ends the whole run, so the message appears once and not for each player.
        if (!choose) {
            Tell(EbuChooserUnavailable());
            break;
        }
        q.LookupEBU = s.PlayerEBU(i);
        ClearAnswer(q);
        // -1 is set only while the chooser runs in this loop; the single lookup passes 0.
        q.LookupAll = -1;
        choose(q);
        q.LookupAll = 0;
        // Has to come before the store below, or "STOP" would become the player's EBU number.
        if (q.LookupResult == QLatin1String("STOP"))
            break;
        // An empty answer is stored as well: a "0" becomes "", the name stays and the next player
        // follows.
        s.PlayerEBU(i) = q.LookupResult;
        if (q.LookupResult.isEmpty())
            continue;
        QString notKept;
        s.PlayerNames(i, 1) = NameFoundAsKept(ChosenName(q), notKept);
        // Only the first such name is remembered, in full as chosen and not as stored.
        if (!notKept.isEmpty() && firstNotKept.isEmpty())
            firstNotKept = ChosenName(q);
    }
    return firstNotKept.isEmpty() ? QString() : NamesNotKeptMessage(firstNotKept, kResultsFile);
}
