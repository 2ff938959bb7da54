// SPDX-License-Identifier: MIT
// Files written as editors write them: each into a new file beside it, then renamed over it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvalen {

// A file to write: its path, as the user gave it, and all it is to hold.
struct FileContent {
    std::string path;
    std::string_view bytes;
};

// Why the files were not written: the one that failed, by its place in the list, and the
// message "cannot write PATH: REASON" with the system's reason.
struct FileWriteFailure {
    std::size_t index;
    std::string message;
};

// Writes every file or none. Each is written to a new file in its folder and flushed to the
// disk; only once all are there do they replace their targets, each by one rename, so that a
// failure (a full disk, a folder that cannot be written) leaves every old file as it was. A path
// that is a symbolic link replaces the file it leads to and keeps the link; a path that is a
// folder, a FIFO, a device or any other thing than a regular file is refused, as is an existing
// file that the user may not write. A file replaced keeps its permissions.
std::optional<FileWriteFailure> ReplaceFiles(std::span<const FileContent> files);

}  // namespace corvalen
