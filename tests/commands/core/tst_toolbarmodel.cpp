// The toolbar definition: the shipped Interface.ZKV decoded, the encodings of actions and
// hotkeys, the virtual-key table, and the file operations that keep file and model in step.
#include "commands/core/hotkey.h"
#include "commands/core/toolbarmodel.h"
#include "commands/core/virtualkeys.h"
#include "foundation/cp1251.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A file that cannot be opened returns a marker text instead of empty bytes, so a comparison with
// real content fails rather than matching an empty file.
QByteArray readRaw(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces the whole file with text encoded as Windows-1251; a failed QVERIFY returns from this
// helper only, though the test is still marked failed.
void writeText(const QString &path, const QString &text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cp1251::encode(text));
}

// Gives each entry in its list form, where a separator is its id with a leading minus, such as
// -80.
QStringList entryTexts(const QList<ToolbarModel::Entry> &entries) {
    QStringList texts;
    for (const ToolbarModel::Entry &entry : entries)
        texts << ToolbarModel::entryText(entry);
    return texts;
}

// What the model holds, in the file's own list form, for comparing with a fresh load.
QStringList snapshot(const ToolbarModel &model) {
    // Each tab becomes caption=entries, the quick panel bar=entries and each item
    // number:entry:caption:lines, so two models compare equal only when order, ids, captions and
    // action lines all agree.
    QStringList lines;
    for (const ToolbarModel::Tab &tab : model.tabs())
        lines << tab.caption + QLatin1Char('=') + entryTexts(tab.entries).join(QLatin1Char('|'));
    lines << QStringLiteral("bar=") + entryTexts(model.quickPanel()).join(QLatin1Char('|'));
    for (const ToolbarModel::Item &item : model.items())
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(item.number)
                     .arg(ToolbarModel::entryText({item.id, item.separator}))
                     .arg(item.button.caption, item.lines.join(QLatin1Char(';')));
    return lines;
}

const QString kTabs = QStringLiteral("Вкладки");

} // namespace

// Every test works on its own copy of the default files; the edit tests then reload the file to
// check that model and file agree.
class TestToolbarModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultFileHeader();
    void defaultTabs_data();
    void defaultTabs();
    void defaultButtons_data();
    void defaultButtons();
    void defaultRunTimeLists();
    void defaultFileBytes();

    void decodeAction_data();
    void decodeAction();
    void encodeAction_data();
    void encodeAction();

    void wholeCommandNames_data();
    void wholeCommandNames();

    void missingFileGivesEmptyToolbar();
    void missingKeys();

    void deleteMove_data();
    void deleteMove();
    void deleteUnknownIdChangesNothing();
    void findLocation_data();
    void findLocation();
    void buttonInfoAndSave();
    void handWrittenEntriesCanBeEdited();

    void hotkeyParse_data();
    void hotkeyParse();
    void virtualKeyFromEvent_data();
    void virtualKeyFromEvent();
    void virtualKeyTableIsConsistent();

