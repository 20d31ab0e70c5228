#include "widgets/webprofile.h"

#include "widgets/localfileguard.h"
#include "widgets/webtextstore.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace {

QWebEngineProfile *g_profile = nullptr;
WebTextStore *g_texts = nullptr;

} // namespace

QWebEngineProfile *WebProfile::shared() {
    if (g_profile)
        return g_profile;
    QWebEngineUrlScheme scheme(textScheme());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Generated pages show pictures and style sheets of the document's folder.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);

    // Owned by the application, so that it outlives every page made on it.
    g_profile = new QWebEngineProfile(QCoreApplication::instance());
    g_profile->setUrlRequestInterceptor(new LocalFileGuard(g_profile));
    g_texts = new WebTextStore(g_profile);
    g_profile->installUrlSchemeHandler(textScheme(), g_texts);
    // Off, it would also stop the relative pictures of local pages; the guard stops script
    // reads instead.
    g_profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    QObject::connect(g_profile, &QObject::destroyed, [] {
        g_profile = nullptr;
        g_texts = nullptr;
    });
    return g_profile;
}

WebTextStore *WebProfile::texts() {
    shared();
    return g_texts;
}

WebTextStore *WebProfile::existingTexts() {
    return g_texts;
}
