/*
 * Drives the installer's wizard window in one of two modes. Installing shows welcome, licence,
 * options and finish pages; uninstalling shows a confirmation page and a result page; all of them
 * are tabs of one QTabWidget. Control runs from the NEXT button through next, which picks the step
 * from the current page: options calls installation::install, the uninstall page calls
 * installation::uninstall, and on success finishLayout moves to the last page. m_folder is carried
 * along: it comes from the constructor or from the install outcome and is read by finishInstall,
 * uninstallNow and finishUninstall. m_done tells closeEvent whether the window may close without
 * asking.
 */
#include "installer/installerwindow.h"

#include "installer/core/installation.h"
#include "installer/core/installnames.h"
#include "installer/core/runtimepackages.h"
#include "installer/folderchooser.h"
#include "widgets/messagebox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

// Layout in pixels: the banner fills the top 60 rows, and the pages start at 68 and are 362 high,
// ending at 430. Both buttons sit at 440 and are 28 high, ending 12 above the bottom edge at 480.
const int windowWidth = 650;
const int windowHeight = 480;
const int buttonTop = 440;
// nextPlace ends at x 530, 10 pixels before lastPlace starts; lastPlace ends at 635, 15 pixels
// short of the right edge at 650.
const QRect nextPlace(435, buttonTop, 95, 28);
const QRect lastPlace(540, buttonTop, 95, 28);

// Every text made with it wraps, so long sentences stay inside the fixed-width pages.
QLabel *label(const QString &text, QWidget *parent) {
    auto *result = new QLabel(text, parent);
    result->setWordWrap(true);
    return result;
}

// Paints the 650 by 60 banner: a horizontal gradient, two white chevrons with a slash in a second
// colour between them, and the product line in 24-pixel bold text from x 80, to the right of the
// mark.
QPixmap bannerPicture() {
    QPixmap picture(windowWidth, 60);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, windowWidth, 0);
    sky.setColorAt(0, QColor(0x1b, 0x4f, 0x91));
    sky.setColorAt(1, QColor(0x2f, 0x7f, 0xd6));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygon({QPoint(30, 18), QPoint(18, 30), QPoint(30, 42)}));
    painter.drawPolyline(QPolygon({QPoint(50, 18), QPoint(62, 30), QPoint(50, 42)}));
    painter.setPen(QPen(QColor(0xff, 0xd5, 0x4a), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(44, 14, 36, 46);
    QFont title = painter.font();
    title.setPixelSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(80, 0, windowWidth - 90, 60), Qt::AlignVCenter | Qt::AlignLeft,
                     installnames::product);
    return picture;
}

} // namespace

