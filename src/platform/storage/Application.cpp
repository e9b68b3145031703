/*
 * Finds and claims the data folder, works out the system language, records a wish to quit and
 * opens web addresses, all through static functions over state private to this file. The folder
 * goes through three stages: a path is chosen, CheckDataFolder creates and tests it, and
 * ClaimDataFolder locks it before the log is opened and leftovers are removed. Asking for the path
 * runs the first two stages, asking whether it is writable runs the third as well, and choosing
 * another path starts them again. Quitting only sets a flag and perhaps a reason, which others
 * read through isQuitting and quitError.
 */
#include "platform/storage/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <optional>

#include "platform/runtime/Debug.h"
#include "platform/storage/FileSystem.h"

extern char** environ;

int Application::targetFrameRate = -1;

namespace {
// A static inside a function is built on first use, so the path is ready even if another file's
// static initialisation asks for it.
std::string& dataPath() {
    static std::string p;
    return p;
}
// `dataChecked` and `dataClaimed` say that a stage was tried, not that it succeeded; the outcome
// of both stages is in `dataWritable`. `lockFd` stays open for as long as the lock is held and is
// -1 otherwise.
bool dataChecked = false;
bool dataWritable = true;
bool dataClaimed = false;
int lockFd = -1;
std::optional<std::string>& languageOverride() {
    static std::optional<std::string> lang;
    return lang;
}
bool quitting = false;
std::string& quitReason() {
    static std::string reason;
    return reason;
}
void (*urlRecorder)(const std::string&) = nullptr;

std::string defaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, otherwise the folder would land directly
    // under the root as "/tankgame".
    if (xdg && *xdg) return std::string(xdg) + "/tankgame";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tankgame";
    return "./tankgame-data";
}
}  // namespace

const std::string& Application::persistentDataPath() {
    if (dataPath().empty()) dataPath() = defaultDataPath();
    if (!dataChecked) CheckDataFolder();
    return dataPath();
}

void Application::SetPersistentDataPath(const std::string& path) {
    // Trailing slashes are cut, so "/a//" becomes "/a", but a lone "/" is kept. An empty path
    // brings the default back at the next use.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    dataPath() = p;
    dataChecked = false;
    dataWritable = true;
    dataClaimed = false;
    if (lockFd >= 0) ::close(lockFd);  // gives the lock up
    lockFd = -1;
}

bool Application::dataPathWritable() {
    persistentDataPath();
    if (!dataClaimed) ClaimDataFolder();
    return dataWritable;
}

bool Application::ClaimDataFolder() {
    const std::string& folder = persistentDataPath();
    if (dataClaimed) return dataWritable;
    // Set before the work, so that a failed claim is neither tried nor reported again for this
    // folder.
    dataClaimed = true;
    if (!dataWritable) {
        Debug::DropFile();  // already said: the folder cannot be written
        return false;
    }

    const std::string lockPath = folder + "/.lock";
    // Close-on-exec matters here: a program started by OpenURL would otherwise inherit the
    // descriptor and could keep the lock after the game has ended. LOCK_NB makes flock fail at
    // once with EWOULDBLOCK instead of waiting for the other copy to finish.
    lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the close below may change errno.
        const int why = errno;
        if (lockFd >= 0) ::close(lockFd);
        // Back to -1, so that SetPersistentDataPath does not later close a descriptor number that
        // has since been given to something else.
        lockFd = -1;
        dataWritable = false;
        Debug::DropFile();
        if (why == EWOULDBLOCK)
            Debug::LogError("data folder " + folder +
                            " is in use by another copy of the game; this copy runs without "
                            "saving");
        else
            Debug::LogError("data folder " + folder + " cannot be locked (" + std::strerror(why) +
                            "); the game runs without saving");
        return false;
    }

    // The folder is this run's: its log goes there from now on.
    Debug::OpenFile(folder);
    // No other copy writes here now, so a temporary file is what an interrupted write left.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        // Both tests must hold: a folder that happens to bear a temporary name is left alone.
        if (!FileSystem::IsTemporaryName(name) || !entry.is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError))
            Debug::Log("removed " + entry.path().string() + ", left by an interrupted write");
    }
    return true;
}