private:
    // Path of the toolbar file inside the current test's temporary folder.
    QString file() const { return m_dir->filePath(QStringLiteral("Interface.ZKV")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before every test: a fresh temporary folder becomes the program folder and is filled with
// the default files, so each test starts from the shipped Interface.ZKV and may rewrite it;
// fillDefaults must return an empty list here.
void TestToolbarModel::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    QVERIFY(QFile::exists(file()));
}

// Deleting the folder removes whatever the test wrote before the next init makes a new one.
void TestToolbarModel::cleanup() {
    m_dir.reset();
}

// Version and last id come from the [Версия] and [ID] lines at the head of the file, as the byte
// check below shows.
void TestToolbarModel::defaultFileHeader() {
    ToolbarModel model;
    model.load();
    QCOMPARE(model.version(), QStringLiteral("4.4"));
    QCOMPARE(model.lastId(), 143);
    QStringList captions;
    for (const ToolbarModel::Tab &tab : model.tabs())
        captions << tab.caption;
    QCOMPARE(captions,
             QStringList({"Структура", "Код", "Текст", "Ссылка", "Таблица", "Форма", "Мультимедиа",
                          "Стиль", "JavaScript", "Отладка", "Публикация"}));
    QCOMPARE(entryTexts(model.quickPanel()).join(QLatin1Char('|')),
             QStringLiteral("78|79|-80|87|88|-86|85|81|82|83|84|-89|90|91|-92|104|97|98|99|106|-"
                            "100|105"));
}

// Each row names a tab by index, or -1 for the quick panel, with its entries in list form and how
// many buttons and separators the items tagged with that index hold; for Структура,
// 1|2|-35|3|-36|4 gives four buttons and two separators.
void TestToolbarModel::defaultTabs_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("separators");
    QTest::newRow("Структура") << 0 << "1|2|-35|3|-36|4" << 4 << 2;
    QTest::newRow("Код") << 1 << "118" << 1 << 0;
    QTest::newRow("Текст") << 2
                           << "7|8|9|-13|11|-15|16|17|18|19|20|-21|101|-24|22|23|-29|25|26|27|28|-"
                              "33|30|31|32|-102|34"
                           << 20 << 7;
    QTest::newRow("Ссылка") << 3 << "37|127|46" << 3 << 0;
    QTest::newRow("Таблица") << 4 << "38|45|42|43|44" << 5 << 0;
    QTest::newRow("Форма") << 5 << "50|52|55|56|57|58|59|60|61|62|63|64" << 12 << 0;
    QTest::newRow("Мультимедиа") << 6 << "65|66|67" << 3 << 0;
    QTest::newRow("Стиль") << 7 << "70|71|73|120|74|-69|68|-108|107" << 7 << 2;
    QTest::newRow("JavaScript") << 8 << "75|76|77" << 3 << 0;
    QTest::newRow("Отладка") << 9 << "93|95" << 2 << 0;
    QTest::newRow("Публикация") << 10 << "111|-112|96|143" << 3 << 1;
    QTest::newRow("quick panel") << -1
                                 << "78|79|-80|87|88|-86|85|81|82|83|84|-89|90|91|-92|104|97|98|"
                                    "99|106|-100|105"
                                 << 17 << 5;
}

// Counts come from items(), not from the entry list, so they also check that every entry became
// one item tagged with its tab.
void TestToolbarModel::defaultTabs() {
    QFETCH(int, tab);
    QFETCH(QString, entries);
    QFETCH(int, buttons);
    QFETCH(int, separators);
    ToolbarModel model;
    model.load();
    const QList<ToolbarModel::Entry> list =
        tab >= 0 ? model.tabs().at(tab).entries : model.quickPanel();
    QCOMPARE(entryTexts(list).join(QLatin1Char('|')), entries);
    int b = 0;
    int s = 0;
    for (const ToolbarModel::Item &item : model.items()) {
        if (item.tab != tab)
            continue;
        (item.separator ? s : b)++;
        // Every button on the default lists must have its definition key in the file.
        if (!item.separator)
            QVERIFY2(item.button.defined, qPrintable(QString::number(item.id)));
    }
    QCOMPARE(b, buttons);
    QCOMPARE(s, separators);
}

// fields counts the bar-separated parts of the stored value: 4 when there is no hotkey field, 5
// when it is there, even empty, as for 82 and 106.
void TestToolbarModel::defaultButtons_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("fields"); // in the stored value: 4 (no hotkey field) or 5
    QTest::addColumn<QString>("hotkey");
    QTest::newRow("1") << 1 << "Страница"
                       << "Новая страница"
                       << "76"
                       << "doc_create_page" << 4 << "";
    QTest::newRow("4 icon only") << 4 << ""
                                 << "Комментарий"
                                 << "17"
                                 << "tools_comment" << 4 << "";
    // After decoding, the action holds brackets and a bar, which the file stores as escapes.
    QTest::newRow("42 brackets and bar") << 42 << "TH"
                                         << ""
                                         << "122"
                                         << "code_code <th>[/][-]|[/][-]</th>" << 4 << "";
    QTest::newRow("46 quotes") << 46 << "A"
                               << "Тег ссылки"
                               << "122"
                               << "code_code <a href=\"\">|</a>" << 4 << "";
    QTest::newRow("62 Cyrillic argument")
        << 62 << ""
        << "Отправить (подтвердить)"
        << "102"
        << "code_insert <input type=\"submit\" name=\"\" value=\"Отправить\"[/>]" << 4 << "";
    QTest::newRow("74 quoted caption") << 74 << "style=\"\""
                                       << "Вставка style=\"\" и вызов автоподстрочника"
                                       << "48"
                                       << "code_style_params" << 4 << "";
    QTest::newRow("82 empty hotkey field")
        << 82 << ""
        << "Переносить строки (не давать коду уходить за правую рамку)"
        << "79"
        << "m_wrap" << 5 << "";
    QTest::newRow("106 empty hotkey field") << 106 << ""
                                            << "Зачеркнутый"
                                            << "27"
                                            << "code_strike" << 5 << "";
    QTest::newRow("127") << 127 << ""
                         << "Преобразовать текст вида \"http://...\" в ссылку"
                         << "151"
                         << "code_links" << 5 << "";
    QTest::newRow("143 hotkey") << 143 << "Вариант текста"
                                << "Вставить вариант размножаемого текста"
                                << "153"
                                << "ftools_textversion" << 5 << "4084";
}

