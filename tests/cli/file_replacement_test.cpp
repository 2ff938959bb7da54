// SPDX-License-Identifier: MIT
// Files replaced as editors replace them: every file written or none, and every old file as it
// was after any refusal or failure, with nothing left behind in the folder.
#include "cli/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#endif

namespace corvalen {
namespace {

namespace fs = std::filesystem;

// What a folder holds, name by name: each entry's kind, a file's bytes and its permissions, a
// link's target.
struct Entry {
    fs::file_type type;
    std::string content;
    fs::perms permissions;
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<fs::path, Entry>;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

Snapshot SnapshotOf(const fs::path& folder) {
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        Entry seen{status.type(), {}, status.permissions()};
        if (status.type() == fs::file_type::regular) seen.content = FileBytes(entry.path());
        if (status.type() == fs::file_type::symlink) {
            seen.content = fs::read_symlink(entry.path()).string();
        }
        snapshot[entry.path().lexically_relative(folder)] = seen;
    }
    return snapshot;
}

// The bytes of the i-th file: different for each, and larger than the limits below.
std::string NewBytes(std::size_t i) {
    return std::string(std::size_t{64} * 1024, static_cast<char>('a' + i));
}

constexpr const char* kOldBytes = "the old page\n";

// A folder of its own for each case, holding an old file, a link to it and a folder; the test
// runs in it.
class FileReplacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("corvalen-replace-" + std::to_string(std::random_device{}()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "folder");
        WriteBytes(folder_ / "old.html", kOldBytes);
        fs::permissions(folder_ / "old.html",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        before_ = fs::current_path();
        fs::current_path(folder_);
    }

    void TearDown() override {
        fs::current_path(before_);
#ifndef _WIN32
        for (const fs::path& mount : mounts_) ::umount2(mount.c_str(), MNT_DETACH);
#endif
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    // Writes the files and checks the outcome against the folder as it was before: when all are
    // written, each target (a link's file, for a link) holds its new bytes and an old one keeps
    // its permissions; else the message names the file refused and ends with `reason`, and the
    // folder is exactly as it was.
    void ExpectReplaced(const std::string& what, const std::vector<std::string>& paths,
                        std::optional<std::size_t> failed, const std::string& reason) {
        SCOPED_TRACE(what);
        const Snapshot before = SnapshotOf(folder_);
        std::vector<std::string> bytes;
        std::vector<FileContent> files;
        for (std::size_t i = 0; i < paths.size(); ++i) bytes.push_back(NewBytes(i));
        for (std::size_t i = 0; i < paths.size(); ++i) files.push_back({paths[i], bytes[i]});
        const std::optional<FileWriteFailure> failure = ReplaceFiles(files);
        const Snapshot after = SnapshotOf(folder_);
        if (failed) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->index, *failed);
            EXPECT_EQ(failure->message, "cannot write " + paths[*failed] + ": " + reason);
            EXPECT_EQ(after, before);
            return;
        }
        ASSERT_FALSE(failure.has_value()) << failure->message;
        Snapshot expected = before;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const fs::path target = fs::relative(fs::canonical(paths[i]), fs::canonical(folder_));
            EXPECT_EQ(FileBytes(target), bytes[i]) << paths[i];
            const auto old = before.find(target);
            const auto now = after.find(target);
            ASSERT_NE(now, after.end()) << paths[i];
            expected[target] = {
                fs::file_type::regular, bytes[i],
                old != before.end() ? old->second.permissions : now->second.permissions};
        }
        EXPECT_EQ(after, expected);
    }

    fs::path folder_;
    fs::path before_;
    std::vector<fs::path> mounts_;
};

TEST_F(FileReplacementTest, WritesEveryFileOrNoneAndLeavesTheOldOnesAsTheyWere) {
    const std::string notFound =
        std::make_error_code(std::errc::no_such_file_or_directory).message();
    const std::string isFolder = std::make_error_code(std::errc::is_a_directory).message();
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        std::optional<std::size_t> failed;  // none: all written
        std::string reason;
    };
    std::vector<Case> cases{
        {"a new file", {"new.html"}, std::nullopt, ""},
        {"an existing file, its permissions kept", {"old.html"}, std::nullopt, ""},
        {"two files", {"new.html", "new.svg"}, std::nullopt, ""},
        {"a folder", {"folder"}, 0, isFolder},
        {"a name that ends in a slash", {"new.html/"}, 0, isFolder},
        {"a file in a missing folder", {"missing/new.html"}, 0, notFound},
        {"an empty path", {""}, 0, notFound},
        {"the second a folder", {"old.html", "folder"}, 1, isFolder},
        {"the second in a missing folder", {"new.html", "missing/new.svg"}, 1, notFound},
        {"the first a folder", {"folder", "old.html"}, 0, isFolder},
        {"the same file twice",
         {"old.html", "./folder/../old.html"},
         1,
         "the same file as old.html"},
    };
