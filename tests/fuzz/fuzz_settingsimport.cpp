// Feeds arbitrary bytes to the settings import ("Settings.txt") and exports
// what the store then holds.
#include "fuzzcommon.h"
#include "core/settingsstore.h"
#include "shell/settingsexport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    const QString path = f.write("import/Settings.txt", data, size);
    // A fresh settings folder for each input, so that imports do not pile up.
    QTemporaryDir settingsFolder;
    auto store = std::make_unique<SettingsStore>(settingsFolder.path());
    App().settings = store.get();
    store->chooseSettingsTree(App().appFolder);
    try {
        ImportSettings(path);
        SettingsExportText();
    } catch (const ProgramEnded &) {
    }
    App().settings = nullptr;
    return 0;
}
