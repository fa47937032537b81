#include "tools/dingimport.h"

#include <algorithm>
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

bool isspace8(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isspace8(s.front())) s.remove_prefix(1);
    while (!s.empty() && isspace8(s.back())) s.remove_suffix(1);
    return s;
}

bool startswith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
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
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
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
        if (c == '{' || c == '[' || c == '(' || c == '<') ++depth;
        else if ((c == '}' || c == ']' || c == ')' || c == '>') && depth > 0) --depth;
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
        {"\u2018", "'"}, {"\u2019", "'"}, {"\u201A", "'"}, {"\u201B", "'"}, {"\u2032", "'"},
        {"\u2039", "'"}, {"\u203A", "'"}, {"\u201C", "\""}, {"\u201D", "\""}, {"\u201E", "\""},
        {"\u201F", "\""}, {"\u00AB", "\""}, {"\u00BB", "\""}, {"\u2010", "-"}, {"\u2011", "-"},
        {"\u2012", "-"}, {"\u2013", "-"}, {"\u2014", "-"}, {"\u2212", "-"}, {"\u2026", "..."},
        {"\u00A0", " "}, {"\u202F", " "}, {"\u00AD", ""},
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

/// Without the abbreviations that the list writes between slashes after a form, " /Abk./" and
/// " /h; ht/", which may hold blanks and semicolons of their own.
std::string withoutabbreviations(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '/' && (i == 0 || line[i - 1] == ' ')) {
            std::size_t close = line.find('/', i + 1);
            while (close != std::string_view::npos && close + 1 < line.size() &&
                   std::string_view(" ;|:").find(line[close + 1]) == std::string_view::npos)
                close = line.find('/', close + 1);
            const std::size_t bar = line.find_first_of("|:", i + 1);
            if (close != std::string_view::npos && close > i + 1 && (bar == std::string_view::npos || close < bar)) {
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
        if (part != "sth." && part != "sb." && part != "sb.'s" && part != "sth.'s" && part != "so." &&
            part != "sb's")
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
                    if (after && !isgermanplaceholder(inner) && !isenglishplaceholder(inner)) m.qualified = true;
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

bool isverbtag(std::string_view t) { return t == "v" || t == "vi" || t == "vt" || t == "vr"; }
bool isnountag(std::string_view t) {
    return t == "m" || t == "f" || t == "n" || t == "pl";
}

/// How far a mark narrows a sense: a field, a region or a register lowers a meaning's weight.
double tagfactor(std::string_view tag) {
    static const std::unordered_map<std::string_view, double> factors = {
        // register
        {"ugs.", 0.6}, {"geh.", 0.7}, {"übtr.", 0.6}, {"veraltet", 0.2}, {"selten", 0.3},
        {"alt", 0.2}, {"altertümlich", 0.2}, {"veraltend", 0.4}, {"poet.", 0.3}, {"pej.", 0.5},
        {"humor.", 0.4}, {"vulg.", 0.15}, {"slang", 0.3}, {"Sprw.", 0.3}, {"euphem.", 0.4},
        {"obs.", 0.2}, {"tm", 0.3}, {"iron.", 0.4}, {"Jargon", 0.5}, {"fig.", 0.6},
        // region
        {"Ös.", 0.3}, {"Schw.", 0.3}, {"Süddt.", 0.3}, {"Norddt.", 0.3}, {"Bayr.", 0.3},
        {"Mitteldt.", 0.3}, {"Westdt.", 0.3}, {"Mittelwestdt.", 0.3}, {"BW", 0.3}, {"Dt.", 0.9},
        {"Lux.", 0.3}, {"Ostdt.", 0.3}, {"Südtirol", 0.3}, {"Tirol", 0.3}, {"DDR", 0.3},
        // fields
        {"comp.", 1.3}, {"techn.", 0.7}, {"telco.", 0.7}, {"adm.", 0.7}, {"econ.", 0.6},
        {"math.", 0.6}, {"statist.", 0.6}, {"sci.", 0.6}, {"soc.", 0.7}, {"pol.", 0.6},
        {"fin.", 0.5}, {"jur.", 0.5}, {"electr.", 0.5}, {"print", 0.5}, {"phys.", 0.5},
        {"ling.", 0.5}, {"school", 0.6}, {"stud.", 0.6}, {"transp.", 0.5}, {"envir.", 0.5},
        {"psych.", 0.5}, {"auto", 0.5}, {"photo.", 0.5}, {"phil.", 0.4}, {"art", 0.5},
        {"mach.", 0.4}, {"constr.", 0.4}, {"aviat.", 0.4}, {"sport", 0.4}, {"cook.", 0.4},
        {"lit.", 0.4}, {"mil.", 0.4}, {"hist.", 0.4}, {"relig.", 0.4}, {"mus.", 0.4},
        {"naut.", 0.35}, {"agr.", 0.35}, {"textil.", 0.35}, {"arch.", 0.4}, {"min.", 0.3},
        {"geol.", 0.3}, {"geogr.", 0.4}, {"meteo.", 0.4}, {"astron.", 0.35}, {"med.", 0.35},
        {"anat.", 0.35}, {"pharm.", 0.35}, {"biol.", 0.35}, {"biochem.", 0.3}, {"chem.", 0.35},
        {"bot.", 0.25}, {"zool.", 0.25}, {"ornith.", 0.2}, {"myc.", 0.25}, {"Jägersprache", 0.3},
    };
    auto it = factors.find(tag);
    if (it != factors.end()) return it->second;
    return 0.8;
}

/// A field of knowledge ([comp.], [med.]): it applies to the whole line, whereas a region or a
/// register mark belongs to the synonym it follows.
bool isfieldtag(std::string_view tag) {
    static const std::unordered_set<std::string_view> fields = {
        "comp.", "techn.", "telco.", "adm.", "econ.", "math.", "statist.", "sci.", "soc.", "pol.", "fin.",
        "jur.", "electr.", "print", "phys.", "ling.", "school", "stud.", "transp.", "envir.", "psych.",
        "auto", "photo.", "phil.", "art", "mach.", "constr.", "aviat.", "sport", "cook.", "lit.", "mil.",
        "hist.", "relig.", "mus.", "naut.", "agr.", "textil.", "arch.", "min.", "geol.", "geogr.",
        "meteo.", "astron.", "med.", "anat.", "pharm.", "biol.", "biochem.", "chem.", "bot.", "zool.",
        "ornith.", "myc.", "Jägersprache"};
    return fields.count(tag) > 0;
}

double englishtagfactor(std::string_view tag) {
    if (tag == "archaic" || tag == "obs." || tag == "rare" || tag == "dated" || tag == "old use") return 0.3;
    if (tag == "slang" || tag == "vulg." || tag == "pej." || tag == "humor.") return 0.4;
    if (tag == "coll." || tag == "fig." || tag == "formal" || tag == "dialect") return 0.8;
    return 1.0;
}

// ---------------------------------------------------------------------------------------------
// The forms of one line

const std::unordered_set<std::string_view>& germanpronouns() {
    static const std::unordered_set<std::string_view> p = {"ich", "du", "er", "sie", "es", "wir", "ihr", "Sie"};
    return p;
}
const std::unordered_set<std::string_view>& englishpronouns() {
    static const std::unordered_set<std::string_view> p = {"I", "you", "he", "she", "it", "we", "they",
                                                           "You", "He", "She", "It", "We", "They"};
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
    std::string pronoun;   ///< the pronoun group taken off the front ("er/sie"), if any
    bool qualified = false;
    bool placeholder = false;  ///< etw., jdn. or sich taken out
};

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
    }
    std::vector<std::string_view> kept;
    for (auto w : words) {
        if (isgermanplaceholder(w)) base.placeholder = true;
        else kept.push_back(w);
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
    }
    std::string out;
    for (auto w : words) {
        if (isenglishplaceholder(w) || w == "..." || w == "…") continue;
        // "receive/obtain/earn": the first of a slash group.
        if (w.find('/') != std::string_view::npos && w.size() > 1 && w.front() != '/' && w.back() != '/')
            w = w.substr(0, w.find('/'));
        if (!out.empty()) out += ' ';
        out += w;
    }
    while (!out.empty() && (out.back() == ',' || out.back() == ';' || out.back() == ':')) out.pop_back();
    if (stripto && startswith(out, "to ") && out.size() > 3) out.erase(0, 3);
    e.text = std::string(trim(out));
    return e;
}

