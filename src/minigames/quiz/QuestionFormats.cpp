#include "minigames/quiz/QuestionFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Files.h"
#include "engine/io/ContentFetch.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/TextCodecs.h"
#include "engine/io/Xml.h"

namespace Pellamor {

namespace {

std::string_view TrimmedView(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

SourceList FromRecords(const QuestionListRead& read) {
    SourceList list;
    list.format = ListFormat::Ceria;
    list.ok = read.ok;
    list.error = read.error;
    list.errorLine = read.errorLine;
    list.warnings = read.warnings;
    for (size_t k = 0; k < read.questions.size(); ++k) {
        SourceQuestion item;
        item.question = read.questions[k];
        item.line = k < read.lines.size() ? read.lines[k] : 0;
        item.where = engine::Format("record {0}", k + 1);
        list.items.push_back(std::move(item));
    }
    return list;
}

// The checks of one question, in the order a person mends them.
void Review(ReviewedQuestion& entry, const QuestionDefaults& defaults) {
    Question& question = entry.source.question;
    if (!entry.source.skipped.empty()) {
        entry.verdict = Verdict::Skipped;
        entry.reason = entry.source.skipped;
        return;
    }
    auto refuse = [&entry](std::string reason) {
        entry.verdict = Verdict::Refused;
        entry.reason = std::move(reason);
    };
    if (TrimmedView(question.question).empty()) return refuse("it has no question text");
    if (!question.answers) return refuse("it has no answer list (<Answers>)");
    std::vector<Answer>& answers = *question.answers;
    for (size_t i = 0; i < answers.size(); ++i)
        if (TrimmedView(answers[i].answer).empty())
            entry.notes.push_back(engine::Format("answer {0} has no text and is left out", i + 1));
    std::erase_if(answers, [](const Answer& a) { return TrimmedView(a.answer).empty(); });
    if (answers.size() < 2)
        return refuse(engine::Format("it has {0} answer(s) with text; a question needs at least two", answers.size()));
    const auto right = std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return a.isCorrect; });
    if (right == 0) {
        entry.verdict = Verdict::Skipped;
        entry.reason = "none of its answers is marked right, so it could only be lost";
        return;
    }
    if (right > 1) entry.notes.push_back(engine::Format("{0} answers are marked right; each of them scores", right));
    if (question.time <= 0) {
        question.time = defaults.time;
        entry.timeDefaulted = true;
        entry.notes.push_back(engine::Format("time: none given; the level's default, {0} seconds, applies", defaults.time));
    }
    if (question.bonus <= 0) {
        question.bonus = defaults.bonus;
        entry.bonusDefaulted = true;
        entry.notes.push_back(engine::Format("bonus: none given; the level's default, {0}, applies", defaults.bonus));
    }
    entry.verdict = Verdict::Taken;
}

// A number written with digits, an optional sign and one decimal point or comma, scaled to a
// whole number of its last decimal place.
struct WrittenNumber {
    int64_t scaled = 0;  // the value times 10^decimals
    int decimals = 0;
    char separator = '.';
};

std::optional<WrittenNumber> ParseWrittenNumber(std::string_view text) {
    text = TrimmedView(text);
    WrittenNumber number;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool digits = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (number.scaled > 100'000'000'000LL) return std::nullopt;  // far beyond a school sum
            number.scaled = number.scaled * 10 + (c - '0');
            digits = true;
            if (point) ++number.decimals;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            number.separator = c;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || (point && number.decimals == 0) || number.decimals > 6) return std::nullopt;
    if (negative) number.scaled = -number.scaled;
    return number;
}

std::string WriteNumber(int64_t scaled, int decimals, char separator) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (decimals > 0) {
        if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), 1, separator);
    }
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string_view FormatName(ListFormat format) {
    switch (format) {
        case ListFormat::MoodleXml: return "Moodle XML";
        case ListFormat::Gift: return "GIFT";
        case ListFormat::Ceria: break;
    }
    return "Ceria list";
}

