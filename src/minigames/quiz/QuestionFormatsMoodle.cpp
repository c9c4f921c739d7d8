// The Moodle XML reader: <quiz> holds <question type="..."> elements, each with its <name>, its
// <questiontext> (text in a <text> child, HTML unless its format says otherwise, embedded files
// as base64 <file> children) and its <answer fraction="..."> elements. What each type becomes is
// described in QuestionFormats.h.
#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/io/TextCodecs.h"
#include "engine/io/Xml.h"
#include "minigames/quiz/QuestionFormats.h"

namespace Pellamor::formats {

namespace {

// The plain text of a Moodle text holder (<questiontext>, <answer>, <name>): its <text> child,
// read as HTML unless the holder says it is plain or Markdown.
std::string MoodleText(const pugi::xml_node& holder) {
    const std::string raw = engine::xml::InnerText(holder.child("text"));
    const std::string_view format = holder.attribute("format").value();
    if (format == "plain_text" || format == "markdown" || format == "moodle_auto_format") {
        // Still collapsed like the HTML texts, without reading markup into it.
        std::string text;
        bool space = false;
        for (char c : raw) {
            const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
            if (blank) {
                space = !text.empty();
                continue;
            }
            if (space) text += ' ';
            space = false;
            text += c;
        }
        return text;
    }
    return engine::HtmlToText(raw);
}

std::optional<double> Fraction(const pugi::xml_node& answer) {
    const std::string_view text = answer.attribute("fraction").value();
    if (text.empty()) return 0.0;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || *end != '\0') return std::nullopt;
    return value;
}

double Tolerance(const pugi::xml_node& answer) {
    const std::string text = engine::xml::InnerText(answer.child("tolerance"));
    if (text.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && value >= 0 ? value : 0;
}

// Fills `item` from one <question>; leaves `item.skipped` set when it cannot be asked.
void ReadQuestion(const pugi::xml_node& node, const std::string& type, SourceQuestion& item) {
    Question& question = item.question;
    const pugi::xml_node questionText = node.child("questiontext");
    question.question = MoodleText(questionText);
    for (const pugi::xml_node& file : questionText.children("file")) {
        if (question.image) break;
        if (std::string_view(file.attribute("encoding").value()) != "base64") continue;
        std::string how;
        question.image = EmbeddedPicture(file.attribute("name").value(), engine::xml::InnerText(file), how);
        item.notes.push_back(how);
    }

    std::vector<pugi::xml_node> answers;
    for (const pugi::xml_node& answer : node.children("answer")) answers.push_back(answer);
    for (const pugi::xml_node& answer : answers) {
        std::optional<double> fraction = Fraction(answer);
        if (!fraction) {
            item.skipped = engine::Format("an answer's fraction '{0}' is not a number", answer.attribute("fraction").value());
            return;
        }
        if (*fraction > 0 && *fraction < 100) {
            item.skipped = engine::Format(
                "the answer '{0}' gives part marks (fraction {1}); the quiz has right and wrong answers only",
                MoodleText(answer), *fraction);
            return;
        }
    }
    auto right = [](const pugi::xml_node& answer) { return Fraction(answer).value_or(0) >= 100; };

    if (type == "multichoice") {
        const std::string single = engine::xml::InnerText(node.child("single"));
        if (single == "false" || single == "0") {
            item.skipped = "it lets a pupil choose several answers (single is false); the quiz takes one";
            return;
        }
        std::vector<Answer> list;
        for (const pugi::xml_node& answer : answers) list.push_back({MoodleText(answer), right(answer)});
        question.answers = std::move(list);
        return;
    }
    if (type == "truefalse") {
        for (const pugi::xml_node& answer : answers) {
            if (!right(answer)) continue;
            std::optional<bool> value = engine::xml::ParseBool(MoodleText(answer));
            if (!value) break;
            question.answers = TrueFalseAnswers(*value);
            item.notes.push_back("true/false: answered with \"Betul\" and \"Salah\"");
            return;
        }
        item.skipped = "no answer 'true' or 'false' is marked right";
        return;
    }
    if (type == "shortanswer" || type == "numerical") {
        const pugi::xml_node* best = nullptr;
        std::vector<Accepted> accepted;
        for (const pugi::xml_node& answer : answers) {
            if (!right(answer)) continue;
            const double tolerance = type == "numerical" ? Tolerance(answer) : 0;
            if (!best) {
                best = &answer;
                continue;
            }
            std::string text = MoodleText(answer);
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str()) continue;  // a word accepted beside the number cannot be a made option
            accepted.push_back({value, tolerance});
        }
        if (!best) {
            item.skipped = "no answer is marked right (fraction 100)";
            return;
        }
        std::string why;
        const double tolerance = type == "numerical" ? Tolerance(*best) : 0;
        question.answers = NumberAnswers(MoodleText(*best), tolerance, accepted, item.notes, why);
        if (!question.answers) item.skipped = why;
        return;
    }
    item.skipped = engine::Format("Moodle '{0}' questions cannot be asked with answer buttons", type);
}

}  // namespace

SourceList ReadMoodleXml(const pugi::xml_node& quiz, std::string_view text) {
    SourceList list;
    list.format = ListFormat::MoodleXml;
    int number = 0;
    for (const pugi::xml_node& node : quiz.children("question")) {
        const std::string type = node.attribute("type").value();
        if (type == "category") continue;  // where the questions sat in Moodle, not a question
        ++number;
        SourceQuestion item;
        item.line = engine::xml::LineOf(text, node);
        const std::string name = MoodleText(node.child("name"));
        item.where = name.empty() ? engine::Format("question {0}", number)
                                  : engine::Format("question {0} '{1}'", number, name);
        ReadQuestion(node, type, item);
        list.items.push_back(std::move(item));
    }
    list.ok = true;
    return list;
}

}  // namespace Pellamor::formats
