// The single-instance hand-over: a real second process (singleinstance_sender) sends
// its arguments to the primary in this test process; raw sockets play broken or
// hostile senders.
#include "platform/singleinstance.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kId = QStringLiteral("MilvoTest");

bool WaitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the second start with the event loop turning, so that the primary answers.
int RunSender(const QString& socketDir, const QStringList& args, const QString& cwd)
{
    QProcess p;
    p.setProgram(QStringLiteral(SENDER_PATH));
    p.setArguments(QStringList{socketDir, kId} + args);
    p.setWorkingDirectory(cwd);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    if (!p.waitForStarted(5000)) return -1;
    if (!WaitUntil([&] { return p.state() == QProcess::NotRunning; }, 30000)) return -2;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
}

// A socket file that nobody listens on, as a crashed primary leaves it.
bool MakeStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    if (fd < 0 || size_t(p.size()) >= sizeof addr.sun_path) return false;
    memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

QByteArray U32(quint32 v)
{
    QByteArray b;
    PutU32(b, v);
    return b;
}

class SingleInstance : public ::testing::Test {
protected:
    QTemporaryDir socketDir;   // made with mode 0700
    QTemporaryDir workDir;
    TUniqueInstance primary{kId};
    std::vector<QStringList> received;
    std::vector<int> counts;

    void SetUp() override
    {
        ASSERT_TRUE(socketDir.isValid());
        primary.SetSocketDirectory(socketDir.path());
        primary.SetReceiveTimeout(300);
    }
    void Collect()
    {
        primary.SetOnOtherInstance([this](int count, const QStringList& args) {
            counts.push_back(count);
            received.push_back(args);
        });
    }
    int Send(const QStringList& args) { return RunSender(socketDir.path(), args, workDir.path()); }
    QString Work(const QString& rel) const { return workDir.path() + '/' + rel; }

    // Sends raw bytes and waits until the primary closes; returns what it answered.
    QByteArray SendRaw(const QByteArray& bytes, bool* closed)
    {
        QLocalSocket s;
        QByteArray answer;
        QObject::connect(&s, &QLocalSocket::readyRead, [&] { answer += s.readAll(); });
        s.connectToServer(primary.SocketPath());
        EXPECT_TRUE(WaitUntil([&] { return s.state() == QLocalSocket::ConnectedState; }, 3000));
        s.write(bytes);
        *closed = WaitUntil([&] { return s.state() == QLocalSocket::UnconnectedState; }, 5000);
        return answer;
    }
};

}  // namespace

TEST_F(SingleInstance, SecondStartsHandOverInOrderWithAbsoluteNames)
{
    ASSERT_TRUE(primary.TryBecomePrimary());
    ASSERT_TRUE(primary.IsPrimary());
    Collect();
    const QString umlaut = QString::fromUtf8("sub/\xC3\xBC c.sm4");
    EXPECT_EQ(Send({"a.stp", "-x", "", "/abs/b.png", umlaut, "../up.dat"}), 0);
    EXPECT_EQ(Send({"second.bmp"}), 0);
    EXPECT_EQ(Send({}), 0);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received[0], QStringList({Work("a.stp"), "-x", "", "/abs/b.png", Work(umlaut), Work("../up.dat")}));
    EXPECT_EQ(counts[0], 6);
    EXPECT_EQ(received[1], QStringList({Work("second.bmp")}));
    EXPECT_EQ(counts[2], 0);
}

// A hand-over arriving while the handler still runs (it turns the event loop, as a
// long load does) waits for it; hand-overs before any handler wait as well.
TEST_F(SingleInstance, HandOversAreDeliveredOneAtATime)
{
    ASSERT_TRUE(primary.TryBecomePrimary());
    EXPECT_EQ(Send({"/early"}), 0);
    WaitUntil([] { return false; }, 200);
    std::vector<QString> log;
    primary.SetOnOtherInstance([&](int, const QStringList& args) {
        log.push_back("begin " + args.value(0));
        if (args.value(0) == "/early") {
            EXPECT_EQ(Send({"/nested"}), 0);
        }
        log.push_back("end " + args.value(0));
    });
    ASSERT_TRUE(WaitUntil([&] { return log.size() == 4; }));
    EXPECT_EQ(log, (std::vector<QString>{"begin /early", "end /early", "begin /nested", "end /nested"}));
}

// A primary busy for longer than the second start waits (a long load, "Save all", a
// stopped process) still takes the files: the second start must then end without
// opening them itself, and the primary opens them exactly once.
TEST_F(SingleInstance, BusyPrimaryTakesTheFilesOnce)
{
    ASSERT_TRUE(primary.TryBecomePrimary());
    Collect();
    QProcess sender;
    sender.setProgram(QStringLiteral(SENDER_PATH));
    sender.setArguments({socketDir.path(), kId, "/busy.stp"});
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    sender.start();
    ASSERT_TRUE(sender.waitForStarted(5000));
    // Busy: no event loop for 8 s, longer than the second start waits.
    std::this_thread::sleep_for(std::chrono::seconds(8));
    ASSERT_TRUE(WaitUntil([&] { return sender.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sender.exitCode(), 0) << "the second start would open the file as well";
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 1; }));
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(received, std::vector<QStringList>{{"/busy.stp"}});
}

// A listener that closes the connection without taking the message (a primary that
// is ending) leaves the files to the second start.
TEST_F(SingleInstance, ClosedWithoutAnswerLeavesTheFilesToTheSecondStart)
{
    QLocalServer ending;
    ending.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(ending.listen(primary.SocketPath()));
    QObject::connect(&ending, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* s = ending.nextPendingConnection()) {
            s->waitForReadyRead(2000);
            s->abort();
            s->deleteLater();
        }
    });
    EXPECT_EQ(Send({"/x.stp"}), 2);
}

