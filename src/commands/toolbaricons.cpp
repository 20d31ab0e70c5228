/*
 * Turns a button's image field into an icon. A numbered field is looked up in a fixed table whose
 * row names the program's own picture, a theme icon or a text to draw, in that order of
 * preference. An "F" field loads a picture file. Theme names are tried in the desktop theme first,
 * then in an index of the Adwaita folders that is built once. Folder icons and drawn pictures are
 * wrapped in a LazyIconEngine whose callback builds the real icon, and any field that resolves to
 * nothing gets a drawn picture of the fallback text's initials.
 */
#include "commands/toolbaricons.h"

#include "commands/lazyiconengine.h"
#include "foundation/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>
#include <dirent.h>
#include <iterator>

namespace toolbaricons {

namespace {

// Image numbers of the shipped toolbar and the pictures that fit their buttons.
const Row kRows[] = {
    {2, "dialog-information-symbolic", "", "i"},
    {4, "edit-find-replace-symbolic", "", "Зм"},
    {5, "edit-find-symbolic", "", "Пд"},
    {7, "", "check-markup", "Пр"},
    {8, "web-browser-symbolic", "", "Пр"},
    {12, "preferences-color-symbolic", "", "Цв"},
    {17, "", "comment", "<!"},
    {18, "preferences-desktop-font-symbolic", "", "Аа"},
    {19, "insert-link-symbolic", "", "@"},
    {20, "", "table", "Тб"},
    {21, "insert-image-symbolic", "", "Км"},
    {24, "format-text-bold-symbolic", "", "B"},
    {25, "format-text-italic-symbolic", "", "I"},
    {26, "format-text-underline-symbolic", "", "U"},
    {27, "format-text-strikethrough-symbolic", "", "S"},
    {28, "", "superscript", "x²"},
    {29, "", "subscript", "x₂"},
    {30, "", "quotes", "«»"},
    {34, "format-text-rich-symbolic", "", "Вр"},
    {36, "", "form", "Фм"},
    {38, "", "css", "{}"},
    {41, "system-search-symbolic", "", "SE"},
    {47, "edit-paste-symbolic", "", "Зг"},
    {48, "", "css-complete", "{…"},
    {53, "", "list-tool", "Сп"},
    {54, "", "line-break", "↵"},
    {57, "document-save-symbolic", "", "Сх"},
    {61, "document-send-symbolic", "", "Эк"},
    {75, "", "document-template", "Зг"},
    {76, "document-new-symbolic", "", "Нв"},
    {77, "", "paragraph", "¶"},
    {78, "", "whitespace", "¶"},
    {79, "view-wrapped-symbolic", "", "↩"},
    {80, "", "xhtml", "X/"},
    {86, "folder-open-symbolic", "", "Пп"},
    {89, "view-refresh-symbolic", "", "Об"},
    {93, "checkbox-checked-symbolic", "", "☑"},
    {94, "document-open-symbolic", "", "Фл"},
    {95, "insert-text-symbolic", "", "ab"},
    {97, "pan-down-symbolic", "", "▾"},
    {98, "dialog-password-symbolic", "", "**"},
    {100, "radio-checked-symbolic", "", "◉"},
    {101, "edit-clear-symbolic", "", "Сб"},
    {102, "mail-send-symbolic", "", "Ok"},
    {103, "accessories-text-editor-symbolic", "", "Тх"},
    {104, "video-x-generic-symbolic", "", "Вд"},
    {105, "applications-multimedia-symbolic", "", "Фш"},
    {107, "edit-undo-symbolic", "", "↶"},
    {108, "edit-redo-symbolic", "", "↷"},
    {109, "format-indent-more-symbolic", "", "→"},
    {110, "format-indent-less-symbolic", "", "←"},
    {111, "format-justify-right-symbolic", "", "≡"},
    {112, "format-justify-center-symbolic", "", "≡"},
    {113, "format-justify-fill-symbolic", "", "≡"},
    {114, "format-justify-left-symbolic", "", "≡"},
    {115, "view-list-ordered-symbolic", "", "1."},
    {116, "view-list-bullet-symbolic", "", "•"},
    {117, "accessories-character-map-symbolic", "", "Ω"},
    {118, "", "js-function", "f()"},
    {119, "", "js-template", "Js"},
    {120, "", "js-file", "Js"},
    {121, "emblem-photos-symbolic", "", "Кк"},
    {122, "", "tags", "<>"},
    {127, "view-conceal-symbolic", "", "Нв"},
    {132, "", "border", "▢"},
    {141, "", "wrap-lines", "Об"},
    {151, "", "text-to-link", "→@"},
    {153, "media-playlist-shuffle-symbolic", "", "Вт"},
};

// Only this theme's folder is looked for, joined to each search root in themeFolders.
const QString kTheme = QStringLiteral("Adwaita");

// Roots come in this order: Qt's theme search paths, every "icons" folder of the generic data
// locations, then /usr/share/icons. A root may be listed twice, so a joined folder is added only
// once, at its first position, and only if it exists. That order decides which theme folder wins
// in fromAdwaitaFolders.
QStringList themeFolders() {
    QStringList roots = QIcon::themeSearchPaths();
    roots << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory);
    roots << QStringLiteral("/usr/share/icons");
    QStringList folders;
    for (const QString &root : std::as_const(roots)) {
        const QString folder = QDir(root).filePath(kTheme);
        if (!folders.contains(folder) && QFileInfo(folder).isDir())
            folders << folder;
    }
    return folders;
}

// Every picture of the sizes a button uses, by file name, with the context folders that hold
// it in search order (theme folder, size, context). The folders are read once, with readdir
// and no look at each file: asking every folder for every button's names cost more than the
// rest of the toolbar.
struct PictureIndex {
    QStringList folders;                 // context folders in search order
    QList<int> themeOf;                  // the theme folder of each context folder
    QHash<QByteArray, QList<int>> where; // file name -> context folders, ascending
};

// Built on the first call only, so folders that appear later are not seen. Within each theme
// folder, sizes are taken as 16, 24, 32, scalable, with every context subfolder of a size in turn.
// Folder numbers therefore ascend in search order. Each folder is read fully before the next gets
// a number, so every list in where is ascending and has no repeats.
const PictureIndex &pictureIndex() {
    static const PictureIndex index = [] {
        PictureIndex result;
        const QStringList themes = themeFolders();
        for (int t = 0; t < themes.size(); ++t) {
            const QDir theme(themes.at(t));
            for (const char *size : {"16x16", "24x24", "32x32", "scalable"}) {
                const QDir sizeDir(theme.filePath(QLatin1String(size)));
                for (const QString &context :
                     sizeDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                    const QString folder = sizeDir.filePath(context);
                    DIR *dir = opendir(QFile::encodeName(folder).constData());
                    // A folder that cannot be opened gets no number, which keeps folders and
                    // themeOf aligned.
                    if (!dir)
                        continue;
                    const int at = int(result.folders.size());
                    result.folders << folder;
                    result.themeOf << t;
                    // Names starting with a dot are skipped. Every other entry is indexed by name,
                    // since no file type is checked.
                    while (const dirent *entry = readdir(dir))
                        if (entry->d_name[0] != '.')
                            result.where[QByteArray(entry->d_name)].append(at);
                    closedir(dir);
                }
            }
        }
        return result;
    }();
    return index;
}

// Small pictures first: a 16-pixel button looks best with the drawing made for 16 pixels.
// Within one context folder a picture comes before its symbolic rendering and the drawing.
// Only the first theme folder that has the name counts. The files are read when the button
// is first drawn.
QIcon fromAdwaitaFolders(const QString &name) {
    const PictureIndex &index = pictureIndex();
    const QByteArray base = QFile::encodeName(name);
    // The three kinds are numbered 0 to 2 in their order of preference within one folder.
    const QByteArray kinds[] = {base + ".png", base + ".symbolic.png", base + ".svg"};
    QList<std::pair<int, int>> found; // context folder, kind
    for (int kind = 0; kind < 3; ++kind)
        for (const int folder : index.where.value(kinds[kind]))
            found.append({folder, kind});
    if (found.isEmpty())
        return QIcon();
    // Pairs sort by folder first, then by kind. For example, an svg in folder 5 comes before a png
    // in folder 9, and in folder 5 the png precedes the svg. The first pair's folder fixes the
    // theme.
    std::sort(found.begin(), found.end());
    const int theme = index.themeOf.at(found.first().first);
    QStringList files;
    // Every match from that theme is kept, across all sizes and kinds, so the icon has several
    // renderings to pick from. Matches from later theme folders are dropped.
    for (const auto &[folder, kind] : std::as_const(found))
        if (index.themeOf.at(folder) == theme)
            files << index.folders.at(folder) + QLatin1Char('/') + QFile::decodeName(kinds[kind]);
    // The path list is captured by value, and the files are added only when the engine calls this
    // lambda.
    return QIcon(new LazyIconEngine([files] {
        QIcon icon;
        for (const QString &file : files)
            icon.addFile(file);
        return icon;
    }));
}

// Sets known to false whenever the field gives no icon, so icon() can fall back to initials. For a
// number, a row's own icon takes precedence over the theme, even when the theme has the name. A
// theme icon that comes back null falls through to the row's glyph, and a row with none of the
// three counts as unknown.
QIcon fromField(const QString &field, bool &known) {
    known = true;
    if (field.startsWith(QLatin1Char('F'))) {
        QString path = field.mid(1);
        // "C:..." style paths are absolute on the system the definition came from; on this
        // one an absolute path starts with "/".
        if (!path.startsWith(QLatin1Char('/')) &&
            !(path.size() > 1 && path.at(1) == QLatin1Char(':')))
            path = programfolder::path() + path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The file is loaded now, not lazily, and a failed load marks the field unknown.
        const QPixmap picture(path);
        if (!picture.isNull())
            return QIcon(picture);
        known = false;
        return QIcon();
    }
    bool ok = false;
    // A field that is neither "F…" nor a whole number, such as "abc", is unknown.
    const int image = field.toInt(&ok);
    if (!ok) {
        known = false;
        return QIcon();
    }
    const Row *row = find(image);
    if (row && *row->ownName)
        return own(QString::fromLatin1(row->ownName));
    if (row && *row->themeName) {
        const QIcon icon = themed(QString::fromLatin1(row->themeName));
        if (!icon.isNull())
            return icon;
    }
    if (row && *row->glyph)
        return drawn(QString::fromUtf8(row->glyph));
    known = false;
    return QIcon();
}

// The drawn picture, made now.
QIcon drawnNow(const QString &text) {
    QIcon result;
    // Two pixmaps are made, with scale 1 or 2, so the square, pen width and corner radius double
    // at 32 pixels. The font size follows the text length in UTF-16 units: 11 for one, 8 for two,
    // 6 for more, times the scale. A two-letter text at 32 pixels is therefore 16 pixels high.
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal scale = size / 16.0;
        // The square is inset by half the pen width, so the whole stroke lies inside the pixmap.
        const QRectF square(0.5 * scale, 0.5 * scale, 15 * scale, 15 * scale);
        p.setPen(QPen(QColor(0x3F, 0x64, 0x7B), scale));
        p.setBrush(QColor(0xE4, 0xEE, 0xF6));
        p.drawRoundedRect(square, 3 * scale, 3 * scale);
        QFont font = p.font();
        font.setPixelSize(int((text.size() > 2 ? 6 : text.size() > 1 ? 8 : 11) * scale));
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x1F, 0x3A, 0x4D));
        p.drawText(square, Qt::AlignCenter, text);
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace

