#include "data/GameData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NumberText.h"
#include "data/Utils.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/DebugRepeated.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFileName = "UserData.xml";

std::string filePath() {
    return Utils::getDataPath() + "/" + std::string(kFileName);
}

// What a new player starts with: 1800 gold and two of every prop that the prop shop offers.
// For each offer this is AddUserProp(offer.propId, 2, offer.ratio), with the entries found
// through an index instead of a search of the list, so that a table of many offers costs time
// in proportion to its offers.
void giveFirstRunContents(UserData& data) {
    data.AddGold(1800);
    std::unordered_map<int, size_t> entries;  // prop id -> its first entry in userProps
    entries.reserve(data.userProps.size() + MoneyPropConfig::Instance().moneyProps.size());
    for (size_t i = 0; i < data.userProps.size(); ++i) entries.emplace(data.userProps[i].propId, i);
    for (const auto& [itemId, offer] : MoneyPropConfig::Instance().moneyProps) {
        const auto [at, isNew] = entries.emplace(offer.propId, data.userProps.size());
        if (isNew) {
            data.userProps.push_back(UserProp{offer.propId, 2, offer.ratio});
            continue;
        }
        UserProp& owned = data.userProps[at->second];
        owned.num =
            static_cast<int>(std::min<int64_t>(static_cast<int64_t>(owned.num) + 2, INT_MAX));
        if (offer.ratio != 0) owned.ratio = offer.ratio;
    }
}

// ---- Writing -----------------------------------------------------------------------------

class Writer {
  public:
    std::string text;

    void Open(const char* name) {
        text += '<';
        text += name;
        text += '>';
    }
    void Close(const char* name) {
        text += "</";
        text += name;
        text += '>';
    }
    void Empty(const char* name) {
        text += '<';
        text += name;
        text += " />";
    }
    void Value(const char* name, std::string_view value) {
        Open(name);
        text += value;
        Close(name);
    }
    void Int(const char* name, int value) { Value(name, std::to_string(value)); }
    void Float(const char* name, float value) { Value(name, NumberText::FormatFloat(value)); }
    void Bool(const char* name, bool value) { Value(name, value ? "true" : "false"); }

    // A list: one element named `itemName` per item, written by `item`.
    template <typename T, typename WriteItem>
    void List(const char* name, const std::vector<T>& list, const char* itemName,
              WriteItem&& item) {
        if (list.empty()) return Empty(name);
        Open(name);
        for (const T& entry : list) {
            Open(itemName);
            item(entry);
            Close(itemName);
        }
        Close(name);
    }
};

void writeAttribute(Writer& w, const PlayerAttribute& a) {
    w.Open("attribute");
    w.Int("propsAdsorptionLevel", a.propsAdsorptionLevel);
    w.Int("moveSpeedLevel", a.moveSpeedLevel);
    w.Int("turretSpeedLevel", a.turretSpeedLevel);
    w.Int("armorLevel", a.armorLevel);
    w.Int("weaponsLevel", a.weaponsLevel);
    w.Int("attackSpeedLevel", a.attackSpeedLevel);
    w.Float("propsAdsorptionValue", a.propsAdsorptionValue);
    w.Float("moveSpeedValue", a.moveSpeedValue);
    w.Float("turretSpeedValue", a.turretSpeedValue);
    w.Float("armorValue", a.armorValue);
    w.Float("weaponsValue", a.weaponsValue);
    w.Float("attackSpeedValue", a.attackSpeedValue);
    w.Close("attribute");
}

void writeSubLevel(Writer& w, const UserSubLevelInfo& sub) {
    w.Int("levelId", sub.levelId);
    w.Int("subLevelId", sub.subLevelId);
    if (sub.npcs) {
        w.List("npcs", *sub.npcs, "UserNpcInfo", [&](const UserNpcInfo& npc) {
            w.Int("npcId", npc.npcId);
            w.Int("npcNum", npc.npcNum);
        });
    }
    w.Int("status", sub.status);
}

