#include "tools/ding/forms.h"
#include "platform/bytetext.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "tools/ding/text.h"

namespace quendrel::ding {
namespace {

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

}  // namespace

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
            for (auto part : splitoutside(words[0], '/'))
                base.seinperfect = base.seinperfect || part == "ist" || part == "war" ||
                                   part == "bin" || part == "sind" || part == "waren";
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
    // A noun with its article ("die Polizei {f}"): the noun.
    if (kept.size() == 2 && (kept[0] == "der" || kept[0] == "die" || kept[0] == "das") &&
        startsupper(kept[1]) && !base.tags.empty()) {
        kept.erase(kept.begin());
        base.article = true;
    }
    // An imperative written with "!" ("iss!"): the word; whether it is a form of the line's verb
    // is for the line to say.
    if (kept.size() == 1 && kept[0].size() > 2 && kept[0].back() == '!') {
        kept[0].remove_suffix(1);
        base.exclaimed = true;
    }
    std::vector<GermanForm> forms;
    if (kept.empty()) return forms;
    if (kept.size() == 1) {
        for (auto& f : slashforms(kept[0])) {
            GermanForm g = base;
            g.text = std::move(f);
            forms.push_back(std::move(g));
        }
        // The old spelling beside it ("du musst (mußt [alt])"), marked as such.
        if (!m.oldspelling.empty() && forms.size() == 1 &&
            m.oldspelling.find(' ') == std::string::npos) {
            GermanForm g = base;
            g.text = m.oldspelling;
            g.tags.push_back("alt");
            forms.push_back(std::move(g));
        }
        return forms;
    }
    base.text = joinwords(kept);
    forms.push_back(std::move(base));
    return forms;
}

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
            const char ch = static_cast<char>(c);
            a += isasciiupper(ch) ? asciilower(ch) : ch == 'z' || ch == 'k' ? 'c' : ch;
        }
    }
    std::string b;
    for (char c : english) b += isasciiupper(c) ? asciilower(c) : c == 'k' || c == 'z' ? 'c' : c;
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

const std::string& ParsedLine::baseform(std::size_t synonym) const {
    static const std::string none;
    if (columns == 0) return none;
    for (std::size_t i = 0; i < forms[0].size(); ++i)
        if (synonymof[0][i] == synonym) return forms[0][i].text;
    return forms[0].empty() ? none : forms[0][0].text;
}

std::vector<std::string> ParsedLine::singles(std::size_t c) const {
    std::vector<std::string> out;
    if (c >= columns) return out;
    for (std::size_t i = 0; i < forms[c].size(); ++i)
        out.push_back(usableword(forms[c][i].text) ? forms[c][i].text : std::string());
    return out;
}

std::optional<ParsedLine> parseline(const std::string& text, std::size_t index) {
    auto split = splitline(text);
    if (!split) return std::nullopt;
    ParsedLine p;
    p.index = index;
    p.line = std::move(*split);
    const Line& line = p.line;
    p.columns = std::min(line.german.size(), line.english.size());

    // Marks of the first column apply to the whole line: the field, the part of speech.
    p.head = takemarks(line.german[0]);
    double linefactor = 1.0;
    for (const auto& t : p.head.tags) {
        if (isverbtag(t))
            p.verbline = true;
        else if (t == "adj")
            p.adjectiveline = true;
        else if (t == "interj")
            p.interjection = true;
        else if (isfieldtag(t))
            linefactor *= tagfactor(t);
    }
    linefactor = std::max(linefactor, 0.05);
    p.fieldfactor = linefactor;
    // The same marks order the entries when there are more than words.dat holds; a computing
    // term comes before a general one, a bird's name after it.
    p.computing = hastag(p.head.tags, "comp.");
    p.lineprio = std::sqrt(linefactor) * (p.computing ? 1.6 : 1.0);
    // A line with many columns of forms and examples describes a main sense of its word.
    p.columnfactor =
        1.0 + 0.15 * static_cast<double>(std::min<std::size_t>(line.german.size() - 1, 10));
    linefactor *= p.columnfactor;
    p.linefactor = linefactor;

    p.forms.resize(p.columns);
    p.synonymof.resize(p.columns);
    for (std::size_t c = 0; c < p.columns; ++c) {
        const auto alternatives = splitoutside(line.german[c], ';');
        for (std::size_t k = 0; k < alternatives.size(); ++k)
            for (auto& f : germanforms(alternatives[k])) {
                if (f.exclaimed) {
                    // An imperative of the line's verb ("Nimm!") and an interjection ("Hallo!",
                    // written small where it stands inside a sentence); any other exclamation
                    // is no headword ("Platz!").
                    if (!p.interjection && (!p.verbline || c == 0)) continue;
                    f.text = lowerfirst(f.text);
                }
                p.forms[c].push_back(std::move(f));
                p.synonymof[c].push_back(k);
            }
    }
    return p;
}

