/*
 * Finds a scene's question address, first in a process-wide map of overrides and then in a JSON
 * file. The file is read again on each lookup that gets that far, so an edit counts from the next
 * one, while overrides must be set before the lookup they are meant for.
 */
#include "app/QuestionSources.h"

#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace ceria::app {

namespace {
std::map<std::string, std::string>& Overrides() {
    static std::map<std::string, std::string> overrides;
    return overrides;
}
}  // namespace

void SetQuestionSourceOverrides(std::map<std::string, std::string> overrides) {
    Overrides() = std::move(overrides);
}

bool ParseQuestionSourceOverride(const std::string& text, std::string& scene, std::string& address) {
    // Splits at the first "=", so the address may hold more of them: "A=b?c=d" gives "A" and
    // "b?c=d".
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) return false;
    scene = text.substr(0, equals);
    address = text.substr(equals + 1);
    return true;
}

std::string QuestionSourceFor(const std::string& sceneName) {
    if (auto found = Overrides().find(sceneName); found != Overrides().end()) return found->second;
    const std::string path = engine::AppFiles::FilePath(QUESTION_SOURCES_FILE);
    // The file is optional, so its absence is not logged.
    if (!engine::Files::IsFile(path)) return {};
    std::optional<std::string> text = engine::Files::Read(path);
    std::optional<engine::Json> json = text ? engine::ParseJson(*text, QUESTION_SOURCES_FILE) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::Log::ErrorFormat("{0} is not an object of scene names and addresses; the packaged lists are used",
                                 QUESTION_SOURCES_FILE);
        return {};
    }
    auto entry = json->find(sceneName);
    if (entry == json->end()) return {};
    if (!entry->is_string()) {
        engine::Log::ErrorFormat("{0}: the address of {1} is not a text", QUESTION_SOURCES_FILE, sceneName);
        return {};
    }
    return entry->get<std::string>();
}

}  // namespace ceria::app
