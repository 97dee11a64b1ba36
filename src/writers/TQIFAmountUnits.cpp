/*
 * Turns QIF amounts into whole counts of the last written place and back. The constructor fixes
 * the clamped decimals and the scale 10^decimals. OfText parses with the chosen separator and then
 * rounds like OfValue, and Text prints units with a dot.
 */
#include "writers/TQIFAmountUnits.h"

#include "helpers/AmountHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double powerOfTen(int exponent)
{
    double power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

} // namespace

TQIFAmountUnits::TQIFAmountUnits(const TQIFOutputOptions &options)
    : FDecimals(std::clamp(options.AmountDecimals, 0, MaxDecimals))
    , FScale(powerOfTen(FDecimals))
    , FDecimalSeparator(options.DecimalComma ? u',' : u'.')
{
}

qint64 TQIFAmountUnits::OfText(QStringView text) const
{
    double value = 0;
    TryStrToAmount(text.toString(), FDecimalSeparator, value);
    return OfValue(value);
}

qint64 TQIFAmountUnits::OfValue(double value) const
{
    // The reader's amounts stay far below this; anything else must not make the rounding
    // undefined.
    constexpr double Limit = 9.2e18;
    const double scaled = value * FScale;
    // NaN, infinities and values past the limit saturate to the qint64 end on their side; NaN goes
    // to the maximum because NaN < 0 is false.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= Limit)
        return scaled < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return std::llround(scaled);
}

QString TQIFAmountUnits::Text(qint64 units, int decimals)
{
    // The magnitude as unsigned, so that the most negative number has one too.
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    QString digits = QString::number(magnitude);
    if (decimals > 0) {
        // Example: 5 units at two places pads to "005" and then becomes "0.05".
        if (digits.size() <= decimals)
            digits.prepend(QString(decimals + 1 - digits.size(), u'0'));
        digits.insert(digits.size() - decimals, u'.');
    }
    return units < 0 ? u'-' + digits : digits;
}
