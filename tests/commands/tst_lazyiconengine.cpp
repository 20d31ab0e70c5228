// Icons made on first use: nothing is made before the icon is drawn or measured, and once made
// every size, mode and painting gives the same picture as the icon made at once. The toolbar's
// theme pictures, found through a listing of the theme, equal those of a search folder by folder.
#include "commands/lazyiconengine.h"
#include "commands/toolbaricons.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Two drawings of different sizes and colours, so that a wrong choice of size shows.
QIcon twoSizes() {
    QIcon icon;
    QPixmap small(16, 16);
    small.fill(Qt::red);
    QPixmap large(32, 32);
    large.fill(Qt::blue);
    // Each drawing is added with the default mode and state, so the icon has one 16 and one 32
    // entry, and requested sizes such as 20 or 24 must pick between a red and a blue picture.
    icon.addPixmap(small);
    icon.addPixmap(large);
    return icon;
}

// The canvas is fixed at 48 by 48 and cleared to transparent so that pictures painted into
// different rectangles compare pixel for pixel, with untouched pixels equal on both sides.
QImage painted(const QIcon &icon, const QRect &rect, QIcon::Mode mode) {
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, rect, Qt::AlignCenter, mode);
    return image;
}

// The Adwaita pictures of a name as a search of each theme folder, size and context finds them.
QStringList searchedFiles(const QString &name) {
    // The roots are the paths Qt itself searches for themes, every icons folder under the generic
    // data locations and the system folder; the same theme folder reached twice is searched once.
    QStringList roots = QIcon::themeSearchPaths();
    roots << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory)
          << QStringLiteral("/usr/share/icons");
    QStringList seen;
    for (const QString &root : roots) {
        const QString theme = QDir(root).filePath(QStringLiteral("Adwaita"));
        if (seen.contains(theme) || !QFileInfo(theme).isDir())
            continue;
        seen << theme;
        QStringList files;
        // Only these four size folders are looked at, and within each, every context folder as
        // QDir lists it, so the file order is size first, then context.
        for (const char *size : {"16x16", "24x24", "32x32", "scalable"}) {
            const QDir sizeDir(QDir(theme).filePath(QLatin1String(size)));
            for (const QString &context : sizeDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QDir dir(sizeDir.filePath(context));
                for (const QString &file :
                     {name + QStringLiteral(".png"), name + QStringLiteral(".symbolic.png"),
                      name + QStringLiteral(".svg")})
                    if (dir.exists(file))
                        files << dir.filePath(file);
            }
        }
        // The first root that holds any picture of the name wins and later roots are not searched;
        // an empty result means no Adwaita folder has the name.
        if (!files.isEmpty())
            return files;
    }
    return {};
}

} // namespace

class TestLazyIconEngine : public QObject {
    Q_OBJECT
private slots:
    void madeOnFirstUseOnly();
    void samePicturesAsMadeAtOnce();
    void copiesShareTheMadeIcon();
    void themePicturesAsFoundFolderByFolder();
};

void TestLazyIconEngine::madeOnFirstUseOnly() {
    int made = 0;
    // The counter is captured by reference, so it counts how often the factory runs.
    const QIcon icon(new LazyIconEngine([&made] {
        ++made;
        return twoSizes();
    }));
    // Asking whether the icon is null does not make it: the count is still 0 on the next line.
    QVERIFY(!icon.isNull());
    QCOMPARE(made, 0);
    // The first pixmap request runs the factory exactly once.
    QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
    QCOMPARE(made, 1);
    // Another size and a size query both reuse the icon already made.
    icon.pixmap(32, 32);
    icon.actualSize(QSize(64, 64));
    QCOMPARE(made, 1);
}

void TestLazyIconEngine::samePicturesAsMadeAtOnce() {
    const QIcon now = twoSizes();
    // The factory may be a plain function as well as a lambda.
    const QIcon later(new LazyIconEngine(&twoSizes));
    // Disabled and Active pictures are derived by QIcon from the Normal ones, so each mode must
    // come out of the made icon the same way.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        // 8 and 48 lie outside the two drawn sizes, and 20 and 24 lie between them, so every case
        // of nearest-size choice is covered.
        for (const int side : {8, 16, 20, 24, 32, 48}) {
            const QSize size(side, side);
            QCOMPARE(later.actualSize(size, mode), now.actualSize(size, mode));
            QCOMPARE(later.pixmap(size, mode).toImage(), now.pixmap(size, mode).toImage());
        }
        // An offset, non-square rectangle checks that centring and scaling in paint match, not
        // only the pixmaps.
        for (const QRect &rect : {QRect(0, 0, 16, 16), QRect(3, 5, 30, 20), QRect(0, 0, 48, 48)})
            QCOMPARE(painted(later, rect, mode), painted(now, rect, mode));
    }
    QCOMPARE(later.availableSizes(), now.availableSizes());
}

void TestLazyIconEngine::copiesShareTheMadeIcon() {
    int made = 0;
    const QIcon icon(new LazyIconEngine([&made] {
        ++made;
        return twoSizes();
    }));
    // Copying a QIcon shares its engine, so making through the copy must also serve the original,
    // and both keep one cache key.
    const QIcon copy = icon;
    copy.pixmap(16, 16);
    icon.pixmap(16, 16);
    QCOMPARE(made, 1);
    QCOMPARE(copy.cacheKey(), icon.cacheKey());
}

void TestLazyIconEngine::themePicturesAsFoundFolderByFolder() {
    int compared = 0;
    for (const toolbaricons::Row *row = toolbaricons::begin(); row != toolbaricons::end(); ++row) {
        const QString name = QString::fromLatin1(row->themeName);
        // Only names the desktop theme lacks are compared, so it is the Adwaita lookup through the
        // listing that gets checked, not the desktop theme.
        if (name.isEmpty() || QIcon::hasThemeIcon(name))
            continue;
        const QStringList files = searchedFiles(name);
        const QIcon themed = toolbaricons::themed(name);
        // The themed icon is null exactly when the folder-by-folder search finds no file.
        QCOMPARE(themed.isNull(), files.isEmpty());
        if (files.isEmpty())
            continue;
        // The reference icon is made at once from the same files in the same order.
        QIcon now;
        for (const QString &file : files)
            now.addFile(file);
        for (const int side : {16, 24, 32, 48})
            QVERIFY2(themed.pixmap(side, side).toImage() == now.pixmap(side, side).toImage(),
                     qPrintable(QStringLiteral("%1 at %2").arg(name).arg(side)));
        ++compared;
    }
    // With no row compared, the test is skipped rather than passing empty.
    if (compared == 0)
        QSKIP("the desktop's icon theme has every name, or Adwaita is not installed");
}

QTEST_MAIN(TestLazyIconEngine)
#include "tst_lazyiconengine.moc"
