#pragma once

#include <QString>

// Document types by file name extension (letter case ignored). A document's highlighter,
// its checker rules and which tools apply all follow from these.
namespace filetypes {

// The extension in upper case, without the dot; empty when the name has none.
QString extensionOf(const QString &path);
bool isHtml(const QString &path);
bool isPhp(const QString &path);
bool isCss(const QString &path);
bool isJs(const QString &path);
bool isXml(const QString &path);
bool hasNoExtension(const QString &path);

} // namespace filetypes
