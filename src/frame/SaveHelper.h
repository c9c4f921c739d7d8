// The framework's access to the app's own files: where they live, whole-file saving and loading
// in the binary archive, JSON and plain text, JSON from packaged resources, and small folder
// operations.
//
// App files live at "<persistent data folder>/<package identifier>/<file name>" (the name may
// hold sub-folders); the operations with `needAddedPath` take the given text as the path when it
// is false. Every operation is static and nothing is cached between calls.
//
// Invariants that protect the player's data:
// - Every save replaces the whole file atomically; a save that fails leaves the previous file as
//   it was, logs an error line and returns false. Nothing here ends the app. The first failing
//   save of a run also tells the pupil (PupilNotices.h).
// - A missing file is not an error: loaders return none (an empty list) without a line.
// - Record files are kept files (engine/io/KeptFiles.h): each keeps its previous good version
//   beside it ("<file>.prev"); a damaged one is set aside ("<file>.bad") and the previous version
//   loaded; one that exists but cannot be read is left alone and never written over this run.
// - Text files are UTF-8 with a byte-order mark; readers accept them with or without one.
// - The removers refuse a name that leads out of the app folder or names the folder itself.
//
// Pictures are saved as PNG or JPEG files through the platform's image codec (ImageCodec.h).
//
// A record is saved with `Save`/`Load` when it has the binary archive's Write/Read members
// (engine/io/BinaryArchive.h) and with `SaveJson`/`LoadJson` when it declares CERIA_JSON_MEMBERS
// (engine/io/Json.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BinaryArchive.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/Json.h"
#include "engine/io/KeptFiles.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace morvik {

using engine::LoadOutcome;

enum class TextEncoding {
    Utf8,                      // UTF-8 behind the byte-order mark EF BB BF
    Utf8WithoutByteOrderMark,  // the UTF-8 bytes alone
};

class SaveHelper {
public:
    static std::string GetPath(std::string_view filename);
    static bool IsExists(std::string_view filename);

    // With `outcome`, what was found is written there (also when a record is returned).
    template <engine::BinaryRecord T>
    static std::optional<T> Load(std::string_view filename, LoadOutcome* outcome = nullptr) {
        return LoadRecord<T>(
            GetPath(filename),
            [](const std::string& bytes, std::string& error) {
                return engine::FromArchive<T>(bytes, error);
            },
            outcome);
    }

    template <engine::BinaryRecord T>
    static bool Save(const T& data, std::string_view filename) {
        std::string path = GetPath(filename);
        auto bytes = engine::ToArchive(data);
        if (!bytes) {
            engine::Log::ErrorFormat(
                "SaveHelper: cannot save {0}: a field cannot be encoded (a text that is not "
                "UTF-8?); the previous file is kept",
                path);
            return false;
        }
        return WriteFile(path, *bytes);
    }

    template <typename T>
    static std::optional<T> LoadJson(std::string_view filename, bool needAddedPath = true,
                                     LoadOutcome* outcome = nullptr) {
        std::string path = needAddedPath ? GetPath(filename) : std::string(filename);
        return LoadRecord<T>(
            path,
            [&path](const std::string& bytes, std::string& error) {
                std::optional<T> record = engine::FromJsonText<T>(bytes, path);
                if (!record) error = "the JSON cannot be decoded";
                return record;
            },
            outcome);
    }

    // The indented JSON of `data`, then SaveText(json, filename, needAddedPath, removeSpaces).
    template <typename T>
    static bool SaveJson(const T& data, std::string_view filename, bool removeSpaces = false,
                         bool needAddedPath = true) {
        return SaveText(engine::ToJsonText(data, engine::JsonStyle::Indented), filename,
                        needAddedPath, removeSpaces);
    }

    // The file's text without a leading byte-order mark; none if there is no file.
    static std::optional<std::string> LoadText(std::string_view filename);
    // With `removeSpaces`, every " " and then every line feed is removed from the whole text,
    // inside JSON strings too; then saved as UTF-8 with a byte-order mark.
    static bool SaveText(std::string_view txt, std::string_view filename, bool needAddedPath = true,
                         bool removeSpaces = false);
    static bool SaveText(std::string_view txt, std::string_view filename, TextEncoding encoding,
                         bool needAddedPath);

