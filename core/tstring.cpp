/*
 * Appends texts and reads them back, checking the index before the list is touched.
 */
#include "core/tstring.h"
#include "platform/errors.h"

QString TString::Get(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw ERangeError(QStringLiteral("List index (%1) out of bounds").arg(index));
    return items_.at(index);
}

int32_t TString::Add(const QString& text)
{
    items_.append(text);
    return Count() - 1;
}