void writeLevelsInfo(Writer& w, const UserLevelsInfo& info) {
    if (!info.userLevels) return w.Empty("levelsInfo");
    w.Open("levelsInfo");
    w.List("userLevels", *info.userLevels, "UserLevelInfo", [&](const UserLevelInfo& level) {
        w.Int("levelId", level.levelId);
        if (level.subLevels)
            w.List("subLevels", *level.subLevels, "UserSubLevelInfo",
                   [&](const UserSubLevelInfo& sub) { writeSubLevel(w, sub); });
    });
    w.Close("levelsInfo");
}

// ---- Reading -----------------------------------------------------------------------------

// A value that is not of its field's kind; caught by DeserializeObject.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool is(pugi::xml_node node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

// The element's path in messages ("attribute/armorLevel"), each name cut when it is long.
std::string where(pugi::xml_node node) {
    std::string path = Debug::Cut(node.name());
    for (pugi::xml_node up = node.parent(); up && up.type() == pugi::node_element; up = up.parent())
        path = Debug::Cut(up.name()) + "/" + path;
    return path;
}

int readInt(pugi::xml_node node) {
    const std::optional<int32_t> value = NumberText::ParseInt(node.text().get());
    if (!value) throw BadValue(where(node) + " is not a whole number");
    return *value;
}

float readFloat(pugi::xml_node node) {
    const std::optional<float> value = NumberText::ParseSchemaFloat(node.text().get());
    if (!value) throw BadValue(where(node) + " is not a float");
    return *value;
}

bool readBool(pugi::xml_node node) {
    const std::optional<bool> value = NumberText::ParseSchemaBool(node.text().get());
    if (!value) throw BadValue(where(node) + " is not true or false");
    return *value;
}

// Calls read(child) for every child element; comments and text are no elements.
template <typename Read>
void forEachElement(pugi::xml_node node, Read&& read) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) read(child);
}

// Appends one item per child element named `itemName`; other children are skipped.
template <typename T, typename ReadItem>
void readList(pugi::xml_node node, std::vector<T>& list, const char* itemName, ReadItem&& item) {
    forEachElement(node, [&](pugi::xml_node child) {
        if (!is(child, itemName)) return;
        T entry;
        item(child, entry);
        list.push_back(std::move(entry));
    });
}

void readAttribute(pugi::xml_node node, PlayerAttribute& a) {
    forEachElement(node, [&](pugi::xml_node c) {
        if (is(c, "propsAdsorptionLevel"))
            a.propsAdsorptionLevel = readInt(c);
        else if (is(c, "moveSpeedLevel"))
            a.moveSpeedLevel = readInt(c);
        else if (is(c, "turretSpeedLevel"))
            a.turretSpeedLevel = readInt(c);
        else if (is(c, "armorLevel"))
            a.armorLevel = readInt(c);
        else if (is(c, "weaponsLevel"))
            a.weaponsLevel = readInt(c);
        else if (is(c, "attackSpeedLevel"))
            a.attackSpeedLevel = readInt(c);
        else if (is(c, "propsAdsorptionValue"))
            a.propsAdsorptionValue = readFloat(c);
        else if (is(c, "moveSpeedValue"))
            a.moveSpeedValue = readFloat(c);
        else if (is(c, "turretSpeedValue"))
            a.turretSpeedValue = readFloat(c);
        else if (is(c, "armorValue"))
            a.armorValue = readFloat(c);
        else if (is(c, "weaponsValue"))
            a.weaponsValue = readFloat(c);
        else if (is(c, "attackSpeedValue"))
            a.attackSpeedValue = readFloat(c);
    });
}

void readSubLevel(pugi::xml_node node, UserSubLevelInfo& sub) {
    forEachElement(node, [&](pugi::xml_node c) {
        if (is(c, "levelId"))
            sub.levelId = readInt(c);
        else if (is(c, "subLevelId"))
            sub.subLevelId = readInt(c);
        else if (is(c, "status"))
            sub.status = readInt(c);
        else if (is(c, "npcs")) {
            if (!sub.npcs) sub.npcs.emplace();
            readList(c, *sub.npcs, "UserNpcInfo", [](pugi::xml_node item, UserNpcInfo& npc) {
                forEachElement(item, [&](pugi::xml_node f) {
                    if (is(f, "npcId"))
                        npc.npcId = readInt(f);
                    else if (is(f, "npcNum"))
                        npc.npcNum = readInt(f);
                });
            });
        }
    });
}

