// The engine's speed with the shipped words.dat, each figure beside a reference from the same run:
//  - translating a German text of about 2,000,000 characters through translatetext into an
//    in-memory document, against `wc -w` over the same text (a tokenising floor);
//  - one English-to-German listing over both tables, against `LC_ALL=C grep -c -i -w WORD` over
//    the TU Chemnitz list;
//  - guessing: a text of compounds that the dictionary does not hold.
// The German text is made from the dictionary's own headwords. usage: engine_bench [PROGRAM_DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "document/memorydocument.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "engine/languagemodel.h"
#include "engine/lookup.h"
#include "platform/cp1252.h"
#include "platform/memory/memoryeventpump.h"
#include "platform/memory/recordingmessages.h"
#include "settings/settings.h"

namespace {

using namespace quendrel;
using Clock = std::chrono::steady_clock;

// No window: no messages. With a step, every look at the clock finds a second gone, so that a
// Delay (the listing waits 2 ms for the window to repaint) costs one pass and no waiting.
constexpr std::uint64_t fakesecond = 1000;

// Gives TranslateButtonClick the English search word; the listing loop sets query before each
// key's runs.
class Query final : public RunControls {
  public:
    std::string query;
    std::string englishquery() const override { return query; }
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Shortest of `runs` timings in seconds, so a run slowed by other work on the machine does not
// count.
template <typename F>
double best(int runs, F f) {
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        fastest = std::min(fastest, seconds(Clock::now() - start));
    }
    return fastest;
}

// Wall time of a shell command (best of three), its output discarded.
double commandtime(const std::string& command) {
    // Timed whatever exit status the command returns.
    return best(3, [&] {
        if (std::system((command + " > /dev/null").c_str()) != 0) {
        }
    });
}

// Reads the command's whole standard output through popen in pieces of up to 256 bytes, then drops
// trailing newlines and spaces, so "  1234\n" becomes "  1234" with its leading blanks kept.
std::string commandoutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Headwords of letters only (umlauts and ß included), at least two characters.
std::vector<std::string> singlewords() {
    std::vector<std::string> words;
    // Slots run from 1 to wordcount inclusive.
    for (int slot = 1; slot <= store.wordcount; ++slot) {
        std::string german = unencrypt(store.wordtable.german(slot));
        if (german.size() < 2) continue;
        // The bytes above 127 are the single-byte CP-1252 codes of Ä Ö Ü ä ö ü ß, so the headwords
        // here are CP-1252 text, not UTF-8.
        const bool letters = std::all_of(german.begin(), german.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xC4 || c == 0xD6 ||
                   c == 0xDC || c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF;
        });
        if (letters) words.push_back(std::move(german));
    }
    return words;
}

// Sentences of 6 to 16 words, a comma now and then, a line break after a few sentences.
std::string germantext(const std::vector<std::string>& words, std::size_t size,
                       std::mt19937& random) {
    std::string text;
    text.reserve(size + 300);
    // words must not be empty: with none, size() - 1 wraps round to the largest size_t.
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> length(6, 16);
    int sentences = 0;
    // Checked only between sentences, so the text can run past size by up to one sentence.
    while (text.size() < size) {
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            std::string word = words[pick(random)];
            if (i == 0) firstupper(word);
            text += word;
            // About one gap in nine becomes a comma, and none follows a sentence's last word.
            if (i + 1 < n) text += (random() % 9 == 0) ? ", " : " ";
        }
        // After sentences 5, 10, 15 and so on, a line break follows the full stop.
        text += ++sentences % 5 == 0 ? ".\n" : ". ";
    }
    return text;
}

