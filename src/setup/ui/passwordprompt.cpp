/*
 * Runs a small modal question whose answer travels in typedPassword_ rather than in the result
 * code of exec(). OK and Return in the text box both reach acceptTyped(), which copies the text
 * before closing, while Cancel goes through reject(), which puts the cancel mark there instead.
 * AskPassword() ties this together: it sets the optional texts before exec() and reads the answer
 * after it, while the dialog object still exists.
 */
#include "setup/ui/passwordprompt.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

PasswordPrompt::PasswordPrompt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmMPpassword");
    setWindowTitle("Password");
    // OK and Cancel are the only ways out: no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The icon comes from the parent's top-level window, since the parent itself may be a child
    // widget. With neither a parent nor an active window, the icon is left as Qt sets it.
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    else if (QWidget *main = QApplication::activeWindow())
        setWindowIcon(main->windowIcon());

    lblConfirm = new QLabel("Reenter password to proceed", this);
    lblConfirm->setObjectName("lblConfirm");
    QPalette pal = lblConfirm->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
    lblConfirm->setPalette(pal);
    lblConfirm->hide();

    lblPass = new QLabel("Password:", this);
    lblPass->setObjectName("lblPass");
    txtPass = new QLineEdit(this);
    txtPass->setObjectName("txtPass");
    // The box takes at most 10 characters; Qt cuts longer input, so a pasted 12-character text
    // keeps its first 10.
    txtPass->setMaxLength(10);
    txtPass->setEchoMode(QLineEdit::Password);

    lblPassMess = new QLabel(this);
    lblPassMess->setObjectName("lblPassMess");
    lblPassMess->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblPassMess->setWordWrap(true);
    lblPassMess->hide();  // shown only with a caller's message

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblConfirm, 0, 0, 1, 3);
    grid->addWidget(lblPass, 1, 0);
    grid->addWidget(txtPass, 1, 1, 1, 2);
    grid->addWidget(lblPassMess, 2, 0, 1, 3);
    grid->addWidget(cmdOK, 3, 1);
    grid->addWidget(cmdCancel, 3, 2);

    connect(cmdOK, &QPushButton::clicked, this, &PasswordPrompt::acceptTyped);
    connect(cmdCancel, &QPushButton::clicked, this, &PasswordPrompt::reject);
    connect(txtPass, &QLineEdit::returnPressed, this, &PasswordPrompt::acceptTyped);
}

void PasswordPrompt::setMessage(const QString &text)
{
    lblPassMess->setText(text);
    lblPassMess->show();
}

void PasswordPrompt::setConfirm(const QString &caption)
{
    lblConfirm->setText(caption);
    lblConfirm->show();
}

void PasswordPrompt::acceptTyped()
{
    // An empty box is accepted too and gives an empty string, which callers can tell apart from a
    // cancelled prompt.
    typedPassword_ = txtPass->text();
    accept();
}

void PasswordPrompt::reject()
{
    typedPassword_ = QStringLiteral("*");
    QDialog::reject();
}

QString AskPassword(QWidget *parent, const QString &message, const QString &confirmCaption)
{
    PasswordPrompt dlg(parent);
    if (!message.isEmpty())
        dlg.setMessage(message);
    if (!confirmCaption.isEmpty())
        dlg.setConfirm(confirmCaption);
    // The result of exec() can be ignored because both ways of closing leave their answer in
    // typedPassword_.
    dlg.exec();
    return dlg.typedPassword();
}
