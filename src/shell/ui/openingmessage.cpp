// The opening-message window and the small RTF reader behind it.
#include "shell/ui/openingmessage.h"

#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/safefile.h"
#include "core/settingsstore.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <vector>

namespace {

// Groups whose text is not part of the document.
bool hiddenDestination(const QString &word)
{
    // Whole control words are compared, so "header" does not catch a longer word that merely
    // begins with it.
    static const QStringList hidden = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                       "header", "footer", "headerl", "headerr", "footerl", "footerr",
                                       "footnote", "listtable", "listoverridetable", "rsidtbl",
                                       "generator", "themedata", "colorschememapping", "datastore",
                                       "latentstyles", "xmlnstbl", "filetbl", "revtbl", "pgdsctbl",
                                       "fldinst", "bkmkstart", "bkmkend", "field_inst"};
    return hidden.contains(word);
}

// Formatting in force at one point of the RTF. The reader copies it at each opening brace and
// restores it at the closing one, so a change made inside a group ends with that group.
struct RtfState {
    bool bold = false;
    bool italic = false;
    bool hidden = false;
    int ucSkip = 1;
};

// Reads the bytes once from front to back. RtfState says what the document asks for, while bold_
// and italic_ say which tags are open in the HTML; put() reconciles the two when text arrives. For
// example "{\rtf1 a{\b b}\par}" becomes "<p>a<b>b</b></p>".
class RtfReader {
public:
    explicit RtfReader(const QByteArray &in) : s_(in) {}

    QString html()
    {
        std::vector<RtfState> stack;
        RtfState st;
        int skipChars = 0;
        const qsizetype n = s_.size();
        for (qsizetype i = 0; i < n;) {
            char c = s_[i];
            if (c == '{') {
                stack.push_back(st);
                ++i;
                // "{\*\word" marks a group a reader may pass over.
                if (i + 1 < n && s_[i] == '\\' && s_[i + 1] == '*')
                    st.hidden = true;
                continue;
            }
            if (c == '}') {
                // A closing brace too many is ignored, so unbalanced input cannot pop an empty
                // stack.
                if (!stack.empty()) {
                    st = stack.back();
                    stack.pop_back();
                }
                ++i;
                continue;
            }
            // Line ends in the RTF source are layout of the file and not text; paragraphs come
            // from \par.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                if (skipChars > 0)
                    --skipChars;
                else
                    put(st, DecodeText(QByteArray(1, c)));
                ++i;
                continue;
            }
            // A control sequence.
            ++i;
            if (i >= n)
                break;
            char d = s_[i];
            if (d == '\\' || d == '{' || d == '}') {
                if (skipChars > 0)
                    --skipChars;
                else
                    put(st, QString(QChar::fromLatin1(d)));
                ++i;
                continue;
            }
            // Two hex digits give one byte: "\'e9" is 233, which DecodeText turns into a
            // character. The position moves past the quote and both digits even when they are not
            // valid hex, and the whole escape counts as one character to skip.
            if (d == '\'') {
                QByteArray hex = s_.mid(i + 1, 2);
                i += 3;
                bool ok = false;
                int code = hex.toInt(&ok, 16);
                if (skipChars > 0)
                    --skipChars;
                else if (ok)
                    put(st, DecodeText(QByteArray(1, char(code))));
                continue;
            }
            if (d == '~') {
                put(st, QString(QChar(0xA0)));
                ++i;
                continue;
            }
            if (d == '*') {
                st.hidden = true;
                ++i;
                continue;
            }
            if (!isalpha(static_cast<unsigned char>(d))) {
                ++i;  // other control symbols (\-, \_, \:) carry nothing to show
                continue;
            }
            qsizetype start = i;
            while (i < n && isalpha(static_cast<unsigned char>(s_[i])))
                ++i;
            QString word = QString::fromLatin1(s_.mid(start, i - start));
            bool hasParam = false;
            int param = 0;
            qsizetype ps = i;
            if (i < n && (s_[i] == '-' || isdigit(static_cast<unsigned char>(s_[i])))) {
                ++i;
                while (i < n && isdigit(static_cast<unsigned char>(s_[i])))
                    ++i;
                param = s_.mid(ps, i - ps).toInt();
                hasParam = true;
            }
            if (i < n && s_[i] == ' ')
                ++i;  // the delimiting blank belongs to the control word
            control(st, word, hasParam, param, skipChars);
        }
        // Text after the last \par still needs its paragraph; with no such text this adds nothing.
        closeParagraph();
        return out_;
    }

