/*
 * Builds the six-tab settings window and moves values between its widgets and the program's stored
 * settings. Each time the window is shown, fill() copies the stored values into the widgets while
 * m_loading is set, so the widgets' change handlers do nothing during the load. apply() writes the
 * widgets back through ProgramSettings and the BigVars store, and the OK button closes the window
 * only when apply() reports full success. Edits to the font size, tab size, tabs-to-spaces and
 * colours are previewed at once on every CodeEditor, and hideEvent restores the stored font size
 * if nothing was applied. Some controls act immediately without apply(): the colour swatches and
 * their resets, the two preview checkboxes, the "open with" checkbox, the history buttons, and
 * clicks on the HTML and CSS samples, which open the highlight editor for the element under the
 * mouse.
 */
#include "settings/settingsdialog.h"

#include "editor/codeeditor.h"
#include "foundation/atomicwrite.h"
#include "foundation/editorlook.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "settings/colourchooser.h"
#include "settings/core/settingsrules.h"
#include "settings/highlighterstyles.h"
#include "settings/highlightfontdialog.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>

namespace {

// Every settings read and write in this file goes through this single ProgramSettings instance.
ProgramSettings *settings() {
    return ProgramSettings::instance();
}

// Lines of the read-only HTML sample, joined with CR LF in makeSample; the user hovers over and
// clicks its fragments to choose which highlight kind to edit.
const QStringList kHtmlSample = {QStringLiteral("<body style=\"padding:0px;\">"),
                                 QStringLiteral("<nepravilny>"),
                                 QStringLiteral("Кликните в нужный фрагмент кода"),
                                 QStringLiteral("для редактирования подсветки"),
                                 QStringLiteral("&nbsp;"),
                                 QStringLiteral("<!-- Комментарий -->")};
// Lines of the CSS sample, used the same way as the HTML lines.
const QStringList kCssSample = {QStringLiteral("/* Комментарий */"),
                                QStringLiteral("body {"),
                                QStringLiteral("     padding: 0;"),
                                QStringLiteral("     text-align: center;"),
                                QStringLiteral("     nevernoe: #E6E6E6;"),
                                QStringLiteral("     content: \"Строка\";"),
                                QStringLiteral("}")};

// Name of a dynamic property set on each sample editor to its highlighter name ("html" or "css");
// eventFilter reads it to know which scheme a viewport belongs to.
const char *const kKindProperty = "sampleHighlighter";

// Produces the text form stored for colour keys: '$' followed by eight uppercase hex digits,
// zero-padded on the left; 0xFF8000 becomes "ff8000", then "00ff8000", then "$00FF8000".
QString colourText(quint32 colour) {
    return QLatin1Char('$') +
           QString::number(colour, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

// Scans the kinds of the highlighter in order and returns the hint of the first kind with that
// name; an unknown kind yields an empty string, which pointSample treats as "no element here".
QString hintOf(const QString &highlighter, const QString &kind) {
    for (const HighlighterScheme::Kind &k : HighlighterScheme::kinds(highlighter))
        if (k.name == kind)
            return k.hint;
    return {};
}

// The "open with" entry is this program's when it runs this executable.
bool openWithEntryIsOurs() {
    // A missing or unreadable entry file counts as not ours, so the checkbox shows unchecked.
    QFile file(desktopshell::openWithEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A line must equal this text exactly after trimming, so an entry that runs a different
    // executable path does not match.
    const QString wanted =
        QStringLiteral("Exec=") + desktopshell::execLine(QCoreApplication::applicationFilePath());
    for (const QByteArray &line : file.readAll().split('\n'))
        if (QString::fromUtf8(line).trimmed() == wanted)
            return true;
    return false;
}

// File managers read the applications folder's MIME cache; without the tool they rescan later.
void refreshDesktopDatabase() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // When the tool is missing nothing happens; startDetached does not wait for the tool, so the
    // dialog is not blocked, and its result is not checked.
    if (!tool.isEmpty())
        QProcess::startDetached(tool,
                                {QFileInfo(desktopshell::openWithEntryPath()).absolutePath()});
}

} // namespace

// The page builders create the widgets and register them in m_checks and m_swatches, but they load
// no values; fill() does that from showEvent on every show.
SettingsDialog::SettingsDialog(FeatureContext &context, LogControl log, QWidget *parent)
    : QDialog(parent), m_context(context), m_log(std::move(log)) {
    setObjectName(QStringLiteral("TSETTINGS"));
    setWindowTitle(QStringLiteral("Настройки программы"));
    // A fixed-size dialog with only a close button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildGeneralPage(), QStringLiteral("Общие"));
    m_pages->addTab(buildEditingPage(), QStringLiteral("Редактирование"));
    m_pages->addTab(buildDocumentPage(), QStringLiteral("Документ"));
    m_pages->addTab(buildPreviewPage(), QStringLiteral("Просмотр"));
    m_pages->addTab(buildHistoryPage(), QStringLiteral("История"));
    m_pages->addTab(buildSystemPage(), QStringLiteral("Система"));
    layout->addWidget(m_pages);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBUT"));
    ok->setDefault(true);
    auto *applyButton = new QPushButton(QStringLiteral("Применить"), this);
    applyButton->setObjectName(QStringLiteral("APPLYBUT"));
    buttons->addWidget(ok);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);
    // OK closes the window only when apply() returns true, so a reported problem such as a missing
    // browser file keeps the dialog open; Apply stores the values and leaves it open.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (apply())
            accept();
    });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
}

