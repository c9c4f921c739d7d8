// The lobby's progress screen for parents and teachers. It is built with the lobby, so it shows
// the scores as they stand whenever a pupil comes back from a level. A level's bar is drawn
// from images: an outline always, a fill of the screen's colour for the share of the threshold
// reached, and a tick once passed; a level never tried has an empty outline and "-" for its
// score, so the three states differ by shape, not by colour alone.
#include <algorithm>

#include "app/LobbyScreens.h"
#include "app/MiniGames.h"
#include "app/PupilReports.h"
#include "services/PlayHistory.h"
#include "services/PupilRoster.h"
#include "app/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "lobby/Progress.h"
#include "mathcross/game/MathCrossStats.h"
#ifdef CERIA_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#endif

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color PROGRESS_COLOR = Color::Hex(0x37474F);
constexpr Color OUTLINE = Color::Hex(0x5F6670);
constexpr float WIDTH = 980;
// Two levels a row: at five a row the labels were too small to read, and each score stood
// beside the next level's label, where it read as that level's.
constexpr int COLUMNS = 2;
constexpr float GAP = 60;
constexpr float CELL_H = 100;
constexpr float BAR_H = 30;
constexpr int LEVEL_FONT = 36;
constexpr float SCORE_W = 120;  // the score stands at the end of its own bar
constexpr float LINE_H = 44;
constexpr float TITLE_H = 54;
constexpr float STATUS_H = 170;  // the class report's button and, beside it, where a report went
constexpr float CLASS_BUTTON_W = 340;
// What the report mode adds below the viewport: the banner's margin.
constexpr float REPORT_EXTRA = 200;

// Lays items out from the top of the content down.
struct Column {
    GameObject* content;
    // The full height from ContentHeight. Place measures from the content's centre, so a height
    // that differs from the content's real one shifts every item.
    float height;
    // Grows as items are added. With height 1000 and y 70, an item 44 high is centred at 500 - 70
    // - 22 = 408.
    float y = 0;  // from the top

    // The centre of an item `h` high at the current line, from the content's centre.
    Vec2 Place(float h) const { return {0, height / 2 - y - h / 2}; }
};

// A level's place on the page: the path's levels one to a row, named by their topics (one
// level each), the other screens' levels in a grid by number (their buttons say "Tahap N").
struct Section {
    const ScreenDescription* description;
    std::vector<lobby::LevelProgress> levels;
    std::vector<std::string> names;
    int columns;
    float Height() const {
        return TITLE_H + static_cast<float>((levels.size() + columns - 1) / columns) * CELL_H;
    }
};

constexpr int SUMMARY_LINES = 3;  // minutes, days over four weeks, the column-sums level

