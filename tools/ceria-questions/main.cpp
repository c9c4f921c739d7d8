// ceria-questions: a checker for people who write quiz question lists. `check FILE|URL` reads the
// list the way the quiz does and prints each question with its answers (the correct ones
// marked), the reader's warnings, and the fault with its line number. Exit status 0 when the
// list can be played (it reads to its end and holds at least one question), 1 when not, 2 for
// any usage error. An address is fetched like the quiz fetches it (http or https, a time limit,
// a size cap); anything else is a file path.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/backend/posix/PosixPlatform.h"
#include "engine/io/Files.h"
#include "engine/io/WebRequest.h"
#include "engine/io/Xml.h"
#include "minigames/quiz/QuestionBank.h"

namespace {

constexpr int Playable = 0;
constexpr int NotPlayable = 1;
constexpr int UsageError = 2;
constexpr float FETCH_SECONDS = 10;

// The list's text, or none with the reason printed.
std::optional<std::string> ReadSource(const std::string& source) {
    if (engine::WebRequest::IsWebAddress(source)) {
        auto request = engine::WebRequest::Get(source, {.timeoutSeconds = FETCH_SECONDS});
        while (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!request->Error().empty()) {
            std::cout << "error: " << source << ": " << request->Error() << "\n";
            return std::nullopt;
        }
        return request->Text();
    }
    std::optional<std::string> bytes = engine::Files::Read(source, engine::xml::MAX_DOCUMENT_BYTES);
    if (!bytes) std::cout << "error: " << source << " cannot be read\n";
    return bytes;
}

void PrintQuestion(size_t number, const Pellamor::Question& question) {
    std::cout << number << ". " << question.question << "  (bonus " << question.bonus << ", time "
              << question.time << ")\n";
    if (question.image) std::cout << "   picture: " << question.image->path << "\n";
    if (!question.followup.empty()) std::cout << "   follow-up: " << question.followup << "\n";
    if (!question.answers) {
        std::cout << "   no answers\n";
        return;
    }
    for (const Pellamor::Answer& answer : *question.answers)
        std::cout << "   " << (answer.isCorrect ? "[x] " : "[ ] ") << answer.answer << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks quiz question lists.", "ceria-questions"};
    app.require_subcommand(1);
    CLI::App* check = app.add_subcommand("check", "Reads a list and prints what the quiz would ask");
    std::string source;
    int buttons = 4;
    check->add_option("source", source, "The list: a file path, or an http or https address")->required();
    check->add_option("--buttons", buttons, "Answer buttons of the quiz scene (default 4)")
        ->check(CLI::Range(1, 64));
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
    // A picture is named as the quiz would look for it; whether the app packages it is the app's.
    Pellamor::QuestionListRead read = Pellamor::ReadQuestionList(*text, buttons, [](const std::string& name) {
        return name.empty() || !engine::Files::StaysInside(name)
                   ? nullptr
                   : std::make_shared<const engine::Sprite>(engine::Sprite{"Images/" + name, {0, 0}});
    });
    for (size_t i = 0; i < read.questions.size(); ++i) PrintQuestion(i + 1, read.questions[i]);
    for (const std::string& warning : read.warnings) std::cout << "warning: " << warning << "\n";
    if (!read.ok) {
        std::cout << "error: " << Pellamor::DescribeFault(read) << "\n";
        return NotPlayable;
    }
    if (read.questions.empty()) {
        std::cout << "error: the list has no record, so there is no question to ask\n";
        return NotPlayable;
    }
    std::cout << read.questions.size() << " questions; the list can be played\n";
    return Playable;
}
