// The document half of the main window: tabs with their editors, and the file operations.
#include "workspace/mainwindow.h"

#include "editor/codeeditor.h"
#include "foundation/editorlook.h"
#include "foundation/encodings.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "widgets/messagebox.h"
#include "widgets/waitwindow.h"
#include "workspace/appwindows.h"
#include "workspace/desktopshell.h"
#include "workspace/documentservices.h"
#include "workspace/messagelog.h"
#include "workspace/stylestructure.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSaveFile>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>

namespace {

const QString kCurrent = QStringLiteral("[current]");
const QString kDialog = QStringLiteral("[dialog]");

QString fileNameOf(const QString &path) {
    return QFileInfo(path).fileName();
}

QString openFilters() {
    return QStringLiteral(
        "Все поддерживаемые (*.htm* *.css *.js *.php* *phtml *.txt *.shtml *.shtm *.stm);;"
        "Веб документы (*.htm* *.css *.xml .htaccess *.php* *.js *.shtml *.shtm *.stm);;"
        "HTML (*.htm*);;CSS (*.css);;JavaScript (*.js);;SSI (*.shtml *.shtm *.stm);;"
        "PHP (*.php* *phtml);;Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)");
}

QString saveFilters() {
    return QStringLiteral("HTML (*.html *.htm*);;CSS (*.css);;JavaScript (*.js);;"
                          "SSI (*.shtml *.shtm *.stm);;PHP (*.php *.php* *phtml);;"
                          "Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)");
}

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
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList list = filters.split(QStringLiteral(";;"));
    if (filterIndex >= 0 && filterIndex < list.size())
        dialog.selectNameFilter(list.at(filterIndex));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool settingOn(const QString &key, bool def) {
    try {
        zkv::select(QStringLiteral("Program"));
        QString v;
        if (!zkv::read(key, v))
            return def;
        return textutil::textToBool(v);
    } catch (const JorvError &) {
        return def;
    }
}

} // namespace

EditorLook MainWindow::currentLook() {
    try {
        return EditorLook::fromProgramSettings();
    } catch (const JorvError &e) {
        addStartupProblem(e.message());
        return EditorLook();
    }
}

void MainWindow::setupDocumentArea() {
    m_firstEditor = new CodeEditor(this);
    m_firstEditor->setObjectName(QStringLiteral("Memo1"));
    m_firstEditor->setGeometry(30000, 0, 10, 10);
    m_firstEditor->hide();
    m_firstEditor->applySettings(currentLook());
    m_current = m_firstEditor;

    QTabBar *bar = m_documentTabs->tabBar();
    bar->setMovable(true);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_documentTabs, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_closingAll || m_documentTabs->count() > 0)
            onCurrentTabChanged();
    });
    connect(bar, &QTabBar::tabMoved, this, [this](int from, int to) {
        m_docs.move(from, to);
        renameEditors();
        onCurrentTabChanged();
    });

    m_closeDocumentButton = new QToolButton(bar);
    m_closeDocumentButton->setObjectName(QStringLiteral("CLOSEPAN"));
    m_closeDocumentButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeDocumentButton->setAutoRaise(true);
    m_closeDocumentButton->setFixedSize(16, 16);
    m_closeDocumentButton->setToolTip(QStringLiteral("Закрыть"));
    m_closeDocumentButton->hide();
    connect(m_closeDocumentButton, &QToolButton::clicked, this, [this] {
        const int target = m_pointedTab;
        hideCloseButton();
        if (target >= 0)
            closeDocument(target);
    });

    m_restoreButton = new QToolButton(m_documentTabs);
    m_restoreButton->setObjectName(QStringLiteral("RESTOREBUT"));
    m_restoreButton->setText(QStringLiteral("Восстановить"));
    m_restoreButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_restoreButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    m_restoreButton->setToolTip(QStringLiteral("Вернуть только что закрытый документ"));
    m_documentTabs->setCornerWidget(m_restoreButton, Qt::TopRightCorner);
    m_restoreButton->hide();
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(5000);
    connect(&m_restoreTimer, &QTimer::timeout, this, [this] {
        m_closed = ClosedDocument();
        m_restoreButton->hide();
    });
    connect(m_restoreButton, &QToolButton::clicked, this, &MainWindow::restoreClosedDocument);

    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("PGPOPUP"));
    QAction *props = m_tabMenu->addAction(QStringLiteral("Свойства документа"));
    props->setEnabled(false);
    m_tabMenu->addAction(QStringLiteral("Создать копию документа"), this,
                         &MainWindow::duplicateDocument);
    m_tabMenu->addSeparator();
    QAction *closePage = m_tabMenu->addAction(QStringLiteral("Закрыть"));
    closePage->setObjectName(QStringLiteral("CLOSE_PAGE"));
    connect(closePage, &QAction::triggered, this, [this] {
        closeDocument(m_pointedTab >= 0 ? m_pointedTab : m_documentTabs->currentIndex());
    });
    QAction *closePages = m_tabMenu->addAction(QStringLiteral("Закрыть все"));
    closePages->setObjectName(QStringLiteral("CLOSE_PAGES"));
    connect(closePages, &QAction::triggered, this, &MainWindow::closeAll);

    m_docCloseButton = settingOn(QStringLiteral("DOCCLOSEBUT"), true);
}