void readLevel(pugi::xml_node node, UserLevelInfo& level) {
    forEachElement(node, [&](pugi::xml_node c) {
        if (is(c, "levelId"))
            level.levelId = readInt(c);
        else if (is(c, "subLevels")) {
            if (!level.subLevels) level.subLevels.emplace();
            readList(c, *level.subLevels, "UserSubLevelInfo", readSubLevel);
        }
    });
}

void readLevelsInfo(pugi::xml_node node, UserLevelsInfo& info) {
    forEachElement(node, [&](pugi::xml_node c) {
        if (!is(c, "userLevels")) return;
        if (!info.userLevels) info.userLevels.emplace();
        readList(c, *info.userLevels, "UserLevelInfo", readLevel);
    });
}

// The game writes one entry per prop id; entries that share one (added by hand, or two lists)
// become one, so that no count hides behind another: the counts are added up, and the ratio is
// the last one that is not 0, as adding the props one entry after another would leave it.
// A file of many such entries logs a few of them and then counts the rest in one line.
void mergeUserProps(std::vector<UserProp>& props) {
    std::unordered_map<int, size_t> first;  // prop id -> its entry in the merged list
    first.reserve(props.size());
    DebugRepeated merged("GameData: userProps entries merged");
    size_t kept = 0;
    for (size_t i = 0; i < props.size(); ++i) {
        const UserProp prop = props[i];
        const auto [at, isNew] = first.emplace(prop.propId, kept);
        if (isNew) {
            props[kept++] = prop;
            continue;
        }
        UserProp& into = props[at->second];
        const int64_t sum = static_cast<int64_t>(into.num) + prop.num;
        into.num = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
        if (prop.ratio != 0) into.ratio = prop.ratio;
        merged.Add([&] {
            return "GameData: userProps holds prop " + std::to_string(prop.propId) +
                   " more than once; the entries are merged into one of " +
                   std::to_string(into.num);
        });
    }
    props.resize(kept);
}

void readUserData(pugi::xml_node node, UserData& d) {
    int goldElements = 0;
    forEachElement(node, [&](pugi::xml_node c) {
        if (is(c, "passedLevelId"))
            d.passedLevelId = readInt(c);
        else if (is(c, "passedSubLevelId"))
            d.passedSubLevelId = readInt(c);
        else if (is(c, "goldNum")) {
            // Written twice (the game never does): the larger amount counts, so that a second
            // element cannot hide gold.
            const int gold = readInt(c);
            d.goldNum = goldElements++ == 0 ? gold : std::max(d.goldNum, gold);
        } else if (is(c, "reservedNum"))
            d.reservedNum = readInt(c);
        else if (is(c, "items")) {
            readList(c, d.items, "UserItemInfo", [](pugi::xml_node item, UserItemInfo& info) {
                forEachElement(item, [&](pugi::xml_node f) {
                    if (is(f, "itemId"))
                        info.itemId = readInt(f);
                    else if (is(f, "num"))
                        info.num = readInt(f);
                });
            });
        } else if (is(c, "levelsInfo")) {
            UserLevelsInfo info;
            readLevelsInfo(c, info);
            d.levelsInfo = std::move(info);
        } else if (is(c, "attribute")) {
            PlayerAttribute attribute;
            readAttribute(c, attribute);
            d.attribute = attribute;
        } else if (is(c, "setting")) {
            UserSetting setting;
            forEachElement(c, [&](pugi::xml_node f) {
                if (is(f, "soundVolume"))
                    setting.soundVolume = readFloat(f);
                else if (is(f, "musicVolume"))
                    setting.musicVolume = readFloat(f);
            });
            d.setting = setting;
        } else if (is(c, "userProps")) {
            readList(c, d.userProps, "UserProp", [](pugi::xml_node item, UserProp& prop) {
                forEachElement(item, [&](pugi::xml_node f) {
                    if (is(f, "propId"))
                        prop.propId = readInt(f);
                    else if (is(f, "num"))
                        prop.num = readInt(f);
                    else if (is(f, "ratio"))
                        prop.ratio = readFloat(f);
                });
            });
        } else if (is(c, "lockedLevels")) {
            readList(c, d.lockedLevels, "UserLockedLevelInfo",
                     [](pugi::xml_node item, UserLockedLevelInfo& entry) {
                         forEachElement(item, [&](pugi::xml_node f) {
                             if (is(f, "levelId"))
                                 entry.levelId = readInt(f);
                             else if (is(f, "subLevelId"))
                                 entry.subLevelId = readInt(f);
                             else if (is(f, "locked"))
                                 entry.locked = readBool(f);
                         });
                     });
        }
    });
    if (goldElements > 1)
        Debug::LogWarning("GameData: goldNum is written " + std::to_string(goldElements) +
                          " times; the largest amount, " + std::to_string(d.goldNum) + ", is kept");
    mergeUserProps(d.userProps);
}