bool Application::CheckDataFolder() {
    if (dataPath().empty()) dataPath() = defaultDataPath();
    dataChecked = true;
    dataWritable =
        FileSystem::CreateDirectories(dataPath()) && FileSystem::IsWritableDirectory(dataPath());
    if (!dataWritable)
        Debug::LogError("data folder " + dataPath() +
                        " cannot be created or written; the game runs without saving");
    return dataWritable;
}

std::string Application::LanguageFromLocale(const std::string& locale) {
    // "C.UTF-8" passes this test but still ends as "Unknown", since its language part "C" is not
    // in the table.
    if (locale.empty() || locale == "C" || locale == "POSIX") return "Unknown";
    // "zh_CN.UTF-8@x" -> language "zh", territory "CN".
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    std::string lang = code.substr(0, code.find('_'));
    std::string territory =
        code.find('_') == std::string::npos ? "" : code.substr(code.find('_') + 1);
    // Chinese is the one language where the territory counts: "zh_HK.UTF-8" gives
    // "ChineseTraditional" and a bare "zh" gives "Chinese", while "pt_BR" and "pt_PT" both give
    // "Portuguese".
    if (lang == "zh") {
        if (territory == "CN" || territory == "SG") return "ChineseSimplified";
        if (territory == "TW" || territory == "HK") return "ChineseTraditional";
        return "Chinese";
    }
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},    {"eu", "Basque"},    {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},   {"cs", "Czech"},     {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},    {"de", "German"},    {"el", "Greek"},
        {"he", "Hebrew"},        {"hu", "Hungarian"}, {"is", "Icelandic"}, {"id", "Indonesian"},
        {"it", "Italian"},       {"ja", "Japanese"},  {"ko", "Korean"},    {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},   {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},
        {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},   {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

std::string Application::systemLanguage() {
    if (languageOverride()) return *languageOverride();
    // LANGUAGE is a colon-separated priority list; its first entry counts.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string v = value;
        // "de:en" is cut to "de". A value such as ":en" is cut to nothing, and the next variable
        // is tried. The first value that is not empty decides, even if it leads to "Unknown".
        v = v.substr(0, v.find(':'));
        if (!v.empty()) return LanguageFromLocale(v);
    }
    return "Unknown";
}

void Application::SetSystemLanguage(const std::string& name) {
    languageOverride() = name;
}

void Application::Quit() {
    quitting = true;
}
void Application::QuitWithError(const std::string& reason) {
    quitting = true;
    // The first reason wins, as later errors are often consequences of it. An empty reason gets a
    // general text, so that quitError is never empty after this call and can be told from a plain
    // Quit.
    if (quitReason().empty())
        quitReason() =
            reason.empty() ? "the game cannot go on" : Debug::Cut(reason, Debug::kLineLimit);
}

void Application::QuitWithCurrentError() {
    std::string why;
    try {
        // Throws the current exception again so that its type can be sorted out here; with no
        // exception being handled this would end the process through std::terminate. bad_alloc
        // derives from std::exception and therefore has to be caught first.
        throw;
    } catch (const std::bad_alloc&) {
        why = "there is not enough memory";
    } catch (const std::exception& error) {
        why = error.what();
    } catch (...) {
        why = "an unknown error";
    }
    const std::string reason = Debug::Cut("the game cannot go on: " + why, Debug::kLineLimit);
    Debug::LogError(reason);
    QuitWithError(reason);
}
bool Application::isQuitting() {
    return quitting;
}
const std::string& Application::quitError() {
    return quitReason();
}
void Application::ResetQuit() {
    quitting = false;
    // The reason must go too, because QuitWithError would keep the old one in the next run.
    quitReason().clear();
}

bool Application::OpenURL(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        if (!url.empty()) Debug::LogWarning("OpenURL refused a non-web address");
        return false;
    }
    // Comes after the address test, so a recorder sees just the addresses that would have been
    // opened.
    if (urlRecorder) {
        urlRecorder(url);
        return true;
    }
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // posix_spawnp searches PATH and returns an error number instead of setting errno. The cast is
    // needed because its signature takes pointers to non-const characters.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Debug::LogWarning("OpenURL: xdg-open could not be started");
        return false;
    }
    return true;
}

void Application::SetOpenURLRecorder(void (*recorder)(const std::string&)) {
    urlRecorder = recorder;
}

std::string Application::platform() {
    return "LinuxPlayer";
}
