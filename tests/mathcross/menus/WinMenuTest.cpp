#include "mathcross/menus/WinMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/SharedMenus.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/Hint.h"
#include "game/RewardResourceModule.h"
#include "mathcross/menus/MathCrossMenusSupport.h"

namespace morvik::mathcross::test_support {
namespace {

// A finished game: its clock stands at `seconds` and `coins` were collected on its board.
class FinishedGame : public Game {
public:
    FinishedGame(int32_t coins, float seconds) {
        RegistrGameModule(std::make_shared<GameTimer>(seconds, TimerType::Increase,
                                                      TimerUpdateType::Seconds, nullptr));
        RegistrGameModule(std::make_shared<RewardResourceModule>("coin", coins));
        Game::Destroy();  // stops the clock, as the end of a game does
    }

protected:
    void InitHints() override { _hints.emplace(); }
};

class WinMenuTest : public MathCrossMenusTest {
protected:
    // Shows the win menu as the end-of-game checker does, with a game of `coins` collected; the
    // player already holds `balance` coins, those of the board among them.
    WinMenu* Win(int32_t coins, double balance, float seconds = 75.9f) {
        resources->SetResource("coin", balance, true);
        StartMenus();
        game = std::make_shared<FinishedGame>(coins, seconds);
        auto data = std::make_shared<ParamTable>();
        data->Set("game", std::static_pointer_cast<Game>(game));
        menus::MenusService::Show<WinMenu>(data);
        Frames(1);
        WinMenu* menu = Created<WinMenu>();
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // The app's win menu, its multiplier changed when `claimX` is given.
    void ClaimX(std::optional<int32_t> claimX) {
        if (claimX) {
            AdjustBlueprint<WinMenu>([x = *claimX](WinMenu& menu) { menu._claimX = x; });
        } else {
            ceria::app::RegisterMenuBlueprints();
        }
    }
    bool ReturnedToMenu() const { return SceneLoader::sceneToLoad1 == "MathCrossMenu"; }
    static std::string Label(menus::TextWithIcon* label) { return label->_text->text; }

    std::shared_ptr<FinishedGame> game;
};

TEST_F(WinMenuTest, ShowsTheGamesTimeAndCoinsAndTheMultiplier) {
    struct Case {
        std::optional<int32_t> claimX;  // the app's own (5) when not given
        int32_t coins;
        const char* claimLabel;
    };
    for (const Case& c : {Case{std::nullopt, 7, "[AD] Ambil x5"}, Case{3, 0, "[AD] Ambil x3"}}) {
        SCOPED_TRACE(c.claimLabel);
        ClaimX(c.claimX);
        WinMenu* menu = Win(c.coins, 100);
        EXPECT_EQ(Label(menu->_coinsText.Get()), std::to_string(c.coins));
        EXPECT_EQ(Label(menu->_claimText.Get()), c.claimLabel);
        EXPECT_EQ(menu->_timerText->Owner()->GetComponent<engine::Text>()->text, "01:15");
        EXPECT_EQ(menu->_difficultText->text, "");
        engine::GameObject::Destroy(service->Owner());
        engine::GameObject::Destroy(menu->Owner());
        Frames(1);
    }
}

TEST_F(WinMenuTest, TheClaimsPayAndReturnToTheMenuScene) {
    struct Case {
        const char* what;
        std::optional<int32_t> claimX;  // the app's own (5) when not given
        int32_t coins;
        bool adReady;
        bool multiplied;               // which button
        std::optional<bool> adEarned;  // how the ad ends, when one is shown
        double paidMore;
        bool returns;
        bool messageShown;
    };
    const Case cases[] = {
        {"plain claim", std::nullopt, 7, true, false, std::nullopt, 0, true, false},
        {"watched ad, x5", std::nullopt, 7, true, true, true, 28, true, false},
        {"watched ad, x3", 3, 7, true, true, true, 14, true, false},
        {"watched ad, no coins", std::nullopt, 0, true, true, true, 0, true, false},
        {"ad not watched to its end", std::nullopt, 7, true, true, false, 0, false, false},
        {"no ad ready", std::nullopt, 7, false, true, std::nullopt, 0, false, true},
        {"a multiplier below 1 takes nothing away", 0, 7, true, true, true, 0, true, false},
    };
    constexpr double balance = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimX(c.claimX);
        SceneLoader::sceneToLoad1->clear();
        shown.clear();
        adWrapper->rewardAvailable = c.adReady;
        WinMenu* menu = Win(c.coins, balance);
        ASSERT_TRUE((c.multiplied ? menu->_claimX3Btn : menu->_claimBtn)->Click());
        ASSERT_EQ(adWrapper->rewards.size(), c.adEarned ? 1u : 0u);
        if (c.adEarned) adWrapper->FinishReward(*c.adEarned);
        EXPECT_EQ(resources->GetResourceValue("coin"), balance + c.paidMore);
        EXPECT_EQ(ReturnedToMenu(), c.returns);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "TextMessageMenu"), c.messageShown);
        if (c.messageShown) {
            auto* message = Created<menus::TextMessageMenu>();
            EXPECT_EQ(message->_text->text, menus::TextMessageMenu::AdsNotReady);
        }
        // The win menu stays on screen until the scene changes.
        EXPECT_TRUE(menu->IsShow());
        engine::GameObject::Destroy(service->Owner());
        for (auto* created : canvas->GetComponentsInChildren<menus::BaseMenu>(true))
            engine::GameObject::Destroy(created->Owner());
        Frames(1);
    }
}

TEST_F(WinMenuTest, AGameIsClaimedOnce) {
    adWrapper->rewardAvailable = true;
    WinMenu* menu = Win(7, 100);
    // Two taps on the multiplied claim start two ads; a plain claim follows; both ads end.
    menu->_claimX3Btn->Click();
    menu->_claimX3Btn->Click();
    ASSERT_EQ(adWrapper->rewards.size(), 2u);
    adWrapper->FinishReward(true);
    adWrapper->FinishReward(true);
    menu->_claimBtn->Click();
    menu->_claimX3Btn->Click();
    EXPECT_EQ(resources->GetResourceValue("coin"), 128);
    EXPECT_EQ(adWrapper->rewards.size(), 0u);
}

TEST_F(WinMenuTest, AnAdEndingAfterTheMenuIsGoneChangesNothing) {
    adWrapper->rewardAvailable = true;
    WinMenu* menu = Win(7, 100);
    menu->_claimX3Btn->Click();
    engine::GameObject::Destroy(menu->Owner());
    Frames(1);
    adWrapper->FinishReward(true);
    EXPECT_EQ(resources->GetResourceValue("coin"), 100);
    EXPECT_FALSE(ReturnedToMenu());
}

TEST_F(WinMenuTest, WithoutItsGameTheLabelsStayAndTheClaimPaysNothingMore) {
    adWrapper->rewardAvailable = true;
    resources->SetResource("coin", 100, true);
    // A label the menu would clear for a game, so that one left standing shows.
    AdjustBlueprint<WinMenu>([](WinMenu& menu) { menu._difficultText->text = "Senang"; });
    StartMenus();
    menus::MenusService::Show<WinMenu>(std::make_shared<ParamTable>());
    Frames(1);
    WinMenu* menu = Created<WinMenu>();
    EXPECT_EQ(menu->_difficultText->text, "Senang");
    menu->_claimX3Btn->Click();
    adWrapper->FinishReward(true);
    EXPECT_EQ(resources->GetResourceValue("coin"), 100);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "WinMenu: shown without its game"));
    EXPECT_TRUE(ReturnedToMenu());
}

}  // namespace
}  // namespace morvik::mathcross::test_support