// The page must already have a layout, because the box is appended to it. An empty key keeps the
// box out of m_checks, so fill() and apply() skip it, and the caller must handle its state through
// the returned pointer.
QCheckBox *SettingsDialog::addCheck(QWidget *page, const char *name, const QString &caption,
                                    const QString &key) {
    auto *box = new QCheckBox(caption, page);
    box->setObjectName(QLatin1String(name));
    page->layout()->addWidget(box);
    if (!key.isEmpty())
        m_checks.insert(key, box);
    return box;
}

QWidget *SettingsDialog::buildGeneralPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    addCheck(page, "WELCOMSCREEN",
             QStringLiteral("Окно приветствия (выбор действия) при входе в редактор"),
             QStringLiteral("WELCOMSCREEN"));
    // Not keyed: its state comes from the log control or the HELPLOG flag, and apply() writes it
    // separately.
    m_messageLog = addCheck(page, "MESLIST", QStringLiteral("Отображать список сообщений"), {});
    // The object name and the settings key differ here: the widget is DOUBLEQUOTES but the flag is
    // 2QUOTES.
    addCheck(page, "DOUBLEQUOTES", QStringLiteral("Перехватывать ввод c клавиатуры"),
             QStringLiteral("2QUOTES"));
    addCheck(page, "CL3TO6", QStringLiteral("Cокращать цвета"), QStringLiteral("CL3TO6"));
    addCheck(page, "DOCCLOSEBUT",
             QStringLiteral("Показывать кнопку закрытия на вкладках документов"),
             QStringLiteral("DOCCLOSEBUT"));
    addCheck(page, "SCOBLIGHT", QStringLiteral("Подсвечивать парные скобки: <> {} [] ()"),
             QStringLiteral("SCOBLIGHT"));
    addCheck(page, "CARETENDSTR", QStringLiteral("Не ставить каретку дальше конца строки"),
             QStringLiteral("CARETENDSTR"));
    layout->addStretch();
    return page;
}

// Adds a row with a colour button, a caption and a reset button. The static_cast assumes the
// page's layout is a QVBoxLayout, as buildEditingPage sets it.
void SettingsDialog::addSwatch(QWidget *page, const char *name, const char *resetName,
                               const QString &caption, const QString &key) {
    auto *row = new QHBoxLayout;
    auto *swatch = new QPushButton(page);
    swatch->setObjectName(QLatin1String(name));
    swatch->setFixedSize(40, 20);
    swatch->setCursor(Qt::PointingHandCursor);
    auto *reset = new QPushButton(QStringLiteral("Сброс"), page);
    reset->setObjectName(QLatin1String(resetName));
    row->addWidget(swatch);
    row->addWidget(new QLabel(caption, page));
    row->addStretch();
    row->addWidget(reset);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    m_swatches.insert(key, swatch);
    connect(swatch, &QPushButton::clicked, this, [this, key] { chooseColour(key); });
    // Reset writes the key's default value to settings at once, without waiting for apply(); on a
    // JorvError the swatches are still repainted from whatever value is stored.
    connect(reset, &QPushButton::clicked, this, [this, key] {
        try {
            settings()->setText(key, ProgramSettings::defaultValue(key));
        } catch (const JorvError &e) {
            report(e.message());
        }
        paintSwatches();
        // The preview keeps the font size typed in the field rather than the stored one.
        applyLiveLook(false);
    });
}

