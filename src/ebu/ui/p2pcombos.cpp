/*
 * Copies the lines and positions worked out by BuildP2PCombos into the lists the window has, found
 * by object name; a list it lacks is skipped.
 */
#include "ebu/ui/p2pcombos.h"

#include "ebu/chargerates.h"

#include <QComboBox>
#include <QWidget>

void SetP2PCombos(bool reset, QWidget *window, int userType, SessionState &s)
{
    if (!window)
        return;
    const P2PCombos c = BuildP2PCombos(reset, userType, s);
    if (auto *scale = window->findChild<QComboBox *>(QStringLiteral("cmbScale")))
        scale->setCurrentIndex(c.scaleIndex);
    if (auto *rates = window->findChild<QComboBox *>(QStringLiteral("cmbP2PChargeRates"))) {
        // Emptied first so that a repeated call does not append to the old lines.
        rates->clear();
        rates->addItems(c.rateLines);
        rates->setCurrentIndex(c.rateIndex);
    }
    if (auto *qf = window->findChild<QComboBox *>(QStringLiteral("cmbQF"))) {
        qf->clear();
        qf->addItems(c.qfLines);
        qf->setCurrentIndex(c.qfIndex);
    }
}
