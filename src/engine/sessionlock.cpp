// The session lock file and the password question.
#include "engine/sessionlock.h"

#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "engine/enginehooks.h"
#include "core/safefile.h"
#include "core/scrambler.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// A date as dd/MM/yyyy fills this width exactly. Writing and reading both cut fields by it, so
// changing it would misread lock files already on disk.
constexpr int kFieldLength = 10;

// Each lock field is exactly ten characters: longer texts are cut, shorter
// ones padded with blanks.
QString Fixed(const QString &text)
{
    return text.left(kFieldLength).leftJustified(kFieldLength, QLatin1Char(' '));
}

// Trims the padding first; unreadable text gives an invalid date, which callers must test for.
QDate LockDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Text that is no date is shown as it stands, trimmed, so the message still says something.
QString LongDate(const QString &text, const QString &format)
{
    QDate d = LockDate(text);
    if (!d.isValid())
        return text.trimmed();
    return QLocale(QLocale::English).toString(d, format);
}

QDate Today()
{
    return App().clock ? App().clock->today() : QDate::currentDate();
}

// Without a prompter nothing is shown and the answer is OK, so locking and unlocking also run with
// no window.
Answer Tell(const QString &text, Icon icon = Icon::None)
{
    return App().prompter ? App().prompter->message(text, Buttons::OK, icon) : Answer::OK;
}

}  // namespace

QString SessionLockFilePath(const SessionState &s)
{
    return s.SessFileStem + QStringLiteral("enc.") + s.SessFileExt;
}

QByteArray SessionLockBytes(const SessionState &s)
{
    // Each field is scrambled on its own, so the key stream starts afresh.
    QByteArray key = EncodeText(KeyWord1());
    return Scramble(EncodeText(Fixed(s.LockPassword)), key) + Scramble(EncodeText(Fixed(s.LockUntil)), key);
}

bool LockSession(SessionState &s)
{
    // Taken before the loop, because each load below reads another section over the state.
    const QByteArray lock = SessionLockBytes(s);
    QStringList failed;
    for (int session = 1; session <= s.NumSessions; ++session) {
        // Held fixed for the inner loop, since loading a section may change the count in the
        // state.
        const int sections = s.NumSections;
        // Section 0 is the combined one and needs its lock file too.
        for (int section = 0; section <= sections; ++section) {
            s.CurSession = session;
            s.CurSection = section;
            BuildResultsFileName(s);
            const QString path = ResultsFilePath(s);
            // A section without a results file has nothing to protect and is no failure.
            if (!QFileInfo::exists(path))
                continue;
            if (!LoadResultsFile(s)) {
                failed << path;
                // After a failed load the state is not this section, so it must not go on to be
                // saved over the file.
                continue;
            }
            const QString lockPath = SessionLockFilePath(s);
            QFile::remove(lockPath);
            // It holds the session's password, scrambled: the owner's alone.
            if (!SaveFileSafely(lockPath, lock, OwnerOnlyPermissions).ok) {
                failed << lockPath;
                continue;
            }
            // The outcome comes back through SaveOK, where 0 means failure.
            SaveResultsFile(s);
            if (s.SaveOK == 0)
                failed << path;
        }
    }

    // Leave section 1 of session 1 in memory under its own name.
    s.CurSession = 1;
    s.CurSection = 1;
    BuildResultsFileName(s);
    if (QFileInfo::exists(ResultsFilePath(s)) && !LoadResultsFile(s))
        failed << ResultsFilePath(s);

    // Failures are gathered over the whole loop, so one message lists every path concerned.
    if (!failed.isEmpty()) {
        // The lock stays pending, so leaving the session again tries anew.
        Tell(QStringLiteral("The session could not be password protected\n") + failed.join('\n'),
             Icon::Warning);
        return false;
    }
    Tell(QStringLiteral("The session has been password protected until ") +
         LongDate(s.LockUntil, QStringLiteral("dddd dd MMM yyyy")));
    s.LockPending = 0;
    s.PasswordLock = 0;
    return true;
}

// The password question comes before the results are loaded; a refusal or an unreadable lock file
// returns false with the results unread.
bool UnlockSession(SessionState &s)
{
    s.CurSession = 1;
    s.CurSection = 1;
    BuildResultsFileName(s);
    const QString lockPath = SessionLockFilePath(s);
    if (!QFileInfo::exists(lockPath)) {
        s.LockPending = 0;
    } else {
        QString error;
        auto bytes = ReadWholeFile(lockPath, &error);
        if (!bytes) {
            ReportError(QStringLiteral("ModTalvidor"), 75, error + QStringLiteral(" in file ") + lockPath, 3);
            return false;
        }
        // Bytes 0 to 9 are the password and 10 to 19 the date, both still scrambled here.
        QString password = DecodeText(bytes->left(kFieldLength));
        QString until = DecodeText(bytes->mid(kFieldLength, kFieldLength));
        if (!CheckSessionPassword(s, password, until))
            return false;
    }
    if (!LoadResultsFile(s))
        return false;
    s.PasswordLock = s.LockPending;
    return true;
}

bool CheckSessionPassword(SessionState &s, const QString &passwordField, const QString &dateField)
{
    // Scrambling a second time with the same key word restores the plain text.
    const QString password = ScrambleText(passwordField, KeyWord1());
    const QString until = ScrambleText(dateField, KeyWord1());
    const QDate date = LockDate(until);
    // The protection ends at the start of its last day. A date that cannot
    // be read keeps the session protected.
    if (date.isValid() && Today().daysTo(date) <= 0) {
        // On the last day itself daysTo gives 0 and the lock lapses; the day before it gives 1 and
        // the password is still asked for.
        s.LockPending = 0;
        Tell(QStringLiteral("Password protection for this session has expired and therefore removed"));
        return true;
    }
    const QString message = QStringLiteral("This session is password protected until ") +
                            LongDate(until, QStringLiteral("dddd dd MMMM")) +
                            QStringLiteral(". Please enter the password");
    // An asterisk stands for no answer: it remains when the input is cancelled or there is nobody
    // to ask, and the session stays closed.
    QString typed = QStringLiteral("*");
    if (TheEngineHooks().askSessionPassword) {
        typed = TheEngineHooks().askSessionPassword(message);
    } else if (App().prompter) {
        auto answer = App().prompter->input(message, QStringLiteral("Password"));
        typed = answer ? *answer : QStringLiteral("*");
    }
    if (typed == QLatin1String("*"))
        return false;
    // Both sides are brought to ten characters, so the blanks padding a short password in the file
    // don't make it differ from the one typed.
    if (Fixed(typed) != Fixed(password)) {
        Tell(QStringLiteral("Incorrect password"), Icon::Warning);
        return false;
    }
    // Keeps password and date in the state with the lock pending, so that LockSession can write
    // the same lock again.
    s.LockPassword = Fixed(password);
    s.LockUntil = until;
    s.LockPending = 1;
    return true;
}
