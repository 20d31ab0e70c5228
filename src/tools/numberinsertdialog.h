#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

// The numeric value window ("Численное значение"): a whole number and a CSS unit.
class NumberInsertDialog : public QDialog {
    Q_OBJECT
public:
    explicit NumberInsertDialog(QWidget *parent = nullptr);

    // Asks modally. The window's caption is the given one, or "Численное значение" for
    // "[default]". Returns the number followed by the unit, or an empty text when the window
    // was closed without OK.
    QString ask(const QString &caption = QStringLiteral("[default]"));
    QString result() const { return m_result; }

    QLineEdit *numberEdit() const { return m_cnt; }
    QComboBox *unitBox() const { return m_units; }
    QPushButton *okButton() const { return m_ok; }

    // OK (also Enter in the number or the unit): a refused number is explained and the
    // window stays open.
    void onOk();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_cnt;
    QComboBox *m_units;
    QPushButton *m_ok;
    QString m_result;
};
