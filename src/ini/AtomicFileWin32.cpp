// Whole-file reading and replacing with the Win32 file API: binary, wide paths, the new
// file flushed to the disk before MoveFileExW puts it in the target's place (write-through,
// so the rename itself is on the disk when it returns).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include "ini/AtomicFile.h"
#include "ini/Win32Text.h"

namespace tessaline::ini {

namespace {

void setError(std::string* error, const std::string& what, DWORD code) {
    if (error) *error = what + ": " + win32ErrorText(code);
}

// Closes a handle on every path out of a function.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now and reports whether the close succeeded.
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

bool missing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

bool writeAll(HANDLE file, std::string_view contents) {
    while (!contents.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, contents.data(), chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        contents.remove_prefix(written);
    }
    return true;
}

// A temporary file beside the target, created exclusively so that two writers never share
// one.
HANDLE createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary +=
            ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// The file that saving should replace: a symbolic link is followed, so the link stays.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved;
}

}  // namespace

ReadStatus readWholeFile(const std::filesystem::path& path, std::string& text, std::string* error) {
    text.clear();
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        const DWORD code = GetLastError();
        if (missing(code)) return ReadStatus::Missing;
        setError(error, "Cannot open " + path.string(), code);
        return ReadStatus::Failed;
    }
    // Only a regular file of a sensible size is read (a folder opens with backup semantics).
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info)) {
        setError(error, "Cannot open " + path.string(), GetLastError());
        return ReadStatus::Failed;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        setError(error, "Not a file: " + path.string(), ERROR_DIRECTORY);
        return ReadStatus::Failed;
    }
    const std::uintmax_t size =
        (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > kMaxFileSize) {
        setError(error, "File too large: " + path.string(), ERROR_FILE_TOO_LARGE);
        return ReadStatus::Failed;
    }
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            setError(error, "Cannot read " + path.string(), GetLastError());
            return ReadStatus::Failed;
        }
        if (got == 0) return ReadStatus::Ok;
        text.append(buffer, got);
        if (text.size() > kMaxFileSize) {
            setError(error, "File too large: " + path.string(), ERROR_FILE_TOO_LARGE);
            text.clear();
            return ReadStatus::Failed;
        }
    }
}

bool replaceFile(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    const std::filesystem::path target = resolveTarget(path);
    if (!target.has_filename()) {
        setError(error, "No file name in " + target.string(), ERROR_DIRECTORY);
        return false;
    }
    // A read-only file is the user's word that it must not change, although the folder
    // would allow replacing it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            setError(error, "Cannot save " + target.string(), ERROR_DIRECTORY);
            return false;
        }
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            setError(error, "Cannot save " + target.string(), ERROR_ACCESS_DENIED);
            return false;
        }
    }

    std::filesystem::path temporary;
    Handle file(createTemporary(target, temporary));
    if (!file.valid()) {
        setError(error, "Cannot create a file beside " + target.string(), GetLastError());
        return false;
    }
    const auto fail = [&](const char* step) {
        const DWORD code = GetLastError();
        if (file.valid()) file.close();
        DeleteFileW(temporary.c_str());
        setError(error, std::string("Cannot save ") + target.string() + " (" + step + ")", code);
        return false;
    };
    if (!writeAll(file.get(), contents)) return fail("write");
    if (!FlushFileBuffers(file.get())) return fail("sync");
    if (!file.close()) return fail("close");
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail("rename");
    return true;
}

}  // namespace tessaline::ini
