#include "engine/enginestate.h"

#include "engine/english.h"

namespace quendrel {

EngineState engine;

void resetengine() {
    engine = EngineState{};
    resetenglishcache();
}

}  // namespace quendrel