SourceList ReadAnyQuestionList(std::string_view text, int answerButtons, const ImageLookup& images) {
    std::string_view body = engine::Files::StripByteOrderMark(text);
    std::string_view start = TrimmedView(body);
    if (!start.empty() && start.front() == '<') {
        engine::xml::Document document = engine::xml::Parse(text);
        if (!document) {
            SourceList list;
            list.error = document.error;
            list.errorLine = document.errorLine;
            return list;
        }
        if (std::string_view(document.dom->document_element().name()) == "quiz")
            return formats::ReadMoodleXml(document.dom->document_element(), body);
        return FromRecords(ReadRecords(*document.dom, text, answerButtons, images));
    }
    if (text.size() > engine::MAX_CONTENT_BYTES) {
        SourceList list;
        list.error = engine::TooLargeError(engine::Format("the text ({0} bytes)", text.size()));
        return list;
    }
    return formats::ReadGift(body);
}

bool ListReview::CanBePlayed() const {
    return readOk && !playable.empty() &&
           std::none_of(entries.begin(), entries.end(), [](const ReviewedQuestion& e) { return e.verdict == Verdict::Refused; });
}

std::string ListReview::Fault() const {
    if (!readOk) return errorLine > 0 ? engine::Format("{0} (line {1})", error, errorLine) : error;
    if (entries.empty()) return "The list has no question at all";
    if (playable.empty()) return "None of the list's questions can be asked";
    return {};
}

ListReview ReviewQuestionList(std::string_view text, const ReviewOptions& options) {
    SourceList source = ReadAnyQuestionList(text, options.answerButtons, options.images);
    ListReview review;
    review.format = source.format;
    review.readOk = source.ok;
    review.error = std::move(source.error);
    review.errorLine = source.errorLine;
    review.warnings = std::move(source.warnings);
    for (SourceQuestion& item : source.items) {
        ReviewedQuestion entry;
        entry.source = std::move(item);
        entry.notes = entry.source.notes;
        Review(entry, options.defaults);
        review.entries.push_back(std::move(entry));
    }
    // A list that stopped at a fault is not played at all, as a list that does not parse.
    if (review.readOk)
        for (const ReviewedQuestion& entry : review.entries)
            if (entry.verdict == Verdict::Taken) review.playable.push_back(entry.source.question);
    return review;
}

std::string PupilListErrorText(const std::string& error) {
    auto has = [&error](std::string_view part) { return error.find(part) != std::string::npos; };
    // The limits first: their texts may carry words of the others.
    if (error.starts_with(engine::TOO_SLOW))
        return engine::Format("Pelayan terlalu lambat menjawab (lebih daripada {0} saat).",
                              engine::CONTENT_TIMEOUT_SECONDS);
    if (error.starts_with(engine::TOO_LARGE))
        return "Senarai soalan terlalu besar (lebih daripada " + engine::SizeText() + ").";
    if (has("404")) return "Question list can't be found (404)";
    if (has("Host Not Found")) return "Internet connection problem";
    if (has("Failed")) return "Question list can't be found";
    return error;
}

std::string PupilListErrorText(const ListReview& review) {
    return review.readOk ? "Senarai ini tiada soalan yang boleh dijawab." : "Senarai soalan ini tidak dapat dibaca.";
}

std::string Where(const ReviewedQuestion& entry) {
    return entry.source.line > 0 ? engine::Format("{0} (line {1})", entry.source.where, entry.source.line)
                                 : entry.source.where;
}

void LogReview(const ListReview& review) {
    for (const std::string& warning : review.warnings) engine::Log::Warning(warning);
    for (const ReviewedQuestion& entry : review.entries)
        if (entry.verdict != Verdict::Taken)
            engine::Log::WarningFormat("The question list's {0} is left out: {1}", Where(entry), entry.reason);
}