// Two headwords joined into one compound that the dictionary does not hold.
std::string compoundtext(const std::vector<std::string>& words, int count, std::mt19937& random) {
    std::string text;
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    // made rises only when a compound is kept, so rejected pairs just cost more draws until count
    // are found.
    for (int made = 0; made < count;) {
        std::string first = words[pick(random)];
        std::string second = words[pick(random)];
        if (first.size() < 4 || second.size() < 4) continue;
        // Lower-cases an ASCII capital at the start of the second part: "Baum" and "Katze" give
        // "Baumkatze".
        if (second[0] >= 'A' && second[0] <= 'Z') second[0] = static_cast<char>(second[0] + 32);
        const std::string compound = first + second;
        // Drops any join the dictionary holds, so each word of this text must be guessed.
        if (binposition(compound) > 0) continue;
        text += compound;
        // Ten compounds to a line.
        text += ++made % 10 == 0 ? ".\n" : " ";
    }
    return text;
}

// Counts runs of non-blank characters, taking space, tab, CR and LF as blanks: "a, b.\n c" gives
// 3.
std::size_t countwords(std::string_view text) {
    std::size_t n = 0;
    bool inword = false;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!blank && !inword) ++n;
        inword = !blank;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : QUENDREL_PROGRAM_DIR;
    const std::string list = QUENDREL_DING_LIST;
    store.programdir = dir;
    RecordingMessages messages;
    messages.onmessage = [](std::string_view text) {
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    };
    // loadwords reads from store.programdir, which is set just above.
    if (!loadwords(messages)) {
        std::fprintf(stderr, "engine_bench: no words.dat in %s (build the words_dat target)\n",
                     dir.c_str());
        return 1;
    }
    std::printf("dictionary: %d main entries, %d phrases, from %s\n", store.wordcount,
                store.phrasecount, dir.c_str());
    // The language model is read whole when a translation first needs it: its share of start-up.
    const double wordsload = best(10, [&] {
        // resetstore clears programdir too, so it is set again before every fresh load.
        resetstore();
        store.programdir = dir;
        loadwords(messages);
    });
    std::size_t modelsize = 0;
    // resetlanguagemodel drops the model, so languagemodel() reads it again on each of the 20
    // runs.
    const double modelload = best(20, [&] {
        resetlanguagemodel();
        modelsize = languagemodel().size();
    });
    std::printf(
        "language model: %zu bytes read in %.1f ms (words.dat, newwords.txt and phrases.txt: "
        "%.1f ms)\n\n",
        modelsize, modelload * 1000, wordsload * 1000);

    // Fixed seed: each run of the bench builds the same text.
    std::mt19937 random(20240611);
    const std::vector<std::string> words = singlewords();
    const std::string text = germantext(words, 2000000, random);
    const std::size_t wordcount = countwords(text);
    const auto tmp = std::filesystem::temp_directory_path() / "quendrel-engine-bench.txt";
    // wc and grep read the file as UTF-8, while translatetext gets the CP-1252 string itself.
    std::ofstream(tmp, std::ios::binary) << cp1252toutf8(text);

    MemoryDocument source, output;
    MemoryEventPump pump;
    Query controls;
    // Every translation and listing below writes into this one output document.
    const TranslationContext context{source, output, pump, controls};

    // 1. Translation.
    std::printf("Translation: %zu characters, %zu words (wc -w: %s)\n", text.size(), wordcount,
                commandoutput("wc -w < " + tmp.string()).c_str());
    struct Mode {
        const char* name;
        bool phrases, guess, englishorder, context;
    };
    // Fields in order: name, TranslatePhrases, DoGuess, EnglishOrder, ContextMeanings.
    const Mode modes[] = {{"defaults (guessing on, phrases off)", false, true, true, true},
                          {"phrases on", true, true, true, true},
                          {"guessing off", false, false, true, true},
                          {"word by word, no context", false, true, false, false},
                          {"English order, no context", false, true, true, false},
                          {"word by word, context", false, true, false, true}};
    // Timed once; every mode's ratio divides by it: 300 ms against 60 ms prints 5.0x.
    const double wc = commandtime("wc -w " + tmp.string());
    for (const Mode& mode : modes) {
        settings.TranslatePhrases = mode.phrases;
        settings.DoGuess = mode.guess;
        settings.EnglishOrder = mode.englishorder;
        settings.ContextMeanings = mode.context;
        const double t = best(3, [&] { translatetext(context, text); });
        std::printf(
            "  translatetext, %-36s %8.1f ms  %6.2f M words/s  %5.1fx the time of wc -w (%.1f "
            "ms)\n",
            mode.name, t * 1000, static_cast<double>(wordcount) / t / 1e6, t / wc, wc * 1000);
    }
    // Length left by the last mode's run only.
    std::printf("  output: %d characters\n\n", output.length());
    // Back to the defaults before the listing, then ToEnglish off for English to German.
    resetsettings();

    // 2. The English listing.
    settings.ToEnglish = false;
    std::printf("English-to-German listing over %d entries (exact match on):\n",
                store.wordcount + store.newwordcount);
    bool first = true;
    std::printf("  %-12s %10s %14s %24s %14s\n", "key", "listing", "with Delay 2", "grep -c -i -w",
                "ratio");
    for (const char* key : {"house", "dog", "to go", "the", "quarantine"}) {
        controls.query = key;
        // Only the first key gets this single run, before the repeated ones.
        if (first) {
            const double t = best(1, [&] { TranslateButtonClick(context); });
            std::printf("  first listing, which upper-cases a copy of every meaning: %.1f ms\n",
                        t * 1000);
            first = false;
        }
        // Step on for the main figure, step 0 for the runs that really wait for the Delay.
        pump.step = fakesecond;
        const double t = best(20, [&] { TranslateButtonClick(context); });
        // Lines left by the last of the 20 runs.
        const int lines = output.linecount();
        pump.step = 0;
        const double delayed = best(5, [&] { TranslateButtonClick(context); });
        // The key is quoted for the shell, so "to go" reaches grep as one pattern.
        const std::string grep = "LC_ALL=C grep -c -i -w '" + std::string(key) + "' " + list;
        const double g = commandtime(grep);
        std::printf(
            "  %-12s %7.3f ms %11.3f ms %9.1f ms (%5s lines) %8.0fx (%.0fx)   %d lines listed\n",
            key, t * 1000, delayed * 1000, g * 1000, commandoutput(grep).c_str(), g / t,
            g / delayed, lines);
    }
    // Exact match off: any entry holding the key is listed.
    settings.ExactMatch = false;
    controls.query = "house";
    pump.step = fakesecond;
    const double any = best(20, [&] { TranslateButtonClick(context); });
    pump.step = 0;
    std::printf("  any occurrence of house: %.3f ms, %d lines\n", any * 1000, output.linecount());
    std::printf(
        "  (listing: the run without waiting; with Delay 2: the same run waiting the 2 ms that "
        "the\n"
        "   listing gives the window to repaint; ratio: grep's time over the listing's, and over "
        "the\n"
        "   listing with its wait)\n\n");
    resetsettings();

    // 3. Guessing.
    const std::string compounds = compoundtext(words, 20000, random);
    const std::size_t compoundwords = countwords(compounds);
    const double guessing = best(3, [&] { translatetext(context, compounds); });
    // EnglishOrder off gives the word-by-word guessing, pieces from the left and the right, as the
    // label below says.
    settings.EnglishOrder = false;
    const double oldguessing = best(3, [&] { translatetext(context, compounds); });
    settings.EnglishOrder = true;
    // EnglishOrder back on and DoGuess off, so only guessing differs from the first figure.
    settings.DoGuess = false;
    const double noguess = best(3, [&] { translatetext(context, compounds); });
    std::printf("Guessing: %zu unknown compounds, %zu characters\n", compoundwords,
                compounds.size());
    std::printf("  with guesses    %8.1f ms  %8.0f words/s  (%.1f us a word)\n", guessing * 1000,
                static_cast<double>(compoundwords) / guessing,
                guessing / static_cast<double>(compoundwords) * 1e6);
    std::printf("  pieces from the left and the right (word by word) %8.1f ms  %8.0f words/s\n",
                oldguessing * 1000, static_cast<double>(compoundwords) / oldguessing);
    std::printf("  without guesses %8.1f ms  %8.0f words/s\n", noguess * 1000,
                static_cast<double>(compoundwords) / noguess);
    // Removes the text written for wc.
    std::filesystem::remove(tmp);
    return 0;
}
