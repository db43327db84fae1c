#pragma once
// The application object: its event dispatch catches every exception and reports it
// through Ui, so none crosses the Qt event loop. RunGuarded does the same for entry
// points that are called directly (command line, second start, batch).
#include <QApplication>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Sets the C locale for number formatting in the whole process.
    static void SetCLocale();
};

// Runs f; a thrown error is shown through Ui (caption "Error") and false returned.
bool RunGuarded(const std::function<void()>& f);
// The message text of the current exception (call inside a catch block).
QString CurrentExceptionMessage();
