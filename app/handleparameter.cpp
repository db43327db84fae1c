// Files handed over by a second start of the program.
#include "app/mainwin.h"
#include "app/probar.h"
#include "platform/ui.h"
#include <QTimer>
#include <algorithm>

void TForm1::UniqueInstance1OtherInstance(int count, const QStringList& args)
{
    // A hand-over can arrive while a reader lets window messages run; loading inside
    // that reader would nest two loads. Take it up once the running load is done.
    if (Loading()) {
        QTimer::singleShot(100, this, [this, count, args] { UniqueInstance1OtherInstance(count, args); });
        return;
    }
    Handleparameter(count, args);
}

void TForm1::Handleparameter(int count, const QStringList& args)
{
    QString errors;
    const int n = std::min<qsizetype>(std::max(count, 0), args.size());
    for (int i = 0; i < n; ++i) {
        const QString error = loaddata(args.at(i));
        if (!error.isEmpty()) errors += args.at(i) + ":" + error + "\r\n";
    }
    if (probar) probar->close();
    if (!errors.isEmpty())
        Ui::Get().MessageBox(QStringLiteral("Error load files:\r\n") + errors, QStringLiteral("Error"),
                             TMsgIcon::Error, mbOK);
}
