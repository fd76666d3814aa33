// The stratification windows: the levels (frmStrat, "Stratification"),
// chosen from the offered ranks and saved as defaults, and the players'
// categories (frmStratCat, "Players' Stratification"), a letter per player.
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SessionState;

class StratLevelsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StratLevelsWindow(SessionState &s, QWidget *parent = nullptr);
    // True when the levels on the screen were taken into the session.
    bool GetStratLevels();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

public slots:
    // Esc and the close box leave without taking the levels.
    void reject() override;

private:
    SessionState &s_;
    bool taken_ = false;
    QComboBox *cboRank[3] = {};
    QRadioButton *optDefault[3] = {};
};

class StratCategoriesWindow : public QDialog {
    Q_OBJECT
public:
    explicit StratCategoriesWindow(SessionState &s, QWidget *parent = nullptr);
    void cmdOK_Click();
    void cmdCancel_Click();

public slots:
    // Esc and the close box cancel, as "Cancel" does: nothing is stored.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool validate(int row);
    void focusRow(int row);

    SessionState &s_;
    bool closedByButton_ = false;
    QList<QLineEdit *> txtHand;
};

// Installs the categories window where stratification asks for it.
void InstallStratWindows();