TEST_F(SingleInstance, OnlyOnePrimaryPerSocket)
{
    ASSERT_TRUE(primary.TryBecomePrimary());
    TUniqueInstance second(kId);
    second.SetSocketDirectory(socketDir.path());
    EXPECT_FALSE(second.TryBecomePrimary());
    EXPECT_FALSE(second.IsPrimary());
}

TEST_F(SingleInstance, LeftoverSocketFileDoesNotBlockANewPrimary)
{
    for (bool socketFile : {true, false}) {
        SCOPED_TRACE(socketFile ? "stale socket" : "plain file");
        TUniqueInstance fresh(kId);
        fresh.SetSocketDirectory(socketDir.path());
        const QString path = fresh.SocketPath();
        if (socketFile)
            ASSERT_TRUE(MakeStaleSocket(path));
        else
            ASSERT_TRUE(WriteBytes(path, "junk"));
        ASSERT_TRUE(QFile::exists(path));
        ASSERT_TRUE(fresh.TryBecomePrimary());
        EXPECT_TRUE(fresh.IsPrimary());
        int got = 0;
        fresh.SetOnOtherInstance([&](int, const QStringList&) { ++got; });
        EXPECT_EQ(Send({"x"}), 0);
        EXPECT_TRUE(WaitUntil([&] { return got == 1; }));
    }
    // Without a primary the next start takes over itself.
    EXPECT_EQ(Send({"x"}), 3);
}

TEST_F(SingleInstance, BrokenAndOversizeMessagesAreDropped)
{
    ASSERT_TRUE(primary.TryBecomePrimary());
    Collect();
    const QByteArray one = U32(1);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"one byte above the limit, complete and well-formed",
         U32(TUniqueInstance::MaxMessageSize + 1) + one + U32(TUniqueInstance::MaxMessageSize - 7) +
             QByteArray(TUniqueInstance::MaxMessageSize - 7, 'a')},
        {"count beyond the payload", U32(8) + U32(5) + U32(0)},
        {"argument length beyond the payload", U32(9) + one + U32(100) + "x"},
        {"bytes after the arguments", U32(9) + one + U32(1) + "xy"},
        {"more bytes than the length", U32(9) + one + U32(1) + "x" + "extra"},
        {"invalid UTF-8", U32(10) + one + U32(2) + "\xC3\x28"},
        {"payload too short for a count", U32(2) + "ab"},
        {"message never completed", U32(100) + "abc"},
        {"half a length", QByteArray("\x05\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool closed = false;
        EXPECT_EQ(SendRaw(c.bytes, &closed), QByteArray());
        EXPECT_TRUE(closed);
    }
    WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(received.empty());

    // The primary still takes a good message, sent raw as well.
    bool closed = false;
    EXPECT_EQ(SendRaw(TUniqueInstance::EncodeMessage({"/ok"}), &closed), QByteArray("A"));
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], QStringList{"/ok"});
    const QString largest(TUniqueInstance::MaxMessageSize - 8, 'b');
    EXPECT_EQ(SendRaw(TUniqueInstance::EncodeMessage({largest}), &closed), QByteArray("A"));
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[1], QStringList{largest});

    // The sender refuses to send more than the limit.
    const QStringList huge(5, QString(TUniqueInstance::MaxMessageSize / 5, 'x'));
    EXPECT_FALSE(primary.SendToPrimary(huge, 1000));
}

// Defence behind the private folder: a process of another user that reaches the
// socket anyway is refused. Needs root to run the client as "nobody".
TEST_F(SingleInstance, ConnectionsOfOtherUsersAreRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to start a client as another user";
    ASSERT_TRUE(primary.TryBecomePrimary());
    Collect();
    const QByteArray path = QFile::encodeName(primary.SocketPath());
    const QByteArray message = TUniqueInstance::EncodeMessage({"/etc/passwd"});
    // Open the way that the private folder and the socket's mode normally close.
    ASSERT_EQ(::chmod(QFile::encodeName(socketDir.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);

    const pid_t child = ::fork();
    if (child == 0) {
        // Only plain system calls here: 0 = refused, 1 = accepted, 2.. = setup failed.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(3);
        (void)!::write(fd, message.constData(), size_t(message.size()));
        char answer = 0;
        ::_exit(::read(fd, &answer, 1) == 1 && answer == 'A' ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_TRUE(WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(received.empty());
}

TEST(SingleInstanceFolder, SocketOnlyInAPrivateFolder)
{
    const QString id = QStringLiteral("MilvoFolderTest%1").arg(::getpid());
    const QString fallback = QDir::tempPath() + '/' + id + '-' + QString::number(geteuid());
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);

    {   // An explicit folder that others may enter is refused: the program runs alone.
        TUniqueInstance u(id);
        u.SetSocketDirectory(open.path());
        EXPECT_TRUE(u.SocketPath().isEmpty());
        EXPECT_TRUE(u.TryBecomePrimary());
        EXPECT_FALSE(u.IsPrimary());
        EXPECT_TRUE(QDir(open.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
    }
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    {   // A runtime folder that is not private: a 0700 folder of our own in temp.
        TUniqueInstance u(id);
        EXPECT_EQ(u.SocketPath(), fallback + '/' + id + '-' + QString::number(geteuid()));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(u.TryBecomePrimary());
        EXPECT_TRUE(u.IsPrimary());
    }
    QDir(fallback).removeRecursively();
    {   // A link planted where our folder would be is not followed.
        ASSERT_TRUE(QFile::link(open.path(), fallback));
        TUniqueInstance u(id);
        EXPECT_TRUE(u.SocketPath().isEmpty());
        QFile::remove(fallback);
    }
    if (oldRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}
