// import-ding, build-dictionary and dump-dictionary: making and reading words.dat.
#include "tools/cli.h"

#include <ostream>

namespace quendrel::cli {

namespace {
int notyet(Env& env, const char* name) {
    env.err << "quendrel-cli: " << name << " is not available yet\n";
    return exitusage;
}
}  // namespace

int builddictionary(Env& env) { return notyet(env, "build-dictionary"); }
int importding(Env& env) { return notyet(env, "import-ding"); }
int dumpdictionary(Env& env) { return notyet(env, "dump-dictionary"); }

}  // namespace quendrel::cli
