// The GIFT reader. A question is a paragraph (questions are parted by blank lines): an optional title between "::" and "::", an optional text format in square
// brackets ([html] is read as HTML), the text, one answer block in braces, and text after the
// block, which joins the question with a blank "_____" where the block stood. Lines starting
// with "//" are comments and "$CATEGORY:" lines name a Moodle category. A backslash escapes
// ~ = # { } : and itself, and "\n" is a line break. What each kind of block becomes is described
// in QuestionFormats.h.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "engine/io/TextCodecs.h"
#include "minigames/quiz/QuestionFormats.h"

namespace Pellamor::formats {

namespace gift {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

// The first of `chars` at or after `from` that no backslash escapes; npos when none.
size_t FindUnescaped(std::string_view text, std::string_view chars, size_t from = 0) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (chars.find(text[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

size_t FindUnescapedPair(std::string_view text, std::string_view pair, size_t from = 0) {
    for (size_t i = from; i + 1 < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text.substr(i, 2) == pair) return i;
    }
    return std::string_view::npos;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            if (next == 'n') out += '\n';
            else out += next;  // \~ \= \# \{ \} \: \\ and any other escaped character stand for themselves
            continue;
        }
        out += text[i];
    }
    return out;
}

// One answer of a block: its mark ('=' right, '~' wrong), a weight in %n% if any, its text.
struct Choice {
    char mark;
    std::optional<double> weight;
    std::string text;
};

std::vector<Choice> SplitChoices(std::string_view block) {
    std::vector<Choice> choices;
    size_t at = FindUnescaped(block, "=~");
    while (at != std::string_view::npos) {
        const size_t next = FindUnescaped(block, "=~", at + 1);
        std::string_view part = block.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        Choice choice{block[at], std::nullopt, {}};
        part = Trim(part);
        if (part.starts_with('%')) {
            const size_t close = part.find('%', 1);
            if (close != std::string_view::npos) {
                const std::string weight(part.substr(1, close - 1));
                char* end = nullptr;
                const double value = std::strtod(weight.c_str(), &end);
                if (end != weight.c_str() && *end == '\0') choice.weight = value;
                part.remove_prefix(close + 1);
            }
        }
        // Feedback after "#" is for Moodle's review page; the quiz does not show it.
        part = part.substr(0, FindUnescaped(part, "#"));
        choice.text = Unescape(Trim(part));
        choices.push_back(std::move(choice));
        at = next;
    }
    return choices;
}

std::optional<bool> TrueFalse(std::string_view block) {
    block = Trim(block.substr(0, FindUnescaped(block, "#")));
    std::string word(block);
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    if (word == "T" || word == "TRUE") return true;
    if (word == "F" || word == "FALSE") return false;
    return std::nullopt;
}

// "{#42}", "{#42:1}", "{# =42:0 =%50%41}" as number answers.
void ReadNumeric(std::string_view block, SourceQuestion& item) {
    block = Trim(block.substr(1));
    std::string right;
    double tolerance = 0;
    auto split = [](std::string_view answer, std::string_view& value, double& tol) -> bool {
        if (FindUnescapedPair(answer, "..") != std::string_view::npos) return false;
        const size_t colon = FindUnescaped(answer, ":");
        value = Trim(answer.substr(0, colon));
        tol = 0;
        if (colon != std::string_view::npos) {
            const std::string text(Trim(answer.substr(colon + 1)));
            char* end = nullptr;
            tol = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(tol >= 0)) return false;
        }
        return true;
    };
    std::vector<Accepted> accepted;
    if (FindUnescaped(block, "=~") == std::string_view::npos) {
        std::string_view value;
        if (!split(Trim(block.substr(0, FindUnescaped(block, "#"))), value, tolerance)) {
            item.skipped = "a range or a malformed number answer; the quiz needs one number to show";
            return;
        }
        right = value;
    } else {
        bool found = false;
        for (const Choice& choice : SplitChoices(block)) {
            if (choice.mark == '~' || (choice.weight && *choice.weight < 100)) {
                if (choice.weight && *choice.weight > 0) {
                    item.skipped = "an answer gives part marks; the quiz has right and wrong answers only";
                    return;
                }
                continue;
            }
            std::string_view value;
            double tol = 0;
            if (!split(choice.text, value, tol)) {
                item.skipped = "a range or a malformed number answer; the quiz needs one number to show";
                return;
            }
            if (!found) {
                found = true;  // the first right answer is the one shown
                right = value;
                tolerance = tol;
            } else {
                accepted.push_back({std::strtod(std::string(value).c_str(), nullptr), tol});
            }
        }
        if (!found) {
            item.skipped = "no number answer is marked right";
            return;
        }
    }
    std::string why;
    item.question.answers = NumberAnswers(right, tolerance, accepted, item.notes, why);
    if (!item.question.answers) item.skipped = why;
}

void ReadBlock(std::string_view block, SourceQuestion& item) {
    const std::string_view content = Trim(block);
    if (content.empty()) {
        item.skipped = "an essay (an empty answer block); the quiz needs answers to choose from";
        return;
    }
    if (content.front() == '#') return ReadNumeric(content, item);
    if (std::optional<bool> value = TrueFalse(content)) {
        item.question.answers = TrueFalseAnswers(*value);
        item.notes.push_back("true/false: answered with \"Betul\" and \"Salah\"");
        return;
    }
    if (FindUnescapedPair(content, "->") != std::string_view::npos) {
        item.skipped = "a matching question; the quiz asks one question with answer buttons";
        return;
    }
    std::vector<Choice> choices = SplitChoices(content);
    if (choices.empty()) {
        item.skipped = "its answer block has no answer marked with = or ~";
        return;
    }
    const bool shortAnswer = std::all_of(choices.begin(), choices.end(), [](const Choice& c) { return c.mark == '='; });
    if (shortAnswer) {
        std::vector<Accepted> accepted;
        for (size_t i = 1; i < choices.size(); ++i) {
            char* end = nullptr;
            const double value = std::strtod(choices[i].text.c_str(), &end);
            if (end != choices[i].text.c_str()) accepted.push_back({value, 0});
        }
        std::string why;
        item.question.answers = NumberAnswers(choices.front().text, 0, accepted, item.notes, why);
        if (!item.question.answers) item.skipped = "a short answer: " + why;
        return;
    }
    std::vector<Answer> answers;
    for (const Choice& choice : choices) {
        const double weight = choice.weight.value_or(choice.mark == '=' ? 100 : 0);
        if (weight > 0 && weight < 100) {
            item.skipped = engine::Format(
                "the answer '{0}' gives part marks ({1}%); the quiz has right and wrong answers only", choice.text, weight);
            return;
        }
        answers.push_back({choice.text, weight >= 100});
    }
    item.question.answers = std::move(answers);
}

void ReadParagraph(std::string_view text, SourceQuestion& item) {
    text = Trim(text);
    if (text.starts_with("::")) {
        const size_t end = FindUnescapedPair(text, "::", 2);
        if (end != std::string_view::npos) {
            item.where += " '" + Unescape(Trim(text.substr(2, end - 2))) + "'";
            text = Trim(text.substr(end + 2));
        }
    }
    bool html = false;
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        const std::string_view format = close == std::string_view::npos ? "" : text.substr(1, close - 1);
        if (format == "html" || format == "moodle" || format == "plain" || format == "markdown") {
            html = format == "html";
            text = Trim(text.substr(close + 1));
        }
    }
    const size_t open = FindUnescaped(text, "{");
    if (open == std::string_view::npos) {
        item.skipped = "a description without an answer block { }, not a question";
        item.question.question = Unescape(text);
        return;
    }
    const size_t close = FindUnescaped(text, "}", open + 1);
    if (close == std::string_view::npos) {
        item.skipped = "its answer block opens with { and never closes with }";
        return;
    }
    const std::string_view after = Trim(text.substr(close + 1));
    if (FindUnescaped(after, "{") != std::string_view::npos) {
        item.skipped = "it has a second answer block; questions are parted by a blank line";
        return;
    }
    std::string asked = Unescape(Trim(text.substr(0, open)));
    if (!after.empty()) asked += " _____ " + Unescape(after);
    if (html) asked = engine::HtmlToText(asked);
    item.question.question = std::move(asked);
    ReadBlock(text.substr(open + 1, close - open - 1), item);
}

}  // namespace gift

