// Any bytes as the toolbar definition (Interface.ZKV): the model loads it, every button's
// action is parsed and run by the command builders on a text, and a button is edited and
// read back. No crash, and the model keeps its promises.

#include "commands/core/commandparser.h"
#include "commands/core/commandtable.h"
#include "commands/core/editcommands.h"
#include "commands/core/hotkey.h"
#include "commands/core/toolbarmodel.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/stringedittarget.h"
#include "scratchfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Aborts on a broken promise, so the fuzzer keeps the input as a crash.
void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Path of the toolbar file, set once in LLVMFuzzerInitialize and rewritten with each input.
QString g_file;

// Parses one action line with a two-space indent and " />" as tag end, runs the matching builder,
// then checks the target's update depth, selection and caret.
void runCommand(const QString &line) {
    const commandcore::MarkupContext context{QStringLiteral("  "), QStringLiteral(" />"), true};
    const auto parsed = commandcore::parseCommand(line, context.indent, context.tagEnd);
    if (!parsed)
        return;
    // The result is unused; the look-up runs on whatever name the parser accepted.
    commandcore::findCommand(parsed->name);
    // A fresh text for each line, so no command sees another's edits.
    StringEditTarget target(QStringLiteral("<p>one\r\ntwo</p>"));
    // Start 3, length 5 selects "one\r\n" in "<p>one\r\ntwo</p>", so commands meet a line break
    // inside the selection.
    target.setSelection(3, 5);
    const QString &argument = parsed->argument;
    if (!argument.isEmpty()) {
        if (parsed->name == u"code_code")
            commandcore::codeCode(target, argument);
        else if (parsed->name == u"code_insert")
            commandcore::codeInsert(target, argument);
        else if (parsed->name == u"code_ins")
            commandcore::codeIns(target, argument, context);
        else if (parsed->name == u"m_caret")
            commandcore::moveCaret(target, argument);
        // Runs for any non-empty argument, whatever the command name.
        commandcore::parseCodeCode(argument);
    }
    if (const auto wrap = commandcore::fixedWrap(parsed->name, context, true))
        commandcore::surroundSelection(target, wrap->opening, wrap->closing, wrap->caretOffset);
    // Every update the builders opened must have been closed.
    require(target.updateDepth() == 0, "updates balanced");
    require(target.selStart() >= 0 && target.selStart() + target.selLength() <= target.textLength(),
            "selection inside the text");
    require(target.caret() >= 0 && target.caret() <= target.textLength(), "caret inside the text");
}

void run(const QByteArray &bytes) {
    {
        // The inner scope closes the file, so all bytes are written before the model reads them.
        QFile file(g_file);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "fixture file opens");
        file.write(bytes);
    }
    ToolbarModel model(g_file);
    model.load();

    // The quick panel's entries plus every tab's; items must number exactly these.
    qsizetype entries = model.quickPanel().size();
    for (const ToolbarModel::Tab &tab : model.tabs())
        entries += tab.entries.size();
    require(model.items().size() == entries, "one item per entry");
    require(model.actionList().size() == model.items().size(), "one action per item");
    // The result is unused; the call only has to survive any input.
    model.hotkeyList();
    for (const ToolbarModel::Item &item : model.items()) {
        // The look-up must return the very element held in items().
        require(model.item(item.number) == &item, "items found by number");
        require(item.lines.size() == item.commands.size(), "one command name per line");
        for (const QString &line : item.lines) {
            require(model.numbersWithCommand(ToolbarModel::commandName(line)).contains(item.number),
                    "numbers by command find the item");
            runCommand(line);
        }
        if (item.hotkey) {
            require(Hotkey::parse(item.hotkey->code()) == item.hotkey, "hotkey code round trip");
            item.hotkey->text();
            const int first = model.numberForHotkey(*item.hotkey);
            // The number found for a hotkey is never above this item's, and an item with a hotkey
            // never gets -1.
            require(first >= 0 && first <= item.number, "first number for a hotkey");
        }
        // Each look-up reads the file: a few are enough.
        if (!item.separator && item.number < 4)
            require(model.findLocation(item.id).found(), "a shown button has a place");
    }

    // Editing: the first button saved unchanged reads back the same.
    for (const ToolbarModel::Item &item : model.items()) {
        // Separators are skipped; the loop ends at the first other button, with or without info.
        if (item.separator)
            continue;
        const std::optional<ButtonInfo> info = model.buttonInfo(item.id);
        if (!info)
            break;
        // Saved unchanged, so reading back must give the same action after one encode and decode.
        model.saveButton(*info);
        const std::optional<ButtonInfo> again = model.buttonInfo(item.id);
        require(again.has_value(), "a saved button is there");
        require(again->action ==
                    ToolbarModel::decodeAction(ToolbarModel::encodeAction(info->action)),
                "a saved action reads back");
        const int id = item.id;
        // deleteMove runs with 1 then -1 on the same id.
        model.deleteMove(id, 1);
        model.deleteMove(id, -1);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Runs once before any input, so all inputs share one scratch program folder.
    g_file = makeScratchProgramFolder("fuzz_toolbar") + QStringLiteral("/Interface.ZKV");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Any JorvError leaving run counts as a failure and aborts.
    try {
        run(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const JorvError &e) {
        std::fprintf(stderr, "unexpected error: %s\n", e.what());
        std::abort();
    }
    return 0;
}
