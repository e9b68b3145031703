/*
 * Drives the saved progress through GameData: creating, reading, writing and recovering
 * UserData.xml, with UserData::Instance() as the shared object in memory. Several tests follow one
 * order of calls: CreateUserData, ReadUserData, then RecoverUserData when the read returns false.
 * Between steps they replace the instance or write raw bytes with WriteSave, so that a check can
 * tell what came from the file from what was still in memory. Messages are checked through Debug's
 * history, which some tests clear before the step they count. The config tables loaded by the
 * fixture supply the first-run props and the bounds for saved values.
 */
#include "data/GameData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyPropConfig.h"
#include "support/SyncCallWatch.h"

namespace {

// The UTF-8 byte order mark, the XML declaration and the root tag, exactly as the writer puts them
// out: ExactBytesOfASmallFile compares a whole save that starts with this text.
const std::string kHead =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><UserData "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

// A save file holding only the given elements.
std::string saveWith(const std::string& elements) {
    // The elements go in as given, neither escaped nor checked, so a test can pass unknown,
    // repeated or out-of-range ones.
    return kHead + elements + "</UserData>";
}

// A file whose end is lost, as a full disk would leave it.
std::string cutShort(const std::string& bytes) {
    // The closing root tag is 11 characters long, so a file from saveWith ends in "</U": its
    // elements are complete, but the root is never closed. The input must hold at least 8 bytes,
    // as the size is unsigned.
    return bytes.substr(0, bytes.size() - 8);
}

}  // namespace

// Fixture with the level, upgrade and offer tables loaded. The tables are singletons, so one that
// a test loads through UseTable stays in memory until the next SetUp loads the fixture's own
// again.
class GameDataTest : public DataFixture {
  protected:
    void SetUp() override {
        // Must run before the loads below: it points the resource roots at the fixture tables.
        DataFixture::SetUp();
        // As at start-up, the tables are there before the save is read.
        ASSERT_TRUE(LevelConfig::Instance().Load());      // five levels of three sub-levels
        ASSERT_TRUE(GoldPropConfig::Instance().Load());   // six upgrades, each up to level 15
        ASSERT_TRUE(MoneyPropConfig::Instance().Load());  // four offers: 11, 12, 14, 15
    }
    // A reference to the singleton. SetUp replaces the UserData instance but builds no new
    // GameData, so the object under test is the same one in each test of a run.
    GameData& game = GameData::Instance();
};

TEST_F(GameDataTest, FirstRunWritesGoldAndTwoOfEveryProp) {
    // The base fixture has removed the save files, so this call takes the first-run path: it fills
    // in the progress and writes it at once.
    game.CreateUserData();
    ASSERT_TRUE(FileSystem::Exists(SavePath()));
    UserData::SetInstance(UserData());  // forget what is in memory; the file must hold it
    ASSERT_TRUE(game.ReadUserData());

    const UserData& data = UserData::Instance();
    EXPECT_EQ(data.goldNum, 1800);
    EXPECT_EQ(data.passedLevelId, 0);
    EXPECT_EQ(data.passedSubLevelId, 0);
    EXPECT_FALSE(data.levelsInfo.userLevels.has_value());
    struct Owned {
        int propId;
        float ratio;
    };
    // One entry for each offer, in this order. The count is two for all of them, while the ratio
    // differs from offer to offer.
    const std::vector<Owned> owned = {{11, 1.25f}, {12, 1.5f}, {14, 1.0f}, {15, 2.0f}};
    ASSERT_EQ(data.userProps.size(), owned.size());
    for (size_t i = 0; i < owned.size(); ++i) {
        EXPECT_EQ(data.userProps[i].propId, owned[i].propId);
        EXPECT_EQ(data.userProps[i].num, 2);
        EXPECT_EQ(data.userProps[i].ratio, owned[i].ratio);
    }

    // A later run leaves the file alone and reads what was stored.
    UserData::Instance().goldNum = 40;
    UserData::Instance().attribute.armorLevel = 6;
    game.WriteUserData();
    const std::string stored = ReadSave();
    UserData::SetInstance(UserData());
    game.CreateUserData();
    EXPECT_EQ(ReadSave(), stored);
    // With a file present, creation does not read it either: gold is still the default 0, neither
    // the 1800 of a first run nor the stored 40.
    EXPECT_EQ(UserData::Instance().goldNum, 0);
    ASSERT_TRUE(game.ReadUserData());
    EXPECT_EQ(UserData::Instance().goldNum, 40);
    EXPECT_EQ(UserData::Instance().attribute.armorLevel, 6);
}

