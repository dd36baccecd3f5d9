#include "support/cli_run.h"
#include "support/recording_builder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Readings that rise to 2.00 G on X at frame 20 and stay small elsewhere.
ExifOptions exifOf(int k) {
    ExifOptions options;
    const double x = k == 20 ? 2.0 : 0.1;
    options.gReadings = gReadingBytes(x, 0.05, -0.02);
    options.captureTime =
        QStringLiteral("2008:02:07 07:30:%1").arg(k / 10, 2, 10, QLatin1Char('0')).toLatin1();
    return options;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString recording;

private Q_SLOTS:
    void initTestCase() {
        RecordingSpec spec;
        spec.frameCount = 30;
        spec.missing = {5};
        spec.exifOfFrame = exifOf;
        spec.paramIni = ParamIni{20, "shock", 2.0, 0.05, 0.02, "\r\n"};
        recording = folderOfFrame(writeRecording(dir.filePath(u"rec"_s), spec));
    }

    void infoOfACameraFrame() {
        const CliRun run = runCli({u"info"_s, recording + u"djpeg020.jpg"_s});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json[u"capture_time"_s].toString(), u"2008:02:07 07:30:02"_s);
        QCOMPARE(json[u"x"_s].toString(), u"02.00"_s);
        QCOMPARE(json[u"y"_s].toString(), u"00.05"_s);
        QCOMPARE(json[u"z"_s].toString(), u"-0.02"_s);
        QCOMPARE(json[u"camera_frame"_s].toBool(), true);
        QCOMPARE(json[u"trigger_offset"_s].toInt(), 95);
        QCOMPARE(json[u"trigger_kind"_s].toString(), u"衝撃"_s);
        QVERIFY(run.out.startsWith(u"{\"capture_time\""_s));
    }

    void infoOfAFileWithoutMetadata() {
        const QString path = dir.filePath(u"plain.txt"_s);
        writeFile(path, "hello");
        const CliRun run = runCli({u"info"_s, path});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        for (const char* key : {"capture_time", "x", "y", "z", "trigger_offset", "trigger_kind"})
            QVERIFY2(json[QLatin1String(key)].isNull(), key);
        QCOMPARE(json[u"camera_frame"_s].toBool(), false);
    }

    void series() {
        const CliRun run = runCli({u"series"_s, recording});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outLines();
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{u"# frames=30"_s, u"# trigger_offset=95"_s, u"# trigger_kind=衝撃"_s,
                              u"# peak_g=2.00"_s, u"frame,elapsed,x,y,z,composite"_s}));
        QCOMPARE(lines.size(), 5 + 29); // frame 5 is missing
        QCOMPARE(lines[5], u"1,-2.0,00.10,00.05,-0.02,0.11"_s);
        // Frame 20 is the trigger frame: slot 115, 0.0 seconds.
        const QString peakRow = lines.filter(u"02.00"_s).value(0);
        QCOMPARE(peakRow, u"20,0.0,02.00,00.05,-0.02,2.00"_s);
    }

    void errors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("missing frame") << QStringList{u"info"_s, u"/no/such/djpeg001.jpg"_s};
        QTest::newRow("missing folder") << QStringList{u"series"_s, u"/no/such/folder"_s};
        QTest::newRow("unknown command") << QStringList{u"play"_s, u"x"_s};
        QTest::newRow("no arguments") << QStringList{};
    }
    void errors() {
        QFETCH(QStringList, arguments);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
