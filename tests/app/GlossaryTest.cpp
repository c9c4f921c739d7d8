// Every text that a level shows a pupil is read against the glossary (assets/glossary.json):
// the level descriptions and word lists (JSON) and the question lists (XML), whatever game they
// belong to, every file found. Numbers, symbols and units pass; every other word must be in the
// glossary, so a misspelt or unplanned word shows up here by name.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "support/RawFiles.h"

namespace {

using testing_support::ReadFile;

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

// A Roman numeral in its one written form ("XIV", never "XIIII" or "xiv"): a number, as a level
// on Roman numerals shows them.
bool RomanNumeral(const std::string& word) {
    static const std::pair<int, std::string_view> kDigits[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    // Read greedily, largest digit first; a word is a numeral when it is read to its end and the
    // value read is written back as the same word.
    int value = 0;
    std::string_view rest = word;
    for (const auto& [digit, text] : kDigits)
        for (; rest.substr(0, text.size()) == text; rest.remove_prefix(text.size())) value += digit;
    if (word.empty() || !rest.empty()) return false;
    std::string written;
    for (const auto& [digit, text] : kDigits)
        for (; value >= digit; value -= digit) written += text;
    return written == word;
}

// A number ("ke-3", "RM5", "1/2", "XIV"), a symbol ("=", "→") or a letter named as itself
// ("Huruf G", a row "A B C"): no glossary entry needed.
bool NumberOrSymbol(const std::string& word) {
    if (RomanNumeral(word)) return true;
    if (word.size() == 1 && std::isupper(static_cast<unsigned char>(word[0]))) return true;
    bool letter = false;
    for (unsigned char c : word) {
        if (std::isdigit(c)) return true;
        letter = letter || std::isalpha(c);
    }
    return !letter;
}

// The text that a member or element KEY holding VALUE shows a pupil, if any. Some members name
// things rather than show them: a scene, a list, a kind, a wheel icon (its picture alone is shown).
// A picture shows its name on a partner card or under a question, so its name is read.
void ShownText(const std::string& key, const std::string& value, std::vector<std::string>& out) {
    if (key == "scene" || key == "list" || key == "kind" || key == "icon") return;
    const std::filesystem::path path(value);
    if (path.extension() == ".svg") {
        out.push_back(path.stem().string());
    } else if (path.extension() != ".json" && path.extension() != ".xml") {
        out.push_back(value);
    }
}

void JsonTexts(const engine::Json& json, const std::string& key, std::vector<std::string>& out) {
    if (json.is_string()) {
        ShownText(key, json.get<std::string>(), out);
    } else if (json.is_array()) {
        for (const auto& item : json) JsonTexts(item, key, out);
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) JsonTexts(it.value(), it.key(), out);
    }
}

void XmlTexts(const pugi::xml_node& node, std::vector<std::string>& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            ShownText(node.name(), child.value(), out);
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
    for (const char* numeral : {"I", "IV", "XIV", "XLIX", "XCIX", "MMXXIV"}) EXPECT_TRUE(NumberOrSymbol(numeral)) << numeral;
    for (const char* word : {"IIII", "XIIII", "IC", "VX", "xiv", "MIL", "DIM", "a", "Di"})
        EXPECT_FALSE(NumberOrSymbol(word)) << word;
}

TEST(GlossaryTest, PicturesAreReadByNameAndIconsNot) {
    std::vector<std::string> texts;
    ShownText("Image", "epal.svg", texts);
    ShownText("icon", "icons/plus.svg", texts);
    ShownText("list", "questions/QM_Game1.xml", texts);
    ShownText("Question", "Berapakah 2 + 3?", texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"epal", "Berapakah 2 + 3?"}));
}

}  // namespace