TEST_F(GameDataTest, ExactBytesOfASmallFile) {
    UserData data;
    data.passedLevelId = 2;
    data.passedSubLevelId = 3;
    data.items.push_back(UserItemInfo{7, 1});
    data.attribute.weaponsLevel = 3;
    data.attribute.weaponsValue = 22;
    data.attribute.attackSpeedValue = 0.25f;
    // Written as it is. Negative gold is raised to 0 when a save is read, not when it is written.
    data.goldNum = -5;
    data.setting.soundVolume = 0.5f;
    data.userProps.push_back(UserProp{15, 3, 1.5f});
    data.lockedLevels.push_back(UserLockedLevelInfo{1, 2, true});
    UserData::SetInstance(data);
    game.WriteUserData();

    // The whole file is compared, so the order of the elements, the spelling of floats (0.25, but
    // 1 and not 1.0) and the lack of white space are all pinned. A change in any of them fails
    // here even if the file would still read, since reads match elements by name.
    EXPECT_EQ(ReadSave(),
              saveWith("<passedLevelId>2</passedLevelId><passedSubLevelId>3</passedSubLevelId>"
                       "<items><UserItemInfo><itemId>7</itemId><num>1</num></UserItemInfo></items>"
                       "<levelsInfo /><attribute><propsAdsorptionLevel>0</propsAdsorptionLevel>"
                       "<moveSpeedLevel>0</moveSpeedLevel><turretSpeedLevel>0</turretSpeedLevel>"
                       "<armorLevel>0</armorLevel><weaponsLevel>3</weaponsLevel>"
                       "<attackSpeedLevel>0</attackSpeedLevel>"
                       "<propsAdsorptionValue>0</propsAdsorptionValue>"
                       "<moveSpeedValue>0</moveSpeedValue><turretSpeedValue>0</turretSpeedValue>"
                       "<armorValue>0</armorValue><weaponsValue>22</weaponsValue>"
                       "<attackSpeedValue>0.25</attackSpeedValue></attribute>"
                       "<goldNum>-5</goldNum><reservedNum>0</reservedNum>"
                       "<setting><soundVolume>0.5</soundVolume><musicVolume>1</musicVolume>"
                       "</setting><userProps><UserProp><propId>15</propId><num>3</num>"
                       "<ratio>1.5</ratio></UserProp></userProps><lockedLevels>"
                       "<UserLockedLevelInfo><levelId>1</levelId><subLevelId>2</subLevelId>"
                       "<locked>true</locked></UserLockedLevelInfo></lockedLevels>"));
    // Empty lists are empty elements.
    EXPECT_NE(game.SerializeObject(UserData()).find("<items /><levelsInfo />"), std::string::npos);
    // The closing root tag in the searched text also pins lockedLevels as the last element.
    EXPECT_NE(game.SerializeObject(UserData()).find("<userProps /><lockedLevels /></UserData>"),
              std::string::npos);
}

TEST_F(GameDataTest, RoundTripKeepsEveryField) {
    UserData data;
    data.passedLevelId = 4;
    data.passedSubLevelId = 2;
    data.items = {{1, 2}, {3, 4}};
    UserLevelInfo level;
    level.levelId = 3;
    UserSubLevelInfo sub;
    sub.levelId = 3;
    sub.subLevelId = 1;
    sub.npcs = std::vector<UserNpcInfo>{{101, 1}, {2, 7}};
    sub.status = 2;
    // The second sub-level stays at its defaults, without an npcs list, to show that an absent
    // list does not come back as an empty one. The second level below does the same for subLevels.
    level.subLevels = std::vector<UserSubLevelInfo>{sub, UserSubLevelInfo{}};
    data.levelsInfo.userLevels = std::vector<UserLevelInfo>{level, UserLevelInfo{}};
    // Each upgrade gets a pair of its own: id 11 has level 1 and value 1.1, id 16 has level 6 and
    // value 1.6, which is checked below as attackSpeedValue.
    for (int id = 11; id <= 16; ++id) data.attribute.setAttributeByPropId(id, id - 10, id * 0.1f);
    data.goldNum = 123456;
    data.reservedNum = -1;
    data.setting = UserSetting{0.1f, 0.0f};
    data.userProps = {{11, 2, 1.0f}, {15, 0, 0.3f}};
    data.lockedLevels = {{2, 3, false}};

    const std::string text = game.SerializeObject(data);
    const auto back = game.DeserializeObject(text);
    ASSERT_TRUE(back.has_value());
    // Equal text after the second trip shows that what was written is also read. A field that the
    // writer left out would not show here, so some values are compared directly below.
    EXPECT_EQ(game.SerializeObject(*back), text);
    // An exact comparison: the text must carry enough digits to give back the same float.
    EXPECT_EQ(back->setting.soundVolume, 0.1f);
    EXPECT_EQ(back->attribute.attackSpeedValue, 1.6f);
    ASSERT_TRUE(back->levelsInfo.userLevels.has_value());
    const UserLevelInfo& readLevel = (*back->levelsInfo.userLevels)[0];
    ASSERT_TRUE(readLevel.subLevels.has_value());
    EXPECT_EQ((*readLevel.subLevels)[0].npcs->at(1).npcNum, 7);
    EXPECT_EQ((*readLevel.subLevels)[0].status, 2);
    EXPECT_FALSE((*readLevel.subLevels)[1].npcs.has_value());  // absent stays absent
    EXPECT_FALSE((*back->levelsInfo.userLevels)[1].subLevels.has_value());
    EXPECT_EQ(back->lockedLevels[0].locked, false);
}