// Together with end(), this gives the whole table in its declared order, which ascends by image
// number.
const Row *begin() {
    return std::begin(kRows);
}

const Row *end() {
    return std::end(kRows);
}

// A linear scan. The first row with the number wins, and a number absent from the table gives
// nullptr.
const Row *find(int image) {
    for (const Row &row : kRows)
        if (row.image == image)
            return &row;
    return nullptr;
}

// Only the resource path is built here; it does not check whether the resource exists.
QIcon own(const QString &name) {
    return QIcon(QStringLiteral(":/icons/toolbar/") + name + QStringLiteral(".svg"));
}

QIcon themed(const QString &name) {
    // The cache also keeps null results, so a name missing from both places is looked up once
    // only. The Adwaita folders are read only when Qt's current theme lacks the name.
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(name);
    if (cached != cache.constEnd())
        return *cached;
    const QIcon icon =
        QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : fromAdwaitaFolders(name);
    cache.insert(name, icon);
    return icon;
}

QIcon icon(const QString &imageField, const QString &fallbackText) {
    // Blanks around the field are ignored. An empty or all-blank field gives a null icon, not a
    // drawn one.
    const QString field = imageField.trimmed();
    if (field.isEmpty())
        return QIcon();
    bool known = false;
    const QIcon result = fromField(field, known);
    return known ? result : drawn(initials(fallbackText));
}

// Takes the first letter or digit of each space-separated word until it has two, keeping their
// case. A word with neither contributes nothing.
QString initials(const QString &text) {
    QString letters;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        for (const QChar c : word) {
            if (c.isLetterOrNumber()) {
                letters += c;
                break;
            }
        }
        if (letters.size() == 2)
            return letters;
    }
    // For example, "Save" gives "S" above and "Sa" here. "- x" gives just "x", since the whole
    // text has only one usable character.
    if (letters.size() == 1) {
        // One word: its first two letters.
        QString two;
        for (const QChar c : text)
            if (c.isLetterOrNumber() && two.size() < 2)
                two += c;
        return two;
    }
    // Only a text with no letter or digit at all gives "?".
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

QIcon drawn(const QString &text) {
    // The text is captured by value, and drawnNow paints it when the engine calls the lambda.
    return QIcon(new LazyIconEngine([text] { return drawnNow(text); }));
}

} // namespace toolbaricons
