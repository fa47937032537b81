#include "tools/ding/derive.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/wordclasses.h"
#include "tools/ding/marks.h"
#include "tools/ding/text.h"

namespace quendrel::ding {
namespace {

/// Notes a word class of a form that running text writes in small letters. A participle ends
/// in -t or -n (gegangen, installiert); the list also writes "er/sie ist/war weg" for "weg sein".
void mark(Import& im, const std::string& form, std::uint8_t bits) {
    if (!lowerword(form)) return;
    if ((bits & Participle) && !endswith(form, "t") && !endswith(form, "n")) return;
    im.classes[form] |= bits;
}

/// Records a form derived from a source form of the same line; it is resolved once every line
/// is read.
void derive(Import& im, const std::string& form, const std::string& source,
            const std::string& prefix = {}, double weight = 0.5,
            EnglishChange change = EnglishChange::none, bool onlynew = false) {
    if (form.empty() || form == source || !usableword(form)) return;
    im.col.derivations.push_back({form, source, prefix, weight, change, onlynew});
}

/// The base that adjective endings go on: "dunkel" -> "dunkl", "teuer" -> "teur".
std::string adjectivebase(const std::string& a) {
    // Only an unstressed -el after a consonant loses its e (dunkle, flexible; parallele).
    if (endswith(a, "el") && a.size() > 4 &&
        std::string_view("aeioulh").find(a[a.size() - 3]) == std::string_view::npos)
        return a.substr(0, a.size() - 2) + "l";
    if ((endswith(a, "euer") || endswith(a, "auer")) && a.size() > 4)
        return a.substr(0, a.size() - 2) + "r";
    return a;
}

/// How many English words pass through as themselves (see below), the most common first.
constexpr std::size_t englishpassthrough = 20000;
/// The shortest English word that passes through.
constexpr std::size_t englishminimum = 3;
/// How often an English word that translates no German word on its own must occur in the
/// list's English text to pass through.
constexpr int englishcommon = 10;

}  // namespace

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

/// The inflected forms an adjective or participle needs as headwords, with how common each is:
/// the look-up finds the forms in -en and -es through the form in -e, which makes that one as
/// common as the adjective itself.
std::vector<std::pair<std::string, double>> adjectiveforms(const std::string& a) {
    if (a.size() < 3 || endswith(a, "a") || endswith(a, "o") || endswith(a, "i")) return {};
    if (endswith(a, "e")) return {{a + "r", 0.5}, {a + "m", 0.25}};
    const std::string b = adjectivebase(a);
    return {{b + "e", 1.0}, {b + "er", 0.5}, {b + "em", 0.25}};
}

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

namespace {

// The last word of a form of several words, where it is one in small letters.
std::string lastsmallword(const std::string& form) {
    const std::size_t blank = form.rfind(' ');
    if (blank == std::string::npos) return {};
    std::string last = form.substr(blank + 1);
    return lowerword(last) ? last : std::string();
}

// A verb that the list gives only with its object ("Daten herunterladen | herunterladend |
// heruntergeladen") has no form of one word in its line: its infinitive and participle get their
// classes from the last word of those forms, so that the clause rules find the verb. Only the
// classes: the headwords stay as the forms pass made them.
void markobjectverbs(const ParsedLine& p, bool transitive, Import& im) {
    for (const auto& g : p.forms[0]) {
        const std::string last = lastsmallword(g.text);
        if (last.size() > 4 &&
            (endswith(last, "en") || endswith(last, "ern") || endswith(last, "eln")))
            mark(im, last, Infinitive);
    }
    for (const auto& g : p.forms[2]) {
        // The participle may be one word where the infinitive is not (heruntergeladen).
        const std::string last = g.text.find(' ') == std::string::npos && lowerword(g.text)
                                     ? g.text
                                     : lastsmallword(g.text);
        if (last.size() > 4 && (last.find("ge") != std::string::npos || endswith(last, "iert")))
            mark(im, last, static_cast<std::uint8_t>(Participle | (transitive ? HabenPerfect : 0)));
    }
}

}  // namespace

void deriveverbforms(const ParsedLine& p, Import& im) {
    if (!p.verbline || p.columns < 3) return;
    const std::size_t columns = p.columns;
    const auto& forms = p.forms;
    const auto& synonymof = p.synonymof;
    const bool transitive = hastag(p.head.tags, "vt");
    const auto infinitives = p.singles(0);
    const auto present = p.singles(1);
    const auto participles = p.singles(2);
    bool presentok = !present.empty();
    for (const auto& f : present) presentok = presentok && (f.empty() || endswith(f, "end"));
    // The third person and the past: marked by their pronouns, or in columns 4 and 5.
    std::vector<std::string> third, past;
    bool seenpast = false;
    for (std::size_t c = 3; c < columns; ++c) {
        if (forms[c].empty() || forms[c][0].perfect) continue;
        const std::string& pron = forms[c][0].pronoun;
        const bool withich = pron.find("ich") != std::string::npos;
        if (pron == "er/sie" || pron == "er/sie/es") {
            if (third.empty()) third = p.singles(c);
        } else if (withich && (pron.find("er") != std::string::npos)) {
            if (!seenpast) past = p.singles(c);
            seenpast = true;
        } else if (pron.empty() && c == 3) {
            bool ok = true;
            for (const auto& f : p.singles(c)) ok = ok && (f.empty() || endswith(f, "t"));
            if (ok) third = p.singles(c);
        } else if (pron.empty() && c == 4 && !third.empty() && !seenpast) {
            bool ok = true;
            for (const auto& f : p.singles(c)) ok = ok && (f.empty() || endswith(f, "te"));
            if (ok) past = p.singles(c);
            seenpast = true;
        }
    }
    // The classes of the forms the line states: finite forms by their pronouns or columns,
    // participles (with "sein" where its perfect says so).
    // A perfect's participle is one that has the form of one (gekommen, angewandt,
    // installiert), not an adjective after "sein" (er/sie ist/war vorhanden).
    for (std::size_t c = 3; c < columns; ++c)
        for (const auto& g : forms[c]) {
            const bool participleform =
                g.text.find("ge") != std::string::npos || endswith(g.text, "iert") ||
                std::find(participles.begin(), participles.end(), g.text) != participles.end();
            if (g.perfect && participleform)
                mark(im, g.text, Participle | (g.seinperfect ? SeinPerfect : HabenPerfect));
            else if (!g.perfect && !g.pronoun.empty())
                mark(im, g.text, FiniteVerb);
        }
    for (const auto& f : third) mark(im, f, FiniteVerb);
    for (const auto& f : past) mark(im, f, FiniteVerb);
    markobjectverbs(p, transitive, im);
    for (std::size_t k = 0; k < infinitives.size(); ++k) {
        const std::string& inf = infinitives[k];
        if (!lowerword(inf)) continue;
        mark(im, inf, Infinitive);
        if (k < participles.size() && participles.size() == infinitives.size())
            mark(im, participles[k], Participle);
        // The k-th synonym of a later column belongs to the k-th of the first.
        if (k < third.size() && lowerword(third[k]))
            im.col.conjugated.try_emplace(
                inf, third[k], k < past.size() && lowerword(past[k]) ? past[k] : std::string());
        else if (k < participles.size() && participles.size() == infinitives.size() &&
                 lowerword(participles[k]))
            im.col.unconjugated.push_back({inf, participles[k]});
        std::string stem;
        if (endswith(inf, "ern") || endswith(inf, "eln"))
            stem = inf.substr(0, inf.size() - 1);
        else if (endswith(inf, "en"))
            stem = inf.substr(0, inf.size() - 2);
        if (stem.size() < 2) continue;
        // First person singular (and the imperative of many verbs).
        const std::string firstperson =
            endswith(inf, "eln") ? stem.substr(0, stem.size() - 2) + "le" : stem + "e";
        derive(im, firstperson, inf, "", 0.4);
        mark(im, firstperson, FiniteVerb);
        // Second person singular.
        const std::string t3 =
            k < third.size() && third.size() == infinitives.size() ? third[k] : std::string();
        // The imperative of a verb that changes its e to i or ie (geben, gibt, gib;
        // lesen, liest, lies); the others have it in the form in -e.
        if (lowerword(t3) && endswith(t3, "t") && t3.size() > 2) {
            const std::string imperative = t3.substr(0, t3.size() - 1);
            std::string back = imperative;
            if (const std::size_t ie = back.find("ie"); ie != std::string::npos)
                back.erase(ie, 1);
            else if (const std::size_t i = back.find('i'); i != std::string::npos)
                back[i] = 'e';
            if (back != imperative && back == stem) {
                derive(im, imperative, inf, "", 0.3, EnglishChange::none, true);
                mark(im, imperative, FiniteVerb);
            }
        }
        std::string secondperson;
        if (!t3.empty() && endswith(t3, "t") && !endswith(t3, "st")) {
            const std::string b = t3.substr(0, t3.size() - 1);
            secondperson =
                endswith(b, "s") || endswith(b, "\xC3\x9F") || endswith(b, "z") ? t3 : b + "st";
        } else if (t3.empty()) {
            if (endswith(stem, "t") || endswith(stem, "d"))
                secondperson = stem + "est";
            else if (endswith(stem, "s") || endswith(stem, "\xC3\x9F") || endswith(stem, "z"))
                secondperson = stem + "t";
            else
                secondperson = stem + "st";
        }
        if (!secondperson.empty()) {
            derive(im, secondperson, inf, "", 0.1);
            mark(im, secondperson, FiniteVerb);
        }
        // Past plural.
        const std::string pastform =
            k < past.size() && past.size() == infinitives.size() ? past[k] : std::string();
        if (lowerword(pastform)) {
            const std::string plural = endswith(pastform, "e") ? pastform + "n" : pastform + "en";
            derive(im, plural, pastform);
            mark(im, plural, FiniteVerb);
        }
        // Participles as adjectives, and the "zu" infinitive.
        if (k < participles.size() && participles.size() == infinitives.size() &&
            lowerword(participles[k])) {
            const std::string& pp = participles[k];
            for (const auto& [f, w] : adjectiveforms(pp)) derive(im, f, pp, "", w);
            const std::string zu = zuinfinitive(inf, pp);
            if (!zu.empty()) im.col.separables.push_back({inf, zu.substr(0, zu.find("zu")), pp});
            if (!zu.empty()) {
                derive(im, zu, inf, "to ", 0.6);
                mark(im, zu, ZuInfinitive);
                // The gerundive: die anzuzeigende Datei, the file to be displayed.
                derive(im, zu + "de", pp, "to be ", 0.5);
                derive(im, zu + "der", pp, "to be ", 0.25);
                derive(im, zu + "dem", pp, "to be ", 0.1);
            }
            // A weak verb whose line gives no third person and no past (rechnen, gerechnet):
            // its participle shows whether the forms take an e (rechnet, rechnete; speichert,
            // speicherte).
            const std::string tail = stem.substr(stem.size() > 3 ? stem.size() - 3 : 0);
            const bool weak = endswith(pp, tail + "t") || endswith(pp, tail + "et");
            if (t3.empty() && pastform.empty() && zu.empty() && weak && !endswith(stem, "e")) {
                const std::string e = endswith(pp, tail + "et") ? "e" : "";
                const std::string thirdform = stem + e + "t", pastsingular = stem + e + "te";
                derive(im, thirdform, inf, "", 0.4, EnglishChange::third, true);
                derive(im, pastsingular, pp, "", 0.3, EnglishChange::none, true);
                derive(im, pastsingular + "n", pp, "", 0.2, EnglishChange::none, true);
                for (const std::string& f : {thirdform, pastsingular, pastsingular + "n"})
                    mark(im, f, FiniteVerb);
                im.col.conjugated.try_emplace(inf, thirdform, pastsingular);
            }
            if (transitive && !startswith(pp, "un")) {
                // The participle with un- (ungespeichert, unsaved).
                derive(im, "un" + pp, pp, "", 0.4, EnglishChange::negated, true);
                for (const auto& [f, w] : adjectiveforms("un" + pp))
                    derive(im, f, pp, "", 0.4 * w, EnglishChange::negated, true);
            }
        }
        // What can be done with a thing: lesbar, installierbar (readable, installable).
        if (transitive && !endswith(stem, "e")) {
            derive(im, stem + "bar", inf, "", 0.3, EnglishChange::able, true);
            for (const auto& [f, w] : adjectiveforms(stem + "bar"))
                derive(im, f, inf, "", 0.3 * w, EnglishChange::able, true);
        }
        if (presentok && k < present.size() && present.size() == infinitives.size() &&
            lowerword(present[k])) {
            for (const auto& [f, w] : adjectiveforms(present[k]))
                derive(im, f, present[k], "", 0.5 * w);
            // Every infinitive is also a noun (das Speichern, beim Öffnen), which reads
            // as the -ing form.
            derive(im, upperfirst(inf), present[k], "", 0.4, EnglishChange::none, true);
        }
    }
    // The participles that only a perfect tense gives (angewandt beside angewendet), as
    // adjectives too.
    for (std::size_t c = 3; c < columns; ++c)
        for (const auto& g : forms[c])
            if (g.perfect && lowerword(g.text))
                for (const auto& [f, w] : adjectiveforms(g.text)) derive(im, f, g.text, "", w);
    // A separable verb in a subordinate clause keeps its prefix (..., wenn er es
    // hinzufügt): the list gives "fügt hinzu".
    for (std::size_t c = 3; c < columns; ++c) {
        for (std::size_t i = 0; i < forms[c].size(); ++i) {
            const auto words = splitwords(forms[c][i].text);
            if (words.size() != 2 || !startslower(words[0]) || !usableword(words[0])) continue;
            const std::string& base = p.baseform(synonymof[c][i]);
            if (!isseparableprefix(words[1]) || !startswith(base, words[1])) continue;
            const std::string joined = std::string(words[1]) + std::string(words[0]);
            derive(im, joined, forms[c][i].text, "", 0.5);
            mark(im, joined, FiniteVerb);
            mark(im, std::string(words[0]), FiniteVerb);
        }
    }
}

void deriveadjectiveforms(const ParsedLine& p, Import& im) {
    // A line of a verb's forms takes its participles' endings from the verb.
    if (!p.adjectiveline || (p.verbline && p.columns >= 3)) return;
    const std::size_t columns = p.columns;
    const auto positives = p.singles(0);
    for (std::size_t k = 0; k < positives.size(); ++k)
        if (lowerword(positives[k]))
            for (const auto& [f, w] : adjectiveforms(positives[k]))
                derive(im, f, positives[k], "", w);
    for (std::size_t c = 1; c < std::min<std::size_t>(columns, 3); ++c) {
        for (const auto& f : p.singles(c)) {
            if (!lowerword(f)) continue;
            if (endswith(f, "sten")) {  // superlative
                const std::string base = f.substr(0, f.size() - 1);
                derive(im, base, f, "", 0.6);
                derive(im, base + "r", f, "", 0.3);
                derive(im, base + "m", f, "", 0.2);
            } else if (endswith(f, "er") && c == 1) {  // comparative
                mark(im, f, Comparative);
                derive(im, f + "e", f, "", 0.6);
                derive(im, f + "em", f, "", 0.2);
            }
        }
    }
}

void derivenounforms(const ParsedLine& p, Import& im) {
    const std::size_t columns = p.columns;
    const auto& forms = p.forms;
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t i = 0; i < forms[c].size(); ++i) {
            const GermanForm& g = forms[c][i];
            if (!usableword(g.text) || !startsupper(g.text)) continue;
            if (hastag(g.tags, "pl") && (endswith(g.text, "er") || endswith(g.text, "el")))
                derive(im, g.text + "n", g.text, "", 0.6);
            // The plural of a noun whose ending always makes it the same way (Übersetzungen),
            // where the line gives none; the look-up reaches the plural of most nouns in -e
            // through their singular.
            if (c == 0) {
                const std::string plural = regularplural(g.text, g.tags);
                if (!plural.empty())
                    derive(im, plural, g.text, "", 0.7, EnglishChange::plural, true);
            }
            const bool mn = hastag(g.tags, "m") || hastag(g.tags, "n");
            if (c == 0 && mn && g.text.size() >= 3) {
                const char last = g.text.back();
                const bool consonant =
                    std::string_view("bdfgkmnprstxz").find(last) != std::string_view::npos ||
                    endswith(g.text, "\xC3\x9F");
                if (consonant && !endswith(g.text, "el") && !endswith(g.text, "er") &&
                    !endswith(g.text, "en") && !endswith(g.text, "chen") &&
                    !endswith(g.text, "lein") &&
                    // Latin nouns (Status, Museum) take no -e; Haus and Baum do.
                    (!endswith(g.text, "us") || endswith(g.text, "aus")) &&
                    (!endswith(g.text, "um") || endswith(g.text, "aum")) &&
                    !endswith(g.text, "ing")) {
                    derive(im, g.text + "e", g.text, "", 0.15);
                    // The genitive in -es, which the look-up cannot reach through the -e where
                    // that is a plural of its own (Tages, not Tage).
                    derive(im, g.text + "es", g.text, "", 0.1, EnglishChange::none, true);
                }
            }
        }
    }
}