// Each action that reaches outside the window starts with a default here: a detached start for a
// program, the desktop's URL handler, the package list read from the payload, and the dpkg-query
// check. The setters below can replace them afterwards. A payload without the package list leaves
// m_runtimePackages empty, and then the check reports nothing missing.
InstallerWindow::InstallerWindow(Mode mode, const QString &payload, const QString &folder,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), m_mode(mode),
      m_payload(payload), m_folder(folder), m_modeWord(QStringLiteral("установку")),
      m_places(DesktopPlaces::forCurrentUser()), m_pages(new QTabWidget(this)),
      m_next(new QPushButton(QStringLiteral("Далее  ->"), this)),
      m_cancel(new QPushButton(QStringLiteral("Отмена"), this)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("JorvHTML - Инсталляция редактора"));
    setFixedSize(windowWidth, windowHeight);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("BANNER"));
    banner->setGeometry(0, 0, windowWidth, 60);
    banner->setPixmap(bannerPicture());

    m_pages->setObjectName(QStringLiteral("PAGES"));
    m_pages->setGeometry(8, 68, windowWidth - 16, 362);
    m_next->setObjectName(QStringLiteral("NEXT"));
    m_next->setGeometry(nextPlace);
    m_next->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CANS"));
    m_cancel->setGeometry(lastPlace);
    connect(m_next, &QPushButton::clicked, this, &InstallerWindow::next);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);

    m_startProgram = [](const QString &program, const QString &workingFolder) {
        QProcess::startDetached(program, {}, workingFolder);
    };
    m_openAddress = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    QFile packages(QDir(m_payload).filePath(installnames::runtimePackages));
    if (packages.open(QIODevice::ReadOnly))
        m_runtimePackages = runtimepackages::parseList(packages.readAll());
    m_missingPackages = &runtimepackages::missingOnThisMachine;

    // Only the chosen mode's pages are built and added here, and each tab takes its page's window
    // title as its text.
    if (m_mode == Mode::Install) {
        m_welcome = makeWelcomePage();
        // makeLicencePage connects its checkbox to m_next, so it needs m_next to exist already;
        // the initializer list has made it before the body runs.
        m_licence = makeLicencePage();
        m_options = makeOptionsPage();
        m_finish = makeFinishPage();
        for (QWidget *page : {m_welcome, m_licence, m_options, m_finish})
            m_pages->addTab(page, page->windowTitle());
        showPage(m_welcome);
    } else {
        // m_modeWord completes the close question, giving "Хотите отменить установку?" or "Хотите
        // отменить удаление?".
        m_modeWord = QStringLiteral("удаление");
        m_uninstall = makeUninstallPage();
        m_removed = makeRemovedPage();
        for (QWidget *page : {m_uninstall, m_removed})
            m_pages->addTab(page, page->windowTitle());
        showPage(m_uninstall);
    }
}

// Replaces the default detached start; finishInstall calls it with the editor's path and with the
// installation folder as the working folder.
void InstallerWindow::setProgramStarter(
    std::function<void(const QString &, const QString &)> starter) {
    m_startProgram = std::move(starter);
}

// Replaces the opener used by both the site link and the finish page's site checkbox.
void InstallerWindow::setAddressOpener(std::function<void(const QString &)> opener) {
    m_openAddress = std::move(opener);
}

// Replaces both the package list read from the payload and the check run on it. enterOptions uses
// them each time the options page is shown, and an empty function means no package note.
void InstallerWindow::setRuntimeCheck(const QStringList &packages,
                                      std::function<QStringList(const QStringList &)> missing) {
    m_runtimePackages = packages;
    m_missingPackages = std::move(missing);
}

// With euid 0 the folder goes under /opt, otherwise under ~/.local/opt; both end in the product
// line, spaces included.
QString InstallerWindow::defaultFolder(bool asRoot) {
    if (asRoot)
        return QStringLiteral("/opt/") + installnames::product;
    return QDir::homePath() + QStringLiteral("/.local/opt/") + installnames::product;
}

QWidget *InstallerWindow::makeWelcomePage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PG1"));
    page->setWindowTitle(QStringLiteral("Здравствуйте"));
    auto *text =
        label(QStringLiteral("Эта программа поможет установить редактор ") + installnames::product +
                  QStringLiteral("\nДля продолжения нажмите \"Далее\""),
              page);
    text->setObjectName(QStringLiteral("WELCOMETEXT"));
    auto *site = new QLabel(QStringLiteral("<a href=\"%1\">Сайт редактора</a>")
                                .arg(installnames::siteAddress.toHtmlEscaped()),
                            page);
    site->setObjectName(QStringLiteral("SITELINK"));
    // The link's own href is ignored: every click goes through m_openAddress with the fixed site
    // address, so a replaced opener sees it as well.
    connect(site, &QLabel::linkActivated, this,
            [this](const QString &) { m_openAddress(installnames::siteAddress); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(site);
    layout->addStretch();
    return page;
}

QWidget *InstallerWindow::makeLicencePage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PG2"));
    page->setWindowTitle(QStringLiteral("Лицензия"));
    auto *memo = new QPlainTextEdit(page);
    memo->setObjectName(QStringLiteral("LICMEMO"));
    memo->setReadOnly(true);
    QFile licence(QDir(m_payload).filePath(installnames::licence));
    // A missing licence file leaves the text box empty, yet the page still demands the checkbox.
    if (licence.open(QIODevice::ReadOnly))
        memo->setPlainText(QString::fromUtf8(licence.readAll()));
    m_accept = new QCheckBox(QStringLiteral("Я принимаю условия лицензионного соглашения"), page);
    m_accept->setObjectName(QStringLiteral("ACCEPT"));
    // The checkbox drives NEXT directly, so unticking it disables the button again; showPage sets
    // the starting state when the page is entered.
    connect(m_accept, &QCheckBox::toggled, m_next, &QPushButton::setEnabled);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(memo);
    layout->addWidget(m_accept);
    return page;
}

