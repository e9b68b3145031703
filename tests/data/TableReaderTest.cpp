/*
 * Feeds sound, broken and extreme table texts to the config singletons and checks what each load
 * leaves behind. The builders nest XML text from the inside out, UseTable puts the finished text
 * in place of a table's resource, and Load then either fills the singleton's map or throws a
 * ConfigError. The singletons and the Debug history outlive a single load, so the order is to
 * place the text, clear the history where its content matters, load, and only then look at the
 * map, the error or the log.
 */
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/ConfigError.h"
#include "data/DataFixture.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"

namespace {

// Texts written out by hand below start with this too, because a document whose root has no
// declaration before it is a fault of its own and would hide the one under test.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The defaults give one sound enemy record. A caller's attributes replace the whole list instead
// of being merged into it, so a case that spoils one value has to write out the other four as
// well.
std::string npc(
    const std::string& attributes = "NpcId=\"1\" Blood=\"30\" Damage=\"2\" Num=\"1\" Boss=\"0\"",
    const std::string& inside = "") {
    return "<Npc " + attributes + ">" + inside + "</Npc>";
}
// The arguments stand the other way round from npc: the children come first, then the attributes.
// Leaving out the children gives one sound enemy, whereas passing "" gives a sub-level without
// enemies.
std::string sub(const std::string& inside = npc(),
                const std::string& attributes =
                    "SubLevelId=\"1\" Name=\"s\" NpcNum=\"1\" WaveNum=\"1\" WaveInterval=\"10\"") {
    return "<SubLevel " + attributes + ">" + inside + "</SubLevel>";
}
// The id is an int, so an id beyond 32 bits cannot be made here; the case with 2147483648 writes
// its Level element by hand.
std::string level(int id, const std::string& inside = sub()) {
    return "<Level LevelId=\"" + std::to_string(id) + "\" Name=\"L\" WaveInterval=\"20\">" +
           inside + "</Level>";
}
// The line breaks around the records are whitespace inside the root, which must not count as stray
// text: levels("") has to load as an empty table.
std::string levels(const std::string& inside) {
    return kDeclaration + "\n<Levels>\n" + inside + "\n</Levels>\n";
}

// Keys come in the map's own order, and the vectors are compared element by element. The expected
// lists in this file hold at most one key, so they do not depend on that order.
template <typename Map>
std::vector<int> keysOf(const Map& map) {
    std::vector<int> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// Hides the differing map types of the singletons behind two plain functions, so one loop can run
// cases for several tables. Instance() is called inside the functions, so building these constants
// at program start does not touch a singleton.
struct Table {
    const char* name;
    std::function<void()> load;
    // Reads the live map at the moment of the call, so it has to be called after load to show what
    // a failed load left.
    std::function<std::vector<int>()> keys;
};

const Table kLevels{"Levels", [] { LevelConfig::Instance().Load(); },
                    [] { return keysOf(LevelConfig::Instance().levels); }};
const Table kGoldProps{"GoldProps", [] { GoldPropConfig::Instance().Load(); },
                       [] { return keysOf(GoldPropConfig::Instance().goldProps); }};
const Table kNpcProps{"NpcProps", [] { NpcPropConfig::Instance().Load(); },
                      [] { return keysOf(NpcPropConfig::Instance().npcProps); }};
const Table kMoneyGolds{"MoneyGolds", [] { MoneyGoldConfig::Instance().Load(); },
                        [] { return keysOf(MoneyGoldConfig::Instance().moneyGolds); }};

// One text with a single fault and the error it must lead to. The record is a path of positions
// counted from 1: "record 2.1.2" is the second child of the first sub-level of the second level.
struct BadDocument {
    const char* fault;
    // A reference, which holds because the tables are constants of the whole file and outlive the
    // list of cases.
    const Table& table;
    std::string text;  // empty: there is no such resource
    // A piece that must occur in the error's record, not the whole of it; empty means that the
    // error must name no record at all.
    std::string record;
    std::string attribute;
    // The outermost ids still in the map after the failure. A record counts only once it is
    // complete: a fault deep inside level 2 leaves just {1}.
    std::vector<int> kept;
};

}  // namespace

class TableReaderDataTest : public DataFixture {};

// Each fault ends the load with a logged, thrown error that names the file, the record and the
// attribute; what was added before the fault stays.
TEST_F(TableReaderDataTest, EveryFaultEndsTheLoadAndKeepsWhatCameBefore) {
    // Faults in the document as a whole (not well-formed, no declaration, a second root, a tail)
    // name no record and keep nothing, even where a sound level 1 comes first, so they must be
    // found before the first record is added. Comments and text take a position like elements do:
    // after one npc(), the text "oops" is child 2, hence "record 2.1.2". The repeated upgrade
    // level keeps nothing because its GoldProp, the only one, was never completed.
    const std::vector<BadDocument> cases = {
        {"no such resource", kLevels, "", "", "", {}},
        {"not well-formed", kLevels, levels(level(1) + "<Level LevelId=\"2\""), "", "", {}},
        {"no declaration before the root",
         kLevels,
         "<Levels>" + level(1) + "</Levels>",
         "",
         "",
         {}},
        {"comment between declaration and root",
         kLevels,
         kDeclaration + "<!-- levels --><Levels>" + level(1) + "</Levels>",
         "",
         "",
         {}},
        {"two root elements",
         kLevels,
         kDeclaration + "<Levels>" + level(1) + "</Levels><Levels/>",
         "",
         "",
         {}},
        {"text after the root",
         kLevels,
         kDeclaration + "<Levels>" + level(1) + "</Levels>tail",
         "",
         "",
         {}},
        {"comment among the records",
         kLevels,
         levels(level(1) + "<!-- two -->" + level(2)),
         "record 2",
         "",
         {1}},
        {"text in a sub-level record",
         kLevels,
         levels(level(1) + level(2, sub(npc() + "oops"))),
         "record 2.1.2",
         "",
         {1}},
        {"processing instruction in an enemy record",
         kLevels,
         levels(level(1) +
                level(2, sub(npc("NpcId=\"1\" Blood=\"30\" Damage=\"2\" Num=\"1\" Boss=\"0\"",
                                 "<?note x?>")))),
         "record 2.1.1 <Npc>",
         "",
         {1}},
        {"missing attribute",
         kLevels,
         levels(level(1) + level(2, sub(npc("NpcId=\"1\" Damage=\"2\" Num=\"1\" Boss=\"0\"")))),
         "record 2.1.1 <Npc>",
         "Blood",
         {1}},
        {"attribute spelled in another case",
         kLevels,
         levels(level(1) + "<Level levelId=\"2\" Name=\"L\" WaveInterval=\"20\"/>"),
         "record 2",
         "LevelId",
         {1}},
        {"attribute written twice",
         kLevels,
         levels(level(1) + "<Level LevelId=\"2\" LevelId=\"3\" Name=\"L\" WaveInterval=\"20\"/>"),
         "record 2",
         "LevelId",
         {1}},
        {"whole number that is a word",
         kLevels,
         levels(level(1) + level(2, sub(npc(),
                                        "SubLevelId=\"1\" Name=\"s\" NpcNum=\"many\" WaveNum=\"1\" "
                                        "WaveInterval=\"10\""))),
         "record 2.1 <SubLevel>",
         "NpcNum",
         {1}},
        {"whole number with a point",
         kLevels,
         levels(level(1) +
                level(2, sub(npc("NpcId=\"1\" Blood=\"30\" Damage=\"2\" Num=\"1.5\" Boss=\"0\"")))),
         "record 2.1.1",
         "Num",
         {1}},
        {"whole number written empty",
         kLevels,
         levels(level(1) +
                level(2, sub(npc("NpcId=\"1\" Blood=\"30\" Damage=\"2\" Num=\"1\" Boss=\"\"")))),
         "record 2.1.1",
         "Boss",
         {1}},
        {"whole number beyond 32 bits",
         kLevels,
         levels(level(1) + "<Level LevelId=\"2147483648\" Name=\"L\" WaveInterval=\"20\"/>"),
         "record 2",
         "LevelId",
         {1}},
        {"decimal with a comma",
         kLevels,
         levels(level(1) +
                level(2, sub(npc("NpcId=\"1\" Blood=\"0,5\" Damage=\"2\" Num=\"1\" Boss=\"0\"")))),
         "record 2.1.1",
         "Blood",
         {1}},
        {"decimal beyond a float",
         kLevels,
         levels(
             level(1) +
             level(2, sub(npc("NpcId=\"1\" Blood=\"30\" Damage=\"1e39\" Num=\"1\" Boss=\"0\"")))),
         "record 2.1.1",
         "Damage",
         {1}},
        {"decimal that is not a number",
         kLevels,
         levels(level(1) + "<Level LevelId=\"2\" Name=\"L\" WaveInterval=\"NaN\"/>"),
         "record 2",
         "WaveInterval",
         {1}},
        {"level id twice", kLevels, levels(level(1) + level(1)), "record 2", "LevelId", {1}},
        {"enemy kind twice in a sub-level",
         kLevels,
         levels(level(1) + level(2, sub(npc() + npc()))),
         "record 2.1.2",
         "NpcId",
         {1}},
        {"level of an upgrade twice",
         kGoldProps,
         kDeclaration +
             "<GoldProps><GoldProp PropId=\"11\" Name=\"a\" MaxLevel=\"1\" MaxRatio=\"2\">"
             "<PropLevel Level=\"0\" Cost=\"0\" Ratio=\"1\"/><PropLevel Level=\"0\" Cost=\"5\" "
             "Ratio=\"2\"/></GoldProp></GoldProps>",
         "record 1.2",
         "Level",
         {}},
        {"drop weight with a point",
         kNpcProps,
         kDeclaration +
             "<NpcProps><NpcProp NpcId=\"1\"><Prop PropId=\"1\" Name=\"c\" Num=\"1\" Ratio=\"3\"/>"
             "</NpcProp><NpcProp NpcId=\"2\"><Prop PropId=\"1\" Name=\"c\" Num=\"1\" "
             "Ratio=\"0.5\"/></NpcProp></NpcProps>",
         "record 2.1",
         "Ratio",
         {1}},
        {"price with a comma",
         kMoneyGolds,
         kDeclaration +
             "<MoneyGolds><MoneyGold Id=\"2\" Name=\"a\" Gold=\"1\" Money=\"6\" MoneyUnit=\"u\" "
             "GoldUnit=\"g\" USD=\"1\" Desc=\"d\"/><MoneyGold Id=\"3\" Name=\"b\" Gold=\"1\" "
             "Money=\"0,99\" MoneyUnit=\"u\" GoldUnit=\"g\" USD=\"1\" Desc=\"d\"/></MoneyGolds>",
         "record 2",
         "Money",
         {2}},
    };
    // Cases for the same table follow one another on one singleton. If a load did not drop the
    // earlier keys, level(1) would already be there and the error would name record 1 instead of
    // record 2.
    for (const BadDocument& c : cases) {
        SCOPED_TRACE(c.fault);
        UseTable(c.table.name, c.text);
        // Without this, a message logged by an earlier case could satisfy the check of the log
        // below.
        Debug::ClearHistory();
        try {
            c.table.load();
            // Reached only when the load returns. It records a failure without leaving the test,
            // so the keys are still compared and the remaining cases still run.
            ADD_FAILURE() << "the load did not fail";
        } catch (const ConfigError& error) {
            EXPECT_EQ(error.file(), std::string("Config/cn/") + c.table.name + ".xml");
            // The empty case needs its own comparison, since find("") succeeds at position 0 of
            // every string and would accept any record.
            if (c.record.empty()) {
                EXPECT_EQ(error.record(), "") << error.what();
            } else {
                // A search lets a case leave off the element's name: "record 2.1.1" is found in
                // "record 2.1.1 <Npc>".
                EXPECT_NE(error.record().find(c.record), std::string::npos) << error.what();
            }
            EXPECT_EQ(error.attribute(), c.attribute) << error.what();
            EXPECT_TRUE(Debug::Contains(error.what()));
        }
        // Stands after the catch so that the surviving keys are checked whether or not the load
        // threw.
        EXPECT_EQ(c.table.keys(), c.kept);
    }
}

// Read through attributes that have no bounds of their own: the enemy kind (a whole number)
// and an upgrade level's ratio (a decimal).
TEST_F(TableReaderDataTest, NumbersReadTheSameOnEveryMachine) {
    // Each row serves two separate loads: the whole number goes into an enemy's NpcId, the decimal
    // into an upgrade level's Ratio. The two texts need not be the same number.
    struct Number {
        const char* whole;
        const char* decimal;
        int wantWhole;
        float wantDecimal;
    };
    // Spaces around a number and a leading plus are accepted, and "007" is 7, so a leading zero
    // does not switch to octal. A decimal may lack the digits before or after its point, and
    // "-2.5e1" is -2.5 times 10, which is -25. The two long whole numbers are the ends of the
    // 32-bit range and must still load.
    const std::vector<Number> cases = {
        {"12", "0.5", 12, 0.5f},
        {" 12 ", " 1.25 ", 12, 1.25f},
        {"+3", "+3", 3, 3.0f},
        {"-2147483648", ".5", INT_MIN, 0.5f},
        {"2147483647", "5.", INT_MAX, 5.0f},
        {"007", "-2.5e1", 7, -25.0f},
        {"0", "2E-1", 0, 0.2f},
    };
    for (const Number& c : cases) {
        SCOPED_TRACE(std::string(c.whole) + " / " + c.decimal);
        UseTable("Levels",
                 levels(level(1, sub(npc(std::string("NpcId=\"") + c.whole +
                                         "\" Blood=\"30\" Damage=\"2\" Num=\"1\" Boss=\"0\"")))));
        // An ASSERT, because the lines below reach into the loaded map and make no sense after a
        // failed load.
        ASSERT_TRUE(LevelConfig::Instance().Load());
        const auto& npcs = LevelConfig::Instance().levels.at(1).subLevels.at(1).npcs;
        // Must hold before begin() is dereferenced below.
        ASSERT_EQ(npcs.size(), 1u);
        // The entry is taken by begin() and not by its expected id, so a misread id shows up as
        // two differing numbers instead of a failed lookup.
        EXPECT_EQ(npcs.begin()->second.npcId, c.wantWhole);
        UseTable("GoldProps", kDeclaration +
                                  "<GoldProps><GoldProp PropId=\"11\" Name=\"a\" MaxLevel=\"1\" "
                                  "MaxRatio=\"2\"><PropLevel Level=\"0\" Cost=\"0\" Ratio=\"" +
                                  c.decimal + "\"/></GoldProp></GoldProps>");
        ASSERT_TRUE(GoldPropConfig::Instance().Load());
        // The lookup repeats the PropId and Level written above. The comparison is exact: "2E-1"
        // has to give the very float 0.2f, not one close to it.
        EXPECT_EQ(GoldPropConfig::Instance().GetGoldPropByPropAndLevel(11, 0)->ratio,
                  c.wantDecimal);
    }
}

// Every count and number that a stage or a shop lives by has bounds; a value outside them ends
// the load with the same named error as a value that is not a number, and the values at the
// bounds load.
TEST_F(TableReaderDataTest, NumbersOutsideTheirBoundsEndTheLoad) {
    // The sound starting points for withNpc and withSub. Only one value is changed at a time, so
    // the attribute named in the error can only be the changed one.
    const std::string goodNpc = "NpcId=\"1\" Blood=\"30\" Damage=\"2\" Num=\"1\" Boss=\"0\"";
    const std::string goodSub =
        "SubLevelId=\"1\" Name=\"s\" NpcNum=\"1\" WaveNum=\"1\" WaveInterval=\"10\"";
    // Each table with one attribute set to a value; every other attribute is sound.
    auto withNpc = [&](const std::string& name, const std::string& value) {
        std::string attributes = goodNpc;
        // For "Num" the match starts at 32, the search for the closing quote starts at 32 + 3 + 2
        // = 37 and finds it at 38, so the seven characters Num="1" are replaced. The name must
        // occur in the text: otherwise at is npos and replace throws std::out_of_range.
        const size_t at = attributes.find(name + "=\"");
        const size_t end = attributes.find('"', at + name.size() + 2);
        attributes.replace(at, end + 1 - at, name + "=\"" + value + "\"");
        return levels(level(1, sub(npc(attributes))));
    };
    auto withSub = [&](const std::string& name, const std::string& value) {
        std::string attributes = goodSub;
        // The match is not tied to the start of a name, so "Num" would hit the tail of NpcNum
        // here. Pass the full attribute name.
        const size_t at = attributes.find(name + "=\"");
        const size_t end = attributes.find('"', at + name.size() + 2);
        attributes.replace(at, end + 1 - at, name + "=\"" + value + "\"");
        return levels(level(1, sub(npc(), attributes)));
    };
    // Written by hand because level() fixes the interval at 20. The sub-level inside keeps its
    // sound interval of 10, so a fault in WaveInterval comes from the level itself.
    auto levelInterval = [&](const std::string& value) {
        return levels("<Level LevelId=\"1\" Name=\"L\" WaveInterval=\"" + value + "\">" + sub() +
                      "</Level>");
    };
    // Only level 0 is listed, whatever maxLevel says: a top level of 15 loads without entries for
    // the levels in between.
    auto goldProp = [&](const std::string& maxLevel, const std::string& cost) {
        return kDeclaration + "<GoldProps><GoldProp PropId=\"11\" Name=\"a\" MaxLevel=\"" +
               maxLevel + "\" MaxRatio=\"2\"><PropLevel Level=\"0\" Cost=\"" + cost +
               "\" Ratio=\"1\"/></GoldProp></GoldProps>";
    };
    auto offer = [&](const std::string& num, const std::string& cost) {
        return kDeclaration + "<MoneyProps><MoneyProp ItemId=\"1\" PropId=\"11\" Name=\"n\" " +
               "Desc=\"d\" Num=\"" + num + "\" Ratio=\"1\" Cost=\"" + cost + "\"/></MoneyProps>";
    };
    auto pack = [&](const std::string& gold, const std::string& money) {
        return kDeclaration + "<MoneyGolds><MoneyGold Id=\"2\" Name=\"a\" Gold=\"" + gold +
               "\" Money=\"" + money +
               "\" MoneyUnit=\"u\" GoldUnit=\"g\" USD=\"1\" Desc=\"d\"/></MoneyGolds>";
    };
    // The weight is written as the attribute Ratio, which is therefore the name that a case with a
    // bad weight expects.
    auto drop = [&](const std::string& num, const std::string& weight) {
        return kDeclaration +
               "<NpcProps><NpcProp NpcId=\"1\"><Prop PropId=\"1\" Name=\"c\" Num=\"" + num +
               "\" Ratio=\"" + weight + "\"/></NpcProp></NpcProps>";
    };
    // Many enemy kinds in one sub-level, each with `num` entries.
    auto kinds = [&](int count, int num) {
        std::string inside;
        // Ids run from 1 to count, since a repeated id would end the load with a fault in NpcId
        // before the counts mattered. Ten kinds of 1000 make 10,000 entries and load; an eleventh
        // makes 11,000 and fails, although 1000 is allowed for a single kind. So the sum over the
        // sub-level is bounded as well.
        for (int id = 1; id <= count; ++id)
            inside += npc("NpcId=\"" + std::to_string(id) + "\" Blood=\"30\" Damage=\"2\" Num=\"" +
                          std::to_string(num) + "\" Boss=\"0\"");
        return levels(level(1, sub(inside)));
    };
    struct Case {
        const char* what;
        const char* table;
        std::string text;
        std::string attribute;  // empty: the table loads
    };
    // Many rows come in pairs on either side of a bound, such as 1000 and 1001 enemies a wave.
    // Values like 3e38 and 2147483647 still fit a float and an int, so it is the bound that
    // refuses them and not the reading of the number.
    const std::vector<Case> cases = {
        {"a thousand million enemies of a kind", "Levels", withNpc("Num", "1000000000"), "Num"},
        {"three kinds of the largest count", "Levels", kinds(3, 2147483647), "Num"},
        {"a negative count of a kind", "Levels", withNpc("Num", "-1"), "Num"},
        {"no entries of a kind", "Levels", withNpc("Num", "0"), ""},
        {"the most entries of a kind", "Levels", withNpc("Num", "1000"), ""},
        {"ten kinds of the most entries", "Levels", kinds(10, 1000), ""},
        {"eleven kinds of the most entries", "Levels", kinds(11, 1000), "Num"},
        {"health of zero", "Levels", withNpc("Blood", "0"), "Blood"},
        {"negative health", "Levels", withNpc("Blood", "-30"), "Blood"},
        {"health beyond reach", "Levels", withNpc("Blood", "3e38"), "Blood"},
        {"the least health", "Levels", withNpc("Blood", "1"), ""},
        {"the most health", "Levels", withNpc("Blood", "10000000"), ""},
        {"negative damage", "Levels", withNpc("Damage", "-2"), "Damage"},
        {"damage beyond reach", "Levels", withNpc("Damage", "1000001"), "Damage"},
        {"no damage", "Levels", withNpc("Damage", "0"), ""},
        {"a thousand million waves", "Levels", withSub("WaveNum", "1000000000"), "WaveNum"},
        {"no waves", "Levels", withSub("WaveNum", "0"), "WaveNum"},
        {"negative waves", "Levels", withSub("WaveNum", "-1"), "WaveNum"},
        {"the most waves", "Levels", withSub("WaveNum", "100"), ""},
        {"no enemies a wave", "Levels", withSub("NpcNum", "0"), "NpcNum"},
        {"too many enemies a wave", "Levels", withSub("NpcNum", "1001"), "NpcNum"},
        {"the most enemies a wave", "Levels", withSub("NpcNum", "1000"), ""},
        {"a negative wave interval", "Levels", withSub("WaveInterval", "-1"), "WaveInterval"},
        {"a wave interval of years", "Levels", withSub("WaveInterval", "1e9"), "WaveInterval"},
        {"the longest wave interval", "Levels", withSub("WaveInterval", "600"), ""},
        {"a level interval of years", "Levels", levelInterval("1e9"), "WaveInterval"},
        {"a negative upgrade price", "GoldProps", goldProp("1", "-5"), "Cost"},
        {"an upgrade price beyond reach", "GoldProps", goldProp("1", "100000001"), "Cost"},
        {"a negative top level", "GoldProps", goldProp("-1", "5"), "MaxLevel"},
        {"a top level beyond 15", "GoldProps", goldProp("16", "5"), "MaxLevel"},
        {"top level 15 and the dearest upgrade", "GoldProps", goldProp("15", "100000000"), ""},
        {"a pack of negative props", "MoneyProps", offer("-2", "300"), "Num"},
        {"a pack of too many props", "MoneyProps", offer("1001", "300"), "Num"},
        {"a negative prop price", "MoneyProps", offer("2", "-300"), "Cost"},
        {"the largest prop pack, free", "MoneyProps", offer("1000", "0"), ""},
        {"a pack of negative gold", "MoneyGolds", pack("-1000", "6"), "Gold"},
        {"a pack of too much gold", "MoneyGolds", pack("100000001", "6"), "Gold"},
        {"a negative pack price", "MoneyGolds", pack("1000", "-6"), "Money"},
        {"a pack price beyond reach", "MoneyGolds", pack("1000", "1000001"), "Money"},
        {"too many pick-ups in one drop", "NpcProps", drop("1000000000", "1"), "Num"},
        {"a negative drop count", "NpcProps", drop("-1", "1"), "Num"},
        {"a negative drop weight", "NpcProps", drop("1", "-3"), "Ratio"},
        {"the largest drop and weight", "NpcProps", drop("100", "1000000"), ""},
    };
    // The keys are the names given to UseTable, and a case's table must be among them: at() throws
    // std::out_of_range for any other, which the catch below does not take.
    const std::map<std::string, std::function<void()>> loaders = {
        {"Levels", [] { LevelConfig::Instance().Load(); }},
        {"GoldProps", [] { GoldPropConfig::Instance().Load(); }},
        {"MoneyProps", [] { MoneyPropConfig::Instance().Load(); }},
        {"MoneyGolds", [] { MoneyGoldConfig::Instance().Load(); }},
        {"NpcProps", [] { NpcPropConfig::Instance().Load(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseTable(c.table, c.text);
        try {
            loaders.at(c.table)();
            // Reached when the load succeeds, which is right only for a case with an empty
            // attribute.
            EXPECT_EQ(c.attribute, "") << "the load did not fail";
        } catch (const ConfigError& error) {
            // Also catches a case that should have loaded: its attribute is empty, so an error
            // that names one does not match.
            EXPECT_EQ(error.attribute(), c.attribute) << error.what();
            EXPECT_EQ(error.file(), std::string("Config/cn/") + c.table + ".xml");
            // Every text has a single outermost record, so each fault lies in record 1 or
            // somewhere beneath it, such as record 1.1.1.
            EXPECT_NE(error.record().find("record 1"), std::string::npos) << error.what();
            EXPECT_TRUE(Debug::Contains(error.what()));
        }
    }
}

TEST_F(TableReaderDataTest, EmptyRootLoadsEmptyAndEachLoadStartsAfresh) {
    ASSERT_TRUE(LevelConfig::Instance().Load());  // the fixture table
    EXPECT_EQ(LevelConfig::Instance().levels.size(), 5u);
    // A root without records, unlike the empty text that stands for a missing resource: this one
    // must load.
    UseTable("Levels", levels(""));
    EXPECT_TRUE(LevelConfig::Instance().Load());
    // The first load left five levels, so an empty map shows that the second one dropped them.
    EXPECT_TRUE(LevelConfig::Instance().levels.empty());
    // The count is held apart from the map and has to be reset along with it.
    EXPECT_EQ(LevelConfig::Instance().levelCount, 0);
    // The history is not cleared in this test, so this speaks for both loads: an empty table is
    // not worth a message.
    EXPECT_TRUE(Debug::History().empty());
}

// A packaged file far larger than any the game ships (a sparse file of 100 GB) is the named
// fault of its table, found without reading it.
TEST_F(TableReaderDataTest, AFileBeyondTheBoundIsTheTablesFault) {
    // Puts a file in place first, because resize_file changes an existing file and throws if there
    // is none.
    UseTable("Levels", levels(level(1)));
    const std::string path = Resources::Roots().front() + "/Config/cn/Levels.xml";
    // The smallest size that is too large, then 100 * 2^30 = 107,374,182,400 bytes. The braces
    // make the shift 64 bits wide or more; in a 32-bit int it would overflow.
    for (const uintmax_t size : {uintmax_t{Resources::kMaxFileBytes} + 1, uintmax_t{100} << 30}) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(path, size);
        // Both sizes lead to the same fault text, so the second check of the log would pass on the
        // first one's message if it stayed.
        Debug::ClearHistory();
        try {
            LevelConfig::Instance().Load();
            ADD_FAILURE() << "the load did not fail";
        } catch (const ConfigError& error) {
            EXPECT_EQ(error.file(), "Config/cn/Levels.xml");
            EXPECT_EQ(error.fault(),
                      "it is larger than 67,108,864 bytes, the most a packaged file may hold");
            EXPECT_TRUE(Debug::Contains(error.what()));
        }
    }
    std::filesystem::resize_file(path, Resources::kMaxFileBytes);  // at the bound it is read
    Debug::ClearHistory();
    // Whether this load succeeds is left open, as the zero bytes may be a fault of their own. Only
    // the complaint about the size must be absent.
    try {
        LevelConfig::Instance().Load();  // a table with a tail of zero bytes
    } catch (const ConfigError&) {
    }
    // Tells something only because the history was cleared after the loop, whose loads logged this
    // very text.
    EXPECT_FALSE(Debug::Contains("larger than 67,108,864 bytes, the most"));
}

// A value of the document quoted in the error is cut to a few hundred characters, with its
// length said, wherever it stands: an attribute's value, an element's name, an attribute's name.
TEST_F(TableReaderDataTest, LongValuesAreCutInTheError) {
    // 10 * 1024 * 1024 = 10,485,760 bytes. Even the case that writes it twice stays near 21
    // million, below the 67,108,864 a file may hold, so the size of the file is not the fault that
    // is met.
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a value", levels("<Level LevelId=\"" + huge + "\" Name=\"L\" WaveInterval=\"20\"/>")},
        {"an element's name", levels("<" + huge + " Name=\"L\"/>")},
        {"an attribute's name", levels("<Level " + huge + "=\"1\" " + huge + "=\"2\"/>")},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        UseTable("Levels", text);
        Debug::ClearHistory();
        try {
            LevelConfig::Instance().Load();
            ADD_FAILURE() << "the load did not fail";
        } catch (const ConfigError& error) {
            const std::string message = error.what();
            // The limit covers the whole message, not just the quoted piece. The failure output is
            // cut as well, so that a broken cut does not print megabytes.
            EXPECT_LT(message.size(), 600u) << message.substr(0, 600);
            EXPECT_NE(message.find("xxxxx..."), std::string::npos) << message.substr(0, 600);
            EXPECT_NE(message.find(" (10,485,760 bytes in all)"), std::string::npos)
                << message.substr(0, 600);
            // Exactly one entry, and an ASSERT because the next line indexes it.
            ASSERT_EQ(Debug::History().size(), 1u);
            // Equality, so the log gets the shortened text too and never the full value.
            EXPECT_EQ(Debug::History()[0].text, message);
        }
    }
}
