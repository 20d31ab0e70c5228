#pragma once

#include "seo/core/pageanalysis.h"
#include "seo/core/ratingservice.h"

#include <QDialog>
#include <memory>

class FeatureContext;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TextVariantsPage;

// The search-engine analysis window ("Поисковая и контекстная оптимизация"): the current
// page's title, description and keywords with a simulated search answer, its word statistics
// and the frequency of a phrase, its indexable text, ratings and search-service pages for a
// site address, and the text variants generator.
class SeoWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { Parameters, Words, Content, Statistics, Variants };

    explicit SeoWindow(FeatureContext &context);
    ~SeoWindow() override;

    // Set by the welcome window before it opens this one: only the pages that need no
    // document are offered. Cleared at every showing.
    void setWelcome(bool on) { m_welcome = on; }
    bool welcome() const { return m_welcome; }

    // The service asked for site ratings (the shipped one reports the services as closed).
    void setRatingService(std::unique_ptr<seo::RatingService> service);

    // Reads the current document again: fields, simulated answer, statistics, address list.
    void analyse();
    // Writes a field back into the document as one undoable edit; false (the user has been
    // told why) when it cannot.
    bool apply(seo::PageField field);
    void computeStatistics();
    void countPhrase();
    void rateAddress();
    // Opens a search link by its key, or the site itself for "OPENSITE".
    void openLink(const QString &key);
    const seo::PageAnalysis &page() const { return m_page; }

    QTabWidget *pages() const { return m_pages; }
    TextVariantsPage *variantsPage() const { return m_variants; }
    QLineEdit *titleEdit() const { return m_inpTitle; }
    QPlainTextEdit *descriptionEdit() const { return m_inpDescr; }
    QPlainTextEdit *keywordsEdit() const { return m_inpKeywords; }
    QPushButton *applyButton(seo::PageField field) const;
    QLabel *answerTitle() const { return m_sTitle; }
    QLabel *answerDescription() const { return m_sDescr; }
    QLabel *wordCountLabel() const { return m_wordCount; }
    QLabel *uniqueCountLabel() const { return m_uniqueCount; }
    QPlainTextEdit *ratingMemo() const { return m_rating; }
    QPlainTextEdit *pageTextMemo() const { return m_mem1; }
    QPushButton *settingsButton() const { return m_settingsButton; }
    QFrame *settingsPanel() const { return m_wsets; }
    QCheckBox *excludeStopWordsBox() const { return m_excludeShort; }
    QCheckBox *excludeShortWordsBox() const { return m_excludeLen; }
    QSpinBox *minLengthBox() const { return m_excludeLenSel; }
    QPushButton *settingsOkButton() const { return m_settingsOk; }
    QLineEdit *phraseEdit() const { return m_phrase; }
    QPushButton *phraseButton() const { return m_phraseButton; }
    QLabel *phraseCountLabel() const { return m_phraseCount; }
    QComboBox *addressBox() const { return m_url; }
    QPushButton *rateButton() const { return m_rateButton; }
    QLabel *citationLabel() const { return m_riandex; }
    QLabel *pageRankLabel() const { return m_rgoogle; }
    QLabel *linkLabel(const QString &key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *buildParameters();
    QWidget *buildWords();
    QWidget *buildContent();
    QWidget *buildStatistics();
    QLabel *addLink(QWidget *parent, const QString &key, const QString &caption, bool gone);
    void onPageShown(int index);
    void colourAddress();
    void showRatings(const seo::SiteRatings &ratings);
    void showDocumentPages(bool visible);

    FeatureContext &m_context;
    std::unique_ptr<seo::RatingService> m_ratings;
    seo::PageAnalysis m_page;
    bool m_welcome = false;

    QTabWidget *m_pages;
    QLineEdit *m_inpTitle = nullptr;
    QPlainTextEdit *m_inpDescr = nullptr;
    QPlainTextEdit *m_inpKeywords = nullptr;
    QPushButton *m_apply[3] = {};
    QLabel *m_sTitle = nullptr;
    QLabel *m_sDescr = nullptr;
    QLabel *m_sUrl = nullptr;
    QLabel *m_wordCount = nullptr;
    QLabel *m_uniqueCount = nullptr;
    QPlainTextEdit *m_rating = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QFrame *m_wsets = nullptr;
    QCheckBox *m_excludeShort = nullptr;
    QCheckBox *m_excludeLen = nullptr;
    QSpinBox *m_excludeLenSel = nullptr;
    QPushButton *m_settingsOk = nullptr;
    QLineEdit *m_phrase = nullptr;
    QPushButton *m_phraseButton = nullptr;
    QLabel *m_phraseCount = nullptr;
    QPlainTextEdit *m_mem1 = nullptr;
    QComboBox *m_url = nullptr;
    QPushButton *m_rateButton = nullptr;
    QLabel *m_riandex = nullptr;
    QLabel *m_rgoogle = nullptr;
    TextVariantsPage *m_variants = nullptr;
};
