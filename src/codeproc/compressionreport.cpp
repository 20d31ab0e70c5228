/*
 * Turns two lengths into the saving text. For example, 200 to 150 gives "   25.00", written with
 * the locale's decimal sign; a text that grew gives a negative saving.
 */
#include "codeproc/compressionreport.h"

#include <QLocale>

QString Compression::reportFor(qsizetype oldLength, qsizetype newLength) {
    if (oldLength <= 0)
        return QStringLiteral("---");
    const double saving = 100.0 - double(newLength) / double(oldLength) * 100.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(saving, 'f', 2).rightJustified(8, QLatin1Char(' '));
}
