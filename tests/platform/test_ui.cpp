/*
 * Exercises the dialog layer in two ways: through the scripted object that Ui::Get() reaches in
 * the tests, and through QtUi with real message boxes. The scripted one takes its answers from
 * queues that a test fills beforehand and records the calls, so nothing waits for a user. Its
 * state is shared between tests, so those that use it clear it first and last. Errors from event
 * handlers and from RunGuarded land in the same record.
 */
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <clocale>
#include <cstring>

namespace {
// Throws from inside event delivery, one of the platform's own errors or a standard exception
// depending on the event type, so that both are seen to become messages.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw ERangeError();
        if (e->type() == QEvent::User + 1) throw std::runtime_error("plain failure");
        return QObject::event(e);
    }
};
} // namespace

TEST(ScriptedUi, RecordsCallsAndPopsAnswers)
{
    ScriptedUi& ui = TestUi();
    ui.Clear();
    // Only the first question has an answer queued. After that the first button of the set is
    // returned: Yes, Abort or OK.
    ui.Answers = {mrNo};
    EXPECT_FALSE(Ui::Get().AskYesNo("Save?", "Milvo"));
    EXPECT_TRUE(Ui::Get().AskYesNo("Again?", "Milvo"));        // empty queue: first button
    EXPECT_EQ(Ui::Get().MessageBox("m", "c", TMsgIcon::Warning, mbAbort | mbRetry | mbIgnore), mrAbort);
    EXPECT_EQ(Ui::Get().MessageBox("m", "c", TMsgIcon::Warning, mbYes | mbNo | mbCancel), mrYes);
    EXPECT_EQ(Ui::Get().MessageBox("m", "c", TMsgIcon::Warning, mbOK | mbCancel), mrOK);
    Ui::Get().ShowError("bad");
    QCoreApplication::setApplicationName("Milvo");
    Ui::Get().ShowMessage("hello");

    auto msgs = ui.Messages();
    ASSERT_EQ(msgs.size(), 7u);
    EXPECT_EQ(msgs[0].Text, "Save?");
    EXPECT_EQ(msgs[0].Icon, TMsgIcon::Question);
    EXPECT_EQ(msgs[0].Buttons, mbYes | mbNo);
    EXPECT_EQ(msgs[5].Caption, "Error");
    EXPECT_EQ(msgs[5].Icon, TMsgIcon::Error);
    EXPECT_EQ(msgs[6].Caption, "Milvo");
    EXPECT_EQ(msgs[6].Buttons, mbOK);

    TFileChoice planned;
    planned.Ok = true;
    planned.Files = {"/tmp/a.stp"};
    planned.FilterIndex = 2;
    ui.FileAnswers.push_back(planned);
    TFileChoice got = Ui::Get().OpenFile("Open", "A (*.a)|*.a|B (*.b)|*.b", 1, "/tmp", false);
    EXPECT_TRUE(got.Ok);
    EXPECT_EQ(got.Files, QStringList({"/tmp/a.stp"}));
    EXPECT_EQ(got.FilterIndex, 2);
    // The one planned answer went to OpenFile, so this call finds the queue empty.
    EXPECT_FALSE(Ui::Get().SaveFile("Save", "A (*.a)|*.a", 1, "x", "a").Ok);   // cancelled
    EXPECT_TRUE(Ui::Get().ChooseDirectory("Dir", "/").isEmpty());
    TFont f;
    EXPECT_FALSE(Ui::Get().ChooseFont(f));
    TFont big;
    big.Size = 30;
    ui.FontAnswers.push_back(big);
    EXPECT_TRUE(Ui::Get().ChooseFont(f));
    EXPECT_EQ(f.Size, 30);
    TColor col = clBlack;
    ui.ColorAnswers.push_back(clLime);
    EXPECT_TRUE(Ui::Get().ChooseColor(col));
    EXPECT_EQ(col, clLime);
    Ui::Get().OpenHelp(QUrl("file:///x/doc/HTML/index.html"));

    ASSERT_GE(ui.Calls.size(), 6u);
    const auto& calls = ui.Calls;
    // The seven messages take indexes 0 to 6 of the same list, so the open dialog comes at 7.
    EXPECT_EQ(calls[7].Kind, "open");
    EXPECT_EQ(calls[7].Text, "Open");
    EXPECT_EQ(calls[7].Caption, "A (*.a)|*.a|B (*.b)|*.b");
    EXPECT_EQ(calls[8].Kind, "save");
    EXPECT_EQ(calls[9].Kind, "dir");
    EXPECT_EQ(calls.back().Kind, "help");
    EXPECT_EQ(calls.back().Text, "file:///x/doc/HTML/index.html");
    ui.Clear();
}