void collectforms(const ParsedLine& p, Import& im) {
    const Line& line = p.line;
    const std::size_t columns = p.columns;
    const auto& forms = p.forms;
    const auto& synonymof = p.synonymof;
    const bool verbline = p.verbline, adjectiveline = p.adjectiveline;
    const double linefactor = p.linefactor, lineprio = p.lineprio;
    for (std::size_t c = 0; c < columns; ++c) {
        const auto englishalternatives = splitoutside(line.english[c], ';');
        for (std::size_t i = 0; i < forms[c].size(); ++i) {
            const GermanForm& g = forms[c][i];
            const bool single = usableword(g.text);
            if (!single && !usablemultiword(g.text)) continue;
            bool verbform = hastag(g.tags, "v") || hastag(g.tags, "vt") || hastag(g.tags, "vi") ||
                            hastag(g.tags, "vr") || (verbline && c == 0);
            if (!verbform && startslower(g.text) &&
                (endswith(g.text, "en") || endswith(g.text, "ern") || endswith(g.text, "eln")) &&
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
                const std::string& base = p.baseform(synonymof[c][i]);
                if (!base.empty() && isinflection(g, base, verbline, adjectiveline, c)) {
                    origin.lemma = base;
                    origin.weight *= 0.8;
                }
            }

            // A small word like an infinitive in a line of another class ("Versuch | etw.
            // versuchen :: attempt | to attempt sth."): where its English is a verb, it loses its
            // "to" as a verb line's does.
            const bool infinitive =
                !verbform && single && startslower(g.text) &&
                (endswith(g.text, "en") || endswith(g.text, "ern") || endswith(g.text, "eln"));
            bool personed = false;
            if (!g.pronoun.empty())
                for (auto alt : englishalternatives)
                    personed = personed || englishtext(alt, verbform).pronoun;
            std::size_t position = 0;
            for (auto alt : englishalternatives) {
                EnglishText e =
                    englishtext(alt, verbform || (infinitive && startswith(trim(alt), "to ")));
                // "Hallo! :: Hello!": the word, not the sentence it makes alone.
                if (p.interjection) {
                    while (!e.text.empty() && (e.text.back() == '!' || e.text.back() == '?'))
                        e.text.pop_back();
                    // Its capital began the sentence ("Hello"), unless the word is all capitals.
                    if (e.text.size() > 1 && e.text[0] >= 'A' && e.text[0] <= 'Z' &&
                        e.text[1] >= 'a' && e.text[1] <= 'z')
                        e.text[0] = static_cast<char>(e.text[0] - 'A' + 'a');
                }
                // "die Polizei :: the police": the noun without its article on either side.
                if (g.article && startswith(e.text, "the ") && e.text.size() > 4)
                    e.text.erase(0, 4);
                if (e.text.empty()) continue;
                // A conjugated form keeps only the English of the same person, where its column
                // gives the person at all ("er/sie schläft :: sleeps" gives none).
                if (!g.pronoun.empty() && !e.pronoun && personed) continue;
                if (g.pronoun.empty() && e.pronoun && single) continue;
                // A field mark narrows a rare English word's sense (Fluss [phys.]: flux), not that
                // of a word of ordinary English (Pferd [zool.]: horse).
                const double general = generalenglish(im.lists, e.text);
                const double w = weight * std::pow(p.fieldfactor, -general) * e.factor *
                                 cognatefactor(g.text, e.text) /
                                 (1.0 + 0.35 * static_cast<double>(position));
                ++position;
                im.col.add(g.text, e.text, w, origin);
                if (c == 0 && p.computing && isacronym(g.text)) im.computingacronyms.insert(g.text);
                if (single && c == 0 && isenglishword(e.text))
                    im.col.englishwords.try_emplace(e.text, false).first->second |=
                        startsupper(g.text) &&
                        (hastag(g.tags, "m") || hastag(g.tags, "f") || hastag(g.tags, "n"));
            }
        }
    }
}

}  // namespace quendrel::ding
