/*
 * Builds the modal analysis dialog on five tabs and keeps it in step with the editor's document.
 * Every show runs analyse, which parses the editor's text into m_page, fills the head fields, the
 * search-answer preview and the body text, recomputes the word statistics and reloads the address
 * history. apply writes one head field back into the editor and analyses again. Ratings come from
 * a replaceable service whose answer arrives through a callback, and link labels open addresses
 * through the run_http command. The three document pages show only for an HTML document opened
 * outside the welcome path.
 */
#include "seo/seowindow.h"

#include "editor/codeeditor.h"
#include "foundation/filetypes.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "framework/featurecontext.h"
#include "seo/core/addresshistory.h"
#include "seo/core/retiredratingservice.h"
#include "seo/core/searchlinks.h"
#include "seo/core/stoplist.h"
#include "seo/core/wordstatistics.h"
#include "seo/textvariantspage.h"
#include "widgets/messagebox.h"
#include "widgets/waitwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using seo::PageField;

namespace {

// Backgrounds of the address edit: the first when the text looks like a site address, the second
// otherwise.
const QColor kAddressGood(223, 255, 223);
const QColor kAddressBad(255, 230, 217);

// The context's settings when it has any, else the program-wide instance.
ProgramSettings *settingsOf(FeatureContext &context) {
    return context.settings() ? context.settings() : ProgramSettings::instance();
}

// Captions the rating labels start with; showRatings appends a tab and the value, and onPageShown
// resets them to the bare captions.
QString citationCaption() {
    return QStringLiteral("тИЦ:");
}

QString pageRankCaption() {
    return QStringLiteral("PR:");
}

} // namespace

