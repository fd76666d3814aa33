// The one generic password question. The caller sets the texts that say why
// the password is wanted, shows the dialog modally and reads the typed text
// afterwards; "*" stands for Cancel. The dialog itself checks nothing.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(QWidget *parent = nullptr);

    // The caller's texts for this showing (each showing starts from a fresh dialog).
    void setMessage(const QString &text);
    void setConfirm(const QString &caption = QStringLiteral("Reenter password to proceed"));

    // TypedPassword: what was typed when OK was pressed, or "*" after Cancel.
    QString typedPassword() const { return typedPassword_; }

    QLabel *lblConfirm;
    QLabel *lblPass;
    QLineEdit *txtPass;
    QLabel *lblPassMess;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    void reject() override;  // Esc answers as Cancel does

private:
    void acceptTyped();
    QString typedPassword_ = QStringLiteral("*");
};

// Shows a fresh prompt modally and returns TypedPassword ("*" when cancelled).
// An empty confirm caption leaves the confirmation line hidden.
QString AskPassword(QWidget *parent, const QString &message, const QString &confirmCaption = {});
