#include "engine/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/SavedFiles.h"

namespace zel {

namespace {

const std::size_t CHUNK = 16384;

std::string SystemReason() { return std::strerror(errno); }

// Closes the descriptor whatever way the function that opened it is left.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes it now; false when the system reports a late write error.
    bool Close() {
        int closing = fd;
        fd = -1;
        return close(closing) == 0;
    }
    int fd;
};

// A folder is named for what it is; a pipe, a device or a socket is not
// something the game wrote.
std::string WhyNotPlain(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a plain file";
}

bool WriteAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        ssize_t written = write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself last through a power cut where the system allows.
void SyncFolder(const std::string& path) {
    Descriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) fsync(folder.fd);
}

} // namespace

SafeFile::SafeFile(std::string path) : path(std::move(path)) {}

SafeFile::~SafeFile() {}

const std::string& SafeFile::GetPath() const { return path; }

const std::string& SafeFile::GetReason() const { return reason; }

bool SafeFile::Fail(const std::string& why) {
    reason = why;
    return false;
}

// Looked at before it is opened, so no device is ever opened, and again once
// open, in case something else was put in its place meanwhile. Opening does
// not wait for a pipe's writer, and no more than limit + 1 bytes are taken.
SafeFile::Status SafeFile::Read(std::size_t limit, std::string& contents) {
    contents.clear();
    reason.clear();
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return Status::Missing;
        Fail(SystemReason());
        return Status::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(WhyNotPlain(info));
        return Status::Unreadable;
    }
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0 || fstat(file.fd, &info) != 0) {
        Fail(SystemReason());
        return Status::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(WhyNotPlain(info));
        return Status::Unreadable;
    }
    const std::string tooLong = "longer than " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        Fail(tooLong);
        return Status::Unreadable;
    }
    char chunk[CHUNK];
    while (contents.size() <= limit) {
        std::size_t wanted = limit + 1 - contents.size();
        ssize_t got = read(file.fd, chunk, wanted < CHUNK ? wanted : CHUNK);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Fail(SystemReason());
            contents.clear();
            return Status::Unreadable;
        }
        if (got == 0) return Status::Read;
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    // It grew while it was read, or the system does not know its size.
    Fail(tooLong);
    contents.clear();
    return Status::Unreadable;
}

// Whatever is left under the temporary name (a file from a crash, a pipe, a
// link) is removed first; the new one is made only if nothing took its place
// meanwhile, so nothing is written through a link or into a pipe.
bool SafeFile::Write(const std::string& contents) {
    reason.clear();
    const std::string temporary = path + ".new";
    if (unlink(temporary.c_str()) != 0 && errno != ENOENT) return Fail(SystemReason());
    if (!WriteTemporary(temporary, contents)) {
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(SystemReason());
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    SavedFiles::Saved();
    return true;
}

bool SafeFile::WriteTemporary(const std::string& temporary, const std::string& contents) {
    Descriptor file(open(temporary.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (file.fd < 0) return Fail(SystemReason());
    if (!WriteAll(file.fd, contents) || fsync(file.fd) != 0) return Fail(SystemReason());
    if (!file.Close()) return Fail(SystemReason());
    return true;
}

} // namespace zel
