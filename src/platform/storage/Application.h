#pragma once
#include <string>

// What the game asks of the device: its data folder, its language, quitting, opening an
// address, the platform name and the wanted frame rate.
class Application {
  public:
    // The persistent, writable data folder (no trailing separator). By default
    // $XDG_DATA_HOME/tankgame, else ~/.local/share/tankgame; created on first use.
    static const std::string& persistentDataPath();
    // Chooses another data folder (the --data-dir option, tests); a claim on the folder used
    // before is given up.
    static void SetPersistentDataPath(const std::string& path);
    // False when the data folder could not be created or written, or when another copy of the
    // game has claimed it; the game then runs without saving. The first call claims the folder
    // if that has not been done (see ClaimDataFolder).
    static bool dataPathWritable();
    // Creates the data folder if needed and logs one clear error line when it is unusable.
    static bool CheckDataFolder();
    // Makes the data folder this run's own before anything is written to it, once: takes an
    // exclusive lock on the file ".lock" in it (flock, given up when the process ends), opens
    // the log file there (Debug::OpenFile) and then removes the temporary files that an
    // interrupted write left there (FileSystem::IsTemporaryName). When another copy of the game
    // holds the lock, or the folder cannot be written, this copy changes nothing in the folder:
    // it keeps no log file there (Debug::DropFile), runs without saving and says so once. True
    // when this run may save. The start-up calls it once the game can go on; dataPathWritable
    // calls it when nothing has.
    static bool ClaimDataFolder();

    // The device language name: "English", "Chinese", "ChineseSimplified",
    // "ChineseTraditional", another language's English name, or "Unknown".
    static std::string systemLanguage();
    // Overrides the system language name (the --lang option).
    static void SetSystemLanguage(const std::string& name);
    // The language name for a locale code such as "zh_CN.UTF-8" or "en_US".
    static std::string LanguageFromLocale(const std::string& locale);

    // Asks the frame loop to end after the current frame.
    static void Quit();
    // Ends the run because the game cannot go on (a packaged table is faulty): the frame loop
    // ends after the current frame as with Quit, and the executable then shows `reason` (in a
    // window, a message box) and exits with status 1 without saving anything.
    // A reason longer than Debug::kLineLimit is cut there.
    static void QuitWithError(const std::string& reason);
    // Ends the run for the error being handled, as QuitWithError does: call it inside a catch
    // block. The error is logged first ("the game cannot go on: there is not enough memory").
    static void QuitWithCurrentError();
    static bool isQuitting();
    // The reason given to QuitWithError in this run, or an empty string.
    static const std::string& quitError();
    // Forgets a quit and its reason (a new run; tests).
    static void ResetQuit();

    // Opens an http or https address in the desktop's browser, started with an argument
    // vector (never a shell). Anything else, the empty address included, does nothing.
    // Returns true when a browser was started.
    static bool OpenURL(const std::string& url);
    // Test hook: when set, OpenURL records the address instead of starting a program.
    static void SetOpenURLRecorder(void (*recorder)(const std::string&));

    static std::string platform();

    // The wanted frame rate; -1 means the backend's own pace (vsync).
    static int targetFrameRate;
};