QWidget *SettingsDialog::buildEditingPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *sizes = new QGridLayout;
    // The font and tab fields take their bounds from the settingsrules limits, so apply() and the
    // live preview work within the same range.
    auto makeNumber = [page](const char *name, int low, int high, int empty) {
        auto *edit = new NumberEdit(page);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumValue(low);
        edit->setMaximumValue(high);
        edit->setEmptyValue(empty);
        edit->setFixedWidth(60);
        return edit;
    };
    m_fontSize = makeNumber("FONTSIZE", settingsrules::kFontMin, settingsrules::kFontMax, 10);
    m_tabSize = makeNumber("TABSIZE", settingsrules::kTabMin, settingsrules::kTabMax, 4);
    sizes->addWidget(new QLabel(QStringLiteral("Размер шрифта"), page), 0, 0);
    sizes->addWidget(m_fontSize, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Длина отступов"), page), 1, 0);
    sizes->addWidget(m_tabSize, 1, 1);
    sizes->setColumnStretch(2, 1);
    layout->addLayout(sizes);
    QCheckBox *spaces = addCheck(page, "TABTOSPACES", QStringLiteral("Отступы задавать пробелами"),
                                 QStringLiteral("TABTOSPACES"));
    // Previews on every change of the field; the m_loading check stops the calls that fill()
    // triggers when it sets the text.
    connect(m_fontSize, &NumberEdit::changed, this, [this] {
        if (!m_loading)
            applyLiveLook(false);
    });
    connect(m_tabSize, &NumberEdit::changed, this, [this] {
        if (!m_loading)
            applyLiveLook(false);
    });
    connect(spaces, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            applyLiveLook(false);
    });

    addSwatch(page, "BCCOL", "BCCOLRESET", QStringLiteral("Фон редактора"),
              QStringLiteral("BACKGROUNDCOLOR"));
    addSwatch(page, "CLCOL", "CLCOLRESET", QStringLiteral("Текущая строка"),
              QStringLiteral("CURLINECOLOR"));
    addSwatch(page, "SCOBBG", "SCOBBGRESET", QStringLiteral("Фон скобок"),
              QStringLiteral("SCOBBG"));
    addSwatch(page, "SELBG", "SELBGRESET", QStringLiteral("Фон выделения"),
              QStringLiteral("SELBG"));

    layout->addWidget(new QLabel(QStringLiteral("Редактирование подсветки синтаксиса:"), page));
    auto *samples = new QTabWidget(page);
    samples->setObjectName(QStringLiteral("SYNRED"));
    // Each sample is a read-only CodeEditor with margins 0 and 1 set to zero width. Mouse tracking
    // makes the viewport send move events without a pressed button, and the event filter routes
    // those events to eventFilter on this dialog.
    auto makeSample = [this, samples](const char *name, const QString &highlighter,
                                      const QStringList &lines, const QString &caption) {
        auto *editor = new CodeEditor(samples);
        editor->setObjectName(QLatin1String(name));
        editor->setHighlightType(highlighter, QString());
        // The CR LF join matters to pointSample, which stops a run at '\n' going backward and at
        // '\r' going forward, so a highlighted element never crosses a line.
        editor->setDocumentText(lines.join(QStringLiteral("\r\n")));
        editor->setReadOnly(true);
        editor->setMarginWidth(0, 0);
        editor->setMarginWidth(1, 0);
        editor->setProperty(kKindProperty, highlighter);
        editor->viewport()->setMouseTracking(true);
        editor->viewport()->installEventFilter(this);
        samples->addTab(editor, caption);
        return editor;
    };
    m_htmlSample = makeSample("SHTML", QStringLiteral("html"), kHtmlSample, QStringLiteral("HTML"));
    m_cssSample = makeSample("SCSS", QStringLiteral("css"), kCssSample, QStringLiteral("CSS"));
    samples->setMinimumHeight(150);
    layout->addWidget(samples, 1);
    return page;
}

QWidget *SettingsDialog::buildDocumentPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // These two keys are written only by apply(); RESERVE also decides there whether the backup
    // folder is created or removed.
    addCheck(page, "RESERVE", QStringLiteral("Автоматическое резервное копирование"),
             QStringLiteral("RESERVE"));
    addCheck(page, "SAVEBOOKMARKS", QStringLiteral("Сохранять закладки документов в папках"),
             QStringLiteral("SAVEBOOKMARKS"));
    layout->addWidget(new QLabel(QStringLiteral("Заготовка новой страницы:"), page));
    m_template = new QPlainTextEdit(page);
    m_template->setObjectName(QStringLiteral("PGTEMPLATE"));
    m_template->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The template is edited in the system fixed-width font without wrapping, so its layout reads
    // as it will be stored.
    m_template->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_template, 1);
    return page;
}

