// A second start for the tests: singleinstance_sender <socket folder> <identifier>
// [arguments...]. Exit code 0: handed over; 2: no primary took them; 3: became the
// primary itself.
#include "platform/singleinstance.h"
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 3) return 1;
    TUniqueInstance instance(a.at(2));
    instance.SetSocketDirectory(a.at(1));
    if (instance.TryBecomePrimary()) return 3;
    return instance.SendToPrimary(a.mid(3)) ? 0 : 2;
}
