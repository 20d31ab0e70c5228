#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The page the list window previews: the list markup in a body whose head carries the
// document's style sheets and its first style block, so a chosen class looks as in the page.
namespace listpreview {

// The document's folder as a base address; empty for a document without a path. Built with
// QUrl so folders with blanks, "#", "%" or Cyrillic resolve.
QUrl baseUrl(const QString &documentPath);

// Addresses of the style sheets among the document's references: remote ones as written,
// others resolved against the document's folder; root-relative ones ("/css/a.css") name no
// local file and are left out.
QStringList styleSheetAddresses(const QString &documentPath, const QStringList &references);

// From the first "<style" (any case) to the end of the next "</style" and its ">", unchanged;
// empty when there is none or it is not closed.
QString firstStyleBlock(const QString &documentText);

// The head: one link line per style sheet, then the style block.
QString head(const QStringList &styleSheets, const QString &styleBlock);

// The whole page.
QString page(const QUrl &base, const QString &head, const QString &markup);

} // namespace listpreview