void TestToolbarModel::defaultButtons() {
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, image);
    QFETCH(QString, action);
    QFETCH(int, fields);
    QFETCH(QString, hotkey);
    ToolbarModel model;
    model.load();
    const ToolbarModel::Button button = model.button(id);
    QVERIFY(button.defined);
    QCOMPARE(button.caption, caption);
    QCOMPARE(button.hint, hint);
    QCOMPARE(button.image, image);
    QCOMPARE(ToolbarModel::decodeAction(button.action), action);
    QCOMPARE(button.hotkey, hotkey);
    // The store is selected by name before the raw value of the button's key is read.
    zkv::select(QStringLiteral("Interface"));
    // A "|" inside an action is stored encoded: the value splits into the fields alone.
    QCOMPARE(zkv::read(QString::number(id)).split(QLatin1Char('|')).size(), fields);
}

// items() lists the tab entries in tab order and then the quick panel: 63 buttons and 12
// separators on the tabs plus 17 and 5 on the panel give 97.
void TestToolbarModel::defaultRunTimeLists() {
    ToolbarModel model;
    model.load();
    QCOMPARE(model.items().size(), 97);
    const QStringList actions = model.actionList();
    QCOMPARE(actions.size(), 97);
    for (const ToolbarModel::Item &item : model.items()) {
        // An item's number equals its index in items(), computed here from its address.
        QCOMPARE(item.number, int(&item - model.items().data()));
        // actionList holds one string per item, empty exactly for separators.
        QCOMPARE(actions[item.number].isEmpty(), item.separator);
    }
    // Ids on the tabs first, then the quick panel; 143 is the 75th entry.
    QCOMPARE(model.item(74)->id, 143);
    QCOMPARE(actions[74], QStringLiteral("ftools_textversion"));
    QCOMPARE(model.item(75)->id, 78);
    QCOMPARE(model.item(75)->tab, -1);
    // Only 143 has a hotkey field with text in it.
    QCOMPARE(model.hotkeyList(), QStringList{QStringLiteral("408474")});
    // 4084 is modifier digit 4 with key 84, that is 0x54, which finds item 74; the same key with
    // digit 1 finds no item.
    QCOMPARE(model.numberForHotkey(Hotkey{4, 0x54}), 74);
    QCOMPARE(model.numberForHotkey(Hotkey{1, 0x54}), -1);
    const ToolbarModel::Item *th = nullptr;
    for (const ToolbarModel::Item &item : model.items())
        if (item.id == 42)
            th = &item;
    QVERIFY(th);
    // In actionList the bar stays escaped as #vrtdlm, while lines holds the decoded text and
    // commands only the first word of each line.
    QCOMPARE(actions[th->number], QStringLiteral("code_code <th>[/][-]#vrtdlm[/][-]</th>"));
    QCOMPARE(th->lines, QStringList{QStringLiteral("code_code <th>[/][-]|[/][-]</th>")});
    QCOMPARE(th->commands, QStringList{QStringLiteral("code_code")});
}

