#include "tools/dingimport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "dictionary/dictionarytext.h"
#include "platform/cp1252.h"

namespace quendrel::ding {
namespace {

// ---------------------------------------------------------------------------------------------
// Text helpers (UTF-8)

bool isspace8(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isspace8(s.front())) s.remove_prefix(1);
    while (!s.empty() && isspace8(s.back())) s.remove_suffix(1);
    return s;
}

bool startswith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool endswith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

/// Letters of either language: ASCII letters and every byte of a UTF-8 sequence.
bool isletter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool startsupper(std::string_view s) {
    if (s.empty()) return false;
    if (s[0] >= 'A' && s[0] <= 'Z') return true;
    // Ä Ö Ü
    return s.size() > 1 && s[0] == '\xC3' && (s[1] == '\x84' || s[1] == '\x96' || s[1] == '\x9C');
}

bool startslower(std::string_view s) {
    if (s.empty()) return false;
    if (s[0] >= 'a' && s[0] <= 'z') return true;
    // ä ö ü
    return s.size() > 1 && s[0] == '\xC3' && (s[1] == '\xA4' || s[1] == '\xB6' || s[1] == '\xBC');
}

std::vector<std::string_view> splitwords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string joinwords(const std::vector<std::string_view>& words) {
    std::string out;
    for (auto w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

/// Splits at a separator that stands outside every bracket.
std::vector<std::string_view> splitoutside(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '{' || c == '[' || c == '(' || c == '<')
            ++depth;
        else if ((c == '}' || c == ']' || c == ')' || c == '>') && depth > 0)
            --depth;
        else if (c == separator && depth == 0) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

/// Typographic quotes and dashes, the ellipsis and no-break blanks as ASCII.
std::string asciipunctuation(std::string_view line) {
    static const std::pair<std::string_view, std::string_view> replacements[] = {
        {"\u2018", "'"},  {"\u2019", "'"},  {"\u201A", "'"},  {"\u201B", "'"},  {"\u2032", "'"},
        {"\u2039", "'"},  {"\u203A", "'"},  {"\u201C", "\""}, {"\u201D", "\""}, {"\u201E", "\""},
        {"\u201F", "\""}, {"\u00AB", "\""}, {"\u00BB", "\""}, {"\u2010", "-"},  {"\u2011", "-"},
        {"\u2012", "-"},  {"\u2013", "-"},  {"\u2014", "-"},  {"\u2212", "-"},  {"\u2026", "..."},
        {"\u00A0", " "},  {"\u202F", " "},  {"\u00AD", ""},
    };
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (static_cast<unsigned char>(line[i]) < 0x80) {
            out += line[i++];
            continue;
        }
        bool replaced = false;
        for (const auto& [from, to] : replacements) {
            if (line.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += line[i++];
    }
    return out;
}

/// An abbreviation that the list writes between slashes after a form: "beziehungsweise /bzw./",
/// "central processing unit /CPU/".
struct Abbreviation {
    std::string text;  ///< the abbreviation ("bzw.", "CPU")
    std::string form;  ///< the text of its synonym before it, marks and all
    bool english = false;
    std::size_t line = 0;  ///< the line it stands in
};

/// Without the abbreviations that the list writes between slashes after a form, " /Abk./" and
/// " /h; ht/", which may hold blanks and semicolons of their own; each one taken out is added
/// to found.
std::string withoutabbreviations(std::string_view line,
                                 std::vector<Abbreviation>* found = nullptr) {
    std::string out;
    out.reserve(line.size());
    const std::size_t sides = line.find("::");
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '/' && (i == 0 || line[i - 1] == ' ')) {
            std::size_t close = line.find('/', i + 1);
            while (close != std::string_view::npos && close + 1 < line.size() &&
                   std::string_view(" ;|:").find(line[close + 1]) == std::string_view::npos)
                close = line.find('/', close + 1);
            const std::size_t bar = line.find_first_of("|:", i + 1);
            if (close != std::string_view::npos && close > i + 1 &&
                (bar == std::string_view::npos || close < bar)) {
                if (found) {
                    // The synonym it follows: back to the last separator outside brackets.
                    std::size_t start = out.size();
                    int depth = 0;
                    while (start > 0) {
                        const char c = out[start - 1];
                        if (c == ')' || c == ']' || c == '}' || c == '>')
                            ++depth;
                        else if ((c == '(' || c == '[' || c == '{' || c == '<') && depth > 0)
                            --depth;
                        else if (depth == 0 && (c == ';' || c == '|' || c == ':'))
                            break;
                        --start;
                    }
                    const bool english = sides != std::string_view::npos && i > sides;
                    for (auto part : splitoutside(line.substr(i + 1, close - i - 1), ';'))
                        if (!trim(part).empty())
                            found->push_back(
                                {std::string(trim(part)), out.substr(start), english, 0});
                }
                i = close + 1;
                continue;
            }
        }
        out += line[i++];
    }
    return out;
}

/// CP1252 of a UTF-8 text, or nothing when a character has no CP1252 byte.
std::optional<std::string> strictcp1252(std::string_view utf8) {
    std::string out = utf8tocp1252(utf8);
    if (out.find(foreignmark) != std::string::npos) return std::nullopt;
    for (char c : out)
        if (!isdictionarychar(static_cast<unsigned char>(c))) return std::nullopt;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Marks

/// A text with its bracketed marks taken out.
struct Marked {
    std::string text;
    std::vector<std::string> tags;  ///< {..} parts and [..] contents
    bool qualified = false;         ///< had an explanation in (..)
};

bool isgermanplaceholder(std::string_view token) {
    for (auto part : splitoutside(token, '/')) {
        if (part != "etw." && part != "jdn." && part != "jdm." && part != "jds." && part != "jd." &&
            part != "sich" && part != "etw" && part != "jmdn." && part != "jmdm.")
            return false;
    }
    return true;
}

bool isenglishplaceholder(std::string_view token) {
    for (auto part : splitoutside(token, '/')) {
        if (part != "sth." && part != "sb." && part != "sb.'s" && part != "sth.'s" &&
            part != "so." && part != "sb's")
            return false;
    }
    return true;
}

Marked takemarks(std::string_view s) {
    Marked m;
    std::string text;
    text.reserve(s.size());
    int depth = 0;
    char opener = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '{' || c == '[' || c == '(' || c == '<') {
            if (depth == 0) {
                opener = c;
                start = i + 1;
            }
            ++depth;
        } else if ((c == '}' || c == ']' || c == ')' || c == '>') && depth > 0) {
            if (--depth == 0) {
                const std::string_view inner = trim(s.substr(start, i - start));
                if (opener == '{') {
                    for (auto part : splitoutside(inner, ';'))
                        for (auto tag : splitoutside(part, ',')) m.tags.emplace_back(trim(tag));
                } else if (opener == '[') {
                    m.tags.emplace_back(inner);
                } else if (opener == '(') {
                    // An explanation after the word narrows its sense; one in front of it
                    // ("(einmaliger) Fehler") only hints at the usual context.
                    const bool after = text.find_first_not_of(' ') != std::string::npos;
                    if (after && !isgermanplaceholder(inner) && !isenglishplaceholder(inner))
                        m.qualified = true;
                }
                text += ' ';
            }
        } else if (depth == 0) {
            text += c;
        }
    }
    // Abbreviations written /Abk./ go too.
    std::vector<std::string_view> words;
    for (auto w : splitwords(text))
        if (!(w.size() >= 3 && w.front() == '/' && w.back() == '/')) words.push_back(w);
    m.text = joinwords(words);
    return m;
}

bool hastag(const std::vector<std::string>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isverbtag(std::string_view t) {
    return t == "v" || t == "vi" || t == "vt" || t == "vr";
}
bool isnountag(std::string_view t) {
    return t == "m" || t == "f" || t == "n" || t == "pl";
}

/// How far a mark narrows a sense: a field, a region or a register lowers a meaning's weight.
double tagfactor(std::string_view tag) {
    static const std::unordered_map<std::string_view, double> factors = {
        // register
        {"ugs.", 0.6},
        {"geh.", 0.7},
        {"übtr.", 0.6},
        {"veraltet", 0.2},
        {"selten", 0.3},
        {"alt", 0.2},
        {"altertümlich", 0.2},
        {"veraltend", 0.4},
        {"poet.", 0.3},
        {"pej.", 0.5},
        {"humor.", 0.4},
        {"vulg.", 0.15},
        {"slang", 0.3},
        {"Sprw.", 0.3},
        {"euphem.", 0.4},
        {"obs.", 0.2},
        {"tm", 0.3},
        {"iron.", 0.4},
        {"Jargon", 0.5},
        {"fig.", 0.6},
        // region
        {"Ös.", 0.3},
        {"Schw.", 0.3},
        {"Süddt.", 0.3},
        {"Norddt.", 0.3},
        {"Bayr.", 0.3},
        {"Mitteldt.", 0.3},
        {"Westdt.", 0.3},
        {"Mittelwestdt.", 0.3},
        {"BW", 0.3},
        {"Dt.", 0.9},
        {"Lux.", 0.3},
        {"Ostdt.", 0.3},
        {"Südtirol", 0.3},
        {"Tirol", 0.3},
        {"DDR", 0.3},
        // fields
        {"comp.", 1.3},
        {"techn.", 0.7},
        {"telco.", 0.7},
        {"adm.", 0.7},
        {"econ.", 0.6},
        {"math.", 0.6},
        {"statist.", 0.6},
        {"sci.", 0.6},
        {"soc.", 0.7},
        {"pol.", 0.6},
        {"fin.", 0.5},
        {"jur.", 0.5},
        {"electr.", 0.5},
        {"print", 0.5},
        {"phys.", 0.5},
        {"ling.", 0.5},
        {"school", 0.6},
        {"stud.", 0.6},
        {"transp.", 0.5},
        {"envir.", 0.5},
        {"psych.", 0.5},
        {"auto", 0.5},
        {"photo.", 0.5},
        {"phil.", 0.4},
        {"art", 0.5},
        {"mach.", 0.4},
        {"constr.", 0.4},
        {"aviat.", 0.4},
        {"sport", 0.4},
        {"cook.", 0.4},
        {"lit.", 0.4},
        {"mil.", 0.4},
        {"hist.", 0.4},
        {"relig.", 0.4},
        {"mus.", 0.4},
        {"naut.", 0.35},
        {"agr.", 0.35},
        {"textil.", 0.35},
        {"arch.", 0.4},
        {"min.", 0.3},
        {"geol.", 0.3},
        {"geogr.", 0.4},
        {"meteo.", 0.4},
        {"astron.", 0.35},
        {"med.", 0.35},
        {"anat.", 0.35},
        {"pharm.", 0.35},
        {"biol.", 0.35},
        {"biochem.", 0.3},
        {"chem.", 0.35},
        {"bot.", 0.25},
        {"zool.", 0.25},
        {"ornith.", 0.2},
        {"myc.", 0.25},
        {"Jägersprache", 0.3},
    };
    auto it = factors.find(tag);
    if (it != factors.end()) return it->second;
    return 0.8;
}

/// A field of knowledge ([comp.], [med.]): it applies to the whole line, whereas a region or a
/// register mark belongs to the synonym it follows.
bool isfieldtag(std::string_view tag) {
    static const std::unordered_set<std::string_view> fields = {
        "comp.",    "techn.", "telco.",  "adm.",    "econ.",   "math.",   "statist.",    "sci.",
        "soc.",     "pol.",   "fin.",    "jur.",    "electr.", "print",   "phys.",       "ling.",
        "school",   "stud.",  "transp.", "envir.",  "psych.",  "auto",    "photo.",      "phil.",
        "art",      "mach.",  "constr.", "aviat.",  "sport",   "cook.",   "lit.",        "mil.",
        "hist.",    "relig.", "mus.",    "naut.",   "agr.",    "textil.", "arch.",       "min.",
        "geol.",    "geogr.", "meteo.",  "astron.", "med.",    "anat.",   "pharm.",      "biol.",
        "biochem.", "chem.",  "bot.",    "zool.",   "ornith.", "myc.",    "Jägersprache"};
    return fields.count(tag) > 0;
}

double englishtagfactor(std::string_view tag) {
    if (tag == "archaic" || tag == "obs." || tag == "rare" || tag == "dated" || tag == "old use")
        return 0.3;
    if (tag == "slang" || tag == "vulg." || tag == "pej." || tag == "humor.") return 0.4;
    if (tag == "coll." || tag == "fig." || tag == "formal" || tag == "dialect") return 0.8;
    return 1.0;
}

// ---------------------------------------------------------------------------------------------
// The forms of one line

const std::unordered_set<std::string_view>& germanpronouns() {
    static const std::unordered_set<std::string_view> p = {"ich", "du",  "er",  "sie",
                                                           "es",  "wir", "ihr", "Sie"};
    return p;
}
const std::unordered_set<std::string_view>& englishpronouns() {
    static const std::unordered_set<std::string_view> p = {
        "I", "you", "he", "she", "it", "we", "they", "You", "He", "She", "It", "We", "They"};
    return p;
}

bool ispronoungroup(std::string_view token, const std::unordered_set<std::string_view>& pronouns) {
    for (auto part : splitoutside(token, '/'))
        if (!pronouns.count(part)) return false;
    return true;
}

/// One German form of a column, cleaned.
struct GermanForm {
    std::string text;  ///< without marks, pronoun and placeholders
    std::vector<std::string> tags;
    std::string pronoun;  ///< the pronoun group taken off the front ("er/sie"), if any
    bool qualified = false;
    bool placeholder = false;  ///< etw., jdn. or sich taken out
    bool perfect = false;      ///< a participle of a perfect tense, its auxiliary taken off
};

/// The auxiliaries of the perfect tenses as the list writes them ("er/sie hat/hatte angewandt",
/// "he/she has/had applied").
bool isauxiliarygroup(std::string_view token, bool english) {
    static const std::unordered_set<std::string_view> german = {
        "hat", "hatte", "habe", "hatten", "haben", "ist", "war", "bin", "sind", "waren"};
    static const std::unordered_set<std::string_view> englishwords = {"has", "had", "have", "is",
                                                                      "was", "are", "were"};
    for (auto part : splitoutside(token, '/'))
        if (!(english ? englishwords : german).count(part)) return false;
    return true;
}

/// Expands "kleinste/r/s" into kleinste, kleinster, kleinstes; any other slash form gives
/// nothing.
std::vector<std::string> slashforms(std::string_view word) {
    const auto parts = splitoutside(word, '/');
    if (parts.size() == 1) return {std::string(word)};
    std::vector<std::string> forms{std::string(parts[0])};
    if (parts[0].size() < 2) return {};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto p = parts[i];
        if (p.empty() || p.size() > 2) return {};
        for (char c : p)
            if (c < 'a' || c > 'z') return {};
        forms.push_back(std::string(parts[0]) + std::string(p));
    }
    return forms;
}

std::vector<GermanForm> germanforms(std::string_view alternative) {
    Marked m = takemarks(alternative);
    std::vector<std::string_view> words = splitwords(m.text);
    GermanForm base;
    base.tags = std::move(m.tags);
    base.qualified = m.qualified;
    if (!words.empty() && words.size() > 1 && ispronoungroup(words[0], germanpronouns())) {
        base.pronoun = std::string(words[0]);
        words.erase(words.begin());
        // "er/sie hat/hatte angewandt": the participle.
        if (words.size() == 2 && isauxiliarygroup(words[0], false)) {
            base.perfect = true;
            words.erase(words.begin());
        }
    }
    // The placeholders go, and with them the preposition that a verb or adjective takes with
    // its object: "auf etw. zurückgreifen" is the verb zurückgreifen.
    static const std::unordered_set<std::string_view> prepositions = {
        "an",     "auf", "aus", "bei",   "durch", "für",     "gegen", "gegenüber",
        "hinter", "in",  "mit", "nach",  "neben", "ohne",    "über",  "um",
        "unter",  "von", "vor", "wegen", "zu",    "zwischen"};
    std::vector<std::string_view> kept;
    for (auto w : words) {
        if (isgermanplaceholder(w)) {
            base.placeholder = true;
            if (!kept.empty() && prepositions.count(kept.back()) && w != "sich") kept.pop_back();
        } else {
            kept.push_back(w);
        }
    }
    // "am kleinsten": the superlative on its own.
    if (kept.size() == 2 && kept[0] == "am" && endswith(kept[1], "sten")) kept.erase(kept.begin());
    std::vector<GermanForm> forms;
    if (kept.empty()) return forms;
    if (kept.size() == 1) {
        for (auto& f : slashforms(kept[0])) {
            GermanForm g = base;
            g.text = std::move(f);
            forms.push_back(std::move(g));
        }
        return forms;
    }
    base.text = joinwords(kept);
    forms.push_back(std::move(base));
    return forms;
}

/// An English alternative, cleaned; empty when nothing useful is left.
struct EnglishText {
    std::string text;
    double factor = 1.0;
    bool pronoun = false;  ///< began with a pronoun group, now taken off
};

EnglishText englishtext(std::string_view alternative, bool stripto) {
    EnglishText e;
    Marked m = takemarks(alternative);
    for (const auto& t : m.tags) e.factor *= englishtagfactor(t);
    std::vector<std::string_view> words = splitwords(m.text);
    if (words.size() > 1 && ispronoungroup(words[0], englishpronouns())) {
        e.pronoun = true;
        words.erase(words.begin());
        if (words.size() > 1 && isauxiliarygroup(words[0], true)) words.erase(words.begin());
    }
    std::string out;
    for (auto w : words) {
        if (isenglishplaceholder(w) || w == "..." || w == "…") continue;
        // "receive/obtain/earn": the first of a slash group.
        if (w.find('/') != std::string_view::npos && w.size() > 1 && w.front() != '/' &&
            w.back() != '/')
            w = w.substr(0, w.find('/'));
        if (!out.empty()) out += ' ';
        out += w;
    }
    while (!out.empty() && (out.back() == ',' || out.back() == ';' || out.back() == ':'))
        out.pop_back();
    if (stripto && startswith(out, "to ") && out.size() > 3) out.erase(0, 3);
    e.text = std::string(trim(out));
    return e;
}

/// A single German word that can be a headword.
bool usableword(std::string_view w) {
    if (w.size() < 1 || w.find_first_of(" /.,;:!?\"()[]{}<>=+*&%$#@|\\") != std::string_view::npos)
        return false;
    // The translation cuts words at a hyphen and an apostrophe (E-Mail is E and Mail), so a
    // form holding one is never looked up.
    if (w.find_first_of("-'") != std::string_view::npos) return false;
    bool letter = false;
    for (char c : w) letter = letter || isletter(c);
    return letter;
}

/// A multi-word German form worth an entry: two to four words, no sentence.
bool usablemultiword(std::string_view f) {
    if (f.size() > 40 || f.find_first_of(".,;:!?\"/()") != std::string_view::npos) return false;
    const auto words = splitwords(f);
    return words.size() >= 2 && words.size() <= 4;
}

// ---------------------------------------------------------------------------------------------
// Collecting the senses

struct Candidate {
    std::string text;  ///< UTF-8
    std::string key;   ///< lower-case text: spellings that differ in case are one meaning
    double score = 0;
};

/// Where a headword comes from: the base form of its line and how far the form is from it.
struct Origin {
    std::string lemma;
    double weight = 0;  ///< the line's field and the form's distance from its base form
};

struct Head {
    std::vector<Candidate> candidates;
    std::vector<Origin> origins;
    double englishvalue = 0;  ///< an English word of the list's English text, passed through
    bool stated = false;
    bool derived = false;
};

/// How a derived form's English follows from its source's.
enum class EnglishChange {
    none,
    plural,
    capitals,
    lowercase,  ///< an acronym's English that is the acronym itself (cpu : cpu, CPU : CPU)
    able,       ///< a verb's English as an adjective in -able (installierbar : installable)
    third,      ///< a verb's English in the third person (hinzufügt : adds)
    negated,    ///< a participle's English with un- (unübersetzt : untranslated)
};

/// A form derived from another one: it takes that form's meanings, with a prefix ("to ").
struct Derivation {
    std::string form;
    std::string source;
    std::string prefix;
    double weight = 0.5;  ///< how far the derived form is from its source
    EnglishChange change = EnglishChange::none;
    bool onlynew = false;  ///< a form that the list states keeps only its own meanings
};

class Collector {
  public:
    std::unordered_map<std::string, int> germancount;   // token -> occurrences in German text
    std::unordered_map<std::string, int> englishcount;  // lower-case token -> occurrences
    std::unordered_map<std::string, Head> heads;
    std::vector<std::string> headorder;  // first-seen order, for determinism of ties
    std::vector<Derivation> derivations;
    /// The third person and the past of each verb whose line gives them (fügt, fügte).
    std::unordered_map<std::string, std::pair<std::string, std::string>> conjugated;
    /// The separable verbs: infinitive, prefix and participle (hinzufügen, hinzu, hinzugefügt).
    std::vector<std::array<std::string, 3>> separables;
    /// The verbs whose line gives no third person, with their participle (vertragen).
    std::vector<std::array<std::string, 2>> unconjugated;
    std::map<std::string, bool>
        englishwords;  // single English words of the first column -> used for a noun