QWidget *SettingsDialog::buildPreviewPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    QCheckBox *panel =
        addCheck(page, "BRPANEL", QStringLiteral("Показывать внутренний браузер на панели вверху"),
                 QStringLiteral("BRPANEL"));
    QCheckBox *refresh =
        addCheck(page, "REFRESH_OTHERDOC",
                 QStringLiteral("Обновлять просмотр при переходе к другому документу"),
                 QStringLiteral("REFRESH_OTHERDOC"));
    // Both act at once: the preview follows the keys.
    for (auto [box, key] : {std::pair{panel, QStringLiteral("BRPANEL")},
                            std::pair{refresh, QStringLiteral("REFRESH_OTHERDOC")}}) {
        // These two flags are written to settings the moment they are toggled, and apply() writes
        // them again later.
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            // During fill() the toggle comes from loading, so writing it back is skipped.
            if (m_loading)
                return;
            try {
                settings()->setFlag(key, on);
            } catch (const JorvError &e) {
                report(e.message());
            }
        });
    }

    layout->addWidget(new QLabel(QStringLiteral("Путь к внешнему браузеру (F10)"), page));
    auto *pathRow = new QHBoxLayout;
    m_systemBrowser = new QLineEdit(page);
    m_systemBrowser->setObjectName(QStringLiteral("SYSBROWSPATH"));
    auto *browse = new QPushButton(QStringLiteral("..."), page);
    browse->setObjectName(QStringLiteral("SYSBROWSPATHBUT"));
    browse->setToolTip(QStringLiteral("Выбрать браузер на диске"));
    pathRow->addWidget(m_systemBrowser, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    // The chosen path only fills the field; apply() checks whether the file exists before storing
    // it.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = chooseFileToOpen(this, QStringLiteral("Выбор браузера"), QString(),
                                              QStringLiteral("Программы (*)"));
        if (!path.isEmpty())
            m_systemBrowser->setText(path);
    });

    layout->addWidget(new QLabel(
        QStringLiteral("Пути к браузерам для просмотра (или к другим редакторам)"), page));
    auto *listRow = new QHBoxLayout;
    m_browsers = new QListWidget(page);
    m_browsers->setObjectName(QStringLiteral("BROWSLIST"));
    m_browsers->setIconSize(QSize(16, 16));
    listRow->addWidget(m_browsers, 1);
    auto *listButtons = new QVBoxLayout;
    // The four list buttons are built from this table and then looked up by object name in `made`
    // to connect them.
    struct ButtonSpec {
        const char *name;
        const char *caption;
    };
    QHash<QString, QPushButton *> made;
    for (const ButtonSpec &b :
         {ButtonSpec{"ADDBROWS", "Добавить"}, ButtonSpec{"DELBROWS", "Удалить"},
          ButtonSpec{"UPBROWS", "Вверх"}, ButtonSpec{"DOWNBROWS", "Вниз"}}) {
        // The captions are UTF-8 Cyrillic literals, so they are decoded with fromUtf8.
        auto *button = new QPushButton(QString::fromUtf8(b.caption), page);
        button->setObjectName(QLatin1String(b.name));
        listButtons->addWidget(button);
        made.insert(QLatin1String(b.name), button);
    }
    listButtons->addStretch();
    listRow->addLayout(listButtons);
    layout->addLayout(listRow, 1);

    connect(made.value(QStringLiteral("ADDBROWS")), &QPushButton::clicked, this, [this] {
        const QString path = chooseFileToOpen(this, QStringLiteral("Выбор браузера"), QString(),
                                              QStringLiteral("Программы (*)"));
        if (!path.isEmpty())
            addBrowser(path);
    });
    // With nothing selected nothing is removed. After a removal the selection goes to the first
    // row, not to the neighbour of the removed row.
    connect(made.value(QStringLiteral("DELBROWS")), &QPushButton::clicked, this, [this] {
        const int row = m_browsers->currentRow();
        if (row < 0)
            return;
        // takeItem only detaches the item from the list, so it has to be deleted here.
        delete m_browsers->takeItem(row);
        if (m_browsers->count() > 0)
            m_browsers->setCurrentRow(0);
    });
    // Moves the current row by delta within the list bounds; row 0 with delta -1 gives to = -1,
    // and the last of 3 rows with delta +1 gives to = 3, equal to count, so both cases do nothing.
    // The lambda is copied into both connects and captures only this.
    auto move = [this](int delta) {
        const int row = m_browsers->currentRow();
        const int to = row + delta;
        if (row < 0 || to < 0 || to >= m_browsers->count())
            return;
        QListWidgetItem *item = m_browsers->takeItem(row);
        m_browsers->insertItem(to, item);
        m_browsers->setCurrentRow(to);
    };
    connect(made.value(QStringLiteral("UPBROWS")), &QPushButton::clicked, this,
            [move] { move(-1); });
    connect(made.value(QStringLiteral("DOWNBROWS")), &QPushButton::clicked, this,
            [move] { move(1); });
    return page;
}

QWidget *SettingsDialog::buildHistoryPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Длина списка недавних документов"), page));
    // The allowed range is 0 to 9999999, and a blank field stands for 10.
    m_recentLength = new NumberEdit(page);
    m_recentLength->setObjectName(QStringLiteral("RECENTLEN"));
    m_recentLength->setMinimumValue(0);
    m_recentLength->setMaximumValue(9999999);
    m_recentLength->setEmptyValue(10);
    m_recentLength->setFixedWidth(70);
    row->addWidget(m_recentLength);
    row->addStretch();
    layout->addLayout(row);
    // The captions and names arrays run in parallel, and index i is passed to clearHistory, which
    // uses the same order for its message array; index 5 clears everything.
    const char *const captions[] = {
        "Очистить список недавних документов", "Очистить папку резерва",
        "Стереть историю диалога поиска",      "Очистить список недавних цветов",
        "Очистить историю ввода URL адресов",  "Стереть всю историю"};
    const char *const names[] = {"CLEARRECENT",  "CLEARBACKUP", "CLEARFIND",
                                 "CLEARCOLOURS", "CLEARURLS",   "CLEARALLHISTORY"};
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(captions[i]), page);
        button->setObjectName(QLatin1String(names[i]));
        layout->addWidget(button);
        // i is captured by value, so each button keeps its own index.
        connect(button, &QPushButton::clicked, this, [this, i] { clearHistory(i); });
    }
    layout->addStretch();
    return page;
}

