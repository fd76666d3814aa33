// The traveller window opened on a 7-table Mitchell, for tests that drive it
// at the keyboard under the offscreen platform.
#pragma once

#include "activewindow.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/settingsstore.h"
#include "printqstring.h"
#include "testapp.h"
#include "travellerfixture.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Stored scores in failure messages as the results file writes them.
inline void PrintTo(const Value &v, std::ostream *os)
{
    *os << (v.isNull() ? std::string("Null") : v.isEmpty() ? std::string("Empty") : v.toText().toStdString());
}

class TravellerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeMitchell(s);
        App().session = &s;
    }
    void TearDown() override
    {
        w.reset();
        Options() = ClubOptions();
    }

    void open()
    {
        w = std::make_unique<TravellerWindow>(s);
        ASSERT_TRUE(ShowActive(w.get()));
        w->txtBoard->setFocus();
    }

    // Types a board number and Enter in the Board box.
    void board(int b)
    {
        w->txtBoard->setFocus();
        TypeKeys(QString::number(b));
        PressKey(Qt::Key_Return);
    }

    QLineEdit *edit(const QString &name) { return Child<QLineEdit>(w.get(), name); }
    QString label(const QString &name)
    {
        QLabel *l = Child<QLabel>(w.get(), name);
        return l ? l->text() : QString("<missing %1>").arg(name);
    }
    QString savedFile() const { return ResultsFilePath(s); }

    TestApp app;
    SessionState s;
    std::unique_ptr<TravellerWindow> w;
};
