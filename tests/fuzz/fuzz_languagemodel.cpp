// Fuzz target for the language model's reader, from memory: any bytes are a model or refused, and
// every look-up in a model that was read ends, whatever its cells hold.
#include <string>
#include <vector>

#include "engine/languagemodel.h"
#include "engine/senses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<LanguageModel> model = LanguageModel::parse(bytes);
    if (!model) return 0;
    if (model->size() != size) __builtin_trap();
    // Keys from the input itself, so that the fuzzer can steer them into the tables.
    for (std::size_t i = 0; i + 8 <= size && i < 512; i += 8) {
        std::uint64_t key = 0;
        for (std::size_t k = 0; k < 8; ++k)
            key |= static_cast<std::uint64_t>(data[i + k]) << (8 * k);
        const double word = model->wordbits(key);
        if (!(word >= 0)) __builtin_trap();
        if (const std::optional<double> pair = model->pairbits(key, ~key); pair && !(*pair >= 0))
            __builtin_trap();
    }
    const std::vector<std::vector<std::string>> words = {
        {"the"}, {"mean", "my"}, {"old", "ancient"}, {}, {"friend", "lover", "mate"}};
    const std::vector<std::size_t> chosen = choosemeanings(words, *model);
    for (std::size_t i = 0; i < words.size(); ++i)
        if (chosen[i] != 0 && chosen[i] >= words[i].size()) __builtin_trap();
    return 0;
}