// Tabs are added in the order of the page indices Parameters, Words, Content, Statistics and
// Variants, which showDocumentPages, analyse and onPageShown compare with; adding a tab elsewhere
// would shift them. Without a set service, ratings come from RetiredRatingService.
SeoWindow::SeoWindow(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context),
      m_ratings(std::make_unique<RetiredRatingService>()) {
    setObjectName(QStringLiteral("TFSEO"));
    setWindowTitle(QStringLiteral("Поисковая и контекстная оптимизация"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(666, 598);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PAGES"));
    m_pages->addTab(buildParameters(), QStringLiteral("Параметры"));
    m_pages->addTab(buildWords(), QStringLiteral("Слова"));
    m_pages->addTab(buildContent(), QStringLiteral("Содержимое"));
    m_pages->addTab(buildStatistics(), QStringLiteral("Статистика"));
    m_variants = new TextVariantsPage(context, m_pages);
    m_pages->addTab(m_variants, QStringLiteral("Варианты текста"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    // Enter belongs to the fields that have their own button, never to closing the window.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // From here on, choosing a tab resets that tab's phrase or rating fields.
    connect(m_pages, &QTabWidget::currentChanged, this, &SeoWindow::onPageShown);
}

SeoWindow::~SeoWindow() = default;

// The window owns the service from then on, and the previous one is destroyed.
void SeoWindow::setRatingService(std::unique_ptr<seo::RatingService> service) {
    m_ratings = std::move(service);
}

QWidget *SeoWindow::buildParameters() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("HEADDATA"));
    auto *layout = new QGridLayout(page);
    // Each button is stored by its field, where applyButton(field) reads it back, and applies that
    // field alone.
    const auto applyButton = [this, page](PageField field) {
        auto *button = new QPushButton(QStringLiteral("Применить"), page);
        connect(button, &QPushButton::clicked, this, [this, field] { apply(field); });
        m_apply[int(field)] = button;
        return button;
    };

    m_inpTitle = new QLineEdit(page);
    m_inpTitle->setObjectName(QStringLiteral("INPTITLE"));
    m_inpDescr = new QPlainTextEdit(page);
    m_inpDescr->setObjectName(QStringLiteral("INPDESCR"));
    // Tab moves focus on instead of typing a tab into the field.
    m_inpDescr->setTabChangesFocus(true);
    m_inpKeywords = new QPlainTextEdit(page);
    m_inpKeywords->setObjectName(QStringLiteral("INPKEYWORDS"));
    m_inpKeywords->setTabChangesFocus(true);

    layout->addWidget(new QLabel(QStringLiteral("Заглавие страницы (title):"), page), 0, 0, 1, 2);
    layout->addWidget(m_inpTitle, 1, 0);
    layout->addWidget(applyButton(PageField::Title), 1, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Описание (description):"), page), 2, 0, 1, 2);
    layout->addWidget(m_inpDescr, 3, 0);
    layout->addWidget(applyButton(PageField::Description), 3, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Ключевые слова (keywords):"), page), 4, 0, 1, 2);
    layout->addWidget(m_inpKeywords, 5, 0);
    layout->addWidget(applyButton(PageField::Keywords), 5, 1, Qt::AlignTop);

    auto *answer = new QGroupBox(QStringLiteral("Имитация ответа поисковика:"), page);
    auto *answerLayout = new QVBoxLayout(answer);
    m_sTitle = new QLabel(answer);
    m_sTitle->setObjectName(QStringLiteral("STITLE"));
    m_sTitle->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // Plain text, so markup in the page's title is shown as written.
    m_sTitle->setTextFormat(Qt::PlainText);
    m_sDescr = new QLabel(answer);
    m_sDescr->setObjectName(QStringLiteral("SDESCR"));
    m_sDescr->setStyleSheet(QStringLiteral("color: black;"));
    m_sDescr->setTextFormat(Qt::PlainText);
    m_sDescr->setWordWrap(true);
    m_sDescr->setMaximumWidth(569);
    m_sUrl = new QLabel(QStringLiteral("www.адрес-вашего-сайта.ru/страница.html"), answer);
    m_sUrl->setObjectName(QStringLiteral("SURL"));
    m_sUrl->setStyleSheet(QStringLiteral("color: green;"));
    answerLayout->addWidget(m_sTitle);
    answerLayout->addWidget(m_sDescr);
    answerLayout->addWidget(m_sUrl);
    answerLayout->addStretch(1);
    layout->addWidget(answer, 6, 0, 1, 2);
    // Extra height goes to the description, the keywords and the preview.
    layout->setRowStretch(3, 1);
    layout->setRowStretch(5, 1);
    layout->setRowStretch(6, 1);
    return page;
}

QWidget *SeoWindow::buildWords() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SEOWORDS"));
    auto *layout = new QVBoxLayout(page);

    auto *counts = new QHBoxLayout;
    m_wordCount = new QLabel(page);
    m_wordCount->setObjectName(QStringLiteral("WORDCOUNT"));
    m_uniqueCount = new QLabel(page);
    m_uniqueCount->setObjectName(QStringLiteral("UNICALWORDCOUNT"));
    m_settingsButton = new QPushButton(QStringLiteral("Настройки"), page);
    counts->addWidget(m_wordCount);
    counts->addSpacing(20);
    counts->addWidget(m_uniqueCount);
    counts->addStretch(1);
    counts->addWidget(m_settingsButton);
    layout->addLayout(counts);

    // Filter settings, hidden until the settings button toggles them; their OK hides them and
    // recomputes.
    m_wsets = new QFrame(page);
    m_wsets->setObjectName(QStringLiteral("WSETS"));
    m_wsets->setFrameShape(QFrame::StyledPanel);
    m_wsets->hide();
    auto *sets = new QGridLayout(m_wsets);
    m_excludeShort =
        new QCheckBox(QStringLiteral("Исключить короткие предлоги, союзы и т.п."), m_wsets);
    m_excludeShort->setObjectName(QStringLiteral("EXCLUDESHORT"));
    m_excludeLen = new QCheckBox(QStringLiteral("Исключить слова короче"), m_wsets);
    m_excludeLen->setObjectName(QStringLiteral("EXCLUDELEN"));
    m_excludeLenSel = new QSpinBox(m_wsets);
    m_excludeLenSel->setObjectName(QStringLiteral("EXCLUDELENSEL"));
    // With 0 no word is shorter, so the length filter then excludes nothing.
    m_excludeLenSel->setRange(0, 99);
    m_excludeLenSel->setValue(3);
    m_settingsOk = new QPushButton(QStringLiteral("OK"), m_wsets);
    sets->addWidget(m_excludeShort, 0, 0, 1, 4);
    sets->addWidget(m_excludeLen, 1, 0);
    sets->addWidget(m_excludeLenSel, 1, 1);
    sets->addWidget(new QLabel(QStringLiteral("букв."), m_wsets), 1, 2);
    sets->setColumnStretch(3, 1);
    sets->addWidget(m_settingsOk, 1, 4);
    layout->addWidget(m_wsets);

    m_rating = new QPlainTextEdit(page);
    m_rating->setObjectName(QStringLiteral("RATING"));
    m_rating->setReadOnly(true);
    m_rating->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops every eight digit widths line up the columns of the report.
    m_rating->setTabStopDistance(m_rating->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    layout->addWidget(m_rating, 1);

    auto *phraseBox = new QGroupBox(QStringLiteral("Частота фразы (слова) в тексте"), page);
    auto *phraseLayout = new QHBoxLayout(phraseBox);
    m_phrase = new QLineEdit(phraseBox);
    m_phrase->setObjectName(QStringLiteral("PHRASE"));
    m_phraseButton = new QPushButton(QStringLiteral("Определить"), phraseBox);
    m_phraseCount = new QLabel(QStringLiteral("0"), phraseBox);
    m_phraseCount->setObjectName(QStringLiteral("PHRASECOUNT"));
    QFont bold = m_phraseCount->font();
    bold.setBold(true);
    m_phraseCount->setFont(bold);
    m_phraseCount->setMinimumWidth(60);
    phraseLayout->addWidget(m_phrase, 1);
    phraseLayout->addWidget(m_phraseButton);
    phraseLayout->addWidget(m_phraseCount);
    layout->addWidget(phraseBox);

    auto *queries = new QGroupBox(QStringLiteral(" Поисковые фразы "), page);
    auto *queriesLayout = new QHBoxLayout(queries);
    // Only links of the query statistics group are placed here; the other groups go on the
    // statistics page.
    for (const seo::SearchLink &link : seo::searchLinks())
        if (link.group == seo::LinkGroup::QueryStatistics)
            queriesLayout->addWidget(addLink(queries, link.key, link.caption, link.gone()));
    queriesLayout->addStretch(1);
    layout->addWidget(queries);

    connect(m_settingsButton, &QPushButton::clicked, this,
            [this] { m_wsets->setVisible(!m_wsets->isVisible()); });
    connect(m_settingsOk, &QPushButton::clicked, this, [this] {
        m_wsets->hide();
        computeStatistics();
    });
    connect(m_phraseButton, &QPushButton::clicked, this, &SeoWindow::countPhrase);
    connect(m_phrase, &QLineEdit::returnPressed, this, &SeoWindow::countPhrase);
    // Any edit of the phrase drops the count, so a shown count always belongs to the phrase as it
    // was counted.
    connect(m_phrase, &QLineEdit::textChanged, this,
            [this] { m_phraseCount->setText(QStringLiteral("0")); });
    return page;
}

QWidget *SeoWindow::buildContent() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ALLWORDS"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("Текстовое содержимое страницы для индексации:"), page));
    // The body text is editable; the statistics and phrase counts read it as it stands, but the
    // statistics are recomputed only on the settings OK or the next analyse.
    m_mem1 = new QPlainTextEdit(page);
    m_mem1->setObjectName(QStringLiteral("MEM1"));
    layout->addWidget(m_mem1, 1);
    return page;
}

QWidget *SeoWindow::buildStatistics() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("STAT"));
    auto *layout = new QVBoxLayout(page);

    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(QStringLiteral("Адрес:"), page));
    m_url = new QComboBox(page);
    m_url->setObjectName(QStringLiteral("URL"));
    m_url->setEditable(true);
    // Typing adds no item by itself; rateAddress adds the address once it is rated.
    m_url->setInsertPolicy(QComboBox::NoInsert);
    m_url->setMinimumWidth(300);
    addressRow->addWidget(m_url, 1);
    addressRow->addWidget(new QLabel(QStringLiteral("(без http://)"), page));
    m_rateButton = new QPushButton(QStringLiteral("OK"), page);
    addressRow->addWidget(m_rateButton);
    layout->addLayout(addressRow);

    auto *ratings = new QHBoxLayout;
    m_riandex = new QLabel(citationCaption(), page);
    m_riandex->setObjectName(QStringLiteral("RIANDEX"));
    m_rgoogle = new QLabel(pageRankCaption(), page);
    m_rgoogle->setObjectName(QStringLiteral("RGOOGLE"));
    ratings->addWidget(m_riandex);
    ratings->addSpacing(40);
    ratings->addWidget(m_rgoogle);
    ratings->addStretch(1);
    layout->addLayout(ratings);

    auto *groups = new QHBoxLayout;
    auto *google = new QGroupBox(QStringLiteral("Google"), page);
    auto *googleLayout = new QVBoxLayout(google);
    auto *yandex = new QGroupBox(QStringLiteral("Яндекс"), page);
    auto *yandexLayout = new QVBoxLayout(yandex);
    // Links of the query statistics group match neither branch and are left out here.
    for (const seo::SearchLink &link : seo::searchLinks()) {
        if (link.group == seo::LinkGroup::Google)
            googleLayout->addWidget(addLink(google, link.key, link.caption, link.gone()));
        else if (link.group == seo::LinkGroup::Yandex)
            yandexLayout->addWidget(addLink(yandex, link.key, link.caption, link.gone()));
    }
    googleLayout->addStretch(1);
    yandexLayout->addStretch(1);
    groups->addWidget(google, 1);
    groups->addWidget(yandex, 1);
    layout->addLayout(groups, 1);
    layout->addWidget(
        addLink(page, QStringLiteral("OPENSITE"), QStringLiteral("Открыть в браузере"), false));

    connect(m_rateButton, &QPushButton::clicked, this, &SeoWindow::rateAddress);
    // The box hands Enter on to its line edit and takes it back when that ignores it, so the
    // key is caught once here rather than by the line edit's returnPressed.
    m_url->installEventFilter(this);
    connect(m_url, &QComboBox::editTextChanged, this, &SeoWindow::colourAddress);
    connect(m_url, &QComboBox::currentIndexChanged, this, &SeoWindow::colourAddress);
    // Colours the empty box before any text is typed.
    colourAddress();
    return page;
}