SourceList ReadGift(std::string_view text) {
    SourceList list;
    list.format = ListFormat::Gift;
    if (!engine::IsValidUtf8(text)) {
        list.error = "The list is neither XML nor GIFT text: it is not UTF-8 text";
        return list;
    }
    // Paragraphs: lines without comments, parted by blank lines (an answer block may span lines,
    // but not a blank one, so a block left open never swallows the next question).
    std::string paragraph;
    int paragraphLine = 0, lineNumber = 0;
    bool anyBlock = false;
    auto flush = [&] {
        if (!gift::Trim(paragraph).empty()) {
            SourceQuestion item;
            item.line = paragraphLine;
            item.where = engine::Format("question {0}", list.items.size() + 1);
            gift::ReadParagraph(paragraph, item);
            anyBlock = anyBlock || gift::FindUnescaped(paragraph, "{") != std::string::npos;
            list.items.push_back(std::move(item));
        }
        paragraph.clear();
    };
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::string_view trimmed = gift::Trim(line);
        if (trimmed.starts_with("//") || trimmed.starts_with("$CATEGORY:")) continue;
        if (trimmed.empty()) {
            flush();
            continue;
        }
        if (paragraph.empty()) paragraphLine = lineNumber;
        paragraph.append(line);
        paragraph += '\n';
    }
    flush();
    if (!anyBlock) {
        list.error = "The list is neither XML nor GIFT text: no question has an answer block in { }";
        list.items.clear();
        return list;
    }
    list.ok = true;
    return list;
}

}  // namespace Pellamor::formats
