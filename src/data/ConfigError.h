#pragma once
#include <stdexcept>
#include <string>

// A fault in one of the packaged configuration tables. The loader that meets it stops at once
// and throws this; nothing in the game catches it, so the start-up sequence ends at that table.
// what() reads like: Config/cn/Levels.xml, record 2.1 <SubLevel>, attribute "NpcNum": "x" is
// not a whole number.
class ConfigError : public std::runtime_error {
  public:
    // `record` names the record by its position (empty for the document itself), `attribute`
    // the attribute at fault (empty when the fault is not in one attribute).
    ConfigError(std::string file, std::string record, std::string attribute, std::string fault);

    const std::string& file() const { return file_; }
    const std::string& record() const { return record_; }
    const std::string& attribute() const { return attribute_; }
    const std::string& fault() const { return fault_; }

  private:
    std::string file_;
    std::string record_;
    std::string attribute_;
    std::string fault_;
};
