// The date and time of day come from one clock that tests can set.
#pragma once

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

// A clock that stands still at the time it is given (tests).
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at = QDateTime(QDate(2026, 12, 14), QTime(14, 5, 9)))
        : at_(at) {}
    QDateTime now() const override { return at_; }
    void set(const QDateTime &at) { at_ = at; }
    void advance(qint64 seconds) { at_ = at_.addSecs(seconds); }

private:
    QDateTime at_;
};
