/*
 * Holds a fixed table of Program.ZKV keys and their shipped values as text. keys lists them in
 * table order, defaultValue looks one up, and defaultInt converts it to a number.
 */
#include "workspace/core/programsettings.h"

#include <utility>

namespace {

using Entry = std::pair<const char *, const char *>;

// Values are text. Those that are not whole numbers give 0 through defaultInt.
constexpr Entry kDefaults[] = {
    {"LEFT", "95"},
    {"TOP", "250"},
    {"WIDTH", "1155"},
    {"HEIGHT", "558"},
    {"WINDOWSTATE", "MAXIMIZED"},
    {"SCROLL_ONLYVERTICAL", "0"},
    {"RECENTLEN", "15"},
    {"FONTSIZE", "10"},
    {"BACKGROUNDCOLOR", "$00EAEEE8"},
    {"CURLINECOLOR", "$00DBE3D7"},
    {"SELBG", "$00D0C1AC"},
    {"SCOBBG", "clYellow"},
    {"SCOBLIGHT", "1"},
    {"2QUOTES", "1"},
    {"CARETENDSTR", "1"},
    {"TABSIZE", "4"},
    {"TABTOSPACES", "0"},
    {"CL3TO6", "1"},
    {"RESERVE", "1"},
    {"SAVEBOOKMARKS", "1"},
    {"HELPLOG", "1"},
    {"WELCOMSCREEN", "0"},
    {"FOLDERSPANEL", "1"},
    {"DOCCLOSEBUT", "1"},
    {"SYSBROWSPATH", ""},
    {"BROWSERS", ""},
    {"BRPANEL", "1"},
    {"BROWSPAN_HEIGHT", "300"},
    {"RUNPANELHEIGHT", "209"},
    {"REFRESH_OTHERDOC", "1"},
    {"XHTML", "1"},
    {"FINDWORDS", ""},
    {"REPLACEWORDS", ""},
    {"FONT_ALTFONTS", "Arial,Tahoma"},
    {"SEOURLS", ""},
    {"NOHELPJORVAUTHOR", "0"},
    {"STARTCOUNT", "1230"},
    {"OPENED_DOCS", ""},
    {"REDACTING_DOC", ""},
};

} // namespace

namespace programsettings {

QStringList keys() {
    QStringList out;
    for (const auto &[key, value] : kDefaults)
        out << QLatin1String(key);
    return out;
}

// This is a linear, case-sensitive scan. An unknown key gives an empty string, and so 0 from
// defaultInt.
QString defaultValue(const QString &key) {
    for (const auto &[k, value] : kDefaults)
        if (key == QLatin1String(k))
            return QLatin1String(value);
    return QString();
}

int defaultInt(const QString &key) {
    return defaultValue(key).toInt();
}

} // namespace programsettings
