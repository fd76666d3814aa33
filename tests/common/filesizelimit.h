// Writes that fail part-way, as on a full disk: the process's file-size limit
// (RLIMIT_FSIZE) with SIGXFSZ ignored, so that a write past the limit fails
// with "File too large" instead of ending the process. The limit is only ever
// set in a child process, never in the test executable that runs the suite.
#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// In the test executable: runs the current test again, alone, in a child
// copy of this executable, expects it to pass there and returns true (the
// test then returns). In that child: returns false, and the test goes on.
//
//   TEST(Suite, Name) {
//       if (RunInLimitedChild())
//           return;
//       ... set up ...
//       { FileSizeLimit limit(2048); Save(...); }
//       ... check the old file and the messages ...
//   }
bool RunInLimitedChild();

// True in the child started by RunInLimitedChild.
bool InLimitedChild();

// For its lifetime, no file of this process may grow beyond `bytes`. Refuses
// (and fails the test) outside a limited child.
class FileSizeLimit {
public:
    explicit FileSizeLimit(off_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    bool set_ = false;
    unsigned long long before_ = 0;  // the soft limit it replaced
};

// Sets the limit for good in the calling process: for a QProcess's child
// process modifier, so that a program runs under it from its first line.
void LimitFileSizeForGood(off_t bytes);

// A program's run under a file-size limit.
struct LimitedRun {
    int exitCode = -1;      // -1 when it did not end normally
    QString output;         // standard output
    QString errors;         // standard error
};
LimitedRun RunProgramWithFileSizeLimit(const QString &program, const QStringList &args, off_t bytes);
