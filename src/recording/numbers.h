#pragma once

#include <QString>
#include <optional>

namespace movra {

// The leading-number rule: blanks ignored, an optional sign, digits with one optional decimal
// point, read up to the first other character; 0 when there is no number.
double leadingNumber(const QString& text);
// The same rule over Latin-1 characters.
double leadingNumber(QLatin1StringView text);

// A text that is a plain number as a whole ("01.25", " -0.3"); nullopt otherwise.
std::optional<double> plainNumber(const QString& text);

// Rounds to the given decimals, halves away from zero, on the value as 15 significant digits
// show it (so 1.005 rounds to 1.01).
double roundHalfAwayFromZero(double value, int decimals);

// Rounds to a whole number, halves to the even neighbour.
double roundHalfToEven(double value);

// sqrt(x² + y² + z²) of the three G readings, rounded to two decimals.
double compositeG(double x, double y, double z);
// The same of the three G texts' numbers.
double compositeG(const QString& x, const QString& y, const QString& z);

} // namespace movra
