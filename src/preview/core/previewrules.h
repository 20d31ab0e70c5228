#pragma once

#include <QString>

// What the preview does with a document, by its file name: whether it is shown, where its
// preview copy goes, the page shown for other files, which local files a previewed page may
// open, and how a screenshot is written.
namespace previewrules {

// HTML documents by any HTML extension, in any letter case (XHTML included).
bool isPreviewable(const QString &path);
// The browser engine takes the file for an HTML page by its extension (HTML, HTM, SHTML,
// XHTML); documents of the other HTML extensions are shown from their text.
bool engineKnowsAsHtml(const QString &path);
// "temp_" + the file name, in the document's folder.
QString previewCopyPath(const QString &path);
// The page shown for a document that is not HTML, naming its extension as written.
QString unavailablePage(const QString &path);
// A local file a previewed page may navigate to: the HTML extensions, any letter case.
bool mayNavigateTo(const QString &localPath);

// The image format a screenshot is written in, from its name's extension: "JPEG" for JPG
// and JPEG, "PNG", or "BMP" for anything else.
QByteArray screenshotFormat(const QString &path);
// The name given in the save dialog, with ".jpg" added when it has no extension.
QString screenshotPath(const QString &chosen);

} // namespace previewrules
