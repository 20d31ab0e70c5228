/*
 * Keeps a tab widget of code editors and a parallel list of document records in step, and carries
 * each document through opening, editing, saving and closing. Opening reads and decodes a file,
 * converts its breaks to CR LF for the editor and keeps the file's own break kind in the record;
 * saving turns the breaks back and writes the file atomically. onCurrentTabChanged copies the
 * current record into m_current, m_currentPath, m_currentEncoding and m_savedPath, which most
 * operations read, so tab i and record i must always be the same document. Openings are serialised
 * by m_openDepth, and requests that arrive during an opening are queued.
 */
#include "workspace/documentmanager.h"

#include "editor/codeeditor.h"
#include "foundation/atomicwrite.h"
#include "foundation/encodings.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "framework/desktopshell.h"
#include "framework/windowregistry.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"
#include "widgets/waitwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

#include <cerrno>
#include <sys/stat.h>

namespace {

// These are pseudo-paths. kCurrent makes isDocumentChanged look at the current tab, and kDialog
// makes opening and saving ask the user for a path.
const QString kCurrent = QStringLiteral("[current]");
const QString kDialog = QStringLiteral("[dialog]");

QString fileNameOf(const QString &path) {
    return QFileInfo(path).fileName();
}

// Filters for the open dialog. openFileNow preselects the second entry (index 1).
QString openFilters() {
    return QStringLiteral(
        "Все поддерживаемые (*.htm* *.css *.js *.php* *phtml *.txt *.shtml *.shtm *.stm);;"
        "Веб документы (*.htm* *.css *.xml .htaccess *.php* *.js *.shtml *.shtm *.stm);;"
        "HTML (*.htm*);;CSS (*.css);;JavaScript (*.js);;SSI (*.shtml *.shtm *.stm);;"
        "PHP (*.php* *phtml);;Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)");
}

// Filters for the save dialog. saveDocumentAs preselects the first entry.
QString saveFilters() {
    return QStringLiteral("HTML (*.html *.htm*);;CSS (*.css);;JavaScript (*.js);;"
                          "SSI (*.shtml *.shtm *.stm);;PHP (*.php *.php* *phtml);;"
                          "Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)");
}

// Filters for choosing a file whose relative path is inserted into the text.
QString pathFilters() {
    return QStringLiteral("Все файлы (*);;Веб страницы (*.*htm* *.mht*);;CSS (*.css);;"
                          "JavaScript (*.js*);;Картинки (*.jp*g *.ico *.bmp *.gif *.png *.tiff);;"
                          "Flash-ролики (*.swf);;Звуки (*.wav *.mid*)");
}

// A file dialog of the program's own: hidden files such as .htaccess are listed too.
QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
                      const QString &filters, int filterIndex, const QString &folder,
                      const QString &fileName) {
    QFileDialog dialog(parent, title, folder, filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setAcceptMode(mode);
    fitFileDialog(dialog);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The filter string is split at ";;" to find the entry at filterIndex. An index out of range
    // leaves the dialog's own choice.
    const QStringList list = filters.split(QStringLiteral(";;"));
    if (filterIndex >= 0 && filterIndex < list.size())
        dialog.selectNameFilter(list.at(filterIndex));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // A cancelled dialog, or one that returns no file, gives an empty string. Every caller treats
    // that as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Why path is no file that can be opened, in the user's words; empty when it is one.
QString whyNotOpenable(const QString &path) {
    // stat sets errno, so the reason for a failure can be told. A missing folder on the way
    // (ENOTDIR) is reported the same as a missing file.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("файл не найден");
        case ELOOP:
            return QStringLiteral("слишком много символических ссылок");
        case EACCES:
            return QStringLiteral("нет доступа");
        case ENAMETOOLONG:
            return QStringLiteral("слишком длинное имя");
        // Any other error is shown with the system's own message text, decoded from the local
        // 8-bit encoding.
        default:
            return QString::fromLocal8Bit(strerror(errno));
        }
    }
    // stat follows symbolic links, so a link to a regular file passes, and only the target's type
    // is judged.
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("это папка");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("это не обычный файл");
    return QString();
}

// A file icon with the dot that marks unsaved changes on its tab.
QIcon withChangedMark(const QIcon &base) {
    // The icon is drawn at both 16 and 32 pixels. Coordinates are laid out for 16 pixels and
    // scaled: at 32 the scale is 2, so the dot's centre is at 23,23, its radius is 7.2 and its
    // outline is 2.4 wide.
    QIcon marked;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        base.paint(&p, QRect(0, 0, size, size));
        const qreal scale = size / 16.0;
        p.setPen(QPen(Qt::white, 1.2 * scale));
        p.setBrush(QColor(0xE0, 0x1B, 0x24));
        p.drawEllipse(QPointF(11.5 * scale, 11.5 * scale), 3.6 * scale, 3.6 * scale);
        p.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}

// Every value other than Lf and Cr, Mixed and None included, is named CR LF. currentFormatText
// names Mixed itself before calling this.
QString breakName(DocumentList::Breaks breaks) {
    switch (breaks) {
    case DocumentList::Breaks::Lf:
        return QStringLiteral("LF");
    case DocumentList::Breaks::Cr:
        return QStringLiteral("CR");
    default:
        return QStringLiteral("CR LF");
    }
}

} // namespace