/// A single German word that can be a headword.
bool usableword(std::string_view w) {
    if (w.size() < 1 || w.find_first_of(" /.,;:!?\"()[]{}<>=+*&%$#@|\\") != std::string_view::npos) return false;
    if (w.front() == '-' || w.back() == '-' || w.front() == '\'') return false;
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

struct Head {
    std::vector<Candidate> candidates;
    double value = 0;  ///< the ordering value; the higher, the earlier
    bool stated = false;
    bool derived = false;
};

/// A form derived from another one: it takes that form's meanings, with a prefix ("to ").
struct Derivation {
    std::string form;
    std::string source;
    std::string prefix;
    double value = 0;
};

class Collector {
public:
    std::unordered_map<std::string, int> germancount;   // token -> occurrences in German text
    std::unordered_map<std::string, int> englishcount;  // lower-case token -> occurrences
    std::unordered_map<std::string, Head> heads;
    std::vector<std::string> headorder;  // first-seen order, for determinism of ties
    std::vector<Derivation> derivations;
    std::map<std::string, bool> englishwords;  // single English words of the first column -> used for a noun

    int gcount(const std::string& w) const {
        auto it = germancount.find(w);
        return it == germancount.end() ? 0 : it->second;
    }

    Head& head(const std::string& form) {
        auto [it, inserted] = heads.try_emplace(form);
        if (inserted) headorder.push_back(form);
        return it->second;
    }

    void add(const std::string& form, const std::string& english, double weight, double value) {
        Head& h = head(form);
        h.stated = true;
        h.value = std::max(h.value, value);
        addcandidate(h, english, weight);
    }

    static void addcandidate(Head& h, const std::string& english, double weight) {
        const std::string key = lower(english);
        for (auto& c : h.candidates) {
            if (c.key == key) {
                c.score += weight;
                // Prefer the lower-case spelling of a common word.
                if (!english.empty() && english[0] >= 'a' && english[0] <= 'z' && c.text[0] >= 'A' && c.text[0] <= 'Z')
                    c.text = english;
                return;
            }
        }
        h.candidates.push_back({english, key, weight});
    }
};

void countwords(std::string_view text, std::unordered_map<std::string, int>& counts, bool lowercase) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isletter(text[i])) ++i;
        std::size_t j = i;
        while (j < text.size() && isletter(text[j])) ++j;
        if (j > i) {
            if (lowercase) ++counts[lower(text.substr(i, j - i))];
            else ++counts[std::string(text.substr(i, j - i))];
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
        "zusammen", "zurück", "zurecht", "herunter", "hinunter", "heraus", "hinaus", "herein", "hinein",
        "herauf", "hinauf", "herüber", "hinüber", "herum", "hervor", "heran", "hinzu", "herbei",
        "vorbei", "voraus", "voran", "vorher", "entgegen", "gegenüber", "weiter", "wieder", "nieder",
        "fest", "fort", "frei", "hoch", "los", "mit", "nach", "vor", "weg", "zu", "ab", "an", "auf",
        "aus", "bei", "dar", "ein", "her", "hin", "um", "durch", "über", "unter", "teil", "statt",
        "bereit", "offen", "kennen", "heim", "empor", "dabei", "dazu", "davon", "hintan", "übrig"};
    return p;
}