QWidget *InstallerWindow::makeOptionsPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PG3"));
    page->setWindowTitle(QStringLiteral("Параметры"));
    m_path = new QLineEdit(page);
    m_path->setObjectName(QStringLiteral("PATH"));
    auto *choose = new QPushButton(QStringLiteral("Выбрать ..."), page);
    choose->setObjectName(QStringLiteral("SELPATHBUT"));
    connect(choose, &QPushButton::clicked, this, &InstallerWindow::chooseFolder);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path);
    pathRow->addWidget(choose);

    auto *usb = label(QStringLiteral("Не устанавливайте редактор на USB-флэшки и не запускайте "
                                     "его с них, это снизит срок их службы"),
                      page);
    m_shortcuts = new QGroupBox(QStringLiteral(" Создать ярлыки "), page);
    m_desktop = new QCheckBox(QStringLiteral("На рабочем столе"), m_shortcuts);
    m_desktop->setObjectName(QStringLiteral("_SCDESC"));
    m_menu = new QCheckBox(QStringLiteral("В меню приложений"), m_shortcuts);
    m_menu->setObjectName(QStringLiteral("_SCPUSK"));
    m_command = new QCheckBox(QStringLiteral("Команда jorvhtml (~/.local/bin)"), m_shortcuts);
    m_command->setObjectName(QStringLiteral("_SCLAUNCH"));
    auto *shortcutsLayout = new QVBoxLayout(m_shortcuts);
    // All three shortcut kinds start ticked, matching InstallRequest's defaults.
    for (QCheckBox *box : {m_desktop, m_menu, m_command}) {
        box->setChecked(true);
        shortcutsLayout->addWidget(box);
    }
    m_justExtract = new QCheckBox(
        QStringLiteral("Просто распаковать в папку   (без создания ярлыков, пунктов меню и "
                       "записи об установке)"),
        page);
    m_justExtract->setObjectName(QStringLiteral("JUSTEXTRACT"));
    connect(m_justExtract, &QCheckBox::toggled, this, &InstallerWindow::justExtractToggled);
    auto *portable = label(QStringLiteral("Поставьте птичку если установка идет некорректно или "
                                          "если нужна портативная версия"),
                           page);
    // Starts hidden and empty; enterOptions fills and shows it only when there is a root note or a
    // package note, and the mouse selection lets the user copy the apt-get line.
    m_packagesNote = label(QString(), page);
    m_packagesNote->setObjectName(QStringLiteral("PACKAGES"));
    m_packagesNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_packagesNote->setStyleSheet(QStringLiteral("color: #a00000"));
    m_packagesNote->hide();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("Путь установки:"), page));
    layout->addLayout(pathRow);
    layout->addWidget(usb);
    layout->addWidget(m_shortcuts);
    layout->addWidget(m_justExtract);
    layout->addWidget(portable);
    layout->addWidget(m_packagesNote);
    layout->addStretch();
    return page;
}

