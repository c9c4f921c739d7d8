#include "engine/backend/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/core/Format.h"

namespace engine::posix {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

FileFault FaultOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return FileFault::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileFault::NotWritable;
        case EISDIR:
        case ENOTDIR:
        case EEXIST:
        case ENOTEMPTY:
        case ELOOP:
            return FileFault::InTheWay;
        default:
            return FileFault::Other;
    }
}

FileOutcome Failed(const char* step, int error) {
    return FileOutcome::Failed(std::string(step) + " failed: " + ErrnoText(error), FaultOf(error));
}

FileOutcome FromErrorCode(const std::error_code& error) {
    return error ? FileOutcome::Failed(error.message(), FaultOf(error.value())) : FileOutcome{};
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
        // The descriptor is forgotten even when close fails, so the destructor cannot close the
        // same number again after another open has reused it.
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    // A write may take only part of the bytes, so the view shrinks by what was taken: of 10 bytes
    // with 4 written, 6 remain for the next pass. EINTR means a signal came before anything was
    // written, so the same bytes are tried again.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

FileRead ReadFailure(ReadStatus status, std::string reason) {
    return {status, {}, std::move(reason)};
}

FileRead TooLarge(size_t maxBytes) {
    return ReadFailure(ReadStatus::TooLarge, Format("larger than {0} bytes", maxBytes));
}

}  // namespace

FileRead PosixFileSystem::Read(const std::string& path, size_t maxBytes) {
    // Non-blocking so that a pipe or device at the path cannot stall the open.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) {
        // errno is saved at once, before a later call can change it.
        int error = errno;
        bool missing = error == ENOENT || error == ENOTDIR;
        return ReadFailure(missing ? ReadStatus::Missing : ReadStatus::Unreadable, ErrnoText(error));
    }
    struct stat info {};
    // Asking the open descriptor rather than the path ties the type and size to the very file
    // being read, even if the path is replaced meanwhile.
    if (::fstat(file.Get(), &info) != 0) return ReadFailure(ReadStatus::Unreadable, ErrnoText(errno));
    if (!S_ISREG(info.st_mode)) return ReadFailure(ReadStatus::NotAFile, "not a regular file");
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    // The size is only a hint (the file may change under us); the limit is enforced on what is
    // actually read, one byte past it being enough to detect growth.
    FileRead read;
    read.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ReadFailure(ReadStatus::Unreadable, ErrnoText(errno));
        }
        if (got == 0) break;
        // With a limit of 20000, a first chunk of 16384 bytes is kept, but a second of 4000 would
        // make 20384, so the read is refused and no partial content is returned. Exactly 20000
        // bytes still pass.
        if (read.bytes.size() + static_cast<size_t>(got) > maxBytes) return TooLarge(maxBytes);
        read.bytes.append(buffer, static_cast<size_t>(got));
    }
    return read;
}

FileOutcome PosixFileSystem::WriteDurably(const std::string& path, std::string_view bytes) {
    // O_TRUNC empties an existing file at the open, so any later failure has already lost its old
    // content. O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link,
    // instead of writing to the link's target.
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file.IsOpen()) return Failed("open", errno);
    if (int error = WriteAll(file.Get(), bytes)) return Failed("write", error);
    // A successful write may have reached only the kernel's cache; fsync waits for the storage,
    // and it needs the descriptor still open.
    if (::fsync(file.Get()) != 0) return Failed("fsync", errno);
    if (file.Close() != 0) return Failed("close", errno);
    return {};
}

FileOutcome PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return FileOutcome::Failed(ErrnoText(errno), FaultOf(errno));
    return {};
}

FileOutcome PosixFileSystem::SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) return Failed("open", errno);
    if (::fsync(dir.Get()) != 0) return Failed("fsync", errno);
    return {};
}

FileOutcome PosixFileSystem::RemoveFile(const std::string& path) {
    // A file that is already gone counts as removed, so the call can be repeated.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return FileOutcome::Failed(ErrnoText(errno));
    return {};
}

FileOutcome PosixFileSystem::RemoveTree(const std::string& path) {
    std::error_code error;
    // An absent path is no error to remove_all, and symbolic links inside the tree are removed
    // themselves, not followed.
    fs::remove_all(path, error);
    return FromErrorCode(error);
}

FileOutcome PosixFileSystem::CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return FromErrorCode(error);
}

FileKind PosixFileSystem::KindOf(const std::string& path) {
    std::error_code ignored;
    // status follows symbolic links, so a link to a folder is a Folder and a dangling link is
    // Missing.
    fs::file_status status = fs::status(path, ignored);
    if (fs::is_regular_file(status)) return FileKind::File;
    if (fs::is_directory(status)) return FileKind::Folder;
    return fs::exists(status) ? FileKind::Other : FileKind::Missing;
}

bool PosixFileSystem::Exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status looks at the link itself, so a dangling link exists here although KindOf
    // calls it Missing.
    return fs::exists(fs::symlink_status(path, ignored));
}

std::vector<std::string> PosixFileSystem::ListFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A failure while opening or advancing ends the loop, and the names gathered so far are
    // returned. They come in the directory's own order, so a caller that needs a fixed order must
    // sort them.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) names.push_back(it->path().filename().string());
    }
    return names;
}

std::optional<std::string> PosixFileSystem::Absolute(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) return std::nullopt;
    return absolute.string();
}

std::optional<std::string> PosixFileSystem::Canonical(const std::string& path) {
    std::error_code error;
    // Unlike absolute above, canonical resolves symbolic links and needs the path to exist; a
    // missing one gives nullopt.
    fs::path canonical = fs::canonical(path, error);
    if (error) return std::nullopt;
    return canonical.string();
}

}  // namespace engine::posix