    int gcount(const std::string& w) const {
        auto it = germancount.find(w);
        return it == germancount.end() ? 0 : it->second;
    }

    Head& head(const std::string& form) {
        auto [it, inserted] = heads.try_emplace(form);
        if (inserted) headorder.push_back(form);
        return it->second;
    }

    void add(const std::string& form, const std::string& english, double weight,
             const Origin& origin) {
        Head& h = head(form);
        h.stated = true;
        addorigin(h, origin);
        addcandidate(h, english, weight);
    }

    static void addorigin(Head& h, const Origin& origin) {
        for (auto& o : h.origins) {
            if (o.lemma == origin.lemma) {
                o.weight = std::max(o.weight, origin.weight);
                return;
            }
        }
        h.origins.push_back(origin);
    }

    static void addcandidate(Head& h, const std::string& english, double weight) {
        const std::string key = lower(english);
        for (auto& c : h.candidates) {
            if (c.key == key) {
                c.score += weight;
                // Prefer the lower-case spelling of a common word.
                if (!english.empty() && english[0] >= 'a' && english[0] <= 'z' &&
                    c.text[0] >= 'A' && c.text[0] <= 'Z')
                    c.text = english;
                return;
            }
        }
        h.candidates.push_back({english, key, weight});
    }
};

void countwords(std::string_view text, std::unordered_map<std::string, int>& counts,
                bool lowercase) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isletter(text[i])) ++i;
        std::size_t j = i;
        while (j < text.size() && isletter(text[j])) ++j;
        if (j > i) {
            if (lowercase)
                ++counts[lower(text.substr(i, j - i))];
            else
                ++counts[std::string(text.substr(i, j - i))];
        }
        i = j;
    }
}