// A save that reads may still hold values the game cannot live with (edited by hand, or from
// a table that has changed since); each is brought into range and logged in one line:
// - the passed pair into the level table's stages: a level from 0 to the table's last, a
//   sub-level from 0 to subLevelCount (0 with level 0); a level past the table's last counts
//   as its last stage passed;
// - gold and the owned prop counts to 0 or more;
// - the volumes into 0 to 1, a value that is no number (or infinite) to the default 1;
// - the upgrade levels into 0 to the upgrade table's MaxLevel (15 for an upgrade it lacks).
void checkSavedValues(UserData& d, const std::string& path) {
    auto fixed = [&](const std::string& what) {
        Debug::LogWarning("GameData: " + path + ": " + what);
    };
    const LevelConfig& levels = LevelConfig::Instance();
    const int lastLevel = levels.levels.empty() ? 0 : std::max(0, levels.levels.rbegin()->first);
    int level = d.passedLevelId;
    int sub = d.passedSubLevelId;
    if (level > lastLevel) {
        level = lastLevel;
        sub = levels.subLevelCount;
    }
    level = std::max(level, 0);
    sub = level == 0 ? 0 : std::clamp(sub, 0, levels.subLevelCount);
    if (level != d.passedLevelId || sub != d.passedSubLevelId) {
        fixed("the passed stage (" + std::to_string(d.passedLevelId) + ", " +
              std::to_string(d.passedSubLevelId) + ") lies outside the level table; it is now (" +
              std::to_string(level) + ", " + std::to_string(sub) + ")");
        d.passedLevelId = level;
        d.passedSubLevelId = sub;
    }
    if (d.goldNum < 0) {
        fixed("goldNum " + std::to_string(d.goldNum) + " is below 0; it is now 0");
        d.goldNum = 0;
    }
    DebugRepeated belowZero("GameData: " + path + ": prop counts below 0 set to 0");
    for (UserProp& prop : d.userProps) {
        if (prop.num >= 0) continue;
        belowZero.Add([&] {
            return "GameData: " + path + ": the count " + std::to_string(prop.num) + " of prop " +
                   std::to_string(prop.propId) + " is below 0; it is now 0";
        });
        prop.num = 0;
    }
    belowZero.Finish();
    auto volume = [&](float& value, float standard, const char* name) {
        const float now = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : standard;
        if (now == value) return;
        fixed(std::string(name) + " " + NumberText::FormatFloat(value) +
              " is not from 0 to 1; it is now " + NumberText::FormatFloat(now));
        value = now;
    };
    volume(d.setting.soundVolume, UserSetting().soundVolume, "soundVolume");
    volume(d.setting.musicVolume, UserSetting().musicVolume, "musicVolume");
    static constexpr std::pair<int, const char*> kUpgrades[] = {
        {11, "propsAdsorptionLevel"}, {12, "moveSpeedLevel"}, {13, "turretSpeedLevel"},
        {14, "armorLevel"},           {15, "weaponsLevel"},   {16, "attackSpeedLevel"}};
    const auto& upgrades = GoldPropConfig::Instance().goldProps;
    for (const auto& [propId, name] : kUpgrades) {
        const auto upgrade = upgrades.find(propId);
        const int top =
            upgrade == upgrades.end() ? PlayerAttribute::kTopLevel : upgrade->second.maxLevel;
        const int was = d.attribute.getAttributeLevelByPropId(propId);
        const int now = std::clamp(was, 0, std::max(top, 0));
        if (now == was) continue;
        fixed(std::string(name) + " " + std::to_string(was) + " is not from 0 to " +
              std::to_string(top) + "; it is now " + std::to_string(now));
        d.attribute.setAttributeByPropId(propId, now,
                                         d.attribute.getAttributeValueByPropId(propId));
    }
}

