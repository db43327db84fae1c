// Files handed over by a second start: every argument is loaded, failures are listed
// in one box, and a raised error ends the hand-over at that file.
#include "app/mainwin.h"
#include "app/probar.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Runs TForm1's hand-over and load calls against a fake loader. SetUp points the configuration
// directory at a temporary folder, empties the recorded user-interface calls and installs
// LoadDataHook, which notes the names it gets in loaded and answers by their spelling. The tests
// compare loaded and the recorded boxes with what they handed in. The hook outlives a test and
// captures its fixture, so TearDown clears it.
class Handover : public ::testing::Test {
protected:
    QTemporaryDir configHome;
    QStringList loaded;
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        TestUi().Clear();
        LoadDataHook = [this](const QString& name) {
            // Noted before the throw below, so a file that raises still shows up in loaded.
            loaded.append(name);
            if (name == "throws") throw EConvertError(QStringLiteral("\"x\" is an invalid integer"));
            return name.endsWith(".ok") ? QString() : QStringLiteral("File broken");
        };
    }
    void TearDown() override
    {
        LoadDataHook = nullptr;
        qunsetenv("XDG_CONFIG_HOME");
    }
};

}  // namespace

TEST_F(Handover, LoadsEveryArgumentAndListsFailuresInOneBox)
{
    TForm1 form;
    Tprobar bar;
    bar.show();
    form.UniqueInstance1OtherInstance(4, {"/d/a.stp", "-x", "", "/d/b.ok"});
    EXPECT_EQ(loaded, (QStringList{"/d/a.stp", "-x", "", "/d/b.ok"}));
    EXPECT_FALSE(bar.isVisible());
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    // Three of the four arguments fail. "/d/b.ok" adds no line, and the empty argument gives a
    // line that starts with the colon.
    EXPECT_EQ(messages[0].Text, "Error load files:\r\n/d/a.stp:File broken\r\n-x:File broken\r\n:File broken\r\n");
    EXPECT_EQ(messages[0].Caption, "Error");
    EXPECT_EQ(messages[0].Icon, TMsgIcon::Error);
}

TEST_F(Handover, HandOverDuringALoadWaitsUntilTheLoadIsDone)
{
    TForm1 form;
    bool handedOver = false;
    LoadDataHook = [&](const QString& name) {
        loaded.append(name);
        // The flag keeps the hook from handing over again when it runs for the second file.
        if (!handedOver) {   // a second start arrives while this file loads
            handedOver = true;
            form.UniqueInstance1OtherInstance(1, {"/d/second.ok"});
        }
        return QString();
    };
    form.loaddata("/d/first.ok");
    // The second file has not been loaded when loaddata returns; it needs the event loop, which is
    // run below for at most five seconds.
    EXPECT_EQ(loaded, QStringList{"/d/first.ok"});
    EXPECT_FALSE(form.Loading());
    QElapsedTimer t;
    t.start();
    while (loaded.size() < 2 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(loaded, (QStringList{"/d/first.ok", "/d/second.ok"}));
}

TEST_F(Handover, AllLoadedOrNothingToLoadShowsNoBox)
{
    TForm1 form;
    form.Handleparameter(2, {"/d/a.ok", "/d/b.ok"});
    form.Handleparameter(0, {});
    EXPECT_EQ(loaded.size(), 2);
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(Handover, RaisedErrorEndsTheHandOverWithoutABox)
{
    TForm1 form;
    EXPECT_THROW(form.Handleparameter(3, {"/d/a.stp", "throws", "/d/c.ok"}), EConvertError);
    // "/d/c.ok" is not reached, and the failure already noted for "/d/a.stp" is lost with the
    // exception.
    EXPECT_EQ(loaded, (QStringList{"/d/a.stp", "throws"}));
    EXPECT_TRUE(TestUi().Messages().empty());
}