// The key is both the label's object name, by which linkLabel finds it, and the link target that
// linkActivated hands to openLink. The caption is escaped so it shows as text.
QLabel *SeoWindow::addLink(QWidget *parent, const QString &key, const QString &caption, bool gone) {
    auto *label = new QLabel(parent);
    label->setObjectName(key);
    label->setTextFormat(Qt::RichText);
    // A closed service stays in its place, greyed, and says so when clicked.
    label->setText(QStringLiteral("<a href=\"%1\" style=\"color: %3;\">%2</a>")
                       .arg(key, caption.toHtmlEscaped(),
                            gone ? QStringLiteral("gray") : QStringLiteral("blue")));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    if (gone)
        label->setToolTip(seo::goneServiceMessage());
    connect(label, &QLabel::linkActivated, this, &SeoWindow::openLink);
    return label;
}

// Searches all descendants by object name; null for a key without a label.
QLabel *SeoWindow::linkLabel(const QString &key) const {
    return findChild<QLabel *>(key);
}

QPushButton *SeoWindow::applyButton(PageField field) const {
    return m_apply[int(field)];
}

// Return and Enter on the address box start the rating and are consumed, so they go no further.
bool SeoWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_url && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            rateAddress();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Analysing before the show makes every exec reflect the editor's text at that moment.
void SeoWindow::showEvent(QShowEvent *event) {
    analyse();
    QDialog::showEvent(event);
}

