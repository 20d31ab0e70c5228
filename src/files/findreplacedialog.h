#pragma once

#include <QDialog>
#include <QStringList>

class CodeEditor;
class FeatureContext;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Найти или заменить": finds a text in the current document and replaces one in the
// document, in its selection or in a list of files. Line breaks and tabs are written in the
// fields as "[/]" and "[-]"; both fields keep a history in Program.ZKV.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(FeatureContext &context);

    QComboBox *whatField() const { return m_what; }
    QComboBox *withField() const { return m_with; }
    QListWidget *documentList() const { return m_docList; }
    QPlainTextEdit *memo() const { return m_memo; }

    // "Найти" and "Заменить".
    void find();
    void replace();
    // "Найти далее": the last search again from the character after the selection's start;
    // with no search text, the window is shown.
    void findNext();
    // Adds files to the list (each once, canonical paths) and selects that scope.
    void addDocuments(const QStringList &paths);
    // The multi-line editor for a field (its text with real line breaks and tabs).
    void openMemo(QComboBox *field);
    void commitMemo();
    void cancelMemo();

    // Puts a whole new text into an editor as one undo step, keeping the view where it was.
    static void replaceWholeText(CodeEditor *editor, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadHistories();
    void recordHistory(const QString &key, const QString &entry);
    bool exactCase() const;
    void closeUnlessKept();
    void notFound();
    void replaceInDocument();
    void replaceInSelection();
    void replaceInFiles();
    void insertMarker(const QString &marker);

    FeatureContext &m_context;
    QComboBox *m_what;
    QComboBox *m_with;
    QCheckBox *m_exactCase;
    QCheckBox *m_fromCaret;
    QRadioButton *m_allDocument;
    QRadioButton *m_selection;
    QRadioButton *m_documents;
    QCheckBox *m_keepOpen;
    QListWidget *m_docList;
    QWidget *m_memoPanel;
    QPlainTextEdit *m_memo;
    QComboBox *m_memoField = nullptr;
};