struct Line {
    std::vector<std::string_view> german;   // columns
    std::vector<std::string_view> english;  // columns
};

std::optional<Line> splitline(std::string_view line) {
    const std::size_t sep = line.find("::");
    if (line.empty() || line[0] == '#' || sep == std::string_view::npos) return std::nullopt;
    Line l;
    l.german = splitoutside(line.substr(0, sep), '|');
    l.english = splitoutside(line.substr(sep + 2), '|');
    return l;
}

// ---------------------------------------------------------------------------------------------
// Derived forms

const std::vector<std::string_view>& separableprefixes() {
    static const std::vector<std::string_view> p = {
        "zusammen", "zurück", "zurecht", "herunter", "hinunter", "heraus", "hinaus",   "herein",
        "hinein",   "herauf", "hinauf",  "herüber",  "hinüber",  "herum",  "hervor",   "heran",
        "hinzu",    "herbei", "vorbei",  "voraus",   "voran",    "vorher", "entgegen", "gegenüber",
        "weiter",   "wieder", "nieder",  "fest",     "fort",     "frei",   "hoch",     "los",
        "mit",      "nach",   "vor",     "weg",      "zu",       "ab",     "an",       "auf",
        "aus",      "bei",    "dar",     "ein",      "her",      "hin",    "um",       "durch",
        "über",     "unter",  "teil",    "statt",    "bereit",   "offen",  "kennen",   "heim",
        "empor",    "dabei",  "dazu",    "davon",    "hintan",   "übrig"};
    return p;
}

bool isseparableprefix(std::string_view p) {
    const auto& prefixes = separableprefixes();
    return std::find(prefixes.begin(), prefixes.end(), p) != prefixes.end();
}

/// The "zu" infinitive of a separable verb ("anzeigen", "angezeigt" -> "anzuzeigen").
std::string zuinfinitive(const std::string& infinitive, const std::string& participle) {
    // A verb whose core has a prefix that never separates, or ends in -ieren, takes no ge- in
    // its participle (umbenennen, umbenannt; umformatieren, umformatiert): the prefix in front of
    // the core's own beginning shows it.
    static const std::string_view inseparable[] = {"be", "ver", "ent", "emp", "er", "zer", "miss"};
    for (auto p : separableprefixes()) {
        if (infinitive.size() <= p.size() + 2 || !startswith(infinitive, p)) continue;
        const std::string core = infinitive.substr(p.size());
        if (startswith(core, "ge")) continue;
        bool nogeparticiple = endswith(core, "ieren");
        for (auto q : inseparable) nogeparticiple = nogeparticiple || startswith(core, q);
        const std::string front =
            std::string(p) + (nogeparticiple ? core.substr(0, 2) : std::string("ge"));
        if (startswith(participle, front)) return std::string(p) + "zu" + core;
    }
    return {};
}

