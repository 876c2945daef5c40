#include "ini/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace tessaline::ini {

namespace {

void setError(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + std::generic_category().message(code);
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (it can fail on delayed writes).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A temporary file beside the target, created exclusively so that two writers never share
// one. Returns the descriptor, or -1 with errno set.
int createTemporary(const std::filesystem::path& target, mode_t mode,
                    std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file that saving should replace: a symbolic link is followed, so the link stays.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved;
}

// Only a regular file of a sensible size is read: a folder, a named pipe or a device node
// is refused before it is opened for reading.
bool readableFile(const std::filesystem::path& path, const struct stat& info, std::string* error) {
    if (!S_ISREG(info.st_mode)) {
        setError(error, "Not a file: " + path.string(), S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileSize) {
        setError(error, "File too large: " + path.string(), EFBIG);
        return false;
    }
    return true;
}

// Replacing a file takes only a writable folder; the file's own permissions are what tell
// whether the user may change it. The superuser passes every permission check, so for
// them a file that nobody may write counts as read-only as well.
bool userMayWrite(const std::filesystem::path& file, const struct stat& info) {
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return false;
    return ::geteuid() != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

void syncFolder(const std::filesystem::path& file) {
    const auto folder = file.has_parent_path() ? file.parent_path() : ".";
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

ReadStatus readWholeFile(const std::filesystem::path& path, std::string& text, std::string* error) {
    text.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        setError(error, "Cannot open " + path.string(), errno);
        return ReadStatus::Failed;
    }
    if (!readableFile(path, info, error)) return ReadStatus::Failed;
    // Non-blocking, so that a pipe put in the file's place after the check cannot hold the
    // open; the descriptor is checked again below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        setError(error, "Cannot open " + path.string(), errno);
        return ReadStatus::Failed;
    }
    if (::fstat(fd.get(), &info) != 0 || !readableFile(path, info, error)) {
        return ReadStatus::Failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            setError(error, "Cannot read " + path.string(), errno);
            return ReadStatus::Failed;
        }
        if (got == 0) return ReadStatus::Ok;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kMaxFileSize) {
            setError(error, "File too large: " + path.string(), EFBIG);
            text.clear();
            return ReadStatus::Failed;
        }
    }
}

bool replaceFile(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    const std::filesystem::path target = resolveTarget(path);
    if (!target.has_filename()) {
        setError(error, "No file name in " + target.string(), EISDIR);
        return false;
    }
    struct stat previous {};
    const bool exists = ::stat(target.c_str(), &previous) == 0;
    const mode_t mode = exists ? (previous.st_mode & 07777) : 0666;
    if (exists && !userMayWrite(target, previous)) {
        setError(error, "Cannot save " + target.string(), EACCES);
        return false;
    }

    std::filesystem::path temporary;
    Descriptor fd(createTemporary(target, mode, temporary));
    if (fd.get() < 0) {
        setError(error, "Cannot create a file beside " + target.string(), errno);
        return false;
    }
    const auto fail = [&](const char* step) {
        const int code = errno;
        ::unlink(temporary.c_str());
        setError(error, std::string("Cannot save ") + target.string() + " (" + step + ")", code);
        return false;
    };
    // The umask narrowed the mode at creation; an existing file's mode is restored exactly.
    if (exists && ::fchmod(fd.get(), mode) != 0) return fail("permissions");
    if (!writeAll(fd.get(), contents)) return fail("write");
    if (::fsync(fd.get()) != 0) return fail("sync");
    if (!fd.close()) return fail("close");
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("rename");
    syncFolder(target);
    return true;
}

}  // namespace tessaline::ini
