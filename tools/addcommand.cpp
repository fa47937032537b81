// add: the Add box from the shell, then a save.
#include "tools/cli.h"

#include <ostream>

namespace quendrel::cli {

namespace {
int notyet(Env& env, const char* name) {
    env.err << "quendrel-cli: " << name << " is not available yet\n";
    return exitusage;
}
}  // namespace

int add(Env& env) { return notyet(env, "add"); }

}  // namespace quendrel::cli
