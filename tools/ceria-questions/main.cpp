// ceria-questions: a tool for people who write quiz question lists, in the game's own XML, as a
// Moodle XML export or as GIFT text (told apart by content).
//
// `check FILE|URL` reviews the list exactly as the game does (the question bank's one review)
// and prints each question: what is asked, with its answers (the right ones marked) and what was
// taken or defaulted, or why it is left out. Exit status 0 when the list can be played (it
// reads to its end, no question has a fault, and at least one can be asked), 1 when not, 2 for
// any usage error. A question whose answers are all wrong, or that its format lets the quiz not
// ask, is a warning; a question without a text or without answers is a fault.
//
// `convert FILE|URL [-o OUT]` writes the questions the game would ask in the game's own list
// format (to OUT, or to standard output), with the time and bonus only where the list gave them,
// so the level's defaults still apply; what is left out is said on standard error. Exit status 0
// when at least one question was written, 1 when not.
//
// An address is fetched like the game fetches it: the same size cap (8 MiB) and time limit.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <pugixml.hpp>

#include "engine/backend/posix/PosixPlatform.h"
#include "engine/core/Format.h"
#include "engine/io/ContentFetch.h"
#include "engine/io/Files.h"
#include "minigames/quiz/QuestionFormats.h"

namespace {

constexpr int Playable = 0;
constexpr int NotPlayable = 1;
constexpr int UsageError = 2;

// The list's text, or none with the reason printed.
std::optional<std::string> ReadSource(const std::string& source) {
    std::unique_ptr<engine::ContentFetch> fetch = engine::ContentFetch::Start(source);
    // No frame loop here: poll as the game's frame would. The fetch ends by its own time limit.
    while (!fetch->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fetch->Error().empty()) {
        std::cout << "error: " << source << ": " << fetch->Error() << "\n";
        return std::nullopt;
    }
    return fetch->Text();
}

Pellamor::ListReview Review(const std::string& text, int buttons, Pellamor::QuestionDefaults defaults) {
    // A picture is named as the game would look for it; whether the game packages it is the game's.
    return Pellamor::ReviewQuestionList(
        text, {.answerButtons = buttons, .defaults = defaults, .images = [](const std::string& name) {
                   return name.empty() || !engine::Files::StaysInside(name)
                              ? nullptr
                              : std::make_shared<const engine::Sprite>(engine::Sprite{"Images/" + name, {0, 0}});
               }});
}

void PrintEntry(size_t number, const Pellamor::ReviewedQuestion& entry) {
    const Pellamor::Question& question = entry.source.question;
    if (entry.verdict != Pellamor::Verdict::Taken) {
        std::cout << number << ". " << (entry.verdict == Pellamor::Verdict::Refused ? "fault" : "skipped") << ": "
                  << Pellamor::Where(entry) << ": " << entry.reason << "\n";
        if (!question.question.empty()) std::cout << "   text: " << question.question << "\n";
        for (const std::string& note : entry.notes) std::cout << "   note: " << note << "\n";
        return;
    }
    std::cout << number << ". " << question.question << "  (bonus " << question.bonus << ", time " << question.time
              << ")\n";
    if (question.image) std::cout << "   picture: " << (question.image->bytes ? "embedded" : question.image->path) << "\n";
    if (!question.followup.empty()) std::cout << "   follow-up: " << question.followup << "\n";
    for (const Pellamor::Answer& answer : *question.answers)
        std::cout << "   " << (answer.isCorrect ? "[x] " : "[ ] ") << answer.answer << "\n";
    for (const std::string& note : entry.notes) std::cout << "   note: " << note << "\n";
}

int Check(const Pellamor::ListReview& review) {
    for (size_t i = 0; i < review.entries.size(); ++i) PrintEntry(i + 1, review.entries[i]);
    for (const std::string& warning : review.warnings) std::cout << "warning: " << warning << "\n";
    size_t skipped = 0, refused = 0;
    for (const Pellamor::ReviewedQuestion& entry : review.entries) {
        if (entry.verdict == Pellamor::Verdict::Skipped) ++skipped;
        if (entry.verdict == Pellamor::Verdict::Refused) ++refused;
    }
    if (skipped > 0) std::cout << "warning: " << skipped << " question(s) left out, see above\n";
    if (refused > 0) std::cout << "error: " << refused << " question(s) have a fault, see above\n";
    if (const std::string fault = review.Fault(); !fault.empty()) std::cout << "error: " << fault << "\n";
    std::cout << Pellamor::FormatName(review.format) << ": " << review.playable.size() << " of "
              << review.entries.size() << " questions can be asked; the list "
              << (review.CanBePlayed() ? "can be played" : "cannot be played") << "\n";
    return review.CanBePlayed() ? Playable : NotPlayable;
}

int Convert(const Pellamor::ListReview& review, const std::string& output) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Questions");
    size_t written = 0;
    for (const Pellamor::ReviewedQuestion& entry : review.entries) {
        if (entry.verdict != Pellamor::Verdict::Taken) {
            std::cerr << "left out: " << Pellamor::Where(entry) << ": " << entry.reason << "\n";
            continue;
        }
        const Pellamor::Question& question = entry.source.question;
        pugi::xml_node record = root.append_child("record");
        record.append_child("Question").text().set(question.question.c_str());
        if (question.image && !question.image->bytes)
            record.append_child("Image").text().set(question.image->path.substr(std::string("Images/").size()).c_str());
        else if (question.image)
            std::cerr << "note: " << Pellamor::Where(entry)
                      << ": its embedded picture is not kept; the game's own list names pictures of the game's "
                         "Images folder\n";
        if (!question.followup.empty()) record.append_child("Followup").text().set(question.followup.c_str());
        if (!entry.bonusDefaulted) record.append_child("Bonus").text().set(engine::ToText(question.bonus).c_str());
        if (!entry.timeDefaulted) record.append_child("Time").text().set(engine::ToText(question.time).c_str());
        pugi::xml_node answers = record.append_child("Answers");
        for (const Pellamor::Answer& answer : *question.answers) {
            pugi::xml_node node = answers.append_child("Answer");
            node.append_attribute("correct").set_value(answer.isCorrect ? "true" : "false");
            node.text().set(answer.answer.c_str());
        }
        ++written;
    }
    if (const std::string fault = review.Fault(); !fault.empty()) std::cerr << "error: " << fault << "\n";
    std::ostringstream xml;
    document.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
    if (output.empty()) {
        std::cout << xml.str();
    } else if (!engine::Files::WriteAtomic(output, xml.str())) {
        std::cerr << "error: " << output << " cannot be written\n";
        return NotPlayable;
    }
    std::cerr << written << " of " << review.entries.size() << " questions written\n";
    return written > 0 ? Playable : NotPlayable;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks quiz question lists and converts Moodle XML and GIFT to the game's own lists.",
                 "ceria-questions"};
    app.require_subcommand(1);
    std::string source, output;
    int buttons = 4;
    Pellamor::QuestionDefaults defaults;
    CLI::App* check = app.add_subcommand("check", "Reviews a list and prints what the quiz would ask");
    CLI::App* convert = app.add_subcommand("convert", "Writes the questions the quiz would ask in its own list format");
    for (CLI::App* command : {check, convert}) {
        command->add_option("source", source, "The list: a file path, or an http or https address")->required();
        command->add_option("--buttons", buttons, "Answer buttons of the quiz scene (default 4)")->check(CLI::Range(1, 64));
        command->add_option("--time", defaults.time, "Seconds a question gets when its list gives none (default 20)")
            ->check(CLI::Range(1.0f, 3600.0f));
        command->add_option("--bonus", defaults.bonus, "Points a question is worth when its list gives none (default 10)")
            ->check(CLI::Range(1.0f, 1000000.0f));
    }
    convert->add_option("-o,--output", output, "The file to write (default: standard output)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);
        std::cerr << error.what() << "\n\n" << app.help();
        return UsageError;
    }

    engine::PlatformServices platform;
    engine::posix::Fill(platform);
    engine::Platform::Install(platform);
    std::optional<std::string> text = ReadSource(source);
    if (!text) return NotPlayable;
    const Pellamor::ListReview review = Review(*text, buttons, defaults);
    return check->parsed() ? Check(review) : Convert(review, output);
}
