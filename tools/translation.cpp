// translate, english, spell, similar and lookup: the engine from the shell.
#include "tools/cli.h"

#include <ostream>

namespace quendrel::cli {

namespace {
int notyet(Env& env, const char* name) {
    env.err << "quendrel-cli: " << name << " is not available yet\n";
    return exitusage;
}
}  // namespace

int translate(Env& env) { return notyet(env, "translate"); }
int english(Env& env) { return notyet(env, "english"); }
int spell(Env& env) { return notyet(env, "spell"); }
int similar(Env& env) { return notyet(env, "similar"); }
int lookup(Env& env) { return notyet(env, "lookup"); }

}  // namespace quendrel::cli
