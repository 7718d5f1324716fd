// Whatever stands where an asset should be (a FIFO, a device, a socket, a folder, a file
// past its kind's limit), every reader of the game refuses it at once with the reader's
// message, and nothing waits on it or reads it whole.
#include "level/run/GhostFile.hpp"
#include "platform/ads/AdsConfig.hpp"
#include "platform/audio/decode/SoundDecoding.hpp"
#include "platform/audio/sndfile/SoundFileLength.hpp"
#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "platform/audio/sndfile/SoundFileStream.hpp"
#include "platform/core/ReadOnlyFile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/frontend/MeshLibrary.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/ui/font/Font.hpp"
#include "platform/video/VideoDecoder.hpp"
#include "platform/video/ffmpeg/VideoFileInfo.hpp"
#include "support/LogCapture.hpp"
#include "support/PlantedFiles.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

/// The message of a failed read, or "" when it was read.
template <class T> std::string failure(const Result<T>& read) {
    // Puts results of different value types into one string form, so that readers returning a
    // font, a mesh or sound samples all fit the `read` signature of the table below.
    return read ? std::string() : read.error();
}

// One row of the table: how to call a reader, where to plant the obstacle and which refusal to
// expect. `kind` must be the kind whose limit the reader applies, since the oversized plant is
// sized from it. `read` returns an empty string when the reader accepts the file.
struct Reader {
    const char* what;
    const char* asset; ///< under the assets folder
    FileKind kind;
    std::function<std::string(TestWorld&, const fs::path& file)> read;
    /// Named by an asset path, which a link out of the assets folder leaves.
    bool byAssetPath = false;
    /// A file of the data folder, read without following a link: a link is refused as one.
    bool refusesLinks = false;
};

// Each reader meets each plant at its own path. The obstacle is planted anew before every read,
// which is why several rows can share one path, as the sound rows do with sounds/Planted.ogg.
TEST(PlantedAssets, EveryReaderRefusesWhatIsNotAFileItMayReadSayingWhat) {
    TempFolder assets;
    // The world takes the temporary folder as its assets folder, so a reader given only an asset
    // path looks in the same place the obstacles are planted.
    TestWorld world{registerAllComponents(), assets.path()};
    // Rows that leave out the last two members keep them false. The ghost row has to spell out
    // `false, true`, because `refusesLinks` comes after `byAssetPath`.
    const Reader readers[] = {
        {"a scene", "scenes/Planted.json", FileKind::Description,
         [](TestWorld& w, const fs::path& f) {
             // The scene is given by its full file path, so neither link flag is set and a link
             // gets the plant's ordinary message.
             Status s = w.engine().loadSceneFileNow(f);
             return s ? std::string() : s.error();
         }},
        {"the ads config", "ads/ads.json", FileKind::Config,
         [](TestWorld&, const fs::path& f) { return failure(AdsConfig::loadFile(f)); }},
        {"a font", "fonts/Planted.ttf", FileKind::Font,
         [](TestWorld&, const fs::path& f) { return failure(Font::open(f)); }},
        {"a sound's length", "sounds/Planted.ogg", FileKind::Sound,
         [](TestWorld&, const fs::path& f) { return failure(soundFileLength(f)); }},
        {"a sound read whole", "sounds/Planted.ogg", FileKind::Sound,
         [](TestWorld&, const fs::path& f) { return failure(readSoundFile(f)); }},
        {"a streamed sound", "sounds/Planted.ogg", FileKind::Sound,
         [](TestWorld&, const fs::path& f) { return failure(SoundFileStream::open(f)); }},
        {"a sound the browser decodes", "sounds/Planted.ogg", FileKind::Sound,
         [](TestWorld&, const fs::path& f) { return failure(decodeSoundFile(f)); }},
        {"a video's facts", "videos/Planted.mp4", FileKind::Video,
         [](TestWorld&, const fs::path& f) { return failure(videoFileInfo(f)); }},
        {"a video's pictures", "videos/Planted.mp4", FileKind::Video,
         [](TestWorld&, const fs::path& f) { return failure(VideoDecoder::open(f)); }},
        {"a ghost", "ghosts/Level1.ghost", FileKind::Ghost,
         [](TestWorld&, const fs::path& f) { return failure(GhostFile::load(f)); }, false, true},
        {"a model", "models/Planted.glb", FileKind::Model,
         [](TestWorld& w, const fs::path&) {
             // The planted path is ignored and the model named relative to the assets folder. The
             // name repeats the row's `asset`; if the two differed, the reader would look where
             // nothing was planted.
             return failure(
                 MeshLibrary::load(w.engine().context().assetsDir(), "models/Planted.glb"));
         },
         true},
        {"a collision mesh", "meshes/Planted.obj", FileKind::Mesh,
         [](TestWorld& w, const fs::path&) {
             // As with the model, this name must stay equal to the row's `asset`.
             return failure(
                 readAsset(w.engine().context(), AssetPath{"meshes/Planted.obj"}, FileKind::Mesh));
         },
         true},
        {"a height map", "terrain/Planted.png", FileKind::HeightMap,
         [](TestWorld& w, const fs::path&) {
             return failure(readAsset(w.engine().context(), AssetPath{"terrain/Planted.png"},
                                      FileKind::HeightMap));
         },
         true},
    };
    // Declared after `assets`, so it is destroyed first, while the folder still exists.
    PlantedFiles planted;
    for (const Reader& reader : readers) {
        for (const PlantCase& c : kPlants) {
            SCOPED_TRACE(std::string(reader.what) + ", " + c.name);
            const fs::path file = assets.path() / reader.asset;
            // The limit comes from the reader's own kind, because a size too large for one kind
            // could be within the limit of another.
            planted.plant(c.plant, file, fileLimit(reader.kind).maxBytes);
            const bool link = c.plant == Plant::DevZero || c.plant == Plant::DevUrandom;
            // A device is planted as a link, and which check meets it first depends on the reader.
            // With DevZero, models/Planted.glb must report "leaves the assets folder",
            // ghosts/Level1.ghost "is a symbolic link", and fonts/Planted.ttf the plant's own
            // `says`.
            const std::string says = link && reader.byAssetPath    ? "leaves the assets folder"
                                     : link && reader.refusesLinks ? "is a symbolic link"
                                                                   : c.says;
            const std::string error = reader.read(world, file);
            // The words may stand anywhere in the message, as readers may put a file name or text
            // of their own around them. A plant that was wrongly accepted gives an empty string,
            // which fails here too.
            EXPECT_NE(error.find(says), std::string::npos) << "refused with: " << error;
        }
    }
}

// A fresh world is built for each plant, since the configuration is read while the engine is being
// set up.
TEST(PlantedAssets, AnAdsConfigThatCannotBeReadLeavesTheEngineItsDefaultsWithOneLine) {
    TempFolder assets;
    PlantedFiles planted;
    for (const PlantCase& c : kPlants) {
        SCOPED_TRACE(c.name);
        // The obstacle must be in place before the world is built, or the engine would find no
        // configuration to refuse.
        planted.plant(c.plant, assets.path() / "ads" / "ads.json",
                      fileLimit(FileKind::Config).maxBytes);
        // Capturing starts before the world exists because the expected line is logged during its
        // construction.
        LogCapture log;
        TestWorld world{registerAllComponents(), assets.path()};
        Log::instance().flush();
        EXPECT_EQ(log.count("Advertising configuration refused, defaults used: "), 1) << log.text();
        // The plant's reason also appears exactly once, so the refusal is not reported a second
        // time in other words.
        EXPECT_EQ(log.count(c.says), 1) << log.text();
    }
}

} // namespace
} // namespace hh::test
