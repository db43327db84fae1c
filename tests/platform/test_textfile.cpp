/*
 * Feeds byte strings and small files to TTextLineReader and TXMLConfig and compares what comes
 * back. The reader turns Latin-1 bytes into text line by line, and its positions and seeks count
 * bytes. The config object writes its values on Flush or on destruction, so a test must reach one
 * of them before it looks at the file.
 */
#include "platform/textfile.h"
#include "platform/xmlconfig.h"
#include "testsupport.h"
#include <QTemporaryDir>

TEST(TextLineReader, SplitsAtCrLfLfAndCr)
{
    // \r\n is one line end, but \r\r\n is two: the first \r ends d and the \r\n after it ends an
    // empty line.
    TTextLineReader r(QByteArray("a\r\nb\nc\rd\r\r\ne\n\nlast"));
    QStringList lines;
    QString l;
    while (r.ReadLine(l)) lines << l;
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d", "", "e", "", "last"}));
    EXPECT_TRUE(r.Eof());
    EXPECT_FALSE(r.ReadLine(l));

    TTextLineReader t(QByteArray("x\n"));
    lines.clear();
    while (t.ReadLine(l)) lines << l;
    EXPECT_EQ(lines, QStringList({"x"}));

    // Braces are needed: with parentheses this line would declare a function.
    TTextLineReader empty{QByteArray()};
    EXPECT_TRUE(empty.Eof());
    EXPECT_FALSE(empty.ReadLine(l));
}

TEST(TextLineReader, Latin1AndBytePositions)
{
    QByteArray bytes("Scale: 5 \xB5m\r\n");
    const int64_t headerEnd = bytes.size();
    bytes.append('\0');
    bytes.append('\xFF');
    TTextLineReader r(bytes);
    QString l;
    ASSERT_TRUE(r.ReadLine(l));
    EXPECT_EQ(l, QString::fromUtf8("Scale: 5 µm"));
    // The position stands just behind the \r\n, which is where the two binary bytes begin.
    EXPECT_EQ(r.Position(), headerEnd);
    r.Seek(2);
    ASSERT_TRUE(r.ReadLine(l));
    EXPECT_EQ(l, QString::fromUtf8("ale: 5 µm"));
    r.Seek(1000);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.Position(), bytes.size());
    r.Seek(-5);
    EXPECT_EQ(r.Position(), 0);

    EXPECT_EQ(ToLatin1(QString::fromUtf8("5 µm €")), QByteArray("5 \xB5m ?"));
}

TEST(TextLineReader, FromFile)
{
    QTemporaryDir dir;
    const QString fn = dir.filePath("t.txt");
    ASSERT_TRUE(WriteBytes(fn, "one\rtwo"));
    bool ok = false;
    TTextLineReader r = TTextLineReader::FromFile(fn, &ok);
    EXPECT_TRUE(ok);
    QString l;
    ASSERT_TRUE(r.ReadLine(l));
    EXPECT_EQ(l, "one");
    TTextLineReader missing = TTextLineReader::FromFile(dir.filePath("none"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(missing.Eof());
}

TEST(XMLConfig, WritesRootAttributesAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString fn = dir.filePath("milvo.xml");
    {
        TXMLConfig c;
        c.SetRootName("CONFIG");
        c.SetFileName(fn);
        EXPECT_EQ(c.GetValue("Path", "none"), "none");
        c.SetValue("Path", QString::fromUtf8("/data/µ & \"x\""));
        c.SetValue("Count", "3");
    }   // flushed on destruction
    const QByteArray text = ReadBytes(fn);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG")) << text.constData();
    EXPECT_TRUE(text.contains("Count=\"3\""));
    EXPECT_EQ(text.count("<?xml"), 1);
    // The config file is alone in the folder, so writing it leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"milvo.xml"}));

    TXMLConfig c;
    c.SetFileName(fn);
    EXPECT_EQ(c.GetValue("Path"), QString::fromUtf8("/data/µ & \"x\""));
    c.SetValue("Count", "4");
    ASSERT_TRUE(c.Flush());
    EXPECT_EQ(ReadBytes(fn).count("<?xml"), 1);

    // A broken file starts afresh; a file in a missing folder cannot be written.
    ASSERT_TRUE(WriteBytes(fn, "<CONFIG a=\"1\""));
    TXMLConfig d;
    d.SetFileName(fn);
    // The tag in the file is never closed, so none of it counts, not even the attribute a that
    // stands complete before the break.
    EXPECT_EQ(d.GetValue("a", "-"), "-");
    TXMLConfig e;
    e.SetFileName(dir.filePath("no/such/dir/x.xml"));
    e.SetValue("k", "v");
    EXPECT_FALSE(e.Flush());
    EXPECT_FALSE(QDir(dir.filePath("no")).exists());
}
