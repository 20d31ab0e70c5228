// Renders the program's SVG icon to a square PNG at build time: svgtopng <svg> <png> <size>.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

int main(int argc, char *argv[]) {
    // No display is needed, nor wanted on a build machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    const int size = args.size() == 4 ? args[3].toInt() : 0;
    if (size <= 0) {
        err << "usage: svgtopng <svg> <png> <size>\n";
        return 2;
    }
    QImageReader reader(args[1]);
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) {
        err << args[1] << ": " << reader.errorString() << '\n';
        return 1;
    }
    if (!image.save(args[2], "PNG")) {
        err << args[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
