/*
 * Tests the number rules behind the readings: two ways to read a text as a number, two roundings
 * and the composite of three axis texts. The rows of a _data function feed the test of the same
 * name, and the last test compares the quick rounding with a slower reference over a large set of
 * values. QCOMPARE takes doubles that are very close as equal, and 0.0 as equal to -0.0, so the
 * rows do not check the sign of a zero.
 */
#include "recording/numbers.h"

#include <QTest>
#include <charconv>
#include <cmath>
#include <random>

using namespace movra;
using namespace Qt::StringLiterals;

class TestNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The usable start of the text counts. Blanks are skipped even between digits, one sign may
    // come first and one point may occur; anything else ends the number. With no digits read the
    // result is 0, as for "+-5" and "ab.cd".
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("G text") << u"01.25"_s << 1.25;
        QTest::newRow("negative G text") << u"-0.30"_s << -0.3;
        QTest::newRow("three digits") << u"085"_s << 85.0;
        QTest::newRow("leading blanks") << u"  12"_s << 12.0;
        QTest::newRow("blanks inside") << u"1 2"_s << 12.0;
        QTest::newRow("stops at letter") << u"12ab"_s << 12.0;
        QTest::newRow("second point stops") << u"1.2.3"_s << 1.2;
        QTest::newRow("plus sign") << u"+7"_s << 7.0;
        QTest::newRow("sign after digits stops") << u"5-3"_s << 5.0;
        QTest::newRow("two signs") << u"+-5"_s << 0.0;
        QTest::newRow("point first") << u".5"_s << 0.5;
        QTest::newRow("letters") << u"ab.cd"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("only sign") << u"-"_s << 0.0;
        QTest::newRow("frame name part") << u"1.j"_s << 1.0;
        QTest::newRow("full-width digits are no digits") << u"１２"_s << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Qualified, because inside the class the plain name means the test function itself.
        QCOMPARE(movra::leadingNumber(text), expected);
    }

    // Here the whole text has to be a number, apart from blanks around it: "1.2a" gives nothing,
    // where leadingNumber would give 1.2. In rows without a number the value is a filler that is
    // not compared.
    void plainNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("G text") << u"01.25"_s << true << 1.25;
        QTest::newRow("negative") << u"-1.50"_s << true << -1.5;
        QTest::newRow("blanks around") << u" 2.5 "_s << true << 2.5;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("trailing letter") << u"1.2a"_s << false << 0.0;
        QTest::newRow("garbage reading") << u"ab.cd"_s << false << 0.0;
        QTest::newRow("only a point") << u"."_s << false << 0.0;
    }
    void plainNumber() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto result = movra::plainNumber(text);
        QCOMPARE(result.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*result, value);
    }

    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("awayFromZero");
        QTest::addColumn<double>("toEven");
        // awayFromZero at two decimals; toEven to a whole number.
        QTest::newRow("half up") << 0.125 << 0.13 << 0.0;
        // The double nearest to 1.005 lies slightly below it, and times 100 it gives
        // 100.49999999999999. At 15 digits that is 100.5, which rounds to 101 and so to 1.01;
        // rounding the product directly would give 1.0.
        QTest::newRow("binary below half") << 1.005 << 1.01 << 1.0;
        QTest::newRow("negative half") << -0.125 << -0.13 << -0.0;
        // Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4.
        QTest::newRow("even half") << 2.5 << 2.5 << 2.0;
        QTest::newRow("odd half") << 3.5 << 3.5 << 4.0;
        QTest::newRow("negative odd half") << -2.5 << -2.5 << -2.0;
        QTest::newRow("negative half to even") << -3.5 << -3.5 << -4.0;
        QTest::newRow("sqrt 3") << 1.7320508 << 1.73 << 2.0;
        QTest::newRow("not a half") << 113.4 << 113.4 << 113.0;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(double, awayFromZero);
        QFETCH(double, toEven);
        QCOMPARE(roundHalfAwayFromZero(value, 2), awayFromZero);
        QCOMPARE(roundHalfToEven(value), toEven);
    }

    void composite_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("z");
        QTest::addColumn<double>("expected");
        // sqrt(1.25² + 0.5²) = 1.3463, rounded to two decimals.
        QTest::newRow("1.35") << u"01.25"_s << u"00.50"_s << u"00.00"_s << 1.35;
        QTest::newRow("negative reading") << u"-0.30"_s << u"00.40"_s << u"00.00"_s << 0.5;
        QTest::newRow("big negative") << u"-1.50"_s << u"00.00"_s << u"00.00"_s << 1.5;
        QTest::newRow("unread texts") << QString() << QString() << QString() << 0.0;
        QTest::newRow("garbage is zero") << u"ab.cd"_s << u"03.00"_s << u"04.00"_s << 5.0;
    }
    void composite() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, z);
        QFETCH(double, expected);
        QCOMPARE(compositeG(x, y, z), expected);
    }

    // Rounding takes a quick way for products far from a half. Over the composites of camera
    // readings (hundredths from -20.00 to 20.00 on each axis) and over products a few units in
    // the last place from a half, it must give what formatting to 15 digits and rounding gives.
    void roundingMatchesFifteenDigitFormatting() {
        // Writes the product with 15 significant digits, reads it back and rounds halves away from
        // zero. to_chars adds no terminating zero, so its end pointer bounds the text for
        // from_chars; should formatting fail, the product is rounded as it is.
        const auto reference = [](double value) {
            char buffer[64];
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value * 100,
                                                    std::chars_format::general, 15);
            double scaled = value * 100;
            if (error == std::errc())
                std::from_chars(buffer, end, scaled);
            return std::round(scaled) / 100;
        };
        QList<double> values;
        std::mt19937 random(20071103);
        std::uniform_int_distribution<int> hundredths(-2000, 2000);
        for (int i = 0; i < 200000; ++i) {
            const double x = hundredths(random) / 100.0;
            const double y = hundredths(random) / 100.0;
            const double z = hundredths(random) / 100.0;
            values.append(std::sqrt(x * x + y * y + z * z));
        }
        for (int half = -3000; half <= 3000; ++half) {
            // For half = 100 this is 1.005: four steps down, then nine values are collected, four
            // below it, 1.005 itself and four above.
            double near = (half + 0.5) / 100.0;
            for (int step = 0; step < 4; ++step)
                near = std::nextafter(near, 0.0);
            for (int step = 0; step < 9; ++step, near = std::nextafter(near, 100.0))
                values.append(near);
        }
        int differences = 0;
        for (const double value : values) {
            // Compared with != and not with QCOMPARE, so that a result off by one unit in the last
            // place counts. The 17 digits logged identify the double exactly.
            if (roundHalfAwayFromZero(value, 2) != reference(value) && ++differences <= 5)
                qWarning() << "differs for" << QString::number(value, 'g', 17);
        }
        QCOMPARE(differences, 0);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