QWidget *SettingsDialog::buildSystemPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Not keyed: its state is read from the desktop entry file in fill(), not from settings.
    m_openWith =
        addCheck(page, "INSERTTOSYSMENU", QStringLiteral("Встроить программу в сисемное меню"), {});
    auto *note = new QLabel(
        QStringLiteral("Опция добавляет в меню «Открыть с помощью» HTML, CSS и JavaScript\n"
                       "файлов пункт «JorvHTML», что дает возможность быстро\n"
                       "открывать документ правой кнопкой мыши при обзоре папки."),
        page);
    note->setStyleSheet(QStringLiteral("color: gray"));
    layout->addWidget(note);
    layout->addStretch();
    // Toggling writes or removes the entry at once; m_loading silences the toggles that come from
    // fill() and from the reset in onOpenWithToggled.
    connect(m_openWith, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            onOpenWithToggled(on);
    });
    return page;
}

// Any highlighter other than "css" maps to the HTML sample.
CodeEditor *SettingsDialog::sample(const QString &highlighter) const {
    return highlighter == QLatin1String("css") ? m_cssSample : m_htmlSample;
}

// m_loading stays set until the end of this method so that the programmatic setChecked and setText
// calls trigger no live writes or previews. All settings are read between beginRead and endRead,
// and the widgets filled from them afterwards use the values already taken.
void SettingsDialog::fill() {
    m_loading = true;
    settings()->beginRead();
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        it.value()->setChecked(settings()->flag(it.key()));
    // When the log control supplies a shown callback, the checkbox follows the live log; otherwise
    // it follows the stored HELPLOG flag.
    m_messageLog->setChecked(m_log.shown ? m_log.shown()
                                         : settings()->flag(QStringLiteral("HELPLOG")));
    m_recentLength->setText(settings()->text(QStringLiteral("RECENTLEN")));
    m_fontSize->setText(settings()->text(QStringLiteral("FONTSIZE")));
    m_tabSize->setText(settings()->text(QStringLiteral("TABSIZE")));
    // Remembers the stored font size so that hideEvent can restore it when the window closes
    // without applying.
    m_filledFontSize = settings()->number(QStringLiteral("FONTSIZE"));
    m_systemBrowser->setText(settings()->text(QStringLiteral("SYSBROWSPATH")));
    const QStringList list =
        settingsrules::splitBrowsers(settings()->text(QStringLiteral("BROWSERS")));
    settings()->endRead();

    // Each item keeps its raw entry in Qt::UserRole; its visible text and icon come from
    // refreshBrowserItems.
    m_browsers->clear();
    for (const QString &entry : list) {
        auto *item = new QListWidgetItem(m_browsers);
        item->setData(Qt::UserRole, entry);
    }
    refreshBrowserItems();
    paintSwatches();
    // The checkbox reflects whether the entry file on disk runs this executable.
    m_openWith->setChecked(openWithEntryIsOurs());

    // The template is read from the BigVars store and passed through editedTemplate for display;
    // apply() writes it back through storedTemplate.
    QString stored;
    try {
        zkv::select(QStringLiteral("BigVars"));
        zkv::read(QStringLiteral("NEWPAGE_TEMPLATE"), stored);
    } catch (const JorvError &) {
        // A missing BigVars.ZKV is an empty template.
    }
    m_template->setPlainText(settingsrules::editedTemplate(stored));
    // m_loading is cleared only after every widget has been set.
    m_loading = false;
}

// The tooltip always shows the entry, so even a blank row reveals its path on hover. An entry that
// exists shows its path as text, with the theme icon named after its base name (/opt/tool/viewer
// looks for "viewer"); when the theme has no such icon, it uses the file icon of the path, and a
// bare name without '/' is first looked up on PATH with findExecutable.
void SettingsDialog::refreshBrowserItems() {
    for (int i = 0; i < m_browsers->count(); ++i) {
        QListWidgetItem *item = m_browsers->item(i);
        const QString entry = item->data(Qt::UserRole).toString();
        item->setToolTip(entry);
        // An entry that runs nothing is kept but drawn blank.
        if (!settingsrules::browserExists(entry)) {
            item->setText(QString());
            item->setIcon(QIcon());
            continue;
        }
        item->setText(entry);
        const QString base = QFileInfo(entry).baseName();
        const QIcon themed = QIcon::fromTheme(base);
        item->setIcon(themed.isNull()
                          ? desktopshell::fileIcon(entry.contains(QLatin1Char('/'))
                                                       ? entry
                                                       : QStandardPaths::findExecutable(entry))
                          : themed);
    }
}

// Appends the path, redraws every row so the new one gets its text and icon, and selects it.
void SettingsDialog::addBrowser(const QString &path) {
    auto *item = new QListWidgetItem(m_browsers);
    item->setData(Qt::UserRole, path);
    refreshBrowserItems();
    m_browsers->setCurrentItem(item);
}

