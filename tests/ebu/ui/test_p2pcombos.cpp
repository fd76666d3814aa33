// A session window's three pay-to-play lists filled for its event category.
#include "ebu/chargerates.h"
#include "ebu/ui/p2pcombos.h"
#include "engine/sessionstate.h"

#include <QComboBox>
#include <QDialog>
#include <gtest/gtest.h>

// Fills three combo boxes, found by object name in a plain dialog, from a two-entry rate table,
// and checks their contents and selections as the category changes.
TEST(P2PCombos, ListsFilledOnceAndSelected)
{
    TheChargeRates() = ChargeRatesTable();
    // Entry 0 is a blank placeholder; the count of 2 leaves it out.
    TheChargeRates().ChargeRates = {ChargeRate(), {"10", "Normal UMS Session", "d10", "all"},
                                    {"20", "County", "d20", "all"}};
    TheChargeRates().ChargeRateCount = 2;
    QDialog window;
    auto *scale = new QComboBox(&window);
    scale->setObjectName("cmbScale");
    for (int i = 1; i <= 10; ++i)
        scale->addItem(QString::number(i));
    auto *rates = new QComboBox(&window);
    rates->setObjectName("cmbP2PChargeRates");
    auto *qf = new QComboBox(&window);
    qf->setObjectName("cmbQF");
    SessionState s;
    // Three calls must still leave 101 entries, not 303, and returning to category 0 must bring
    // back rate 10.
    for (int type : {0, 1, 0})
        SetP2PCombos(true, &window, type, s);
    EXPECT_EQ(qf->count(), 101);
    EXPECT_EQ(qf->currentText(), "unused");
    EXPECT_EQ(rates->count(), 2);
    EXPECT_EQ(rates->currentText(), "10 : Normal UMS Session");
    SetP2PCombos(true, &window, 1, s);
    // Index 2 is the entry "3", since the list starts at "1".
    EXPECT_EQ(scale->currentIndex(), 2);
    EXPECT_EQ(rates->currentText(), "20 : County");
}
