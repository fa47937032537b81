#include "engine/enginestate.h"

#include "engine/english.h"
#include "engine/wordindex.h"

namespace quendrel {

EngineState engine;

void resetengine() {
    engine = EngineState{};
    resetenglishcache();
    resetwordindex();
}

}  // namespace quendrel
