#pragma once
#include <functional>
#include <string>

#include "platform/runner/Json.h"

// The runner's state dump: one JSON object whose fields each subsystem adds as it lands.
// Field names are a public interface (other tools read them): add fields, never rename them.
class StateDump {
  public:
    using Filler = std::function<void(Json& dump)>;
    // Adds a filler that writes one or more fields into the dump; fillers run in the order
    // they were added. Adding again under the same name replaces the earlier filler.
    static void Add(const std::string& name, Filler filler);
    static Json Build();
    // A field by dotted path ("music.playing", "slots.0.kind"), or nothing.
    static const Json* Lookup(const Json& dump, const std::string& path);
};
