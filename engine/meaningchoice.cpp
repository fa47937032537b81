// The meaning chooser behind the transfer step's hook (transfer.h). This build has no model of
// English to choose by, so every word keeps its entry's first meaning.
#include "engine/transfer.h"

namespace quendrel {

void choosemeanings(std::span<const MeaningCandidates> /*words*/,
                    std::span<std::size_t> /*chosen*/) {}

}  // namespace quendrel