CodeEditor *MainWindow::createEditor() {
    auto *editor = new CodeEditor(m_documentTabs);
    editor->applySettings(currentLook());
    // Switches made at run time live on the template editor.
    editor->setSpecialCharsVisible(m_firstEditor->specialCharsVisible());
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint &pos) { showEditorMenu(editor, pos); });
    connect(editor, &CodeEditor::cursorPositionChanged, this, [this, editor](int, int) {
        if (editor == m_current)
            emit caretMoved();
    });
    connect(editor, &CodeEditor::textChanged, this, [this, editor] {
        if (editor == m_current)
            emit currentTextChanged();
    });
    editor->installEventFilter(this);
    return editor;
}

CodeEditor *MainWindow::editorAt(int index) const {
    return qobject_cast<CodeEditor *>(m_documentTabs->widget(index));
}

void MainWindow::renameEditors() {
    for (int i = 0; i < m_documentTabs->count(); ++i) {
        if (CodeEditor *e = editorAt(i))
            e->setObjectName(QStringLiteral("MM%1").arg(i));
        m_documentTabs->setTabToolTip(i, m_docs.at(i).path);
    }
}

bool MainWindow::addDocumentTab(const QString &path, const QString &text, int index, int encoding) {
    if (index == -1) {
        const int open = m_docs.indexOf(path);
        if (open >= 0) {
            if (!m_quietReopening)
                showMessage(QStringLiteral("Документ уже открыт\r\n[ ") +
                                DocumentList::shortenedName(fileNameOf(path)) +
                                QStringLiteral(" ]"),
                            QStringLiteral("[progtitle]"), this);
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
    m_docs.append(record);
    CodeEditor *editor = createEditor();
    const QString caption = fileNameOf(path).left(40);
    // The tab exists before it becomes current, so activation finds its record.
    const QSignalBlocker block(m_documentTabs);
    const int tab = m_documentTabs->addTab(editor, desktopshell::fileIcon(path), caption);
    m_documentTabs->setTabToolTip(tab, path);
    editor->setObjectName(QStringLiteral("MM%1").arg(tab));
    m_documentTabs->setCurrentIndex(tab);
    m_current = editor;
    // The highlighter goes on before the text: attached afterwards it would style the whole
    // text at once.
    editor->setHighlightType(record.highlightType, path);
    // Uniform breaks were made CR LF by the caller; mixed ones stay as the file has them.
    editor->setDocumentText(text, true);
    return true;
}

bool MainWindow::askBinary(const QString &path) {
    return QMessageBox::question(
               this, QStringLiteral("JorvHTML"),
               QStringLiteral("Файл «%1» похож на двоичный: в нём есть нулевые байты.\r\n"
                              "Открыть его как текст?")
                   .arg(fileNameOf(path)),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool MainWindow::openFile(const QString &pathOrDialog) {
    QString path = pathOrDialog;
    if (path == kDialog) {
        const QString folder = currentIsNew() || m_currentPath.isEmpty()
                                   ? QString()
                                   : QFileInfo(m_currentPath).absolutePath();
        path = runFileDialog(this, QFileDialog::AcceptOpen,
                             QStringLiteral("Открытие файла для редактирования"), openFilters(), 1,
                             folder, QString());
        if (path.isEmpty())
            return false;
    }
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    path = info.absoluteFilePath();

    if (m_docs.indexOf(path) >= 0) {
        // Already open: no need to read the file again.
        return addDocumentTab(path, QString(), -1, 1);
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(
            QStringLiteral("Не удалось открыть файл\r\n%1\r\n%2").arg(path, file.errorString()),
            QStringLiteral("[progtitle]"), this);
        return false;
    }
    WaitWindow *wait = AppWindows::instance().waitWindow();
    const qint64 size = file.size();
    const bool big = size > 4 * 1024 * 1024;
    if (big) {
        wait->showWait(QStringLiteral("Открытие %1").arg(fileNameOf(path)));
        wait->showProgress();
    }
    QByteArray raw;
    raw.reserve(size);
    const qint64 chunk = 8 * 1024 * 1024;
    while (!file.atEnd()) {
        const QByteArray part = file.read(chunk);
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
            QStringLiteral("[progtitle]"), this);
        return false;
    }
    file.close();
    if (raw.contains('\0')) {
        wait->closeWait();
        if (!askBinary(path))
            return false;
        if (big) {
            wait->showWait(QStringLiteral("Открытие %1").arg(fileNameOf(path)));
            wait->showProgress();
        }
    }

    int encoding = 1;
    encodings::StrayBytes stray;
    QString text = encodings::decodeDocument(raw, &encoding, &stray);
    raw = QByteArray();
    const DocumentList::Breaks breaks = DocumentList::analyseBreaks(text);
    text = DocumentList::toCrLf(text, breaks);
    if (big)
        wait->setPosition(70);

    if (!addDocumentTab(path, text, -1, encoding)) {
        wait->closeWait();
        return false;
    }
    DocumentList::Record &record = m_docs.at(m_docs.count() - 1);
    if (stray.count > 0) {
        m_current->setStrayByteBase(stray.base);
        writeLog(
            QStringLiteral("В файле %1 байтов, не составляющих символов UTF-8: %2, первый — "
                           "по смещению %3. Они показаны как «xHH» и сохраняются без изменений.")
                .arg(path)
                .arg(stray.count)
                .arg(stray.firstOffset));
    }
    record.breaks = breaks == DocumentList::Breaks::None ? DocumentList::Breaks::Lf : breaks;
    // The file's fingerprint is taken only when a changed test needs it.
    record.saved = DocumentList::TextPrint();
    record.fileTime = info.lastModified();
    setCurrentTab(m_docs.count() - 1);
    if (big)
        wait->setPosition(100);
    emit documentOpened(path);
    m_savedPath = path;
    updateTitle();
    updateForDocumentType();
    wait->closeWait();
    return true;
}

void MainWindow::newDocument() {
    ++m_newCount;
    QString path = programfolder::path() + DocumentList::newDocumentName(m_newCount);
    QSaveFile placeholder(path);
    if (!placeholder.open(QIODevice::WriteOnly) || !placeholder.commit()) {
        // Without a writable program folder the document still works; its first save asks
        // for a file name anyway.
        addStartupProblem(QStringLiteral("Не удалось создать файл %1").arg(path));
    }
    m_createdPlaceholders << path;
    addDocumentTab(path, QString(), -1, 1);
    m_docs.at(m_docs.count() - 1).createdNew = true;
    m_docs.at(m_docs.count() - 1).breaks = DocumentList::Breaks::Lf;
    setCurrentTab(m_docs.count() - 1);
    m_savedPath.clear();
    updateForDocumentType();
    updateTitle();
}

bool MainWindow::currentIsNew() const {
    const int i = m_documentTabs->currentIndex();
    return i >= 0 && i < m_docs.count() && m_docs.at(i).createdNew;
}

void MainWindow::updateTitle() {
    const QString name = fileNameOf(m_currentPath);
    setWindowTitle(name.isEmpty() ? QStringLiteral("JorvHTML")
                                  : QStringLiteral("JorvHTML - ") + name);
    QApplication::setApplicationDisplayName(name.isEmpty() ? QStringLiteral("JorvHTML")
                                                           : name + QStringLiteral(" - JorvHTML"));
}

void MainWindow::setCurrentTab(int index) {
    if (index < 0 || index >= m_documentTabs->count())
        return;
    if (m_documentTabs->currentIndex() != index) {
        m_documentTabs->setCurrentIndex(index); // runs the activation steps
        return;
    }
    onCurrentTabChanged();
}

void MainWindow::onCurrentTabChanged() {
    const int i = m_documentTabs->currentIndex();
    if (i < 0 || i >= m_docs.count())
        return;
    const DocumentList::Record &record = m_docs.at(i);
    m_currentEncoding = record.encoding;
    m_current = editorAt(i);
    m_currentPath = record.path;
    updateForDocumentType();
    m_savedPath = m_currentPath;
    updateTitle();
    hideCloseButton();
    if (m_current && isVisible()) {
        m_current->setFocus();
    }
    emit currentDocumentChanged();
}

void MainWindow::updateForDocumentType() {
    if (!m_current)
        return;
    m_statusPanels[1]->setText(textutil::sizeText(m_current->textLength()));
    const int i = m_documentTabs->currentIndex();
    const QString type =
        i >= 0 && i < m_docs.count() ? m_docs.at(i).highlightType : QStringLiteral("auto");
    m_current->setHighlightType(type, m_currentPath);
}

void MainWindow::rewriteCharsetInEditor(const QString &name) {
    if (!m_current)
        return;
    const QString text = m_current->text();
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

QString MainWindow::textWithCharset(bool keepMeta) {
    if (!keepMeta)
        rewriteCharsetInEditor(encodings::charsetName(m_currentEncoding));
    return m_current ? m_current->text() : QString();
}

bool MainWindow::saveDocument(const QString &path) {
    const int i = m_documentTabs->currentIndex();
    if (!m_current || i < 0 || i >= m_docs.count())
        return false;
    DocumentList::Record &record = m_docs.at(i);
    const QString text = textWithCharset(false);
    const int encoding = m_currentEncoding;
    const char32_t strayBase = m_current->strayByteBase();
    encodings::Unmappable policy = encodings::Unmappable::NumericReference;
    if (encoding != encodings::Utf8) {
        const qsizetype missing = encodings::countUnmappable(text, encoding, strayBase);
        if (missing > 0 && !filetypes::isHtml(path) && !filetypes::isPhp(path)) {
            const auto answer = QMessageBox::question(
                this, fileNameOf(path),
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
    const QByteArray bytes = encodings::encode(DocumentList::fromCrLf(text, record.breaks),
                                               encoding, policy, nullptr, strayBase);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        showMessage(QStringLiteral("Не удалось сохранить документ\r\n%1\r\n%2")
                        .arg(path, file.errorString()),
                    QStringLiteral("[progtitle]"), this);
        return false;
    }
    if (path == record.path) {
        // The editor is at its save point now; the file's fingerprint is taken when needed.
        record.saved = DocumentList::TextPrint();
        record.fileTime = QFileInfo(path).lastModified();
        m_current->setModified(false);
    }
    return true;
}

void MainWindow::saveCurrent() {
    if (m_savedPath.isEmpty() || currentIsNew())
        saveDocumentAs(kDialog);
    else
        saveDocument(m_savedPath);
    updateFileMenu();
}

bool MainWindow::saveDocumentAs(const QString &pathOrDialog) {
    const int i = m_documentTabs->currentIndex();
    if (!m_current || i < 0 || i >= m_docs.count())
        return false;
    QString target = pathOrDialog;
    if (target == kDialog) {
        const QString initial = currentIsNew() ? QString() : m_savedPath;
        target = runFileDialog(
            this, QFileDialog::AcceptSave, QStringLiteral("Сохранение документа"), saveFilters(), 0,
            initial.isEmpty() ? QString() : QFileInfo(initial).absolutePath(), initial);
        if (target.isEmpty())
            return false;
    }
    target = QFileInfo(target).absoluteFilePath();
    const bool wasNew = currentIsNew();
    const QString oldPath = m_docs.at(i).path;
    if (QFileInfo::exists(target) && target != oldPath)
        emit fileAboutToBeReplaced(target);
    // The record takes the new path first, so that saving keeps the file's own copy of the
    // text for the changed test.
    m_docs.at(i).path = target;
    if (!saveDocument(target)) {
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
    m_documentTabs->setTabText(i, fileNameOf(target));
    m_documentTabs->setTabToolTip(i, target);
    m_documentTabs->setTabIcon(i, desktopshell::fileIcon(target));
    emit documentOpened(target);
    onCurrentTabChanged();
    updateFileMenu();
    return true;
}

void MainWindow::refreshSavedText(DocumentList::Record &record) {
    const QFileInfo info(record.path);
    if (info.lastModified() == record.fileTime && record.saved.length >= 0)
        return;
    QFile file(record.path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    record.saved = DocumentList::printOf(
        DocumentList::toCrLf(encodings::decode(file.readAll(), record.encoding), record.breaks));
    record.fileTime = info.lastModified();
}

bool MainWindow::isDocumentChanged(const QString &path) {
    int i = path == kCurrent ? m_documentTabs->currentIndex() : m_docs.indexOf(path);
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
    const QString text = editor->text();
    const QStringView core = DocumentList::strippedView(text);
    if (core.size() != record.saved.length)
        return true;
    return DocumentList::printOf(core) != record.saved;
}

bool MainWindow::askToSaveCurrent() {
    if (!isDocumentChanged(kCurrent))
        return true;
    const bool isNew = currentIsNew() || m_currentPath.isEmpty();
    if (isNew && DocumentList::strippedView(m_current->text()).isEmpty())
        return true;
    const auto answer = QMessageBox::question(
        this, fileNameOf(m_currentPath), QStringLiteral("Сохранить изменения в документе?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        saveCurrent();
        return !(currentIsNew() || m_currentPath.isEmpty()) && !isDocumentChanged(kCurrent);
    }
    if (answer == QMessageBox::No) {
        emit backupRequested();
        return true;
    }
    return false;
}

bool MainWindow::closeDocument(int target) {
    if (target < 0 || target >= m_documentTabs->count())
        return true;
    setCurrentTab(target);
    CodeEditor *editor = m_current;
    const QString path = m_currentPath;
    const bool isNew = currentIsNew();
    if (editor->textLength() > 0 && isDocumentChanged(kCurrent)) {
        if (!askToSaveCurrent()) {
            m_closeCancelled = true;
            m_closingAll = false;
            return false;
        }
        if (!m_closingAll && isDocumentChanged(kCurrent) &&
            !(currentIsNew() && DocumentList::strippedView(editor->text()).isEmpty())) {
            m_closed.path = path;
            m_closed.text = editor->text();
            m_closed.selStart = editor->selStart();
            m_closed.selLength = editor->selLength();
            m_closed.topLine = editor->topLine();
            QString marks;
            for (int n = 0; n < 10; ++n)
                marks += QString::number(editor->bookmarkLine(n)) + QLatin1Char(' ');
            m_closed.bookmarks = marks;
            m_restoreButton->show();
            m_restoreTimer.start();
        }
    }
    const QString temp =
        QFileInfo(path).absolutePath() + QStringLiteral("/temp_") + fileNameOf(path);
    if (m_previewCopies.contains(temp)) {
        QFile::remove(temp);
        m_previewCopies.removeAll(temp);
    }
    if (isNew || m_docs.at(m_documentTabs->currentIndex()).createdNew) {
        QFile::remove(m_docs.at(m_documentTabs->currentIndex()).path);
        m_createdPlaceholders.removeAll(m_docs.at(m_documentTabs->currentIndex()).path);
    }
    emit documentClosing(m_documentTabs->currentIndex());
    removeDocumentTab(m_documentTabs->currentIndex());
    if (m_documentTabs->count() == 0) {
        if (!m_closingAll)
            newDocument();
        else
            m_current = m_firstEditor;
    }
    return true;
}

bool MainWindow::closeAll() {
    const int tabs = m_documentTabs->count();
    m_closingAll = true;
    for (int n = 0; n < tabs; ++n) {
        m_closeCancelled = false;
        if (!closeDocument(0)) {
            m_closingAll = false;
            return false;
        }
    }
    deleteCreatedPlaceholders();
    m_closingAll = false;
    if (m_documentTabs->count() == 0)
        newDocument();
    return true;
}

void MainWindow::deleteCreatedPlaceholders() {
    for (const QString &p : std::as_const(m_createdPlaceholders))
        QFile::remove(p);
    m_createdPlaceholders.clear();
}

void MainWindow::removeDocumentTab(int index) {
    if (index < 0 || index >= m_documentTabs->count())
        return;
    QWidget *editor = m_documentTabs->widget(index);
    m_docs.remove(index);
    {
        const QSignalBlocker block(m_documentTabs);
        m_documentTabs->removeTab(index);
    }
    if (editor == m_current)
        m_current = m_firstEditor;
    editor->deleteLater();
    hideCloseButton();
    renameEditors();
    if (m_documentTabs->count() > 0) {
        const QSignalBlocker block(m_documentTabs);
        m_documentTabs->setCurrentIndex(0);
    }
    if (m_documentTabs->count() > 0)
        onCurrentTabChanged();
}

void MainWindow::moveDocumentTab(int from, int to) {
    if (from < 0 || to < 0 || from >= m_documentTabs->count() || to >= m_documentTabs->count() ||
        from == to)
        return;
    m_documentTabs->tabBar()->moveTab(from, to); // the tabMoved handler moves the record
    setCurrentTab(to);
}

void MainWindow::setWordWrap(bool on) {
    const auto apply = [on](CodeEditor *e) {
        e->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
        e->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    };
    apply(m_firstEditor);
    for (int i = 0; i < m_documentTabs->count(); ++i)
        if (CodeEditor *e = editorAt(i))
            apply(e);
}

void MainWindow::copyToClipboard() {
    if (!m_current)
        return;
    m_current->copy();
    writeLog(QStringLiteral("Для копирования части кода на новое место без использования "
                            "буфера обмена, удерживайте Ctrl и тяните мышкой выделенный код, "
                            "после отпуска мыши код скопируется"));
}

void MainWindow::cutToClipboard() {
    if (!m_current)
        return;
    m_current->cut();
    writeLog(QStringLiteral("Для перемещения части кода на новое место без использования "
                            "буфера обмена, тяните мышкой выделенный код, после отпуска мыши "
                            "код переместится"));
}

void MainWindow::pasteFromClipboard() {
    if (!m_current)
        return;
    m_current->paste();
    emit pasted();
}

void MainWindow::saveSelection() {
    if (!m_current)
        return;
    m_savedSelStart = m_current->selStart();
    m_savedSelLength = m_current->selLength();
}

void MainWindow::restoreSelection() {
    if (m_current)
        m_current->setSelection(m_savedSelStart, m_savedSelLength);
}

void MainWindow::setDocumentEncoding(int encoding) {
    const int i = m_documentTabs->currentIndex();
    if (i < 0 || i >= m_docs.count() || !encodings::isValid(encoding))
        return;
    const int previous = m_currentEncoding;
    if (m_current && encoding != previous && !askAboutStrayBytes(encoding))
        return;
    m_currentEncoding = encoding;
    m_docs.at(i).encoding = encoding;
    bool saved = false;
    if (currentIsNew() || m_savedPath.isEmpty())
        saved = saveDocumentAs(kDialog);
    else
        saved = saveDocument(m_savedPath);
    if (!saved) {
        m_currentEncoding = previous;
        m_docs.at(i).encoding = previous;
    }
    updateFileMenu();
}

bool MainWindow::askAboutStrayBytes(int encoding) {
    const char32_t base = m_current->strayByteBase();
    const qsizetype count = encodings::countStrayBytes(m_current->text(), base);
    if (count == 0)
        return true;
    const auto answer = QMessageBox::question(
        this, fileNameOf(m_currentPath),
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
        m_current->setCaret(caret);
        m_current->setStrayByteBase(0);
    }
    return true;
}

QString MainWindow::askRelativePath() {
    const QString folder = currentIsNew() || m_currentPath.isEmpty()
                               ? QString()
                               : QFileInfo(m_currentPath).absolutePath();
    const QString chosen =
        runFileDialog(this, QFileDialog::AcceptOpen, QStringLiteral("Выбор пути"), pathFilters(), 0,
                      folder, QString());
    if (chosen.isEmpty())
        return QString();
    return textutil::relativePath(m_currentPath, chosen, true);
}

void MainWindow::redoCurrent() {
    if (m_current)
        m_current->redo();
}

void MainWindow::insertPathFromDialog() {
    const QString rel = askRelativePath();
    if (!rel.isEmpty() && m_current)
        m_current->replaceSelection(rel);
}

void MainWindow::restoreClosedDocument() {
    if (m_closed.text.isNull())
        return;
    const ClosedDocument closed = m_closed;
    m_closed = ClosedDocument();
    m_restoreButton->hide();
    m_restoreTimer.stop();
    newDocument();
    m_current->setDocumentText(closed.text, true);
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

void MainWindow::copyDocumentInfo(int what) {
    QString text;
    if (what == 0)
        text = m_currentPath;
    else if (what == 1)
        text = fileNameOf(m_currentPath);
    else
        text = QFileInfo(m_currentPath).absolutePath() + QLatin1Char('/');
    QApplication::clipboard()->setText(text);
}

void MainWindow::duplicateDocument() {
    if (!m_current)
        return;
    const QString text = m_current->text();
    newDocument();
    m_current->setDocumentText(text, true);
    m_current->setModified(true);
    updateForDocumentType();
}

void MainWindow::hideCloseButton() {
    if (m_closeDocumentButton) {
        m_closeDocumentButton->hide();
        if (m_pointedTab >= 0 && m_pointedTab < m_documentTabs->count() &&
            m_documentTabs->tabBar()->tabButton(m_pointedTab, QTabBar::RightSide) ==
                m_closeDocumentButton)
            m_documentTabs->tabBar()->setTabButton(m_pointedTab, QTabBar::RightSide, nullptr);
        m_closeDocumentButton->setParent(m_documentTabs->tabBar());
    }
    m_pointedTab = -1;
}

void MainWindow::pointTab(int index) {
    if (index == m_pointedTab)
        return;
    hideCloseButton();
    m_pointedTab = index;
    if (index < 0)
        return;
    m_documentTabs->tabBar()->setToolTip(m_docs.at(index).path);
    if (m_docCloseButton) {
        m_documentTabs->tabBar()->setTabButton(index, QTabBar::RightSide, m_closeDocumentButton);
        m_closeDocumentButton->show();
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    QTabBar *bar = m_documentTabs ? m_documentTabs->tabBar() : nullptr;
    if (watched == bar) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->buttons() & Qt::LeftButton)
                break; // a tab drag: no close button meanwhile
            pointTab(bar->tabAt(me->position().toPoint()));
            break;
        }
        case QEvent::Leave:
            hideCloseButton();
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::RightButton) {
                const int index = bar->tabAt(me->position().toPoint());
                if (index >= 0) {
                    m_pointedTab = index;
                    showTabMenu(me->globalPosition().toPoint());
                    return true;
                }
            }
            break;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::Enter && qobject_cast<CodeEditor *>(watched)) {
        hideCloseButton();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showTabMenu(const QPoint &globalPos) {
    const int target = m_pointedTab;
    if (target >= 0)
        setCurrentTab(target);
    m_pointedTab = target;
    m_tabMenu->popup(globalPos);
}

void MainWindow::showEditorMenu(CodeEditor *editor, const QPoint &pos) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Отмена"), QKeySequence(Qt::CTRL | Qt::Key_Z), editor,
                   [editor] { editor->undo(); });
    menu.addAction(QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_R), editor,
                   [editor] { editor->redo(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), this,
                   &MainWindow::cutToClipboard);
    menu.addAction(QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), this,
                   &MainWindow::copyToClipboard);
    menu.addAction(QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), this,
                   &MainWindow::pasteFromClipboard);
    menu.addAction(QStringLiteral("Выделить всё"), QKeySequence(Qt::CTRL | Qt::Key_A), editor,
                   [editor] { editor->selectAll(); });
    menu.addSeparator();
    if (StyleStructure *css = StyleStructure::of(this))
        menu.addMenu(css->styleClassMenu(&menu));
    menu.addAction(QStringLiteral("Сохранить выделенное в файл"), this, [this, editor] {
        const QString selected = editor->selectedText();
        if (selected.isEmpty())
            return;
        const QString target =
            runFileDialog(this, QFileDialog::AcceptSave, QStringLiteral("Сохранение документа"),
                          saveFilters(), 0, QFileInfo(m_currentPath).absolutePath(), QString());
        if (target.isEmpty())
            return;
        QSaveFile file(target);
        const QByteArray bytes =
            encodings::encode(selected, m_currentEncoding, encodings::Unmappable::NumericReference);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            showMessage(QStringLiteral("Не удалось записать файл\r\n%1").arg(target),
                        QStringLiteral("[progtitle]"), this);
    });
    menu.addAction(QStringLiteral("Выбрать путь на диске ..."),
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), this,
                   &MainWindow::insertPathFromDialog);
    menu.exec(editor->mapToGlobal(pos));
}

void MainWindow::updateFileMenu() {
    if (m_saveAction)
        m_saveAction->setEnabled(isDocumentChanged(kCurrent));
    if (m_encodingGroup) {
        const auto actions = m_encodingGroup->actions();
        for (QAction *a : actions)
            a->setChecked(a->data().toInt() == m_currentEncoding);
    }
}

void MainWindow::writeLog(const QString &text, int icon, const QString &command) {
    if (m_services)
        m_services->messageLog()->write(text, icon, command);
}

void MainWindow::reopenPreviousDocuments() {
    bool reopened = false;
    QString current;
    try {
        zkv::select(QStringLiteral("Program"));
        zkv::beginBulk();
        const QString list = zkv::bulkRead(QStringLiteral("OPENED_DOCS"));
        current = zkv::bulkRead(QStringLiteral("REDACTING_DOC"));
        zkv::endBulk();
        m_quietReopening = true;
        if (!list.isEmpty()) {
            for (const QString &p : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                if (QFileInfo::exists(p) && openFile(p))
                    reopened = true;
            zkv::select(QStringLiteral("Program"));
            zkv::remove(QStringLiteral("OPENED_DOCS"));
        }
        if (!current.isEmpty() && m_docs.indexOf(current) >= 0)
            openFile(current);
        m_quietReopening = false;
    } catch (const JorvError &e) {
        zkv::endBulk();
        m_quietReopening = false;
        addStartupProblem(e.message());
    }
    if (!m_commandLineFile.isEmpty()) {
        m_quietReopening = true;
        openFile(m_commandLineFile);
        m_quietReopening = false;
        return;
    }
    if (!reopened && m_docs.count() == 0)
        newDocument();
    if (m_current)
        m_current->setFocus();
}

void MainWindow::saveOpenDocumentList() {
    QString list;
    for (int i = 0; i < m_docs.count(); ++i)
        if (!m_docs.at(i).createdNew)
            list += m_docs.at(i).path + QStringLiteral("\r\n");
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("OPENED_DOCS"), list);
    if (!currentIsNew() && !m_currentPath.isEmpty())
        zkv::write(QStringLiteral("REDACTING_DOC"), m_currentPath);
}
