#include <string>

#include "data/ConfigError.h"
#include "data/DataFixture.h"
#include "data/TableReader.h"

namespace {
// A record with `count` attributes A0="0" A1="1" ..., and `extra` written after them.
std::string wideRecord(int count, const std::string& extra = "") {
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " A" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return "<?xml version=\"1.0\"?><Rows><Row" + attributes + extra + "/></Rows>";
}

class TableReaderLookupDataTest : public DataFixture {};

// Attributes are found by name in any order, however many a record has, and a name written
// twice is found wherever it stands.
TEST_F(TableReaderLookupDataTest, AttributesAreFoundInAnyOrderAndTwiceWrittenOnesAnywhere) {
    for (int count : {1, 5, 16, 17, 40}) {
        const TableReader reader("Rows.xml", wideRecord(count));
        int seen = 0;
        reader.ForEachRecord(reader.Root(), [&](const TableReader::Record& row) {
            ++seen;
            // Last, first, then every one backwards: each by its own name.
            EXPECT_EQ(reader.Int(row, ("A" + std::to_string(count - 1)).c_str()), count - 1);
            EXPECT_EQ(reader.Int(row, "A0"), 0);
            for (int i = count - 1; i >= 0; --i)
                EXPECT_EQ(reader.Int(row, ("A" + std::to_string(i)).c_str()), i) << count;
            EXPECT_THROW(reader.Int(row, "A"), ConfigError);  // a prefix is no match
            EXPECT_THROW(reader.Int(row, ("A" + std::to_string(count)).c_str()), ConfigError);
        });
        EXPECT_EQ(seen, 1);
    }
    for (int count : {3, 16, 30}) {
        try {
            const TableReader reader("Rows.xml", wideRecord(count, " A1=\"9\""));
            reader.ForEachRecord(reader.Root(), [](const TableReader::Record&) {});
            ADD_FAILURE() << "no error for " << count;
        } catch (const ConfigError& error) {
            EXPECT_EQ(error.record(), "record 1 <Row>") << count;
            EXPECT_EQ(error.attribute(), "A1") << count;
            EXPECT_EQ(error.fault(), "the attribute is written twice");
        }
    }
}
}  // namespace
