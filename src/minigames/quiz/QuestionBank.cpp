#include "minigames/quiz/QuestionBank.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"

namespace Pellamor {

namespace {

constexpr const char* VIDEO_WARNING =
    "You have imported a question that contains a video while using a mobile platform. Vexa does "
    "not support videos on mobile platforms. The question is '";

// Carries a fault out of FillQuestion; ReadQuestionList copies it into its result.
struct Fault {
    std::string error;
    int line = 0;
};

// Fills `question` from one record; false with `fault` set at the first fault.
bool FillQuestion(const pugi::xml_node& record, std::string_view text, Question& question,
                  const ImageLookup& images, int answerButtons, int& extra,
                  std::vector<std::string>& warnings, Fault& fault) {
    for (pugi::xml_node child = record.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "Question") {
            question.question = engine::xml::InnerText(child);
        } else if (name == "Followup") {
            question.followup = engine::xml::InnerText(child);
        } else if (name == "Image") {
            // Calling an empty std::function throws, so without a lookup the image is simply null.
            question.image = images ? images(engine::xml::InnerText(child)) : nullptr;
        } else if (name == "Video") {
            if (!engine::xml::InnerText(child).empty())
                warnings.push_back(VIDEO_WARNING + question.question + "'");
        } else if (name == "Bonus" || name == "Time") {
            const std::string value = engine::xml::InnerText(child);
            // The value is stored as a float, which holds whole numbers exactly up to 16,777,216;
            // larger ones may be rounded.
            std::optional<int32_t> number = engine::xml::ParseInt32(value);
            if (!number) {
                fault = {engine::Format("{0} is not a whole number: '{1}'", name, value),
                         engine::xml::LineOf(text, child)};
                return false;
            }
            (name == "Bonus" ? question.bonus : question.time) = static_cast<float>(*number);
        } else if (name == "Answers") {
            // A first pass makes one blank, incorrect answer per child node, so the second can
            // index by position. A comment node followed by two Answer elements gives three
            // entries, with entry 0 left blank. An element without children still sets an empty
            // list, unlike a record with no Answers.
            std::vector<Answer> answers;
            for (pugi::xml_node node = child.first_child(); node; node = node.next_sibling())
                answers.emplace_back();
            question.answers = std::move(answers);
            int position = 0;
            for (pugi::xml_node node = child.first_child(); node; node = node.next_sibling(), ++position) {
                if (node.type() != pugi::node_element || std::string_view(node.name()) != "Answer") continue;
                // With 4 buttons, positions 0 to 3 fit and position 4 sets extra to 4. The maximum
                // runs across all records because extra is the caller's variable.
                if (position >= answerButtons && answerButtons >= 0) extra = std::max(extra, position);
                Answer& answer = (*question.answers)[static_cast<size_t>(position)];
                answer.answer = engine::xml::InnerText(node);
                pugi::xml_attribute first = node.first_attribute();
                if (!first) {
                    fault = {"An Answer has no attribute saying whether it is correct",
                             engine::xml::LineOf(text, node)};
                    return false;
                }
                std::optional<bool> correct = engine::xml::ParseBool(first.value());
                if (!correct) {
                    fault = {engine::Format("The attribute {0} of an Answer is not true or false: '{1}'",
                                            first.name(), first.value()),
                             engine::xml::LineOf(text, node)};
                    return false;
                }
                answer.isCorrect = *correct;
            }
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const engine::Sprite> PackagedImage(const std::string& name) {
    // The name itself must stay inside: "../ui/x.svg" would still be inside the assets folder.
    if (name.empty() || !engine::Files::StaysInside(name)) return nullptr;
    const std::string path = "Images/" + name;
    if (!engine::Resources::FullPath(path)) return nullptr;
    // Every picture gets the same 512 by 512 size, not one measured from its file.
    return std::make_shared<engine::Sprite>(engine::Sprite{path, {512, 512}});
}

QuestionListRead ReadQuestionList(std::string_view xmlText, int answerButtons, const ImageLookup& images) {
    QuestionListRead read;
    engine::xml::Document document = engine::xml::Parse(xmlText);
    if (!document) {
        read.error = document.error;
        read.errorLine = document.errorLine;
        return read;
    }
    return ReadRecords(*document.dom, xmlText, answerButtons, images);
}

QuestionListRead ReadRecords(const pugi::xml_node& document, std::string_view xmlText, int answerButtons,
                             const ImageLookup& images) {
    QuestionListRead read;
    std::string_view text = xmlText;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<pugi::xml_node> records = engine::xml::ElementsNamed(document, "record");
    read.questions.resize(records.size());
    for (const pugi::xml_node& record : records) read.lines.push_back(engine::xml::LineOf(text, record));
    int extra = 0;
    for (size_t k = 0; k < records.size(); ++k) {
        Fault fault;
        if (!FillQuestion(records[k], text, read.questions[k], images, answerButtons, extra,
                          read.warnings, fault)) {
            read.error = fault.error;
            read.errorLine = fault.line;
            return read;
        }
    }
    read.extraAnswerPosition = extra;
    if (extra > 0)
        read.warnings.push_back(engine::Format(
            "Some of the questions in the Xml file have more answers than the maximum number of "
            "Answer Objects you have in the game. Increase the number of Answer Objects to {0} to "
            "accomodate the extra answers. Read more about it in the documentation file.",
            extra + 1));
    read.ok = true;
    return read;
}

std::string DescribeFault(const QuestionListRead& read) {
    return read.errorLine > 0 ? engine::Format("{0} (line {1})", read.error, read.errorLine) : read.error;
}

int OrderQuestions(std::vector<Question>& questions, bool randomize, bool sort, int questionsPerGroup) {
    // Shuffling must precede sorting, or it would undo the bonus order.
    if (randomize) Shuffle(questions);
    if (sort) {
        std::sort(questions.begin(), questions.end(),
                  [](const Question& a, const Question& b) { return a.bonus < b.bonus; });
        return questionsPerGroup;
    }
    // With the whole list as one group, StepToNextQuestion moves one question at a time until the
    // count reaches the list length.
    return static_cast<int>(questions.size());
}

bool StepToNextQuestion(const std::vector<Question>& questions, int& currentQuestion,
                        int questionCount, int questionsPerGroup) {
    if (questionCount < questionsPerGroup) {
        ++currentQuestion;
        return false;
    }
    const int size = static_cast<int>(questions.size());
    // Guards the bonus read below: at -1, before the first question, there is no current bonus, so
    // the step goes to 0.
    if (currentQuestion < 0 || currentQuestion >= size) {
        ++currentQuestion;
        return true;
    }
    const float b = questions[static_cast<size_t>(currentQuestion)].bonus;
    // Relies on ascending bonuses. For 10, 10, 10, 20 with a group size of 2, a count of 2 at
    // index 1 skips index 2 and lands on 3. In the last bonus group it stops at size.
    while (currentQuestion < size && questions[static_cast<size_t>(currentQuestion)].bonus <= b)
        ++currentQuestion;
    return true;
}

}  // namespace Pellamor
