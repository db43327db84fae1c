// Every real instrument file whose extension the open table gives to a reader of its
// own (not the heuristic import) opens through the dispatch with at least one window,
// except the few below; the README names them with the same reasons.
#include "open_fixture.h"
#include "app/opendispatch.h"
#include <QDirIterator>
#include <map>

namespace {

struct TKnownException {
    const char* error;    // what loaddata says
    const char* reason;
};

const std::map<QString, TKnownException> kExceptions = {
    {"spe/test_multiple_rois.spe",
     {"Wrong Fileformat", "SPE 3.0 with several regions: its layout is only in the XML footer"}},
    {"sm4/NoiseSpectrum_0001.sm4",
     {"Page beyond the reader's limits", "its one page has 262145 points, a page at most 65535"}},
};

using Samples = OpenFixture;

} // namespace

TEST_F(Samples, EveryFileWithAReaderOpens)
{
    SKIP_WITHOUT_SAMPLE("");
    const QDir root(SamplesDir());
    int routed = 0;
    QDirIterator it(SamplesDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (OpenReaderFor(file).Heuristic) continue;
        ++routed;
        const QString rel = root.relativeFilePath(file);
        SCOPED_TRACE(rel.toStdString());
        const QString error = form->loaddata(file);
        const int made = form->GetWerteCount() + 1;
        const auto known = kExceptions.find(rel);
        if (known == kExceptions.end()) {
            EXPECT_EQ(error, "");
            EXPECT_GT(made, 0) << "no window";
        } else {
            EXPECT_EQ(error, known->second.error) << known->second.reason;
            EXPECT_EQ(made, 0);
        }
        for (int n = made; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
    }
    EXPECT_GT(routed, 0);
    EXPECT_TRUE(TestUi().Messages().empty());
}