// Every close leaves the document pages visible; the next analyse decides again which to hide.
void SeoWindow::done(int result) {
    showDocumentPages(true);
    QDialog::done(result);
}

void SeoWindow::showDocumentPages(bool visible) {
    for (const int page : {Parameters, Words, Content})
        m_pages->setTabVisible(page, visible);
}

void SeoWindow::analyse() {
    // The wait window, when the context has one, covers only the parsing and the statistics.
    WaitWindow *wait = m_context.waitWindow();
    if (wait)
        wait->showWait();
    const CodeEditor *editor = m_context.editor();
    // Without an editor, an empty text is analysed.
    m_page = seo::analysePage(editor ? editor->text() : QString());
    m_inpTitle->setText(m_page.title);
    m_inpDescr->setPlainText(m_page.description);
    m_inpKeywords->setPlainText(m_page.keywords);
    m_sTitle->setText(seo::answerTitle(m_page.title));
    m_sDescr->setText(seo::answerDescription(m_page.description));
    m_mem1->setPlainText(m_page.bodyText);
    computeStatistics();
    if (wait)
        wait->closeWait();

    // Reloading the history would lose what was typed, so the text is saved and put back.
    const QString typed = m_url->currentText();
    m_url->clear();
    m_url->addItems(seo::historyEntries(settingsOf(m_context)->text(QStringLiteral("SEOURLS"))));
    m_url->setEditText(typed);
    colourAddress();

    const bool html = editor && filetypes::isHtml(m_context.documentPath());
    showDocumentPages(html && !m_welcome);
    // The welcome flag holds for one show only.
    m_welcome = false;
    // If the current tab was just hidden, the statistics page is chosen instead.
    if (!m_pages->isTabVisible(m_pages->currentIndex()))
        m_pages->setCurrentIndex(Statistics);
    // setCurrentIndex emits currentChanged only when the index changes, so the reset is run here
    // in any case.
    onPageShown(m_pages->currentIndex());
}

