// The designer configurations that describe a puzzle game: the hint buttons it offers
// (GameConfig), and for level-list games the levels text asset with one or more level orders
// (LevelsGameConfig, OrderAssetConfig, LevelsModel, LangLevelsModel).
//
// A level order is a text of comma-separated decimal numbers ("2,0,1" maps position 0 to level
// 2); position n of the order wraps around its length. The levels text asset is one JSON object
// with a "Levels" array of the game's level records (and "Langs", an array of texts, for
// LangLevelsModel); it is read afresh on every call. Designer mistakes (a piece that is not a
// number, a missing order for the order type asked, an empty or unreadable levels list) are error
// lines: a bad piece is left out of the order, and the other mistakes give no level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/core/Log.h"
#include "frame/GameParams.h"
#include "frame/ListExtensions.h"
#include "game/Hint.h"

namespace morvik {

struct GameConfig {
    virtual ~GameConfig() = default;
    // One hint button per entry, in order.
    std::vector<std::shared_ptr<HintSO>> Hints;
};

template <typename T>
struct LevelsModel {
    std::vector<T> Levels;

    // The level at `index` wrapped around the list (a negative index counts from the end); none,
    // with an error line, for an empty list.
    std::optional<T> GetLevelModel(int64_t index) const {
        if (Levels.empty()) {
            engine::Log::Error("LevelsModel: the levels list is empty");
            return std::nullopt;
        }
        return ListExtensions::GetElement(Levels, index);
    }

    CERIA_JSON_MEMBERS(LevelsModel, Levels)
};

template <typename T>
struct LangLevelsModel : LevelsModel<T> {
    std::vector<std::string> Langs;

    CERIA_JSON_MEMBERS(LangLevelsModel, Levels, Langs)
};

class OrderAssetConfig {
public:
    OrderAssetType Type = OrderAssetType::Levels;
    std::optional<std::string> Asset;  // the order's text; none when no asset is set

    void Init() { _orderList = ParseOrder(Asset); }
    // The numbers of the text in order; none for no asset. A piece that is not a 32-bit decimal
    // integer (blanks around it and a leading sign allowed) is left out with an error line.
    static std::vector<int32_t> ParseOrder(const std::optional<std::string>& asset);
    // The level at position `index` of the order, wrapped; 0 for an empty order. An order not yet
    // parsed (or empty) is parsed again first.
    int32_t GetLevelIndex(int64_t index);

    const std::vector<int32_t>& OrderList() const { return _orderList; }

private:
    std::vector<int32_t> _orderList;
};

class LevelsGameConfig : public GameConfig {
public:
    std::vector<OrderAssetConfig> OrdersAssets;
    std::optional<std::string> LevelsTextAsset;

    template <typename T>
    std::optional<LevelsModel<T>> GetLevelsModels() const {
        if (!LevelsTextAsset) {
            engine::Log::Error("LevelsGameConfig: no levels text asset is set");
            return std::nullopt;
        }
        return engine::FromJsonText<LevelsModel<T>>(*LevelsTextAsset, "the levels text asset");
    }

    template <typename T>
    std::optional<T> GetLevelModel(int64_t index, OrderAssetType orderType) {
        std::optional<LevelsModel<T>> levels = GetLevelsModels<T>();
        if (!levels) return std::nullopt;
        return GetLevelModel(*levels, index, orderType);
    }

    template <typename T>
    std::optional<T> GetLevelModel(const LevelsModel<T>& levelsModel, int64_t index,
                                   OrderAssetType orderType) {
        OrderAssetConfig* order = GetOrderAsset(orderType);
        if (!order) return std::nullopt;
        return levelsModel.GetLevelModel(order->GetLevelIndex(index));
    }

private:
    // The first order of that type; none, with an error line, when there is none.
    OrderAssetConfig* GetOrderAsset(OrderAssetType type);
};

}  // namespace morvik