// Elements in another order are matched by name, unknown ones are skipped (and gone after the
// next write), missing ones keep their defaults.
TEST_F(GameDataTest, ReadsByNameAndKeepsDefaults) {
    // The goldNum nested in the unknown extraField leaves the gold at 77, and white space round a
    // number is accepted, so " 3 " reads as 3.
    WriteSave(
        saveWith("<goldNum>77</goldNum><extraField><goldNum>5</goldNum></extraField>"
                 "<userProps><UserProp><num>4</num><propId>12</propId><future>1</future>"
                 "</UserProp><Unknown /></userProps><passedLevelId> 3 </passedLevelId>"));
    ASSERT_TRUE(game.ReadUserData());
    const UserData& data = UserData::Instance();
    EXPECT_EQ(data.goldNum, 77);
    EXPECT_EQ(data.passedLevelId, 3);
    ASSERT_EQ(data.userProps.size(), 1u);
    EXPECT_EQ(data.userProps[0].propId, 12);
    EXPECT_EQ(data.userProps[0].num, 4);
    EXPECT_EQ(data.setting.soundVolume, 1.0f);  // no setting element
    EXPECT_EQ(data.setting.musicVolume, 1.0f);
    EXPECT_FALSE(data.levelsInfo.userLevels.has_value());

    game.WriteUserData();
    const std::string written = ReadSave();
    EXPECT_EQ(written.find("extraField"), std::string::npos);
    EXPECT_EQ(written.find("future"), std::string::npos);
    EXPECT_EQ(written.find("Unknown"), std::string::npos);

    WriteSave(
        saveWith("<goldNum>1</goldNum><levelsInfo /><setting><musicVolume>0.5</musicVolume>"
                 "</setting>"));
    ASSERT_TRUE(game.ReadUserData());
    // A read replaces the progress as a whole: the prop from the first file is gone, because this
    // file has no userProps.
    EXPECT_TRUE(UserData::Instance().userProps.empty());
    EXPECT_FALSE(UserData::Instance().levelsInfo.userLevels.has_value());
    // Defaults also hold inside an element that is present: setting is there, but without its
    // soundVolume.
    EXPECT_EQ(UserData::Instance().setting.soundVolume, 1.0f);
    EXPECT_EQ(UserData::Instance().setting.musicVolume, 0.5f);
}

TEST_F(GameDataTest, UnreadableFilesKeepTheObjectInMemory) {
    struct Bad {
        const char* fault;
        std::string bytes;  // empty: no file
        const char* logged;
    };
    // The later cases are well-formed XML with one value that cannot be parsed, and that one value
    // fails the whole read instead of falling back to a default. A decimal comma is not accepted,
    // and 99999999999 is refused rather than cut to the largest int.
    const std::vector<Bad> cases = {
        {"no file", "", "missing or unreadable"},
        {"cut short", cutShort(saveWith("<goldNum>5</goldNum>")), "not well-formed"},
        {"wrong root", "<?xml version=\"1.0\"?><Progress><goldNum>5</goldNum></Progress>",
         "root element is <Progress>"},
        {"something after the root", saveWith("<goldNum>5</goldNum>") + "<UserData/>",
         "more than one root"},
        {"text after the root", saveWith("<goldNum>5</goldNum>") + "garbage", "text outside"},
        {"empty file", "\xEF\xBB\xBF", "no root element"},
        {"gold that is not a number", saveWith("<goldNum>lots</goldNum>"), "goldNum"},
        {"volume that is not a number",
         saveWith("<setting><soundVolume>1,5</soundVolume></setting>"), "soundVolume"},
        {"gold beyond 32 bits", saveWith("<goldNum>99999999999</goldNum>"), "goldNum"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.fault);
        RemoveSaveFiles();
        if (!c.bytes.empty()) WriteSave(c.bytes);
        UserData kept;
        // Neither the default 0 nor the 5 that most of the files hold, so both a reset and a
        // half-applied read would show.
        kept.goldNum = 321;
        UserData::SetInstance(kept);
        // Cleared for each case, or a message from an earlier one could satisfy a later one: two
        // of the cases look for the same word, goldNum.
        Debug::ClearHistory();
        EXPECT_FALSE(game.ReadUserData());
        EXPECT_EQ(UserData::Instance().goldNum, 321);
        EXPECT_TRUE(Debug::Contains(c.logged));
        EXPECT_TRUE(Debug::Contains("UserData.xml"));
    }
}