// The file itself: Windows-1251, CR LF, the store's escapes.
void TestToolbarModel::defaultFileBytes() {
    // The file starts with the version and last id lines and has no UTF-8 byte order mark.
    const QByteArray bytes = readRaw(file());
    QVERIFY(bytes.startsWith(cp1251::encode(QStringLiteral("[Версия]4.4\r\n[ID]143\r\n"))));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // Equal counts of CR LF pairs and LF bytes show that no bare line feed is left.
    QCOMPARE(bytes.count("\r\n"), bytes.count("\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    // List values end with a trailing bar, such as 75|76|77|.
    QVERIFY(bytes.contains(cp1251::encode(QStringLiteral("[Вкладки_JAVASCRIPT]75|76|77|\r\n"))));
    // Brackets and the bar inside an action are written as named escapes, so the stored value
    // still splits into exactly four fields.
    QVERIFY(bytes.contains("[44]TD||122|code_code <td>#lftsqrbrckt/#rghtsqrbrckt#lftsqrbrckt-"
                           "#rghtsqrbrckt#vrtdlm#lftsqrbrckt/#rghtsqrbrckt#lftsqrbrckt-"
                           "#rghtsqrbrckt</td>\r\n"));
    QVERIFY(bytes.contains(
        cp1251::encode(QStringLiteral("[143]Вариант текста|Вставить вариант размножаемого "
                                      "текста|153|ftools_textversion|4084\r\n"))));
    // Button 78 has four fields and 82 five with an empty last one; both forms occur in the
    // shipped file and must load.
    QVERIFY(bytes.contains(cp1251::encode(QStringLiteral("[78]|Сохранить|57|doc_save\r\n"))));
    QVERIFY(bytes.contains(cp1251::encode(QStringLiteral(
        "[82]|Переносить строки (не давать коду уходить за правую рамку)|79|m_wrap|\r\n"))));
    // Every listed button has its key; 80 button keys, 17 separators.
    ToolbarModel model;
    model.load();
    // 80 buttons plus 17 separators make up the 97 items.
    int buttons = 0;
    for (const ToolbarModel::Item &item : model.items())
        buttons += item.separator ? 0 : 1;
    QCOMPARE(buttons, 80);
    QCOMPARE(model.items().size() - buttons, 17);
}

// #nxtln becomes CR LF and #vrtdlm a bar after trimming, and actionLines splits the result into
// lines, dropping the empty ones.
void TestToolbarModel::decodeAction_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one command") << "doc_save"
                                 << "doc_save" << QStringList{"doc_save"};
    QTest::newRow("two lines, trimmed")
        << "  code_bold#nxtlncode_italic \t"
        << "code_bold\r\ncode_italic" << QStringList{"code_bold", "code_italic"};
    QTest::newRow("bar") << "code_code <b>#vrtdlm</b>"
                         << "code_code <b>|</b>" << QStringList{"code_code <b>|</b>"};
    QTest::newRow("empty lines left out") << "a#nxtln#nxtlnb"
                                          << "a\r\n\r\nb" << QStringList{"a", "b"};
    // Empty text decodes to empty text and gives no lines.
    QTest::newRow("empty") << ""
                           << "" << QStringList{};
}

void TestToolbarModel::decodeAction() {
    QFETCH(QString, stored);
    QFETCH(QString, decoded);
    QFETCH(QStringList, lines);
    QCOMPARE(ToolbarModel::decodeAction(stored), decoded);
    QCOMPARE(ToolbarModel::actionLines(decoded), lines);
}

// Both CR LF and a bare LF become #nxtln, a bar becomes #vrtdlm, and blanks and line breaks around
// the text are trimmed away.
void TestToolbarModel::encodeAction_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("CR LF") << "code_bold\r\ncode_italic"
                           << "code_bold#nxtlncode_italic";
    QTest::newRow("LF") << "a\nb"
                        << "a#nxtlnb";
    QTest::newRow("trimmed, bar") << "\r\n code_code <td>|</td>\r\n"
                                  << "code_code <td>#vrtdlm</td>";
}

// Decoding the stored form must give the trimmed input with every line break as CR LF, so the
// round trip holds up to that normalising.
void TestToolbarModel::encodeAction() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(ToolbarModel::encodeAction(text), stored);
    QCOMPARE(ToolbarModel::decodeAction(stored),
             text.trimmed()
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                 .replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// A state change for a command reaches the buttons that run exactly that command on a line,
// not those whose command merely starts with the same letters.
void TestToolbarModel::wholeCommandNames_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("ids");
    // Button 3 runs doc_save on its third line, so it matches along with button 1, while
    // doc_saveas matches only button 2.
    QTest::newRow("doc_save") << "doc_save" << QList<int>{1, 3};
    QTest::newRow("doc_saveas") << "doc_saveas" << QList<int>{2};
    QTest::newRow("second line") << "code_italic" << QList<int>{3};
    QTest::newRow("with argument") << "code_code" << QList<int>{4};
    // tag_p appears only as an argument of code_code, so no button runs it as a command.
    QTest::newRow("name inside an argument") << "tag_p" << QList<int>{};
    QTest::newRow("prefix") << "doc" << QList<int>{};
    // The separator -9 has no key and no command, and an empty name matches nothing.
    QTest::newRow("separator has none") << "" << QList<int>{};
}

void TestToolbarModel::wholeCommandNames() {
    QFETCH(QString, command);
    QFETCH(QList<int>, ids);
    // Replaces the shipped file with a small one: one tab holding four buttons and a separator 9
    // that has no definition key.
    writeText(file(), QStringLiteral("[Вкладки]A|\r\n[Вкладки_A]1|2|-9|3|4|\r\n"
                                     "[1]|||doc_save\r\n"
                                     "[2]|||doc_saveas\r\n"
                                     "[3]|||code_bold#nxtlncode_italic#nxtlndoc_save\r\n"
                                     "[4]|||code_code tag_p\r\n"));
    ToolbarModel model;
    model.load();
    QList<int> found;
    // Item numbers are turned back into ids so the table can list ids.
    for (const int number : model.numbersWithCommand(command))
        found << model.item(number)->id;
    QCOMPARE(found, ids);
}

