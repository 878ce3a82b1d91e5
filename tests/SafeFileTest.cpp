#include "engine/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/ScoreFolder.h"

namespace {

using Status = zel::SafeFile::Status;

class SafeFileTest : public ::testing::Test {
protected:
    ScoreFolder folder;
};

TEST_F(SafeFileTest, ReadsAPlainFileWithinTheLimitAndNothingElse) {
    const size_t limit = 16;
    ScoreFolder::WriteFile("short", "12=Ann\n");
    ScoreFolder::WriteFile("empty", "");
    ScoreFolder::WriteFile("exact", std::string(limit, 'x'));
    ScoreFolder::WriteFile("one-more", std::string(limit + 1, 'x'));
    ScoreFolder::WriteFile("a-file", "");
    std::filesystem::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "endless");
    std::filesystem::create_symlink("short", "link-to-short");
    // A gigabyte that takes no room on the disk.
    ScoreFolder::WriteFile("sparse", "");
    ASSERT_EQ(truncate("sparse", 1 << 30), 0);

    struct Case {
        const char* path;
        Status status;
        std::string contents;
        const char* reason;
    } cases[] = {
        {"short", Status::Read, "12=Ann\n", ""},
        {"empty", Status::Read, "", ""},
        {"exact", Status::Read, std::string(limit, 'x'), ""},
        {"link-to-short", Status::Read, "12=Ann\n", ""},
        {"absent", Status::Missing, "", ""},
        {"one-more", Status::Unreadable, "", "longer than 16 bytes"},
        {"sparse", Status::Unreadable, "", "longer than 16 bytes"},
        {"folder", Status::Unreadable, "", "Is a directory"},
        // Neither waits for a writer nor reads on for ever.
        {"pipe", Status::Unreadable, "", "not a plain file"},
        {"endless", Status::Unreadable, "", "not a plain file"},
        {"a-file/inside", Status::Unreadable, "", "Not a directory"},
    };
    for (const Case& c : cases) {
        zel::SafeFile file(c.path);
        std::string contents = "left over";
        EXPECT_EQ(file.Read(limit, contents), c.status) << c.path;
        EXPECT_EQ(contents, c.contents) << c.path;
        EXPECT_EQ(file.GetReason(), c.reason) << c.path;
        EXPECT_EQ(file.GetPath(), c.path);
    }
}

// The system's own files say they are empty and still have lines to give:
// the limit holds whatever the size the file claims.
TEST_F(SafeFileTest, AFileLongerThanItSaysIsStillCutAtTheLimit) {
    struct stat info;
    ASSERT_EQ(stat("/proc/self/status", &info), 0);
    ASSERT_EQ(info.st_size, 0);
    zel::SafeFile file("/proc/self/status");
    std::string contents;
    EXPECT_EQ(file.Read(16, contents), Status::Unreadable);
    EXPECT_EQ(file.GetReason(), "longer than 16 bytes");
    EXPECT_TRUE(contents.empty());
    EXPECT_EQ(file.Read(1 << 20, contents), Status::Read);
    EXPECT_EQ(contents.rfind("Name:", 0), 0u);
}

TEST_F(SafeFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    ScoreFolder::WriteFile("table", "old and longer\n");
    zel::SafeFile file("table");
    EXPECT_TRUE(file.Write("new\n"));
    EXPECT_EQ(ScoreFolder::ReadFile("table"), "new\n");
    EXPECT_TRUE(zel::SafeFile("fresh").Write(""));
    EXPECT_TRUE(ScoreFolder::Exists("fresh"));
    EXPECT_FALSE(ScoreFolder::Exists("table.new"));
    EXPECT_FALSE(ScoreFolder::Exists("fresh.new"));
}

// Whatever an earlier run or someone else left under the temporary name is
// neither waited for nor written through: the file itself gets the contents.
TEST_F(SafeFileTest, ALeftoverTemporaryIsNeverWaitedForOrWrittenThrough) {
    ScoreFolder::WriteFile("victim", "not to be touched\n");
    struct Case {
        const char* name;
        void (*make)();
    } cases[] = {
        {"half-written file", [] { ScoreFolder::WriteFile("table.new", "12=Ha"); }},
        {"pipe", [] { ASSERT_EQ(mkfifo("table.new", 0600), 0); }},
        {"link to a file", [] { std::filesystem::create_symlink("victim", "table.new"); }},
        {"link to a device", [] { std::filesystem::create_symlink("/dev/full", "table.new"); }},
        {"dangling link", [] { std::filesystem::create_symlink("nowhere/at/all", "table.new"); }},
    };
    for (const Case& c : cases) {
        ScoreFolder::WriteFile("table", "old\n");
        c.make();
        // A reader on the pipe: if the save ever opened it, it would not
        // hang here but write into the pipe and the check below would fail.
        int reader = open("table.new", O_RDONLY | O_NONBLOCK);
        if (reader >= 0 && !std::filesystem::is_fifo("table.new")) {
            close(reader);
            reader = -1;
        }
        zel::SafeFile file("table");
        EXPECT_TRUE(file.Write("saved\n")) << c.name << ": " << file.GetReason();
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("table"))) << c.name;
        EXPECT_EQ(ScoreFolder::ReadFile("table"), "saved\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("table.new"))) << c.name;
        EXPECT_EQ(ScoreFolder::ReadFile("victim"), "not to be touched\n") << c.name;
        if (reader >= 0) {
            char byte;
            EXPECT_LE(read(reader, &byte, 1), 0) << "the save wrote into the pipe";
            close(reader);
        }
    }
}

TEST_F(SafeFileTest, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    ScoreFolder::WriteFile("table", "old\n");
    std::filesystem::create_directories("locked/table.new/inside");
    ScoreFolder::WriteFile("locked/table", "old\n");
    std::filesystem::create_directories("taken/table/inside");
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"no/such/folder/table", "No such file or directory"},
        {"locked/table", "Is a directory"}, // a folder where the temporary goes
        {"taken/table", "Is a directory"},  // a folder where the file goes
    };
    for (const Case& c : cases) {
        zel::SafeFile file(c.path);
        EXPECT_FALSE(file.Write("new\n")) << c.path;
        EXPECT_EQ(file.GetReason(), c.reason) << c.path;
    }
    EXPECT_EQ(ScoreFolder::ReadFile("locked/table"), "old\n");
    EXPECT_TRUE(std::filesystem::is_directory("locked/table.new/inside"));
    EXPECT_TRUE(std::filesystem::is_directory("taken/table/inside"));
    EXPECT_FALSE(ScoreFolder::Exists("taken/table.new"));
}

// A file size limit makes every write past a few bytes fail as a full disk
// would, part way through the contents.
TEST_F(SafeFileTest, AFullDiskLeavesTheOldFileWhole) {
    ScoreFolder::WriteFile("table", "old\n");
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit tiny = before;
    tiny.rlim_cur = 4;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    zel::SafeFile file("table");
    bool written = file.Write("a table longer than four bytes\n");
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(file.GetReason(), "File too large");
    EXPECT_EQ(ScoreFolder::ReadFile("table"), "old\n");
    EXPECT_FALSE(ScoreFolder::Exists("table.new"));
}

} // namespace
