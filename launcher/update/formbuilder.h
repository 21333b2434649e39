/*
 * Creates the child widgets of fixed-position forms. Each builder makes one widget under the given
 * parent, which owns it, sets its geometry and font, and returns the pointer for further setup.
 * The builders share no state and can be called in any order.
 */
#pragma once

#include "formpictures.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// Small builders for the fixed-position widgets of the update forms' widget sets: buttons
// with their picture, labels, spin boxes, in the one flat look of the launcher's forms.
namespace FormBuilder {

inline QPushButton *button(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                           const QString &picture, int points = 12)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setText(caption);
    // A tap leaves the keyboard focus where it was, for instance in a spin box.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: #eef2f6; border: 2px solid #9aa8b6; border-radius: 10px; }"
        "QPushButton:pressed { background: #cfd9e3; }"
        "QPushButton:disabled { background: #dde3e9; border-color: #c3ccd5; color: #8a96a2; }"));
    if (!picture.isEmpty()) {
        // Without a caption the picture fills the button up to 8 pixels from its shorter sides:
        // 120 x 80 gives 80 - 16 = 64. Beside a caption it is 26 pixels square.
        const int side = caption.isEmpty() ? qMin(geometry.width(), geometry.height()) - 16 : 26;
        b->setIconSize(QSize(side, side));
        b->setIcon(FormPictures::icon(picture, QSize(side, side)));
    }
    QFont f = b->font();
    f.setPointSize(points);
    f.setBold(true);
    b->setFont(f);
    return b;
}

inline QLabel *label(QWidget *parent, const char *name, const QRect &geometry, const QString &text, int points)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setText(text);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

inline QSpinBox *spin(QWidget *parent, const char *name, const QRect &geometry, int maximum, int points)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(geometry);
    // A maximum below 0 leaves 0 as the only value.
    s->setRange(0, maximum);
    s->setAlignment(Qt::AlignCenter);
    // Only a hint to an on-screen keyboard; the spin box's own validation and range limit the
    // input.
    s->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont f = s->font();
    f.setPointSize(points);
    s->setFont(f);
    return s;
}

inline QListWidget *list(QWidget *parent, const QRect &geometry, int points)
{
    auto *l = new QListWidget(parent);
    // The name is fixed, so two lists in one form could not be told apart by it.
    l->setObjectName(QStringLiteral("listWidget"));
    l->setGeometry(geometry);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

} // namespace FormBuilder
