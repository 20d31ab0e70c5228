/*
 * Tests StyleHelp, which turns an ordered list of keys into groups of properties, each property
 * holding value, hint and note entries. A key with no leading mark starts a group, "-" starts a
 * property, "=" adds a value, "?" a hint and "!" a note. A value whose text is a placeholder key
 * becomes a placeholder with its own menu and tree captions. Each test's init points programfolder
 * at a fresh temporary directory, so load() finds no StyleHelp file until a test fills the
 * defaults or writes keys through zkv. Other tests check the shipped file's raw bytes and the
 * counts it parses to.
 */
#include "codeproc/stylehelp.h"
#include "foundation/cp1251.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestStyleHelp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void shippedFileBytes();
    void shippedReference();
    void shippedValuesAreCurrentCss();
    void kindsFromKeys_data();
    void kindsFromKeys();
    void placeholders_data();
    void placeholders();
    void missingFileIsEmptyAndNotCreated();
    void storedKeysAreUnescaped();

private:
    // Replaced in every init. The previous directory is removed when its QTemporaryDir is
    // destroyed, so no test sees another test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls init before every test function, so each test loads from an empty program folder.
void TestStyleHelp::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
}

void TestStyleHelp::shippedFileBytes() {
    // Reads the shipped file from the default data directory directly, not from the temporary
    // folder, so these checks are on the bytes as delivered.
    QFile file(QDir(programfolder::defaultDataDir()).filePath(u"StyleHelp.ZKV"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // No UTF-8 byte order mark may precede the first key.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    // Windows-1251: the Cyrillic group captions are single bytes.
    QVERIFY(bytes.contains(cp1251::encode(u"[Отображение]\r\n"_s)));
    // Splitting on '\n' after a final CRLF leaves one empty piece at the end. That piece is
    // checked and dropped, so 343 counts only the key lines.
    QList<QByteArray> lines = bytes.split('\n');
    QVERIFY(lines.last().isEmpty());
    lines.removeLast();
    QCOMPARE(lines.size(), 343);
    for (const QByteArray &line : std::as_const(lines)) {
        // Each piece still ends in '\r' because the split was on '\n' alone.
        QVERIFY2(line.endsWith("]\r"), line.constData());
        QVERIFY(line.startsWith('['));
        // Keys only: the value after the key is empty, and no raw bracket is inside.
        QCOMPARE(line.count('['), 1);
        QCOMPARE(line.count(']'), 1);
    }
}

void TestStyleHelp::shippedReference() {
    // fillDefaults must return an empty result before the shipped file is loaded from the
    // temporary folder.
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    QString error;
    const StyleHelp help = StyleHelp::load(&error);
    QVERIFY(error.isEmpty());

    QStringList captions;
    int properties = 0, values = 0, hints = 0, notes = 0;
    QSet<StyleHelp::Placeholder> placeholders;
    // Tallies every entry kind across all groups. It requires each group to have at least one
    // property and each property at least one value.
    for (const StyleHelp::Group &g : help.groups()) {
        captions << g.caption;
        QVERIFY2(!g.properties.empty(), qPrintable(g.caption));
        for (const StyleHelp::Property &p : g.properties) {
            ++properties;
            bool hasValue = false;
            for (const StyleHelp::Entry &e : p.entries) {
                switch (e.kind) {
                case StyleHelp::Entry::Kind::Value:
                    ++values;
                    hasValue = true;
                    if (e.placeholder != StyleHelp::Placeholder::None)
                        placeholders.insert(e.placeholder);
                    break;
                case StyleHelp::Entry::Kind::Hint:
                    ++hints;
                    break;
                case StyleHelp::Entry::Kind::Note:
                    ++notes;
                    break;
                }
            }
            QVERIFY2(hasValue, qPrintable(p.name));
        }
    }
    // The captions must appear in file order.
    QCOMPARE(captions,
             (QStringList{u"Отображение"_s, u"Расположение"_s, u"Текст и шрифт"_s, u"Фон"_s,
                          u"Границы и рамки"_s, u"Полосы прокрутки"_s, u"Списки"_s}));
    QCOMPARE(properties, 80);
    QCOMPARE(values, 248);
    QCOMPARE(hints, 3);
    QCOMPARE(notes, 5);
    // The shipped values must use seven distinct placeholders, the same number of non-None kinds
    // listed in placeholders_data.
    QCOMPARE(placeholders.size(), 7);

    const StyleHelp::Group &display = help.groups().front();
    QStringList names;
    for (const StyleHelp::Property &p : display.properties)
        names << p.name;
    QCOMPARE(names.mid(0, 5),
             (QStringList{u"display"_s, u"visibility"_s, u"opacity"_s, u"filter"_s, u"cursor"_s}));
    QStringList first;
    for (const StyleHelp::Entry &e : display.properties.front().entries)
        first << e.text;
    QCOMPARE(first.mid(0, 3), (QStringList{u"inline"_s, u"block"_s, u"none"_s}));
    QVERIFY(first.contains(u"flex"_s));
    QVERIFY(first.contains(u"grid"_s));
    // Indices follow key order. The property right after the first group caption is key 1, and its
    // first value is key 2.
    QCOMPARE(display.properties.front().keyIndex, 1);
    QCOMPARE(display.properties.front().entries.front().keyIndex, 2);

    // The note of opacity is its last entry, so the menu's separator closes the property.
    const StyleHelp::Property *opacity = help.property(u"opacity"_s);
    QVERIFY(opacity);
    QCOMPARE(opacity->entries.back().kind, StyleHelp::Entry::Kind::Note);
}

// Checks that each shipped property name is a single lower-case identifier made of letters and
// hyphens. Each value must be one non-empty token with no ';' or ':'.
void TestStyleHelp::shippedValuesAreCurrentCss() {
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    const StyleHelp help = StyleHelp::load();
    QSet<QString> names;
    for (const StyleHelp::Group &g : help.groups())
        for (const StyleHelp::Property &p : g.properties) {
            // Property names are lower-case CSS identifiers, each listed once.
            QVERIFY2(!names.contains(p.name), qPrintable(p.name));
            names.insert(p.name);
            for (const QChar c : p.name)
                QVERIFY2(c == u'-' || (c >= u'a' && c <= u'z'), qPrintable(p.name));
            for (const StyleHelp::Entry &e : p.entries)
                if (e.kind == StyleHelp::Entry::Kind::Value)
                    QVERIFY2(!e.text.isEmpty() && !e.text.contains(u';') && !e.text.contains(u':'),
                             qPrintable(p.name + u" "_s + e.text));
        }
    // These properties must all be offered.
    for (const QString &p :
         {u"display"_s, u"position"_s, u"justify-content"_s, u"gap"_s, u"scrollbar-width"_s,
          u"scrollbar-color"_s, u"list-style-type"_s, u"border-radius"_s, u"box-sizing"_s})
        QVERIFY2(names.contains(p), qPrintable(p));
    // Properties of one browser only are not offered.
    for (const QString &p : names)
        QVERIFY2(!p.startsWith(u"scrollbar-face") && !p.startsWith(u"-"), qPrintable(p));
}

// Each row lists keys in order, and the shape shows how fromKeys groups them.
void TestStyleHelp::kindsFromKeys_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shape");

    // shape: group{property[entries]} with v value, h hint, n note, * placeholder
    QTest::newRow("all kinds") << QStringList{u"G"_s,  u"-p"_s, u"=a"_s,
                                              u"?i"_s, u"!n"_s, u"=numeric"_s}
                               << u"G{p[v h n *]}"_s;
    // Null keys are skipped and do not end the current group or property.
    QTest::newRow("empty keys skipped")
        << QStringList{QString(), u"G"_s, QString(), u"-p"_s, QString(), u"=a"_s} << u"G{p[v]}"_s;
    // A property that comes before any group is dropped, together with its value.
    QTest::newRow("property before any group")
        << QStringList{u"-lost"_s, u"=x"_s, u"G"_s, u"-p"_s} << u"G{p[]}"_s;
    // After the switch to group H, "=x" has no property of H to join and is dropped. Because of
    // this, p keeps no entries.
    QTest::newRow("value before property of the group")
        << QStringList{u"G"_s, u"-p"_s, u"H"_s, u"=x"_s, u"-q"_s, u"=y"_s} << u"G{p[]} H{q[v]}"_s;
    // Any unmarked key, even "#x", becomes a group caption, here one with no properties. "=url" is
    // a placeholder key.
    QTest::newRow("group captions of any text")
        << QStringList{u"Фон"_s, u"-background"_s, u"=url"_s, u"#x"_s}
        << u"Фон{background[*]} #x{}"_s;
    // A lone "-" gives a property with an empty name. A lone "=" gives a plain value with empty
    // text, and a lone "?" gives a hint.
    QTest::newRow("lone marks") << QStringList{u"G"_s, u"-"_s, u"="_s, u"?"_s} << u"G{[v h]}"_s;
}

void TestStyleHelp::kindsFromKeys() {
    QFETCH(QStringList, keys);
    QFETCH(QString, shape);
    // fromKeys parses the list in memory without touching the program folder.
    const StyleHelp help = StyleHelp::fromKeys(keys);
    QStringList groups;
    for (const StyleHelp::Group &g : help.groups()) {
        QStringList props;
        for (const StyleHelp::Property &p : g.properties) {
            QStringList entries;
            for (const StyleHelp::Entry &e : p.entries) {
                if (e.kind == StyleHelp::Entry::Kind::Hint)
                    entries << u"h"_s;
                else if (e.kind == StyleHelp::Entry::Kind::Note)
                    entries << u"n"_s;
                else
                    entries << (e.placeholder == StyleHelp::Placeholder::None ? u"v"_s : u"*"_s);
            }
            // Writes each property as name[entries] and each group as caption{properties}, joined
            // by spaces, so the whole parse is compared as one string.
            props << p.name + u"["_s + entries.join(u' ') + u"]"_s;
        }
        groups << g.caption + u"{"_s + props.join(u' ') + u"}"_s;
    }
    QCOMPARE(groups.join(u' '), shape);
}

// Placeholder keys match only exactly, including case. A caption text is not itself a key. Multi
// and String have no tree caption.
void TestStyleHelp::placeholders_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("placeholder");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("tree");
    using P = StyleHelp::Placeholder;
    QTest::newRow("multi") << u"multi"_s << int(P::Multi) << u"множество_параметров"_s << QString();
    QTest::newRow("string") << u"string"_s << int(P::String) << u"текстовое_значение"_s
                            << QString();
    QTest::newRow("numeric") << u"numeric"_s << int(P::Numeric) << u"численное_значение"_s
                             << u"...ввести_число"_s;
    QTest::newRow("color") << u"color"_s << int(P::Color) << u"выбор_цвета"_s
                           << u"...выбрать_цвет"_s;
    QTest::newRow("font") << u"font"_s << int(P::Font) << u"выбор_шрифта"_s
                          << u"...выбрать_шрифт"_s;
    QTest::newRow("border") << u"border"_s << int(P::Border) << u"выбор_рамок"_s
                            << u"...выбрать_рамки"_s;
    QTest::newRow("url") << u"url"_s << int(P::Url) << u"выбор_пути"_s << u"...выбрать_путь"_s;
    QTest::newRow("literal") << u"block"_s << int(P::None) << QString() << QString();
    QTest::newRow("case matters") << u"Numeric"_s << int(P::None) << QString() << QString();
    QTest::newRow("caption is not a key")
        << u"выбор_цвета"_s << int(P::None) << QString() << QString();
}

