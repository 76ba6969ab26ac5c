/*
 * Each Subcommand constructed here adds its own address to one list, which All() returns.
 */
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

std::vector<const Subcommand*>& Registered() {
    // Built on first use, since constructors in other files may run before this file's statics.
    static std::vector<const Subcommand*> all;
    return all;
}

}  // namespace

Subcommand::Subcommand(std::string name, std::string summary, std::function<Action(CLI::App&)> declare)
    : name(std::move(name)), summary(std::move(summary)), declare(std::move(declare)) {
    Registered().push_back(this);
}

const std::vector<const Subcommand*>& Subcommand::All() { return Registered(); }

}  // namespace wk::drive