bool isBlank(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

// The file text read into a new object, or nothing with `error` set when it is not a save.
// Running out of memory throws std::bad_alloc: that says nothing about the file.
std::optional<UserData> readSaveText(const std::string& text, std::string* error);
// The same, with running out of memory told apart from a damaged file through `noMemory`.
std::optional<UserData> readSave(const std::string& text, std::string* error, bool* noMemory);

}  // namespace

GameData& GameData::Instance() {
    static GameData instance;
    return instance;
}

void GameData::CreateUserData() {
    if (FileSystem::Exists(filePath())) return;
    giveFirstRunContents(UserData::Instance());
    WriteUserData();
}

bool GameData::ReadUserData() {
    const std::string path = filePath();
    auto cannotRead = [&](const std::string& why) {
        lastFault_ = ReadFault::Unreadable;
        Debug::LogError("GameData: cannot read " + path + ": " + why +
                        ". Progress cannot be read or saved in this run: the game starts with "
                        "first-run progress and leaves the file as it is");
        return false;
    };
    FileSystem::StoredFile file = FileSystem::ReadStoredFile(path);
    if (file.status == FileSystem::StoredFile::Status::Missing) {
        lastFault_ = ReadFault::Missing;
        Debug::LogError("GameData: cannot read " + path + ": the file is missing or unreadable");
        return false;
    }
    if (file.status == FileSystem::StoredFile::Status::Unreadable) return cannotRead(file.error);
    std::string_view text = file.bytes;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::string error;
    bool noMemory = false;
    std::optional<UserData> data = readSave(std::string(text), &error, &noMemory);
    if (noMemory) return cannotRead("there is not enough memory to read it");
    if (!data) {
        lastFault_ = ReadFault::Damaged;
        Debug::LogError("GameData: cannot read " + path + ": " + error);
        return false;
    }
    checkSavedValues(*data, path);
    UserData::SetInstance(std::move(*data));
    lastFault_ = ReadFault::None;
    if (unreadablePath_ == path) unreadablePath_.clear();
    return true;
}

void GameData::RecoverUserData() {
    const std::string path = filePath();
    auto startAfresh = [] {
        UserData::SetInstance(UserData());
        giveFirstRunContents(UserData::Instance());
    };
    if (lastFault_ == ReadFault::Unreadable) {
        // Not damaged, only out of reach: it stays where it is and is not written over.
        unreadablePath_ = path;
        return startAfresh();
    }
    if (!Application::dataPathWritable()) {
        // The folder is another copy's (or cannot be written), which has been said once: this
        // copy changes nothing there.
        if (lastFault_ == ReadFault::Damaged)
            Debug::LogWarning("GameData: " + path +
                              " cannot be read; it is left as it is and the game starts with "
                              "first-run progress");
        return startAfresh();
    }
    if (FileSystem::Exists(path)) {
        const std::string aside = FileSystem::MoveAside(path);
        if (aside.empty()) {
            Debug::LogError("GameData: " + path +
                            " cannot be read and cannot be moved aside; it is left as it is");
        } else {
            Debug::LogWarning("GameData: " + path + " cannot be read; it is kept as " + aside +
                              " and the game starts with first-run progress");
        }
    }
    startAfresh();
    // A file that could not be moved aside is not written over here.
    if (!FileSystem::Exists(path)) WriteUserData();
}

