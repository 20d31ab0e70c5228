/*
 * Derives class names from selector texts by taking what follows the last dot. A pseudo-class
 * after a colon is either cut off or keeps the selector out of the choice lists.
 */
#include "codeproc/classnames.h"

namespace classnames {

namespace {

// With no dot, lastIndexOf gives -1 and the whole text is returned.
QString afterLastDot(const QString &selector) {
    return selector.mid(selector.lastIndexOf(QLatin1Char('.')) + 1);
}

} // namespace

// For ".a.b:hover" the name is "b"; for "p.a" it is empty.
QString classNameOfSelector(const QString &selector) {
    if (!selector.startsWith(QLatin1Char('.')))
        return QString();
    const QString name = afterLastDot(selector);
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.left(colon);
}

bool isPlainClassSelector(const QString &selector) {
    return selector.startsWith(QLatin1Char('.')) &&
           !afterLastDot(selector).contains(QLatin1Char(':'));
}

QStringList classChoices(const QStringList &selectors) {
    QStringList choices;
    for (const QString &s : selectors)
        if (isPlainClassSelector(s))
            choices << s.mid(1);
    return choices;
}

} // namespace classnames