DocumentManager::DocumentManager(QTabWidget *tabs, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_dialogParent(dialogParent) {
    setObjectName(QStringLiteral("DocumentManager"));
    // This hidden template editor sits far off screen. It stands in as m_current whenever no tab's
    // editor is current, and createEditor copies its run-time switches into new editors.
    m_firstEditor = new CodeEditor(dialogParent);
    m_firstEditor->setObjectName(QStringLiteral("Memo1"));
    m_firstEditor->setGeometry(30000, 0, 10, 10);
    m_firstEditor->hide();
    m_current = m_firstEditor;

    QTabBar *bar = m_tabs->tabBar();
    bar->setMovable(true);
    // While closeEvery empties the tab widget, a current-change with no tab left is ignored,
    // because there is no record to show.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_closingAll || m_tabs->count() > 0)
            onCurrentTabChanged();
    });
    // A drag on the tab bar moves the record by the same steps, so that index i still names the
    // same document in both lists. Names, tooltips and the current fields are then refreshed.
    connect(bar, &QTabBar::tabMoved, this, [this](int from, int to) {
        m_docs.move(from, to);
        renameEditors();
        onCurrentTabChanged();
    });

    // A closed document can be restored for five seconds after it closes. After that, forgetClosed
    // drops it.
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(5000);
    connect(&m_restoreTimer, &QTimer::timeout, this, &DocumentManager::forgetClosed);
}

DocumentManager::~DocumentManager() = default;

// A settings problem is reported through problemMet, but the returned look is still applied.
EditorLook DocumentManager::editorLook() {
    QString error;
    const EditorLook look = ProgramSettings::instance()->editorLook(&error);
    if (!error.isEmpty())
        emit problemMet(error);
    return look;
}

int DocumentManager::currentIndex() const {
    return m_tabs->currentIndex();
}

CodeEditor *DocumentManager::createEditor() {
    auto *editor = new CodeEditor(m_tabs);
    editor->applySettings(editorLook());
    // Switches made at run time live on the template editor.
    editor->setSpecialCharsVisible(m_firstEditor->specialCharsVisible());
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // Context-menu requests are forwarded for every editor. Caret moves are forwarded only for the
    // current editor.
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint &pos) { emit editorMenuRequested(editor, pos); });
    connect(editor, &CodeEditor::cursorPositionChanged, this, [this, editor](int, int) {
        if (editor == m_current)
            emit caretMoved();
    });
    connect(editor, &CodeEditor::textChanged, this,
            [this, editor] { onEditorTextChanged(editor); });
    // Every editor updates its own tab mark when its modified state changes. Only the current
    // editor also notifies listeners.
    connect(editor, &CodeEditor::modificationChanged, this, [this, editor](bool) {
        showChangedMark(editor);
        if (editor == m_current)
            emit currentModifiedChanged();
    });
    emit editorCreated(editor);
    return editor;
}

void DocumentManager::onEditorTextChanged(CodeEditor *editor) {
    if (editor != m_current)
        return;
    // The editor's modified flag follows the changed test, so that whatever reads the flag
    // (the toolbar's Save button) gives the same answer as the Save menu item. At the save
    // point the test costs nothing, elsewhere mostly a length; a large document is spared
    // the first reading of its file on a keystroke.
    if (!m_syncingSavePoint && editor->isModified() && !editor->isLargeDocument() &&
        !isDocumentChanged(kCurrent)) {
        // m_syncingSavePoint keeps this step from running again if clearing the modified flag
        // leads back into this handler.
        m_syncingSavePoint = true;
        editor->setModified(false);
        m_syncingSavePoint = false;
    }
    emit currentTextChanged();
}

// The text is the charset name of m_currentEncoding, a comma, and then LF, CR, CR LF or a phrase
// for mixed breaks. The encoding comes from the current fields, but the break kind comes from the
// current tab's record.
QString DocumentManager::currentFormatText() const {
    const int i = m_tabs->currentIndex();
    if (i < 0 || i >= m_docs.count())
        return QString();
    const DocumentList::Breaks breaks = m_docs.at(i).breaks;
    return encodings::charsetName(m_currentEncoding) + QStringLiteral(", ") +
           (breaks == DocumentList::Breaks::Mixed ? QStringLiteral("разные переводы строк")
                                                  : breakName(breaks));
}

void DocumentManager::showChangedMark(CodeEditor *editor) {
    const int i = m_tabs->indexOf(editor);
    if (i < 0 || i >= m_docs.count())
        return;
    // The icon follows the record's path, and the red dot is added only while the editor is
    // modified.
    const QIcon icon = desktopshell::fileIcon(m_docs.at(i).path);
    m_tabs->setTabIcon(i, editor->isModified() ? withChangedMark(icon) : icon);
}

CodeEditor *DocumentManager::editorAt(int index) const {
    return qobject_cast<CodeEditor *>(m_tabs->widget(index));
}

// Object names and tooltips follow the tab position, so they are rewritten after every move or
// removal. A record must exist for each tab index.
void DocumentManager::renameEditors() {
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (CodeEditor *e = editorAt(i))
            e->setObjectName(QStringLiteral("MM%1").arg(i));
        m_tabs->setTabToolTip(i, m_docs.at(i).path);
    }
}

// With index -1, a tab is appended unless the path is already open; in that case the open tab
// becomes current and false is returned. An index of 0 or more only replaces that record, with no
// editor or text change. An index past the end does nothing and still returns true.
bool DocumentManager::addDocumentTab(const QString &path, const QString &text, int index,
                                     int encoding) {
    if (index == -1) {
        const int open = m_docs.indexOf(path);
        if (open >= 0) {
            // Reopening from the session list or the command line stays silent.
            if (!m_quietReopening)
                showMessage(QStringLiteral("Документ уже открыт\r\n[ ") +
                                DocumentList::shortenedName(fileNameOf(path)) +
                                QStringLiteral(" ]"),
                            QStringLiteral("[progtitle]"), m_dialogParent);
            setCurrentTab(open);
            return false;
        }
    }
    DocumentList::Record record;
    record.path = path;
    record.encoding = encoding;
    if (index >= 0) {
        if (index < m_docs.count())
            m_docs.at(index) = record;
        return true;
    }
    // The record is appended before the tab, so the record list is never shorter than the tab
    // list.
    m_docs.append(record);
    CodeEditor *editor = createEditor();
    const QString caption = fileNameOf(path).left(40);
    // The tab exists before it becomes current, so activation finds its record.
    const QSignalBlocker block(m_tabs);
    const int tab = m_tabs->addTab(editor, desktopshell::fileIcon(path), caption);
    m_tabs->setTabToolTip(tab, path);
    editor->setObjectName(QStringLiteral("MM%1").arg(tab));
    m_tabs->setCurrentIndex(tab);
    // The blocked signal did not run onCurrentTabChanged, so m_current is set here. Callers then
    // call setCurrentTab to run the rest of the activation steps.
    m_current = editor;
    // The highlighter goes on before the text: attached afterwards it would style the whole
    // text at once.
    editor->setHighlightType(record.highlightType, path);
    editor->setDocumentText(text);
    return true;
}

