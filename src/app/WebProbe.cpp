// The page's probe: what the browser test asks the running game, answered as JSON through the
// exported function ceria_probe(query). The test moves the real mouse and finger over the canvas
// (so the page's pointer mapping is what is tested); the probe only says where things are, as
// fractions of the canvas from its top left, and what the scenes hold:
//   "scene"        {"scene": active scene's name, "frame": frames so far}
//   "object PATH"  {"found", "active", "x", "y" (centre), "left", "top", "right", "bottom",
//                  "text" (the label at or below it)}
//   "drag"         the next solving drag of the math-cross game with the mouse: {"found",
//                  "from": {x, y}, "to": {x, y}}; "drag-finger" the same with a finger
//   "answer"       the quiz: {"asking", "correct" (right answers so far), "x", "y" of a right answer}
//   "html TEXT"    the page's decoding of outside content: {"text": HtmlToText(TEXT)}
//   "base64 TEXT"  {"found": whether TEXT is base64, "bytes": DecodeBase64(TEXT)}
//   "fetch URL"    starts a web request with small limits (1 s, 1024 bytes), so the test meets
//                  them quickly; "fetched" then answers {"done", "error", "text"} of it
// An unknown query or a thing not there answers {"found": false}. Only in the page build.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/Pupil.h"
#include "app/QuizScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/TextCodecs.h"
#include "engine/io/WebRequest.h"
#include "engine/ui/Ui.h"

namespace ceria::app {

namespace {

nlohmann::json Fraction(engine::Vec2 screen) {
    const engine::Vec2 size = engine::Engine::Current().ScreenSize();
    if (size.x <= 0 || size.y <= 0) return {{"x", 0}, {"y", 0}};
    return {{"x", screen.x / size.x}, {"y", 1.0f - screen.y / size.y}};
}

engine::GameObject* FindAnywhere(std::string_view path) {
    for (engine::Scene* scene : engine::Engine::Current().Scenes().AllScenes())
        if (engine::GameObject* found = scene->Find(path)) return found;
    return nullptr;
}

std::unique_ptr<engine::WebRequest> probeRequest;

nlohmann::json Answer(std::string_view query) {
    engine::Engine& engine = engine::Engine::Current();
    if (query == "scene") {
        const engine::Scene* active = engine.Scenes().GetActiveScene();
        return {{"scene", active ? active->Name() : ""}, {"frame", engine::Time::FrameCount()}};
    }
    if (query.starts_with("object ")) {
        const engine::GameObject* object = FindAnywhere(query.substr(7));
        if (!object) return {{"found", false}};
        nlohmann::json answer = Fraction(object->Rect().WorldCenter());
        engine::Vec2 corners[4];
        object->Rect().GetWorldCorners(corners);
        const nlohmann::json low = Fraction(corners[0]), high = Fraction(corners[2]);
        answer["left"] = low["x"];
        answer["bottom"] = low["y"];
        answer["right"] = high["x"];
        answer["top"] = high["y"];
        answer["found"] = true;
        answer["active"] = object->ActiveInHierarchy();
        const engine::Text* label = object->GetComponent<engine::Text>();
        if (!label) label = object->GetComponentInChildren<engine::Text>(true);
        if (label) answer["text"] = label->text;
        return answer;
    }
    if (query == "drag" || query == "drag-finger") {
        const std::optional<PlannedDrag> drag = PlanNextSolvingDrag(query == "drag" ? Hand::Mouse : Hand::Finger);
        if (!drag) return {{"found", false}};
        return {{"found", true}, {"from", Fraction(drag->from)}, {"to", Fraction(drag->to)}};
    }
    if (query == "answer") {
        const std::optional<QuizGlance> quiz = GlanceAtQuiz();
        if (!quiz) return {{"found", false}};
        nlohmann::json answer = quiz->rightAnswer ? Fraction(quiz->rightAnswer->Rect().WorldCenter())
                                                  : nlohmann::json::object();
        answer["found"] = true;
        answer["asking"] = quiz->asking && quiz->rightAnswer;
        answer["correct"] = quiz->correctAnswers;
        return answer;
    }
    if (query.starts_with("html ")) return {{"text", engine::HtmlToText(query.substr(5))}};
    if (query.starts_with("base64 ")) {
        const std::optional<std::string> bytes = engine::DecodeBase64(query.substr(7));
        if (!bytes) return {{"found", false}};
        return {{"found", true}, {"bytes", *bytes}};
    }
    if (query.starts_with("fetch ")) {
        probeRequest = engine::WebRequest::Get(std::string(query.substr(6)), {.timeoutSeconds = 1, .maxBytes = 1024});
        return {{"found", true}};
    }
    if (query == "fetched") {
        if (!probeRequest) return {{"found", false}};
        if (!probeRequest->IsDone()) return {{"found", true}, {"done", false}};
        return {{"found", true}, {"done", true}, {"error", probeRequest->Error()}, {"text", probeRequest->Text()}};
    }
    return {{"found", false}};
}

}  // namespace

}  // namespace ceria::app

extern "C" EMSCRIPTEN_KEEPALIVE const char* ceria_probe(const char* query) {
    static std::string answer;
    answer = ceria::app::Answer(query ? query : "").dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}
