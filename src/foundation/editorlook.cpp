#include "foundation/editorlook.h"

#include "foundation/textutil.h"
#include "foundation/zkvstore.h"

namespace {

void readColour(const QString &key, quint32 &colour) {
    QString text;
    if (!zkv::bulkRead(key, text))
        return;
    if (const auto value = EditorLook::parseColour(text))
        colour = *value;
}

bool readFlag(const QString &key, bool def) {
    return zkv::bulkReadIntOr(key, def ? 1 : 0) != 0;
}

int readBounded(const QString &key, int def, int low, int high) {
    const int value = zkv::bulkReadIntOr(key, def);
    return value >= low && value <= high ? value : def;
}

// Ends the bulk read also when a read throws.
struct BulkRead {
    BulkRead() { zkv::beginBulk(); }
    ~BulkRead() { zkv::endBulk(); }
    BulkRead(const BulkRead &) = delete;
    BulkRead &operator=(const BulkRead &) = delete;
};

} // namespace

std::optional<quint32> EditorLook::parseColour(const QString &text) {
    // System colour names stand for no fixed colour: only plain RGB values are usable here.
    const auto value = textutil::parseColour(text);
    if (!value || *value > 0x00FFFFFF)
        return std::nullopt;
    return *value;
}

EditorLook EditorLook::fromProgramSettings() {
    EditorLook look;
    zkv::select(QStringLiteral("Program"));
    const BulkRead bulk;
    readColour(QStringLiteral("BACKGROUNDCOLOR"), look.background);
    readColour(QStringLiteral("CURLINECOLOR"), look.currentLine);
    readColour(QStringLiteral("SELBG"), look.selectionBackground);
    look.fontSize = readBounded(QStringLiteral("FONTSIZE"), look.fontSize, 1, 200);
    look.tabSize = readBounded(QStringLiteral("TABSIZE"), look.tabSize, 1, 64);
    look.tabsToSpaces = readFlag(QStringLiteral("TABTOSPACES"), look.tabsToSpaces);
    look.wordWrap = readFlag(QStringLiteral("SCROLL_ONLYVERTICAL"), look.wordWrap);
    look.caretWithinLine = readFlag(QStringLiteral("CARETENDSTR"), look.caretWithinLine);
    return look;
}
