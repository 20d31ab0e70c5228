#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>

class CodeEditor;
class FeatureContext;
class HighlightFontDialog;
class NumberEdit;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The settings window (object name "TSETTINGS"). Showing it fills every control from the
// files; a few controls act at once, the rest are written by "OK" and "Применить". The main
// window lends the message log through two calls.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct LogControl {
        std::function<bool()> shown;
        std::function<void(bool)> show;
    };

    SettingsDialog(FeatureContext &context, LogControl log, QWidget *parent = nullptr);

    // Fills the controls from Program.ZKV, BigVars.ZKV and the desktop (nothing fires).
    void fill();
    // What "Применить" does; false when something was not stored (the user has been told).
    bool apply();

    // Adds a browser to the list and selects it (the "Выбор браузера" dialog ends here).
    void addBrowser(const QString &path);
    QStringList browsers() const;

    QTabWidget *pages() const { return m_pages; }
    CodeEditor *sample(const QString &highlighter) const;
    // The text shown for the kind under a sample's character (empty outside every kind).
    QString kindHintAt(const QString &highlighter, int line, int column);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildEditingPage();
    QWidget *buildDocumentPage();
    QWidget *buildPreviewPage();
    QWidget *buildHistoryPage();
    QWidget *buildSystemPage();
    QCheckBox *addCheck(QWidget *page, const char *name, const QString &caption,
                        const QString &key);
    void addSwatch(QWidget *page, const char *name, const char *resetName, const QString &caption,
                   const QString &key);
    void paintSwatches();
    void chooseColour(const QString &key);
    void applyLiveLook(bool restoreFont);
    void onOpenWithToggled(bool on);
    void clearHistory(int which);
    void pointSample(CodeEditor *editor, const QString &highlighter, const QPoint &pos);
    void editSampleKind(CodeEditor *editor, const QString &highlighter);
    void refreshBrowserItems();
    void report(const QString &text);

    FeatureContext &m_context;
    LogControl m_log;
    bool m_loading = false;
    bool m_applied = false;
    int m_filledFontSize = 10;

    QTabWidget *m_pages = nullptr;
    QHash<QString, QCheckBox *> m_checks; // by Program.ZKV key
    QHash<QString, QPushButton *> m_swatches;
    NumberEdit *m_fontSize = nullptr;
    NumberEdit *m_tabSize = nullptr;
    NumberEdit *m_recentLength = nullptr;
    QPlainTextEdit *m_template = nullptr;
    QLineEdit *m_systemBrowser = nullptr;
    QListWidget *m_browsers = nullptr;
    QCheckBox *m_messageLog = nullptr;
    QCheckBox *m_openWith = nullptr;
    CodeEditor *m_htmlSample = nullptr;
    HighlightFontDialog *m_fontDialog = nullptr; // made on first use, kept with its fields
    CodeEditor *m_cssSample = nullptr;
};
