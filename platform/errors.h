#pragma once
// Run-time errors of the numeric and file checks. Operations that must stop with a
// range, conversion, overflow or input/output error throw one of these; every entry
// point catches them and reports the message through Ui (see RunGuarded).
#include <QString>
#include <stdexcept>

class ERunError : public std::runtime_error {
public:
    explicit ERunError(const QString& message);
    QString Message() const { return message_; }
private:
    QString message_;
};

class ERangeError : public ERunError { public: using ERunError::ERunError; ERangeError(); };
class EIntOverflow : public ERunError { public: using ERunError::ERunError; EIntOverflow(); };
class EDivByZero : public ERunError { public: using ERunError::ERunError; EDivByZero(); };
class EConvertError : public ERunError { public: using ERunError::ERunError; };
class EInOutError : public ERunError { public: using ERunError::ERunError; };
class EInvalidOp : public ERunError { public: using ERunError::ERunError; EInvalidOp(); };
// An object is not of the class an operation needs ("as" cast).
class EInvalidCast : public ERunError { public: using ERunError::ERunError; EInvalidCast(); };
