#include "platform/logging.h"
#include "rendering/picture_decoder.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace movra;
using namespace movra::fixtures;

namespace {

QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace

class TestPictureDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the scan's picture check and the thumbnails learn from a header alone.
    void headerTellsKindAndSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        const QImage picture = testPicture(64, 48, qRgb(10, 200, 10));
        QTest::newRow("camera frame")
            << buildFrame(picture) << true << true << "jpeg"_ba << QSize(64, 48);
        QTest::newRow("bitmap") << encoded(picture, "BMP") << true << false << "bmp"_ba
                                << QSize(64, 48);
        QTest::newRow("png") << encoded(picture, "PNG") << true << false << "png"_ba
                             << QSize(64, 48);
        QTest::newRow("oversized JPEG claim") << withClaimedSize(buildFrame(picture), 60000, 60000)
                                              << false << false << ""_ba << QSize();
        QTest::newRow("text") << "not a picture at all"_ba << false << false << ""_ba << QSize();
        QTest::newRow("nothing") << QByteArray() << false << false << ""_ba << QSize();
    }
    void headerTellsKindAndSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, known);
        const PictureDecoder decoder;
        const auto header = decoder.readHeader(bytes);
        QCOMPARE(header.has_value(), known);
        if (!header)
            return;
        QTEST(header->jpeg, "jpeg");
        QTEST(header->format, "format");
        QTEST(header->size, "size");
    }

    // A thumbnail asks for a smaller picture: the decoder shrinks on the way but never below
    // what was asked, whatever the format.
    void scaledDecodeCoversWhatWasAsked_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("atLeast");
        QTest::addColumn<QSize>("expected");
        const QImage picture = testPicture(640, 480, qRgb(200, 40, 40));
        const QByteArray frame = buildFrame(picture, ExifOptions{}, 95);
        QTest::newRow("own size") << frame << QSize() << QSize(640, 480);
        QTest::newRow("an eighth fits") << frame << QSize(80, 60) << QSize(80, 60);
        QTest::newRow("just above an eighth") << frame << QSize(81, 60) << QSize(160, 120);
        QTest::newRow("larger than the picture") << frame << QSize(800, 600) << QSize(640, 480);
        QTest::newRow("bitmap") << encoded(picture, "BMP") << QSize(100, 75) << QSize(100, 75);
    }
    void scaledDecodeCoversWhatWasAsked() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, atLeast);
        const PictureDecoder decoder;
        const QImage image = decoder.decode(bytes, atLeast);
        QTEST(image.size(), "expected");
        QCOMPARE(image.format(), QImage::Format_RGB32);
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        QVERIFY(std::abs(centre.red() - 200) < 8 && std::abs(centre.green() - 40) < 8);
    }

    void damagedPicturesGiveNothing() {
        const QByteArray whole = buildFrame(testPicture(640, 480, qRgb(0, 200, 0)));
        const PictureDecoder decoder;
        QVERIFY(decoder.decode(withClaimedSize(whole, 9000, 9000)).isNull());
        QVERIFY(decoder.decodeFile(movra::fakes::machineFiles(), u"/nonexistent/djpeg001.jpg"_s)
                    .isNull());
        for (const qsizetype length : {qsizetype{2}, qsizetype{300}, whole.size() / 2})
            decoder.decode(whole.left(length), QSize(80, 60)); // it must come back
    }

    // A JPEG whose picture data ends early decodes to its end, the rest flat, and the decoder
    // says it is not whole; a whole one is whole, at any scale.
    void cutPicturesAreTold_data() {
        QTest::addColumn<int>("keep"); // 0: all, 50: half the picture data, 99: all but the marker
        QTest::addColumn<QSize>("atLeast");
        QTest::addColumn<bool>("incomplete");
        QTest::newRow("whole") << 0 << QSize() << false;
        QTest::newRow("whole, scaled") << 0 << QSize(80, 60) << false;
        QTest::newRow("cut in half") << 50 << QSize() << true;
        QTest::newRow("cut in half, scaled") << 50 << QSize(80, 60) << true;
        QTest::newRow("without its end marker") << 99 << QSize() << true;
    }
    void cutPicturesAreTold() {
        QFETCH(int, keep);
        QFETCH(QSize, atLeast);
        QFETCH(bool, incomplete);
        const QByteArray whole = buildFrame(testPicture(320, 240, qRgb(0, 200, 0)));
        // Cut within the picture data, after the start-of-scan segment.
        const qsizetype start = whole.indexOf("\xFF\xDA");
        const QByteArray bytes = keep == 0    ? whole
                                 : keep == 99 ? whole.chopped(2)
                                              : whole.left(start + (whole.size() - start) / 2);
        const PictureDecoder decoder;
        const DecodedPicture picture = decoder.decodePicture(bytes, atLeast);
        QVERIFY(!picture.image.isNull());
        QCOMPARE(picture.incomplete, incomplete);
        QCOMPARE(QColor(picture.image.pixel(0, 0)).green() > 150, true);
        // The decoder stays good for the next frame.
        QVERIFY(!decoder.decodePicture(whole).incomplete);
    }

    // One decoder serves a whole scan or thumbnail list: a damaged frame must not spoil the
    // frames after it.
    void aDamagedFrameDoesNotSpoilTheNext() {
        const QByteArray whole = buildFrame(testPicture(320, 240, qRgb(0, 200, 0)));
        const PictureDecoder decoder;
        for (const QByteArray& damaged :
             {whole.left(2), whole.left(300), whole.left(whole.size() / 2),
              withClaimedSize(whole, 9000, 9000), "not a picture at all"_ba}) {
            decoder.readHeader(damaged);
            decoder.decode(damaged, QSize(80, 60));
            const auto header = decoder.readHeader(whole);
            QVERIFY(header && header->jpeg);
            QCOMPARE(header->size, QSize(320, 240));
            QCOMPARE(decoder.decode(whole, QSize(80, 60)).size(), QSize(80, 60));
            QCOMPARE(decoder.decode(whole).size(), QSize(320, 240));
        }
    }

    // The viewer shows nothing for a frame it cannot decode; the trace is there for whoever
    // diagnoses the card, and only when asked for.
    void undecodableFrameLeavesATraceWhenAsked() {
        QVERIFY(!lcCard().isDebugEnabled());
        const PictureDecoder decoder;
        QLoggingCategory::setFilterRules(u"movra.card.debug=true"_s);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"cannot read picture.*nonexistent"_s));
        QVERIFY(decoder.decodeFile(movra::fakes::machineFiles(), u"/nonexistent/djpeg001.jpg"_s)
                    .isNull());
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_MAIN(TestPictureDecoder)
#include "test_picture_decoder.moc"
