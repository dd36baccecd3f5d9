/*
 * Checks the texts for elapsed time, capture date and frame number by exact comparison. Qt Test
 * runs each check once per row of its _data slot, so column names and types must match the QFETCH
 * calls.
 */
#include "recording/recording_texts.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

class TestPanelText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elapsed_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        QTest::newRow("trigger slot") << 115 << u"0.0秒"_s;
        QTest::newRow("one after") << 116 << u"0.1秒"_s;
        QTest::newRow("one before") << 114 << u"-0.1秒"_s;
        // The rows fit (slot - 115) / 9.6 rounded to one decimal: here -114 / 9.6 = -11.875.
        QTest::newRow("first slot") << 1 << u"-11.9秒"_s;
        QTest::newRow("last slot") << 192 << u"8.0秒"_s;
        QTest::newRow("slot 0") << 0 << u"-12.0秒"_s;
        // Out-of-range slots are extrapolated, not clamped: 885 / 9.6 = 92.19.
        QTest::newRow("far past the end") << 1000 << u"92.2秒"_s;
        QTest::newRow("before the start") << -20 << u"-14.1秒"_s;
    }
    void elapsed() {
        QFETCH(int, slot);
        QFETCH(QString, text);
        QCOMPARE(elapsedTimeText(slot), text);
    }

    void captureDate_data() {
        QTest::addColumn<QString>("captureDateTime");
        QTest::addColumn<QString>("text");
        QTest::newRow("full") << u"2008:02:07 07:30:25"_s << u"2008/02/07 07:30:25"_s;
        QTest::newRow("other") << u"2007:11:23 14:05:09"_s << u"2007/11/23 14:05:09"_s;
        // Both slashes stay even when parts are absent, so short input gives a partial date
        // instead of an empty text.
        QTest::newRow("empty") << QString() << u"//"_s;
        QTest::newRow("short") << u"2008:0"_s << u"2008/0/"_s;
    }
    void captureDate() {
        QFETCH(QString, captureDateTime);
        QFETCH(QString, text);
        QCOMPARE(captureDateText(captureDateTime), text);
    }

    void frameNumber_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << u"000"_s;
        QTest::newRow("7") << 7 << u"007"_s;
        QTest::newRow("150") << 150 << u"150"_s;
        // Three digits are a minimum width; longer numbers are not cut.
        QTest::newRow("1200") << 1200 << u"1200"_s;
    }
    void frameNumber() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(frameNumberText(index), text);
    }
};

// Creates no GUI application, so the tests here cannot use widgets or pixmaps.
QTEST_GUILESS_MAIN(TestPanelText)
#include "test_panel_text.moc"
