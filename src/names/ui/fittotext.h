// Controls placed at the form's design positions keep their place but grow
// to show their whole text at the font they are painted with, so a font
// larger than the design's never cuts a caption.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace namesui {

// Call once the control's font and text are final.
inline void GrowToText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w); label && label->wordWrap())
        return;  // a wrapped label's height is the design's choice
    QSize need;
    if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
        need = w->sizeHint();
    else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
        need = QSize(w->width(), w->minimumSizeHint().height());
    else if (qobject_cast<QGroupBox *>(w))
        need = QSize(w->minimumSizeHint().width(), w->height());  // its title
    else
        return;
    w->resize(w->size().expandedTo(need));
}

// Every control of `root`'s tree, leaving out pop-ups of its own (a
// drop-down's list).
inline void GrowAllToText(QWidget *root)
{
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->window() == root->window())
            GrowToText(w);
}

}  // namespace namesui
