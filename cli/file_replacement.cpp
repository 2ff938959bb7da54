// SPDX-License-Identifier: MIT
// Files written beside their targets and renamed over them: POSIX calls, or Win32 on Windows.
#include "cli/file_replacement.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace corvalen {
namespace {

namespace fs = std::filesystem;

// As many links as Linux follows in one path before it gives up (ELOOP).
constexpr int kMostLinks = 40;
// New names tried for a file beside its target before giving up on that folder.
constexpr int kMostNames = 100;

// A new file written in its target's folder, waiting to replace the target.
struct Written {
    fs::path target;
    fs::path temporary;
};

fs::path FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A name for the new file that no other file is likely to have: hidden, beside the target.
fs::path NameBeside(const fs::path& target) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string suffix = ".";
    for (std::uint64_t bits = generator(), i = 0; i < 12; ++i, bits >>= 4) {
        suffix += kDigits[bits & 0xF];
    }
    fs::path name = ".";
    name += target.filename();
    name += suffix + ".tmp";
    return FolderOf(target) / name;
}

std::string Reason(std::errc error) { return std::make_error_code(error).message(); }

constexpr std::string_view kNotRegular = "not a regular file";

#ifdef _WIN32

fs::path PathOf(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// The words of the POSIX error that a Win32 error stands for, so that a message reads the same
// on every system; for any other, the system's words without the full stop and line break that
// Windows adds.
std::string Reason(DWORD error) {
    constexpr std::array<std::pair<DWORD, std::errc>, 6> kSameAs{{
        {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_ACCESS_DENIED, std::errc::permission_denied},
        {ERROR_DISK_FULL, std::errc::no_space_on_device},
        {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
        {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    }};
    for (const auto& [win32, posix] : kSameAs) {
        if (error == win32) return Reason(posix);
    }
    std::string message = std::system_category().message(static_cast<int>(error));
    while (!message.empty() && (message.back() == '.' || message.back() == '\r' ||
                                message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

std::optional<std::string> FollowLinks(fs::path& path) {
    for (int hops = 0; hops < kMostLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return std::nullopt;
        const fs::path leads = fs::read_symlink(path, error);
        if (error) return error.message();
        path = leads.is_absolute() ? leads : FolderOf(path) / leads;
    }
    return Reason(std::errc::too_many_symbolic_link_levels);
}

// Windows keeps nothing of the old file for the new one to take over.
struct OldFile {};

std::optional<std::string> CheckTarget(const fs::path& target, OldFile& /*old*/) {
    if (target.filename().empty()) return Reason(std::errc::is_a_directory);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (error) return error.message();
    if (fs::is_directory(status)) return Reason(std::errc::is_a_directory);
    if (!fs::is_regular_file(status)) return std::string(kNotRegular);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Reason(static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    return std::nullopt;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::optional<std::string> WriteBeside(Written& file, const OldFile& /*old*/,
                                       std::string_view bytes) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; handle == INVALID_HANDLE_VALUE; ++attempt) {
        file.temporary = NameBeside(file.target);
        handle = CreateFileW(file.temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = GetLastError();
        if (handle == INVALID_HANDLE_VALUE &&
            (error != ERROR_FILE_EXISTS || attempt == kMostNames)) {
            return Reason(error);
        }
    }
    const bool written = WriteAll(handle, bytes) && FlushFileBuffers(handle);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (written) return std::nullopt;
    DeleteFileW(file.temporary.c_str());
    return Reason(error);
}

std::optional<std::string> Replace(const Written& file) {
    if (MoveFileExW(file.temporary.c_str(), file.target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    return Reason(GetLastError());
}

void Remove(const fs::path& temporary) { DeleteFileW(temporary.c_str()); }

// MOVEFILE_WRITE_THROUGH has put the rename on the disk.
void SyncFolder(const fs::path&) {}

#else

fs::path PathOf(const std::string& text) { return fs::path(text); }

std::string Reason(int error) { return std::generic_category().message(error); }

// The file a path leads to, its symbolic links followed. A link in a sticky folder that others
// may write (/tmp) is followed only when it is the user's own or the folder owner's: the rule of
// Linux's fs.protected_symlinks against links planted there, which following a link by hand
// would otherwise escape.
std::optional<std::string> FollowLinks(fs::path& path) {
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
        const fs::path folder = FolderOf(path);
        struct stat shared {};
        if (::stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISVTX) != 0 &&
            (shared.st_mode & S_IWOTH) != 0 && link.st_uid != ::geteuid() &&
            link.st_uid != shared.st_uid) {
            return Reason(EACCES);
        }
        std::error_code error;
        const fs::path leads = fs::read_symlink(path, error);
        if (error) return error.message();
        path = leads.is_absolute() ? leads : folder / leads;
    }
    return Reason(ELOOP);
}

// The old file's owner and permissions, for the new one.
using OldFile = std::optional<struct stat>;

// Whether the target may be replaced: absent, or a regular file that the user may write.
std::optional<std::string> CheckTarget(const fs::path& target, OldFile& old) {
    if (target.filename().empty()) return Reason(EISDIR);
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional(Reason(errno));
    }
    if (S_ISDIR(status.st_mode)) return Reason(EISDIR);
    if (!S_ISREG(status.st_mode)) return std::string(kNotRegular);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Reason(errno);
    old = status;
    return std::nullopt;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> WriteBeside(Written& file, const OldFile& old, std::string_view bytes) {
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        file.temporary = NameBeside(file.target);
        descriptor = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && (errno != EEXIST || attempt == kMostNames)) return Reason(errno);
    }
    // The old file's owner (root alone may give a file away: anyone else's stays theirs) and
    // permissions.
    if (old && ::fchown(descriptor, old->st_uid, old->st_gid) != 0) errno = 0;
    bool written = (!old || ::fchmod(descriptor, old->st_mode & 07777) == 0) &&
                   WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return std::nullopt;
    ::unlink(file.temporary.c_str());
    return Reason(error != 0 ? error : EIO);
}

std::optional<std::string> Replace(const Written& file) {
    if (::rename(file.temporary.c_str(), file.target.c_str()) == 0) return std::nullopt;
    return Reason(errno);
}

void Remove(const fs::path& temporary) { ::unlink(temporary.c_str()); }

// The rename on the disk too, where the file system can tell; a folder that cannot be synced
// still holds the new file.
void SyncFolder(const fs::path& target) {
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

#endif

// Whether two targets are one file: the same path once links and dots are resolved.
bool SameFile(const fs::path& a, const fs::path& b) {
    const auto resolved = [](const fs::path& path) {
        std::error_code error;
        const fs::path absolute = fs::absolute(path, error);
        const fs::path canonical = fs::weakly_canonical(absolute, error);
        return (error ? absolute : canonical).lexically_normal();
    };
    return resolved(a) == resolved(b);
}

void RemoveAll(const std::vector<Written>& written, std::size_t from) {
    for (std::size_t i = from; i < written.size(); ++i) Remove(written[i].temporary);
}

}  // namespace

std::optional<FileWriteFailure> ReplaceFiles(std::span<const FileContent> files) {
    std::vector<Written> written;
    written.reserve(files.size());
    const auto fail = [&](std::size_t index, const std::string& reason, std::size_t from) {
        RemoveAll(written, from);
        return FileWriteFailure{index, "cannot write " + files[index].path + ": " + reason};
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].path.empty()) return fail(i, Reason(std::errc::no_such_file_or_directory), 0);
        Written file{PathOf(files[i].path), {}};
        OldFile old;
        std::optional<std::string> refusal = FollowLinks(file.target);
        if (!refusal) refusal = CheckTarget(file.target, old);
        for (std::size_t j = 0; !refusal && j < written.size(); ++j) {
            if (SameFile(file.target, written[j].target)) {
                refusal = "the same file as " + files[j].path;
            }
        }
        if (!refusal) refusal = WriteBeside(file, old, files[i].bytes);
        if (refusal) return fail(i, *refusal, 0);
        written.push_back(std::move(file));
    }
    // Every new file is on the disk: only now are the old ones replaced.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (const auto refusal = Replace(written[i])) return fail(i, *refusal, i);
    }
    for (const Written& file : written) SyncFolder(file.target);
    return std::nullopt;
}

}  // namespace corvalen
