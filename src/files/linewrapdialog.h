#pragma once

#include <QDialog>

class FeatureContext;
class NumberEdit;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// "Обрамление блока строк кодом": puts a text before and after each line of the selected
// block, with a running number, skipping or choosing lines by simple tests.
class LineWrapDialog : public QDialog {
    Q_OBJECT
public:
    explicit LineWrapDialog(FeatureContext &context);

    // "OK": wraps the current selection (nothing without one) and closes.
    void apply();

private:
    FeatureContext &m_context;
    QPlainTextEdit *m_before;
    QPlainTextEdit *m_after;
    QCheckBox *m_skipBlank;
    QCheckBox *m_skipComments;
    QLineEdit *m_onBegin;
    QLineEdit *m_onContains;
    QLineEdit *m_onEnd;
    QRadioButton *m_onAll;
    QLineEdit *m_noBegin;
    QLineEdit *m_noContains;
    QLineEdit *m_noEnd;
    QRadioButton *m_noAll;
    NumberEdit *m_start;
};

// Runs the window over the current document ("tools_obram").
void runLineWrap(FeatureContext &context);