TEST_F(GameDataTest, DamagedFileIsMovedAsideAndTheGameStartsAfresh) {
    const std::string damaged = cutShort(saveWith("<goldNum>9000</goldNum>"));
    // Two rounds with the same damage. The first takes the plain .corrupt name; the second finds
    // that name in use and goes on to .corrupt.1.
    for (const char* aside : {"UserData.xml.corrupt", "UserData.xml.corrupt.1"}) {
        SCOPED_TRACE(aside);
        UserData::SetInstance(UserData());
        WriteSave(damaged);
        game.CreateUserData();
        EXPECT_EQ(ReadSave(), damaged);  // an existing file is never touched by the creation
        ASSERT_FALSE(game.ReadUserData());
        // Called only after the read has failed. It moves the damaged file aside, puts first-run
        // progress in memory and writes that as the new save, which is read back below.
        game.RecoverUserData();

        const std::string asidePath = Application::persistentDataPath() + "/" + aside;
        EXPECT_EQ(FileSystem::ReadFile(asidePath).value_or(""), damaged);
        EXPECT_TRUE(Debug::Contains(asidePath));
        EXPECT_EQ(UserData::Instance().goldNum, 1800);
        EXPECT_EQ(UserData::Instance().userProps.size(), 4u);
        UserData::SetInstance(UserData());
        ASSERT_TRUE(game.ReadUserData());  // the new file holds the first-run contents
        EXPECT_EQ(UserData::Instance().goldNum, 1800);
    }
    // The file moved aside in the first round is still there after the second.
    EXPECT_EQ(FileSystem::ReadFile(Application::persistentDataPath() + "/UserData.xml.corrupt")
                  .value_or(""),
              damaged);
}

TEST_F(GameDataTest, InterruptedWriteLeavesTheOldFileWhole) {
    UserData::Instance().goldNum = 100;
    game.WriteUserData();
    const std::string before = ReadSave();

    UserData::Instance().goldNum = 200;
    // From here a write stops once the temporary file is written but before it is renamed over the
    // save, the last moment at which the old save is still in place.
    FileSystem::SimulateFailureBeforeRename(true);
    game.WriteUserData();  // logged, not thrown
    // The switch is static and would make later writes fail too if it stayed on.
    FileSystem::SimulateFailureBeforeRename(false);

    EXPECT_EQ(ReadSave(), before);
    EXPECT_TRUE(Debug::Contains("cannot write"));
    // No temporary file of any name stays behind.
    for (const auto& entry : std::filesystem::directory_iterator(Application::persistentDataPath()))
        EXPECT_FALSE(FileSystem::IsTemporaryName(entry.path().filename().string())) << entry.path();
    EXPECT_EQ(UserData::Instance().goldNum, 200);  // play goes on with the progress in memory
    // Reading now goes back to the last write that was completed, so the 200 in memory gives way
    // to 100.
    ASSERT_TRUE(game.ReadUserData());
    EXPECT_EQ(UserData::Instance().goldNum, 100);
}

