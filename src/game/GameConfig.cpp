#include "game/GameConfig.h"

#include "engine/core/NumberText.h"

namespace morvik {

namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    // A blank piece must leave here, since substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// A whole piece as a 32-bit decimal integer with an optional leading sign.
std::optional<int32_t> ParsePiece(std::string_view piece) {
    std::string_view digits = Trim(piece);
    // The number reader takes a minus but no plus; a plus is allowed only in front of a digit.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    const engine::ParsedNumber<int32_t> value = engine::ParseNumber<int32_t>(digits);
    if (!value) return std::nullopt;
    return value.value;
}

}  // namespace

std::vector<int32_t> OrderAssetConfig::ParseOrder(const std::optional<std::string>& asset) {
    std::vector<int32_t> order;
    if (!asset) return order;
    std::string_view text = *asset;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (std::optional<int32_t> value = ParsePiece(piece)) {
            // Later numbers move up when a piece is dropped: "2,x,1" gives {2, 1}, so position 1
            // means level 1.
            order.push_back(*value);
        } else {
            engine::Log::ErrorFormat(
                "OrderAssetConfig: the level order piece \"{0}\" is not a number; it is left out",
                piece);
        }
        // Tested after the piece is handled, so the text behind the last comma counts too: "2,0,"
        // has a third, empty piece that is logged.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return order;
}

int32_t OrderAssetConfig::GetLevelIndex(int64_t index) {
    // Emptiness doubles as the not-parsed mark, so once numbers are stored, a changed Asset has no
    // effect until Init is called.
    if (_orderList.empty()) Init();
    return ListExtensions::GetElement(_orderList, index);
}

OrderAssetConfig* LevelsGameConfig::GetOrderAsset(OrderAssetType type) {
    for (OrderAssetConfig& order : OrdersAssets) {
        if (order.Type == type) return &order;
    }
    engine::Log::ErrorFormat("LevelsGameConfig: no level order of type {0}", type);
    return nullptr;
}

}  // namespace morvik
