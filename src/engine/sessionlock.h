// The session lock: a password and a date kept, scrambled, in a lock file
// beside every results file of a session, asked for when the session is
// reopened until the date has come.
#pragma once

#include <QByteArray>
#include <QString>

class SessionState;

// The lock file beside the current results file: stem + "enc." + extension.
QString SessionLockFilePath(const SessionState &s);
// The 20 bytes of a lock file for LockPassword and LockUntil.
QByteArray SessionLockBytes(const SessionState &s);

// Writes the lock file beside every results file of the session, tells the
// user until when it is protected and clears the lock state. Section 1 of
// session 1 is loaded afterwards. False when a lock file could not be written.
bool LockSession(SessionState &s);
// Asks for the password of a locked session before it is opened; on true,
// section 1 of session 1 is loaded.
bool UnlockSession(SessionState &s);
// The password question for the two scrambled fields of a lock file (10
// characters each).
bool CheckSessionPassword(SessionState &s, const QString &passwordField, const QString &dateField);
