#pragma once

#include <cstddef>
#include <string>

namespace zel {

// A small file of the player's, read whole and replaced whole: reading never
// blocks on a pipe or device and never takes more than a given number of
// bytes; saving never blocks, never writes through a link and never leaves a
// half-written file in the file's place.
class SafeFile {
public:
    enum class Status {
        Read,      // the whole file is in the contents
        Missing,   // there is no file of that name
        Unreadable // something is there that could not be read: the reason says why
    };

    explicit SafeFile(std::string path);
    virtual ~SafeFile();

    // Reads the plain file whole into contents if it holds at most limit bytes.
    Status Read(std::size_t limit, std::string& contents);
    // Writes contents to a new file beside this one, synced, then renamed over it; false leaves the old file as it was.
    bool Write(const std::string& contents);
    // The file's name as given.
    const std::string& GetPath() const;
    // Why the last Read or Write failed, in a few words for the error stream.
    const std::string& GetReason() const;

private:
    bool Fail(const std::string& why);
    bool WriteTemporary(const std::string& temporary, const std::string& contents);

    std::string path;
    std::string reason;
};

} // namespace zel
