// Runs the built lutconvert on LUT files made here and checks its output, exit code
// and the rewritten file.
#include "testsupport.h"
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>

namespace {

struct LutRun {
    int exitCode = 0;
    QByteArray out;
    QByteArray err;
};

LutRun RunLutconvert(const QStringList& args, std::function<void()> childSetup = {},
                     const QString& program = QStringLiteral(LUTCONVERT_EXE))
{
    QProcess p;
    if (childSetup) p.setChildProcessModifier(childSetup);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Exit code -1 as the shell sees it.
constexpr int kFail = 255;

// n entries whose bytes tell their entry number and position.
QByteArray Entries(int n, int trailingBytes = 0)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) b.append(char((i * 3 + k) * 7 + 1));
    for (int k = 0; k < trailingBytes; ++k) b.append(char(0xA0 + k));
    return b;
}

// Root ignores permission bits: as root the program runs as user "nobody" instead,
// from a copy in a folder anybody may enter, since the build may lie in a folder only
// its owner may enter. The child exits with kNoUser when it cannot become that user and
// with kNoReach when nobody cannot run the copy or read the file.
constexpr int kNoUser = 77, kNoReach = 78;
struct Unprivileged {
    QTemporaryDir bin;
    QString program = QStringLiteral(LUTCONVERT_EXE);
    QByteArray programPath, filePath;
    std::function<void()> setup;

    explicit Unprivileged(const QString& file)
    {
        if (::geteuid() != 0) return;
        const auto rx = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser |
                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        program = bin.filePath("lutconvert");
        QFile::copy(QStringLiteral(LUTCONVERT_EXE), program);
        QFile::setPermissions(program, rx);
        QFile::setPermissions(bin.path(), rx | QFile::WriteOwner);
        programPath = QFile::encodeName(program);
        filePath = QFile::encodeName(file);
        setup = [this] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(kNoUser);
            if (::access(programPath.constData(), X_OK) != 0 || ::access(filePath.constData(), R_OK) != 0)
                ::_exit(kNoReach);
        };
    }
    Unprivileged(const Unprivileged&) = delete;

    LutRun Run(const QStringList& args) { return RunLutconvert(args, setup, program); }

    // Why the run says nothing about the program, or an empty text.
    std::string SkipReason(const LutRun& r) const
    {
        if (!setup) return {};
        if (r.exitCode == kNoUser) return "running as root and cannot run as an unprivileged user";
        if (r.exitCode == kNoReach)
            return "user nobody cannot run the program or read the file in " + filePath.toStdString() +
                   " (a parent folder closed to others, or no exec there)";
        return {};
    }
};

QByteArray Entry(const QByteArray& table, int i) { return table.mid(i * 3, 3); }

QByteArray ExpectedOut(const QString& name, int dots)
{
    return " Converting LUT file '" + name.toLocal8Bit() + "' to 256 entries palette (LUT)\n"
           "Reading" + QByteArray(dots, '.') + "\n-Writing-";
}

} // namespace

TEST(Lutconvert, WrongArgumentCountPrintsUsage)
{
    struct Case { QStringList args; int count; };
    for (const Case& c : {Case{{}, 1}, Case{{"a.lut", "b.lut"}, 3}}) {
        const LutRun r = RunLutconvert(c.args);
        EXPECT_EQ(r.exitCode, kFail);
        EXPECT_EQ(r.out, " Error in argument " + QByteArray::number(c.count) + "\n"
                         " WAY OF USE: " LUTCONVERT_EXE " <LUTFileName>\n");
        EXPECT_TRUE(r.err.isEmpty());
    }
}

