#pragma once
#include <functional>
#include <iosfwd>
#include <string>

class Backend;

// Drives the game from a script, one command a line ('#' starts a comment):
//   wait S                    run frames for S seconds of real time
//   frames N                  run N frames
//   click NAME                click the front-most active, enabled button named NAME (or whose
//                             path ends with NAME when it holds slashes), then run one frame
//   tap X Y                   a touch down and up at pixel X, Y from the lower-left (two frames)
//   touch down|move|up F X Y  queue one touch event for finger F (takes effect next frame)
//   key down|up KEY           queue a key event; KEY is "back" or a letter
//   press KEY                 a key down and up (two frames)
//   screenshot FILE           save the current frame as PNG
//   state                     print the state dump as one line of JSON
//   expect PATH VALUE         compare a dump field (dotted path) with VALUE as text
//   quit                      stop
// Exit codes: 0 done, 2 script error (the line number is printed; a line longer than 64 KB is
// one), 3 an expect that failed.
// The game quitting ends the script at once, with exit code 0 and the line
// "<source>:<line>: the game quit" on standard error.
class ScriptRunner {
  public:
    explicit ScriptRunner(Backend& backend);

    int Run(std::istream& script, const std::string& sourceName);

    // The UI kit fills this: clicks the button named `name`; returns false with `error` set when
    // there is no such button.
    using ClickHook = std::function<bool(const std::string& name, std::string* error)>;
    static void SetClickHook(ClickHook hook);

    // Adds the engine's own fields to the state dump: time, realTime, frame, timeScale, scene,
    // objects, music and sounds.
    static void RegisterCoreState();

  private:
    bool RunFrames(int n);
    Backend& backend_;
};