private:
    // Acts on the words that matter for text, bold and italic. Any other word falls through
    // without effect, so unknown formatting is dropped while the text around it stays.
    void control(RtfState &st, const QString &w, bool hasParam, int param, int &skipChars)
    {
        if (hiddenDestination(w)) {
            st.hidden = true;
        } else if (w == "par" || w == "sect") {
            if (!st.hidden)
                closeParagraph(true);
        } else if (w == "line") {
            put(st, QStringLiteral("\n"));
        } else if (w == "tab") {
            put(st, QStringLiteral("\t"));
        } else if (w == "b") {
            // "\b" alone switches bold on and "\b0" switches it off; italic works the same way.
            st.bold = !hasParam || param != 0;
        } else if (w == "i") {
            st.italic = !hasParam || param != 0;
        } else if (w == "plain") {
            st.bold = st.italic = false;
        } else if (w == "uc") {
            st.ucSkip = qMax(0, param);
        } else if (w == "u") {
            int code = param < 0 ? param + 65536 : param;
            put(st, QString(QChar(char16_t(code))));
            skipChars = st.ucSkip;
        } else if (w == "emdash") {
            put(st, QString(QChar(0x2014)));
        } else if (w == "endash") {
            put(st, QString(QChar(0x2013)));
        } else if (w == "bullet") {
            put(st, QString(QChar(0x2022)));
        } else if (w == "lquote") {
            put(st, QString(QChar(0x2018)));
        } else if (w == "rquote") {
            put(st, QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            put(st, QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            put(st, QString(QChar(0x201D)));
        }
    }

    // Tags are written when text arrives and not when the formatting changes, so switching bold on
    // and off with nothing between leaves no empty tags.
    void put(const RtfState &st, const QString &text)
    {
        if (st.hidden || text.isEmpty())
            return;
        if (st.bold != bold_ || st.italic != italic_) {
            closeRun();
            bold_ = st.bold;
            italic_ = st.italic;
            if (bold_)
                para_ += "<b>";
            if (italic_)
                para_ += "<i>";
        }
        QString esc = text.toHtmlEscaped();
        // The break is put in after escaping; the other way round its own angle brackets would be
        // escaped and shown as text.
        esc.replace("\n", "<br>");
        para_ += esc;
        hasText_ = true;
    }
    void closeRun()
    {
        // Italic closes before bold because put() opens bold first, which keeps the tags properly
        // nested.
        if (italic_)
            para_ += "</i>";
        if (bold_)
            para_ += "</b>";
        bold_ = italic_ = false;
    }
    void closeParagraph(bool explicitEnd = false)
    {
        closeRun();
        // An explicit \par gives a paragraph even when it is empty, which keeps blank lines; the
        // call at the end of the document does not.
        if (hasText_ || explicitEnd)
            out_ += "<p>" + para_ + "</p>";
        para_.clear();
        hasText_ = false;
    }

    QByteArray s_;
    QString out_;
    QString para_;
    bool bold_ = false;
    bool italic_ = false;
    bool hasText_ = false;
};

}  // namespace

QString RtfToHtml(const QByteArray &rtf)
{
    return RtfReader(rtf).html();
}

bool ReadOpeningMessage(const QString &path, QString &html, QString &error)
{
    auto bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        if (error.isEmpty())
            error = QStringLiteral("File not found");
        return false;
    }
    // The kind is judged by the content and not by the file name. Trimming allows blank space
    // before the first mark.
    QByteArray head = bytes->left(64).trimmed();
    if (head.startsWith("{\\rtf")) {
        html = RtfToHtml(*bytes);
        return true;
    }
    QString text = DecodeText(*bytes);
    if (head.startsWith("<") && Qt::mightBeRichText(text)) {
        html = text;
        return true;
    }
    // Plain text is escaped so that "<" and "&" show as typed, and pre-wrap keeps its line breaks
    // while still wrapping long lines.
    html = "<pre style=\"font-family: sans-serif; white-space: pre-wrap\">" + text.toHtmlEscaped() + "</pre>";
    return true;
}

OpeningMessageDialog::OpeningMessageDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmMess");
    setWindowTitle("Message for Directors");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    resize(900, 650);

    rtf = new QTextBrowser(this);
    rtf->setObjectName("rtf");
    // A link in the message is not handed to the system's web browser.
    rtf->setOpenExternalLinks(false);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    lblOK = new QLabel("When you have finished with this screen, click OK to continue.", this);
    lblOK->setObjectName("lblOK");
    lblOK->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblOK->adjustSize();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    placeControls();
}

// The caller runs the dialog only on true, so a failure ends with the message given here and no
// empty window.
bool OpeningMessageDialog::loadMessage()
{
    const QString path = Options().OpeningFile;
    QString html, error;
    if (!ReadOpeningMessage(path, html, error)) {
        App().prompter->message("Cannot display the opening message\r\n" + path + "\r\n" + error + "\r\n");
        return false;
    }
    rtf->setHtml(html);
    return true;
}

// Twips as pixels at the usual 96 dots to the inch.
static int twips(int t)
{
    return t / 15;
}

// The controls have no layout and are placed by hand, so this must run again whenever the size
// changes. In a window 900 wide the text is 642 (9639 / 15) and starts at 129; a window narrower
// than 642 gives it the full width. The qMax keeps the height from going negative in a very low
// window.
void OpeningMessageDialog::placeControls()
{
    const int inner = width();
    const int textWidth = qMin(inner, twips(9639));
    cmdOK->move(inner / 2 + twips(200), twips(120));
    lblOK->move(inner / 2 - twips(200) - lblOK->width(), cmdOK->y() + (cmdOK->height() - lblOK->height()) / 2);
    const int top = cmdOK->y() + cmdOK->height();
    rtf->setGeometry((inner - textWidth) / 2, top, textWidth, qMax(0, height() - top));
}

void OpeningMessageDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Placed again on showing, because the sizes used in the constructor may differ from those of
    // the shown window.
    placeControls();
}

void OpeningMessageDialog::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    placeControls();
}
