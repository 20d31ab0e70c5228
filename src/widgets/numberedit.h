#pragma once

#include <QLineEdit>

// A number field. Integer mode takes digits and a leading "-", and keeps the value at most
// maximumValue while typing and at least minimumValue once the field is left (a field with minimum
// 10 must let the user type the "1" first). Decimal mode takes digits and one decimal separator. An
// empty field that is left gets the default.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget *parent = nullptr);

    int minimumValue() const { return m_min; }
    void setMinimumValue(int value) { m_min = value; }
    int maximumValue() const { return m_max; }
    void setMaximumValue(int value) { m_max = value; }
    int emptyValue() const { return m_default; }
    void setEmptyValue(int value) { m_default = value; }
    bool integerOnly() const { return m_onlyInteger; }
    // Switching integer mode on empties the field.
    void setIntegerOnly(bool on);

    // The value the field gets when it is left empty.
    int defaultValue() const;
    // The text as an integer, saturated at the ends of int; 0 for a text without digits.
    int intValue() const;

signals:
    // After the text changed and, in integer mode, was normalised.
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onTextChanged();
    void leave();
    void setTextKeepingCaret(const QString &text);
    static bool isInteger(const QString &text);
    static qint64 parseSaturated(const QString &text);

    int m_min = 0;
    int m_max = 100;
    int m_default = 0;
    bool m_onlyInteger = true;
    bool m_normalising = false;
    QString m_lastGood;
};
