#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now and reports the result: a deferred write error can surface only here.
    int Close() {
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder; the file's own
// content is already on disk then, so this is best effort.
void SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.Get());
}

}  // namespace

bool Files::WriteAtomic(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    int error = 0;
    const char* step = "open";
    {
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!file.IsOpen()) {
            Log::ErrorFormat("Files: cannot write {0}: {1} failed: {2}", path, step,
                             ErrnoText(errno));
            return false;
        }
        if (!WriteAll(file.Get(), bytes, error)) {
            step = "write";
        } else if (::fsync(file.Get()) != 0) {
            step = "fsync";
            error = errno;
        } else if (file.Close() != 0) {
            step = "close";
            error = errno;
        }
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        step = "rename";
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        Log::ErrorFormat("Files: cannot write {0}: {1} failed: {2}", path, step, ErrnoText(error));
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

std::string Files::FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::optional<std::string> Files::Read(const std::string& path, size_t maxBytes) {
    // Non-blocking so that a pipe or device at the path cannot stall the open.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) {
        Log::ErrorFormat("Files: cannot read {0}: {1}", path, ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        Log::ErrorFormat("Files: cannot read {0}: {1}", path, ErrnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        Log::ErrorFormat("Files: cannot read {0}: not a regular file", path);
        return std::nullopt;
    }
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
        Log::ErrorFormat("Files: cannot read {0}: larger than {1} bytes", path, maxBytes);
        return std::nullopt;
    }
    // The size is only a hint (the file may change under us); the limit is enforced on what is
    // actually read, one byte past it being enough to detect growth.
    std::string content;
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Log::ErrorFormat("Files: cannot read {0}: {1}", path, ErrnoText(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        if (content.size() + static_cast<size_t>(got) > maxBytes) {
            Log::ErrorFormat("Files: cannot read {0}: larger than {1} bytes", path, maxBytes);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

bool Files::IsFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool Files::IsFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool Files::CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return IsFolder(path);
}

bool Files::RemoveFile(const std::string& path) {
    if (!IsFile(path)) return true;
    std::error_code error;
    if (!fs::remove(path, error) && error) {
        Log::ErrorFormat("Files: cannot remove {0}: {1}", path, error.message());
        return false;
    }
    return true;
}

bool Files::RemoveFolder(const std::string& path) {
    if (!IsFolder(path)) return true;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        Log::ErrorFormat("Files: cannot remove {0}: {1}", path, error.message());
        return false;
    }
    return true;
}

std::vector<std::string> Files::ListFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) names.push_back(it->path().filename().string());
    }
    return names;
}

std::optional<std::string> Files::SetAside(const std::string& path) {
    // Bounded so a folder full of earlier damaged files cannot make this loop for long.
    constexpr int MAX_ATTEMPTS = 1000;
    for (int n = 1; n <= MAX_ATTEMPTS; ++n) {
        std::string target = n == 1 ? path + ".bad" : Format("{0}.{1}.bad", path, n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(target, error))) continue;
        if (::rename(path.c_str(), target.c_str()) != 0) {
            Log::ErrorFormat("Files: cannot set {0} aside: {1}", path, ErrnoText(errno));
            return std::nullopt;
        }
        return target;
    }
    Log::ErrorFormat("Files: cannot set {0} aside: too many damaged copies", path);
    return std::nullopt;
}

bool Files::StaysInside(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    if (relativePath.find('\0') != std::string_view::npos) return false;
    int depth = 0;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        std::string_view piece = relativePath.substr(start, end - start);
        if (piece == "..") {
            if (--depth < 0) return false;
        } else if (!piece.empty() && piece != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return depth > 0;
}

std::string_view Files::StripByteOrderMark(std::string_view text) {
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    return text;
}

}  // namespace engine
