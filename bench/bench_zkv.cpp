// Settings store timings on a 500-line file: one read, one write, and a bulk block of 40
// reads (begin, reads, end). Prints microseconds per operation.

#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kLines = 500;
constexpr int kBulkReads = 40;

QString keyOf(int i) {
    return QStringLiteral("Ключ_%1").arg(i);
}

// Repeats op until at least minMs have passed (and at least 20 times); microseconds per call.
double timeIt(const std::function<void(int)> &op, qint64 minMs = 1000) {
    for (int i = 0; i < 5; ++i)
        op(i);
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (runs < 20 || timer.elapsed() < minMs)
        op(runs++);
    return double(timer.nsecsElapsed()) / 1000.0 / runs;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    programfolder::setPath(dir.path());
    zkv::select("Bench");
    for (int i = 0; i < kLines; ++i)
        zkv::write(keyOf(i), QStringLiteral("значение номер %1, [скобки] и #13").arg(i * 7919));
    std::printf("file: %d lines, %lld bytes\n", zkv::count(),
                static_cast<long long>(QFileInfo(zkv::currentFile()).size()));

    QString sink;
    const double read = timeIt([&](int i) { sink = zkv::read(keyOf((i * 37) % kLines)); });
    const double write = timeIt(
        [&](int i) { zkv::write(keyOf((i * 37) % kLines), QStringLiteral("новое %1").arg(i)); });
    const double bulk = timeIt([&](int i) {
        zkv::beginBulk();
        for (int k = 0; k < kBulkReads; ++k)
            sink = zkv::bulkRead(keyOf((i + k * 11) % kLines));
        zkv::endBulk();
    });

    std::printf("ZkvRead:  %9.1f us per read\n", read);
    std::printf("ZkvWrite: %9.1f us per write\n", write);
    std::printf("bulk:     %9.1f us per block of %d reads (%.1f us per read)\n", bulk, kBulkReads,
                bulk / kBulkReads);
    return sink.isNull() ? 1 : 0;
}