/// The base that adjective endings go on: "dunkel" -> "dunkl", "teuer" -> "teur".
std::string adjectivebase(const std::string& a) {
    if (endswith(a, "el") && a.size() > 4) return a.substr(0, a.size() - 2) + "l";
    if ((endswith(a, "euer") || endswith(a, "auer")) && a.size() > 4)
        return a.substr(0, a.size() - 2) + "r";
    return a;
}

/// The inflected forms an adjective or participle needs as headwords, with how common each is:
/// the look-up finds the forms in -en and -es through the form in -e, which makes that one as
/// common as the adjective itself.
std::vector<std::pair<std::string, double>> adjectiveforms(const std::string& a) {
    if (a.size() < 3 || endswith(a, "a") || endswith(a, "o") || endswith(a, "i")) return {};
    if (endswith(a, "e")) return {{a + "r", 0.5}, {a + "m", 0.25}};
    const std::string b = adjectivebase(a);
    return {{b + "e", 1.0}, {b + "er", 0.5}, {b + "em", 0.25}};
}

bool lowerword(const std::string& w) {
    return usableword(w) && startslower(w);
}

/// A German word and an English one that look alike (Status and status, Zertifikat and
/// certificate) usually mean the same: of the English that a line gives for several German
/// synonyms, the look-alike is the one that belongs to this synonym.
double cognatefactor(std::string_view german, std::string_view english) {
    if (german.size() < 4 || english.find(' ') != std::string_view::npos) return 1.0;
    std::string a;
    for (std::size_t i = 0; i < german.size(); ++i) {
        const auto c = static_cast<unsigned char>(german[i]);
        if (c == 0xC3 && i + 1 < german.size()) {  // umlauts and ß as their base letters
            const auto d = static_cast<unsigned char>(german[++i]);
            a += d == 0xA4 || d == 0x84   ? 'a'
                 : d == 0xB6 || d == 0x96 ? 'o'
                 : d == 0xBC || d == 0x9C ? 'u'
                                          : 's';
        } else {
            a += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a'
                                   : c == 'z'           ? 'c'
                                   : c == 'k'           ? 'c'
                                                        : c);
        }
    }
    std::string b;
    for (char c : english)
        b += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
             : c == 'k'           ? 'c'
             : c == 'z'           ? 'c'
                                  : c;
    if (b.size() < 3 || a.size() > 2 * b.size() || b.size() > 2 * a.size()) return 1.0;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    const double similarity = 1.0 - static_cast<double>(row[b.size()]) /
                                        static_cast<double>(std::max(a.size(), b.size()));
    return similarity > 0.5 ? 1.0 + 6.0 * (similarity - 0.5) : 1.0;
}

/// A plain English word: lower-case ASCII letters only.
bool isenglishword(std::string_view w) {
    if (w.size() < 3) return false;
    for (char c : w)
        if (c < 'a' || c > 'z') return false;
    return true;
}

/// Whether a form of a later column is an inflected form of its line's base form (a plural, a
/// participle, a conjugated form), not an example or a compound of its own.
bool isinflection(const GermanForm& g, const std::string& base, bool verbline, bool adjectiveline,
                  std::size_t column) {
    if (!usableword(base)) return false;
    if (verbline && !usableword(g.text)) {
        // A separable verb's form with its prefix after it (fügt hinzu).
        const auto words = splitwords(g.text);
        return words.size() == 2 && isseparableprefix(words[1]) && startswith(base, words[1]);
    }
    if (!usableword(g.text)) return false;
    if (hastag(g.tags, "pl") || !g.pronoun.empty()) return true;
    if (verbline) return startslower(g.text);
    if (adjectiveline) return column <= 2 && startslower(g.text);
    // Otherwise only a form that keeps the base's beginning (Haus, Hauses), not a compound.
    const std::size_t keep = std::min<std::size_t>(base.size(), 4);
    return g.text.size() <= base.size() + 4 && g.text.compare(0, keep, base, 0, keep) == 0;
}

/// An acronym: three to eight capitals and digits, beginning with a capital (CPU, MP3).
bool isacronym(std::string_view w) {
    if (w.size() < 3 || w.size() > 8 || w[0] < 'A' || w[0] > 'Z') return false;
    for (char c : w)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

/// A word with its first letter in lower case (ASCII letters and Ä, Ö, Ü).
std::string lowerfirst(std::string_view w) {
    std::string out(w);
    if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z')
        out[0] = static_cast<char>(out[0] - 'A' + 'a');
    else if (out.size() > 1 && out[0] == '\xC3' &&
             (out[1] == '\x84' || out[1] == '\x96' || out[1] == '\x9C'))
        out[1] = static_cast<char>(out[1] + 0x20);
    return out;
}

/// A word with its first letter in upper case (ASCII letters and ä, ö, ü).
std::string upperfirst(std::string_view w) {
    std::string out(w);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    else if (out.size() > 1 && out[0] == '\xC3' &&
             (out[1] == '\xA4' || out[1] == '\xB6' || out[1] == '\xBC'))
        out[1] = static_cast<char>(out[1] - 0x20);
    return out;
}

/// A word in capitals as German writes them (ß as SS): the look-up cannot reach the capitals of
/// a word with an umlaut (SCHLÜSSEL), since its case rules change only ASCII letters.
std::string capitals(std::string_view w) {
    std::string out;
    out.reserve(w.size() + 1);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == '\xC3' && i + 1 < w.size()) {
            const char d = w[++i];
            if (d == '\x9F') {
                out += "SS";
            } else {
                out += c;
                out += d == '\xA4' || d == '\xB6' || d == '\xBC' ? static_cast<char>(d - 0x20) : d;
            }
        } else {
            out += c;
        }
    }
    return out;
}

/// The plural of a feminine noun whose ending always forms it the same way (Übersetzung,
/// Möglichkeit, Funktion, Qualität, Datei, Benutzerin), and of the nouns in -nis; empty for
/// any other noun.
std::string regularplural(const std::string& noun, const std::vector<std::string>& tags) {
    const bool feminine = hastag(tags, "f") && !hastag(tags, "pl");
    if (noun.size() < 5) return {};
    if (endswith(noun, "nis") && (feminine || hastag(tags, "n"))) return noun + "se";
    if (!feminine) return {};
    static const std::string_view endings[] = {"ung", "heit",       "keit", "schaft",
                                               "ion", "t\xC3\xA4t", "erin", "ei",
                                               "ik",  "ur",         "enz",  "anz"};
    for (auto e : endings) {
        if (!endswith(noun, e)) continue;
        if (e == "erin") return noun + "nen";
        return noun + "en";
    }
    return {};
}

/// The English plural of a meaning: of its last word (file, files; entry, entries; class,
/// classes). A meaning of more than three words stays as it is.
std::string englishplural(const std::string& meaning) {
    if (meaning.empty() || std::count(meaning.begin(), meaning.end(), ' ') > 2) return meaning;
    const char last = meaning.back();
    if (last < 'a' || last > 'z') return meaning;
    const char before = meaning.size() > 1 ? meaning[meaning.size() - 2] : ' ';
    if (last == 'y' && std::string_view("aeiou").find(before) == std::string_view::npos)
        return meaning.substr(0, meaning.size() - 1) + "ies";
    if (last == 's' || last == 'x' || last == 'z' || endswith(meaning, "ch") ||
        endswith(meaning, "sh"))
        return meaning + "es";
    return meaning + "s";
}

/// A verb's English as an adjective in -able (install, installable; use, usable; change,
/// changeable); empty for an English of more than one word.
std::string englishable(const std::string& verb) {
    if (verb.size() < 3) return {};
    for (char c : verb)
        if (c < 'a' || c > 'z') return {};
    if (endswith(verb, "ee") || endswith(verb, "ce") || endswith(verb, "ge")) return verb + "able";
    if (endswith(verb, "e")) return verb.substr(0, verb.size() - 1) + "able";
    return verb + "able";
}

/// A verb's English in the third person singular (add, adds; check out, checks out; copy,
/// copies; push, pushes).
std::string englishthird(const std::string& verb) {
    const std::size_t blank = verb.find(' ');
    std::string head = verb.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : verb.substr(blank);
    if (head.empty() || head.back() < 'a' || head.back() > 'z') return {};
    const char before = head.size() > 1 ? head[head.size() - 2] : ' ';
    if (head.back() == 'y' && std::string_view("aeiou").find(before) == std::string_view::npos)
        head = head.substr(0, head.size() - 1) + "ies";
    else if (endswith(head, "s") || endswith(head, "x") || endswith(head, "z") ||
             endswith(head, "ch") || endswith(head, "sh"))
        head += "es";
    else
        head += "s";
    return head + rest;
}

