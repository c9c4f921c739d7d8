// Every text that a level shows a pupil is read against the glossary (assets/glossary.json):
// the level descriptions and word lists (JSON) and the question lists (XML), whatever game they
// belong to, every file found. Numbers, symbols and units pass; every other word must be in the
// glossary, so a misspelt or unplanned word shows up here by name.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The words of a text: split at spaces (no-break spaces too), with the punctuation at their
// ends taken off.
std::vector<std::string> Words(const std::string& text) {
    std::string spaced = text;
    for (size_t at; (at = spaced.find("\u00a0")) != std::string::npos;) spaced.replace(at, 2, " ");
    std::vector<std::string> words;
    std::istringstream in(spaced);
    for (std::string word; in >> word;) {
        const std::string punctuation = ".,:;?!()\"'";
        size_t first = word.find_first_not_of(punctuation), last = word.find_last_not_of(punctuation);
        if (first != std::string::npos) words.push_back(word.substr(first, last - first + 1));
    }
    return words;
}

// A number ("ke-3", "RM5", "1/2") or a symbol ("=", "→"): no glossary entry needed.
bool NumberOrSymbol(const std::string& word) {
    bool letter = false;
    for (unsigned char c : word) {
        if (std::isdigit(c)) return true;
        letter = letter || std::isalpha(c);
    }
    return !letter;
}

// Members that name things rather than show them.
bool ShownText(const std::string& key, const std::string& value) {
    if (key == "scene" || key == "list" || key == "kind") return false;
    const std::string extension = std::filesystem::path(value).extension().string();
    return extension != ".json" && extension != ".xml";
}

void JsonTexts(const engine::Json& json, const std::string& key, std::vector<std::string>& out) {
    if (json.is_string()) {
        const std::string value = json.get<std::string>();
        // A picture shows its name on the partner card.
        if (std::filesystem::path(value).extension() == ".svg") {
            out.push_back(std::filesystem::path(value).stem().string());
        } else if (ShownText(key, value)) {
            out.push_back(value);
        }
    } else if (json.is_array()) {
        for (const auto& item : json) JsonTexts(item, key, out);
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) JsonTexts(it.value(), it.key(), out);
    }
}

void XmlTexts(const pugi::xml_node& node, std::vector<std::string>& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out.push_back(child.value());
        XmlTexts(child, out);
    }
}

TEST(GlossaryTest, EveryWordOfEveryLevelIsInTheGlossary) {
    const std::filesystem::path assets = engine::Resources::AssetsPath();
    std::optional<engine::Json> glossary = engine::ParseJson(ReadFile(assets / "glossary.json"), "glossary");
    ASSERT_TRUE(glossary && glossary->is_object());
    std::set<std::string> known;
    for (const char* list : {"words", "names", "units"}) {
        ASSERT_TRUE(glossary->contains(list) && (*glossary)[list].is_array()) << list;
        for (const auto& word : (*glossary)[list]) known.insert(Lower(word.get<std::string>()));
    }

    std::map<std::string, std::set<std::string>> unknown;  // word -> files
    int files = 0;
    for (const char* folder : {"levels", "words", "questions"}) {
        if (!std::filesystem::exists(assets / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            const std::filesystem::path& path = entry.path();
            std::vector<std::string> texts;
            if (path.extension() == ".json") {
                std::optional<engine::Json> json = engine::ParseJson(ReadFile(path), path.string());
                ASSERT_TRUE(json) << path;
                JsonTexts(*json, "", texts);
            } else if (path.extension() == ".xml") {
                pugi::xml_document document;
                ASSERT_TRUE(document.load_file(path.c_str())) << path;
                XmlTexts(document, texts);
            } else {
                continue;
            }
            ++files;
            for (const std::string& text : texts)
                for (const std::string& word : Words(text))
                    if (!NumberOrSymbol(word) && !known.count(Lower(word)))
                        unknown[Lower(word)].insert(std::filesystem::relative(path, assets).string());
        }
    }
    EXPECT_GT(files, 0);
    for (const auto& [word, where] : unknown)
        ADD_FAILURE() << "'" << word << "' is not in the glossary (" << *where.begin()
                      << (where.size() > 1 ? " and others" : "") << ")";
}

TEST(GlossaryTest, WordsAreSplitAtSpacesAndNumbersPass) {
    EXPECT_EQ(Words("Berapakah 2\u00a0+\u00a03?"), (std::vector<std::string>{"Berapakah", "2", "+", "3"}));
    EXPECT_EQ(Words("(jam 1500)."), (std::vector<std::string>{"jam", "1500"}));
    EXPECT_TRUE(NumberOrSymbol("ke-3"));
    EXPECT_TRUE(NumberOrSymbol("→"));
    EXPECT_FALSE(NumberOrSymbol("tambah"));
}

}  // namespace