// A save that cannot be read at all is not damaged: it stays where it is, the game goes on with
// first-run progress, says once that progress cannot be read or saved, and never writes over it
// in that run.
TEST_F(GameDataTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    // Each make puts something at the save's path that exists but is not to be read as a save;
    // logged is the reason that must be given.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0); }, "not a regular file"},
        {"a folder", [] { fs::create_directory(SavePath()); }, "not a regular file"},
        {"a file beyond the bound",
         [] {
             WriteSave(saveWith("<goldNum>9000</goldNum>"));
             // One byte past the bound is enough for a refusal, even though the file begins with a
             // complete save.
             fs::resize_file(SavePath(), FileSystem::kMaxStoredFileBytes + 1);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveSaveFiles();
        c.make();
        // Noted before the game runs, to show afterwards that the entry was not replaced: a save
        // renamed over the FIFO would have turned it into a regular file.
        const fs::file_type type = fs::status(SavePath()).type();
        UserData::SetInstance(UserData());
        Debug::ClearHistory();

        game.CreateUserData();
        ASSERT_FALSE(game.ReadUserData());
        game.RecoverUserData();
        EXPECT_EQ(UserData::Instance().goldNum, 1800);
        EXPECT_EQ(UserData::Instance().userProps.size(), 4u);
        // Written twice to show that the second save neither adds a message nor gets through.
        game.WriteUserData();
        game.WriteUserData();

        EXPECT_EQ(fs::status(SavePath()).type(), type);
        if (type == fs::file_type::regular) {
            // For the large file the type proves nothing, as a new save would be a regular file
            // too; the unchanged size does.
            EXPECT_EQ(fs::file_size(SavePath()), FileSystem::kMaxStoredFileBytes + 1);
        }
        // Unlike a damaged save, this one is not moved aside.
        EXPECT_FALSE(fs::exists(SavePath() + ".corrupt"));
        EXPECT_TRUE(Debug::Contains(c.logged));
        // One line covers the failed read, the recovery and both writes. The zero count below
        // shows that the writes are held back, not tried and reported as failures.
        EXPECT_EQ(Debug::Count("cannot be read or saved"), 1);
        EXPECT_EQ(Debug::Count("cannot write"), 0);
    }
    RemoveSaveFiles();
    // Another file at that place is saved again.
    game.WriteUserData();
    // The refusal ends with the file that caused it: after its removal the write above makes a new
    // save with no restart, and the write below replaces that one as usual.
    EXPECT_TRUE(game.ReadUserData());
    game.WriteUserData();
    EXPECT_TRUE(game.ReadUserData());
}

// Each save reaches the disk to stay: the system sees the new file's bytes synced whole, then
// the rename over the save, then its folder synced.
TEST_F(GameDataTest, ASaveIsSyncedBeforeItsRenameAndItsFolderAfter) {
    UserData::Instance().goldNum = 100;
    game.WriteUserData();
    UserData::Instance().goldNum = 200;
    // Watching starts after the first write, so the save already exists and the watched rename
    // replaces a file.
    SyncCallWatch watch;
    game.WriteUserData();
    // The order is what counts. A rename that reached the disk before the bytes could leave the
    // save's name on an incomplete file after a power cut, and without the folder's sync the
    // rename itself could be lost.
    EXPECT_EQ(watch.Steps(SavePath()),
              (std::vector<std::string>{"sync temporary file whole", "rename over target",
                                        "sync folder"}));
    EXPECT_NE(ReadSave().find("<goldNum>200</goldNum>"), std::string::npos);
}

// A write that fails is said once, not at every save; once a write succeeds again, the next
// failure is said again.
TEST_F(GameDataTest, AFailingWriteIsSaidOnce) {
    FileSystem::SimulateFailureBeforeRename(true);
    for (int i = 0; i < 3; ++i) game.WriteUserData();
    EXPECT_EQ(Debug::Count("cannot write"), 1);
    FileSystem::SimulateFailureBeforeRename(false);
    // This success makes the next failure news again.
    game.WriteUserData();
    FileSystem::SimulateFailureBeforeRename(true);
    game.WriteUserData();
    game.WriteUserData();
    FileSystem::SimulateFailureBeforeRename(false);
    // One line for the first three failures and one for the two that follow the good write.
    EXPECT_EQ(Debug::Count("cannot write"), 2);
}

// A data folder that cannot be written is said once, not at every save.
TEST_F(GameDataTest, AFolderThatCannotBeWrittenIsSaidOnce) {
    const std::string folder = Application::persistentDataPath();
    // Folders cannot be created under /proc even by root, so the failure does not depend on the
    // user who runs the test.
    Application::SetPersistentDataPath("/proc/tank-no-such-place");
    for (int i = 0; i < 3; ++i) game.WriteUserData();
    EXPECT_EQ(Debug::Count("cannot be created or written"), 1);
    // The message about the folder takes the place of the one about the file; the two do not come
    // together.
    EXPECT_EQ(Debug::Count("cannot write"), 0);
    // TearDown removes the save files under the current path, so the real folder must be back by
    // then.
    Application::SetPersistentDataPath(folder);
}

// A second copy of the game on the same data folder writes nothing there.
TEST_F(GameDataTest, ASecondCopyWritesNoSave) {
    const std::string folder = Application::persistentDataPath();
    UserData::Instance().goldNum = 5;
    game.WriteUserData();
    const std::string stored = ReadSave();
    // Plays the other copy of the game. An flock belongs to the open file and not to the process,
    // so a lock held through this descriptor keeps out the game code in the same process as well.
    const int held = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    Application::SetPersistentDataPath(folder);  // this copy starts while the other runs
    // LOCK_NB makes this fail at once if the lock is still held, so this copy must have no hold on
    // it after the path was set again above.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Debug::ClearHistory();
    UserData::Instance().goldNum = 6;
    game.WriteUserData();
    game.WriteUserData();
    EXPECT_EQ(ReadSave(), stored);
    // Two writes were refused, but the reason is given once, and not as a failed write.
    EXPECT_EQ(Debug::Count("in use by another copy of the game"), 1);
    EXPECT_EQ(Debug::Count("cannot write"), 0);
    ::close(held);
    // Closing the descriptor released the lock. After the path is set once more, the next write
    // goes through and the file changes from gold 5 to gold 6.
    Application::SetPersistentDataPath(folder);
    game.WriteUserData();
    EXPECT_NE(ReadSave(), stored);
}

// A save that reads but holds values the game cannot live with is brought into range at the
// read, with one line for each value fixed; sound values stay as they are.
TEST_F(GameDataTest, ImpossibleSavedValuesAreBroughtIntoRange) {
    struct Case {
        const char* what;
        std::string elements;
        std::function<void(const UserData&)> check;
        // The number of log lines expected. The passed level and sub-level count as one value, so
        // the pair -1, -1 costs one line, while two bad volumes cost two.
        int fixes;
    };
    auto passed = [](int level, int sub) {
        return "<passedLevelId>" + std::to_string(level) + "</passedLevelId><passedSubLevelId>" +
               std::to_string(sub) + "</passedSubLevelId>";
    };
    auto pairIs = [](int level, int sub) {
        // Captured by value, because the check runs long after the call that made it has returned
        // and its parameters are gone.
        return [=](const UserData& d) {
            EXPECT_EQ(d.passedLevelId, level);
            EXPECT_EQ(d.passedSubLevelId, sub);
        };
    };
    // Takes text and not floats so that a case can spell NaN and INF. These parse, unlike "1,5",
    // and are then replaced by 1.
    auto volumes = [](const std::string& sound, const std::string& music) {
        return "<setting><soundVolume>" + sound + "</soundVolume><musicVolume>" + music +
               "</musicVolume></setting>";
    };
    auto volumesAre = [](float sound, float music) {
        return [=](const UserData& d) {
            EXPECT_EQ(d.setting.soundVolume, sound);
            EXPECT_EQ(d.setting.musicVolume, music);
        };
    };
    // With five levels of three sub-levels, a level past the table becomes the very last stage, so
    // 99, 1 gives 5, 3 and not 5, 1. A sub-level is cut to its own level's last, 2, 7 to 2, 3, and
    // level 0 allows none, so 0, 5 gives 0, 0. Values already in range, the bounds included, must
    // log nothing.
    const std::vector<Case> cases = {
        {"a passed pair below every stage", passed(-1, -1), pairIs(0, 0), 1},
        {"a sub-level passed in no level", passed(0, 5), pairIs(0, 0), 1},
        {"a sub-level past the last of its level", passed(2, 7), pairIs(2, 3), 1},
        {"a negative sub-level", passed(2, -1), pairIs(2, 0), 1},
        {"a level past the table", passed(99, 1), pairIs(5, 3), 1},
        {"nothing passed", passed(0, 0), pairIs(0, 0), 0},
        {"a level begun", passed(3, 0), pairIs(3, 0), 0},
        {"the last stage passed", passed(5, 3), pairIs(5, 3), 0},
        {"a stage inside the last level", passed(5, 1), pairIs(5, 1), 0},
        {"negative gold", "<goldNum>-5</goldNum>",
         [](const UserData& d) { EXPECT_EQ(d.goldNum, 0); }, 1},
        {"no gold", "<goldNum>0</goldNum>", [](const UserData& d) { EXPECT_EQ(d.goldNum, 0); }, 0},
        {"negative stocks",
         "<userProps><UserProp><propId>12</propId><num>-3</num><ratio>1</ratio></UserProp>"
         "<UserProp><propId>14</propId><num>-2147483648</num><ratio>1</ratio></UserProp>"
         "<UserProp><propId>15</propId><num>4</num><ratio>2</ratio></UserProp></userProps>",
         [](const UserData& d) {
             // An entry whose count was negative stays in the list with 0; it is not dropped.
             ASSERT_EQ(d.userProps.size(), 3u);
             EXPECT_EQ(d.userProps[0].num, 0);
             EXPECT_EQ(d.userProps[1].num, 0);
             EXPECT_EQ(d.userProps[2].num, 4);
         },
         2},
        {"volumes that are no number", volumes("NaN", "INF"), volumesAre(1, 1), 2},
        {"a volume of minus infinity", volumes("-INF", "0.5"), volumesAre(1, 0.5f), 1},
        {"volumes outside 0 to 1", volumes("1.5", "-0.25"), volumesAre(1, 0), 2},
        {"volumes at the ends", volumes("0", "1"), volumesAre(0, 1), 0},
        {"upgrade levels outside the table",
         "<attribute><armorLevel>99</armorLevel><weaponsLevel>-2</weaponsLevel>"
         "<moveSpeedLevel>15</moveSpeedLevel><weaponsValue>22</weaponsValue></attribute>",
         [](const UserData& d) {
             // 99 comes down to the table's top level and -2 goes up to 0. The 15 of
             // moveSpeedLevel is itself allowed, which is why two lines are expected and not
             // three.
             EXPECT_EQ(d.attribute.armorLevel, 15);
             EXPECT_EQ(d.attribute.weaponsLevel, 0);
             EXPECT_EQ(d.attribute.weaponsValue, 22);  // values follow at the next refresh
             EXPECT_EQ(d.attribute.moveSpeedLevel, 15);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave(saveWith(c.elements));
        Debug::ClearHistory();
        ASSERT_TRUE(game.ReadUserData());
        c.check(UserData::Instance());
        // Both phrases must appear exactly as often as values were changed, so a stray message of
        // either kind fails the case, as does a change that is not logged.
        EXPECT_EQ(Debug::Count("GameData: "), c.fixes);
        EXPECT_EQ(Debug::Count("UserData.xml: "), c.fixes);
    }

    // The upgrade table's top level is the bound, whatever it is.
    UseTable("GoldProps",
             "<?xml version=\"1.0\"?><GoldProps><GoldProp PropId=\"14\" Name=\"a\" "
             "MaxLevel=\"10\" MaxRatio=\"2\"><PropLevel Level=\"0\" Cost=\"0\" "
             "Ratio=\"1\"/></GoldProp></GoldProps>");
    // UseTable only writes the file and switches the roots; the bound changes when the table is
    // loaded again.
    ASSERT_TRUE(GoldPropConfig::Instance().Load());
    WriteSave(
        saveWith("<attribute><armorLevel>12</armorLevel><weaponsLevel>12</weaponsLevel>"
                 "</attribute>"));
    ASSERT_TRUE(game.ReadUserData());
    // Prop 14 is the armor upgrade. Its MaxLevel of 10 is the bound, although the table lists no
    // level above 0.
    EXPECT_EQ(UserData::Instance().attribute.armorLevel, 10);
    EXPECT_EQ(UserData::Instance().attribute.weaponsLevel, 12);  // not in the table: up to 15
}

// Elements that the game writes once but a file holds twice never hide stock: the larger gold
// counts, entries of one prop are merged into one, and each merge is logged. The next write has
// one of each.
TEST_F(GameDataTest, DuplicateElementsAreMerged) {
    struct Case {
        const char* what;
        std::string elements;
        // Stays at the default 0 in the cases that hold only props.
        int gold;
        std::vector<UserProp> props;
        const char* logged;
    };
    auto prop = [](int id, int num, const char* ratio) {
        return "<UserProp><propId>" + std::to_string(id) + "</propId><num>" + std::to_string(num) +
               "</num><ratio>" + ratio + "</ratio></UserProp>";
    };
    // Gold takes the largest value, not the sum: -5, 7 and 3 give 7. Counts of a prop are added at
    // the place of its first entry: 2 and 3 make 5, still ahead of prop 15. A ratio of 1.5
    // survives a later 0, while 1 gives way to a later 1.25. Two counts of 2147483000 stop at
    // 2147483647 instead of overflowing.
    const std::vector<Case> cases = {
        {"gold twice, the larger first",
         "<goldNum>500</goldNum><goldNum>20</goldNum>",
         500,
         {},
         "goldNum is written 2 times"},
        {"gold twice, the larger last",
         "<goldNum>20</goldNum><goldNum>500</goldNum>",
         500,
         {},
         "goldNum is written 2 times"},
        {"gold three times",
         "<goldNum>-5</goldNum><goldNum>7</goldNum><goldNum>3</goldNum>",
         7,
         {},
         "goldNum is written 3 times"},
        {"one prop in two entries",
         "<userProps>" + prop(12, 2, "1.5") + prop(15, 1, "2") + prop(12, 3, "0") + "</userProps>",
         0,
         {{12, 5, 1.5f}, {15, 1, 2.0f}},
         "prop 12 more than once"},
        {"one prop in two lists",
         "<userProps>" + prop(11, 2, "1") + "</userProps><userProps>" + prop(11, 4, "1.25") +
             "</userProps>",
         0,
         {{11, 6, 1.25f}},
         "prop 11 more than once"},
        {"counts that would run past the largest int",
         "<userProps>" + prop(14, 2147483000, "1") + prop(14, 2147483000, "1") + "</userProps>",
         0,
         {{14, 2147483647, 1.0f}},
         "prop 14 more than once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave(saveWith(c.elements));
        Debug::ClearHistory();
        ASSERT_TRUE(game.ReadUserData());
        const UserData& d = UserData::Instance();
        EXPECT_EQ(d.goldNum, c.gold);
        // Fatal on a mismatch, as the loop below indexes both lists by the expected size.
        ASSERT_EQ(d.userProps.size(), c.props.size());
        for (size_t i = 0; i < c.props.size(); ++i) {
            EXPECT_EQ(d.userProps[i].propId, c.props[i].propId);
            EXPECT_EQ(d.userProps[i].num, c.props[i].num);
            EXPECT_EQ(d.userProps[i].ratio, c.props[i].ratio);
        }
        EXPECT_TRUE(Debug::Contains(c.logged));
        game.WriteUserData();
        const std::string written = ReadSave();
        // The first and the last match are at the same place only if the tag is not repeated.
        EXPECT_EQ(written.find("<goldNum>"), written.rfind("<goldNum>"));
    }
}

// A file of many faulty records logs a few of them and counts the rest in one line.
TEST_F(GameDataTest, ManyFaultyRecordsCostAFewLines) {
    std::string props;
    // The first entry is the one kept, so 10,000 entries make 9,999 merges: 5 are logged one by
    // one and the other 9,994 are counted in a closing line.
    for (int i = 0; i < 10000; ++i)
        props += "<UserProp><propId>12</propId><num>1</num><ratio>1</ratio></UserProp>";
    // Ten different props with a negative count: 5 logged singly and 5 in the closing line. None
    // of them repeats, so they add no merges.
    for (int id = 100; id < 110; ++id)
        props += "<UserProp><propId>" + std::to_string(id) + "</propId><num>-1</num></UserProp>";
    WriteSave(saveWith("<userProps>" + props + "</userProps>"));
    ASSERT_TRUE(game.ReadUserData());
    // One merged entry for prop 12 and ten for props 100 to 109.
    ASSERT_EQ(UserData::Instance().userProps.size(), 11u);
    EXPECT_EQ(UserData::Instance().userProps[0].num, 10000);
    EXPECT_EQ(Debug::Count("more than once"), 5);
    EXPECT_EQ(Debug::Count("userProps entries merged: ... and 9,994 more"), 1);
    EXPECT_EQ(Debug::Count("is below 0; it is now 0"), 5);
    EXPECT_EQ(Debug::Count("prop counts below 0 set to 0: ... and 5 more"), 1);
    // 5 + 1 lines for the merges and 5 + 1 for the counts. The history was last cleared before the
    // tables were loaded, so the loads must be silent too.
    EXPECT_EQ(Debug::History().size(), 12u);
}

// A copy of the game that does not own the data folder leaves a damaged save where it is and
// plays with first-run progress, writing nothing.
TEST_F(GameDataTest, ACopyWithoutTheLockLeavesADamagedSaveAsItIs) {
    const std::string folder = Application::persistentDataPath();
    const std::string damaged = cutShort(saveWith("<goldNum>9000</goldNum>"));
    WriteSave(damaged);
    const int held = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    Application::SetPersistentDataPath(folder);  // this copy starts while the other runs
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    struct stat before;
    ASSERT_EQ(::stat(SavePath().c_str(), &before), 0);

    game.CreateUserData();
    ASSERT_FALSE(game.ReadUserData());
    // Without the lock, recovery fills in the progress in memory only; it neither moves the
    // damaged file aside nor writes a new one.
    game.RecoverUserData();
    game.WriteUserData();
    EXPECT_EQ(UserData::Instance().goldNum, 1800);
    struct stat after;
    ASSERT_EQ(::stat(SavePath().c_str(), &after), 0);
    // Equal bytes alone would not show a file that was replaced by a copy; a rename over the save
    // would change its inode number.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadSave(), damaged);
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".corrupt"));
    // One line in all, though both the recovery and the write had to leave the folder alone.
    EXPECT_EQ(Debug::Count("in use by another copy of the game"), 1);
    ::close(held);
    Application::SetPersistentDataPath(folder);
}

// Two of every offer's prop: offers that share a prop add up in one entry, whose ratio is the
// last one that is not 0.
TEST_F(GameDataTest, FirstRunAddsUpOffersOfOneProp) {
    UseTable("MoneyProps",
             "<?xml version=\"1.0\"?><MoneyProps>"
             "<MoneyProp ItemId=\"1\" PropId=\"11\" Name=\"a\" Desc=\"d\" Num=\"3\" Ratio=\"1.5\" "
             "Cost=\"300\"/><MoneyProp ItemId=\"2\" PropId=\"12\" Name=\"b\" Desc=\"d\" Num=\"3\" "
             "Ratio=\"2\" Cost=\"300\"/><MoneyProp ItemId=\"3\" PropId=\"11\" Name=\"c\" "
             "Desc=\"d\" Num=\"3\" Ratio=\"0\" Cost=\"300\"/><MoneyProp ItemId=\"4\" PropId=\"11\" "
             "Name=\"e\" Desc=\"d\" Num=\"3\" Ratio=\"1.25\" Cost=\"300\"/></MoneyProps>");
    // Loaded by hand, since the fixture has already loaded its own offers and UseTable does not
    // touch the table in memory.
    ASSERT_TRUE(MoneyPropConfig::Instance().Load());
    game.CreateUserData();
    const std::vector<UserProp>& props = UserData::Instance().userProps;
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0].propId, 11);
    // Three offers of prop 11 at two each. The Num of 3 in the offers plays no part.
    EXPECT_EQ(props[0].num, 6);
    // The ratios come as 1.5, 0 and 1.25: the 0 is passed over, and 1.25 wins because it is later,
    // although it is smaller.
    EXPECT_EQ(props[0].ratio, 1.25f);
    EXPECT_EQ(props[1].propId, 12);
    EXPECT_EQ(props[1].num, 2);
    EXPECT_EQ(props[1].ratio, 2.0f);
}