// Collects the UserRole entries in list order, so rows drawn blank are still stored.
QStringList SettingsDialog::browsers() const {
    QStringList out;
    for (int i = 0; i < m_browsers->count(); ++i)
        out << m_browsers->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Colours each swatch from its stored colour key, split into red, green and blue by EditorLook.
void SettingsDialog::paintSwatches() {
    for (auto it = m_swatches.cbegin(); it != m_swatches.cend(); ++it) {
        const quint32 c = settings()->colour(it.key());
        it.value()->setStyleSheet(
            QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black")
                .arg(EditorLook::red(c))
                .arg(EditorLook::green(c))
                .arg(EditorLook::blue(c)));
    }
}

// A cancelled chooser gives no value and changes nothing; a chosen colour is stored at once as
// $-prefixed hex text, without waiting for apply(), and then previewed.
void SettingsDialog::chooseColour(const QString &key) {
    const std::optional<textutil::ColourValue> chosen =
        colourchooser::choose(settings()->colour(key), this);
    if (!chosen)
        return;
    try {
        settings()->setText(key, colourText(*chosen));
    } catch (const JorvError &e) {
        report(e.message());
    }
    paintSwatches();
    applyLiveLook(false);
}

// Starts from the stored editor look and overrides it with the values in the fields. With
// restoreFont the font size is the one remembered by fill() or apply(); otherwise the field's size
// is used when liveSize gives a value, with 10 as its fallback, and the stored size stays when it
// gives none. The tab size works the same way, with the stored tab size as its fallback. The
// result goes to every CodeEditor widget in the application, including the two samples.
void SettingsDialog::applyLiveLook(bool restoreFont) {
    EditorLook look = settings()->editorLook();
    if (restoreFont) {
        look.fontSize = m_filledFontSize;
    } else if (const std::optional<int> font = settingsrules::liveSize(
                   m_fontSize->text(), 10, settingsrules::kFontMin, settingsrules::kFontMax)) {
        look.fontSize = *font;
    }
    if (const std::optional<int> tab = settingsrules::liveSize(
            m_tabSize->text(), look.tabSize, settingsrules::kTabMin, settingsrules::kTabMax))
        look.tabSize = *tab;
    // TABTOSPACES is registered in buildEditingPage, so value() finds a box here.
    look.tabsToSpaces = m_checks.value(QStringLiteral("TABTOSPACES"))->isChecked();
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *editor = qobject_cast<CodeEditor *>(widget))
            editor->applySettings(look);
}

// Writes the widgets to settings in this order. A JorvError stops the remaining writes, is
// reported, and returns false; values written before it stay stored and m_applied is left
// unchanged. A failed backup folder or a missing browser file is reported, but the writes continue
// and the method returns false, so OK does not close the window.
bool SettingsDialog::apply() {
    bool complete = true;
    try {
        // value() would return null for an unregistered key; every key passed here is registered
        // by addCheck.
        auto flag = [this](const QString &key) {
            settings()->setFlag(key, m_checks.value(key)->isChecked());
        };
        flag(QStringLiteral("WELCOMSCREEN"));
        settings()->setText(QStringLiteral("RECENTLEN"), m_recentLength->text());
        settings()->setText(QStringLiteral("FONTSIZE"), m_fontSize->text());
        settings()->setText(QStringLiteral("TABSIZE"), m_tabSize->text());
        flag(QStringLiteral("RESERVE"));
        flag(QStringLiteral("SAVEBOOKMARKS"));
        // RESERVE checked ensures the backup folder exists, and unchecked removes it, at each
        // apply.
        const QString program = programfolder::path();
        if (m_checks.value(QStringLiteral("RESERVE"))->isChecked()) {
            if (!settingsrules::ensureBackupFolder(program)) {
                report(QStringLiteral("Не удалось создать папку резерва %1.")
                           .arg(settingsrules::backupFolder(program)));
                complete = false;
            }
        } else if (!settingsrules::removeBackupFolder(program)) {
            report(QStringLiteral("Не удалось удалить папку резерва %1.")
                       .arg(settingsrules::backupFolder(program)));
            complete = false;
        }
        flag(QStringLiteral("CL3TO6"));
        flag(QStringLiteral("DOCCLOSEBUT"));
        flag(QStringLiteral("SCOBLIGHT"));
        // An empty path is stored and clears the setting; a path to a missing file is reported and
        // the previously stored path stays.
        const QString browser = m_systemBrowser->text().trimmed();
        if (browser.isEmpty() || settingsrules::browserExists(browser)) {
            settings()->setText(QStringLiteral("SYSBROWSPATH"), browser);
        } else {
            report(QStringLiteral("Файл браузера не найден: %1; путь не сохранен.").arg(browser));
            complete = false;
        }
        settings()->setText(QStringLiteral("BROWSERS"), settingsrules::joinBrowsers(browsers()));
        flag(QStringLiteral("BRPANEL"));
        flag(QStringLiteral("REFRESH_OTHERDOC"));
        flag(QStringLiteral("2QUOTES"));
        flag(QStringLiteral("TABTOSPACES"));
        flag(QStringLiteral("CARETENDSTR"));

        const bool wantLog = m_messageLog->isChecked();
        const bool logShown =
            m_log.shown ? m_log.shown() : settings()->flag(QStringLiteral("HELPLOG"));
        // HELPLOG is written, and the log shown or hidden, only when the checkbox differs from the
        // log's current state.
        if (wantLog != logShown) {
            settings()->setFlag(QStringLiteral("HELPLOG"), wantLog);
            if (m_log.show)
                m_log.show(wantLog);
        }

        // The template is kept in the BigVars store, not in the ordinary settings.
        zkv::select(QStringLiteral("BigVars"));
        zkv::write(QStringLiteral("NEWPAGE_TEMPLATE"),
                   settingsrules::storedTemplate(m_template->toPlainText()));
    } catch (const JorvError &e) {
        report(e.message());
        return false;
    }
    // Reached even when complete is false, so hideEvent will not revert the font; the remembered
    // size becomes the newly stored one.
    m_applied = true;
    m_filledFontSize = settings()->number(QStringLiteral("FONTSIZE"));
    applyLiveLook(false);
    return complete;
}

