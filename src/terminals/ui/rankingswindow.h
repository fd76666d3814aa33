// The rankings window: the live match standing shown to the room, its
// summary in as large a font as the window allows. Any key closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
struct LiveRankings;

class RankingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit RankingsWindow(QWidget *parent = nullptr);
    ~RankingsWindow() override;
    void fill(const LiveRankings &r);
    void Form_Resize();

    QLabel *lblHeading;
    QLabel *lblRank;
    QPushButton *cmdOK;
    QTableWidget *Grid;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
