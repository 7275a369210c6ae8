// The one writer every written file goes through: the new content or the
// old, never a mix, and no temporary file left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/atomic_file.h"
#include "tests/locality_fixture.h"

using locality_test::slurp;

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path root = fs::temp_directory_path() /
                    ("vespera_atomic_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Folder() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Folder() { fs::remove_all(root); }
    int entries() const { return int(std::distance(fs::directory_iterator(root), fs::directory_iterator())); }
};

}  // namespace

TEST(AtomicFile, NewContentOrOldNeverAMix) {
    struct Case {
        const char* name;
        bool fill_ok;            // the filler reports success
        const char* expected;    // the file afterwards
        const char* reason;      // "" when the write succeeds
    };
    const Case cases[] = {
        {"written whole", true, "new content", ""},
        {"a filler that fails leaves the old file", false, "old content", "Input/output error"},
    };
    for (const Case& c : cases) {
        Folder t;
        const fs::path file = t.root / "f.dat";
        std::ofstream(file) << "old content";
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        std::string reason;
        const bool ok = write_file_atomically(
            file.string(),
            [&](std::FILE* f) {
                std::fputs("new content", f);
                return c.fill_ok;
            },
            &reason);
        EXPECT_EQ(ok, c.reason[0] == '\0') << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_EQ(slurp(file), c.expected) << c.name;
        EXPECT_EQ(t.entries(), 1) << c.name << ": a temporary file was left";
        // The permissions of the file replaced are kept.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << c.name;
    }
}

TEST(AtomicFile, FailuresAreToldAndTouchNothing) {
    Folder t;
    std::string reason;
    EXPECT_FALSE(replace_file_atomically((t.root / "missing" / "f").string(), "x", &reason));
    EXPECT_EQ(reason, "No such file or directory");
    fs::create_directories(t.root / "dir");
    EXPECT_FALSE(replace_file_atomically((t.root / "dir").string(), "x", &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_TRUE(fs::is_directory(t.root / "dir"));
    EXPECT_EQ(t.entries(), 1);
    // A new file gets 0644 whatever mkostemp made.
    ASSERT_TRUE(replace_file_atomically((t.root / "new").string(), std::string("abc"), &reason));
    EXPECT_EQ(fs::status(t.root / "new").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(slurp(t.root / "new"), "abc");
}