void SettingsDialog::onOpenWithToggled(bool on) {
    // Removing always comes first, so that a stale entry for another executable goes.
    bool done = desktopshell::removeOpenWithEntry();
    // The entry is written only when the removal succeeded and the box was turned on.
    if (done && on)
        done = desktopshell::writeOpenWithEntry();
    // The MIME cache is refreshed even when a step failed.
    refreshDesktopDatabase();
    if (!done) {
        report(on ? QStringLiteral("Не удалось записать файл %1.")
                        .arg(desktopshell::openWithEntryPath())
                  : QStringLiteral("Не удалось удалить файл %1.")
                        .arg(desktopshell::openWithEntryPath()));
        // On failure the checkbox is reset to what is on disk; m_loading stops this setChecked
        // from calling back into this method.
        m_loading = true;
        m_openWith->setChecked(openWithEntryIsOurs());
        m_loading = false;
    }
}

// which selects one action from 0 to 4, or all of them with 5. emptyFile atomically replaces a
// file in the program folder with empty content and throws a JorvError on failure, which skips
// every later step and the success message. For example, which 2 clears only FINDWORDS and
// REPLACEWORDS, while which 5 runs all the steps in order.
void SettingsDialog::clearHistory(int which) {
    const QString program = programfolder::path();
    auto emptyFile = [&](const QString &name) {
        const atomicwrite::Result r = atomicwrite::writeFile(program + name, QByteArray());
        if (!r.ok)
            throw JorvError(
                JorvError::Kind::FileWrite,
                QStringLiteral("Не удалось записать файл %1: %2.").arg(program + name, r.reason));
    };
    const bool all = which == 5;
    static const char *const messages[] = {
        "Список недавних документов очищен", "Папка резерва очищена", "История поиска очищена",
        "Список недавних цветов очищен",     "История URL очищена",   "История редактора стерта"};
    try {
        if (all || which == 0)
            emptyFile(QStringLiteral("Recent.ZKV"));
        // The backup folder is cleared through the "backup_clear" command of the feature context.
        if (all || which == 1)
            m_context.runCommand(QStringLiteral("backup_clear"));
        if (all || which == 2) {
            settings()->setText(QStringLiteral("FINDWORDS"), QString());
            settings()->setText(QStringLiteral("REPLACEWORDS"), QString());
        }
        if (all || which == 3)
            emptyFile(QStringLiteral("RColors.ZKV"));
        if (all || which == 4)
            settings()->setText(QStringLiteral("SEOURLS"), QString());
    } catch (const JorvError &e) {
        report(e.message());
        return;
    }
    // which must lie between 0 and 5, because it indexes the messages array.
    report(QString::fromUtf8(messages[which]));
}

// Finds the highlight kind at a line and column of a sample and returns that kind's hint, or an
// empty string when the kind has none.
QString SettingsDialog::kindHintAt(const QString &highlighter, int line, int column) {
    CodeEditor *editor = sample(highlighter);
    // A page not shown yet has not been styled.
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    // Converts the line and column to a document position so that Scintilla can report the style
    // there.
    const long pos = editor->positionFromLineIndex(line, column);
    const int style =
        int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)pos));
    return hintOf(highlighter, highlighterstyles::kindOfStyle(highlighter, style));
}

