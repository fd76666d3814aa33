// The names window ("Names"): the players of the section's pairs, two boxes a
// pair in two blocks, and the two teams' names. Typing is matched with the
// club's members; a pair is made the phantom or withdrawn from its number's
// pop-up menu; EBU numbers are looked up. Everything typed goes straight into
// the session state, which is saved when the window closes.
#pragma once

#include "names/autofill.h"
#include "names/nameshooks.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class SessionState;
class NamesWindow;

// One name box, txtName(i).
class NameBox : public QLineEdit {
    Q_OBJECT
public:
    NameBox(NamesWindow *window, int index, QWidget *parent);
    int index() const { return index_; }
    // The line edit's own handling of a key (a typed character goes in).
    void typeKey(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }
    // The window is going: its events are no longer passed on.
    void detach() { window_ = nullptr; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    NamesWindow *window_;
    int index_;
};

class NamesWindow : public QDialog {
    Q_OBJECT
public:
    explicit NamesWindow(SessionState &state, QWidget *parent = nullptr);
    ~NamesWindow() override;

    // Fills every row from the session in the current display order.
    void ShowNames();
    // Works out which members autofill still offers.
    void UpdateIndex();

    // The pop-up menu of a row's number (row index counted from 0): made
    // ready for that row, then opened at the mouse.
    void preparePairMenu(int index);
    void lblNameClick(int index);
    QMenu *popupMenu() const { return mnuClick; }
    // The EBU number chooser's hand-over, as the last lookup left it.
    const EBULookupRequest &lookupRequest() const { return lookup_; }
    int phantomRow() const { return phantomRow_; }
    bool namesChanged() const { return namesChanged_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    friend class NameBox;
    void build();
    void load();
    QWidget *nameBoxAt(int index) const;
    bool boxEnabled(int index) const;
    void moveToBox(int from, int direction);
    // Name box events.
    bool nameKeyDown(NameBox *box, QKeyEvent *event);
    void nameFocusIn(NameBox *box, Qt::FocusReason reason);
    void nameFocusOut(NameBox *box, Qt::FocusReason reason);
    void nameChanged(NameBox *box);
    void leaveBox(NameBox *box);
    void writeBox(QLineEdit *box, const QString &text);
    void applyLook(QLineEdit *box, int colour, const QString &tip);
    void setRowPhantom(int rowIndex, bool phantom);
    int rowPair(int rowIndex) const;
    // Handlers of the controls and menus.
    void lstNamesClick();
    void chkFillClick();
    void mnuTableOrderClick();
    void mnuColRowClick(int index);
    void mnuEraseClick();
    void mnuClickPhantomClick();
    void mnuClickWithdrawClick();
    void cmdDoneClick();
    void cmdLookupClick();
    void cmdLookupAllClick();
    void cmdDownloadClick();
    void showLookupCommands();
    void commitFocusedBox();
    void unload();
    void chooseEbu(EBULookupRequest &request);

    SessionState &s_;
    MemberIndex index_;
    std::vector<char> memberFree_;
    std::vector<int> rowPair_;
    EBULookupRequest lookup_;

    // The window's own state.
    int phantomRow_ = -1;
    bool namesChanged_ = false;
    bool filling_ = false;
    int currentBox_ = 0;
    int lastRow_ = 0;
    int lastBox_ = 0;
    int clickedRow_ = 0;
    bool autofillArmed_ = false;
    bool selfWrite_ = false;
    QString entryText_;
    bool capNext_ = false;
    bool writingSelf_ = false;   // the window writes a box itself: not a user's edit
    bool completing_ = false;    // autofill is writing the completed name
    bool leaving_ = false;
    bool unloaded_ = false;

    // Controls.
    QScrollArea *scroll_ = nullptr;
    QWidget *grid_ = nullptr;
    QLineEdit *txtTeam[2] = {nullptr, nullptr};
    QLabel *lblNS = nullptr, *lblEW = nullptr;
    QLabel *lblCol[2] = {nullptr, nullptr};
    QList<QLabel *> lblName;
    QList<NameBox *> txtName;
    QListWidget *lstNames = nullptr;
    QListWidget *lstLog = nullptr;
    QCheckBox *chkFill = nullptr;
    QPushButton *cmdDone = nullptr, *cmdLookup = nullptr, *cmdLookupAll = nullptr, *cmdDownload = nullptr;
    QLabel *lblEBU = nullptr, *lblEBUguest = nullptr;
    QMenu *mnuOption = nullptr, *mnuClick = nullptr;
    QAction *mnuPhantom = nullptr, *mnuWithdraw = nullptr, *mnuTableOrder = nullptr, *mnuErase = nullptr;
    QAction *mnuColRow[2] = {nullptr, nullptr};
    QAction *mnuClickPhantom = nullptr, *mnuClickWithdraw = nullptr, *mnuClickCancel = nullptr;
};

// Shows the names window modally over `parent` for the section in `state`.
void OpenNamesWindow(QWidget *parent, SessionState &state);

// Installs the traveller's "Names" command.
void InstallNamesHooks();
