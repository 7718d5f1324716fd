#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hh::test {

/// What can stand where the game expects a file it reads.
enum class Plant {
    Fifo,       ///< a named pipe with no writer: a blocking open or read waits for ever
    DevZero,    ///< a symlink to /dev/zero: endless bytes
    DevUrandom, ///< a symlink to /dev/urandom: endless noise
    Socket,     ///< a bound Unix socket
    Folder,     ///< a folder
    Oversized,  ///< a sparse file one byte past the limit it is planted for
};

struct PlantCase {
    Plant plant;
    const char* name;
    const char* says; ///< what the refusal says
};

/// Every plant, with what the game's reader says of it.
inline constexpr PlantCase kPlants[] = {
    {Plant::Fifo, "a FIFO", "is not a regular file (a FIFO)"},
    {Plant::DevZero, "a link to /dev/zero", "is not a regular file (a device)"},
    {Plant::DevUrandom, "a link to /dev/urandom", "is not a regular file (a device)"},
    {Plant::Socket, "a socket", "is not a regular file (a socket)"},
    {Plant::Folder, "a folder", "is not a regular file (a folder)"},
    {Plant::Oversized, "a sparse file past the limit", "is larger than the limit of"},
};

/// Plants files for a test. Code that would block on a FIFO is not left hanging: a few
/// seconds after a FIFO is planted, it is opened for writing and closed again whenever a
/// reader waits on it, so a blocked reader gets an empty file and the test fails instead.
class PlantedFiles {
public:
    PlantedFiles() = default;
    PlantedFiles(const PlantedFiles&) = delete;
    PlantedFiles& operator=(const PlantedFiles&) = delete;
    ~PlantedFiles() {
        stop_ = true;
        if (releaser_.joinable()) releaser_.join();
    }

    /// Puts `plant` at `file`, making its folder; an Oversized file is `limit` + 1 bytes.
    void plant(Plant plant, const std::filesystem::path& file, std::uint64_t limit = 0) {
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove_all(file);
        switch (plant) {
        case Plant::Fifo:
            if (::mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
            release(file);
            break;
        case Plant::DevZero:
            std::filesystem::create_symlink("/dev/zero", file);
            break;
        case Plant::DevUrandom:
            std::filesystem::create_symlink("/dev/urandom", file);
            break;
        case Plant::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (file.native().size() >= sizeof address.sun_path)
                throw std::runtime_error("socket path too long");
            std::strcpy(address.sun_path, file.c_str());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool bound =
                fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) ::close(fd);
            if (!bound) throw std::runtime_error("cannot bind a socket");
            break;
        }
        case Plant::Folder:
            std::filesystem::create_directories(file);
            break;
        case Plant::Oversized:
            std::ofstream(file, std::ios::binary).close();
            std::filesystem::resize_file(file, limit + 1);
            break;
        }
    }

private:
    void release(const std::filesystem::path& fifo) {
        {
            std::lock_guard lock(mutex_);
            fifos_.push_back({fifo, std::chrono::steady_clock::now() + std::chrono::seconds(3)});
        }
        if (!releaser_.joinable()) releaser_ = std::thread([this] { releaseLoop(); });
    }

    void releaseLoop() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard lock(mutex_);
            for (const Fifo& f : fifos_) {
                if (std::chrono::steady_clock::now() < f.from) continue;
                // Succeeds only while a reader waits on it; that reader then reads an end.
                const int fd = ::open(f.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
            }
        }
    }

    struct Fifo {
        std::filesystem::path path;
        std::chrono::steady_clock::time_point from;
    };
    std::mutex mutex_;
    std::vector<Fifo> fifos_;
    std::atomic<bool> stop_{false};
    std::thread releaser_;
};

} // namespace hh::test
