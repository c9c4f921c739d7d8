// The lobby's progress screen for parents and teachers. It is built with the lobby, so it shows
// the scores as they stand whenever a pupil comes back from a level. A level's bar is drawn
// from images: an outline always, a fill of the screen's colour for the share of the threshold
// reached, and a tick once passed; a level never tried has an empty outline and "-" for its
// score, so the three states differ by shape, not by colour alone.
#include <algorithm>

#include "app/LobbyScreens.h"
#include "app/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Files.h"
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
constexpr int COLUMNS = 5;
constexpr float GAP = 10;
// Five cells and the four gaps between them fill the width exactly: (980 - 4 * 10) / 5 = 188.
constexpr float CELL_W = (WIDTH - (COLUMNS - 1) * GAP) / COLUMNS;
constexpr float CELL_H = 66;
constexpr float BAR_H = 24;
constexpr float LINE_H = 44;
constexpr float TITLE_H = 54;
constexpr float STATUS_H = 70;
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

// Adds up, before anything is built, the same heights that BuildProgressScreen later steps
// through: status, days line, statistics title, one line per difficulty, then a title and bar rows
// for each screen. A line added there needs its height here too, or the items no longer fill the
// content from top to bottom.
float ContentHeight(const std::vector<ScreenDescription>& screens) {
    float height = STATUS_H + LINE_H + TITLE_H + LINE_H * morvik::mathcross::MathCrossStats::Difficulties.size();
    for (const ScreenDescription& screen : screens) {
        const int levels = screen.newScreen()->LevelCount();
        // Rounds up to whole rows: 12 levels give (12 + 4) / 5 = 3 rows, 198 units, and no levels
        // give none.
        height += TITLE_H + ((levels + COLUMNS - 1) / COLUMNS) * CELL_H;
    }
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

// Builds one cell around the centre `at`: number and score in the upper half, bar in the lower.
// The images are added from back to front, since later siblings draw over earlier ones.
void AddLevelBar(GameObject* parent, const lobby::LevelProgress& level, Color color, Vec2 at) {
    GameObject* cell = MakeElement(parent, "Level" + std::to_string(level.number), {CELL_W, CELL_H}, at);
    const bool tried = level.state != lobby::LevelState::NotTried;
    engine::Text* name = MakeText(cell, "Name", "Tahap " + std::to_string(level.number), 24, palette::Ink,
                                  {CELL_W * 0.55f, 32}, {-CELL_W * 0.22f, 16});
    name->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* score = MakeText(cell, "Score", tried ? engine::Format("{0}", level.best) : "-", 24, palette::Ink,
                                   {CELL_W * 0.45f, 32}, {CELL_W * 0.27f, 16});
    score->alignment = engine::TextAnchor::MiddleRight;
    score->fontStyle = engine::FontStyle::Bold;
    // The 36 units left free on the right hold the tick: the bar spans -94 to 58 from the cell's
    // centre, and the tick 64 to 94.
    const float barW = CELL_W - 36;
    const float barX = -18;
    MakeImage(cell, "Outline", OUTLINE, {barW, BAR_H}, {barX, -16})->raycastTarget = false;
    // Four units smaller than the outline each way, which leaves a border two units thick. The
    // fill has the same height and stays inside it.
    MakeImage(cell, "Empty", Color::White(), {barW - 4, BAR_H - 4}, {barX, -16})->raycastTarget = false;
    if (tried) {
        // At least 4 units wide, so that a level tried with a score of zero still differs from one
        // never tried.
        const float fill = std::max(level.Fill() * (barW - 4), 4.0f);
        // The image is placed by its centre, so it moves left by half the missing width to keep
        // its left edge fixed. At half full it is 74 of 148 wide and centred at -18 - 37 = -55,
        // which puts the left edge at -92, the inside of the outline.
        MakeImage(cell, "Fill", color, {fill, BAR_H - 4}, {barX - (barW - 4 - fill) / 2, -16})->raycastTarget = false;
    }
    if (level.state == lobby::LevelState::Passed) {
        engine::Image* tick = MakeImage(cell, "Tick", Color::Hex(0x2E7D32), {30, 30}, {CELL_W / 2 - 15, -16});
        tick->sprite = SpriteOf("icons/tick.svg", {64, 64});
        tick->raycastTarget = false;
    }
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

// Renders the live interface to a PNG named after the report's date, so a second save with that
// date has the same path. Returns the path, or an empty string when the view is gone or the
// picture could not be written.
std::string ProgressReport::Save() {
    GameObject* view = viewport.Get();
    GameObject* page = content.Get();
    if (!view || !page) return {};
    const std::string path = engine::AppFiles::FilePath("Laporan-Kemajuan-" + date + ".png");
    // The whole page for the picture, then the scroll view back as the pupil left it.
    engine::RectTransform& viewRect = view->Rect();
    // All three values are copied before the first change, because the page on the screen is
    // itself what gets drawn.
    const Vec2 size = viewRect.sizeDelta, position = viewRect.anchoredPosition;
    const Vec2 scrolled = page->Rect().anchoredPosition;
    viewRect.sizeDelta = {size.x, size.y + REPORT_EXTRA};
    // The view grows by 200 and moves down by half of that, so with a centred pivot its top edge
    // stays put and the extra room appears below.
    viewRect.anchoredPosition = {position.x, position.y - REPORT_EXTRA / 2};
    page->Rect().anchoredPosition = {scrolled.x, 0};
#ifdef CERIA_HAS_SDL
    engine::sdl::OffscreenRenderer renderer;
    // The folder comes first: if it cannot be created, nothing is rendered and the save counts as
    // failed.
    const bool saved = engine::Files::CreateFolders(engine::AppFiles::AppDataPath()) && renderer.SavePng(engine::Engine::Current(), path, palette::Background);
#else
    const bool saved = false;  // no renderer to draw the page with
#endif
    // Restored before the result is looked at, so a failed save also leaves the layout as it was.
    viewRect.sizeDelta = size;
    viewRect.anchoredPosition = position;
    page->Rect().anchoredPosition = scrolled;
    if (!saved) {
        engine::Log::ErrorFormat("The progress report could not be written to {0}", path);
        if (engine::Text* line = status.Get()) line->text = "Laporan tidak dapat disimpan";
        return {};
    }
    // Set after the rendering, so the picture shows the status line as it was before this save.
    if (engine::Text* line = status.Get()) line->text = "Laporan disimpan di " + path;
    return path;
}

GameObject* BuildProgressScreen(GameObject* canvas, LobbyNavigator* navigator) {
    const auto& screens = LevelScreenDescriptions();
    // Needed before the frame exists, as both the frame's content and the column are laid out from
    // it.
    const float height = ContentHeight(screens);
    ScreenFrame frame = MakeScreenFrame(canvas, "Kemajuan", "Kemajuan", PROGRESS_COLOR, navigator, height);
    // Read once, so the header, the file name and the week's days agree even if midnight passes
    // while the screen is built.
    const auto today = lobby::Today();
    GameObject* titleObject = frame.header->Find("Title");
    // Narrowed and raised to make room for the date below and the button on the right: the title
    // ends at -20 + 180 = 160 and the button starts at 345 - 170 = 175.
    titleObject->Rect().sizeDelta = {360, 100};
    titleObject->Rect().anchoredPosition = {-20, 40};
    MakeText(frame.header, "Date", lobby::DateText(today), 40, Color::White(), {360, 70}, {-20, -60});
    engine::Button* save = MakeButton(frame.header, "SaveReportButton", "Simpan laporan", {340, 150}, {345, 0},
                                      Color::White());
    save->Owner()->Find("Label")->GetComponent<engine::Text>()->fontSize = 42;

    Column column{frame.content, height};
    auto* report = frame.root->AddConfigured<ProgressReport>([&](ProgressReport& r) {
        r.viewport = frame.viewport;
        r.content = frame.content;
        r.date = lobby::DateText(today);
    });
    report->status = AddLine(column, "Status", "", 26, STATUS_H);
    save->onClick += [report] { report->Save(); };

    AddLine(column, "Days", DaysLine(today), 32, LINE_H, true);
    AddLine(column, "MathCrossTitle", "Silang Matematik", 36, TITLE_H, true);
    for (auto difficult : morvik::mathcross::MathCrossStats::Difficulties) {
        AddLine(column, "Stats" + morvik::mathcross::ToString(difficult),
                morvik::mathcross::MathCrossStats::SummaryLine(difficult), 28, LINE_H);
    }
    for (const ScreenDescription& description : screens) {
        AddLine(column, std::string(description.name) + "Title", description.title, 36, TITLE_H, true);
        // A group of no height at the current line, so its centre is the top edge of the bars and
        // the cells hang down from it.
        GameObject* group = MakeElement(frame.content, description.name, {WIDTH, 0}, column.Place(0));
        const auto levels = lobby::ReadProgress(*description.newScreen());
        for (size_t i = 0; i < levels.size(); ++i) {
            // Fills rows from the left. Level index 7 is column 2 of row 1: x = -490 + 94 + 2 *
            // 198 = 0 and y = -33 - 66 = -99.
            const float x = -WIDTH / 2 + CELL_W / 2 + (i % COLUMNS) * (CELL_W + GAP);
            const float y = -CELL_H / 2 - (i / COLUMNS) * CELL_H;
            AddLevelBar(group, levels[i], description.color, {x, y});
        }
        // The bars were placed without AddLine, so the column is moved past their rows here, with
        // the rounding used in ContentHeight.
        column.y += ((levels.size() + COLUMNS - 1) / COLUMNS) * CELL_H;
    }
    // Handed back hidden; it has to be activated to be seen.
    frame.root->SetActive(false);
    return frame.root;
}

}  // namespace ceria::app
