// Counts the files written whole into a folder, as the system reports them:
// each safe save ends by giving the file its name (a new file made or
// renamed into place), so each save of a file counts once.
#pragma once

#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>

class FileWrites {
public:
    explicit FileWrites(const QString &folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~FileWrites()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileWrites(const FileWrites &) = delete;
    FileWrites &operator=(const FileWrites &) = delete;

    bool watching() const { return fd_ >= 0; }
    // How many times a file of this name has been written since the watch
    // began (or since the last call).
    int count(const QString &fileName)
    {
        const QByteArray wanted = QFile::encodeName(fileName);
        int n = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return n;
            for (ssize_t at = 0; at < got;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if (e->len > 0 && wanted == e->name)
                    ++n;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int fd_;
};
