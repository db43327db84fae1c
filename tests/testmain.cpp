// Test main: a real application under the X server of ./test.sh, with the scripted Ui
// installed so no test blocks on a dialog.
#include "platform/application.h"
#include "platform/ui.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();   // listing needs no display
    // One known font set, so text ink and widths do not depend on the fonts installed.
    setenv("FONTCONFIG_FILE", MILVO_SOURCE_DIR "/tests/fonts.conf", 0);
    TApplication::SetCLocale();
    TApplication app(argc, argv);
    auto ui = std::make_unique<ScriptedUi>();
    Ui::Install(std::move(ui));
    return RUN_ALL_TESTS();
}
