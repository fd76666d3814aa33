// The entry help window "Traveller Help": what can be typed in the traveller's
// NS Score, Contract and Lead columns. It changes nothing.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TravHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit TravHelpWindow(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QTreeWidget *lvwScores = nullptr, *lvwCont = nullptr, *lvwLead = nullptr;
    QPushButton *cmdOK = nullptr;
};
