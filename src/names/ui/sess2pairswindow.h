// The session-2 pairs window ("Names" in a second session): for every pair
// of session 2, the listing number of its session-1 pair, typed in a box;
// the names follow, the phantom is worked out, and a pair's number is
// clicked to mark it withdrawn. A grid lists session 1's pairs to choose from.
#pragma once

#include <QDialog>
#include <QList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QAction;
class SessionState;

class Sess2PairsWindow : public QDialog {
    Q_OBJECT
public:
    explicit Sess2PairsWindow(SessionState &s, QWidget *parent = nullptr);

    // The handlers, by row index i (session-2 pair i + 1).
    bool commitBox(int i);
    void lblNameClick(int i);
    void mnuWithdrawnClick();
    void cmdDoneClick();
    void moveToBox(int start, int step);

    QList<QLineEdit *> txtSess1;
    QList<QLabel *> lblName;
    QList<QLabel *> lblNames;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showPair(int i);
    void paintMark(int i);

    SessionState &s_;
    std::vector<int> listing_;
    bool committing_ = false;
    QWidget *area_ = nullptr;
    int gridTop_ = 0;
    QLabel *Label1, *lblWD, *lblNS, *lblEW;
    QPushButton *cmdDone;
    QTableWidget *grdSess1;
    QAction *mnuWithdrawn;
};

// Shows the window over `parent` for the session in App().
void OpenSess2Pairs(QWidget *parent);
