// E-mail to the club's members: their addresses from the members table, in
// one message or in batches, handed to the desktop's mail program or put on
// the clipboard for the user's own mail program.
#pragma once

#include <QList>
#include <QStringList>

struct MembersTable;

// The members' e-mail addresses in table order, each once (exact text).
QStringList MemberEmailAddresses(const MembersTable &members);
// Batches of at most `limit` addresses (0: one batch), duplicates removed
// within a batch only.
QList<QStringList> EmailBatches(const MembersTable &members, int limit);
// One message: the BCC question and the mail program, or with Outlook chosen
// in the options the clipboard question.
void SendEmail(const QStringList &addresses);
// The main window's "Email": every member with an address, one message.
void EmailAllMembers();
// The members window's "Email All Members": asks the batch limit first.
void EmailMembersInBatches(const MembersTable &members);
