#pragma once

#include <QString>
#include <QUrl>

// Generated pages are served under a private address, so their relative pictures and style
// sheets need a <base> element naming the folder they belong to.
namespace basehref {

// The text with <base href="base"> put in front of everything but a leading doctype (which
// must stay first, or the page falls into quirks mode). A text that has a <base> of its own,
// or an empty base, is returned unchanged.
QString insert(const QString &html, const QUrl &base);

} // namespace basehref
