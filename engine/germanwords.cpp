/*
 * Classifies German function words by bit flags and maps finite forms of werden and sein to
 * English auxiliaries. A fixed open-addressing hash table is built once, on first use, from word
 * lists; it holds each word with the OR of every class it is listed under. germanclasses looks a
 * word up by its exact bytes and returns 0 for a word the table does not hold. passiveform,
 * futureform and perfectform each scan a short list of finite-to-English pairs and return an empty
 * view when the form is not listed. Table cells and pairs are string_views over string literals,
 * so no text is copied or freed.
 */
#include "engine/germanwords.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

namespace quendrel {

namespace {

// CP1252: \xE4 a-umlaut, \xF6 o-umlaut, \xFC u-umlaut, \xDF sharp s.
using List = std::initializer_list<std::string_view>;

// Works on raw bytes with no case or encoding folding, so "Bitte" and "bitte" hash to different
// cells. The unsigned 64-bit multiply wraps by design.
std::uint64_t hashof(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed; sign
        // extension would XOR set high bits into h.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Open addressing in 4,096 cells: the transfer step asks for every word of a text.
struct Table {
    // A slot of the table. Its view points at a string literal from the lists below, so the text
    // lives for the whole program and the cell keeps no copy.
    struct Cell {
        std::string_view word;  // empty: a free cell
        // The OR of the class flags from every list the word appears in. A free cell keeps 0,
        // which is what germanclasses returns for a word the table does not hold.
        std::uint32_t bits = 0;
    };
    // A power of two, so masking with size - 1 turns a hash into a cell index and wraps a probe
    // from cell 4095 back to 0.
    static constexpr std::size_t size = 4096;
    std::array<Cell, size> cells{};

    // Linear probing: starts at the hash's cell and steps forward until it meets the word or a
    // free cell. A miss returns that free cell, which add then fills. The lists hold a few hundred
    // distinct words against 4,096 cells, so a probe ends well before the table could wrap all the
    // way round.
    Cell& find(std::string_view word) {
        for (std::uint64_t i = hashof(word) & (size - 1);; i = (i + 1) & (size - 1))
            if (cells[i].word.empty() || cells[i].word == word) return cells[i];
    }
    // The non-const find only reads cells and returns a reference to one, so this overload reuses
    // it through const_cast without changing anything.
    const Cell& find(std::string_view word) const { return const_cast<Table*>(this)->find(word); }
    // ORs `bits` into each listed word's cell on top of what earlier calls gave it. For example,
    // "der" ends up with Relative and NominativeDet. A word repeated within one list, such as
    // "seit" among the prepositions, gets the same bits twice and so nothing changes.
    void add(List words, std::uint32_t bits) {
        for (std::string_view w : words) {
            Cell& c = find(w);
            // On a cell that already holds the word, this writes back an equal view, which is
            // harmless.
            c.word = w;
            c.bits |= bits;
        }
    }
};

// The lambda runs on the first call only, and the result is kept for the rest of the program. A
// function-local static is initialised once, even if several threads reach it first at the same
// time.
const Table& table() {
    static const Table words = [] {
        Table t;
        // Short names for the two form flags that the verb lists below combine with their class.
        const std::uint32_t fin = FiniteForm, inf = InfinitiveForm;
        // Every haben form here is marked finite, including "haben" itself. The next call also
        // marks "haben" as infinitive, so it carries both FiniteForm and InfinitiveForm.
        t.add({"habe", "hast", "hat", "haben", "habt", "hatte", "hattest", "hatten", "hattet",
               "h\xE4tte", "h\xE4ttest", "h\xE4tten", "h\xE4ttet"},
              AuxHaben | fin);
        t.add({"haben"}, AuxHaben | inf);
        // The same pattern for sein. "sein" also appears among the nominative determiners below,
        // so its cell ends up with AuxSein, InfinitiveForm and NominativeDet.
        t.add({"bin", "bist", "ist", "sind", "seid", "war", "warst", "waren", "wart", "w\xE4re",
               "w\xE4rst", "w\xE4ren", "w\xE4rt", "sei", "seien"},
              AuxSein | fin);
        t.add({"sein"}, AuxSein | inf);
        // "werden" is listed as finite here and as infinitive next. It also has entries in both
        // passiveform and futureform.
        t.add({"werde", "wirst", "wird", "werden", "werdet", "wurde", "wurdest", "wurden", "wurdet",
               "w\xFCrde", "w\xFCrdest", "w\xFCrden", "w\xFCrdet"},
              AuxWerden | fin);
        t.add({"werden"}, AuxWerden | inf);
        // "worden" gets no form flag, only its own class.
        t.add({"worden"}, Worden);
        // Includes plural forms that look like infinitives, such as "sollen". The infinitive list
        // below marks them again, so each of these carries both form flags.
        t.add({"kann",      "kannst",      "k\xF6nnen",  "k\xF6nnt",    "konnte",     "konntest",
               "konnten",   "konntet",     "k\xF6nnte",  "k\xF6nntest", "k\xF6nnten", "k\xF6nntet",
               "muss",      "musst",       "m\xFCssen",  "m\xFCsst",    "musste",     "musstest",
               "mussten",   "m\xFCsste",   "m\xFCssten", "mu\xDF",      "mu\xDFt",    "mu\xDFte",
               "mu\xDFten", "m\xFC\xDFte", "darf",       "darfst",      "d\xFCrfen",  "d\xFCrft",
               "durfte",    "durften",     "d\xFCrfte",  "d\xFCrften",  "soll",       "sollst",
               "sollen",    "sollt",       "sollte",     "solltest",    "sollten"},
              Modal | fin);
        // These forms alone get ModalTo on top of Modal. "wollen" additionally picks up
        // InfinitiveForm from the next call.
        t.add({"will", "willst", "wollen", "wollt", "wollte", "wolltest", "wollten",
               "m\xF6"
               "chte",
               "m\xF6"
               "chtest",
               "m\xF6"
               "chten",
               "m\xF6"
               "chtet"},
              Modal | ModalTo | fin);
        // Every word here already appears in one of the two finite modal lists above, so each ends
        // with Modal, FiniteForm and InfinitiveForm.
        t.add({"k\xF6nnen", "m\xFCssen", "d\xFCrfen", "sollen", "wollen"}, Modal | inf);

        // Overlaps several later lists. The question words are here and again under Question,
        // "als" and "bis" are also prepositions, and "da" and "damit" are also adverbs. A caller
        // reading several flags therefore sees each of those classes together.
        t.add({"weil",
               "dass",
               "da\xDF",
               "wenn",
               "ob",
               "obwohl",
               "obgleich",
               "obschon",
               "falls",
               "damit",
               "bevor",
               "nachdem",
               "w\xE4hrend",
               "seit",
               "seitdem",
               "bis",
               "indem",
               "sodass",
               "sofern",
               "soweit",
               "solange",
               "sobald",
               "als",
               "ehe",
               "da",
               "wie",
               "wo",
               "warum",
               "weshalb",
               "wieso",
               "wann",
               "was",
               "wer",
               "wen",
               "wem",
               "wohin",
               "woher",
               "womit",
               "wodurch",
               "wof\xFCr",
               "worauf",
               "worin",
               "wor\xFC"
               "ber",
               "wovon",
               "wozu",
               "wobei",
               "woran",
               "wonach",
               "inwiefern"},
              Subordinator);
        // A subset of the subordinators above, so each of these words carries Subordinator and
        // Question. All except "was" and "wer" are also listed as adverbs.
        t.add({"wann", "wo", "warum", "weshalb", "wieso", "wie", "wohin", "woher", "was", "wer"},
              Question);
        // Shares "der", "die" and "das" with the nominative determiners, and "dem" and "den" with
        // the oblique ones. The flags alone do not decide between these readings.
        t.add({"der", "die", "das", "dem", "den", "denen", "welcher", "welche", "welches",
               "welchem", "welchen"},
              Relative);
        // Only these two get RelativeOwner, on top of Relative.
        t.add({"dessen", "deren"}, Relative | RelativeOwner);

        // The capitalised "Ihr" and "Ihre" need their own entries because lookup compares bytes
        // exactly. Lowercase "ihr" also carries SubjectPronoun, and "welche" also carries
        // Relative.
        t.add({"der",    "die",   "das",    "ein",      "eine",   "kein",   "keine",
               "mein",   "meine", "dein",   "deine",    "sein",   "seine",  "ihr",
               "ihre",   "unser", "unsere", "euer",     "eure",   "Ihr",    "Ihre",
               "dieser", "diese", "dieses", "jener",    "jene",   "jenes",  "jeder",
               "jede",   "jedes", "alle",   "manche",   "einige", "viele",  "mehrere",
               "solche", "beide", "welche", "folgende", "andere", "weitere"},
              NominativeDet);
        // "einer" and "keiner" also carry StandalonePronoun. "den" and "dem" also carry Relative.
        t.add({"den",      "dem",     "des",    "einem",     "einen",   "eines",   "einer",
               "keinem",   "keinen",  "keines", "keiner",    "meinem",  "meinen",  "meines",
               "meiner",   "deinem",  "deinen", "deines",    "deiner",  "seinem",  "seinen",
               "seines",   "seiner",  "ihrem",  "ihren",     "ihres",   "ihrer",   "Ihrem",
               "Ihren",    "Ihres",   "Ihrer",  "unserem",   "unseren", "unseres", "unserer",
               "eurem",    "euren",   "eures",  "eurer",     "diesem",  "diesen",  "jenem",
               "jenen",    "jedem",   "jeden",  "allen",     "aller",   "einigen", "vielen",
               "mehreren", "solchen", "beiden", "folgenden", "anderen", "weiteren"},
              ObliqueDet);
        // "sie" and "Sie" are separate entries for the same reason as "Ihr". "es" also gets the Es
        // flag below.
        t.add({"ich", "du", "er", "sie", "es", "wir", "ihr", "Sie", "man"}, SubjectPronoun);
        t.add({"mich", "mir", "dich", "dir", "ihn", "ihm", "uns", "euch", "ihnen", "Ihnen", "sich"},
              ObjectPronoun);
        // Many of these are also determiners, such as "dieser", "alle" and "einige". Their cells
        // hold both flags.
        t.add({"dies", "das", "dieser", "diese", "dieses", "jemand", "niemand", "nichts", "alles",
               "etwas", "jeder", "keiner", "beide", "alle", "einer", "viele", "einige"},
              StandalonePronoun);

        // "als" and "seit" already have Subordinator, and "seit" appears twice here. Several of
        // these words also get Particle below.
        t.add({"an",
               "auf",
               "aus",
               "bei",
               "bis",
               "durch",
               "f\xFCr",
               "gegen",
               "hinter",
               "in",
               "mit",
               "nach",
               "neben",
               "ohne",
               "seit",
               "\xFC"
               "ber",
               "um",
               "unter",
               "von",
               "vor",
               "w\xE4hrend",
               "wegen",
               "zu",
               "zwischen",
               "trotz",
               "statt",
               "anstatt",
               "au\xDF"
               "er",
               "gem\xE4\xDF",
               "innerhalb",
               "au\xDF"
               "erhalb",
               "oberhalb",
               "unterhalb",
               "per",
               "pro",
               "ab",
               "via",
               "dank",
               "bez\xFCglich",
               "inklusive",
               "entlang",
               "als",
               "seit",
               "gegen\xFC"
               "ber",
               "mittels",
               "aufgrund",
               "anhand",
               "bzgl"},
              Preposition);
        // None of these fused forms is in the preposition list, so each carries only Contracted.
        t.add({"zum", "zur", "im", "am", "vom", "beim", "ins", "ans", "aufs", "durchs", "f\xFCrs",
               "ums",
               "\xFC"
               "bers",
               "unterm", "vorm", "hinterm"},
              Contracted);
        t.add({"und", "oder", "aber", "sondern", "denn"}, Coordinator);
        // Shares "ab", "an", "auf", "mit", "zu" and others with the prepositions, and "ein" with
        // the determiners. Such words carry Particle alongside those classes.
        t.add({"ab",
               "an",
               "auf",
               "aus",
               "bei",
               "dar",
               "durch",
               "ein",
               "fest",
               "fort",
               "frei",
               "her",
               "herab",
               "heran",
               "herauf",
               "heraus",
               "herein",
               "herum",
               "herunter",
               "hervor",
               "hin",
               "hinab",
               "hinauf",
               "hinaus",
               "hinein",
               "hinzu",
               "hoch",
               "los",
               "mit",
               "nach",
               "nieder",
               "statt",
               "teil",
               "um",
               "vor",
               "vorbei",
               "voran",
               "voraus",
               "weg",
               "weiter",
               "wieder",
               "zu",
               "zur\xFC"
               "ck",
               "zusammen",
               "fehl",
               "bereit",
               "offen",
               "\xFC"
               "berein",
               "zurecht",
               "kennen",
               "auseinander",
               "aufeinander"},
              Particle);
        // A word also in the adverb list below, such as "schon", gets both flags. Words like
        // "nicht", "gerade", "erst" and "bitte" get only MiddleAdverb among the adverb flags.
        t.add({"nicht",     "nie",         "niemals",        "auch",
               "noch",      "schon",       "bereits",        "nur",
               "immer",     "oft",         "gerade",         "erst",
               "jetzt",     "nun",         "bald",           "sofort",
               "wirklich",  "gern",        "gerne",          "dann",
               "ebenfalls", "trotzdem",    "leider",         "bitte",
               "eventuell", "vielleicht",  "wahrscheinlich", "m\xF6glicherweise",
               "zuerst",    "automatisch", "erfolgreich",    "nochmals",
               "erneut"},
              MiddleAdverb);
        // "jetzt" and three other entries repeat within this list, which changes nothing because
        // add only ORs. The question words at the end also carry Subordinator.
        t.add({"gestern",
               "heute",
               "morgen",
               "jetzt",
               "nun",
               "dann",
               "danach",
               "davor",
               "damals",
               "bald",
               "sofort",
               "immer",
               "nie",
               "niemals",
               "oft",
               "manchmal",
               "selten",
               "hier",
               "dort",
               "da",
               "oben",
               "unten",
               "au\xDF"
               "erdem",
               "deshalb",
               "daher",
               "darum",
               "deswegen",
               "trotzdem",
               "dennoch",
               "also",
               "jedoch",
               "allerdings",
               "leider",
               "hoffentlich",
               "vielleicht",
               "nat\xFC"
               "rlich",
               "zuerst",
               "zun\xE4"
               "chst",
               "schlie\xDF"
               "lich",
               "endlich",
               "bereits",
               "schon",
               "noch",
               "inzwischen",
               "mittlerweile",
               "meistens",
               "normalerweise",
               "standardm\xE4\xDF"
               "ig",
               "anschlie\xDF"
               "end",
               "au\xDF"
               "erdem",
               "zus\xE4tzlich",
               "stattdessen",
               "ebenso",
               "ebenfalls",
               "sonst",
               "vorher",
               "nachher",
               "sp\xE4ter",
               "fr\xFC"
               "her",
               "zuvor",
               "seitdem",
               "gleichzeitig",
               "au\xDF"
               "erdem",
               "dabei",
               "dadurch",
               "damit",
               "daf\xFC"
               "r",
               "dazu",
               "darauf",
               "daraus",
               "davon",
               "dar\xFC"
               "ber",
               "hierbei",
               "hiermit",
               "hierzu",
               "somit",
               "folglich",
               "insbesondere",
               "wahrscheinlich",
               "m\xF6glicherweise",
               "eventuell",
               "tats\xE4"
               "chlich",
               "wirklich",
               "gern",
               "gerne",
               "nur",
               "auch",
               "wieder",
               "erneut",
               "zudem",
               "wom\xF6glich",
               "stets",
               "neulich",
               "k\xFC"
               "rzlich",
               "jetzt",
               "heutzutage",
               "abends",
               "morgens",
               "nachts",
               "mittags",
               "wann",
               "wo",
               "warum",
               "wie",
               "weshalb",
               "wieso",
               "woher",
               "wohin"},
              Adverb);
        // "zu" also carries Preposition and Particle, so a caller tests the Zu bit for the word
        // itself.
        t.add({"zu"}, Zu);
        // All four words are also prepositions, so each ends with Preposition and InfinitiveIntro.
        t.add({"um", "ohne", "statt", "anstatt"}, InfinitiveIntro);
        t.add({"als"}, Als);
        t.add({"es"}, Es);
        // Both spellings are listed because lookup does not fold case. "bitte" also carries
        // MiddleAdverb, while "Bitte" carries only Bitte.
        t.add({"bitte", "Bitte"}, Bitte);
        t.add({"gibt", "gab"}, GibtForm);
        t.add({"mehr", "weniger", "lieber", "eher", "anders", "besser", "schlechter"}, Comparing);
        return t;
    }();
    return words;
}

// One pair of a finite German form and its English rendering, both held as views over literals.
struct Form {
    std::string_view finite, english;
};

// Scans in list order and returns the first match, or an empty view when the form is not listed.
// The returned view points at a literal, not into the temporary initializer_list, so it stays
// valid after the call.
std::string_view findform(std::initializer_list<Form> forms, std::string_view finite) {
    for (const Form& f : forms)
        if (f.finite == finite) return f.english;
    return {};
}

}  // namespace

// Returns the OR of the word's class flags, or 0 for a word not held. The match is exact, so "Der"
// at the start of a sentence gets 0 unless it is listed in that case.
std::uint32_t germanclasses(std::string_view word) {
    // An empty word or one over 16 bytes returns 0 without probing.
    if (word.empty() || word.size() > 16) return 0;
    // A word the table does not hold lands on a free cell, whose bits are 0.
    return table().find(word).bits;
}

// Maps werden forms to an English form of be. For example, "wurde" gives "was" and "werden" gives
// "are". A form not listed, such as "worden", gives an empty view.
std::string_view passiveform(std::string_view finite) {
    return findform({{"wird", "is"},
                     {"werden", "are"},
                     {"werde", "am"},
                     {"wirst", "are"},
                     {"werdet", "are"},
                     {"wurde", "was"},
                     {"wurden", "were"},
                     {"wurdest", "were"},
                     {"wurdet", "were"},
                     {"w\xFCrde", "would be"},
                     {"w\xFCrden", "would be"},
                     {"w\xFCrdest", "would be"},
                     {"w\xFCrdet", "would be"}},
                    finite);
}

// Gives a different answer than passiveform for the same word: "wird" gives "will" here but "is"
// there. The past forms such as "wurde" are absent here and give an empty view.
std::string_view futureform(std::string_view finite) {
    return findform({{"wird", "will"},
                     {"werden", "will"},
                     {"werde", "will"},
                     {"wirst", "will"},
                     {"werdet", "will"},
                     {"w\xFCrde", "would"},
                     {"w\xFCrden", "would"},
                     {"w\xFCrdest", "would"},
                     {"w\xFCrdet", "would"}},
                    finite);
}

// Maps sein forms to have, has or had. "ist" gives "has" and "war" gives "had". "sein", "seien"
// and some other subjunctive forms are not listed and give an empty view.
std::string_view perfectform(std::string_view finite) {
    return findform({{"ist", "has"},
                     {"sind", "have"},
                     {"bin", "have"},
                     {"bist", "have"},
                     {"seid", "have"},
                     {"war", "had"},
                     {"waren", "had"},
                     {"warst", "had"},
                     {"wart", "had"},
                     {"sei", "has"},
                     {"w\xE4re", "would have"},
                     {"w\xE4ren", "would have"}},
                    finite);
}

}  // namespace quendrel
