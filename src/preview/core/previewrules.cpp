/*
 * Decides from a document's path alone how the preview treats it. It covers which documents load
 * as a file, which must be handed to the engine as text, where the preview copy is written, and
 * the placeholder page for other files. It also gives the format and name for a saved screenshot.
 * The extension from filetypes::extensionOf is compared with upper-case names, both here and in
 * engineKnowsAsHtml.
 */
#include "preview/core/previewrules.h"

#include "foundation/filetypes.h"

#include <QFileInfo>
#include <QStringList>

namespace previewrules {

bool isPreviewable(const QString &path) {
    // XHTML is accepted here beside whatever filetypes::isHtml covers, so a ".xhtml" document is
    // previewed even when isHtml leaves it out.
    return filetypes::isHtml(path) || filetypes::extensionOf(path) == QLatin1String("XHTML");
}

bool engineKnowsAsHtml(const QString &path) {
    // Built once on first call; it is the subset of extensions the engine recognises by itself.
    static const QStringList known = {QStringLiteral("HTML"), QStringLiteral("HTM"),
                                      QStringLiteral("SHTML"), QStringLiteral("XHTML")};
    return known.contains(filetypes::extensionOf(path));
}

QString previewCopyPath(const QString &path) {
    const QFileInfo info(path);
    // For example "/site/index.html" gives "/site/temp_index.html", so the copy shares the
    // document's folder and its relative links.
    return info.absolutePath() + QStringLiteral("/temp_") + info.fileName();
}

QString unavailablePage(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: "/x/page.txt" gives "txt", "/a.b/readme" gives no
    // extension, and "/x/file." gives an empty one.
    const QString extension = dot > slash ? path.mid(dot + 1) : QString();
    return QStringLiteral(
               "<html><head><title>Просмотр недоступен</title></head>"
               "<body style=\"background:#889094;\"><div style=\"text-align:center;\">"
               "<div style=\"width:320px;\"><div style=\"float:left;width:70px;"
               "text-align:center;font:21px Arial;border:1px solid #555;border-right:none;"
               "background:#666;padding:15px;color:#FFF;\">") +
           extension.toHtmlEscaped() +
           QStringLiteral(
               "</div><div style=\"float:left;width:250px;text-align:center;font:21px Arial;"
               "border:1px solid #004F9E;background:#3366AA;padding:15px;color:#FFF;\">"
               "Просмотр недоступен</div></div></div></body></html>");
}

bool mayNavigateTo(const QString &localPath) {
    // Navigation follows the same rule as previewing, so a page can open only what could itself be
    // previewed.
    return isPreviewable(localPath);
}

QByteArray screenshotFormat(const QString &path) {
    // The suffix follows the last dot and is upper-cased, so "shot.Jpg" gives JPEG and "a.tar.png"
    // gives PNG.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG"))
        return QByteArrayLiteral("JPEG");
    if (suffix == QLatin1String("PNG"))
        return QByteArrayLiteral("PNG");
    return QByteArrayLiteral("BMP");
}

QString screenshotPath(const QString &chosen) {
    // An empty name is returned unchanged; "shot" becomes "shot.jpg", matching the JPEG that
    // screenshotFormat then picks.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".jpg");
}

} // namespace previewrules
