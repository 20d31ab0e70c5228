/*
 * Keeps a set of class drop-downs that tool windows register, and refills all of them from one
 * call to documentclasses::choices. Each entry holds its box through a QPointer, its placeholder
 * and whether it starts with the no-class item; entries whose box has been destroyed are dropped
 * at the next fill. The object filters each registered box's events. Focus entering a box that
 * carries the no-class item refills every list, while plain lists are refilled only when fill is
 * called directly, as the class name window does when it is shown.
 */
#include "tools/classchoicelists.h"

#include "framework/documentclasses.h"
#include "framework/featurecontext.h"

#include <QComboBox>
#include <QEvent>

ClassChoiceLists::ClassChoiceLists(FeatureContext &context)
    : QObject(&context), m_context(context) {
    setObjectName(QStringLiteral("ClassChoiceLists"));
}

void ClassChoiceLists::addList(QComboBox *box, const QString &placeholder) {
    add(box, placeholder, true);
}

void ClassChoiceLists::addPlainList(QComboBox *box) {
    add(box, QString(), false);
}

void ClassChoiceLists::add(QComboBox *box, const QString &placeholder, bool withNoClass) {
    if (!box)
        return;
    // A box that is already registered is ignored, so adding it twice leaves one entry and one
    // event filter.
    for (const List &l : std::as_const(m_lists))
        if (l.box == box)
            return;
    m_lists.append({box, placeholder, withNoClass});
    box->installEventFilter(this);
}

void ClassChoiceLists::fillList(QComboBox *box, const QStringList &names,
                                const QString &placeholder, bool withNoClass) {
    // The current text is read before clear() because clearing loses it; only the plain list puts
    // it back.
    const QString kept = box->currentText();
    box->clear();
    if (withNoClass)
        box->addItem(noClassItem());
    box->addItems(names);
    if (!withNoClass) {
        // The class name window keeps what the user typed.
        if (box->isEditable())
            box->setEditText(kept);
        return;
    }
    // Editable boxes show the placeholder as their edit text. Non-editable ones use Qt's
    // placeholder with index -1, so no item is selected and the placeholder stays visible.
    if (box->isEditable()) {
        box->setEditText(placeholder);
    } else {
        box->setPlaceholderText(placeholder);
        box->setCurrentIndex(-1);
    }
}

void ClassChoiceLists::fill() {
    // A call made while a fill is under way returns at once, so the lists are never refilled
    // inside their own refill.
    if (m_filling)
        return;
    m_filling = true;
    m_lists.removeIf([](const List &l) { return l.box.isNull(); });
    const QStringList names = documentclasses::choices(m_context);
    for (const List &l : std::as_const(m_lists))
        fillList(l.box, names, l.placeholder, l.withNoClass);
    m_filling = false;
}

bool ClassChoiceLists::eventFilter(QObject *watched, QEvent *event) {
    // Only focus arriving at a list that has the no-class item starts a fill. The event is never
    // consumed and goes on to the base handler.
    if (event->type() == QEvent::FocusIn && !m_filling) {
        for (const List &l : std::as_const(m_lists))
            if (l.box == watched && l.withNoClass) {
                fill();
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}
