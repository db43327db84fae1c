/*
 * Builds the error objects. The text is kept twice, as UTF-8 for what() and as a QString for
 * Message(), and the default constructors supply fixed texts.
 */
#include "platform/errors.h"

ERunError::ERunError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

ERangeError::ERangeError() : ERunError(QStringLiteral("Range check error")) {}
EIntOverflow::EIntOverflow() : ERunError(QStringLiteral("Arithmetic overflow")) {}
EDivByZero::EDivByZero() : ERunError(QStringLiteral("Division by zero")) {}
EInvalidOp::EInvalidOp() : ERunError(QStringLiteral("Invalid floating point operation")) {}
EInvalidCast::EInvalidCast() : ERunError(QStringLiteral("Invalid type cast")) {}
