#pragma once

#include <QString>
#include <QStringList>

// Selector texts as the style sheets hold them ('.menu', '.menu:hover', '#top', 'p') and the
// class names taken from them.
namespace classnames {

// The class name of a selector text: defined only for texts that begin with "."; the text
// after the last "." with everything from its first ":" on removed. Empty when there is none.
QString classNameOfSelector(const QString &selector);

// A plain class: begins with "." and its text after the last "." holds no ":".
bool isPlainClassSelector(const QString &selector);

// The class choice lists: of the selector texts, the plain classes, each without its first
// character (the dot), in the given order.
QStringList classChoices(const QStringList &selectors);

} // namespace classnames
