/*
 * Runs one table of paths through both forms of fileExists, the one that asks the file system
 * directly and the one that goes through a ReadCache, and requires the same answer from both.
 */
#include "recording/file_helpers.h"
#include "recording/read_cache.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;
class TestFileHelpers : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

private Q_SLOTS:
    void answersWhetherAFileExists_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        writeFile(dir.filePath(u"frame.jpg"_s), "x");
        // Existence does not depend on content: zero bytes still count as a file.
        writeFile(dir.filePath(u"empty.jpg"_s), QByteArray());
        QDir(dir.path()).mkdir(u"folder"_s);
        QTest::newRow("file") << dir.filePath(u"frame.jpg"_s) << true;
        QTest::newRow("empty file") << dir.filePath(u"empty.jpg"_s) << true;
        QTest::newRow("empty path") << QString() << false;
        // Wildcards are not expanded: frame.jpg would match this pattern and the next, yet both
        // must answer false.
        QTest::newRow("star") << dir.filePath(u"*.jpg"_s) << false;
        QTest::newRow("question mark") << dir.filePath(u"frame.jp?"_s) << false;
        QTest::newRow("folder") << dir.filePath(u"folder"_s) << false;
        QTest::newRow("missing") << dir.filePath(u"missing.jpg"_s) << false;
    }
    void answersWhetherAFileExists() {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QCOMPARE(fileExists(movra::fakes::machineFiles(), path), exists);
        // A new cache for each row, so no answer can come from an earlier one.
        ReadCache cache(movra::fakes::machineFiles());
        QCOMPARE(fileExists(path, cache), exists);
    }
};

QTEST_MAIN(TestFileHelpers)
#include "test_file_helpers.moc"