// With the file removed, loading gives an empty model, and both editing and locating report
// failure.
void TestToolbarModel::missingFileGivesEmptyToolbar() {
    QVERIFY(QFile::remove(file()));
    ToolbarModel model;
    model.load();
    QVERIFY(model.tabs().isEmpty());
    QVERIFY(model.quickPanel().isEmpty());
    QVERIFY(model.items().isEmpty());
    QVERIFY(!model.deleteMove(17, -1));
    QVERIFY(!model.findLocation(17).found());
    // Reading did not create the file.
    QVERIFY(!QFile::exists(file()));
}

void TestToolbarModel::missingKeys() {
    // Blanks around captions are trimmed and empty list parts dropped, so two tabs remain; tab B
    // has no entries key of its own.
    writeText(file(), QStringLiteral("[Вкладки] A | B ||\r\n[Вкладки_A]5|x|-|0|-6|\r\n"));
    ToolbarModel model;
    model.load();
    QCOMPARE(model.tabs().size(), 2);
    QCOMPARE(model.tabs()[0].caption, QStringLiteral("A"));
    // Entries that are no ids are left out; the missing key of 5 gives an empty button.
    QCOMPARE(entryTexts(model.tabs()[0].entries), QStringList({"5", "-6"}));
    // A tab whose entries key is absent loads with no entries.
    QVERIFY(model.tabs()[1].entries.isEmpty());
    QVERIFY(model.quickPanel().isEmpty());
    QCOMPARE(model.items().size(), 2);
    QVERIFY(!model.item(0)->button.defined);
    QVERIFY(model.item(0)->lines.isEmpty());
    // Without the header lines the version is empty and the last id is 0.
    QCOMPARE(model.version(), QString());
    QCOMPARE(model.lastId(), 0);
}

// direction -1 deletes the entry, 0 moves it one place left and 1 one place right; key names the
// list that is rewritten and list its expected value, trailing bar included.
void TestToolbarModel::deleteMove_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("keyKept");
    const QString text = QStringLiteral("Вкладки_ТЕКСТ");
    const QString bar = QStringLiteral("БыстраяПанель");
    QTest::newRow("delete button") << 17 << -1 << text
                                   << "7|8|9|-13|11|-15|16|18|19|20|-21|101|-24|22|23|-29|25|26|"
                                      "27|28|-33|30|31|32|-102|34|"
                                   << false;
    // A separator has no definition key, so deleting it leaves the key count as it was, while
    // deleting a button also removes the button's own key.
    QTest::newRow("delete separator") << 13 << -1 << text
                                      << "7|8|9|11|-15|16|17|18|19|20|-21|101|-24|22|23|-29|25|"
                                         "26|27|28|-33|30|31|32|-102|34|"
                                      << true;
    // Moving the first entry left, or the last one right, leaves the list unchanged yet still
    // reports success.
    QTest::newRow("move first left") << 7 << 0 << text
                                     << "7|8|9|-13|11|-15|16|17|18|19|20|-21|101|-24|22|23|-29|"
                                        "25|26|27|28|-33|30|31|32|-102|34|"
                                     << true;
    QTest::newRow("move first right") << 7 << 1 << text
                                      << "8|7|9|-13|11|-15|16|17|18|19|20|-21|101|-24|22|23|-29|"
                                         "25|26|27|28|-33|30|31|32|-102|34|"
                                      << true;
    // -102 swaps places with the button before it, 32.
    QTest::newRow("move separator left") << 102 << 0 << text
                                         << "7|8|9|-13|11|-15|16|17|18|19|20|-21|101|-24|22|23|-"
                                            "29|25|26|27|28|-33|30|31|-102|32|34|"
                                         << true;
    QTest::newRow("move last right") << 105 << 1 << bar
                                     << "78|79|-80|87|88|-86|85|81|82|83|84|-89|90|91|-92|104|97|"
                                        "98|99|106|-100|105|"
                                     << true;
    QTest::newRow("quick panel delete") << 82 << -1 << bar
                                        << "78|79|-80|87|88|-86|85|81|83|84|-89|90|91|-92|104|97|"
                                           "98|99|106|-100|105|"
                                        << false;
}