void resolve(Import& im, const std::vector<Derivation>& derivations) {
    for (const auto& d : derivations) {
        auto it = im.col.heads.find(d.source);
        if (it == im.col.heads.end()) continue;
        if (d.onlynew) {
            auto existing = im.col.heads.find(d.form);
            if (existing != im.col.heads.end() && existing->second.stated) continue;
        }
        const std::vector<Candidate> source = it->second.candidates;  // copy: head() may rehash
        const std::vector<Origin> origins = it->second.origins;
        Head& h = im.col.head(d.form);
        if (!h.stated) h.derived = true;
        // A form the list states (Hunde: dogs, isst: eats) keeps its own meanings first.
        const double share = h.stated ? 0.05 : 0.4;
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
            Collector::addcandidate(h, english, share * c.score);
        }
    }
}

// A separable verb in a subordinate clause, where the list gives no such form: its prefix
// and the forms of the verb without it (einlesen: liest, las; ..., wenn er die Datei einliest).
void deriveconjugations(Import& im) {
    std::vector<Derivation> derived;
    for (const auto& [inf, prefix, participle] : im.col.separables) {
        auto it = im.col.conjugated.find(inf.substr(prefix.size()));
        if (it == im.col.conjugated.end()) continue;
        const auto& [third, past] = it->second;
        derived.push_back({prefix + third, inf, "", 0.4, EnglishChange::third, true});
        mark(im, prefix + third, FiniteVerb);
        if (!past.empty()) {
            derived.push_back({prefix + past, participle, "", 0.3, EnglishChange::none, true});
            mark(im, prefix + past, FiniteVerb);
        }
    }
    // A verb with a prefix that never separates, where its line gives no third person: the
    // forms of the verb without it (vertragen: trägt, trug; verträgt, vertrug).
    static const std::string_view inseparable[] = {"miss", "hinter", "über", "unter", "wider",
                                                   "voll", "durch",  "be",   "ver",   "ent",
                                                   "emp",  "er",     "zer",  "ge"};
    for (const auto& [inf, participle] : im.col.unconjugated) {
        for (auto prefix : inseparable) {
            if (!startswith(inf, prefix) || inf.size() < prefix.size() + 4) continue;
            auto it = im.col.conjugated.find(inf.substr(prefix.size()));
            if (it == im.col.conjugated.end()) continue;
            const auto& [third, past] = it->second;
            derived.push_back(
                {std::string(prefix) + third, inf, "", 0.4, EnglishChange::third, true});
            mark(im, std::string(prefix) + third, FiniteVerb);
            if (!past.empty()) {
                derived.push_back(
                    {std::string(prefix) + past, participle, "", 0.3, EnglishChange::none, true});
                mark(im, std::string(prefix) + past, FiniteVerb);
            }
            break;
        }
    }
    resolve(im, derived);
}