namespace formats {

std::optional<std::vector<std::string>> NumericWrongOptions(std::string_view right, double tolerance,
                                                            const std::vector<Accepted>& accepted,
                                                            std::string& how) {
    std::optional<WrittenNumber> number = ParseWrittenNumber(right);
    if (!number || !(tolerance >= 0) || tolerance > 1e9) return std::nullopt;
    const double unit = std::pow(10.0, -number->decimals);
    int64_t step = 1;
    while (static_cast<double>(step) * unit <= tolerance) step *= 10;
    auto value = [&](int64_t scaled) { return static_cast<double>(scaled) * unit; };
    auto isAccepted = [&](int64_t scaled) {
        const double v = value(scaled);
        if (std::abs(v - value(number->scaled)) <= tolerance + 1e-9) return true;
        return std::any_of(accepted.begin(), accepted.end(), [v](const Accepted& a) {
            return std::abs(v - a.value) <= a.tolerance + 1e-9;
        });
    };
    std::vector<std::string> options;
    for (int64_t k : {1, -1, 2, -2, 3, -3, 4, 5, 6, 7, 8, 9, 10}) {
        const int64_t candidate = number->scaled + k * step;
        if (number->scaled >= 0 && candidate < 0) continue;
        if (isAccepted(candidate)) continue;
        options.push_back(WriteNumber(candidate, number->decimals, number->separator));
        if (options.size() == 3) break;
    }
    if (options.size() < 3) return std::nullopt;
    how = engine::Format("wrong options {0}, {1} and {2} made from the right answer {3} in steps of {4}, none of them "
                         "an answer the list accepts",
                         options[0], options[1], options[2], TrimmedView(right),
                         WriteNumber(step, number->decimals, number->separator));
    return options;
}

std::optional<std::vector<Answer>> NumberAnswers(std::string_view right, double tolerance,
                                                 const std::vector<Accepted>& accepted,
                                                 std::vector<std::string>& notes, std::string& why) {
    std::string how;
    std::optional<std::vector<std::string>> wrong = NumericWrongOptions(right, tolerance, accepted, how);
    if (!wrong) {
        why = engine::Format("its answer '{0}' is not a number, so no wrong options can be made honestly",
                             TrimmedView(right));
        return std::nullopt;
    }
    std::vector<Answer> answers{{std::string(TrimmedView(right)), true}};
    for (std::string& option : *wrong) answers.push_back({std::move(option), false});
    notes.push_back(std::move(how));
    return answers;
}

std::vector<Answer> TrueFalseAnswers(bool rightIsTrue) {
    return {{"Betul", rightIsTrue}, {"Salah", !rightIsTrue}};
}

std::shared_ptr<const engine::Sprite> EmbeddedPicture(std::string_view name, std::string_view base64,
                                                      std::string& why) {
    std::optional<std::string> bytes = engine::DecodeBase64(base64);
    if (!bytes) {
        why = engine::Format("picture '{0}' left out: it is not valid base64", name);
        return nullptr;
    }
    std::optional<engine::ImageCodec::HeaderInfo> header = engine::ImageCodec::ReadHeader(*bytes);
    if (!header) {
        why = engine::Format("picture '{0}' left out: only PNG and JPEG pictures are shown", name);
        return nullptr;
    }
    if (header->width > engine::Texture2D::MAX_SIDE || header->height > engine::Texture2D::MAX_SIDE) {
        why = engine::Format("picture '{0}' left out: {1} x {2} pixels is larger than {3} on a side", name,
                             header->width, header->height, engine::Texture2D::MAX_SIDE);
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    // Named by its content, so two questions with the same picture share one texture and two
    // different pictures of the same name never do.
    sprite->path = engine::Format("embedded/{0}/{1}", std::hash<std::string>{}(*bytes), name);
    sprite->size = {static_cast<float>(header->width), static_cast<float>(header->height)};
    sprite->bytes = std::make_shared<const std::string>(std::move(*bytes));
    why = engine::Format("picture '{0}' taken ({1} x {2} pixels)", name, header->width, header->height);
    return sprite;
}

}  // namespace formats

}  // namespace Pellamor