void TestStyleHelp::placeholders() {
    QFETCH(QString, key);
    QFETCH(int, placeholder);
    QFETCH(QString, menu);
    QFETCH(QString, tree);
    const auto p = StyleHelp::placeholderOf(key);
    QCOMPARE(int(p), placeholder);
    QCOMPARE(StyleHelp::menuCaption(p), menu);
    QCOMPARE(StyleHelp::treeCaption(p), tree);
    // Parses the key as the only value of one property, to check the entry form of menuCaption as
    // well.
    const StyleHelp help = StyleHelp::fromKeys({u"G"_s, u"-p"_s, u"="_s + key});
    const StyleHelp::Entry &entry = help.groups().front().properties.front().entries.front();
    // The menu shows the placeholder's caption, or the literal value.
    QCOMPARE(StyleHelp::menuCaption(entry), menu.isEmpty() ? key : menu);
}

// A missing file gives empty help, no error and no new file. A zero-length file also loads as
// empty.
void TestStyleHelp::missingFileIsEmptyAndNotCreated() {
    QString error;
    const StyleHelp help = StyleHelp::load(&error);
    QVERIFY(help.isEmpty());
    QVERIFY(error.isEmpty());
    QVERIFY(!QFile::exists(m_dir->filePath(u"StyleHelp.ZKV"_s)));

    QFile empty(m_dir->filePath(u"StyleHelp.ZKV"_s));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(StyleHelp::load().isEmpty());
}

// Writes keys straight into the StyleHelp store with empty values. The brackets in "=[a] b" cannot
// appear raw on a "[key]" line, yet load must return the text exactly as written.
void TestStyleHelp::storedKeysAreUnescaped() {
    zkv::select(u"StyleHelp"_s);
    zkv::write(u"Сетка"_s, QString());
    zkv::write(u"-grid-template-areas"_s, QString());
    zkv::write(u"=[a] b"_s, QString());
    const StyleHelp help = StyleHelp::load();
    // The Cyrillic caption key opens the single group.
    QCOMPARE(help.groups().size(), size_t(1));
    QCOMPARE(help.groups().front().properties.front().entries.front().text, u"[a] b"_s);
}

QTEST_GUILESS_MAIN(TestStyleHelp)
#include "tst_stylehelp.moc"