void GameData::WriteUserData() {
    const std::string path = filePath();
    // Each of these was said once already: a file that could not be read (while it is there),
    // a data folder that cannot be written or that another copy of the game has.
    if (path == unreadablePath_) {
        if (FileSystem::Exists(path)) return;
        unreadablePath_.clear();
    }
    if (!Application::dataPathWritable()) return;
    const std::string text = SerializeObject(UserData::Instance());
    if (text.empty()) return;
    std::string error;
    if (FileSystem::WriteFileAtomic(path, text, &error)) {
        writeFailureReported_ = false;
    } else if (!writeFailureReported_) {
        // Once until a write succeeds again, not at every save.
        writeFailureReported_ = true;
        Debug::LogError("GameData: cannot write " + path + ": " + error);
    }
}

std::string GameData::SerializeObject(const UserData& data) const {
    Writer w;
    w.text.reserve(2048);
    w.text += kByteOrderMark;
    w.text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    w.text +=
        "<UserData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
    w.Int("passedLevelId", data.passedLevelId);
    w.Int("passedSubLevelId", data.passedSubLevelId);
    w.List("items", data.items, "UserItemInfo", [&](const UserItemInfo& item) {
        w.Int("itemId", item.itemId);
        w.Int("num", item.num);
    });
    writeLevelsInfo(w, data.levelsInfo);
    writeAttribute(w, data.attribute);
    w.Int("goldNum", data.goldNum);
    w.Int("reservedNum", data.reservedNum);
    w.Open("setting");
    w.Float("soundVolume", data.setting.soundVolume);
    w.Float("musicVolume", data.setting.musicVolume);
    w.Close("setting");
    w.List("userProps", data.userProps, "UserProp", [&](const UserProp& prop) {
        w.Int("propId", prop.propId);
        w.Int("num", prop.num);
        w.Float("ratio", prop.ratio);
    });
    w.List("lockedLevels", data.lockedLevels, "UserLockedLevelInfo",
           [&](const UserLockedLevelInfo& entry) {
               w.Int("levelId", entry.levelId);
               w.Int("subLevelId", entry.subLevelId);
               w.Bool("locked", entry.locked);
           });
    w.Close("UserData");
    return UTF8ByteArrayToString(std::vector<uint8_t>(w.text.begin(), w.text.end()));
}

std::optional<UserData> GameData::DeserializeObject(const std::string& text,
                                                    std::string* error) const {
    bool noMemory = false;
    std::optional<UserData> data = readSave(text, error, &noMemory);
    if (noMemory && error) *error = "there is not enough memory to read it";
    return data;
}

namespace {
std::optional<UserData> readSave(const std::string& text, std::string* error, bool* noMemory) {
    try {
        return readSaveText(text, error);
    } catch (const std::bad_alloc&) {
        // Not a fault of the file: it may read on another day.
        *noMemory = true;
        return std::nullopt;
    }
}

std::optional<UserData> readSaveText(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<UserData> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::vector<uint8_t> bytes = GameData::StringToUTF8ByteArray(text);
    pugi::xml_document document;
    // Fragment parsing keeps stray text and a second root visible, so that a file with
    // something after its root element counts as damaged instead of being trimmed quietly.
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_fragment,
                             pugi::encoding_utf8);
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    if (!parsed)
        return fail(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset) + ")");
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            if (root) return fail("not well-formed XML (more than one root element)");
            root = node;
        } else if ((node.type() == pugi::node_pcdata && !isBlank(node.value())) ||
                   node.type() == pugi::node_cdata) {
            return fail("not well-formed XML (text outside the root element)");
        }
    }
    if (!root) return fail("not well-formed XML (no root element)");
    if (!is(root, "UserData"))
        return fail("the root element is <" + Debug::Cut(root.name()) + ">, not <UserData>");
    UserData data;
    try {
        readUserData(root, data);
    } catch (const BadValue& bad) {
        return fail(bad.what());
    }
    return data;
}
}  // namespace

std::vector<uint8_t> GameData::StringToUTF8ByteArray(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string GameData::UTF8ByteArrayToString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
