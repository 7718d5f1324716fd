#pragma once

#include "platform/core/FileKind.hpp"
#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// A regular file open for reading, no larger than its kind allows: the one way the game
/// opens a file to read it. Opening never waits (a FIFO in a file's place cannot hang it),
/// and what the descriptor turns out to be is checked: a FIFO, a device, a socket or a
/// folder is refused, and so is a file over its kind's limit. Every refusal is one message
/// naming the file (its label) and what is wrong.
class ReadOnlyFile {
public:
    /// Opens `file`; `label` names it in messages: the path as given unless told, none when
    /// empty (for a caller whose message names the file itself).
    static Result<ReadOnlyFile> open(const std::filesystem::path& file, FileKind kind,
                                     std::optional<std::string> label = std::nullopt);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    /// The open descriptor, for a library that reads through one (it stays ours to close).
    int descriptor() const { return fd_; }
    /// Bytes in the file when it was opened.
    std::uint64_t size() const { return size_; }
    FileKind kind() const { return kind_; }
    const std::string& label() const { return label_; }

    /// The rest of the file, refused when it holds more than `maxBytes` (at most the kind's
    /// limit): a file that grows while it is read is never read past that.
    Result<std::string> readAll(std::uint64_t maxBytes = UINT64_MAX);

    /// A message about this file: its label, then `what`.
    std::string problem(std::string_view what) const;

private:
    ReadOnlyFile(int fd, std::uint64_t size, FileKind kind, std::string label);

    int fd_ = -1;
    std::uint64_t size_ = 0;
    FileKind kind_ = FileKind::Description;
    std::string label_;
};

/// Reads the whole of `file` through ReadOnlyFile: regular, no larger than its kind allows;
/// `label` as for ReadOnlyFile::open.
Result<std::string> readFile(const std::filesystem::path& file, FileKind kind,
                             std::optional<std::string> label = std::nullopt);

} // namespace hh
