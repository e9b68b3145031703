/*
 * Checks the lookup of a config text by path and the shuffling of short lists. The shuffle tests
 * rely on the shared random generator being seeded anew before each run that is compared, so that
 * equal seeds give equal draws.
 */
#include "data/Utils.h"

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "platform/runtime/Random.h"
#include "platform/storage/Application.h"

class UtilsDataTest : public DataFixture {};

TEST_F(UtilsDataTest, LoadConfigStripsTheXmlEnding) {
    struct Lookup {
        const char* path;
        bool found;
    };
    const std::vector<Lookup> lookups = {
        {"Config/cn/Levels.xml", true},
        {"Config/cn/Levels", true},           // no ending: looked up as it is
        {"Config/cn.xml/Levels.xml", true},   // every ".xml" goes
        {"Config/cn/Levels.xml.bak", false},  // does not end with ".xml": unchanged
        {"Config/cn/Missing.xml", false},
    };
    // The expected text is read straight from the fixture's file, past the function under test.
    const std::string fixture = *FileSystem::ReadFile(FixtureRoot() + "/Config/cn/Levels.xml");
    for (const Lookup& l : lookups) {
        const auto text = Utils::LoadConfig(l.path);
        EXPECT_EQ(text.has_value(), l.found) << l.path;
        // EXPECT_EQ does not stop the test, so text may still be empty here and must be checked
        // before it is dereferenced.
        if (l.found && text) {
            EXPECT_EQ(*text, fixture) << l.path;
        }
    }
    EXPECT_EQ(Utils::getDataPath(), Application::persistentDataPath());
}

TEST_F(UtilsDataTest, ShuffleSmallLists) {
    // Zero or one element: nothing changes and nothing is drawn.
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{7}}) {
        const std::vector<int> before = list;
        Random::InitState(11);
        Utils::Shuffle(list);
        // If Shuffle had drawn a number, this would be the second of the seed and would differ
        // from the first, drawn below.
        const uint64_t after = Random::Next();
        Random::InitState(11);
        EXPECT_EQ(after, Random::Next());
        EXPECT_EQ(list, before);
    }
    // Two elements: one draw from 0 to 1; a 0 swaps them, a 1 leaves them.
    bool sawSwap = false, sawKeep = false;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Random::InitState(seed);
        // The upper end is excluded, so k is 0 or 1: the draw that Shuffle is expected to make.
        const int k = Random::Range(0, 2);
        const uint64_t next = Random::Next();
        std::vector<std::string> list = {"a", "b"};
        Random::InitState(seed);
        Utils::Shuffle(list);
        // The generator must stand where one draw left it; none or two would give another number.
        EXPECT_EQ(Random::Next(), next);
        const std::vector<std::string> swapped = {"b", "a"}, kept = {"a", "b"};
        EXPECT_EQ(list, k == 0 ? swapped : kept);
        (k == 0 ? sawSwap : sawKeep) = true;
    }
    // Makes sure that the 50 seeds covered both outcomes.
    EXPECT_TRUE(sawSwap && sawKeep);
}