bool DocumentManager::askBinary(const QString &path) {
    // No is the default button, so pressing Enter leaves the file unopened.
    return QMessageBox::question(
               m_dialogParent, QStringLiteral("JorvHTML"),
               QStringLiteral("Файл «%1» похож на двоичный: в нём есть нулевые байты.\r\n"
                              "Открыть его как текст?")
                   .arg(fileNameOf(path)),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Work runs at once unless an opening is under way (m_openDepth above zero), in which case
// finishOpening runs it later.
void DocumentManager::runWhenIdle(std::function<void()> work) {
    if (m_openDepth > 0) {
        m_afterOpening << std::move(work);
        return;
    }
    work();
}

void DocumentManager::finishOpening() {
    // Work queued meanwhile runs in arrival order; it may queue more only while it opens.
    while (m_openDepth == 0 && !m_afterOpening.isEmpty()) {
        const std::function<void()> work = m_afterOpening.takeFirst();
        work();
    }
}

bool DocumentManager::openFile(const QString &pathOrDialog) {
    // Events processed while a large file is read can deliver another open request. That request
    // returns false at once and runs again after the current opening ends.
    if (m_openDepth > 0) {
        // Asked while a large file is being read: that opening finishes first.
        runWhenIdle([this, pathOrDialog] { openFile(pathOrDialog); });
        return false;
    }
    ++m_openDepth;
    const bool opened = openFileNow(pathOrDialog);
    --m_openDepth;
    finishOpening();
    return opened;
}

bool DocumentManager::openFileNow(const QString &pathOrDialog) {
    QString path = pathOrDialog;
    if (path == kDialog) {
        // The dialog starts in the current document's folder. A new document, or one with no path,
        // leaves the starting folder to Qt.
        const QString folder = currentIsNew() || m_currentPath.isEmpty()
                                   ? QString()
                                   : QFileInfo(m_currentPath).absolutePath();
        path = runFileDialog(m_dialogParent, QFileDialog::AcceptOpen,
                             QStringLiteral("Открытие файла для редактирования"), openFilters(), 1,
                             folder, QString());
        if (path.isEmpty())
            return false;
    }
    const QString why = whyNotOpenable(path);
    if (!why.isEmpty()) {
        emit logRequested(QStringLiteral("Не удалось открыть ") + path + QStringLiteral(": ") +
                          why);
        return false;
    }
    const QFileInfo info(path);
    // Records are keyed by absolute path, so a relative argument still finds an open document.
    path = info.absoluteFilePath();

    if (m_docs.indexOf(path) >= 0) {
        // Already open: no need to read the file again.
        return addDocumentTab(path, QString(), -1, 1);
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(
            QStringLiteral("Не удалось открыть файл\r\n%1\r\n%2").arg(path, file.errorString()),
            QStringLiteral("[progtitle]"), m_dialogParent);
        return false;
    }
    WaitWindow *wait = WindowRegistry::instance().waitWindow();
    const qint64 size = file.size();
    // Files larger than 4 * 1024 * 1024 bytes get a wait window, and reading fills the first half
    // of its bar.
    const bool big = size > 4 * 1024 * 1024;
    if (big) {
        wait->showWait(QStringLiteral("Открытие %1").arg(fileNameOf(path)));
        wait->showProgress();
    }
    QByteArray raw;
    raw.reserve(size);
    // The file is read in 8 MiB parts. For a big file the bar moves to read/size*50 after each
    // part; for example, 8 MiB of a 16 MiB file sets it to 25. Events are then processed,
    // excluding user input, so the window repaints while keyboard and mouse input waits.
    const qint64 chunk = 8 * 1024 * 1024;
    while (!file.atEnd()) {
        const QByteArray part = file.read(chunk);
        // An empty part together with an error ends the loop, and the error test below then stops
        // the opening.
        if (part.isEmpty() && file.error() != QFile::NoError)
            break;
        raw.append(part);
        if (big) {
            wait->setPosition(int(raw.size() * 50 / qMax<qint64>(size, 1)));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (file.error() != QFile::NoError) {
        wait->closeWait();
        showMessage(
            QStringLiteral("Не удалось прочитать файл\r\n%1\r\n%2").arg(path, file.errorString()),
            QStringLiteral("[progtitle]"), m_dialogParent);
        return false;
    }
    file.close();
    // A zero byte marks a probably binary file. The wait window is hidden while the user is asked,
    // and shown again afterwards for a big file.
    if (raw.contains('\0')) {
        wait->closeWait();
        if (!askBinary(path))
            return false;
        if (big) {
            wait->showWait(QStringLiteral("Открытие %1").arg(fileNameOf(path)));
            wait->showProgress();
        }
    }

    // encoding starts at 1 and is set by decodeDocument. Bytes that do not form UTF-8 characters
    // are counted and located in stray.
    int encoding = 1;
    encodings::StrayBytes stray;
    QString text = encodings::decodeDocument(raw, &encoding, &stray);
    // The raw bytes are released before the text is converted again, so a large file is not held
    // twice more than needed.
    raw = QByteArray();
    // The editor always holds CR LF breaks. The record keeps the file's own break kind, and for
    // mixed breaks a pattern that an unedited save uses to write each break back as it was.
    const DocumentList::Breaks breaks = DocumentList::analyseBreaks(text);
    QByteArray pattern;
    if (breaks == DocumentList::Breaks::Mixed)
        pattern = DocumentList::breakPattern(text);
    text = DocumentList::toCrLf(text, breaks);
    if (big)
        wait->setPosition(70);

    // With index -1, false means the path is already open; that tab has been made current instead.
    if (!addDocumentTab(path, text, -1, encoding)) {
        wait->closeWait();
        return false;
    }
    // The new record is the last one, because addDocumentTab appended it.
    DocumentList::Record &record = m_docs.at(m_docs.count() - 1);
    if (stray.count > 0) {
        // The stray-byte base goes to the editor, which, as the log line says, shows such bytes as
        // xHH and writes them back unchanged.
        m_current->setStrayByteBase(stray.base);
        emit logRequested(
            QStringLiteral("В файле %1 байтов, не составляющих символов UTF-8: %2, первый — "
                           "по смещению %3. Они показаны как «xHH» и сохраняются без изменений.")
                .arg(path)
                .arg(stray.count)
                .arg(stray.firstOffset));
    }
    // A text with no line break at all is saved with LF breaks.
    record.breaks = breaks == DocumentList::Breaks::None ? DocumentList::Breaks::Lf : breaks;
    record.breakPattern = pattern;
    // The file's fingerprint is taken only when a changed test needs it.
    record.saved = DocumentList::TextPrint();
    record.fileTime = info.lastModified();
    setCurrentTab(m_docs.count() - 1);
    if (big)
        wait->setPosition(100);
    emit documentOpened(path);
    // m_savedPath is set because saveCurrent writes to it directly.
    m_savedPath = path;
    updateForDocumentType();
    wait->closeWait();
    return true;
}

void DocumentManager::newDocument() {
    ++m_newCount;
    // m_newCount is raised before the name is made, so the first new document of the session gets
    // number 1.
    QString path = programfolder::path() + DocumentList::newDocumentName(m_newCount);
    if (!atomicwrite::writeFile(path, QByteArrayView()).ok) {
        // Without a writable program folder the document still works; its first save asks
        // for a file name anyway.
        emit problemMet(QStringLiteral("Не удалось создать файл %1").arg(path));
    }
    // The placeholder file gives the new document a real path. It is deleted when the document
    // closes, when it is saved under another name, or by deleteCreatedPlaceholders.
    m_createdPlaceholders << path;
    addDocumentTab(path, QString(), -1, 1);
    m_docs.at(m_docs.count() - 1).createdNew = true;
    m_docs.at(m_docs.count() - 1).breaks = DocumentList::Breaks::Lf;
    setCurrentTab(m_docs.count() - 1);
    // A cleared m_savedPath makes saveCurrent ask for a file name.
    m_savedPath.clear();
    updateForDocumentType();
}

bool DocumentManager::currentIsNew() const {
    const int i = m_tabs->currentIndex();
    return i >= 0 && i < m_docs.count() && m_docs.at(i).createdNew;
}

// When the tab is already current, the tab widget raises no signal, so the activation steps are
// run directly.
void DocumentManager::setCurrentTab(int index) {
    if (index < 0 || index >= m_tabs->count())
        return;
    if (m_tabs->currentIndex() != index) {
        m_tabs->setCurrentIndex(index); // runs the activation steps
        return;
    }
    onCurrentTabChanged();
}

void DocumentManager::onCurrentTabChanged() {
    const int i = m_tabs->currentIndex();
    if (i < 0 || i >= m_docs.count())
        return;
    // The current fields are copied from this record, and everything that acts on "the current
    // document" reads them.
    const DocumentList::Record &record = m_docs.at(i);
    m_currentEncoding = record.encoding;
    m_current = editorAt(i);
    m_currentPath = record.path;
    updateForDocumentType();
    m_savedPath = m_currentPath;
    // The editor takes focus only while the window is shown.
    if (m_current && m_dialogParent->isVisible())
        m_current->setFocus();
    emit currentDocumentChanged();
}

void DocumentManager::updateForDocumentType() {
    if (!m_current)
        return;
    // The current length is reported first. The highlighting then follows the record's type, or
    // auto when no tab is current.
    emit currentLengthChanged(m_current->textLength());
    const int i = m_tabs->currentIndex();
    const QString type =
        i >= 0 && i < m_docs.count() ? m_docs.at(i).highlightType : QStringLiteral("auto");
    m_current->setHighlightType(type, m_currentPath);
}

void DocumentManager::rewriteCharsetInEditor(const QString &name) {
    if (!m_current)
        return;
    const QString text = m_current->text();
    // Nothing changes when charsetToRewrite finds no value to replace. Otherwise it gives the
    // place of the value in the text.
    const auto spot = encodings::charsetToRewrite(text, name);
    if (!spot)
        return;
    const qsizetype selStart = m_current->selStart();
    const qsizetype selLength = m_current->selLength();
    m_current->setSelection(spot->start, spot->length);
    m_current->replaceSelection(name);
    // Keep the user's selection where it was, shifted when it lay after the value.
    const qsizetype delta = name.size() - spot->length;
    qsizetype start = selStart;
    if (selStart >= spot->start + spot->length)
        start += delta;
    m_current->setSelection(start, selLength);
}

QString DocumentManager::textWithCharset(bool keepMeta) {
    // When keepMeta is false, the text's charset declaration is made to name the encoding it will
    // be written in. The rewrite happens in the editor, so the user sees it.
    if (!keepMeta)
        rewriteCharsetInEditor(encodings::charsetName(m_currentEncoding));
    return m_current ? m_current->text() : QString();
}

QString DocumentManager::fileTextForSaving(DocumentList::Record &record, const QString &text,
                                           const CodeEditor *editor) {
    // A single-kind document has its CR LF breaks turned back into its own kind.
    if (record.breaks != DocumentList::Breaks::Mixed)
        return DocumentList::fromCrLf(text, record.breaks);
    if (!editor->isModified()) {
        // Not edited since it was read: every break goes back as the file had it.
        const QString kept = DocumentList::withBreakPattern(text, record.breakPattern);
        // A null result from the pattern falls through to the single-kind conversion below.
        if (!kept.isNull())
            return kept;
    }
    // The whole text gets the pattern's most frequent break, and from then on the record holds a
    // single kind.
    const DocumentList::Breaks chosen = DocumentList::mostFrequentBreak(record.breakPattern);
    emit logRequested(QStringLiteral("В документе %1 были разные переводы строк; он сохранён "
                                     "с переводами строк %2")
                          .arg(fileNameOf(record.path), breakName(chosen)));
    record.breaks = chosen;
    record.breakPattern.clear();
    return DocumentList::fromCrLf(text, chosen);
}

bool DocumentManager::saveDocument(const QString &path) {
    const int i = m_tabs->currentIndex();
    if (!m_current || i < 0 || i >= m_docs.count())
        return false;
    DocumentList::Record &record = m_docs.at(i);
    // The charset declaration is rewritten before the text is taken, so the saved text names its
    // encoding.
    const QString text = textWithCharset(false);
    const int encoding = m_currentEncoding;
    const char32_t strayBase = m_current->strayByteBase();
    encodings::Unmappable policy = encodings::Unmappable::NumericReference;
    // For any encoding other than UTF-8, characters the encoding lacks are written as numeric
    // references. HTML and PHP files do this without asking; other files ask whether to write a
    // question mark instead, and No cancels the save.
    if (encoding != encodings::Utf8) {
        const qsizetype missing = encodings::countUnmappable(text, encoding, strayBase);
        if (missing > 0 && !filetypes::isHtml(path) && !filetypes::isPhp(path)) {
            const auto answer = QMessageBox::question(
                m_dialogParent, fileNameOf(path),
                QStringLiteral("В документе есть символы (%1), которых нет в кодировке %2.\r\n"
                               "Записать вместо них знак «?»?")
                    .arg(missing)
                    .arg(encodings::charsetName(encoding)),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                return false;
            policy = encodings::Unmappable::QuestionMark;
        }
    }
    // fileTextForSaving may turn a mixed record into a single kind. The old values are kept so a
    // failed write can put them back.
    const DocumentList::Breaks breaksBefore = record.breaks;
    const QByteArray patternBefore = record.breakPattern;
    const QByteArray bytes = encodings::encode(fileTextForSaving(record, text, m_current), encoding,
                                               policy, nullptr, strayBase);
    const atomicwrite::Result written = atomicwrite::writeFile(path, bytes);
    if (!written.ok) {
        // Nothing was written: the document keeps its breaks for the next attempt.
        record.breaks = breaksBefore;
        record.breakPattern = patternBefore;
        showMessage(
            QStringLiteral("Не удалось сохранить документ\r\n%1\r\n%2").arg(path, written.reason),
            QStringLiteral("[progtitle]"), m_dialogParent);
        return false;
    }
    // A save to another path, used as a copy, leaves the record's fingerprint, time and modified
    // flag as they were.
    if (path == record.path) {
        // The editor is at its save point now; the file's fingerprint is taken when needed.
        record.saved = DocumentList::TextPrint();
        record.fileTime = QFileInfo(path).lastModified();
        m_current->setModified(false);
    }
    emit documentSaved(path);
    return true;
}

void DocumentManager::saveCurrent() {
    // A new document, or one with no saved path, goes through the save dialog.
    if (m_savedPath.isEmpty() || currentIsNew())
        saveDocumentAs(kDialog);
    else
        saveDocument(m_savedPath);
}

bool DocumentManager::saveDocumentAs(const QString &pathOrDialog) {
    const int i = m_tabs->currentIndex();
    if (!m_current || i < 0 || i >= m_docs.count())
        return false;
    QString target = pathOrDialog;
    if (target == kDialog) {
        // A new document's dialog opens with no folder and no file name, so the placeholder's name
        // is not offered.
        const QString initial = currentIsNew() ? QString() : m_savedPath;
        target = runFileDialog(m_dialogParent, QFileDialog::AcceptSave,
                               QStringLiteral("Сохранение документа"), saveFilters(), 0,
                               initial.isEmpty() ? QString() : QFileInfo(initial).absolutePath(),
                               initial);
        if (target.isEmpty())
            return false;
    }
    target = QFileInfo(target).absoluteFilePath();
    // wasNew and oldPath are read before the record's path changes, because the cleanup below
    // needs them.
    const bool wasNew = currentIsNew();
    const QString oldPath = m_docs.at(i).path;
    // Listeners are warned only when a different file that already exists is about to be
    // overwritten.
    if (QFileInfo::exists(target) && target != oldPath)
        emit fileAboutToBeReplaced(target);
    // The record takes the new path first, so that saving keeps the file's own copy of the
    // text for the changed test.
    m_docs.at(i).path = target;
    if (!saveDocument(target)) {
        // After a failed save, the record goes back to its old path, so the tab still matches its
        // file.
        m_docs.at(i).path = oldPath;
        return false;
    }
    if (wasNew) {
        // Saved onto its own placeholder, the file is now the user's.
        if (oldPath != target)
            QFile::remove(oldPath);
        m_createdPlaceholders.removeAll(oldPath);
        m_docs.at(i).createdNew = false;
    }
    m_savedPath = target;
    m_currentPath = target;
    // The tab now shows the full file name, unlike the 40-character caption set at opening.
    m_tabs->setTabText(i, fileNameOf(target));
    m_tabs->setTabToolTip(i, target);
    showChangedMark(m_current);
    emit documentSavedAs(oldPath, target);
    // The current fields are refreshed, and the highlighting is applied again with the new path.
    onCurrentTabChanged();
    return true;
}

void DocumentManager::refreshSavedText(DocumentList::Record &record) {
    const QFileInfo info(record.path);
    // The file is read again only when its modification time differs from the recorded one, or
    // when the fingerprint was reset (length below zero). A file that cannot be opened keeps the
    // old fingerprint.
    if (info.lastModified() == record.fileTime && record.saved.length >= 0)
        return;
    QFile file(record.path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray raw = file.readAll();
    // The mark never reaches the editor, so it is no part of the text compared.
    if (record.encoding == encodings::Utf8 && encodings::hasUtf8Bom(raw))
        raw.remove(0, 3);
    const QString text = encodings::decode(raw, record.encoding);
    // The file's text is converted to CR LF as the editor's is, so the comparison sees the same
    // breaks.
    record.saved =
        DocumentList::printOf(DocumentList::toCrLf(text, DocumentList::analyseBreaks(text)));
    record.fileTime = info.lastModified();
}

bool DocumentManager::isDocumentChanged(const QString &path) {
    // An unknown path counts as changed. So do a new document and a file that is no longer on
    // disk. A record without an editor counts as unchanged.
    int i = path == kCurrent ? m_tabs->currentIndex() : m_docs.indexOf(path);
    if (i < 0 || i >= m_docs.count())
        return true;
    DocumentList::Record &record = m_docs.at(i);
    if (record.createdNew || !QFileInfo::exists(record.path))
        return true;
    CodeEditor *editor = editorAt(i);
    if (!editor)
        return false;
    // At the save point and with the file as it was read or written: nothing to compare.
    if (!editor->isModified() && QFileInfo(record.path).lastModified() == record.fileTime)
        return false;
    refreshSavedText(record);
    // Most edits change the length; only texts of the same length are read and compared.
    if (editor->strippedLength() != record.saved.length)
        return true;
    // Only when the lengths are equal is the editor's full text fingerprinted and compared.
    return DocumentList::printOf(editor->text()) != record.saved;
}

bool DocumentManager::askToSaveCurrent() {
    if (!isDocumentChanged(kCurrent))
        return true;
    // A new document whose text is empty after strippedView is let go without asking.
    const bool isNew = currentIsNew() || m_currentPath.isEmpty();
    if (isNew && DocumentList::strippedView(m_current->text()).isEmpty())
        return true;
    const auto answer = QMessageBox::question(
        m_dialogParent, fileNameOf(m_currentPath),
        QStringLiteral("Сохранить изменения в документе?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        saveCurrent();
        // After Yes, closing may go on only if the document now has a real file and matches it. A
        // save cancelled in the dialog, or one that failed, gives false.
        return !(currentIsNew() || m_currentPath.isEmpty()) && !isDocumentChanged(kCurrent);
    }
    if (answer == QMessageBox::No) {
        // No lets the close go on, after a backup is requested.
        emit backupRequested();
        return true;
    }
    // Cancel gives false, and the caller keeps the document open.
    return false;
}

bool DocumentManager::closeDocument(int target) {
    if (target < 0 || target >= m_tabs->count())
        return true;
    // The target becomes current first, because the checks, the questions and the save all work on
    // the current document.
    setCurrentTab(target);
    CodeEditor *editor = m_current;
    const QString path = m_currentPath;
    const bool isNew = currentIsNew();
    if (editor->textLength() > 0 && isDocumentChanged(kCurrent)) {
        if (!askToSaveCurrent()) {
            // A cancel also ends a close-all run.
            m_closingAll = false;
            return false;
        }
        // A document left unsaved by No is kept in m_closed for the restore window, except during
        // close-all. A new document with only empty stripped text is not kept.
        if (!m_closingAll && isDocumentChanged(kCurrent) &&
            !(currentIsNew() && DocumentList::strippedView(editor->text()).isEmpty())) {
            m_closed.path = path;
            m_closed.text = editor->text();
            m_closed.selStart = editor->selStart();
            m_closed.selLength = editor->selLength();
            m_closed.topLine = editor->topLine();
            QString marks;
            // Bookmarks 0 to 9 are stored as their line numbers, each followed by a space.
            // restoreClosedDocument skips negative ones.
            for (int n = 0; n < 10; ++n)
                marks += QString::number(editor->bookmarkLine(n)) + QLatin1Char(' ');
            m_closed.bookmarks = marks;
            m_restoreTimer.start();
            emit restoreAvailableChanged(true);
        }
    }
    // A preview copy named temp_ plus the file name, in the file's folder, is deleted only if
    // m_previewCopies lists it.
    const QString temp =
        QFileInfo(path).absolutePath() + QStringLiteral("/temp_") + fileNameOf(path);
    if (m_previewCopies.contains(temp)) {
        QFile::remove(temp);
        m_previewCopies.removeAll(temp);
    }
    const int index = m_tabs->currentIndex();
    // Placeholder files of new documents are deleted together with their tab.
    if (isNew || m_docs.at(index).createdNew) {
        QFile::remove(m_docs.at(index).path);
        m_createdPlaceholders.removeAll(m_docs.at(index).path);
    }
    emit documentClosing(index);
    removeDocumentTab(index);
    // When the last tab closes on its own, a new empty document takes its place. During close-all,
    // m_current goes back to the template editor instead.
    if (m_tabs->count() == 0) {
        if (!m_closingAll)
            newDocument();
        else
            m_current = m_firstEditor;
    }
    return true;
}

bool DocumentManager::closeEvery() {
    const int tabs = m_tabs->count();
    // Tab 0 is closed once for each tab that was open at the start. A cancel stops there and
    // leaves the remaining documents open.
    for (int n = 0; n < tabs; ++n) {
        m_closingAll = true;
        if (!closeDocument(0)) {
            m_closingAll = false;
            return false;
        }
    }
    m_closingAll = false;
    // After a full close, any placeholder files left over are deleted.
    deleteCreatedPlaceholders();
    return true;
}

bool DocumentManager::closeAll() {
    if (!closeEvery())
        return false;
    // One new document takes the place of the closed ones.
    if (m_tabs->count() == 0)
        newDocument();
    return true;
}

bool DocumentManager::closeForQuit() {
    try {
        // The open list is written before closing, because closing empties the records. A settings
        // error is shown but does not stop the quit.
        saveOpenDocumentList();
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), m_dialogParent);
    }
    if (closeEvery())
        return true;
    // The documents stay open, so the list of this session's documents is no longer true.
    try {
        ProgramSettings::instance()->remove(QStringLiteral("OPENED_DOCS"));
    } catch (const JorvError &) {
    }
    return false;
}

void DocumentManager::deleteCreatedPlaceholders() {
    for (const QString &p : std::as_const(m_createdPlaceholders))
        QFile::remove(p);
    m_createdPlaceholders.clear();
}

void DocumentManager::removeDocumentTab(int index) {
    if (index < 0 || index >= m_tabs->count())
        return;
    QWidget *editor = m_tabs->widget(index);
    // Record and tab are removed together, with signals blocked, so no activation step sees a tab
    // without its record.
    m_docs.remove(index);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
    }
    if (editor == m_current)
        m_current = m_firstEditor;
    // The editor is deleted later rather than at once, and m_current has already been moved off
    // it.
    editor->deleteLater();
    renameEditors();
    if (m_tabs->count() > 0) {
        {
            const QSignalBlocker block(m_tabs);
            // Tab 0 becomes current without a signal, and then the activation steps run once.
            m_tabs->setCurrentIndex(0);
        }
        onCurrentTabChanged();
    }
}

void DocumentManager::moveDocumentTab(int from, int to) {
    if (from < 0 || to < 0 || from >= m_tabs->count() || to >= m_tabs->count() || from == to)
        return;
    // Ranges are checked first; an equal or out-of-range pair does nothing.
    m_tabs->tabBar()->moveTab(from, to); // the tabMoved handler moves the record
    setCurrentTab(to);
}

void DocumentManager::setWordWrap(bool on) {
    const auto apply = [on](CodeEditor *e) {
        // The wrap mode goes to the template editor and to every tab's editor.
        e->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
        e->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    };
    apply(m_firstEditor);
    for (int i = 0; i < m_tabs->count(); ++i)
        if (CodeEditor *e = editorAt(i))
            apply(e);
}

void DocumentManager::copyToClipboard() {
    if (!m_current)
        return;
    m_current->copy();
    // Each copy also logs a hint about copying by dragging with Ctrl held.
    emit logRequested(QStringLiteral("Для копирования части кода на новое место без "
                                     "использования буфера обмена, удерживайте Ctrl и тяните "
                                     "мышкой выделенный код, после отпуска мыши код скопируется"));
}

void DocumentManager::cutToClipboard() {
    if (!m_current)
        return;
    m_current->cut();
    // Each cut also logs a hint about moving code by dragging.
    emit logRequested(QStringLiteral("Для перемещения части кода на новое место без "
                                     "использования буфера обмена, тяните мышкой выделенный код, "
                                     "после отпуска мыши код переместится"));
}

void DocumentManager::pasteFromClipboard() {
    if (!m_current)
        return;
    m_current->paste();
    emit pasted();
}

void DocumentManager::saveSelection() {
    if (!m_current)
        return;
    // A single saved selection is kept for the whole manager, and restoreSelection applies it to
    // whichever editor is current then.
    m_savedSelStart = m_current->selStart();
    m_savedSelLength = m_current->selLength();
}

void DocumentManager::restoreSelection() {
    if (m_current)
        m_current->setSelection(m_savedSelStart, m_savedSelLength);
}

void DocumentManager::setDocumentEncoding(int encoding) {
    const int i = m_tabs->currentIndex();
    if (i < 0 || i >= m_docs.count() || !encodings::isValid(encoding))
        return;
    const int previous = m_currentEncoding;
    // Before the encoding changes, any stray bytes are dealt with; a Cancel there leaves
    // everything as it was.
    if (m_current && encoding != previous && !askAboutStrayBytes(encoding))
        return;
    m_currentEncoding = encoding;
    m_docs.at(i).encoding = encoding;
    // Changing the encoding saves the document at once, through the dialog when it has no file
    // yet. A failed or cancelled save restores the previous encoding in both places.
    bool saved = false;
    if (currentIsNew() || m_savedPath.isEmpty())
        saved = saveDocumentAs(kDialog);
    else
        saved = saveDocument(m_savedPath);
    if (!saved) {
        m_currentEncoding = previous;
        m_docs.at(i).encoding = previous;
    }
}

bool DocumentManager::askAboutStrayBytes(int encoding) {
    const char32_t base = m_current->strayByteBase();
    const qsizetype count = encodings::countStrayBytes(m_current->text(), base);
    // With no stray bytes, nothing is asked.
    if (count == 0)
        return true;
    // Yes writes the bytes as they are, No replaces them in the text with the Windows-1251 letters
    // they stand for, and Cancel stops the encoding change.
    const auto answer = QMessageBox::question(
        m_dialogParent, fileNameOf(m_currentPath),
        QStringLiteral("В документе есть байты, не составляющие символов UTF-8 (%1).\r\n"
                       "Записать их в кодировке %2 как есть (Да) или заменить буквами "
                       "Windows-1251, которые они означают (Нет)?")
            .arg(count)
            .arg(encodings::charsetName(encoding)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No) {
        // One undoable edit over the whole text; the caret stays where it was.
        const qsizetype caret = m_current->caret();
        m_current->setSelection(0, m_current->textLength());
        m_current->replaceSelection(encodings::strayBytesAsWindows1251(m_current->text(), base));
        // The caret is put back at its old offset after the whole text is replaced.
        m_current->setCaret(caret);
        // The base is reset once the bytes are replaced.
        m_current->setStrayByteBase(0);
    }
    return true;
}

QString DocumentManager::askRelativePath() {
    const QString folder = currentIsNew() || m_currentPath.isEmpty()
                               ? QString()
                               : QFileInfo(m_currentPath).absolutePath();
    const QString chosen =
        runFileDialog(m_dialogParent, QFileDialog::AcceptOpen, QStringLiteral("Выбор пути"),
                      pathFilters(), 0, folder, QString());
    if (chosen.isEmpty())
        return QString();
    // The chosen file's path is made relative to the current document's path. A cancelled dialog
    // gives an empty string.
    return textutil::relativePath(m_currentPath, chosen, true);
}

void DocumentManager::redoCurrent() {
    if (m_current)
        m_current->redo();
}

void DocumentManager::insertPathFromDialog() {
    const QString rel = askRelativePath();
    // The relative path replaces the current selection.
    if (!rel.isEmpty() && m_current)
        m_current->replaceSelection(rel);
}

void DocumentManager::forgetClosed() {
    // Clearing m_closed leaves its text null, which restoreClosedDocument takes as nothing to
    // restore.
    m_closed = ClosedDocument();
    m_restoreTimer.stop();
    emit restoreAvailableChanged(false);
}

void DocumentManager::restoreClosedDocument() {
    if (m_closed.text.isNull())
        return;
    // A copy is taken because forgetClosed clears m_closed.
    const ClosedDocument closed = m_closed;
    forgetClosed();
    // The text comes back in a new document, not under its old path. It is marked modified, with
    // its selection, first visible line and bookmarks restored.
    newDocument();
    m_current->setDocumentText(closed.text);
    m_current->setModified(true);
    m_current->setSelection(closed.selStart, closed.selLength);
    m_current->setTopLine(closed.topLine);
    const QStringList marks = closed.bookmarks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int n = 0; n < marks.size() && n < 10; ++n) {
        const int line = marks[n].toInt();
        if (line >= 0)
            m_current->setBookmark(n, line);
    }
    updateForDocumentType();
}

void DocumentManager::copyDocumentInfo(int what) {
    QString text;
    // 0 copies the full path, 1 the file name, and any other value the folder with a trailing
    // slash.
    if (what == 0)
        text = m_currentPath;
    else if (what == 1)
        text = fileNameOf(m_currentPath);
    else
        text = QFileInfo(m_currentPath).absolutePath() + QLatin1Char('/');
    QApplication::clipboard()->setText(text);
}

void DocumentManager::duplicateDocument() {
    if (!m_current)
        return;
    const QString text = m_current->text();
    // The copy is a new document. Marking it modified puts the changed dot on its tab.
    newDocument();
    m_current->setDocumentText(text);
    m_current->setModified(true);
    updateForDocumentType();
}

void DocumentManager::reopenPreviousDocuments(const QString &commandLineFile) {
    bool reopened = false;
    QString current;
    ProgramSettings *settings = ProgramSettings::instance();
    try {
        QString problem;
        // A failed beginRead is reported, and reading goes on.
        if (!settings->beginRead(&problem))
            emit problemMet(problem);
        const QString list = settings->text(QStringLiteral("OPENED_DOCS"));
        current = settings->text(QStringLiteral("REDACTING_DOC"));
        settings->endRead();
        m_quietReopening = true;
        if (!list.isEmpty()) {
            // The session list is separated by CR LF. Files no longer on disk are skipped, and a
            // tab that already exists is reused without a message.
            for (const QString &p : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                if (QFileInfo::exists(p) && openFile(p))
                    reopened = true;
            // The entry is removed once it has been read. closeForQuit writes it again on the next
            // quit.
            settings->remove(QStringLiteral("OPENED_DOCS"));
        }
        // Opening an already open path just makes its tab current again.
        if (!current.isEmpty() && m_docs.indexOf(current) >= 0)
            openFile(current);
        m_quietReopening = false;
    } catch (const JorvError &e) {
        m_quietReopening = false;
        emit problemMet(e.message());
    }
    if (!commandLineFile.isEmpty()) {
        m_quietReopening = true;
        if (openFile(commandLineFile))
            reopened = true;
        m_quietReopening = false;
    }
    // A new document is made only when nothing was opened and no tab exists.
    if (!reopened && m_docs.count() == 0)
        newDocument();
    if (m_current)
        m_current->setFocus();
}

void DocumentManager::saveOpenDocumentList() {
    QString list;
    // Each path is followed by CR LF, and new documents are left out. REDACTING_DOC is updated
    // only when the current document is a saved file.
    for (int i = 0; i < m_docs.count(); ++i)
        if (!m_docs.at(i).createdNew)
            list += m_docs.at(i).path + QStringLiteral("\r\n");
    ProgramSettings *settings = ProgramSettings::instance();
    settings->setText(QStringLiteral("OPENED_DOCS"), list);
    if (!currentIsNew() && !m_currentPath.isEmpty())
        settings->setText(QStringLiteral("REDACTING_DOC"), m_currentPath);
}
