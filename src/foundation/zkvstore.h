#pragma once

#include <QString>

// The settings store: free operations over one process-wide current ZKV file. Every
// operation reads the file; every change rewrites it atomically. Errors (a file that cannot
// be opened, created or written, a value that is not an integer) throw JorvError.

// Path of a settings file for a name (with or without folder and extension).
QString ZkvPath(const QString &name);
QString ZkvCurrentFile();

QString ZkvEscape(const QString &text);
QString ZkvUnescape(const QString &text);

void ZkvSelect(const QString &name);
bool ZkvExists(const QString &name);
bool ZkvRead(const QString &key, QString &value);
QString ZkvRead(const QString &key);
int ZkvReadInt(const QString &key, int def);
void ZkvWrite(const QString &key, const QString &value);
bool ZkvHasKey(const QString &key);
int ZkvIndexOf(const QString &key);
int ZkvIndexOfValue(const QString &text);
void ZkvDelete(const QString &key);
void ZkvDeleteAt(int index);
void ZkvMove(int from, int to);
int ZkvCount();
QString ZkvKeyAt(int index);
QString ZkvValueAt(int index);
QString ZkvKeys();
void ZkvReset(const QString &name, bool deleteFile);

void ZkvBeginBulk();
bool ZkvBulkRead(const QString &key, QString &value);
QString ZkvBulkRead(const QString &key);
int ZkvBulkReadInt(const QString &key, int def);
void ZkvEndBulk();

// Reads an integer setting; a missing key or a value that is not an integer gives def
// (the settings the program cannot do without fall back to their shipped defaults).
int ZkvReadIntOr(const QString &key, int def);
int ZkvBulkReadIntOr(const QString &key, int def);
