/*
 * Keeps C++ exceptions from unwinding into Qt or a direct caller. Event dispatch and guarded calls
 * share one pattern: catch everything, turn the current exception into text, show it through Ui
 * and answer false. The text has to be fetched inside the catch block, because it is read from
 * std::current_exception.
 */
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include <QLocale>
#include <clocale>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // QCoreApplication switches to the user's locale on Unix; numbers stay in "C".
    SetCLocale();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Reporting must not throw back into Qt either.
        try {
            Ui::Get().ShowError(CurrentExceptionMessage());
        } catch (...) {
        }
        return false;
    }
}

void TApplication::SetCLocale()
{
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

QString CurrentExceptionMessage()
{
    std::exception_ptr e = std::current_exception();
    // Outside a catch block the pointer is null, and rethrowing a null pointer is undefined.
    if (!e) return QString();
    try {
        std::rethrow_exception(e);
    } catch (const ERunError& err) {
        return err.Message();
    } catch (const std::exception& err) {
        return QString::fromUtf8(err.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool RunGuarded(const std::function<void()>& f)
{
    try {
        // An empty function is not called and counts as success.
        if (f) f();
        return true;
    } catch (...) {
        QString msg = CurrentExceptionMessage();
        try {
            Ui::Get().ShowError(msg);
        } catch (...) {
        }
        return false;
    }
}
