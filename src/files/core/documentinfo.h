#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// The rows of the document properties window, computed without a window.
namespace documentinfo {

// "Формат документа": the kind of document the extension (any case) names.
QString formatCaption(const QString &path);

// "Размер": the length in kilobytes with up to two decimals (the locale's separator, trailing
// zeros dropped) and the length in characters, a line break counting two.
QString sizeText(qsizetype length, const QLocale &locale = QLocale::system());

// "Строк": lines as the file has them; a final line break ends the last line and starts none.
int lineCount(QStringView text);

// "URL просмотра": the assigned address as stored (blanks written "%20", backslashes "/"), or
// the file address of the preview's copy "temp_" + name beside the document.
QString previewAddress(const QString &documentPath, const QString &assigned);

// Bytes of those files that exist as plain files; folders, devices and pipes count nothing,
// and no file is read.
qint64 resourceBytes(const QStringList &files);

// The export row of a page ("Экспорт в \"Сжатый HTML\"", HTML and HTM only) or a style sheet
// ("Экспорт в \"Сжатый CSS\""): its key, empty for any other document, and its value, the
// saving the export's compressor reports for the text.
QString exportRowKey(const QString &path);
QString exportRowValue(const QString &path, QStringView text);

// "Вес ресурсов".
QString resourceWeightText(qint64 bytes);

// "Загрузка через 56K модем": whole seconds at 4800 bytes a second, the page alone and with
// its resources (two separate divisions).
QString modemTimeText(qint64 pageLength, qint64 resourceBytes);

} // namespace documentinfo