/// A participle's English with un- (saved, unsaved); empty for any other English.
std::string englishnegated(const std::string& participle) {
    if (participle.size() < 4 || participle.find(' ') != std::string::npos) return {};
    if (!endswith(participle, "ed") && !endswith(participle, "en") && !endswith(participle, "wn"))
        return {};
    return "un" + participle;
}

/// How the base forms of the list make compounds of each other.
struct Compounding {
    /// How many of the base forms hold a lemma as a part of a compound: as its head (Datei in
    /// Eingabedatei) or as its first part, with or without a linking s, es, n, en or e
    /// (Sicherheit in Sicherheitslücke), a verb by its stem (suchen in Suchfeld). A word that
    /// many compounds are made from is a common word.
    std::unordered_map<std::string, int> parts;
    /// The base forms that are compounds of two lemmas, which the guesses can read from their
    /// parts and which are each less common than their parts.
    std::unordered_set<std::string> compounds;
};

Compounding compoundparts(const std::vector<std::string>& bases,
                          const std::unordered_set<std::string>& lemmas) {
    std::unordered_map<std::string, std::vector<const std::string*>> byheadspelling;
    for (const auto& l : lemmas)
        if (l.size() >= 3) byheadspelling[lowerfirst(l)].push_back(&l);
    Compounding result;
    std::vector<const std::string*> counted;
    auto count = [&](const std::string* lemma) {
        if (std::find(counted.begin(), counted.end(), lemma) != counted.end()) return;
        counted.push_back(lemma);
        ++result.parts[*lemma];
    };
    std::string candidate;
    for (const auto& w : bases) {
        counted.clear();
        // Split points at character boundaries, with at least three bytes on either side.
        for (std::size_t i = 3; i + 3 <= w.size(); ++i) {
            if ((static_cast<unsigned char>(w[i]) & 0xC0) == 0x80) continue;
            auto heads = byheadspelling.find(lowerfirst(std::string_view(w).substr(i)));
            if (heads != byheadspelling.end())
                for (const std::string* l : heads->second) count(l);
            const std::string_view first = std::string_view(w).substr(0, i);
            bool modifier = false;
            for (std::string_view link : {"", "s", "es", "n", "en", "e"}) {
                if (!endswith(first, link) || first.size() < link.size() + 2) continue;
                candidate.assign(first.substr(0, first.size() - link.size()));
                if (auto it = lemmas.find(candidate); it != lemmas.end()) {
                    count(&*it);
                    modifier = true;
                }
                const std::string stem = lowerfirst(candidate);
                for (std::string_view ending : {"en", "n"}) {
                    if (auto it = lemmas.find(stem + std::string(ending)); it != lemmas.end()) {
                        count(&*it);
                        modifier = true;
                    }
                }
            }
            if (modifier && heads != byheadspelling.end()) result.compounds.insert(w);
        }
    }
    return result;
}

/// How many English words pass through as themselves (see below), the most common first.
constexpr std::size_t englishpassthrough = 20000;
/// The shortest English word that passes through.
constexpr std::size_t englishminimum = 3;
/// How often an English word that translates no German word on its own must occur in the
/// list's English text to pass through.
constexpr int englishcommon = 10;

}  // namespace

