#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/UserData.h"

// Keeps the saved progress (UserData) in the file "UserData.xml" of the persistent data folder.
//
// The file is UTF-8 with a byte-order mark, the declaration <?xml version="1.0"
// encoding="utf-8"?> and the root element UserData (with the xsi and xsd namespace
// declarations), without line breaks or indentation: one element per field in field order,
// list items named after their record type, absent lists left out, floats in the shortest text
// that reads back to the same value, bools as true and false. Reading matches elements by
// name in any order, skips elements it does not know and keeps the defaults of missing ones.
//
// Start-up, once the five tables are loaded (see GameConfig):
//   GameData& game = GameData::Instance();
//   game.CreateUserData();                          // first run: 1800 gold, 2 of every prop
//   if (!game.ReadUserData()) game.RecoverUserData();
// RecoverUserData moves a file that cannot be read aside as "UserData.xml.corrupt" (or
// ".corrupt.1", ".corrupt.2", ... when an earlier one is there), logs it, and goes on with
// first-run contents. After that, WriteUserData at each moment that keeps a change.
class GameData {
  public:
    static GameData& Instance();

    // Writes the first-run file when there is no file at the path; an existing file, however
    // damaged, is left untouched. The first-run contents go into UserData::Instance(): 1800
    // gold and, for every offer of the prop offer table, 2 of its prop with the offer's ratio.
    void CreateUserData();

    // Reads the file into a new object that becomes UserData::Instance(). A missing file, one
    // that cannot be read, text that is not well-formed XML, a root not named UserData or a
    // value that is not a number of its field's kind is a read error: it is logged,
    // Instance() keeps the object it had, and the result is false. A file that cannot be read
    // (not a regular file, larger than FileSystem::kMaxStoredFileBytes, denied, an input or
    // output error, not enough memory) is not damaged: only content that is not a save is.
    // Values that the game cannot live with are brought into range against the loaded tables,
    // with a log line each: the passed pair into the level table's stages, gold and prop
    // counts to 0 or more, volumes into 0 to 1 (no number: 1), upgrade levels into 0 to the
    // upgrade table's MaxLevel. A second goldNum keeps the larger amount, and entries of one
    // prop id are merged (their counts added), each logged.
    [[nodiscard]] bool ReadUserData();

    // After ReadUserData failed at start-up, starts over with first-run contents. A damaged
    // file is moved aside (never deleted), where it went is logged, and the new contents are
    // written to a new file. A file that could not be read at all stays where it is and is
    // never written over in this run: the progress of this run is not saved. A copy of the game
    // that does not own the data folder (Application::dataPathWritable) changes nothing there.
    void RecoverUserData();

    // Writes UserData::Instance() to the file, replacing it whole through
    // FileSystem::WriteFileAtomic, so an interrupted write leaves the old file as it was.
    // Nothing is written when the data folder cannot be written or another copy of the game
    // has it, or over a file that could not be read while it is there; each of these is said
    // once elsewhere. A
    // failed write is logged once until a write succeeds again; the game goes on with the
    // progress in memory.
    void WriteUserData();

    // The file text of `data`, beginning with the byte-order mark.
    std::string SerializeObject(const UserData& data) const;
    // A new object read from file text (a leading byte-order mark is allowed), or nothing on a
    // read error, which `error` then describes.
    std::optional<UserData> DeserializeObject(const std::string& text,
                                              std::string* error = nullptr) const;

    // Text and UTF-8 bytes; neither adds or removes a byte-order mark.
    static std::vector<uint8_t> StringToUTF8ByteArray(const std::string& text);
    static std::string UTF8ByteArrayToString(const std::vector<uint8_t>& bytes);

  private:
    GameData() = default;

    enum class ReadFault { None, Missing, Damaged, Unreadable };
    ReadFault lastFault_ = ReadFault::None;  // what the last ReadUserData met
    std::string unreadablePath_;             // a file that is never written over in this run
    bool writeFailureReported_ = false;
};
