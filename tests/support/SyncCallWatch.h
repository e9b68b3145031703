#pragma once
#include <string>
#include <vector>

// The system calls that make a write last, seen where they leave the program: this test binary
// wraps fsync, fdatasync and rename (each wrapper hands its call on to the system unchanged),
// and while a watch lives it records every such call made on the main thread. A step hook can
// only say what the code announced; this sees what it did.
class SyncCallWatch {
  public:
    struct Call {
        std::string name;   // "fsync", "fdatasync" or "rename"
        std::string path;   // what was synced (through its descriptor), or what was renamed
        std::string to;     // a rename's new name
        std::string bytes;  // what a synced regular file held at the call
        int result = 0;
    };

    SyncCallWatch();
    ~SyncCallWatch();
    SyncCallWatch(const SyncCallWatch&) = delete;
    SyncCallWatch& operator=(const SyncCallWatch&) = delete;

    const std::vector<Call>& calls() const { return calls_; }

    // The calls seen, told as steps of a write that replaces `target`: "sync temporary file"
    // (a file later renamed over the target; "whole" when it then held what the target holds
    // now), "rename over target", "sync folder" (the target's folder), or the call itself for
    // anything else; a failed call is marked so.
    std::vector<std::string> Steps(const std::string& target) const;

  private:
    friend struct SyncCallRecorder;
    std::vector<Call> calls_;
};
