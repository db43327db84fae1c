/*
 * Builds the texts that identify a data window from its name record, and derives the records of
 * windows made from it. Caption pads the number to suit the window counter, while FullName leaves
 * it unpadded and adds the history. The counter comes through ModelHooks and counts as 0 when no
 * hook is set.
 */
#include "core/screenname.h"
#include "core/modelhooks.h"
#include "core/unitscale.h"
#include "platform/numbers.h"

namespace {

int32_t CurrentWindowCount() { return ModelHooks.WindowCount ? ModelHooks.WindowCount() : 0; }

// Decimal digits of a positive counter; 1 for 0 and below.
int DigitCount(int32_t n)
{
    int digits = 1;
    // The limit is 64-bit because for a ten-digit counter it grows to 10000000000, beyond 32 bits.
    for (int64_t limit = 10; n >= limit; limit *= 10) ++digits;
    return digits;
}

QString NumberText(int32_t number) { return IntToStr(checkedAdd(number, 1)); }

} // namespace

QString Tscreenname::FullName() const
{
    QString text = NumberText(Number) + "." + Name;
    if (!Suffix.isEmpty()) text += "_" + Suffix;
    for (const QString& step : History.Items()) text += "_" + step;
    return text;
}

QString Tscreenname::Caption() const { return Caption(CurrentWindowCount()); }

QString Tscreenname::Caption(int32_t windowCount) const
{
    const int width = windowCount > 0 ? DigitCount(windowCount) : 1;
    QString text = Modified ? QStringLiteral("*") : QString();
    // With 120 windows counted the width is 3, so an unmodified record with Number 4 starts
    // "005.".
    text = PadLeft(text + NumberText(Number), QChar('0'), width);
    text += "." + Name;
    if (!Suffix.isEmpty()) text += "_" + Suffix;
    return text;
}

QString Tscreenname::HistoryText() const
{
    QString text;
    for (const QString& step : History.Items()) text += step + " ";
    return text;
}

std::unique_ptr<Tscreenname> Tscreenname::Derive(const QString& step) const
{
    return Derive(step, CurrentWindowCount());
}

std::unique_ptr<Tscreenname> Tscreenname::Derive(const QString& step, int32_t number) const
{
    // The copy inherits every field, earlier history included; this record stays unchanged.
    auto copy = std::make_unique<Tscreenname>(*this);
    copy->Number = number;
    if (!step.isEmpty()) copy->History.Add(step);
    return copy;
}