std::vector<wordrectype> importding(std::string_view listtext, ImportReport& report) {
    // Pass 1: the lines, and how often each word occurs in either language.
    std::vector<std::string> lines;
    std::vector<Abbreviation> abbreviations;
    {
        std::size_t pos = 0;
        while (pos < listtext.size()) {
            std::size_t end = listtext.find('\n', pos);
            if (end == std::string_view::npos) end = listtext.size();
            std::string_view raw = listtext.substr(pos, end - pos);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            pos = end + 1;
            if (raw.empty() || raw[0] == '#' || raw.find("::") == std::string_view::npos) continue;
            const std::size_t first = abbreviations.size();
            lines.push_back(withoutabbreviations(asciipunctuation(raw), &abbreviations));
            for (std::size_t k = first; k < abbreviations.size(); ++k)
                abbreviations[k].line = lines.size() - 1;
        }
    }
    report.lines = lines.size();
    Collector col;
    col.germancount.reserve(1 << 20);
    col.englishcount.reserve(1 << 18);
    col.heads.reserve(1 << 20);
    for (const auto& line : lines) {
        const std::size_t sep = line.find("::");
        countwords(std::string_view(line).substr(0, sep), col.germancount, false);
        countwords(std::string_view(line).substr(sep + 2), col.englishcount, true);
    }

    // Pass 2: every German form with the English of its column.
    std::vector<double> lineprios(lines.size(), 1.0);
    std::vector<bool> computinglines(lines.size(), false);
    // The acronyms of computing (CPU, URL): the only ones that the look-up is let reach in
    // lower case, since short lower-case entries lend odd pieces to the guesses of compounds.
    std::unordered_set<std::string> computingacronyms;
    for (std::size_t lineindex = 0; lineindex < lines.size(); ++lineindex) {
        const std::string& text = lines[lineindex];
        auto split = splitline(text);
        if (!split) continue;
        const Line& line = *split;
        const std::size_t columns = std::min(line.german.size(), line.english.size());

        // Marks of the first column apply to the whole line: the field, the part of speech.
        const Marked head = takemarks(line.german[0]);
        double linefactor = 1.0;
        bool verbline = false, adjectiveline = false;
        for (const auto& t : head.tags) {
            if (isverbtag(t))
                verbline = true;
            else if (t == "adj")
                adjectiveline = true;
            else if (isfieldtag(t))
                linefactor *= tagfactor(t);
        }
        linefactor = std::max(linefactor, 0.05);
        // The same marks order the entries when there are more than words.dat holds; a
        // computing term comes before a general one, a bird's name after it.
        const double lineprio = std::sqrt(linefactor) * (hastag(head.tags, "comp.") ? 1.6 : 1.0);
        lineprios[lineindex] = lineprio;
        computinglines[lineindex] = hastag(head.tags, "comp.");
        // A line with many columns of forms and examples describes a main sense of its word.
        linefactor *=
            1.0 + 0.15 * static_cast<double>(std::min<std::size_t>(line.german.size() - 1, 10));

        std::vector<std::vector<GermanForm>> forms(columns);  // per column, per synonym (flattened)
        std::vector<std::vector<std::size_t>> synonymof(columns);
        for (std::size_t c = 0; c < columns; ++c) {
            const auto alternatives = splitoutside(line.german[c], ';');
            for (std::size_t k = 0; k < alternatives.size(); ++k)
                for (auto& f : germanforms(alternatives[k])) {
                    forms[c].push_back(std::move(f));
                    synonymof[c].push_back(k);
                }
        }
        // The base form of a synonym: its form in the first column.
        auto baseform = [&](std::size_t synonym) -> const std::string& {
            static const std::string none;
            if (columns == 0) return none;
            for (std::size_t i = 0; i < forms[0].size(); ++i)
                if (synonymof[0][i] == synonym) return forms[0][i].text;
            return forms[0].empty() ? none : forms[0][0].text;
        };

        for (std::size_t c = 0; c < columns; ++c) {
            const auto englishalternatives = splitoutside(line.english[c], ';');
            for (std::size_t i = 0; i < forms[c].size(); ++i) {
                const GermanForm& g = forms[c][i];
                const bool single = usableword(g.text);
                if (!single && !usablemultiword(g.text)) continue;
                bool verbform = hastag(g.tags, "v") || hastag(g.tags, "vt") ||
                                hastag(g.tags, "vi") || hastag(g.tags, "vr") ||
                                (verbline && c == 0);
                if (!verbform && startslower(g.text) &&
                    (endswith(g.text, "en") || endswith(g.text, "ern") ||
                     endswith(g.text, "eln")) &&
                    verbline)
                    verbform = true;
                // Marks of the form itself: its region and register, and its field when it
                // stands in a later column (the first column's fields are the line's).
                double ownfactor = 1.0;
                for (const auto& t : g.tags)
                    if (!isverbtag(t) && !isnountag(t) && t != "adj" && t != "adv" && t[0] != '+' &&
                        (c > 0 || !isfieldtag(t)))
                        ownfactor *= tagfactor(t);
                double weight =
                    linefactor * ownfactor / (1.0 + 0.25 * static_cast<double>(synonymof[c][i]));
                // An inflected form: where the same spelling is also a base form, that reading
                // comes first (Fehler is "error" before it is "errors").
                if (c > 0) weight *= hastag(g.tags, "pl") ? 0.4 : 0.7;
                if (g.qualified) weight *= 0.7;
                if (g.placeholder) weight *= 0.8;
                if (c > 0 && !single) weight *= 0.5;
                double prio = lineprio * ownfactor;
                if (c > 0 && hastag(g.tags, "comp.")) prio *= 2.0;
                Origin origin{g.text, prio};
                if (c > 0) {
                    const std::string& base = baseform(synonymof[c][i]);
                    if (!base.empty() && isinflection(g, base, verbline, adjectiveline, c)) {
                        origin.lemma = base;
                        origin.weight *= 0.8;
                    }
                }

                std::size_t position = 0;
                for (auto alt : englishalternatives) {
                    EnglishText e = englishtext(alt, verbform);
                    if (e.text.empty()) continue;
                    // A conjugated form keeps only the English of the same person.
                    if (!g.pronoun.empty() && !e.pronoun) continue;
                    if (g.pronoun.empty() && e.pronoun && single) continue;
                    const double w = weight * e.factor * cognatefactor(g.text, e.text) /
                                     (1.0 + 0.35 * static_cast<double>(position));
                    ++position;
                    col.add(g.text, e.text, w, origin);
                    if (c == 0 && computinglines[lineindex] && isacronym(g.text))
                        computingacronyms.insert(g.text);
                    if (single && c == 0 && isenglishword(e.text))
                        col.englishwords.try_emplace(e.text, false).first->second |=
                            startsupper(g.text) &&
                            (hastag(g.tags, "m") || hastag(g.tags, "f") || hastag(g.tags, "n"));
                }
            }
        }

        // Derived forms.
        auto derive = [&](const std::string& form, const std::string& source,
                          const std::string& prefix = {}, double weight = 0.5,
                          EnglishChange change = EnglishChange::none, bool onlynew = false) {
            if (form.empty() || form == source || !usableword(form)) return;
            col.derivations.push_back({form, source, prefix, weight, change, onlynew});
        };
        auto singles = [&](std::size_t c) {
            std::vector<std::string> out;
            if (c >= columns) return out;
            for (std::size_t i = 0; i < forms[c].size(); ++i)
                out.push_back(usableword(forms[c][i].text) ? forms[c][i].text : std::string());
            return out;
        };
        if (verbline && columns >= 3) {
            const bool transitive = hastag(head.tags, "vt");
            const auto infinitives = singles(0);
            const auto present = singles(1);
            const auto participles = singles(2);
            bool presentok = !present.empty();
            for (const auto& p : present)
                presentok = presentok && (p.empty() || endswith(p, "end"));
            // The third person and the past: marked by their pronouns, or in columns 4 and 5.
            std::vector<std::string> third, past;
            bool seenpast = false;
            for (std::size_t c = 3; c < columns; ++c) {
                if (forms[c].empty() || forms[c][0].perfect) continue;
                const std::string& pron = forms[c][0].pronoun;
                const bool withich = pron.find("ich") != std::string::npos;
                if (pron == "er/sie" || pron == "er/sie/es") {
                    if (third.empty()) third = singles(c);
                } else if (withich && (pron.find("er") != std::string::npos)) {
                    if (!seenpast) past = singles(c);
                    seenpast = true;
                } else if (pron.empty() && c == 3) {
                    bool ok = true;
                    for (const auto& f : singles(c)) ok = ok && (f.empty() || endswith(f, "t"));
                    if (ok) third = singles(c);
                } else if (pron.empty() && c == 4 && !third.empty() && !seenpast) {
                    bool ok = true;
                    for (const auto& f : singles(c)) ok = ok && (f.empty() || endswith(f, "te"));
                    if (ok) past = singles(c);
                    seenpast = true;
                }
            }
            for (std::size_t k = 0; k < infinitives.size(); ++k) {
                const std::string& inf = infinitives[k];
                if (!lowerword(inf)) continue;
                // The k-th synonym of a later column belongs to the k-th of the first.
                if (k < third.size() && lowerword(third[k]))
                    col.conjugated.try_emplace(
                        inf, third[k],
                        k < past.size() && lowerword(past[k]) ? past[k] : std::string());
                else if (k < participles.size() && participles.size() == infinitives.size() &&
                         lowerword(participles[k]))
                    col.unconjugated.push_back({inf, participles[k]});
                std::string stem;
                if (endswith(inf, "ern") || endswith(inf, "eln"))
                    stem = inf.substr(0, inf.size() - 1);
                else if (endswith(inf, "en"))
                    stem = inf.substr(0, inf.size() - 2);
                if (stem.size() < 2) continue;
                // First person singular (and the imperative of many verbs).
                if (endswith(inf, "eln"))
                    derive(stem.substr(0, stem.size() - 2) + "le", inf, "", 0.4);
                else
                    derive(stem + "e", inf, "", 0.4);
                // Second person singular.
                const std::string t3 = k < third.size() && third.size() == infinitives.size()
                                           ? third[k]
                                           : std::string();
                // The imperative of a verb that changes its e to i or ie (geben, gibt, gib;
                // lesen, liest, lies); the others have it in the form in -e.
                if (lowerword(t3) && endswith(t3, "t") && t3.size() > 2) {
                    const std::string imperative = t3.substr(0, t3.size() - 1);
                    std::string back = imperative;
                    if (const std::size_t ie = back.find("ie"); ie != std::string::npos)
                        back.erase(ie, 1);
                    else if (const std::size_t i = back.find('i'); i != std::string::npos)
                        back[i] = 'e';
                    if (back != imperative && back == stem)
                        derive(imperative, inf, "", 0.3, EnglishChange::none, true);
                }
                if (!t3.empty() && endswith(t3, "t") && !endswith(t3, "st")) {
                    const std::string b = t3.substr(0, t3.size() - 1);
                    derive(endswith(b, "s") || endswith(b, "\xC3\x9F") || endswith(b, "z")
                               ? t3
                               : b + "st",
                           inf, "", 0.1);
                } else if (t3.empty()) {
                    if (endswith(stem, "t") || endswith(stem, "d"))
                        derive(stem + "est", inf, "", 0.1);
                    else if (endswith(stem, "s") || endswith(stem, "\xC3\x9F") ||
                             endswith(stem, "z"))
                        derive(stem + "t", inf, "", 0.1);
                    else
                        derive(stem + "st", inf, "", 0.1);
                }
                // Past plural.
                const std::string p =
                    k < past.size() && past.size() == infinitives.size() ? past[k] : std::string();
                if (lowerword(p)) derive(endswith(p, "e") ? p + "n" : p + "en", p);
                // Participles as adjectives, and the "zu" infinitive.
                if (k < participles.size() && participles.size() == infinitives.size() &&
                    lowerword(participles[k])) {
                    const std::string& pp = participles[k];
                    for (const auto& [f, w] : adjectiveforms(pp)) derive(f, pp, "", w);
                    const std::string zu = zuinfinitive(inf, pp);
                    if (!zu.empty())
                        col.separables.push_back({inf, zu.substr(0, zu.find("zu")), pp});
                    if (!zu.empty()) {
                        derive(zu, inf, "to ", 0.6);
                        // The gerundive: die anzuzeigende Datei, the file to be displayed.
                        derive(zu + "de", pp, "to be ", 0.5);
                        derive(zu + "der", pp, "to be ", 0.25);
                        derive(zu + "dem", pp, "to be ", 0.1);
                    }
                    if (transitive && !startswith(pp, "un")) {
                        // The participle with un- (ungespeichert, unsaved).
                        derive("un" + pp, pp, "", 0.4, EnglishChange::negated, true);
                        for (const auto& [f, w] : adjectiveforms("un" + pp))
                            derive(f, pp, "", 0.4 * w, EnglishChange::negated, true);
                    }
                }
                // What can be done with a thing: lesbar, installierbar (readable, installable).
                if (transitive && !endswith(stem, "e")) {
                    derive(stem + "bar", inf, "", 0.3, EnglishChange::able, true);
                    for (const auto& [f, w] : adjectiveforms(stem + "bar"))
                        derive(f, inf, "", 0.3 * w, EnglishChange::able, true);
                }
                if (presentok && k < present.size() && present.size() == infinitives.size() &&
                    lowerword(present[k])) {
                    for (const auto& [f, w] : adjectiveforms(present[k]))
                        derive(f, present[k], "", 0.5 * w);
                    // Every infinitive is also a noun (das Speichern, beim Öffnen), which reads
                    // as the -ing form.
                    derive(upperfirst(inf), present[k], "", 0.4, EnglishChange::none, true);
                }
            }
            // The participles that only a perfect tense gives (angewandt beside angewendet), as
            // adjectives too.
            for (std::size_t c = 3; c < columns; ++c)
                for (const auto& g : forms[c])
                    if (g.perfect && lowerword(g.text))
                        for (const auto& [f, w] : adjectiveforms(g.text)) derive(f, g.text, "", w);
            // A separable verb in a subordinate clause keeps its prefix (..., wenn er es
            // hinzufügt): the list gives "fügt hinzu".
            for (std::size_t c = 3; c < columns; ++c) {
                for (std::size_t i = 0; i < forms[c].size(); ++i) {
                    const auto words = splitwords(forms[c][i].text);
                    if (words.size() != 2 || !startslower(words[0]) || !usableword(words[0]))
                        continue;
                    const std::string& base = baseform(synonymof[c][i]);
                    if (!isseparableprefix(words[1]) || !startswith(base, words[1])) continue;
                    derive(std::string(words[1]) + std::string(words[0]), forms[c][i].text, "",
                           0.5);
                }
            }
        } else if (adjectiveline) {
            const auto positives = singles(0);
            for (std::size_t k = 0; k < positives.size(); ++k)
                if (lowerword(positives[k]))
                    for (const auto& [f, w] : adjectiveforms(positives[k]))
                        derive(f, positives[k], "", w);
            for (std::size_t c = 1; c < std::min<std::size_t>(columns, 3); ++c) {
                for (const auto& f : singles(c)) {
                    if (!lowerword(f)) continue;
                    if (endswith(f, "sten")) {  // superlative
                        const std::string base = f.substr(0, f.size() - 1);
                        derive(base, f, "", 0.6);
                        derive(base + "r", f, "", 0.3);
                        derive(base + "m", f, "", 0.2);
                    } else if (endswith(f, "er") && c == 1) {  // comparative
                        derive(f + "e", f, "", 0.6);
                        derive(f + "em", f, "", 0.2);
                    }
                }
            }
        }
        // Nouns: the dative plural in -n, and the -e of masculine and neuter nouns (Hause).
        for (std::size_t c = 0; c < columns; ++c) {
            for (std::size_t i = 0; i < forms[c].size(); ++i) {
                const GermanForm& g = forms[c][i];
                if (!usableword(g.text) || !startsupper(g.text)) continue;
                if (hastag(g.tags, "pl") && (endswith(g.text, "er") || endswith(g.text, "el")))
                    derive(g.text + "n", g.text, "", 0.6);
                // The plural of a noun whose ending always makes it the same way (Übersetzungen),
                // where the line gives none; the look-up reaches the plural of most nouns in -e
                // through their singular.
                if (c == 0) {
                    const std::string plural = regularplural(g.text, g.tags);
                    if (!plural.empty())
                        derive(plural, g.text, "", 0.7, EnglishChange::plural, true);
                }
                const bool mn = hastag(g.tags, "m") || hastag(g.tags, "n");
                if (c == 0 && mn && g.text.size() >= 3) {
                    const char last = g.text.back();
                    const bool consonant =
                        std::string_view("bdfgkmnprstxz").find(last) != std::string_view::npos ||
                        endswith(g.text, "\xC3\x9F");
                    if (consonant && !endswith(g.text, "el") && !endswith(g.text, "er") &&
                        !endswith(g.text, "en") && !endswith(g.text, "chen") &&
                        !endswith(g.text, "lein") && !endswith(g.text, "us") &&
                        !endswith(g.text, "um") && !endswith(g.text, "ing"))
                        derive(g.text + "e", g.text, "", 0.15);
                }
            }
        }
    }

    // Derived forms take the meanings of their source, below what the list itself states.
    auto resolve = [&col](const std::vector<Derivation>& derivations) {
        for (const auto& d : derivations) {
            auto it = col.heads.find(d.source);
            if (it == col.heads.end()) continue;
            if (d.onlynew) {
                auto existing = col.heads.find(d.form);
                if (existing != col.heads.end() && existing->second.stated) continue;
            }
            const std::vector<Candidate> source = it->second.candidates;  // copy: head() may rehash
            const std::vector<Origin> origins = it->second.origins;
            Head& h = col.head(d.form);
            if (!h.stated) h.derived = true;
            for (const auto& o : origins) Collector::addorigin(h, {o.lemma, d.weight * o.weight});
            for (const auto& c : source) {
                std::string english = d.prefix + c.text;
                if (d.change == EnglishChange::plural)
                    english = englishplural(english);
                else if (d.change == EnglishChange::capitals)
                    english = capitals(english);
                else if (d.change == EnglishChange::lowercase && english == d.source)
                    english = lower(english);
                else if (d.change == EnglishChange::able)
                    english = englishable(english);
                else if (d.change == EnglishChange::third)
                    english = englishthird(english);
                else if (d.change == EnglishChange::negated)
                    english = englishnegated(english);
                if (english.empty()) continue;
                Collector::addcandidate(h, english, 0.4 * c.score);
            }
        }
    };
    resolve(col.derivations);

    // A separable verb in a subordinate clause, where the list gives no such form: its prefix
    // and the forms of the verb without it (einlesen: liest, las; ..., wenn er die Datei einliest).
    {
        std::vector<Derivation> derived;
        for (const auto& [inf, prefix, participle] : col.separables) {
            auto it = col.conjugated.find(inf.substr(prefix.size()));
            if (it == col.conjugated.end()) continue;
            const auto& [third, past] = it->second;
            derived.push_back({prefix + third, inf, "", 0.4, EnglishChange::third, true});
            if (!past.empty())
                derived.push_back({prefix + past, participle, "", 0.3, EnglishChange::none, true});
        }
        // A verb with a prefix that never separates, where its line gives no third person: the
        // forms of the verb without it (vertragen: trägt, trug; verträgt, vertrug).
        static const std::string_view inseparable[] = {"miss", "hinter", "über", "unter", "wider",
                                                       "voll", "durch",  "be",   "ver",   "ent",
                                                       "emp",  "er",     "zer",  "ge"};
        for (const auto& [inf, participle] : col.unconjugated) {
            for (auto prefix : inseparable) {
                if (!startswith(inf, prefix) || inf.size() < prefix.size() + 4) continue;
                auto it = col.conjugated.find(inf.substr(prefix.size()));
                if (it == col.conjugated.end()) continue;
                const auto& [third, past] = it->second;
                derived.push_back(
                    {std::string(prefix) + third, inf, "", 0.4, EnglishChange::third, true});
                if (!past.empty())
                    derived.push_back({std::string(prefix) + past, participle, "", 0.3,
                                       EnglishChange::none, true});
                break;
            }
        }
        resolve(derived);
    }

    // Abbreviations: a German one (bzw., ggf., ZE) means what its form means and is written
    // without its full stop, which ends a word; an English acronym (CPU, EOF) is what German
    // text writes too.
    {
        std::vector<Derivation> derived;
        for (const auto& a : abbreviations) {
            std::string text = a.text;
            if (a.english) {
                if (!isacronym(text)) continue;
                if (computinglines[a.line]) computingacronyms.insert(text);
                Head& h = col.head(text);
                if (h.stated) continue;
                h.derived = true;
                Collector::addorigin(h, {text, lineprios[a.line]});
                Collector::addcandidate(h, text, 1.0);
                continue;
            }
            if (text.size() > 1 && text.back() == '.') text.pop_back();
            // Short ones and those of nouns (Nr., Fa., Spr.) would only lend odd pieces to the
            // guesses of compounds.
            if (!usableword(text) || text.find('-') != std::string::npos || text.size() < 3 ||
                !startslower(text))
                continue;
            const auto forms = germanforms(a.form);
            if (forms.empty() || (!usableword(forms[0].text) && !usablemultiword(forms[0].text)))
                continue;
            derived.push_back({text, forms[0].text, "", 0.8, EnglishChange::none, true});
        }
        resolve(derived);
    }

    // Forms the look-up cannot reach through its case rules, which change only ASCII letters:
    // the capital of a word that begins with ä, ö or ü at the start of a sentence (Überprüfe),
    // a word with an umlaut in capitals (SCHLÜSSEL), and an acronym, which the look-up seeks in
    // lower case.
    {
        std::vector<Derivation> twins;
        for (const auto& form : col.headorder) {
            if (!usableword(form)) continue;
            if (startslower(form) && (form[0] & 0x80))
                twins.push_back({upperfirst(form), form, "", 0.25, EnglishChange::none, true});
            if (form.find('\xC3') != std::string::npos) {
                // Above all a noun as the placeholder of a command's usage (SCHLÜSSEL, PRÄFIX).
                const std::string upper = capitals(form);
                if (upper != form)
                    twins.push_back({upper, form, "", 0.1, EnglishChange::capitals, true});
            }
            if (computingacronyms.count(form))
                twins.push_back({lower(form), form, "", 1.0, EnglishChange::lowercase, true});
        }
        resolve(twins);
    }

    // English words in German text (Socket, Thread, Cache) read best as themselves: the most
    // common single English words of the list that are no German form get an entry of their own,
    // capitalised as German writes them when they translate a noun.
    {
        std::vector<std::pair<int, std::string>> common;
        for (const auto& [w, noun] : col.englishwords) {
            // Short words would only lend odd pieces to the guesses of compounds.
            if (w.size() < englishminimum) continue;
            auto it = col.englishcount.find(w);
            if (it != col.englishcount.end() && it->second >= 3) common.push_back({it->second, w});
        }
        // Other English words that are common in the list's English text (to, all, debug).
        for (const auto& [w, n] : col.englishcount)
            if (n >= englishcommon && w.size() >= 2 && isenglishword(w) &&
                !col.englishwords.count(w))
                common.push_back({n, w});
        std::sort(common.begin(), common.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        if (common.size() > englishpassthrough) common.resize(englishpassthrough);
        for (const auto& [n, w] : common) {
            const double value = 0.5 * std::log2(2.0 + n);
            const bool noun = col.englishwords[w];
            // A noun also in its plural (Patches, Repositories).
            const std::string plural = englishplural(w);
            struct Form {
                std::string german;
                const std::string& english;
                double value;
            };
            const Form forms[] = {{w, w, value},
                                  {upperfirst(w), w, noun ? value : 0},
                                  {plural, plural, noun ? 0.5 * value : 0},
                                  {upperfirst(plural), plural, noun ? 0.5 * value : 0}};
            for (const auto& f : forms) {
                if (f.value <= 0 || col.heads.count(f.german)) continue;
                // Nor where the look-up reaches a German form through it (loses, lose).
                if (f.german.size() > 3 &&
                    (endswith(f.german, "e") || endswith(f.german, "s") ||
                     endswith(f.german, "en")) &&
                    col.heads.count(f.german.substr(0, f.german.size() - 1)))
                    continue;
                Head& h = col.head(f.german);
                h.derived = true;
                h.englishvalue = f.value;
                Collector::addcandidate(h, f.english, 1.0);
            }
        }
    }

    // How common each base form is, for the order of the entries.
    Compounding compounding;
    {
        std::unordered_set<std::string> lemmas;
        std::vector<std::string> bases;
        for (const auto& form : col.headorder) {
            const Head& h = col.heads[form];
            for (const auto& o : h.origins) {
                lemmas.insert(o.lemma);
                if (h.stated && o.lemma == form && usableword(form)) bases.push_back(form);
            }
        }
        compounding = compoundparts(bases, lemmas);
    }
    auto partsof = [&](const std::string& lemma) {
        auto it = compounding.parts.find(lemma);
        return it == compounding.parts.end() ? 0 : it->second;
    };

    // Choose each headword's meanings.
    static const std::unordered_set<std::string_view> stopwords = {
        "a",  "an", "the",  "of", "to", "in",   "on", "for", "and",
        "or", "be", "with", "by", "at", "from", "as", "is"};
    std::string word;
    auto commonness = [&](const std::string& english) {
        double least = -1, leastany = -1;
        for (std::size_t i = 0; i < english.size();) {
            while (i < english.size() && !isletter(english[i])) ++i;
            std::size_t j = i;
            while (j < english.size() && isletter(english[j])) ++j;
            if (j == i) break;
            word.assign(english, i, j - i);
            i = j;
            for (char& ch : word)
                if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            const std::string& w = word;
            auto it = col.englishcount.find(w);
            const double v = std::log2(2.0 + (it == col.englishcount.end() ? 0 : it->second));
            if (leastany < 0 || v < leastany) leastany = v;
            if (!stopwords.count(w) && (least < 0 || v < least)) least = v;
        }
        return least > 0 ? least : std::max(leastany, 1.0);
    };
    struct Out {
        wordrectype entry;
        int tier;
        double value;
        bool base;  ///< a base form that the list states (gehen, Haus)
    };
    std::vector<Out> out;
    out.reserve(col.heads.size());
    for (const auto& form : col.headorder) {
        const Head& h = col.heads[form];
        auto german = strictcp1252(form);
        if (!german) {
            ++report.notcp1252;
            continue;
        }
        if (!germanpartproblem(*german).empty()) continue;
        struct Scored {
            std::string text;
            double score;
        };
        std::vector<Scored> scored;
        for (const auto& c : h.candidates) {
            auto english = strictcp1252(c.text);
            if (!english || !meaningproblem(*english).empty()) continue;
            const auto words = splitwords(c.text);
            double s = c.score * commonness(c.text) *
                       std::pow(0.5, static_cast<double>(words.size()) - 1.0);
            if (c.text.size() > 30) s *= 0.5;
            scored.push_back({std::move(*english), s});
        }
        if (scored.empty()) continue;
        std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
            if (a.score != b.score) return a.score > b.score;
            return a.text < b.text;
        });
        std::string meaning = scored[0].text;
        std::vector<std::string> alternates;
        for (std::size_t i = 1; i < scored.size() && alternates.size() < 3; ++i) {
            const auto& s = scored[i];
            if (s.score < 0.1 * scored[0].score) break;
            if (s.text.size() > 30 || s.text.find_first_of(",()") != std::string::npos) continue;
            alternates.push_back(s.text);
        }
        if (!alternates.empty()) {
            meaning += " (";
            for (std::size_t i = 0; i < alternates.size(); ++i)
                meaning += (i ? ", " : "") + alternates[i];
            meaning += ')';
        }
        const bool multi = german->find(' ') != std::string::npos;
        if (multi)
            ++report.multiwordforms;
        else if (h.stated)
            ++report.statedforms;
        else
            ++report.derivedforms;
        // The order: how common the base form is (its words in the list's German text and the
        // compounds made from it), how far the form is from it and the marks of its line; a form
        // whose English is a common word is a common form; shorter words before longer ones.
        double value = h.englishvalue;
        for (const auto& o : h.origins)
            value = std::max(value, o.weight * (compounding.compounds.count(o.lemma) ? 0.7 : 1.0) *
                                        (1.4 * std::log(2.0 + col.gcount(o.lemma)) +
                                         0.7 * std::log(1.0 + partsof(o.lemma))));
        value *= (1.0 + 0.2 * commonness(cp1252toutf8(scored[0].text))) /
                 (1.0 + 0.15 * static_cast<double>(german->size()));
        bool base = false;
        for (const auto& o : h.origins) base = base || (h.stated && o.lemma == form);
        out.push_back({{std::move(*german), std::move(meaning)}, multi ? 1 : 0, value, base});
    }
    // An inflected form that the look-up reaches through the form one letter shorter (it drops
    // a final n or s), with the same first meaning, would only take a place: the shorter one
    // keeps its order. A form in -e stays, since the forms in -en and -es reach it; so does a base
    // form (gehen beside gehe), which the English listing and the similar words show.
    {
        std::unordered_map<std::string_view, std::size_t> index;
        for (std::size_t i = 0; i < out.size(); ++i) index.emplace(out[i].entry.german, i);
        std::vector<bool> reached(out.size(), false);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::string& g = out[i].entry.german;
            if (out[i].tier != 0 || out[i].base || g.size() <= 3 ||
                !(endswith(g, "en") || endswith(g, "s")))
                continue;
            auto shorter = index.find(std::string_view(g).substr(0, g.size() - 1));
            if (shorter == index.end()) continue;
            Out& s = out[shorter->second];
            // The same first meaning: what a reader sees (the alternates may differ).
            const std::string& a = s.entry.meaning;
            const std::string& b = out[i].entry.meaning;
            if (a.substr(0, a.find(" (")) != b.substr(0, b.find(" ("))) continue;
            s.value = std::max(s.value, out[i].value);
            reached[i] = true;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (reached[i]) {
                ++report.reachedforms;
                continue;
            }
            if (kept != i) out[kept] = std::move(out[i]);
            ++kept;
        }
        out.resize(kept);
    }
    std::sort(out.begin(), out.end(), [](const Out& a, const Out& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.value != b.value) return a.value > b.value;
        if (a.entry.german.size() != b.entry.german.size())
            return a.entry.german.size() < b.entry.german.size();
        return comparebytes(a.entry.german, b.entry.german) < 0;
    });
    std::vector<wordrectype> entries;
    entries.reserve(out.size());
    for (auto& o : out) entries.push_back(std::move(o.entry));
    return entries;
}

}  // namespace quendrel::ding