QWidget *InstallerWindow::makeFinishPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PG4"));
    page->setWindowTitle(QStringLiteral("Завершение"));
    auto *done = label(QStringLiteral("Редактор успешно установлен."), page);
    QFont bold = done->font();
    bold.setBold(true);
    done->setFont(bold);
    m_startEditor = new QCheckBox(QStringLiteral("Запустить редактор"), page);
    m_startEditor->setObjectName(QStringLiteral("_EXE"));
    // Starting the editor is ticked by default; visiting the site is not.
    m_startEditor->setChecked(true);
    m_visitSite = new QCheckBox(QStringLiteral("Посетить авторский сайт"), page);
    m_visitSite->setObjectName(QStringLiteral("_GOTOSITE"));
    auto *attention = label(QStringLiteral("Внимание!"), page);
    attention->setFont(bold);
    auto *note = label(QStringLiteral("Антивирусная программа может ошибочно счесть редактор "
                                      "опасным: он управляет встроенным браузером и содержит "
                                      "фрагменты сценариев. Редактор безопасен."),
                       page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(done);
    layout->addWidget(m_startEditor);
    layout->addWidget(m_visitSite);
    layout->addSpacing(16);
    layout->addWidget(attention);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

QWidget *InstallerWindow::makeUninstallPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PG5"));
    page->setWindowTitle(QStringLiteral("Деинсталляция"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        label(QStringLiteral("Эта программа поможет удалить редактор JorvHTML"), page));
    layout->addStretch();
    return page;
}

QWidget *InstallerWindow::makeRemovedPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PG6"));
    page->setWindowTitle(QStringLiteral("Успешно удален"));
    auto *text = label(QStringLiteral("Редактор и его компоненты успешно удалены"), page);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    text->setStyleSheet(QStringLiteral("color: green"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addStretch();
    return page;
}

// Hides every tab except the page being shown, so the tab bar holds only the current step's title
// and no other page can be clicked.
void InstallerWindow::showPage(QWidget *page) {
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabVisible(i, m_pages->widget(i) == page);
    m_pages->setCurrentWidget(page);
    // NEXT is off only on the licence page before the licence is accepted. The comparison
    // short-circuits, so m_accept is read only when the page is the licence page.
    m_next->setEnabled(page != m_licence || m_accept->isChecked());
    // Each entry to the options page recomputes the default path, the button text and the notes.
    if (page == m_options)
        enterOptions();
}

// The last page: NEXT takes the cancel button's place as "OK" and nothing can be cancelled.
void InstallerWindow::finishLayout(QWidget *page) {
    m_next->setGeometry(lastPlace);
    m_next->setText(QStringLiteral("OK"));
    m_cancel->hide();
    // showPage runs after the relabelling; neither final page is the licence page, so OK stays
    // enabled.
    showPage(page);
}

// Dispatches on the current page rather than on a step counter. On the licence page without
// acceptance nothing happens, which matches the disabled button.
void InstallerWindow::next() {
    QWidget *page = m_pages->currentWidget();
    if (page == m_welcome)
        showPage(m_licence);
    else if (page == m_licence && m_accept->isChecked())
        showPage(m_options);
    else if (page == m_options)
        installNow();
    else if (page == m_finish)
        finishInstall();
    else if (page == m_uninstall)
        uninstallNow();
    else if (page == m_removed) {
        // m_done is set before close so that closeEvent accepts without asking. The window is
        // closed before finishUninstall removes the manifest, the installer copy and, when nothing
        // else is left, the folder.
        m_done = true;
        close();
        installation::finishUninstall(m_folder);
    }
}

void InstallerWindow::enterOptions() {
    // An effective user id of 0 counts as root: it picks /opt for the default and drops sudo from
    // the suggested command.
    const bool asRoot = geteuid() == 0;
    // Only an empty field gets the default, so a path already typed or chosen is kept.
    if (m_path->text().isEmpty())
        m_path->setText(defaultFolder(asRoot));
    m_next->setText(QStringLiteral("Установить"));
    QStringList notes;
    if (asRoot)
        notes << QStringLiteral("Настройки каждого пользователя будут храниться в его папке "
                                "~/.local/share/JorvHTML. Для всех пользователей обычно "
                                "устанавливают пакет jorvhtml.");
    // An empty m_missingPackages function, which setRuntimeCheck can install, is treated as
    // nothing missing.
    const QStringList missing =
        m_missingPackages ? m_missingPackages(m_runtimePackages) : QStringList();
    if (!missing.isEmpty())
        notes << QStringLiteral("Не установлены пакеты: ") + missing.join(QStringLiteral(", ")) +
                     u'\n' + runtimepackages::installCommand(missing, asRoot);
    m_packagesNote->setText(notes.join(u'\n'));
    m_packagesNote->setVisible(!notes.isEmpty());
}

// The request mirrors the options page; when justExtract is ticked, justExtractToggled has already
// cleared the three shortcut boxes.
void InstallerWindow::installNow() {
    InstallRequest request;
    request.folder = m_path->text();
    request.payload = m_payload;
    request.installerExecutable = m_installerExecutable;
    request.justExtract = m_justExtract->isChecked();
    request.desktopShortcut = m_desktop->isChecked();
    request.menuEntries = m_menu->isChecked();
    request.command = m_command->isChecked();
    const InstallOutcome outcome = installation::install(request, m_places);
    // On failure the wizard stays on the options page, so the user can change the path or the
    // options and press Установить again.
    if (!outcome.ok) {
        showMessage(outcome.message, QStringLiteral("[progtitle]"), this);
        return;
    }
    // The folder taken from the outcome, not the typed text, is what finishInstall later uses to
    // start the editor.
    m_folder = outcome.folder;
    finishLayout(m_finish);
}

void InstallerWindow::finishInstall() {
    if (m_startEditor->isChecked())
        m_startProgram(QDir(m_folder).filePath(installnames::editor), m_folder);
    if (m_visitSite->isChecked())
        m_openAddress(installnames::siteAddress);
    m_done = true;
    close();
}

// m_folder here is the folder given to the constructor. A failed uninstall shows its message and
// then closes at once, without the cancel question.
void InstallerWindow::uninstallNow() {
    const InstallOutcome outcome = installation::uninstall(m_folder, m_places);
    if (!outcome.ok) {
        showMessage(outcome.message, QStringLiteral("[progtitle]"), this);
        m_done = true;
        close();
        return;
    }
    finishLayout(m_removed);
}

void InstallerWindow::chooseFolder() {
    FolderChooser chooser(this);
    const QString current = m_path->text();
    // A path that is not a folder yet selects its parent: for /home/u/.local/opt/<product> not yet
    // made, the tree opens at /home/u/.local/opt.
    chooser.selectFolder(QFileInfo(current).isDir() ? current : QFileInfo(current).path());
    if (chooser.exec() != QDialog::Accepted)
        return;
    QString folder = chooser.chosenFolder();
    // The product line is always appended to the chosen folder, with a slash added only when one
    // is missing: choosing / gives /<product>, and choosing /srv gives /srv/<product>.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    m_path->setText(folder + installnames::product);
}

// Ticking clears all three shortcut boxes and greys out their group; unticking enables the group
// again but leaves the boxes cleared.
void InstallerWindow::justExtractToggled(bool on) {
    if (on)
        for (QCheckBox *box : {m_desktop, m_menu, m_command})
            box->setChecked(false);
    m_shortcuts->setEnabled(!on);
}

// Cancel, the window's close button and every call to close arrive here. Unless m_done is set, the
// user is asked, with m_modeWord naming the install or the removal, and No keeps the window open.
void InstallerWindow::closeEvent(QCloseEvent *event) {
    if (m_done) {
        event->accept();
        return;
    }
    const auto answer = QMessageBox::question(
        this, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Хотите отменить ") + m_modeWord + u'?', QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        event->accept();
    else
        event->ignore();
}
