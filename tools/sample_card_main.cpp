// movra-sample-card DIR [--seed N] [--count N] [--short]: writes a realistic memory card under DIR
// for demos, manual checks and benchmarks. The same arguments always give the same bytes.

#include "sample_card.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

struct Arguments {
    QString dir;
    quint32 seed = movra::samplecard::DefaultSeed;
    int count = movra::samplecard::UsualRecordingCount;
    bool shortOnly = false;
};

// Turns the command line into Arguments, or gives nothing when any part of it is not understood.
// Options and DIR may come in any order, and a repeated option takes its last value.
std::optional<Arguments> parseArguments(const QStringList& args) {
    Arguments parsed;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that stands last has no value to read; it fails this test and ends up in the
        // branch that rejects unknown options.
        if (a == u"--seed" && i + 1 < args.size()) {
            bool ok = false;
            // The increment also steps over the value, so that the loop does not take it for DIR.
            // toUInt refuses negative numbers and other text through ok.
            parsed.seed = args[++i].toUInt(&ok);
            if (!ok)
                return std::nullopt;
        } else if (a == u"--count" && i + 1 < args.size()) {
            bool ok = false;
            parsed.count = args[++i].toInt(&ok);
            if (!ok || parsed.count < 1)
                return std::nullopt;
        } else if (a == u"--short") {
            // A second folder is refused like an unknown option, and a DIR that begins with a dash
            // cannot be given.
            parsed.shortOnly = true;
        } else if (a.startsWith(u'-') || !parsed.dir.isEmpty()) {
            return std::nullopt;
        } else {
            parsed.dir = a;
        }
    }
    if (parsed.dir.isEmpty())
        return std::nullopt;
    return parsed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // arguments() needs the application object, which is therefore created first.
    const std::optional<Arguments> args = parseArguments(QCoreApplication::arguments());
    if (!args) {
        err << "usage: movra-sample-card DIR [--seed N] [--count N] [--short]\n"
               "  writes a sample memory card (VX350/record, setup, Mainprg) under DIR;\n"
               "  --count N: N recordings (6 by default; those past the sixth are short)\n"
               "  --short: only short recordings (a couple of dozen frames each)\n";
        return 2;
    }

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    const bool ok = movra::samplecard::writeSampleCard(args->dir, args->seed, &out, args->count,
                                                       args->shortOnly);
    out << "card written to " << args->dir << " in " << timer.elapsed() << " ms (seed "
        << args->seed << ")" << Qt::endl;
    // Writing goes on after a failure, so with exit code 1 part of the card may exist; with 2
    // nothing has been written.
    if (!ok) {
        err << "movra-sample-card: some files could not be written under " << args->dir << Qt::endl;
        return 1;
    }
    return 0;
}