bool SeoWindow::apply(PageField field) {
    const QString value = field == PageField::Title         ? m_inpTitle->text()
                          : field == PageField::Description ? m_inpDescr->toPlainText()
                                                            : m_inpKeywords->toPlainText();
    // A non-empty problem text stops the write and is shown; nothing in the editor changes.
    const QString problem = seo::applyProblem(m_page, field, value);
    if (!problem.isEmpty()) {
        showMessage(problem, QStringLiteral("[progtitle]"), this);
        return false;
    }
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return false;
    // Only the field's span changes, as one undo step.
    const seo::TextRange &range = seo::rangeOf(m_page, field);
    // The range comes from m_page, so it is valid only for the text last analysed; the analyse
    // after the write renews it for the next apply.
    editor->setSelection(range.start, range.end - range.start);
    editor->replaceSelection(seo::fieldReplacement(value));
    analyse();
    return true;
}

void SeoWindow::computeStatistics() {
    seo::WordFilter filter;
    // The first check box switches the stop list, which is read again on every computation.
    filter.excludeStopWords = m_excludeShort->isChecked();
    if (filter.excludeStopWords) {
        QString error;
        filter.stopWords = seo::parseStopList(stoplist::read(&error));
        // A read error is logged, and the counting goes on with what was read.
        if (!error.isEmpty())
            m_context.log(error);
    }
    filter.excludeShort = m_excludeLen->isChecked();
    filter.minLength = m_excludeLenSel->value();
    const seo::WordStatistics statistics =
        seo::computeWordStatistics(m_mem1->toPlainText(), filter);
    m_wordCount->setText(QStringLiteral("Всего слов на странице: ") +
                         QString::number(statistics.wordCount));
    QString report = statistics.reportText();
    // The report's CR LF line ends become LF for the edit.
    report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_rating->setPlainText(report);
    // The unique count is the number of listed words, after the filters.
    m_uniqueCount->setText(QStringLiteral("Уникальных с учетом настроек: ") +
                           QString::number(statistics.words.size()));
}