// Table of input shapes: whole entries, a trailing partial entry, longer than 256.
TEST(Lutconvert, RewritesTo256Entries)
{
    struct Case { int entries; int trailing; int dots; };
    const Case cases[] = {
        {250, 0, 251},   // 750 bytes: grows to 768
        {256, 0, 257},   // exactly 768: entries 250..255 replaced
        {300, 0, 257},   // longer: extra data ignored, reading stops past the table
        {10, 2, 11},     // short, with a trailing partial entry
        {0, 0, 1},       // empty file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries + " << c.trailing);
        QTemporaryDir dir;
        const QString name = dir.filePath("pal.lut");
        const QByteArray in = Entries(c.entries, c.trailing);
        ASSERT_TRUE(WriteBytes(name, in));

        const LutRun r = RunLutconvert({name});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(r.out, ExpectedOut(name, c.dots));
        EXPECT_TRUE(r.err.isEmpty());

        const QByteArray out = ReadBytes(name);
        ASSERT_EQ(out.size(), 768);
        QByteArray expect = in.left(250 * 3);
        expect.append(QByteArray(750 - expect.size(), '\0'));   // unsupplied slots are zero
        for (int i = 250; i < 256; ++i) expect.append(expect.mid(249 * 3, 3));
        EXPECT_EQ(out, expect);
        if (c.entries >= 250) {
            for (int i = 250; i < 256; ++i) EXPECT_EQ(Entry(out, i), Entry(in, 249));
        }
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(Lutconvert, KeepsPermissionsAndFollowsLinks)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("pal.lut");
    ASSERT_TRUE(WriteBytes(name, Entries(250)));
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString link = dir.filePath("link.lut");
    ASSERT_TRUE(QFile::link(name, link));

    EXPECT_EQ(RunLutconvert({link}).exitCode, 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(name).size(), 768);
    struct stat st{};
    ASSERT_EQ(::stat(name.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Lutconvert, UnreadableInputIsReported)
{
    QTemporaryDir dir;
    struct Case { QString name; int dots; };
    // A missing file fails before reading; a folder opens but cannot be read.
    for (const Case& c : {Case{dir.filePath("missing.lut"), -1}, Case{dir.path(), 1}}) {
        const LutRun r = RunLutconvert({c.name});
        EXPECT_EQ(r.exitCode, kFail);
        EXPECT_EQ(r.err, "No way for opening LUT file '" + c.name.toLocal8Bit() + "'\n");
        EXPECT_TRUE(r.out.startsWith(" Converting LUT file '" + c.name.toLocal8Bit() + "'"));
        EXPECT_FALSE(r.out.contains("-Writing-"));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.lut")));
}

// A folder the user may not write to: the new table cannot be created beside the
// original, which stays as it was.
TEST(Lutconvert, UnwritableFolderLeavesOriginal)
{
    QTemporaryDir dir;
    const QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString name = sub + "/pal.lut";
    const QByteArray in = Entries(250);
    ASSERT_TRUE(WriteBytes(name, in));
    const auto rx = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                    QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), rx | QFile::WriteOwner);
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(sub, rx);

    Unprivileged user(name);
    const LutRun r = user.Run({name});
    QFile::setPermissions(sub, rx | QFile::WriteOwner);
    if (const std::string why = user.SkipReason(r); !why.empty()) GTEST_SKIP() << why;

    EXPECT_EQ(r.exitCode, kFail);
    EXPECT_EQ(r.out, ExpectedOut(name, 251));
    EXPECT_EQ(r.err, "No way for opening LUT file '" + name.toLocal8Bit() + "'\n");
    EXPECT_EQ(ReadBytes(name), in);
}

// A read-only file (0444) in a folder open to everyone: a rename over it would be
// allowed, but the user may not write the file, so it stays as it is.
TEST(Lutconvert, ReadOnlyFileStaysAsItIs)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("pal.lut");
    const QByteArray in = Entries(250);
    ASSERT_TRUE(WriteBytes(name, in));
    QFile::setPermissions(dir.path(), QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    Unprivileged user(name);
    const LutRun r = user.Run({name});
    if (const std::string why = user.SkipReason(r); !why.empty()) GTEST_SKIP() << why;

    EXPECT_EQ(r.exitCode, kFail);
    EXPECT_EQ(r.out, ExpectedOut(name, 251));
    EXPECT_EQ(r.err, "No way for opening LUT file '" + name.toLocal8Bit() + "'\n");
    EXPECT_EQ(ReadBytes(name), in);
    struct stat st{};
    ASSERT_EQ(::stat(name.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A write that fails half-way (file size limit below 768 bytes) reports the write
// error and leaves the original untouched and no temporary file behind.
TEST(Lutconvert, FailedWriteLeavesOriginal)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("pal.lut");
    const QByteArray in = Entries(200);
    ASSERT_TRUE(WriteBytes(name, in));

    const LutRun r = RunLutconvert({name}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim{100, 100};
        setrlimit(RLIMIT_FSIZE, &lim);
    });
    EXPECT_EQ(r.exitCode, kFail);
    EXPECT_EQ(r.out, ExpectedOut(name, 201));
    EXPECT_EQ(r.err, "Error when writing LUT file '" + name.toLocal8Bit() + "'\n");
    EXPECT_EQ(ReadBytes(name), in);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
