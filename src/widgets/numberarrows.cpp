/*
 * Puts the field and two auto-repeating arrow buttons into one new widget, the up arrow adding one
 * and the down arrow subtracting one. Each step starts from the field's value, or its default when
 * the field is empty, and a step that would leave the low to high range is ignored. The new text
 * goes through setText, so the field's own normalisation and changed signal follow.
 */
#include "widgets/numberarrows.h"

#include "widgets/numberedit.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

QWidget *withArrows(NumberEdit *field, int low, int high, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(field);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (const int step : {1, -1}) {
        auto *button = new QToolButton(box);
        button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        // The arrows take no focus, so the caret stays in the field while stepping.
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, field, [field, step, low, high] {
            // An empty field with default 0 becomes 1 on the up arrow.
            const int value = field->text().isEmpty() ? field->defaultValue() : field->intValue();
            const int next = value + step;
            // With low 1 and high 10, the up arrow on 10 does nothing.
            if (next < low || next > high)
                return;
            field->setText(QString::number(next));
        });
        arrows->addWidget(button);
    }
    row->addLayout(arrows);
    // The stretch keeps the field and arrows at their own width on the left.
    row->addStretch(1);
    return box;
}
