#pragma once
// Golden tests of readers: milvo-dump loads files in a real Milvo and prints every
// window; the text is compared with tests/golden/<name>.txt.
// MILVO_UPDATE_GOLDEN=1 rewrites the golden text instead (review the diff!).
// The test target needs MILVO_DUMP_EXE="$<TARGET_FILE:milvo-dump>" and a dependency
// on milvo-dump.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#ifndef MILVO_DUMP_EXE
#error "MILVO_DUMP_EXE must name the milvo-dump executable"
#endif

inline QString GoldenPath(const QString& name)
{
    return QStringLiteral(MILVO_SOURCE_DIR "/tests/golden/") + name + QStringLiteral(".txt");
}

// Output of milvo-dump for args; fails the test when it does not end normally.
inline QByteArray RunMilvoDump(const QStringList& args, int expectedExit = 0)
{
    QProcess p;
    p.setProgram(QStringLiteral(MILVO_DUMP_EXE));
    p.setArguments(args);
    p.start();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "milvo-dump did not finish";
        return {};
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), expectedExit) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Compares milvo-dump's text for files with the golden text `name`; the first
// differing line is reported.
inline void ExpectGolden(const QString& name, const QStringList& files)
{
    const QByteArray actual = RunMilvoDump(files);
    const QString path = GoldenPath(name);
    if (qEnvironmentVariable("MILVO_UPDATE_GOLDEN") == QLatin1String("1")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual);
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << "no golden text " << path.toStdString() << " (MILVO_UPDATE_GOLDEN=1 writes it)";
    const QByteArray expected = f.readAll();
    if (actual == expected) return;
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray al = i < a.size() ? a[i] : QByteArray("<end>");
        const QByteArray el = i < e.size() ? e[i] : QByteArray("<end>");
        if (al != el) {
            ADD_FAILURE() << name.toStdString() << ": line " << i + 1 << " differs\n  golden: "
                          << el.left(300).toStdString() << "\n  actual: " << al.left(300).toStdString();
            return;
        }
    }
}
