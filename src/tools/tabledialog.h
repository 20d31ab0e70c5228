#pragma once

#include <QDialog>

class FeatureContext;
class NumberEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TableGridWidget;
struct TableOptions;

// The table window ("TTABLE"): the size and merged cells chosen on a grid with the mouse, a
// few table attributes, and the finished table put at the caret. It lives until the program
// ends, so its boxes and fields keep their values between uses.
class TableDialog : public QDialog {
    Q_OBJECT
public:
    explicit TableDialog(FeatureContext &context);

    // Shows the window modally; the table is inserted when OK is accepted.
    void run();

    TableGridWidget *gridWidget() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    TableOptions options() const;

    // OK: the table replaces the selection, unless the size is not fixed yet.
    void onOk();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshLabels();
    void onGridChanged();
    void onPressed(const QString &message);
    static int fieldValue(const NumberEdit *field);

    FeatureContext &m_context;
    QLabel *m_task;
    QLabel *m_size;
    QToolButton *m_help;
    TableGridWidget *m_grid;
    QCheckBox *m_centre;
    QCheckBox *m_indentCells;
    QCheckBox *m_comments;
    NumberEdit *m_spacing;
    NumberEdit *m_padding;
    QComboBox *m_class;
    QLineEdit *m_style;
    QPushButton *m_ok;
};

// The handler of "tools_table".
void runTableTool(FeatureContext &context);
