#include "recording/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace movra {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Blanks, tabs and line feeds do not stop a number; they are skipped wherever they stand.
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// A decimal number's characters as they are read: digits, and one point among them.
class DecimalDigits {
public:
    // Takes c when it is a digit or the first point; false when c ends the number.
    bool take(QChar c) {
        if (isAsciiDigit(c)) {
            digits_ += static_cast<char>(c.unicode());
            seenDigit_ = true;
            return true;
        }
        if (c == QLatin1Char('.') && !seenPoint_) {
            digits_ += '.';
            seenPoint_ = true;
            return true;
        }
        return false;
    }

    bool empty() const { return digits_.empty(); }

    // The number with its sign; none without a digit.
    std::optional<double> value(bool negative) const {
        if (!seenDigit_)
            return std::nullopt;
        double value = 0;
        std::from_chars(digits_.data(), digits_.data() + digits_.size(), value);
        return negative ? -value : value;
    }

private:
    std::string digits_;
    bool seenPoint_ = false;
    bool seenDigit_ = false;
};

QChar asQChar(QChar c) {
    return c;
}

QChar asQChar(char c) {
    return QLatin1Char(c);
}

// The leading-number rule over UTF-16 or Latin-1 characters.
template <typename Characters> double leadingNumberOf(const Characters& text) {
    DecimalDigits number;
    bool negative = false;
    bool seenSign = false;
    for (const auto character : text) {
        const QChar c = asQChar(character);
        if (isBlank(c))
            continue;
        if (!seenSign && number.empty() && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            seenSign = true;
            negative = c == QLatin1Char('-');
        } else if (!number.take(c)) {
            break;
        }
        seenSign = true;
    }
    return number.value(negative).value_or(0);
}

} // namespace

double leadingNumber(const QString& text) {
    return leadingNumberOf(text);
}

double leadingNumber(QLatin1StringView text) {
    return leadingNumberOf(text);
}

std::optional<double> plainNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
        negative = trimmed[i] == QLatin1Char('-');
        ++i;
    }
    DecimalDigits number;
    for (; i < trimmed.size(); ++i) {
        if (!number.take(trimmed[i]))
            return std::nullopt;
    }
    return number.value(negative);
}

double roundHalfAwayFromZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // A product such as 1.005 × 100 = 100.49999999999999 is 100.5 in the 15 digits that a double
    // carries for sure; round that, as a decimal formatter would.
    //
    // Below a million, those 15 digits move the product by less than 1e-9; a product further
    // than 1e-6 from a half rounds alike either way, so only the few near a half are formatted.
    // (Every G value of a recording is rounded here, and the formatting is the slow part.)
    if (const double product = value * scale; std::abs(product) < 1e6) {
        const double fraction = std::abs(product - std::trunc(product));
        if (std::abs(fraction - 0.5) > 1e-6)
            return std::round(product) / scale;
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value * scale,
                                            std::chars_format::general, 15);
    double scaled = value * scale;
    if (error == std::errc())
        std::from_chars(buffer, end, scaled);
    return std::round(scaled) / scale;
}

double roundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5)
        return floor;
    if (fraction > 0.5)
        return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double compositeG(double x, double y, double z) {
    return roundHalfAwayFromZero(std::sqrt(x * x + y * y + z * z), 2);
}

double compositeG(const QString& x, const QString& y, const QString& z) {
    return compositeG(leadingNumber(x), leadingNumber(y), leadingNumber(z));
}

} // namespace movra
