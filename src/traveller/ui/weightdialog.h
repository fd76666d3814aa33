// The split-score dialog "Weighted score": up to five parts, each a
// percentage and a table score for one side of one traveller row.
#pragma once

#include "traveller/weightedscore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SessionState;

class WeightDialog : public QDialog {
    Q_OBJECT
public:
    // `side` 1 North-South, 2 East-West; the parts the dialog opens with.
    WeightDialog(const SessionState &s, int board, int side, const WeightedParts &start,
                 QWidget *parent = nullptr);

    // The parts as typed when the dialog was closed by "&Close".
    WeightedParts parts() const;
    bool cancelled() const { return cancelled_; }

    QLabel *lblNSEW = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblScore = nullptr;
    QLabel *lblPC = nullptr;
    QLineEdit *txtPC[5] = {};
    QLineEdit *txtScore[5] = {};
    QLabel *lblCheck[5] = {};
    QPushButton *cmdok = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sumPercentages();
    void checkScore(int i);
    void closeChecked();
    void cancel();

    const SessionState &s_;
    int board_;
    bool eastWest_ = false;
    bool cancelled_ = true;
    bool checking_ = false;
};
