/*
 * Keeps the selection list's options with a current row counted from 1, the row after the last
 * option being the add row. startEditing and startAdding set the mode that accept then follows, to
 * overwrite the current option or append; remove, moveUp and moveDown act on the current row.
 * accept and remove end in compact, which drops options blank in both text and value and pulls the
 * current row back into range. Refusals come back as message texts.
 */
#include "tools/core/optiongrid.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString kNoEdit =
    u"Редактировать последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s;
const QString kNoDelete =
    u"Удалять последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s;
const QString kNoMove =
    u"Перемещать последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s;
} // namespace

void OptionGrid::reset() {
    m_options.clear();
    m_current = 1;
    m_mode = EditorMode::Adding;
}

void OptionGrid::setCurrentRow(int row) {
    // With three options, row 9 becomes 4 (the add row) and row 0 becomes 1.
    m_current = std::clamp(row, 1, addRow());
}

std::optional<QString> OptionGrid::startEditing(listmarkup::Option *filled) {
    if (addRowIsCurrent())
        return kNoEdit;
    m_mode = EditorMode::Editing;
    // filled may be null when only the mode change is wanted.
    if (filled)
        *filled = m_options.at(m_current - 1);
    return std::nullopt;
}

void OptionGrid::accept(const listmarkup::Option &option, bool multiple) {
    listmarkup::Option stored = option;
    if (!listmarkup::trimBlanks(option.selectedMark).isEmpty()) {
        if (!multiple) {
            // Clears every stored option, including the one being edited, which is overwritten
            // just after.
            for (listmarkup::Option &other : m_options)
                other.selectedMark.clear();
        }
        stored.selectedMark = selectedMark();
    } else {
        stored.selectedMark.clear();
    }
    // If the add row became current after editing began, the option is appended instead.
    if (m_mode == EditorMode::Editing && !addRowIsCurrent())
        m_options[m_current - 1] = stored;
    else
        m_options.append(stored);
    // The option just stored goes too if its text and value are both blank.
    compact();
    m_mode = EditorMode::Adding;
}

void OptionGrid::compact() {
    m_options.removeIf([](const listmarkup::Option &o) {
        return listmarkup::trimBlanks(o.text).isEmpty() &&
               listmarkup::trimBlanks(o.value).isEmpty();
    });
    // Removing the last option leaves the add row current.
    m_current = std::clamp(m_current, 1, addRow());
}

std::optional<QString> OptionGrid::remove() {
    if (addRowIsCurrent())
        return kNoDelete;
    m_options.removeAt(m_current - 1);
    compact();
    return std::nullopt;
}

std::optional<QString> OptionGrid::moveUp() {
    if (addRowIsCurrent())
        return kNoMove;
    // The first option stays put without a message.
    if (m_current >= 2) {
        m_options.swapItemsAt(m_current - 1, m_current - 2);
        --m_current;
    }
    return std::nullopt;
}

std::optional<QString> OptionGrid::moveDown() {
    if (addRowIsCurrent())
        return kNoMove;
    // The last option is never swapped with the add row.
    if (m_current < count()) {
        m_options.swapItemsAt(m_current - 1, m_current);
        ++m_current;
    }
    return std::nullopt;
}