TEST(Application, ExceptionInEventHandlerIsReportedAndTheAppGoesOn)
{
    ScriptedUi& ui = TestUi();
    ui.Clear();
    Thrower t;
    // postEvent takes ownership of the event, so it must come from new. Nothing is thrown until
    // processEvents delivers it; the timer then shows that the loop survived both exceptions.
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&t, new QEvent(QEvent::Type(QEvent::User + 1)));
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
    auto msgs = ui.Messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].Text, "Range check error");
    EXPECT_EQ(msgs[0].Caption, "Error");
    EXPECT_EQ(msgs[1].Text, "plain failure");
    ui.Clear();
}

TEST(Application, RunGuardedAndLocale)
{
    ScriptedUi& ui = TestUi();
    ui.Clear();
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { throw EConvertError(QString::fromUtf8("\"µ\" is an invalid float")); }));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].Text, QString::fromUtf8("\"µ\" is an invalid float"));
    // On Unix, Qt takes over the user's locale at startup, which can bring a decimal comma. C
    // number functions follow LC_NUMERIC, so it has to be back at "C".
    EXPECT_EQ(std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C"), 0);
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    ui.Clear();
}

TEST(QtUi, FiltersInQtForm)
{
    // Qt separates patterns with spaces, not semicolons, and *.* becomes *, which also matches
    // names without a dot.
    EXPECT_EQ(ToQtFilters("WSxM (*.stp)|*.stp|Spectra (*.spe;*.sif)|*.spe;*.sif|All files (*.*)|*.*"),
              QStringList({"WSxM (*.stp)", "Spectra (*.spe *.sif)", "All files (*)"}));
    EXPECT_EQ(ToQtFilters("Bitmap|*.bmp|Odd"), QStringList({"Bitmap (*.bmp)", "Odd (*)"}));
    EXPECT_TRUE(ToQtFilters("").isEmpty());
}

TEST(QtUi, MessageBoxReportsThePressedButton)
{
    QtUi real;
    QMessageBox::StandardButton press = QMessageBox::No;
    QString seenTitle;
    QTimer closer;
    closer.setInterval(20);
    // MessageBox blocks in an event loop of its own, so the click has to come from a timer that
    // fires inside that loop. The timer repeats because the box may not be up at the first tick,
    // and a tick without a box does nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seenTitle = box->windowTitle();
            // If the wanted button is missing, reject() closes the box, so the test fails instead
            // of hanging.
            if (QAbstractButton* b = box->button(press)) b->click();
            else box->reject();
        }
    });
    closer.start();
    EXPECT_EQ(real.MessageBox("Delete?", "Milvo", TMsgIcon::Question, mbYes | mbNo | mbCancel), mrNo);
    EXPECT_EQ(seenTitle, "Milvo");
    press = QMessageBox::Ok;
    EXPECT_EQ(real.MessageBox("Done", "Milvo", TMsgIcon::Information, mbOK), mrOK);
    press = QMessageBox::Retry;
    EXPECT_EQ(real.MessageBox("Again", "Milvo", TMsgIcon::Warning, mbAbort | mbRetry | mbIgnore), mrRetry);
}