/// The "zu" infinitive of a separable verb ("anzeigen", "angezeigt" -> "anzuzeigen").
std::string zuinfinitive(const std::string& infinitive, const std::string& participle) {
    for (auto p : separableprefixes()) {
        if (infinitive.size() > p.size() + 2 && startswith(infinitive, p) &&
            startswith(participle, std::string(p) + "ge") && !startswith(infinitive.substr(p.size()), "ge"))
            return std::string(p) + "zu" + infinitive.substr(p.size());
    }
    return {};
}

/// The base that adjective endings go on: "dunkel" -> "dunkl", "teuer" -> "teur".
std::string adjectivebase(const std::string& a) {
    if (endswith(a, "el") && a.size() > 4) return a.substr(0, a.size() - 2) + "l";
    if ((endswith(a, "euer") || endswith(a, "auer")) && a.size() > 4) return a.substr(0, a.size() - 2) + "r";
    return a;
}

/// The inflected forms an adjective or participle needs as headwords: the look-up finds the
/// forms in -en and -es through the form in -e.
std::vector<std::string> adjectiveforms(const std::string& a) {
    if (a.size() < 3 || endswith(a, "a") || endswith(a, "o") || endswith(a, "i")) return {};
    if (endswith(a, "e")) return {a + "r", a + "m"};
    const std::string b = adjectivebase(a);
    return {b + "e", b + "er", b + "em"};
}

