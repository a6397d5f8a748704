// The data store, fed a save file's bytes: the game's reading of a writable
// copy (the check against its shape and the mend), a write to it, and the
// reading back. Whatever the bytes: nothing crashes, the read gives the game
// records to go on with, the mended copy is in shape (a second read changes
// nothing), and a write to it is saved.
//
// The first byte picks the file ("Data", "LevelLock", "AIInfo" or one of no
// known shape); the rest is the copy on disk.

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/Files.h"
#include "engine/platform/Application.h"
#include "game/data/SaveNotices.h"
#include "game/data/XMLManager.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One engine context and one data folder for the whole run; in memory where
// the machine has it, since every save is flushed to the disk.
struct Store
{
    Store()
    {
        engine::Debug::SetEcho(false);
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        base += "/streetfight-fuzz-xml-XXXXXX";
        folder = mkdtemp(base.data()) ? base : std::string();
        if (folder.empty())
            std::abort();
        engine::Application::SetPersistentDataPath(folder);
        content::RegisterShippedData();
        engine::Resources::RegisterText("XML/Plain", "<Infos><Info a=\"1\"/></Infos>");
    }
    ~Store()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    engine::Engine context;
    std::string folder;
};

// A broken promise of the store: libFuzzer keeps the input that broke it.
void Expect(bool held)
{
    if (!held)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Store store;
    if (size == 0)
        return 0;
    static const char* const kFiles[] = {"Data", "LevelLock", "AIInfo", "Plain"};
    const std::string name = kFiles[data[0] % 4];
    const std::string path = XMLManager::WritablePath(name);
    const std::string bad = path + ".bad";
    Expect(
        engine::files::WriteTextAtomic(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1)));

    const auto first = XMLManager::GetXmlNodeListFromCache(name, "/Infos/Info");
    const bool shaped = name != "Plain";
    Expect(first && (!shaped || !first->empty()));
    if (name == "LevelLock" || name == "AIInfo")
        Expect(first->size() == 6);

    // In shape now: read again, nothing is mended or kept aside.
    const auto mended = engine::files::ReadText(path);
    engine::files::DeleteFile(bad);
    const auto second = XMLManager::GetXmlNodeListFromCache(name, "/Infos/Info");
    Expect(second && second->size() == first->size());
    Expect(!engine::files::FileExists(bad));
    Expect(engine::files::ReadText(path) == mended);

    // And it takes a write (a file of no known shape, when it has a record).
    const bool wrote =
        name == "Data" || name == "Plain"
            ? XMLManager::SetXml(name, "/Infos/Info", "coin", "5")
            : XMLManager::SetXml(name, "/Infos/Info", name == "AIInfo" ? 2001 : 0, "unLock", "1");
    Expect(wrote == (shaped || !first->empty()));
    SaveNotices::Reset();
    return 0;
}