void TestToolbarModel::deleteMove() {
    QFETCH(int, id);
    QFETCH(int, direction);
    QFETCH(QString, key);
    QFETCH(QString, list);
    QFETCH(bool, keyKept);
    ToolbarModel model;
    model.load();
    zkv::select(QStringLiteral("Interface"));
    // Key count before the edit, to tell whether the button's own key was removed.
    const int keysBefore = zkv::count();
    QVERIFY(model.deleteMove(id, direction));
    // The store is selected again before reading, so the check does not rely on which store the
    // edit left selected.
    zkv::select(QStringLiteral("Interface"));
    QCOMPARE(zkv::read(key), list);
    QCOMPARE(zkv::count(), keysBefore - (keyKept ? 0 : 1));
    if (!keyKept)
        QVERIFY(!zkv::hasKey(QString::number(id)));
    // The model is what the file says now.
    ToolbarModel fresh;
    fresh.load();
    QCOMPARE(snapshot(model), snapshot(fresh));
    // Deleting leaves 96 items; moving keeps all 97.
    const int count = direction < 0 ? 96 : 97;
    QCOMPARE(model.items().size(), count);
    // The file stays Windows-1251 with CR LF.
    const QByteArray bytes = readRaw(file());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n"), bytes.count("\n"));
}

// An id found in no list fails both to delete and to move, and the file bytes stay identical.
void TestToolbarModel::deleteUnknownIdChangesNothing() {
    const QByteArray before = readRaw(file());
    ToolbarModel model;
    model.load();
    QVERIFY(!model.deleteMove(999, -1));
    QVERIFY(!model.deleteMove(999, 1));
    QCOMPARE(readRaw(file()), before);
    QCOMPARE(model.items().size(), 97);
}

// place is TOOLBAR for a tab entry, with the tab's caption, and BAR for the quick panel with no
// tab; a separator or an unknown id gives empty strings.
void TestToolbarModel::findLocation_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("tab");
    QTest::newRow("tab") << 143 << "TOOLBAR"
                         << "Публикация";
    QTest::newRow("first tab") << 1 << "TOOLBAR"
                               << "Структура";
    QTest::newRow("quick panel") << 105 << "BAR"
                                 << "";
    QTest::newRow("separator is no button") << 13 << ""
                                            << "";
    QTest::newRow("unknown") << 999 << ""
                             << "";
}

void TestToolbarModel::findLocation() {
    QFETCH(int, id);
    QFETCH(QString, place);
    QFETCH(QString, tab);
    // The model is never loaded here, yet the location is still found in the default file.
    ToolbarModel model;
    const ButtonLocation location = model.findLocation(id);
    QCOMPARE(location.place, place);
    QCOMPARE(location.tab, tab);
}

// The model reads "09" and "+5" as buttons 9 and 5; the edits must find them as well.
void TestToolbarModel::handWrittenEntriesCanBeEdited() {
    // Entries written with a leading zero or plus sign load as 9, -7 and 5.
    writeText(file(), QStringLiteral("[Вкладки]A|\r\n[Вкладки_A]09|-07|+5|\r\n[5]|x|1|y\r\n"
                                     "[9]|z|1|w\r\n"));
    ToolbarModel model;
    model.load();
    QCOMPARE(entryTexts(model.tabs()[0].entries), QStringList({"9", "-7", "5"}));
    QCOMPARE(model.findLocation(9).tab, QStringLiteral("A"));
    QCOMPARE(model.findLocation(5).tab, QStringLiteral("A"));
    // Moving 5 left swaps it with the separator -7, so the edit found the hand-written +5 in the
    // file.
    QVERIFY(model.deleteMove(5, 0));
    QCOMPARE(entryTexts(model.tabs()[0].entries), QStringList({"9", "5", "-7"}));
    // The separator is deleted by its number 7, then button 9, whose key 9 must leave the store
    // too.
    QVERIFY(model.deleteMove(7, -1));
    QVERIFY(model.deleteMove(9, -1));
    QCOMPARE(entryTexts(model.tabs()[0].entries), QStringList({"5"}));
    zkv::select(QStringLiteral("Interface"));
    QVERIFY(!zkv::hasKey(QStringLiteral("9")));
}