std::vector<Section> Sections(const morvik::PlayHistoryData& history) {
    std::vector<Section> sections;
    for (const ScreenDescription& description : LevelScreenDescriptions()) {
        const auto all = lobby::ReadProgress(*description.newScreen());
        Section section{&description, {}, {}, description.writesTopics ? 1 : COLUMNS};
        for (const ReportLevel& level : ReportLevels()) {
            if (level.screen != description.title) continue;
            lobby::LevelProgress progress = all[static_cast<size_t>(level.number - 1)];
            // Named by topic, as the level buttons are, so a teacher can tell the levels apart.
            std::string name = description.writesTopics ? level.topic : LevelTopicName(level.scene);
            if (name.empty()) name = "Tahap " + std::to_string(level.number);
            if (description.writesTopics) {
                if (auto accuracy = history.Level(level.scene).Accuracy())
                    name += engine::Format(" ({0}% betul)", static_cast<int>(*accuracy * 100 + 0.5f));
            }
            section.levels.push_back(progress);
            section.names.push_back(name);
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

float ContentHeight(const std::vector<Section>& sections) {
    float height = STATUS_H + LINE_H * (1 + SUMMARY_LINES) + TITLE_H + LINE_H * morvik::mathcross::MathCrossStats::Difficulties.size();
    for (const Section& section : sections) height += section.Height();
    return height;
}

// Places a left-aligned line at the column's current position and then moves the column down by
// its height, so the order of calls is the order on the page.
engine::Text* AddLine(Column& column, const std::string& name, const std::string& text, int size, float h,
                      bool bold = false) {
    engine::Text* line = MakeText(column.content, name, text, size, palette::Ink, {WIDTH, h}, column.Place(h));
    line->alignment = engine::TextAnchor::MiddleLeft;
    if (bold) line->fontStyle = engine::FontStyle::Bold;
    column.y += h;
    return line;
}

// A level's row: its name above, then its bar with the best score right after it and a tick
// when it is passed, all inside its own cell.
void AddLevelBar(GameObject* parent, const lobby::LevelProgress& level, const std::string& label, Color color,
                 Vec2 at, float cellW) {
    GameObject* cell = MakeElement(parent, "Level" + std::to_string(level.number), {cellW, CELL_H}, at);
    const bool tried = level.state != lobby::LevelState::NotTried;
    constexpr float lineY = 24, barY = -24;
    engine::Text* name = MakeText(cell, "Name", label, LEVEL_FONT, palette::Ink, {cellW, 46}, {0, lineY});
    name->alignment = engine::TextAnchor::MiddleLeft;
    const float barW = cellW - SCORE_W - 40;
    const float barX = -cellW / 2 + barW / 2;
    engine::Text* score = MakeText(cell, "Score", tried ? engine::Format("{0}", level.best) : "-", LEVEL_FONT,
                                   palette::Ink, {SCORE_W, 46}, {barX + barW / 2 + 10 + SCORE_W / 2, barY});
    score->alignment = engine::TextAnchor::MiddleLeft;
    score->fontStyle = engine::FontStyle::Bold;
    MakeImage(cell, "Outline", OUTLINE, {barW, BAR_H}, {barX, barY})->raycastTarget = false;
    MakeImage(cell, "Empty", Color::White(), {barW - 4, BAR_H - 4}, {barX, barY})->raycastTarget = false;
    if (tried) {
        const float fill = std::max(level.Fill() * (barW - 4), 4.0f);
        MakeImage(cell, "Fill", color, {fill, BAR_H - 4}, {barX - (barW - 4 - fill) / 2, barY})->raycastTarget = false;
    }
    if (level.state == lobby::LevelState::Passed) {
        engine::Image* tick = MakeImage(cell, "Tick", Color::Hex(0x2E7D32), {34, 34}, {cellW / 2 - 17, barY});
        tick->sprite = SpriteOf("icons/tick.svg", {64, 64});
        tick->raycastTarget = false;
    }
}

std::string WeekStart(std::chrono::year_month_day today) {
    const std::chrono::sys_days day(today);
    const unsigned fromMonday = (std::chrono::weekday(day).c_encoding() + 6) % 7;
    return lobby::DateText(std::chrono::year_month_day(day - std::chrono::days(fromMonday)));
}

std::string DaysBefore(std::chrono::year_month_day today, int days) {
    return lobby::DateText(std::chrono::year_month_day(std::chrono::sys_days(today) - std::chrono::days(days)));
}

// Counts the days played and joins their names with commas. Entry i of the array goes with entry i
// of WEEKDAY_NAMES, so both need the same first day. With no day played the line ends at the count
// 0, without brackets.
std::string DaysLine(std::chrono::year_month_day today) {
    const std::array<bool, 7> played = lobby::DaysPlayedThisWeek(today);
    std::string names;
    int count = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        if (!played[i]) continue;
        ++count;
        names += (names.empty() ? "" : ", ") + std::string(lobby::WEEKDAY_NAMES[i]);
    }
    return engine::Format("Hari bermain minggu ini: {0}", count) + (names.empty() ? "" : " (" + names + ")");
}

}  // namespace

std::string ProgressReport::Save() {
    GameObject* view = viewport.Get();
    GameObject* page = content.Get();
    if (!view || !page) return {};
    const morvik::PupilEntry& pupil = morvik::PupilRoster::Current();
    // The pupil's name never makes the path: the file is named by the roster's id.
    const std::string path = UnusedReportPath(ReportFolder(), "Laporan-Kemajuan-" + pupil.Id, date, ".png");
    // The whole page for the picture, without the screen's own buttons, then the scroll view back
    // as the pupil left it.
    engine::RectTransform& viewRect = view->Rect();
    const Vec2 size = viewRect.sizeDelta, position = viewRect.anchoredPosition;
    const Vec2 scrolled = page->Rect().anchoredPosition;
    viewRect.sizeDelta = {size.x, size.y + REPORT_EXTRA};
    viewRect.anchoredPosition = {position.x, position.y - REPORT_EXTRA / 2};
    page->Rect().anchoredPosition = {scrolled.x, 0};
    std::vector<GameObject*> hidden;
    for (auto& handle : buttons)
        if (GameObject* button = handle.Get(); button && button->ActiveSelf()) {
            button->SetActive(false);
            hidden.push_back(button);
        }
    engine::Text* line = status.Get();
    const std::string statusText = line ? line->text : std::string();
    if (line) line->text = "";
#ifdef CERIA_HAS_SDL
    engine::sdl::OffscreenRenderer renderer;
    const bool saved = renderer.SavePng(engine::Engine::Current(), path, palette::Background);
#else
    const bool saved = false;  // no renderer to draw the page with
#endif
    for (GameObject* button : hidden) button->SetActive(true);
    if (line) line->text = statusText;
    viewRect.sizeDelta = size;
    viewRect.anchoredPosition = position;
    page->Rect().anchoredPosition = scrolled;
    if (!saved) {
        engine::Log::ErrorFormat("The progress report could not be written to {0}", path);
        if (line) line->text = "Laporan tidak dapat disimpan";
        return {};
    }
    if (line) line->text = "Laporan disimpan di " + path;
    return path;
}

std::string ProgressReport::SaveClass() {
    const std::string path = SaveClassReport(date);
    if (engine::Text* line = status.Get())
        line->text = path.empty() ? "Laporan kelas tidak dapat disimpan" : "Laporan kelas disimpan di " + path;
    return path;
}

GameObject* BuildProgressScreen(GameObject* canvas, LobbyNavigator* navigator) {
    const morvik::PlayHistoryData history = morvik::PlayHistory::Read();
    const std::vector<Section> sections = Sections(history);
    const float height = ContentHeight(sections);
    ScreenFrame frame = MakeScreenFrame(canvas, "Kemajuan", "Kemajuan", PROGRESS_COLOR, navigator, height);
    // The page's own buttons take the header: a speaker there would cover the title.
    if (frame.speaker) engine::GameObject::Destroy(frame.speaker->Owner());
    const auto today = lobby::Today();
    GameObject* titleObject = frame.header->Find("Title");
    titleObject->Rect().sizeDelta = {360, 100};
    titleObject->Rect().anchoredPosition = {-20, 40};
    MakeText(frame.header, "Date", morvik::PupilRoster::Current().Name + ", " + lobby::DateText(today), 34,
             Color::White(), {420, 70}, {-20, -60});
    engine::Button* save = MakeButton(frame.header, "SaveReportButton", "Simpan laporan", {340, 150}, {345, 0},
                                      Color::White());
    save->Owner()->Find("Label")->GetComponent<engine::Text>()->fontSize = 42;

    Column column{frame.content, height};
    const Vec2 statusAt = column.Place(STATUS_H);
    engine::Button* classReport =
        MakeButton(frame.content, "ClassReportButton", "Laporan kelas", {CLASS_BUTTON_W, 150},
                   {WIDTH / 2 - CLASS_BUTTON_W / 2, statusAt.y}, PROGRESS_COLOR);
    classReport->Owner()->Find("Label")->GetComponent<engine::Text>()->fontSize = 42;
    auto* report = frame.root->AddConfigured<ProgressReport>([&](ProgressReport& r) {
        r.viewport = frame.viewport;
        r.content = frame.content;
        r.date = lobby::DateText(today);
        r.buttons = {engine::Handle<GameObject>(save->Owner()), engine::Handle<GameObject>(classReport->Owner())};
        if (GameObject* back = frame.header->Find("BackButton")) r.buttons.emplace_back(back);
    });
    engine::Text* status = MakeText(frame.content, "Status", "", 28, palette::Ink, {WIDTH - CLASS_BUTTON_W - 30, STATUS_H},
                                    {-(CLASS_BUTTON_W + 30) / 2, statusAt.y});
    status->alignment = engine::TextAnchor::MiddleLeft;
    report->status = status;
    column.y += STATUS_H;
    save->onClick += [report] { report->Save(); };
    classReport->onClick += [report] { report->SaveClass(); };

    AddLine(column, "Days", DaysLine(today), 32, LINE_H, true);
    AddLine(column, "Minutes",
            engine::Format("Minit bermain minggu ini: {0}, semuanya: {1}",
                           static_cast<int>(history.SecondsSince(WeekStart(today)) / 60),
                           static_cast<int>(history.TotalSeconds() / 60)),
            30, LINE_H);
    AddLine(column, "Days28",
            engine::Format("Hari bermain dalam empat minggu lalu: {0}", history.DaysPlayedSince(DaysBefore(today, 27))),
            30, LINE_H);
    const morvik::LevelTotals vertical = history.Level(ReportLevels().back().scene);
    const float verticalBest = std::max(engine::Settings::GetFloat(lobby::HighScoreKey(ReportLevels().back().scene), 0.0f),
                                        vertical.Best);
    AddLine(column, "MathCrossTitle", "Silang Matematik", 36, TITLE_H, true);
    for (auto difficult : morvik::mathcross::MathCrossStats::Difficulties) {
        AddLine(column, "Stats" + morvik::mathcross::ToString(difficult),
                morvik::mathcross::MathCrossStats::SummaryLine(difficult), 28, LINE_H);
    }
    AddLine(column, "Vertical", engine::Format("Tambah Bersusun, skor terbaik: {0}", verticalBest), 30, LINE_H);
    for (const Section& section : sections) {
        const ScreenDescription& description = *section.description;
        AddLine(column, std::string(description.name) + "Title", description.title, 36, TITLE_H, true);
        GameObject* group = MakeElement(frame.content, description.name, {WIDTH, 0}, column.Place(0));
        const float cellW = (WIDTH - (section.columns - 1) * GAP) / section.columns;
        for (size_t i = 0; i < section.levels.size(); ++i) {
            const float x = -WIDTH / 2 + cellW / 2 + (i % section.columns) * (cellW + GAP);
            const float y = -CELL_H / 2 - (i / section.columns) * CELL_H;
            AddLevelBar(group, section.levels[i], section.names[i], description.color, {x, y}, cellW);
        }
        column.y += section.Height() - TITLE_H;
    }
    frame.root->SetActive(false);
    return frame.root;
}

}  // namespace ceria::app
