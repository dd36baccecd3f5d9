/*
 * Runs two readers of param.ini on the same texts: readTriggerParams gives the player the
 * trigger's offset and kind, readRecordingPeak gives the browser the peak and the kind. Both write
 * into a RecordingParams the caller owns and tell by their return value whether they got what they
 * need. The row test fills those params with earlier values first, so a field that was not set can
 * be told from one that was.
 */
#include "recording/frame_info.h"
#include "recording/param_ini.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// No row's text yields these values, so finding them afterwards means the reader left the field
// alone.
const std::int16_t EarlierOffset = -7;
const QString EarlierKind = u"earlier"_s;

} // namespace

class TestParamIni : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    int counter = 0;

    // A recording folder holding only this param.ini; returns the folder with a trailing '/'.
    QString folderWith(const std::optional<QByteArray>& paramIni) {
        QString folder = dir.filePath(QString::number(++counter)) + u'/';
        QDir().mkpath(folder);
        if (paramIni)
            writeFile(folder + u"param.ini"_s, *paramIni);
        return folder;
    }

private Q_SLOTS:
    // The player's reader and the browser's reader on the same files.
    void readers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("playerRead");    // line 3 reached
        QTest::addColumn<int>("triggerOffset");  // EarlierOffset when untouched
        QTest::addColumn<QString>("playerKind"); // EarlierKind when untouched
        QTest::addColumn<bool>("hasPeak");
        QTest::addColumn<double>("peak");
        QTest::addColumn<QString>("browserKind");

        const QString shock = ShockKindText;
        const QString sw = SwitchKindText;
        QTest::newRow("camera file CR LF")
            << QByteArray("[p]\r\nt=djpeg085.jpg\r\ne=shock\r\na=0.30\r\nb=-0.40\r\nc=0\r\n")
            << true << 30 << shock << true << 0.5 << shock;
        QTest::newRow("CR only") << QByteArray(
                                        "[p]\rt=djpeg115.jpg\re=shock\ra=1.00\rb=1.00\rc=1.00\r")
                                 << true << 0 << shock << true << 1.73 << shock;
        QTest::newRow("no end after last line")
            << QByteArray("[p]\rt=djpeg115.jpg\re=switch\ra=1\rb=0\rc=0") << true << 0 << sw << true
            << 1.0 << sw;
        // Without a CR the text is one long line, so neither reader gets to the later lines and
        // the earlier values stay.
        QTest::newRow("LF alone does not end a line")
            << QByteArray("[p]\nt=djpeg085.jpg\ne=shock\na=1\nb=1\nc=1\n") << false
            << int(EarlierOffset) << EarlierKind << false << 0.0 << EarlierKind;
        // Only the exact text "shock" gives the shock kind. A capital, a trailing blank and an
        // empty value come out as switch in this row and the next two.
        QTest::newRow("capital Shock")
            << QByteArray("x\r\nt=djpeg100.jpg\r\ne=Shock\r\na=1\r\nb=1\r\nc=1\r\n") << true << 15
            << sw << true << 1.73 << sw;
        QTest::newRow("shock with blank")
            << QByteArray("x\r\nt=djpeg100.jpg\r\ne=shock \r\na=1\r\nb=1\r\nc=1\r\n") << true << 15
            << sw << true << 1.73 << sw;
        QTest::newRow("empty kind")
            << QByteArray("x\r\nt=djpeg100.jpg\r\ne=\r\na=1\r\nb=1\r\nc=1\r\n") << true << 15 << sw
            << true << 1.73 << sw;
        QTest::newRow("second equals sign")
            << QByteArray(
                   "x\r\nt=djpeg090.jpg=djpeg001.jpg\r\ne=shock=no\r\na=2=9\r\nb=0\r\nc=0\r\n")
            << true << 25 << shock << true << 2.0 << shock;
        // Nothing is left after the first five characters, so the number is 0 and the offset 115.
        // The next row has one character there, 5, which gives 110.
        QTest::newRow("short line 2 value")
            << QByteArray("x\r\nt=12345\r\ne=shock\r\na=1\r\nb=1\r\nc=1\r\n") << true << 115
            << shock << true << 1.73 << shock;
        QTest::newRow("line 2 value of 6 characters")
            << QByteArray("x\r\nt=djpeg5\r\ne=shock\r\na=1\r\nb=1\r\nc=1\r\n") << true << 110
            << shock << true << 1.73 << shock;
        // The difference is what gets rounded: 115 - 0.5 = 114.5 goes to the even 114. Rounding
        // 0.5 to even first would give 115.
        QTest::newRow("half trigger number rounds to even")
            << QByteArray("x\r\nt=djpeg0.5jpg\r\ne=shock\r\na=1\r\nb=1\r\nc=1\r\n") << true << 114
            << shock << true << 1.73 << shock;
        QTest::newRow("three lines") << QByteArray("x\r\nt=djpeg085.jpg\r\ne=shock\r\n") << true
                                     << 30 << shock << false << 0.0 << shock;
        QTest::newRow("line 2 without equals sign")
            << QByteArray("x\r\ndjpeg085.jpg\r\ne=shock\r\na=1\r\nb=1\r\nc=1\r\n") << false
            << int(EarlierOffset) << EarlierKind << true << 1.73 << shock;
        QTest::newRow("line 3 without equals sign")
            << QByteArray("x\r\nt=djpeg085.jpg\r\nshock\r\na=1\r\nb=1\r\nc=1\r\n") << false << 30
            << EarlierKind << false << 0.0 << EarlierKind;
        QTest::newRow("line 5 without equals sign")
            << QByteArray("x\r\nt=djpeg085.jpg\r\ne=shock\r\na=1\r\nb\r\nc=1\r\n") << true << 30
            << shock << false << 0.0 << shock;
        QTest::newRow("two lines") << QByteArray("x\r\nt=djpeg085.jpg\r\n") << false << 30
                                   << EarlierKind << false << 0.0 << EarlierKind;
        QTest::newRow("empty file") << QByteArray() << false << int(EarlierOffset) << EarlierKind
                                    << false << 0.0 << EarlierKind;
        QTest::newRow("garbage G values")
            << QByteArray("x\r\nt=djpeg085.jpg\r\ne=shock\r\na=zz\r\nb=3\r\nc=-4\r\n") << true << 30
            << shock << true << 5.0 << shock;
        // A damaged card's run of 200 digits squares past the largest double: no peak, where
        // the thumbnail would otherwise show "infG". 150 digits still add up.
        const QByteArray digits200(200, '5');
        // 200 fives squared are about 3e399, beyond the largest double of about 1.8e308. In the
        // next row 1e150 squared is 1e300, which still fits, and the root is 1e150 again.
        QTest::newRow("G value too large to square")
            << (QByteArray("x\r\nt=djpeg085.jpg\r\ne=shock\r\na=") + digits200 +
                "\r\nb=0\r\nc=0\r\n")
            << true << 30 << shock << false << 0.0 << shock;
        QTest::newRow("G value of 150 digits")
            << (QByteArray("x\r\nt=djpeg085.jpg\r\ne=shock\r\na=1") + QByteArray(150, '0') +
                "\r\nb=0\r\nc=0\r\n")
            << true << 30 << shock << true << 1e150 << shock;
        QTest::newRow("binary garbage") << QByteArray("\0\xff\x01=\0\r\x80=\x81\r=\r=\r=\r=", 17)
                                        << true << 115 << sw << true << 0.0 << sw;
    }

    void readers() {
        QFETCH(QByteArray, text);
        const QString folder = folderWith(text);

        RecordingParams player{EarlierOffset, EarlierKind};
        // The folder holds no such frame; the path only leads to the param.ini beside it.
        QTEST(readTriggerParams(folder + u"djpeg001.jpg"_s, player, movra::fakes::FreshReads()),
              "playerRead");
        QTEST(int(*player.triggerOffset), "triggerOffset");
        QTEST(*player.triggerKindText, "playerKind");

        RecordingParams browser{EarlierOffset, EarlierKind};
        const auto peak = readRecordingPeak(folder, browser, movra::fakes::FreshReads());
        QTEST(peak.has_value(), "hasPeak");
        if (peak)
            QTEST(*peak, "peak");
        QTEST(*browser.triggerKindText, "browserKind");
        QCOMPARE(*browser.triggerOffset, EarlierOffset);
    }

    void missingFile() {
        const QString folder = folderWith(std::nullopt);
        RecordingParams params;
        QVERIFY(!readTriggerParams(folder + u"djpeg001.jpg"_s, params, movra::fakes::FreshReads()));
        QVERIFY(!readRecordingPeak(folder, params, movra::fakes::FreshReads()));
        QVERIFY(!params.triggerOffset);
        QVERIFY(!params.triggerKindText);
    }

    void frameWithoutFolder() {
        RecordingParams params;
        QVERIFY(!readTriggerParams(u"djpeg001.jpg"_s, params, movra::fakes::FreshReads()));
    }
};

QTEST_GUILESS_MAIN(TestParamIni)
#include "test_param_ini.moc"
