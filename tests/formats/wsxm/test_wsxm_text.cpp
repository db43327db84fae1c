// Header texts of WSxM files: the copyright line of any holder, and units and titles
// that are Latin-1 in real files but may hold any character in ours.
#include "formats/wsxm/codec/wsxm_text.h"
#include "testsupport.h"

TEST(WsxmText, FirstLineNamesWsxmAndAnyHolder)
{
    const struct {
        QByteArray line;
        bool wsxm;
    } cases[] = {
        {"WSxM file copyright Nanotec Electronica", true},
        {"WSxM file copyright UAM", true},
        {"WSxM file copyright WSxM solutions", true},
        {"  WSxM file copyright Nanotec Electronica", true},   // found anywhere, as before
        {"WSxM file copyright", false},                        // no holder
        {"WSxM file copyright   ", false},
        {"wsxm file copyright UAM", false},
        {"  WSxM file copyright UAM", false},
        {"WSxM file copyrighted UAM", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWsxmCopyrightLine(c.line), c.wsxm) << c.line.toStdString();
        EXPECT_EQ(WsxmKindOf(c.line, "SxM Image file"), c.wsxm ? TWsxmKind::Image : TWsxmKind::WrongFormat)
            << c.line.toStdString();
    }
}

TEST(WsxmText, Utf8WhereWellFormedLatin1Elsewhere)
{
    const struct {
        QByteArray bytes;
        const char* text;   // UTF-8
    } cases[] = {
        {"nm", "nm"},
        {"\xB5m", "µm"},                    // real files: Latin-1
        {"\xC5", "Å"},
        {"\xB0" "C", "°C"},
        {"\xC2\xB5m", "µm"},                // UTF-8 of the same
        {"\xCE\xA9", "Ω"},
        {"\xCE\x94t", "Δt"},
        {"\xCE\xBB (nm)", "λ (nm)"},
        {"\xE2\x84\xAB", "\xE2\x84\xAB"},   // the Angstrom sign U+212B, three bytes
        {"\xF0\x9D\x9C\x86", "𝜆"},          // four bytes
        {"\xB5\xCE\xA9", "µΩ"},             // both kinds on one line
        {"\xCE", "Î"},                      // a lead byte at the end
        {"\xCE" "A", "ÎA"},                 // without its continuation
        {"\xE2\x84", "â\xC2\x84"},          // cut short
        {"\xC0\xAF", "À¯"},                 // overlong form
        {"\xED\xA0\x80", "í\xC2\xA0\xC2\x80"},   // a surrogate
        {"\xF4\x90\x80\x80", "ô\xC2\x90\xC2\x80\xC2\x80"},   // above U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(WsxmText(c.bytes), QString::fromUtf8(c.text)) << c.text;
}

TEST(WsxmText, Latin1StaysOneByteTheRestIsUtf8)
{
    const struct {
        const char* text;   // UTF-8
        QByteArray bytes;
    } cases[] = {
        {"nm", "nm"},
        {"µm", "\xB5m"},
        {"Å °", "\xC5 \xB0"},
        {"Ω", "\xCE\xA9"},
        {"Δt", "\xCE\x94t"},
        {"λ (nm)", "\xCE\xBB (nm)"},
        {"µΩ", "\xB5\xCE\xA9"},
        {"𝜆", "\xF0\x9D\x9C\x86"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(WsxmTextBytes(text), c.bytes) << c.text;
        EXPECT_EQ(WsxmText(WsxmTextBytes(text)), text) << c.text;
    }
}