void SeoWindow::countPhrase() {
    // A blank phrase gets a message rather than a count of 0; the untrimmed phrase is passed on,
    // since phraseFrequency trims it.
    if (textutil::trimC(m_phrase->text()).isEmpty()) {
        showMessage(QStringLiteral("Введите фразу"), QStringLiteral("[progtitle]"), this);
        return;
    }
    m_phraseCount->setText(
        QString::number(seo::phraseFrequency(m_mem1->toPlainText(), m_phrase->text())));
}

void SeoWindow::rateAddress() {
    // A blank address does nothing: no history entry and no rating.
    const QString address = textutil::trimC(m_url->currentText());
    if (address.isEmpty())
        return;
    ProgramSettings *settings = settingsOf(m_context);
    try {
        const QString stored = settings->text(QStringLiteral("SEOURLS"));
        // The settings are written only when the history actually changes.
        const QString updated = seo::addToHistory(stored, address);
        if (updated != stored)
            settings->setText(QStringLiteral("SEOURLS"), updated);
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
    }
    // The exact text is added to the box once; a variant that differs only in case counts as new.
    if (m_url->findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_url->addItem(address);
    m_url->setEditText(address);

    WaitWindow *wait = m_context.waitWindow();
    if (wait)
        wait->showWait();
    // The button stays disabled and the wait window open until showRatings runs.
    m_rateButton->setEnabled(false);
    // A service that answers later finds the window gone or still there.
    QPointer<SeoWindow> self(this);
    m_ratings->rate(address, [self](const seo::SiteRatings &ratings) {
        if (self)
            self->showRatings(ratings);
    });
}

// Closes what rateAddress opened; a non-empty message from the ratings is shown after the values.
void SeoWindow::showRatings(const seo::SiteRatings &ratings) {
    if (WaitWindow *wait = m_context.waitWindow())
        wait->closeWait();
    m_rateButton->setEnabled(true);
    m_riandex->setText(citationCaption() + u'\t' + seo::ratingText(ratings.citationIndex));
    m_rgoogle->setText(pageRankCaption() + u'\t' + seo::ratingText(ratings.pageRank));
    const QString message = seo::ratingsMessage(ratings);
    if (!message.isEmpty())
        showMessage(message, QStringLiteral("[progtitle]"), this);
}

void SeoWindow::openLink(const QString &key) {
    QString address;
    if (key == QStringLiteral("OPENSITE")) {
        // Opening the site needs an address; with a blank one nothing happens.
        if (textutil::trimC(m_url->currentText()).isEmpty())
            return;
        address = seo::siteBrowserAddress(m_url->currentText());
    } else {
        const seo::SearchLink *link = seo::searchLink(key);
        // An unknown key is ignored.
        if (!link)
            return;
        if (link->gone()) {
            showMessage(seo::goneServiceMessage(), QStringLiteral("[progtitle]"), this);
            return;
        }
        // Search links are built from the box's current text, blank or not.
        address = seo::searchLinkAddress(*link, m_url->currentText());
    }
    // Through the program's one opener; the address is encoded, so it holds no blank.
    m_context.runCommand(QStringLiteral("run_http ") + address);
}

// Choosing Words clears the phrase and its count; choosing Statistics clears the shown ratings.
void SeoWindow::onPageShown(int index) {
    if (index == Words) {
        m_phrase->clear();
        m_phraseCount->setText(QStringLiteral("0"));
    } else if (index == Statistics) {
        m_riandex->setText(citationCaption());
        m_rgoogle->setText(pageRankCaption());
    }
}

// Only the line edit's base colour changes, so the box's other colours stay.
void SeoWindow::colourAddress() {
    QPalette palette = m_url->lineEdit()->palette();
    palette.setColor(QPalette::Base,
                     seo::looksLikeSiteAddress(m_url->currentText()) ? kAddressGood : kAddressBad);
    m_url->lineEdit()->setPalette(palette);
}