// Only the viewports of the two samples are handled. A move shows the hint and selects the
// element; a press does the same and then opens the highlight editor. Releases and double-clicks
// are consumed along with these, so Scintilla never receives the mouse to move the caret or change
// the selection. Events for any other object go to QDialog.
bool SettingsDialog::eventFilter(QObject *watched, QEvent *event) {
    for (CodeEditor *editor : {m_htmlSample, m_cssSample}) {
        if (!editor || watched != editor->viewport())
            continue;
        const QString highlighter = editor->property(kKindProperty).toString();
        if (event->type() == QEvent::MouseMove) {
            pointSample(editor, highlighter,
                        static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            pointSample(editor, highlighter,
                        static_cast<QMouseEvent *>(event)->position().toPoint());
            editSampleKind(editor, highlighter);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// SCI_POSITIONFROMPOINTCLOSE gives -1 when the point is not near any text; then the hint stays
// empty, the tooltip is hidden, and sampleKind is cleared.
void SettingsDialog::pointSample(CodeEditor *editor, const QString &highlighter,
                                 const QPoint &pos) {
    const long at = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                          (unsigned long)pos.x(), (long)pos.y());
    QString hint;
    if (at >= 0) {
        const int style =
            int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)at));
        const QString kind = highlighterstyles::kindOfStyle(highlighter, style);
        hint = hintOf(highlighter, kind);
        if (!hint.isEmpty()) {
            // The whole element: the run of characters in the styles of that kind.
            const QList<int> styles = highlighterstyles::stylesOf(highlighter, kind);
            const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
            auto styleAt = [editor](long p) {
                return int(
                    editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)p));
            };
            // Grows the range from `at` in both directions while the characters keep a style of
            // this kind, stopping at the line start going backward and at the '\r' of CR LF going
            // forward.
            long from = at;
            long to = at;
            while (from > 0 && styles.contains(styleAt(from - 1)) &&
                   editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT,
                                         (unsigned long)(from - 1)) != '\n')
                --from;
            while (to < length && styles.contains(styleAt(to)) &&
                   editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, (unsigned long)to) !=
                       '\r')
                ++to;
            // The lexer gives the indentation before a name the name's style.
            auto blank = [editor](long p) {
                const long c =
                    editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, (unsigned long)p);
                return c == ' ' || c == '\t';
            };
            // The conditions from < at and to > at + 1 keep at least the character under the
            // mouse. In "     padding: 0;" with the mouse on 'd', if the five leading spaces carry
            // the name's style, `from` first reaches the line start and is then moved forward five
            // places to 'p'.
            while (from < at && blank(from))
                ++from;
            while (to > at + 1 && blank(to - 1))
                --to;
            int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
            editor->lineIndexFromPosition(int(from), &fromLine, &fromIndex);
            editor->lineIndexFromPosition(int(to), &toLine, &toIndex);
            editor->setSelection(fromLine, fromIndex, toLine, toIndex);
        }
    }
    // Stores the kind under the mouse for editSampleKind, which reads it on a press. `at` is used
    // only when the hint is non-empty, and a hint exists only when `at` >= 0.
    editor->setProperty(
        "sampleKind",
        hint.isEmpty()
            ? QString()
            : highlighterstyles::kindOfStyle(
                  highlighter, int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                                         (unsigned long)at))));
    // The tooltip appears at the mouse's global position and is hidden when there is no hint.
    editor->setToolTip(hint);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(editor->viewport()->mapToGlobal(pos), hint, editor->viewport());
}

// Does nothing when no kind is under the mouse. The starting attribute is the one stored in the
// scheme; otherwise it is taken from the lexer's current colour and font for the kind's first
// style; and with no lexer or no styles it is a default Attribute.
void SettingsDialog::editSampleKind(CodeEditor *editor, const QString &highlighter) {
    const QString kind = editor->property("sampleKind").toString();
    if (kind.isEmpty())
        return;
    HighlighterScheme &scheme = highlighterstyles::scheme(highlighter);
    const QList<int> styles = highlighterstyles::stylesOf(highlighter, kind);
    QsciLexer *lexer = editor->lexer();
    const int style = styles.isEmpty() ? 0 : styles.first();
    std::optional<HighlighterScheme::Attribute> stored = scheme.attribute(kind);
    HighlighterScheme::Attribute attribute;
    if (stored) {
        attribute = *stored;
    } else if (lexer && !styles.isEmpty()) {
        // A kind the user never changed starts from the look the editor gives it now.
        const QColor c = lexer->color(style);
        attribute.foreground = textutil::rgb(c.red(), c.green(), c.blue());
        const QFont f = lexer->font(style);
        attribute.bold = f.bold();
        attribute.italic = f.italic();
        attribute.underline = f.underline();
        attribute.strikeOut = f.strikeOut();
    }
    // Scintilla packs the background colour as 0xBBGGRR: for example, 0x203040 gives red 0x40,
    // green 0x30 and blue 0x20.
    const long back = editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                            (unsigned long)QsciScintillaBase::STYLE_DEFAULT);
    const QColor background(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF));
    const QFont font = lexer ? lexer->font(style) : editor->font();
    // The font dialog is created once, owned by this window, and reused on later clicks.
    if (!m_fontDialog)
        m_fontDialog = new HighlightFontDialog(this);
    // A cancelled dialog leaves the scheme untouched.
    if (!m_fontDialog->edit(attribute, background, font))
        return;
    scheme.setAttribute(kind, attribute);
    // The scheme is saved to the program folder, and write() returns problem text; the editors are
    // refreshed and the preview reapplied even when saving failed, and the problem is reported
    // after that.
    const QString problem = scheme.write(programfolder::path());
    highlighterstyles::refreshEditors();
    applyLiveLook(false);
    if (!problem.isEmpty())
        report(problem);
}

// Every message of this dialog goes through here, with this window as its parent.
void SettingsDialog::report(const QString &text) {
    showMessage(text, QStringLiteral("[progtitle]"), this);
}

// Each show clears m_applied and reloads every widget from settings, so unapplied edits from an
// earlier opening are dropped.
void SettingsDialog::showEvent(QShowEvent *event) {
    m_applied = false;
    fill();
    QDialog::showEvent(event);
}

// Only the font size comes from the remembered value; the tab size and tabs-to-spaces are still
// read from the fields.
void SettingsDialog::hideEvent(QHideEvent *event) {
    // Closed without storing: the editors go back to the font size they had.
    if (!m_applied)
        applyLiveLook(true);
    QDialog::hideEvent(event);
}
