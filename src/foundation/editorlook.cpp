#include "foundation/editorlook.h"

#include "foundation/zkvstore.h"

namespace {

struct NamedColour {
    const char *name;
    quint32 value;
};

// The sixteen standard colour names of the settings files, as colour values.
const NamedColour kNamedColours[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

std::optional<quint32> parseDigits(QStringView digits, int base, int maxDigits) {
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
    }
    if (value > 0x00FFFFFF)
        return std::nullopt;
    return quint32(value);
}

void readColour(const QString &key, quint32 &colour) {
    QString text;
    if (!ZkvBulkRead(key, text))
        return;
    if (const auto value = EditorLook::parseColour(text))
        colour = *value;
}

bool readFlag(const QString &key, bool def) {
    return ZkvBulkReadIntOr(key, def ? 1 : 0) != 0;
}

int readBounded(const QString &key, int def, int low, int high) {
    const int value = ZkvBulkReadIntOr(key, def);
    return value >= low && value <= high ? value : def;
}

// Ends the bulk read also when a read throws.
struct BulkRead {
    BulkRead() { ZkvBeginBulk(); }
    ~BulkRead() { ZkvEndBulk(); }
    BulkRead(const BulkRead &) = delete;
    BulkRead &operator=(const BulkRead &) = delete;
};

} // namespace

std::optional<quint32> EditorLook::parseColour(const QString &text) {
    const QStringView t = QStringView(text).trimmed();
    if (t.startsWith(u'$'))
        return parseDigits(t.mid(1), 16, 8);
    if (t.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        for (const NamedColour &named : kNamedColours)
            if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
                return named.value;
        return std::nullopt;
    }
    return parseDigits(t, 10, 10);
}

EditorLook EditorLook::fromProgramSettings() {
    EditorLook look;
    ZkvSelect(QStringLiteral("Program"));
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