// Abbreviations: a German one (bzw., ggf., ZE) means what its form means and is written
// without its full stop, which ends a word; an English acronym (CPU, EOF) is what German
// text writes too.
void deriveabbreviations(Import& im) {
    std::vector<Derivation> derived;
    for (const auto& a : im.list.abbreviations) {
        std::string text = a.text;
        if (a.english) {
            if (!isacronym(text)) continue;
            if (im.computinglines[a.line]) im.computingacronyms.insert(text);
            Head& h = im.col.head(text);
            if (h.stated) continue;
            h.derived = true;
            Collector::addorigin(h, {text, im.lineprios[a.line]});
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
    resolve(im, derived);
}

// Forms the look-up cannot reach through its case rules, which change only ASCII letters:
// the capital of a word that begins with ä, ö or ü at the start of a sentence (Überprüfe),
// a word with an umlaut in capitals (SCHLÜSSEL), and an acronym, which the look-up seeks in
// lower case.
void deriveoldspellings(Import& im) {
    if (!im.lists || im.lists->oldgermanwords.empty()) return;
    std::vector<Derivation> derived;
    for (const auto& form : im.col.headorder) {
        if (form.find("ss") == std::string::npos || !usableword(form)) continue;
        // The old orthography wrote ß for ss at the end of a word and before a consonant.
        std::string old;
        for (std::size_t i = 0; i < form.size(); ++i) {
            if (form.compare(i, 2, "ss") == 0 &&
                (i + 2 == form.size() ||
                 std::string_view("aeiouy\xC3").find(form[i + 2]) == std::string_view::npos)) {
                old += "\xC3\x9F";
                ++i;
            } else {
                old += form[i];
            }
        }
        if (old != form && im.lists->oldgermanwords.count(old))
            derived.push_back({old, form, "", 0.5, EnglishChange::none, true});
    }
    resolve(im, derived);
}

void derivecaseforms(Import& im) {
    std::vector<Derivation> twins;
    for (const auto& form : im.col.headorder) {
        if (!usableword(form)) continue;
        if (startslower(form) && (form[0] & 0x80))
            twins.push_back({upperfirst(form), form, "", 0.25, EnglishChange::none, true});
        if (form.find('\xC3') != std::string::npos) {
            // Above all a noun as the placeholder of a command's usage (SCHLÜSSEL, PRÄFIX).
            const std::string upper = capitals(form);
            if (upper != form)
                twins.push_back({upper, form, "", 0.1, EnglishChange::capitals, true});
        }
        if (im.computingacronyms.count(form))
            twins.push_back({lower(form), form, "", 1.0, EnglishChange::lowercase, true});
    }
    resolve(im, twins);
}

// English words in German text (Socket, Thread, Cache) read best as themselves: the most
// common single English words of the list that are no German form get an entry of their own,
// capitalised as German writes them when they translate a noun.
void passenglishwords(Import& im) {
    std::vector<std::pair<int, std::string>> common;
    for (const auto& [w, noun] : im.col.englishwords) {
        // Short words would only lend odd pieces to the guesses of compounds.
        if (w.size() < englishminimum) continue;
        auto it = im.col.englishcount.find(w);
        if (it != im.col.englishcount.end() && it->second >= 3) common.push_back({it->second, w});
    }
    // Other English words that are common in the list's English text (to, all, debug).
    for (const auto& [w, n] : im.col.englishcount)
        if (n >= englishcommon && w.size() >= 2 && isenglishword(w) &&
            !im.col.englishwords.count(w))
            common.push_back({n, w});
    std::sort(common.begin(), common.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    if (common.size() > englishpassthrough) common.resize(englishpassthrough);
    for (const auto& [n, w] : common) {
        const double value = 0.5 * std::log2(2.0 + n);
        const bool noun = im.col.englishwords[w];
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
            if (f.value <= 0 || im.col.heads.count(f.german)) continue;
            // Nor where the look-up reaches a German form through it (loses, lose).
            if (f.german.size() > 3 &&
                (endswith(f.german, "e") || endswith(f.german, "s") || endswith(f.german, "en")) &&
                im.col.heads.count(f.german.substr(0, f.german.size() - 1)))
                continue;
            Head& h = im.col.head(f.german);
            h.derived = true;
            h.englishvalue = f.value;
            Collector::addcandidate(h, f.english, 1.0);
        }
    }
}

}  // namespace quendrel::ding
