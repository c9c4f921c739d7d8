/*
 * Turns packaged JSON text into a level description or a list of word entries. Both loaders fetch
 * the text through one helper that logs a missing resource; a level is then mapped straight from
 * the JSON, while a list goes through ParseWordList, which checks its entries one by one so that a
 * bad one costs only itself.
 */
#include "minigames/words/RVKWordContent.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace Ruvenka {

namespace {

std::optional<std::string> LoadResource(std::string_view resourcePath) {
    std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) engine::Log::ErrorFormat("Word content not found: {0}", resourcePath);
    return text;
}

// Absent passes, but a present null does not: {"textHint": null} makes the caller skip the whole
// entry.
bool IsOptionalText(const engine::Json& entry, const char* member) {
    auto found = entry.find(member);
    return found == entry.end() || found->is_string();
}

}  // namespace

std::optional<Types::RVKWordLevel> LoadWordLevel(std::string_view resourcePath) {
    std::optional<std::string> text = LoadResource(resourcePath);
    if (!text) return std::nullopt;
    return engine::FromJsonText<Types::RVKWordLevel>(*text, resourcePath);
}

std::vector<Types::WordWithHints> LoadWordList(std::string_view resourcePath) {
    std::optional<std::string> text = LoadResource(resourcePath);
    return text ? ParseWordList(*text, resourcePath) : std::vector<Types::WordWithHints>{};
}

std::vector<Types::WordWithHints> ParseWordList(std::string_view text, std::string_view source) {
    std::vector<Types::WordWithHints> out;
    std::optional<engine::Json> json = engine::ParseJson(text, source);
    if (!json) return out;
    // A root that is not an object yields end() too, so the one test below covers it together with
    // a missing member.
    auto entries = json->is_object() ? json->find("entries") : json->end();
    if (entries == json->end() || !entries->is_array()) {
        engine::Log::ErrorFormat("Word list {0} has no \"entries\" array", source);
        return out;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        const engine::Json& entry = (*entries)[i];
        // The order of the tests matters: the const lookup of "word" needs the key to exist, so
        // contains comes first.
        bool wellFormed = entry.is_object() && entry.contains("word") && entry["word"].is_string() &&
                          IsOptionalText(entry, "textHint") && IsOptionalText(entry, "imageHint");
        if (!wellFormed) {
            // The position counts from 0: a bad second entry is reported as 1.
            engine::Log::WarningFormat("Word list {0}: entry {1} skipped", source, i);
            continue;
        }
        Types::WordWithHints word{entry["word"].get<std::string>(), std::nullopt, nullptr};
        if (entry.contains("textHint")) word.textHint = entry["textHint"].get<std::string>();
        if (entry.contains("imageHint")) {
            word.imageHint = std::make_shared<engine::Sprite>(
                engine::Sprite{entry["imageHint"].get<std::string>(), {0, 0}});
        }
        out.push_back(std::move(word));
    }
    return out;
}

}  // namespace Ruvenka
