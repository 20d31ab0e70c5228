#pragma once

#include "foundation/editorlook.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The general program settings, Program.ZKV, behind one table of keys with their kind and
// shipped value. Reading never fails: a missing key, a value the key's kind cannot use or a
// file that cannot be read gives the shipped value (the callers that must tell the user read
// inside beginRead()/endRead()). Nothing is kept between reads, so a value written by any
// other means is seen at once. Writing goes through the store, only when the stored text
// changes, and announces the key.
class ProgramSettings : public QObject {
    Q_OBJECT
public:
    enum class Kind { Flag, Number, Text, Colour };

    explicit ProgramSettings(QObject *parent = nullptr);

    // The program's one instance, made on first use.
    static ProgramSettings *instance();

    // ---- The table ----
    static QStringList keys();
    static bool isKnown(const QString &key);
    // Text for a key outside the table.
    static Kind kind(const QString &key);
    // The value the shipped file holds; empty for a key outside the table.
    static QString defaultValue(const QString &key);
    // The keys EditorLook is made of.
    static bool isEditorLookKey(const QString &key);

    // ---- Reading (each leaves Program.ZKV the store's current file) ----
    // Text-to-boolean rule on the trimmed value.
    bool flag(const QString &key) const;
    // A decimal integer within the key's range.
    int number(const QString &key) const;
    QString text(const QString &key) const;
    // A colour value an editor can show (see EditorLook::parseColour).
    quint32 colour(const QString &key) const;
    // *error gets the store's message when the file could not be read.
    EditorLook editorLook(QString *error = nullptr) const;

    // The getters up to endRead() take their values from one read of the file. False, with
    // the store's message in *error, when the file cannot be read; they then give the shipped
    // values.
    bool beginRead(QString *error = nullptr);
    void endRead();

    // ---- Writing (throws the store's JorvError when the file cannot be written) ----
    void setFlag(const QString &key, bool on);
    void setNumber(const QString &key, int value);
    void setText(const QString &key, const QString &value);
    // Written as "$" and eight hexadecimal digits.
    void setColour(const QString &key, quint32 colour);
    // Gone from the file, the key reads as its shipped value.
    void remove(const QString &key);

signals:
    void changed(const QString &key);
    // After changed() for any of the look's keys: the editors should take editorLook() again.
    void editorLookChanged();

private:
    std::optional<QString> stored(const QString &key) const;
    void announce(const QString &key);

    // Raw values of the table's keys while a read is open; a key that is missing has none.
    std::optional<QHash<QString, QString>> m_snapshot;
};
