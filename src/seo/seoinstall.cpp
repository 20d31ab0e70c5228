/*
 * Wires the search-engine analysis window into the program: a factory registered under one window
 * name, two command handlers and two items in the shared tools menu. The factory and the handlers
 * capture the context by reference, so it must outlive them. runTextVariant works with a window
 * only if one was already made, and otherwise opens one.
 */
#include "seo/seoinstall.h"

#include "commands/commandinterpreter.h"
#include "framework/commandmenu.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "seo/seowindow.h"
#include "seo/textvariantspage.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

const QString kWindowName = QStringLiteral("TFSEO");

// The main menu's tools menu, made by whichever feature comes first.
QMenu *toolsMenu(QMenuBar *bar) {
    // findChild searches the whole bar, so any feature that made the menu under this object name
    // shares it.
    if (QMenu *existing = bar->findChild<QMenu *>(QStringLiteral("MENU_TOOLS")))
        return existing;
    QMenu *menu = bar->addMenu(QStringLiteral("Инструменты"));
    menu->setObjectName(QStringLiteral("MENU_TOOLS"));
    return menu;
}

} // namespace

void showSeoWindow(FeatureContext &context, bool welcome) {
    // window<SeoWindow> may give null, in which case nothing is shown.
    auto *window = context.windows()->window<SeoWindow>(kWindowName);
    if (!window)
        return;
    window->setWelcome(welcome);
    window->exec();
}

void runTextVariant(FeatureContext &context) {
    // existing does not make the window, so before the first use the command falls through to
    // opening it.
    auto *existing = qobject_cast<SeoWindow *>(context.windows()->existing(kWindowName));
    if (existing && existing->variantsPage()->hasTemplate()) {
        QString variant = existing->variantsPage()->generate(TextVariantGenerator::Mode::Random);
        // The document holds every line break as CR LF.
        variant.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        context.replaceSelection(variant);
        return;
    }
    auto *window = context.windows()->window<SeoWindow>(kWindowName);
    if (!window)
        return;
    window->pages()->setCurrentIndex(SeoWindow::Variants);
    window->exec();
}

void installSeo(FeatureContext &context) {
    context.windows()->registerWindow(kWindowName, [&context] { return new SeoWindow(context); });
    if (CommandInterpreter *interpreter = context.interpreter()) {
        interpreter->setHandler(QStringLiteral("tools_seo"),
                                [&context](const QString &) { showSeoWindow(context); });
        interpreter->setHandler(QStringLiteral("ftools_textversion"),
                                [&context](const QString &) { runTextVariant(context); });
    }
    QMenuBar *bar = context.menuBar();
    if (!bar)
        return;
    QMenu *menu = toolsMenu(bar);
    const QString menuName = QStringLiteral("MENU_SEO");
    // The item's object name marks an earlier install, so repeated calls add no second pair of
    // items.
    if (menu->findChild<QAction *>(menuName))
        return;
    commandmenu::addCommand(menu, context, QStringLiteral("Раскрутка и оптимизация (SEO)"),
                            QStringLiteral("tools_seo"))
        ->setObjectName(menuName);
    commandmenu::addCommand(menu, context, QStringLiteral("Вставить вариант размножаемого текста"),
                            QStringLiteral("ftools_textversion"))
        ->setObjectName(QStringLiteral("MENU_TEXTVARIANT"));
}