// buttonInfo reports 0000 as the hotkey both when the field is missing, as for 78, and when it is
// empty, as for 82; a separator such as 13 has no info.
void TestToolbarModel::buttonInfoAndSave() {
    ToolbarModel model;
    model.load();
    const auto info143 = model.buttonInfo(143);
    QVERIFY(info143);
    QCOMPARE(info143->hotkey, QStringLiteral("4084"));
    QCOMPARE(info143->action, QStringLiteral("ftools_textversion"));
    QCOMPARE(model.buttonInfo(78)->hotkey, QStringLiteral("0000"));
    QCOMPARE(model.buttonInfo(82)->hotkey, QStringLiteral("0000"));
    QVERIFY(!model.buttonInfo(13));

    // Starting from button 17's stored info keeps the fields not set here, such as its image 24.
    ButtonInfo info = *model.buttonInfo(17);
    info.caption = QStringLiteral("Ж|К");
    info.hint = QStringLiteral("Жирный и курсив");
    info.action = QStringLiteral("code_bold\r\ncode_italic\r\n");
    info.hotkey = QStringLiteral("5066");
    // 5066 is digit 5, Ctrl+Shift, with key 66, that is 0x42, read back below as Ctrl+Shift+B.
    model.saveButton(info);
    zkv::select(QStringLiteral("Interface"));
    // A "|" typed into a caption cannot split the definition into other fields.
    QCOMPARE(zkv::read(QStringLiteral("17")),
             QStringLiteral("Ж¦К|Жирный и курсив|24|code_bold#nxtlncode_italic|5066"));
    const ToolbarModel::Item *item = nullptr;
    for (const ToolbarModel::Item &i : model.items())
        if (i.id == 17)
            item = &i;
    QVERIFY(item);
    // The saved definition reaches the item as well: its action lines and hotkey follow the new
    // values.
    QCOMPARE(item->lines, QStringList({"code_bold", "code_italic"}));
    QCOMPARE(item->hotkey->text(), QStringLiteral("Ctrl+Shift+B"));
    // The edited button now also counts among those running code_italic.
    QCOMPARE(model.numbersWithCommand(QStringLiteral("code_italic")).size(), 3);
    // Saving an existing id leaves the last id unchanged.
    QCOMPARE(model.lastId(), 143);
}

// A field has four digits: the first picks the modifiers, 0 none, 1 Ctrl, 2 Alt, 3 Shift, 4
// Ctrl+Alt, 5 Ctrl+Shift, 6 Alt+Shift, 7 all three, and the last three give the key code in
// decimal, so 0112 is 0x70 alone.
void TestToolbarModel::hotkeyParse_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("vk");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+Alt+T") << "4084" << true << int(Qt::ControlModifier | Qt::AltModifier)
                                << 0x54 << "Ctrl+Alt+T";
    QTest::newRow("F1 plain") << "0112" << true << int(Qt::NoModifier) << 0x70 << "F1";
    QTest::newRow("Ctrl") << "1083" << true << int(Qt::ControlModifier) << 0x53 << "Ctrl+S";
    QTest::newRow("Alt") << "2049" << true << int(Qt::AltModifier) << 0x31 << "Alt+1";
    QTest::newRow("Shift") << "3123" << true << int(Qt::ShiftModifier) << 0x7B << "Shift+F12";
    QTest::newRow("Ctrl+Shift") << "5190" << true << int(Qt::ControlModifier | Qt::ShiftModifier)
                                << 0xBE << "Ctrl+Shift+.";
    QTest::newRow("Alt+Shift") << "6065" << true << int(Qt::AltModifier | Qt::ShiftModifier) << 0x41
                               << "Alt+Shift+A";
    QTest::newRow("all three") << "7090" << true
                               << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)
                               << 0x5A << "Ctrl+Alt+Shift+Z";
    // 0000, fewer than four characters, a first digit above 7 or a non-digit all give no hotkey.
    QTest::newRow("none") << "0000" << false << 0 << 0 << "";
    QTest::newRow("empty") << "" << false << 0 << 0 << "";
    QTest::newRow("short") << "408" << false << 0 << 0 << "";
    QTest::newRow("modifier 8") << "8084" << false << 0 << 0 << "";
    QTest::newRow("letters") << "40x4" << false << 0 << 0 << "";
}

