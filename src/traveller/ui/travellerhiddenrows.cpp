// The traveller's rows hidden and shown again. Esc in the Board box hides the
// rows frame; Esc in a row box hides the rows in place, the focus and the
// typed text staying in the box, until the next key shows them again.
#include "traveller/ui/travellerwindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QWidget>

namespace {

// Covers the rows frame with the window's own background, as the frame hidden
// would look, and follows the frame when the window lays it out again or
// hides it. It is an ordinary widget above the rows: what changes beneath it
// is painted when it goes, as anything a widget uncovers is.
class RowsCurtain : public QWidget {
public:
    explicit RowsCurtain(QWidget *frame) : QWidget(frame->parentWidget()), frame_(frame)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
        // A click reaches the box beneath, as it did before the rows were hidden.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        frame_->installEventFilter(this);
    }
    void cover()
    {
        setGeometry(frame_->geometry());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != frame_)
            return false;
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            setGeometry(frame_->geometry());
        else if (event->type() == QEvent::HideToParent)
            hide();  // the frame hidden itself: nothing left to cover
        return false;
    }

private:
    QWidget *frame_;
};

} // namespace

bool TravellerWindow::rowsShown() const
{
    return fraBlank->isVisible() && !(rowsCurtain_ && !rowsCurtain_->isHidden());
}

void TravellerWindow::hideRowsInPlace()
{
    // Hiding the frame would move the focus out of the row box (running its
    // check) and send the next keys to another box; a curtain over the rows
    // hides them from view and leaves the box and its text as they are.
    if (!rowsCurtain_)
        rowsCurtain_ = new RowsCurtain(fraBlank);
    static_cast<RowsCurtain *>(rowsCurtain_)->cover();
}

void TravellerWindow::showRows()
{
    if (rowsCurtain_)
        rowsCurtain_->hide();
    fraBlank->setVisible(true);
}
