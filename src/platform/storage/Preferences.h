#pragma once
#include <cstdint>
#include <string>

// The key-value preference store: 32-bit integers, floats and strings under string keys.
// It lives in the file "prefs.xml" of the persistent data folder, is read on first use and
// written whole and atomically by Save (and at quit). A damaged file reads as empty and a log
// line says so; the next write keeps it beside the new one as "prefs.xml.corrupt" (only a run
// that owns the data folder writes, so it stays where it is in any other). An entry whose key
// or text is not UTF-8 is dropped at the read, with a line in the log. A file that cannot be
// read at all (not a regular file, too large, denied) reads as empty too, but stays where it is
// and is not written over in that run.
class Preferences {
  public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk when something changed since the last write.
    static void Save();

    // Forgets everything in memory so the next use reads the file again (a new data folder).
    static void Reload();
    // The file the store is kept in.
    static std::string FilePath();
};
