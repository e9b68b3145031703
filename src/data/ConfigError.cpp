#include "data/ConfigError.h"

#include "platform/runtime/Debug.h"

namespace {
std::string describe(const std::string& file, const std::string& record,
                     const std::string& attribute, const std::string& fault) {
    std::string text = file;
    if (!record.empty()) text += ", " + record;
    // An attribute's name comes from the document when it is written twice: cut when long.
    if (!attribute.empty()) text += ", attribute " + Debug::Quote(attribute);
    return text + ": " + fault;
}
}  // namespace

ConfigError::ConfigError(std::string file, std::string record, std::string attribute,
                         std::string fault)
    : std::runtime_error(describe(file, record, attribute, fault)),
      file_(std::move(file)),
      record_(std::move(record)),
      attribute_(std::move(attribute)),
      fault_(std::move(fault)) {}
