// The matching game's content: every level description reads and can be played, its pictures
// are drawn by the engine at the size the cards show them, in the house style (hex colours), and
// every picture file is used; a text level never shows one partner text under two keys; the model
// card's own picture is named after no partner. Damaged descriptions are refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Matching.h"
#include "app/MatchingLevels.h"
#include "app/MiniGames.h"
#include "engine/io/Resources.h"
#include "engine/ui/Ui.h"
#include "minigames/matching/DLVGameController.h"
#include "support/EngineFixture.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"
#ifdef CERIA_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#endif

namespace ceria::app {
namespace {

using engine::GameObject;

// A description that fails to load is left out without a word, so the tests that loop over this
// list see only the readable levels. The first test compares its size with the number of
// description files to catch the ones left out.
std::vector<MatchingLevel> AllLevels() {
    std::vector<MatchingLevel> levels;
    for (const std::string& path : LevelDescriptions(MATCHING_LEVELS_FOLDER))
        if (auto level = LoadMatchingLevel(path)) levels.push_back(*level);
    return levels;
}

// Opened in binary so the text keeps the file's exact bytes on every platform. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MatchingContentTest : public testing_support::EngineTest {};

TEST_F(MatchingContentTest, EveryDescriptionReadsAndTheSampleLevelsAreThere) {
    std::vector<std::string> paths = LevelDescriptions(MATCHING_LEVELS_FOLDER);
    std::vector<MatchingLevel> levels = AllLevels();
    // AllLevels skips what it cannot load, so equal counts are the proof that each description was
    // read.
    EXPECT_EQ(levels.size(), paths.size());
    std::set<std::string> scenes;
    for (const MatchingLevel& level : levels) scenes.insert(level.scene);
    EXPECT_TRUE(scenes.count("QM_GameTextText"));
    EXPECT_TRUE(scenes.count("QM_GameTextText3"));
}

TEST_F(MatchingContentTest, PicturesAreUsedByALevelAndDrawnInHexColours) {
    // A set, so a picture shared by two levels counts once; the comparison of counts at the end
    // needs that.
    std::set<std::string> used;
    for (const MatchingLevel& level : AllLevels()) used.insert(level.pictures.begin(), level.pictures.end());
    const std::filesystem::path assets = engine::Resources::AssetsPath();
    // Group 1 is the attribute and group 2 its value. The equals sign must follow the name
    // directly, so stroke-width="4" is not taken for a colour. The raw string needs its own
    // delimiter because the pattern itself contains a bracket followed by a quote.
    const std::regex colour(R"re((fill|stroke)="([^"]*)")re");
    // Used with regex_match, so the whole value must fit: #1A2B3C and none pass, while #1a2b3c,
    // #FFF and red fail.
    const std::regex hex("#[0-9A-F]{6}|none");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "pictures")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        // The levels name pictures relative to the assets folder with forward slashes, as in
        // pictures/bintang.svg. generic_string gives that form on Windows too, so the lookup in
        // the set works.
        const std::string relative = std::filesystem::relative(entry.path(), assets).generic_string();
        SCOPED_TRACE(relative);
        EXPECT_TRUE(used.count(relative)) << "no level uses it";
        const std::string text = ReadFile(entry.path());
        EXPECT_NE(text.find(R"(viewBox="0 0 200 200")"), std::string::npos);
        EXPECT_EQ(text.find("<text"), std::string::npos) << "the rasteriser draws no text elements";
        for (std::sregex_iterator it(text.begin(), text.end(), colour), end; it != end; ++it)
            EXPECT_TRUE(std::regex_match((*it)[2].str(), hex)) << (*it)[0].str();
    }
    // The loop has shown that each file is used; equal counts add the other direction, that each
    // used picture has a file. With 3 files and 4 used names, one level names a picture that is
    // not there.
    EXPECT_EQ(static_cast<size_t>(files), used.size());
}

TEST_F(MatchingContentTest, APartnerTextStandsUnderOneKeyAndTheModelPictureMatchesNoPartner) {
    engine.Scenes().SetBuildList(MiniGameSceneEntries());
    for (const MatchingLevel& level : AllLevels()) {
        SCOPED_TRACE(level.scene);
        std::set<std::string> partners;
        std::map<std::string, std::string> keyOf;
        for (const auto& pair : level.pairs) {
            auto [it, fresh] = keyOf.emplace(pair.secondText, pair.firstText);
            EXPECT_EQ(it->second, pair.firstText) << pair.secondText << " stands under two keys";
            partners.insert(pair.secondText);
        }
        Dolvane::SpritePairs sprites = level.Sprites(200);
        for (const auto& sprite : *sprites) partners.insert(sprite->Name());
        engine::Scene* scene = engine.Scenes().LoadSceneNow(level.scene);
        GameObject* model = scene->Find("Game/PairButton/Image");
        ASSERT_NE(model, nullptr);
        const std::string modelName = model->GetComponent<engine::Image>()->sprite->Name();
        EXPECT_FALSE(partners.count(modelName)) << modelName;
    }
}

#ifdef CERIA_HAS_SDL
// Each level's pictures on one screen at card size: every one must load and draw something.
TEST_F(MatchingContentTest, TheEngineDrawsEveryPictureOfEveryLevel) {
    testing_support::PlatformSwap sdlPlatform{
        [](engine::PlatformServices& p) { engine::sdl::Fill(p); }};
    engine::sdl::OffscreenRenderer shooter;
    engine.SetScreenSize({1080, 1920});
    constexpr float SIZE = 200;
    for (const MatchingLevel& level : AllLevels()) {
        if (!level.IsPictureLevel()) continue;
        SCOPED_TRACE(level.scene);
        engine.Scenes().SetBuildList({{"Scenes/Sheet.scene", [&](engine::Scene& s) {
                                           GameObject* canvas = s.CreateRoot("Canvas");
                                           canvas->AddComponent<engine::Canvas>();
                                           int index = 0;
                                           Dolvane::SpritePairs sprites = level.Sprites(SIZE);
                                           for (const auto& sprite : *sprites) {
                                               GameObject* cell = GameObject::Create(sprite->Name(), canvas);
                                               cell->Rect().sizeDelta = {SIZE, SIZE};
                                               cell->Rect().anchoredPosition = {-420.0f + 210 * (index % 5),
                                                                                700.0f - 210 * (index / 5)};
                                               cell->AddComponent<engine::Image>()->sprite = sprite;
                                               ++index;
                                           }
                                       }}});
        engine.Scenes().LoadSceneNow("Sheet");
        Frames(1);
        log.Clear();
        ASSERT_TRUE(shooter.Render(engine, engine::Color::White()));
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
            << (log.Messages().empty() ? "" : log.Messages().front());
        std::optional<engine::Texture2D> frame = shooter.Capture();
        ASSERT_TRUE(frame);
        for (int index = 0; index < static_cast<int>(level.pictures.size()); ++index) {
            // The cell in pixels: the canvas is the screen, y down from the top.
            const int left = 540 - 420 + 210 * (index % 5) - 100;
            const int top = 960 - 700 + 210 * (index / 5) - 100;
            int drawn = 0;
            for (int y = top; y < top + 200; y += 4)
                for (int x = left; x < left + 200; x += 4)
                    if (engine::Color32 p = frame->GetPixel(x, y); p.r < 245 || p.g < 245 || p.b < 245) ++drawn;
            EXPECT_GT(drawn, 50 * 50 / 10) << level.pictures[static_cast<size_t>(index)];
        }
    }
}
#endif

TEST_F(MatchingContentTest, DamagedOrInconsistentDescriptionsAreRefusedWithTheReason) {
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "levels/matching");
    std::filesystem::create_directories(assets.Path() / "pictures");
    // The only picture in the temporary assets folder: cases that name it get past the
    // missing-picture check, and bintang.svg is the one that is missing.
    std::ofstream(assets.Path() / "pictures/bulatan.svg") << "<svg/>";
    engine::Resources::SetAssetsPath(assets.String());
    struct Case {
        const char* scene;
        const char* json;
        const char* reason;
    };
    // Each case has a single defect, so the logged reason points to one particular check.
    const Case cases[] = {
        {"QM_Kind", R"({"scene":"QM_Kind","kind":"Pictures","pairs":[{"firstText":"a","secondText":"b"}]})",
         "its kind is 'Pictures'"},
        {"QM_NoPairs", R"({"scene":"QM_NoPairs","kind":"TextText"})", "it has no pairs"},
        {"QM_NoPictures", R"({"scene":"QM_NoPictures","kind":"ImageText"})", "it has no pictures"},
        {"QM_Missing", R"({"scene":"QM_Missing","kind":"ImageText","pictures":["pictures/bintang.svg"]})",
         "the picture pictures/bintang.svg is missing"},
        {"QM_Sizes", R"({"scene":"QM_Sizes","kind":"ImageText","pairsPerLevel":0,"pictures":["pictures/bulatan.svg"]})",
         "its level sizes do not grow from at least one pair"},
        {"QM_Named", R"({"scene":"QM_Other","kind":"ImageText","pictures":["pictures/bulatan.svg"]})",
         "it names the scene 'QM_Other'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string path = std::string("levels/matching/") + c.scene + ".json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader opens it.
        std::ofstream(assets.Path() / path) << c.json;
        // Without this, a message left by an earlier case could satisfy the check.
        log.Clear();
        EXPECT_FALSE(LoadMatchingLevel(path));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.reason));
    }
    std::ofstream(assets.Path() / "levels/matching/QM_Good.json")
        << R"({"scene":"QM_Good","kind":"ImageText","pictures":["pictures/bulatan.svg"]})";
    // The counterpart to the refusals: a sound description in the same folder loads, so the folder
    // itself is not what made the others fail.
    EXPECT_TRUE(LoadMatchingLevel("levels/matching/QM_Good.json"));

    // A level that cannot be read still opens: it says so and leads back to the lobby.
    std::ofstream(assets.Path() / "levels/matching/QM_Broken.json") << "{ not json";
    engine.Scenes().SetBuildList({{"Scenes/QM_Broken.scene", [](engine::Scene& s) {
                                       BuildMatchingScene(s, "levels/matching/QM_Broken.json");
                                   }}});
    engine::Scene* scene = engine.Scenes().LoadSceneNow("QM_Broken");
    // Stops the test here if the message is absent, since the next check dereferences it.
    ASSERT_NE(scene->Find("Game/Message"), nullptr);
    EXPECT_EQ(scene->Find("Game/Message")->GetComponent<engine::Text>()->text,
              "Maaf, permainan ini tidak dapat dibuka.");
    EXPECT_NE(scene->Find("Game/KembaliButton"), nullptr);
    engine::Resources::SetAssetsPath("");
}

}  // namespace
}  // namespace ceria::app