#ifndef _WIN32
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    fs::create_symlink("old.html", "link.html");
    fs::create_symlink("missing/new.html", "dangling.html");
    // A device of the folder's own where one can be made (root): a fault would replace
    // /dev/null itself there, as root may write /dev.
    const bool ownDevice = ::mknod("device", S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (ownDevice || ::geteuid() != 0) {
        cases.push_back(
            {"a device", {ownDevice ? "device" : "/dev/null"}, 0, "not a regular file"});
    }
    const std::vector<Case> posix{
        {"a link to a file: the file replaced, the link kept", {"link.html"}, std::nullopt, ""},
        {"a link into a missing folder", {"dangling.html"}, 0, notFound},
        {"a FIFO without a reader", {"fifo"}, 0, "not a regular file"},
        {"the second a FIFO", {"old.html", "fifo"}, 1, "not a regular file"},
        {"the same file through a link", {"old.html", "link.html"}, 1, "the same file as old.html"},
    };
    cases.insert(cases.end(), posix.begin(), posix.end());
#endif
    for (const Case& c : cases) ExpectReplaced(c.what, c.paths, c.failed, c.reason);
}

#ifndef _WIN32

TEST_F(FileReplacementTest, AWriteThatFailsPartWayLeavesTheOldFile) {
    // A file size limit fails the write after 4 KiB, as a full disk would: the process ignores
    // the signal that would end it, so the write returns the error.
    // The limit holds for writes only: the snapshots read the folder as before.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4096, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
    ExpectReplaced("the existing file", {"old.html"}, 0, tooLarge);
    ExpectReplaced("a new file after one that fits", {"new.html", "new.svg"}, 0, tooLarge);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(FileReplacementTest, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    // Root writes any folder whatever its permissions: there a read-only mount stands in.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes a folder without write permission";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string denied = std::make_error_code(std::errc::permission_denied).message();
    ExpectReplaced("an existing file", {"old.html"}, 0, denied);
    ExpectReplaced("a new file", {"new.html"}, 0, denied);
}

// Cases that need a file system of their own, which only root may mount.
TEST_F(FileReplacementTest, AFullOrReadOnlyFileSystemAndAPlantedLinkLeaveTheOldFile) {
    const auto mount = [this](const char* name, const char* options) {
        fs::create_directory(name);
        if (::mount("tmpfs", name, "tmpfs", 0, options) != 0) return false;
        mounts_.push_back(folder_ / name);
        WriteBytes(fs::path(name) / "old.html", kOldBytes);
        return true;
    };
    if (!mount("full", "size=16k")) GTEST_SKIP() << "cannot mount a file system here";
    ASSERT_TRUE(mount("read-only", "size=16k"));
    ASSERT_EQ(::mount("tmpfs", "read-only", "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16k"), 0);
    // A link in a sticky folder that all may write, planted by another user.
    fs::create_directory("shared");
    fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
    fs::create_symlink("../old.html", "shared/planted.html");
    ASSERT_EQ(::lchown("shared/planted.html", 4242, 4242), 0);

    const std::string readOnly = std::make_error_code(std::errc::read_only_file_system).message();
    ExpectReplaced("a full file system", {"full/old.html"}, 0,
                   std::make_error_code(std::errc::no_space_on_device).message());
    ExpectReplaced("a full file system for the second", {"old.html", "full/new.svg"}, 1,
                   std::make_error_code(std::errc::no_space_on_device).message());
    ExpectReplaced("a read-only file system", {"read-only/old.html"}, 0, readOnly);
    ExpectReplaced("a new file on a read-only file system", {"read-only/new.html"}, 0, readOnly);
    ExpectReplaced("a link that another user planted in a shared folder", {"shared/planted.html"},
                   0, std::make_error_code(std::errc::permission_denied).message());
}

#endif

}  // namespace
}  // namespace corvalen
