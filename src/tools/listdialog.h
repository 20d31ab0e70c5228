#pragma once

#include "tools/core/optiongrid.h"

#include <QDialog>
#include <QStringList>

class FeatureContext;
class NumberEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QWidget;
class WebView;

// The list window ("TFLISTS"): a bulleted or numbered list on the first tab, a selection list
// on the second, the result previewed live and put at the caret on OK. It lives until the
// program ends; the fields, the chosen class and the preview's style sheets carry over.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    explicit ListDialog(FeatureContext &context);

    // Shows the window modally on the first (item lists) or the second (selection lists) tab.
    void run(bool selectionList);

    QString markup() const { return m_markup; }
    // The page last handed to the preview.
    QString previewPage() const { return m_page; }
    QTabWidget *pages() const { return m_pages; }
    QTableWidget *optionTable() const { return m_table; }
    WebView *preview() const { return m_preview; }
    QPushButton *okButton() const { return m_ok; }
    const OptionGrid &grid() const { return m_grid; }

    // The grid buttons and the option editor's OK and cancel.
    void addOption();
    void editOption();
    void deleteOption();
    void moveOptionUp();
    void moveOptionDown();
    void acceptOption();
    void cancelOption();
    // The option editor is open.
    bool editorOpen() const;

    // OK: the markup, indented like the caret line, replaces the selection.
    void onOk();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeItemPage();
    QWidget *makeSelectionPage();
    void rebuild();
    void onTabChanged(int index);
    void onClassChosen(int index);
    void openEditor(int focusColumn);
    void showGrid();
    void tell(const std::optional<QString> &message);

    FeatureContext &m_context;
    OptionGrid m_grid;
    QString m_markup;
    QString m_page;
    QString m_classAttribute;
    QStringList m_styleSheets;
    bool m_filling = false;

    WebView *m_preview;
    QTabWidget *m_pages;
    QPlainTextEdit *m_items = nullptr;
    QRadioButton *m_bullets = nullptr;
    QComboBox *m_bulletKind = nullptr;
    QRadioButton *m_numbers = nullptr;
    QComboBox *m_numberKind = nullptr;
    NumberEdit *m_start = nullptr;
    QLineEdit *m_picture = nullptr;
    QTableWidget *m_table = nullptr;
    QWidget *m_editor = nullptr;
    QLineEdit *m_optionText = nullptr;
    QLineEdit *m_optionValue = nullptr;
    QCheckBox *m_optionSelected = nullptr;
    QLineEdit *m_selectName = nullptr;
    NumberEdit *m_visibleRows = nullptr;
    QCheckBox *m_multiple = nullptr;
    QComboBox *m_class;
    QPushButton *m_ok;
};

// The handlers of "tools_list" and "tools_list_form".
void runListTool(FeatureContext &context, bool selectionList);
