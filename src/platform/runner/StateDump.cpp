/*
 * Keeps one process-wide list of named fillers and runs them in order to build a new dump each
 * time. Lookup then walks such a dump and returns a pointer into it, valid only while that dump
 * lives.
 */
#include "platform/runner/StateDump.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::string, StateDump::Filler>>& fillers() {
    static std::vector<std::pair<std::string, StateDump::Filler>> f;
    return f;
}
}  // namespace

void StateDump::Add(const std::string& name, Filler filler) {
    for (auto& [n, f] : fillers())
        if (n == name) {
            f = std::move(filler);
            return;
        }
    fillers().emplace_back(name, std::move(filler));
}

Json StateDump::Build() {
    Json dump = Json::Object();
    for (auto& [name, fill] : fillers()) fill(dump);
    return dump;
}

// For "slots.0.kind" it finds the member "slots", takes element 0, then finds "kind". A step that
// fails makes the node null and ends the walk. An empty path looks for a member with an empty
// name.
const Json* StateDump::Lookup(const Json& dump, const std::string& path) {
    const Json* node = &dump;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->kind() == Json::Kind::Array) {
            char* end = nullptr;
            const unsigned long idx = std::strtoul(part.c_str(), &end, 10);
            node = (!part.empty() && end && *end == '\0') ? node->at(idx) : nullptr;
        } else {
            node = node->find(part);
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node;
}
