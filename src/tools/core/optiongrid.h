#pragma once

#include "tools/core/listmarkup.h"

#include <QList>
#include <QString>
#include <optional>

// The option grid of the selection list: the options in order, then the add row, and the rules
// for adding, editing, moving and deleting. Rows count as the window shows them: row 1 is the
// first option, row count() + 1 the add row.
class OptionGrid {
public:
    enum class EditorMode { Adding, Editing };

    static QString addRowText() { return QStringLiteral("[ + Добавить ]"); }
    static QString selectedMark() { return QStringLiteral("Выбран"); }

    const QList<listmarkup::Option> &options() const { return m_options; }
    int count() const { return int(m_options.size()); }
    int addRow() const { return count() + 1; }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool addRowIsCurrent() const { return m_current >= addRow(); }
    EditorMode mode() const { return m_mode; }

    // Back to no options, the add row current, adding mode.
    void reset();

    // What the editor opens with for the current row: the mode, the row's option when
    // editing. A refusal message for editing the add row.
    std::optional<QString> startEditing(listmarkup::Option *filled);
    void startAdding() { m_mode = EditorMode::Adding; }
    // OK of the option editor: stores the option, clears other marks unless multiple is on,
    // drops blank options, back to adding.
    void accept(const listmarkup::Option &option, bool multiple);
    void cancel() { m_mode = EditorMode::Adding; }

    // The grid buttons; a refusal message when the add row is current.
    std::optional<QString> remove();
    std::optional<QString> moveUp();
    std::optional<QString> moveDown();

private:
    void compact();

    QList<listmarkup::Option> m_options;
    int m_current = 1;
    EditorMode m_mode = EditorMode::Adding;
};
