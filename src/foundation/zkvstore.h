#pragma once

#include <QString>

#include <optional>

// The settings store: free operations over one process-wide current ZKV file. Every
// operation reads the file; every change rewrites it atomically. Errors (a file that cannot
// be opened, created or written, a value that is not an integer) throw JorvError.

namespace zkv {

// Path of a settings file for a name (with or without folder and extension).
QString filePath(const QString &name);
QString currentFile();

QString escape(const QString &text);
QString unescape(const QString &text);

void select(const QString &name);
bool exists(const QString &name);
bool read(const QString &key, QString &value);
QString read(const QString &key);
int readInt(const QString &key, int def);
// Every line break of the value (CR, LF or CR LF) is stored as CR LF and so reads back as
// CR LF.
void write(const QString &key, const QString &value);
// Puts the entry key → value on line index, replacing what was there, or appends it when
// index is count(); any other index does nothing. For files whose entries are addressed by
// their place, such as lists the user orders: an entry of the same key elsewhere stays.
void writeAt(int index, const QString &key, const QString &value);
bool hasKey(const QString &key);
int indexOf(const QString &key);
int indexOfValue(const QString &text);
void remove(const QString &key);
void removeAt(int index);
void move(int from, int to);
int count();
QString keyAt(int index);
QString valueAt(int index);
QString keys();
void reset(const QString &name, bool deleteFile);

void beginBulk();
bool bulkRead(const QString &key, QString &value);
QString bulkRead(const QString &key);
int bulkReadInt(const QString &key, int def);
void endBulk();

// Reads an integer setting; a missing key or a value that is not an integer gives def
// (the settings the program cannot do without fall back to their shipped defaults).
int readIntOr(const QString &key, int def);
int bulkReadIntOr(const QString &key, int def);

// The integer a stored value holds: decimal, blanks around it ignored, within the range of
// int; nothing for any other text.
std::optional<int> toInt(const QString &text);

} // namespace zkv