void TestToolbarModel::hotkeyParse() {
    QFETCH(QString, field);
    QFETCH(bool, valid);
    QFETCH(int, modifiers);
    QFETCH(int, vk);
    QFETCH(QString, text);
    const auto hotkey = Hotkey::parse(field);
    QCOMPARE(hotkey.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(int(hotkey->modifiers()), modifiers);
    QCOMPARE(hotkey->vk, vk);
    QCOMPARE(hotkey->text(), text);
    // code() rebuilds the same four-digit field, so parse and code round-trip.
    QCOMPARE(hotkey->code(), field);
    // The keypad flag is added to show that it does not change the modifier digit.
    QCOMPARE(Hotkey::digitFor(Qt::KeyboardModifiers(modifiers) | Qt::KeypadModifier),
             hotkey->modifierDigit);
}

// key is the Qt key, scanCode the native code of the key pressed and vk the expected key code,
// where 0 means none.
void TestToolbarModel::virtualKeyFromEvent_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("vk");
    QTest::newRow("T by scan code") << int(Qt::Key_T) << 28u << 0 << 0x54;
    // A Cyrillic letter on the same scan code still gives the code of T, so the keyboard layout
    // does not change the result.
    QTest::newRow("T typed as Cyrillic Е") << 0x0415 << 28u << 0 << 0x54;
    QTest::newRow("T without scan code") << int(Qt::Key_T) << 0u << 0 << 0x54;
    // A known scan code wins over the Qt key: A with scan code 24 gives Q's code 0x51.
    QTest::newRow("Q by scan code, other key") << int(Qt::Key_A) << 24u << 0 << 0x51;
    QTest::newRow("digit 1") << int(Qt::Key_1) << 0u << 0 << 0x31;
    // Without a scan code, a shifted character maps back to its unshifted key: ! gives the code of
    // digit 1.
    QTest::newRow("Shift+1 gives !") << int(Qt::Key_Exclam) << 0u << int(Qt::ShiftModifier) << 0x31;
    // The keypad flag picks the keypad code, 0x61 for keypad 1 against 0x31 for the main row.
    QTest::newRow("keypad 1") << int(Qt::Key_1) << 0u << int(Qt::KeypadModifier) << 0x61;
    QTest::newRow("keypad 1 by scan code") << int(Qt::Key_End) << 87u << 0 << 0x61;
    QTest::newRow("keypad arrow") << int(Qt::Key_Left) << 0u << int(Qt::KeypadModifier) << 0x25;
    QTest::newRow("Return") << int(Qt::Key_Return) << 36u << 0 << 0x0D;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 104u << int(Qt::KeypadModifier) << 0x0D;
    QTest::newRow("F12") << int(Qt::Key_F12) << 96u << 0 << 0x7B;
    QTest::newRow("semicolon as Ж") << 0x0416 << 47u << 0 << 0xBA;
    QTest::newRow("Shift+[ gives {")
        << int(Qt::Key_BraceLeft) << 0u << int(Qt::ShiftModifier) << 0xDB;
    // A modifier key alone and an unknown key both give 0.
    QTest::newRow("Control alone") << int(Qt::Key_Control) << 37u << 0 << 0;
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << 0u << 0 << 0;
    // An unknown scan code falls back to the Qt key.
    QTest::newRow("unknown scan code falls back") << int(Qt::Key_F1) << 250u << 0 << 0x70;
}

void TestToolbarModel::virtualKeyFromEvent() {
    QFETCH(int, key);
    QFETCH(uint, scanCode);
    QFETCH(int, modifiers);
    QFETCH(int, vk);
    QCOMPARE(virtualkeys::fromEvent(key, scanCode, Qt::KeyboardModifiers(modifiers)), vk);
    // Ctrl and Alt are added, so the first digit must be 4, or 7 when Shift is held too, and a
    // hotkey exists only where the key code is not 0.
    const auto hotkey = Hotkey::fromEvent(
        key, scanCode, Qt::KeyboardModifiers(modifiers) | Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(hotkey.has_value(), vk != 0);
    if (hotkey)
        QCOMPARE(hotkey->code().left(1), QString::number(modifiers & Qt::ShiftModifier ? 7 : 4));
}

// Walks the whole table: no two rows share a native code, each row maps back to its key code both
// through its native code and through its Qt key alone, and find locates every key code while 0xFF
// has no row.
void TestToolbarModel::virtualKeyTableIsConsistent() {
    QSet<quint32> codes;
    for (const virtualkeys::Row *row = virtualkeys::begin(); row != virtualkeys::end(); ++row) {
        QVERIFY2(!codes.contains(row->xkbCode), row->name);
        codes.insert(row->xkbCode);
        // Each row's own key and scan code lead back to its code.
        QCOMPARE(virtualkeys::fromEvent(row->key, row->xkbCode, Qt::NoModifier), row->vk);
        QCOMPARE(
            virtualkeys::fromEvent(row->key, 0, row->keypad ? Qt::KeypadModifier : Qt::NoModifier),
            row->vk);
        QCOMPARE(virtualkeys::find(row->vk)->vk, row->vk);
    }
    QVERIFY(!virtualkeys::find(0xFF));
}

QTEST_GUILESS_MAIN(TestToolbarModel)
#include "tst_toolbarmodel.moc"
