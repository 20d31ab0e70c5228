// Any bytes as a settings file, then every read and write of the settings store on it: no
// crash, no error but the store's own, and what is written reads back.

#include "foundation/cp1251.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "scratchfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

QString g_file;

// Texts the store keeps as given: no line break of their own and no "#", whose escape
// tokens the format cannot tell from written text.
bool storable(const QString &text) {
    return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(u'#');
}

QString textFrom(FuzzedDataProvider &input, std::size_t maxBytes) {
    return cp1251::decode(QByteArray::fromStdString(input.ConsumeRandomLengthString(maxBytes)));
}

void run(FuzzedDataProvider &input) {
    const QString key = textFrom(input, 12);
    const QString value = textFrom(input, 40);
    const int first = input.ConsumeIntegralInRange(-2, 40);
    const int second = input.ConsumeIntegralInRange(-2, 40);
    const std::string body = input.ConsumeRemainingBytesAsString();
    {
        QFile file(g_file);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "fixture file opens");
        file.write(body.data(), qint64(body.size()));
    }
    zkv::select(g_file);

    // Reading.
    const int count = zkv::count();
    require(count >= 0, "count is not negative");
    const QString keys = zkv::keys();
    // Every index call reads the whole file: the edges and a few in between are enough.
    for (const int i : {-1, 0, 1, 2, count / 2, count - 1, count}) {
        const QString k = zkv::keyAt(i);
        const QString v = zkv::valueAt(i);
        require((i >= 0 && i < count) || (k.isEmpty() && v.isEmpty()),
                "out of range gives empty texts");
    }
    QString found;
    const bool has = zkv::read(key, found);
    require(has == zkv::hasKey(key), "read and hasKey agree");
    require(has == (zkv::indexOf(key) >= 0), "read and indexOf agree");
    require(zkv::read(key) == (has ? found : QString()), "both reads agree");
    try {
        zkv::readInt(key, 7);
    } catch (const JorvError &e) {
        require(e.kind() == JorvError::Kind::Conversion, "readInt fails only on conversion");
        require(has, "readInt of an absent key gives the default");
    }
    const int lenient = zkv::readIntOr(key, 7);
    require(has || lenient == 7, "readIntOr of an absent key gives the default");
    require(zkv::indexOfValue(value) < count + 1, "indexOfValue inside the file");

    zkv::beginBulk();
    QString bulk;
    require(zkv::bulkRead(key, bulk) == has && bulk == (has ? found : QString()),
            "bulk read agrees");
    require(zkv::bulkReadIntOr(key, 7) == lenient, "bulk readIntOr agrees");
    zkv::endBulk();

    // Writing.
    zkv::move(first, second);
    // A move saves the file without its trailing empty line, as the format asks.
    const int afterMove = zkv::count();
    require(afterMove == count || afterMove == count - 1, "move keeps the lines");
    zkv::write(key, value);
    if (storable(key) && storable(value)) {
        require(zkv::read(key) == value, "a written value reads back");
        require(zkv::hasKey(key), "a written key is there");
    }
    const int afterWrite = zkv::count();
    zkv::remove(key);
    require(zkv::count() <= afterWrite, "remove never adds");
    zkv::removeAt(first);
    zkv::reset(QStringLiteral("[current]"), false);
    require(zkv::count() == 0, "reset empties the file");
    (void)keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    g_file = makeScratchProgramFolder("fuzz_zkvstore") + QStringLiteral("/Fuzz.ZKV");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    try {
        run(input);
    } catch (const JorvError &e) {
        std::fprintf(stderr, "unexpected store error: %s\n", e.what());
        std::abort();
    }
    return 0;
}