    // Writes the picture as PNG (isPng) or else as JPEG at the engine's default quality, at the
    // app file path (needCorrectPath) or at `filename` itself; missing folders are created. False
    // (error line) when it cannot be encoded or written; the previous file is then kept.
    static bool Save(const engine::Texture2D& texture, std::string_view filename, bool isPng,
                     bool needCorrectPath);
    // The picture as a PNG file at the app file path.
    static bool SaveTexture(std::string_view filename, const engine::Texture2D& texture);
    // The picture (PNG or JPEG) in the app file, at its decoded size; none without a file, and
    // none with an error line when it cannot be read or decoded (the file is left as it is: a
    // picture is not a player record).
    static std::optional<engine::Texture2D> LoadTexture(std::string_view filename);

    // Decodes a packaged resource's JSON; a missing resource logs the error line
    // "Not find resource file = <filename>".
    template <typename T>
    static std::optional<T> LoadJsonResource(std::string_view filename) {
        return DecodeResource<T>(filename, true);
    }
    // The same without a line for a missing resource.
    template <typename T>
    static std::optional<T> LoadResourceJson(std::string_view filename) {
        return DecodeResource<T>(filename, false);
    }

    // The name of a file's previous good version.
    static std::string PreviousPath(const std::string& path) {
        return engine::KeptFiles::PreviousPath(path);
    }
    // Sets a record file aside as damaged (see above), with an error line giving `reason`.
    static void SetAsideDamaged(const std::string& path, std::string_view reason) {
        engine::KeptFiles::SetAsideDamaged(path, reason, OWNER);
    }

    static void RemoveFile(std::string_view filename);
    static void RemoveDirectory(std::string_view folder);
    // The names of the files directly in the app folder's `folder`, in file-system order.
    static std::vector<std::string> GetFilenamesInFolder(std::string_view folder);
    // Creates every missing folder of `path`; with `needRemoveFilename` the last piece is a file
    // name and is not created. Failures are silent; the write that follows reports them.
    static void CreateDirectoryRecursive(std::string_view path, bool needRemoveFilename);
    // Joins the parts in order, putting "/" after every part but the last unless the part is
    // empty or already ends with "/".
    static std::string CombinePath(const std::vector<std::string>& parts);

    // Tells the pupil (once a run, PupilNotices.h) that something could not be saved.
    static void TellSaveFailed();
    // The settings store writes past these helpers: tells the pupil when the store just opened
    // could not restore its file, and from now on when one of its writes fails. Called after
    // every Settings::Open.
    static void WatchSettings();

    // Forgets what this run learnt about the files (loaded versions, files not to overwrite,
    // whether the pupil was told of a failed save). It is kept with the engine, so a new engine
    // starts afresh; tests without an engine call this between runs.
    static void ResetForTests();

private:
    template <typename T, typename Decode>
    static std::optional<T> LoadRecord(const std::string& path, Decode&& decode,
                                       LoadOutcome* outcome) {
        std::optional<T> record;
        LoadOutcome result = engine::KeptFiles::Load(
            path,
            [&record, &decode](const std::string& bytes, std::string& error) {
                record = decode(bytes, error);
                return record.has_value();
            },
            OWNER);
        if (outcome) *outcome = result;
        return record;
    }

    static constexpr std::string_view OWNER = "SaveHelper";
    static bool WriteFile(const std::string& path, std::string_view bytes);
    static void LogMissingResource(std::string_view filename);

    template <typename T>
    static std::optional<T> DecodeResource(std::string_view filename, bool logMissing) {
        auto text = engine::Resources::LoadText(filename);
        if (!text) {
            if (logMissing) LogMissingResource(filename);
            return std::nullopt;
        }
        return engine::FromJsonText<T>(*text, filename);
    }
};

}  // namespace morvik
