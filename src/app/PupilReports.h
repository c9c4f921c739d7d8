// What the progress screen and the reports say about a pupil's levels: every level of the lobby
// once (the learning path shows its own quiz levels; its word and matching levels are counted on
// their own screens), its topic as the screens label it, and the class report, one CSV row per
// pupil and level. Reports are written into the documents folder (DocumentsFolder.h), else the
// app data folder, under a dated name that never replaces an earlier file. Nothing leaves the
// device.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/PlayHistory.h"

namespace ceria::app {

struct ReportLevel {
    std::string screen;  // the screen's title
    int number = 0;      // the level's number on its screen
    std::string scene;
    std::string topic;
    float threshold = 0;  // 0: the level opens nothing
};

// Every level once, in the hub's order, the column-sums level last.
const std::vector<ReportLevel>& ReportLevels();

// One pupil's numbers for the class report.
struct PupilRecord {
    std::string name;
    morvik::PlayHistoryData history;
    // The stored best score of a level's scene; none when it was never stored.
    std::function<std::optional<float>(const std::string& scene)> storedBest;
};

// The class report: a header row, then one row per pupil and level.
std::string ClassReportCsv(const std::vector<PupilRecord>& pupils);
// Every pupil on the roster, read from their own folders.
std::vector<PupilRecord> ReadAllPupils();

// The folder reports go to, created when missing.
std::string ReportFolder();
// "<folder>/<stem>-<date><ext>", or with "-2", "-3" ... before the extension when taken.
std::string UnusedReportPath(const std::string& folder, const std::string& stem, const std::string& date,
                             const std::string& extension);
// Writes the class report of today; the path written, or empty (error line) when it failed.
std::string SaveClassReport(const std::string& date);

}  // namespace ceria::app
