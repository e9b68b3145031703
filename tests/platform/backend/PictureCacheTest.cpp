// The picture cache: what it keeps comes back whole, and anything short of a whole file of the
// key and size asked for is a miss, never a wrong picture.
#include "platform/backend/gl/PictureCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {
namespace fs = std::filesystem;

// Gives each test a fresh folder of its own under /tmp, so pictures stored by one test cannot turn
// up as hits in another.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/tank-pictures-XXXXXX";
        // mkdtemp writes the final name over the X's, so the array must be writable and is copied
        // to root only afterwards.
        ASSERT_TRUE(mkdtemp(name));
        root = name;
    }
    void TearDown() override {
        // The overloads that take an error code do not throw for file system errors, so a failed
        // clean-up does not end the test run.
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }
    // A 5 x 3 picture whose every pixel differs.
    static PixelImage Picture() {
        PixelImage p(5, 3);
        // Pixel 1 is 0xFF010203 and pixel 14, the last, is 0xFF0E1C2A. With 15 pixels no channel
        // passes 42, so none carries into the next and the alpha stays 0xFF.
        for (size_t i = 0; i < p.pixels.size(); ++i)
            p.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203u);
        return p;
    }
    static void Rewrite(const std::string& path, const std::function<void(std::string&)>& edit) {
        // The whole file is read into memory, edited and written back. The inner block closes the
        // reading stream before the same file is opened for writing, and truncating lets an edit
        // make the file shorter.
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        edit(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string root;
};

TEST_F(PictureCacheTest, APictureKeptComesBackWholeUnderItsKeyAndSizeOnly) {
    PictureCache cache(root + "/pictures");  // made when first written
    const PixelImage picture = Picture();
    PixelImage out;
    EXPECT_FALSE(cache.Load(7, 5, 3, out));
    cache.Store(7, picture);
    ASSERT_TRUE(cache.Load(7, 5, 3, out));
    EXPECT_EQ(out.width, 5);
    EXPECT_EQ(out.height, 3);
    EXPECT_EQ(out.pixels, picture.pixels);
    PixelImage any;
    ASSERT_TRUE(cache.Load(7, 0, 0, any));  // of whatever size it was kept at
    EXPECT_EQ(any.pixels, picture.pixels);
    EXPECT_FALSE(cache.Load(8, 5, 3, out));  // another key
    EXPECT_FALSE(cache.Load(7, 3, 5, out));  // another size
    EXPECT_FALSE(cache.Load(7, 5, 4, out));
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root + "/pictures")) {
        EXPECT_EQ(entry.path().extension(), ".pic") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(PictureCacheTest, ADamagedOrForeignFileIsAMissAndAStoreReplacesIt) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
    };
    // The edits rely on the layout of the file: a header of 32 bytes with the kind at its start,
    // the key from byte 8 and the size from byte 16, then the pixels. A change of that layout must
    // be followed here.
    const Case cases[] = {
        {"a pixel changed", [](std::string& b) { b[b.size() - 2] ^= 0x40; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 4); }},
        {"a byte too many", [](std::string& b) { b.push_back('x'); }},
        {"only the header", [](std::string& b) { b.resize(32); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"another kind of file", [](std::string& b) { b[0] = 'P'; }},
        {"the header of another key", [](std::string& b) { b[8] ^= 1; }},
        {"a size far too large", [](std::string& b) { b[16] = b[17] = b[18] = '\x7f'; }},
    };
    PictureCache cache(root);
    const PixelImage picture = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round begins with a whole file, damages it, expects a miss and then stores again.
        // The hit at the end shows that the damaged file was replaced and did not block the key.
        cache.Store(42, picture);
        Rewrite(cache.PathOf(42), c.edit);
        PixelImage out;
        EXPECT_FALSE(cache.Load(42, 5, 3, out));
        // A size of 0 by 0 accepts whatever size was kept, so here the damage has to be noticed
        // without a wanted size to compare with.
        EXPECT_FALSE(cache.Load(42, 0, 0, out));
        cache.Store(42, picture);
        ASSERT_TRUE(cache.Load(42, 5, 3, out));
        EXPECT_EQ(out.pixels, picture.pixels);
    }
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenOrFoundKeepsNothingAndFailsNothing) {
    const PixelImage picture = Picture();
    PixelImage out;
    // A file where the folder would be, and no folder at all.
    std::ofstream(root + "/blocked") << "x";
    // The first folder is really a regular file, and the second would have to be made inside that
    // file, so neither can be created.
    for (const std::string& folder : {root + "/blocked", root + "/blocked/deeper", std::string()}) {
        SCOPED_TRACE(folder);
        PictureCache cache(folder);
        cache.Store(1, picture);
        EXPECT_FALSE(cache.Load(1, 5, 3, out));
    }
    // A folder without write permission (root may write anyway: then it keeps the picture).
    fs::create_directories(root + "/locked");
    fs::permissions(root + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    PictureCache locked(root + "/locked");
    locked.Store(1, picture);
    if (locked.Load(1, 5, 3, out)) {
        EXPECT_EQ(out.pixels, picture.pixels);
    }
    // A folder in the place of a picture's file.
    PictureCache cache(root + "/pictures");
    // A folder now holds the very path the picture would be written to, so Store cannot put its
    // file there, and Load must report a miss instead of failing on it.
    fs::create_directories(cache.PathOf(2));
    cache.Store(2, picture);
    EXPECT_FALSE(cache.Load(2, 5, 3, out));
}

TEST(PictureCacheFolder, FollowsTheUsersCacheFolder) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate the pointers from getenv.
    // Later on the pointers serve only to tell whether a variable was set at all.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    setenv("XDG_CACHE_HOME", "/x/cache", 1);
    EXPECT_EQ(PictureCache::DefaultFolder(), "/x/cache/tankgame/pictures");
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(PictureCache::DefaultFolder(), "/home/p/.cache/tankgame/pictures");
    unsetenv("HOME");
    EXPECT_EQ(PictureCache::DefaultFolder(), "");
    // Both variables are unset by now, so one that was missing at the start is already back as it
    // was.
    if (xdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    if (home) setenv("HOME", savedHome.c_str(), 1);
}
}  // namespace