bool lowerword(const std::string& w) { return usableword(w) && startslower(w); }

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
            a += d == 0xA4 || d == 0x84 ? 'a' : d == 0xB6 || d == 0x96 ? 'o' : d == 0xBC || d == 0x9C ? 'u' : 's';
        } else {
            a += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c == 'z' ? 'c' : c == 'k' ? 'c' : c);
        }
    }
    std::string b;
    for (char c : english) b += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == 'k' ? 'c' : c == 'z' ? 'c' : c;
    if (b.size() < 3 || a.size() > 2 * b.size() || b.size() > 2 * a.size()) return 1.0;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    const double similarity = 1.0 - static_cast<double>(row[b.size()]) / static_cast<double>(std::max(a.size(), b.size()));
    return similarity > 0.5 ? 1.0 + 6.0 * (similarity - 0.5) : 1.0;
}

/// A plain English word: lower-case ASCII letters only.
bool isenglishword(std::string_view w) {
    if (w.size() < 3) return false;
    for (char c : w)
        if (c < 'a' || c > 'z') return false;
    return true;
}

/// How many English words pass through as themselves (see below), the most common first.
constexpr std::size_t englishpassthrough = 15000;

}  // namespace

std::vector<wordrectype> importding(std::string_view listtext, ImportReport& report) {
    // Pass 1: the lines, and how often each word occurs in either language.
    std::vector<std::string> lines;
    {
        std::size_t pos = 0;
        while (pos < listtext.size()) {
            std::size_t end = listtext.find('\n', pos);
            if (end == std::string_view::npos) end = listtext.size();
            std::string_view raw = listtext.substr(pos, end - pos);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            pos = end + 1;
            if (raw.empty() || raw[0] == '#' || raw.find("::") == std::string_view::npos) continue;
            lines.push_back(withoutabbreviations(asciipunctuation(raw)));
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
    for (const auto& text : lines) {
        auto split = splitline(text);
        if (!split) continue;
        const Line& line = *split;
        const std::size_t columns = std::min(line.german.size(), line.english.size());

        // Marks of the first column apply to the whole line: the field, the part of speech.
        const Marked head = takemarks(line.german[0]);
        double linefactor = 1.0;
        bool verbline = false, adjectiveline = false;
        for (const auto& t : head.tags) {
            if (isverbtag(t)) verbline = true;
            else if (t == "adj") adjectiveline = true;
            else if (isfieldtag(t)) linefactor *= tagfactor(t);
        }
        linefactor = std::max(linefactor, 0.05);
        // The same marks order the entries when there are more than words.dat holds; a
        // computing term comes before a general one, a bird's name after it.
        const double lineprio = linefactor * (hastag(head.tags, "comp.") ? 1.6 : 1.0);
        // A line with many columns of forms and examples describes a main sense of its word.
        linefactor *= 1.0 + 0.15 * static_cast<double>(std::min<std::size_t>(line.german.size() - 1, 10));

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
        // How common a synonym's base form is: the count of its first-column form, which its
        // inflected forms in the later columns share.
        std::vector<int> basecount;
        if (columns > 0)
            for (std::size_t i = 0; i < forms[0].size(); ++i)
                if (synonymof[0][i] >= basecount.size()) basecount.resize(synonymof[0][i] + 1, col.gcount(forms[0][i].text));
        auto lemmacountof = [&](std::size_t synonym) {
            if (basecount.empty()) return 0;
            return synonym < basecount.size() ? basecount[synonym] : basecount[0];
        };

        for (std::size_t c = 0; c < columns; ++c) {
            const auto englishalternatives = splitoutside(line.english[c], ';');
            for (std::size_t i = 0; i < forms[c].size(); ++i) {
                const GermanForm& g = forms[c][i];
                const bool single = usableword(g.text);
                if (!single && !usablemultiword(g.text)) continue;
                bool verbform = hastag(g.tags, "v") || hastag(g.tags, "vt") || hastag(g.tags, "vi") ||
                                hastag(g.tags, "vr") || (verbline && c == 0);
                if (!verbform && startslower(g.text) &&
                    (endswith(g.text, "en") || endswith(g.text, "ern") || endswith(g.text, "eln")) && verbline)
                    verbform = true;
                // Marks of the form itself: its region and register, and its field when it
                // stands in a later column (the first column's fields are the line's).
                double ownfactor = 1.0;
                for (const auto& t : g.tags)
                    if (!isverbtag(t) && !isnountag(t) && t != "adj" && t != "adv" && t[0] != '+' &&
                        (c > 0 || !isfieldtag(t)))
                        ownfactor *= tagfactor(t);
                double weight = linefactor * ownfactor / (1.0 + 0.25 * static_cast<double>(synonymof[c][i]));
                // An inflected form: where the same spelling is also a base form, that reading
                // comes first (Fehler is "error" before it is "errors").
                if (c > 0) weight *= hastag(g.tags, "pl") ? 0.4 : 0.7;
                if (g.qualified) weight *= 0.7;
                if (g.placeholder) weight *= 0.8;
                if (c > 0 && !single) weight *= 0.5;
                const int lemmacount = lemmacountof(synonymof[c][i]);
                double prio = lineprio * ownfactor;
                if (c > 0 && hastag(g.tags, "comp.")) prio *= 2.0;
                const double value =
                    prio * (single ? std::max<double>(col.gcount(g.text), 0.8 * lemmacount) : 0.5 * lemmacount);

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
                    col.add(g.text, e.text, w, value);
                    if (single && c == 0 && isenglishword(e.text))
                        col.englishwords.try_emplace(e.text, false).first->second |=
                            startsupper(g.text) && (hastag(g.tags, "m") || hastag(g.tags, "f") || hastag(g.tags, "n"));
                }
            }
        }

        // Derived forms.
        auto derive = [&](const std::string& form, const std::string& source, const std::string& prefix,
                          std::size_t synonym) {
            if (form.empty() || form == source || !usableword(form)) return;
            col.derivations.push_back({form, source, prefix, 0.5 * lineprio * lemmacountof(synonym)});
        };
        auto singles = [&](std::size_t c) {
            std::vector<std::string> out;
            if (c >= columns) return out;
            for (std::size_t i = 0; i < forms[c].size(); ++i)
                out.push_back(usableword(forms[c][i].text) ? forms[c][i].text : std::string());
            return out;
        };
        if (verbline && columns >= 3) {
            const auto infinitives = singles(0);
            const auto present = singles(1);
            const auto participles = singles(2);
            bool presentok = !present.empty();
            for (const auto& p : present) presentok = presentok && (p.empty() || endswith(p, "end"));
            // The third person and the past: marked by their pronouns, or in columns 4 and 5.
            std::vector<std::string> third, past;
            bool seenpast = false;
            for (std::size_t c = 3; c < columns; ++c) {
                if (forms[c].empty()) continue;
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
                std::string stem;
                if (endswith(inf, "ern") || endswith(inf, "eln")) stem = inf.substr(0, inf.size() - 1);
                else if (endswith(inf, "en")) stem = inf.substr(0, inf.size() - 2);
                if (stem.size() < 2) continue;
                // First person singular (and the imperative of many verbs).
                if (endswith(inf, "eln")) derive(stem.substr(0, stem.size() - 2) + "le", inf, "", synonymof[0][k]);
                else derive(stem + "e", inf, "", synonymof[0][k]);
                // Second person singular.
                const std::string t3 = k < third.size() && third.size() == infinitives.size() ? third[k] : std::string();
                if (!t3.empty() && endswith(t3, "t") && !endswith(t3, "st")) {
                    const std::string b = t3.substr(0, t3.size() - 1);
                    derive(endswith(b, "s") || endswith(b, "\xC3\x9F") || endswith(b, "z") ? t3 : b + "st", inf, "", synonymof[0][k]);
                } else if (t3.empty()) {
                    if (endswith(stem, "t") || endswith(stem, "d")) derive(stem + "est", inf, "", synonymof[0][k]);
                    else if (endswith(stem, "s") || endswith(stem, "\xC3\x9F") || endswith(stem, "z")) derive(stem + "t", inf, "", synonymof[0][k]);
                    else derive(stem + "st", inf, "", synonymof[0][k]);
                }
                // Past plural.
                const std::string p = k < past.size() && past.size() == infinitives.size() ? past[k] : std::string();
                if (lowerword(p)) derive(endswith(p, "e") ? p + "n" : p + "en", p, "", synonymof[0][k]);
                // Participles as adjectives, and the "zu" infinitive.
                if (k < participles.size() && participles.size() == infinitives.size() && lowerword(participles[k])) {
                    const std::string& pp = participles[k];
                    for (const auto& f : adjectiveforms(pp)) derive(f, pp, "", synonymof[0][k]);
                    const std::string zu = zuinfinitive(inf, pp);
                    if (!zu.empty()) derive(zu, inf, "to ", synonymof[0][k]);
                }
                if (presentok && k < present.size() && present.size() == infinitives.size() && lowerword(present[k]))
                    for (const auto& f : adjectiveforms(present[k])) derive(f, present[k], "", synonymof[0][k]);
            }
        } else if (adjectiveline) {
            const auto positives = singles(0);
            for (std::size_t k = 0; k < positives.size(); ++k)
                if (lowerword(positives[k]))
                    for (const auto& f : adjectiveforms(positives[k])) derive(f, positives[k], "", synonymof[0][k]);
            for (std::size_t c = 1; c < std::min<std::size_t>(columns, 3); ++c) {
                for (const auto& f : singles(c)) {
                    if (!lowerword(f)) continue;
                    if (endswith(f, "sten")) {  // superlative
                        const std::string base = f.substr(0, f.size() - 1);
                        derive(base, f, "", 0);
                        derive(base + "r", f, "", 0);
                        derive(base + "m", f, "", 0);
                    } else if (endswith(f, "er") && c == 1) {  // comparative
                        derive(f + "e", f, "", 0);
                        derive(f + "em", f, "", 0);
                    }
                }
            }
        }
        // Nouns: the dative plural in -n, and the -e of masculine and neuter nouns (Hause).
        for (std::size_t c = 0; c < columns; ++c) {
            for (std::size_t i = 0; i < forms[c].size(); ++i) {
                const GermanForm& g = forms[c][i];
                const std::size_t synonym = synonymof[c][i];
                if (!usableword(g.text) || !startsupper(g.text)) continue;
                if (hastag(g.tags, "pl") && (endswith(g.text, "er") || endswith(g.text, "el")))
                    derive(g.text + "n", g.text, "", synonym);
                const bool mn = hastag(g.tags, "m") || hastag(g.tags, "n");
                if (c == 0 && mn && g.text.size() >= 3) {
                    const char last = g.text.back();
                    const bool consonant = std::string_view("bdfgkmnprstxz").find(last) != std::string_view::npos ||
                                           endswith(g.text, "\xC3\x9F");
                    if (consonant && !endswith(g.text, "el") && !endswith(g.text, "er") && !endswith(g.text, "en") &&
                        !endswith(g.text, "chen") && !endswith(g.text, "lein") && !endswith(g.text, "us") &&
                        !endswith(g.text, "um") && !endswith(g.text, "ing"))
                        derive(g.text + "e", g.text, "", synonym);
                }
            }
        }
    }

    // Derived forms take the meanings of their source, below what the list itself states.
    for (const auto& d : col.derivations) {
        auto it = col.heads.find(d.source);
        if (it == col.heads.end()) continue;
        const std::vector<Candidate> source = it->second.candidates;  // copy: head() may rehash
        Head& h = col.head(d.form);
        if (!h.stated) h.derived = true;
        h.value = std::max(h.value, d.value);
        for (const auto& c : source) Collector::addcandidate(h, d.prefix + c.text, 0.4 * c.score);
    }

    // English words in German text (Socket, Thread, Cache) read best as themselves: the most
    // common single English words of the list that are no German form get an entry of their own,
    // capitalised as German writes them when they translate a noun.
    {
        std::vector<std::pair<int, std::string>> common;
        for (const auto& [w, noun] : col.englishwords) {
            // Short words would only lend odd pieces to the guesses of compounds.
            if (w.size() < 5) continue;
            auto it = col.englishcount.find(w);
            if (it != col.englishcount.end() && it->second >= 3) common.push_back({it->second, w});
        }
        std::stable_sort(common.begin(), common.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (common.size() > englishpassthrough) common.resize(englishpassthrough);
        for (const auto& [n, w] : common) {
            const double value = 0.5 * std::log2(2.0 + n);
            std::string capital = w;
            capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
            for (const std::string& form : {w, capital}) {
                if (form == capital ? !col.englishwords[w] : w.size() < 5) continue;
                if (col.heads.count(form)) continue;
                Head& h = col.head(form);
                h.derived = true;
                h.value = value;
                Collector::addcandidate(h, w, 1.0);
            }
        }
    }

    // Choose each headword's meanings.
    static const std::unordered_set<std::string_view> stopwords = {
        "a", "an", "the", "of", "to", "in", "on", "for", "and", "or", "be", "with", "by", "at", "from", "as", "is"};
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
            double s = c.score * commonness(c.text) * std::pow(0.5, static_cast<double>(words.size()) - 1.0);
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
            for (std::size_t i = 0; i < alternates.size(); ++i) meaning += (i ? ", " : "") + alternates[i];
            meaning += ')';
        }
        const bool multi = german->find(' ') != std::string::npos;
        if (multi) ++report.multiwordforms;
        else if (h.stated) ++report.statedforms;
        else ++report.derivedforms;
        out.push_back({{std::move(*german), std::move(meaning)}, multi ? 1 : 0, h.value});
    }
    std::sort(out.begin(), out.end(), [](const Out& a, const Out& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.value != b.value) return a.value > b.value;
        if (a.entry.german.size() != b.entry.german.size()) return a.entry.german.size() < b.entry.german.size();
        return comparebytes(a.entry.german, b.entry.german) < 0;
    });
    std::vector<wordrectype> entries;
    entries.reserve(out.size());
    for (auto& o : out) entries.push_back(std::move(o.entry));
    return entries;
}

}  // namespace quendrel::ding
