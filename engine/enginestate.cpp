/*
 * Holds the one global EngineState and restores it, with the caches built from the tables, to
 * start-up values.
 */
#include "engine/enginestate.h"

#include "engine/english.h"
#include "engine/languagemodel.h"
#include "engine/wordclasses.h"
#include "engine/wordindex.h"

namespace quendrel {

EngineState engine;

void resetengine() {
    engine = EngineState{};
    resetenglishcache();
    resetwordindex();
    resetwordclasses();
    resetlanguagemodel();
}

}  // namespace quendrel
