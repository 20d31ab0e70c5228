/*
 * Number input built on a line edit: keyPressEvent filters typed characters, onTextChanged
 * normalises each text change in integer mode, and leave fills in the default or the minimum when
 * the focus goes. A re-entry flag stops the text it writes back from being normalised again. The
 * last accepted text is kept so that a paste that is no number can be undone. Parsing saturates at
 * the ends of int.
 */
#include "widgets/numberedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include <limits>

NumberEdit::NumberEdit(QWidget *parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::onTextChanged);
}

void NumberEdit::setIntegerOnly(bool on) {
    // Only the off-to-on switch clears, so calling it again with true keeps the text.
    const bool switchedOn = on && !m_onlyInteger;
    m_onlyInteger = on;
    if (switchedOn)
        clear();
}

int NumberEdit::defaultValue() const {
    // Min 10, max 100, default 0 gives 10; default 200 with max 100 gives 100.
    int value = qMax(m_default, m_min);
    if (m_max < m_default)
        value = m_max;
    return value;
}

int NumberEdit::intValue() const {
    return int(parseSaturated(text()));
}

bool NumberEdit::isInteger(const QString &text) {
    // A lone "-" or an empty text is no integer.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// Digits beyond the range of int stop counting: the value is clamped anyway.
qint64 NumberEdit::parseSaturated(const QString &text) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    // One above INT_MAX, so "-2147483648" yields INT_MIN.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        // "99999999999" stops growing at 2147483648 and returns 2147483647.
        magnitude = qMin(limit, magnitude * 10 + (c - u'0'));
    }
    if (negative)
        return -magnitude;
    return qMin<qint64>(magnitude, std::numeric_limits<int>::max());
}

void NumberEdit::setTextKeepingCaret(const QString &text) {
    const int caret = cursorPosition();
    setText(text);
    // The caret is clamped, as the new text can be shorter than the old.
    setCursorPosition(qMin(caret, int(text.size())));
}

void NumberEdit::onTextChanged() {
    // Text written back below raises textChanged again; the flag makes that inner call return at
    // once, and without emitting changed.
    if (m_normalising)
        return;
    if (m_onlyInteger) {
        m_normalising = true;
        const QString t = text();
        const bool lone = t.size() == 1;
        // An empty field or a lone "-" is a text in progress and is kept as the last good one.
        if (t.isEmpty() || t == QLatin1String("-")) {
            m_lastGood = t;
        } else if (!isInteger(t)) {
            // Pasted text that is no number: the field keeps what it had.
            setTextKeepingCaret(m_lastGood);
        } else if (!lone || t.at(0).isDigit()) {
            // With maximum 100, "150" becomes "100" and "007" becomes "7"; the minimum is left to
            // leave().
            const qint64 value = qMin<qint64>(parseSaturated(t), m_max);
            const QString normal = QString::number(value);
            if (normal != t)
                setTextKeepingCaret(normal);
            m_lastGood = normal;
        }
        m_normalising = false;
    }
    // Emitted once per outer change, after any normalisation.
    emit changed();
}

void NumberEdit::keyPressEvent(QKeyEvent *event) {
    const QString typed = event->text();
    // Keys with Ctrl or Alt and non-printing keys go to the line edit untouched, so shortcuts,
    // editing and navigation keys keep working.
    const bool character = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (m_onlyInteger) {
        // With a selection the typed character replaces it, so its start is where it would land.
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        // A "-" is accepted only at the front of a text without one; other characters are dropped.
        if (c == QLatin1Char('-') && at == 0 && !text().startsWith(QLatin1Char('-')))
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
        const QString separator = locale().decimalPoint();
        // A second decimal separator is never inserted; other characters are dropped in decimal
        // mode.
        if (!text().contains(separator))
            insert(separator);
    }
}

void NumberEdit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the focus is no leaving of the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        leave();
}

void NumberEdit::leave() {
    const QString t = text();
    if (t.isEmpty() || t == QLatin1String("-")) {
        // With min 10 and default 0, leaving an empty field writes "10".
        setText(QString::number(defaultValue()));
        return;
    }
    // Decimal mode never applies the minimum.
    if (m_onlyInteger && isInteger(t) && parseSaturated(t) < m_min)
        setText(QString::number(m_min));
}
