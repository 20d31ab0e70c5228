// Builds the shipped default profile from the default settings files at build time, so that
// the two can never differ.
#include "foundation/atomicwrite.h"
#include "settings/core/settingsprofile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: jorvmakeprofile <defaults folder> <profile file>\n");
        return 2;
    }
    const atomicwrite::Result result =
        atomicwrite::writeFile(args.at(2), settingsprofile::build(args.at(1)));
    if (!result.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(2)), qPrintable(result.reason));
        return 1;
    }
    return 0;
}
