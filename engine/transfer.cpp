#include "engine/transfer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "dictionary/tables.h"
#include "engine/germanwords.h"
#include "engine/senses.h"
#include "engine/wordclasses.h"
#include "engine/wordcontext.h"
#include "engine/wordindex.h"
#include "platform/bytetext.h"

namespace quendrel {

namespace {

// ---------------------------------------------------------------------------------------------
// Meaning texts

// Lower-case ASCII comparison of an English candidate with a wanted form.
bool samewords(std::string_view a, std::string_view b) {
    return sameasciiignoringcase(a, b);
}

bool isupperbyte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return isasciiupper(c) || (b >= 0xC0 && b <= 0xDE && b != 0xD7);
}

// The first character in small letters (CP1252 capitals too).
char lowerbyte(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (isasciiupper(c)) return asciilower(c);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    return c;
}

// A new first meaning that the entry may not list: promoted when it does, else put in front
// with the old meanings as its alternates. Keeps capitals and the raised first letter.
void choosetext(Translation& t, std::string_view english) {
    if (!t.found) {
        // A word the dictionary does not hold ("werden" missing from it) takes the English
        // form alone, written as found.
        const bool caps = allcapitals(t.text);
        t.text = std::string(english);
        if (caps) asciiupper(t.text);
        t.found = true;
        return;
    }
    MeaningCandidates candidates;
    splitmeanings(t.text, candidates);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (samewords(candidates[i], english)) {
            if (i > 0) t.text = withchosenfirst(t.text, i, t.raised);
            return;
        }
    }
    const bool caps = t.text.size() > 1 && allcapitals(candidates[0]);
    std::string text(english);
    std::string old;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) old += ", ";
        old += candidates[i];
    }
    if (t.raised && !old.empty()) old[0] = asciilower(old[0]);
    if (caps) asciiupper(text);
    if (t.raised) firstupper(text);
    t.text = old.empty() ? text : text + " (" + old + ")";
}

// The first meaning alone.
std::string_view firstmeaning(std::string_view text) {
    const std::size_t open = text.find(" (");
    return open == std::string_view::npos ? text : text.substr(0, open);
}

// ---------------------------------------------------------------------------------------------
// English comparatives

int syllables(std::string_view word) {
    int count = 0;
    bool vowel = false;
    for (char c : word) {
        const bool v = std::string_view("aeiouy").find(c) != std::string_view::npos;
        if (v && !vowel) ++count;
        vowel = v;
    }
    if (word.size() > 2 && word.back() == 'e' && word[word.size() - 2] != 'l' && count > 1) --count;
    return std::max(count, 1);
}

bool isvowel(char c) {
    return std::string_view("aeiou").find(c) != std::string_view::npos;
}

// The comparative of an English adjective: nice -> nicer, big -> bigger, easy -> easier,
// important -> more important; empty for what is not one plain word.
std::string englishcomparative(std::string_view adjective) {
    if (adjective.size() < 2) return {};
    for (char c : adjective)
        if (!isasciilower(c)) return {};
    const int n = syllables(adjective);
    const char last = adjective.back();
    const bool shortword =
        n == 1 ||
        (n == 2 && (last == 'y' || adjective.ends_with("le") || adjective.ends_with("ow")));
    if (!shortword) return "more " + std::string(adjective);
    if (last == 'e') return std::string(adjective) + "r";
    if (last == 'y' && !isvowel(adjective[adjective.size() - 2]))
        return std::string(adjective.substr(0, adjective.size() - 1)) + "ier";
    if (n == 1 && adjective.size() >= 3 && !isvowel(last) && last != 'w' && last != 'x' &&
        last != 'y' && isvowel(adjective[adjective.size() - 2]) &&
        !isvowel(adjective[adjective.size() - 3]))
        return std::string(adjective) + last + "er";
    return std::string(adjective) + "er";
}

bool isplainword(std::string_view w) {
    if (w.size() < 2) return false;
    for (char c : w)
        if (!isasciilower(c)) return false;
    return true;
}

// The -ing form of an English verb: save -> saving, stop -> stopping, open -> opening.
std::string englishing(std::string_view verb) {
    if (!isplainword(verb)) return {};
    std::string v(verb);
    if (v.ends_with("ie")) return v.substr(0, v.size() - 2) + "ying";
    if (v.ends_with("e") && !v.ends_with("ee") && !v.ends_with("ye") && !v.ends_with("oe"))
        return v.substr(0, v.size() - 1) + "ing";
    const std::size_t n = v.size();
    if (syllables(v) == 1 && n >= 3 && !isvowel(v[n - 1]) &&
        std::string_view("wxy").find(v[n - 1]) == std::string_view::npos && isvowel(v[n - 2]) &&
        !isvowel(v[n - 3]))
        return v + v[n - 1] + "ing";
    return v + "ing";
}

// An English word with an ending that follows its last letter: the plural of a noun or the third
// person of a verb (file -> files, copy -> copies, box -> boxes, key -> keys). Of a meaning of
// several words the first takes it when it is a verb ("check out" -> "checks out"), the last when
// it is a noun ("keyboard layout" -> "keyboard layouts"). Empty where it is not plain.
std::string englishs(std::string_view meaning, bool verb) {
    if (meaning.empty() || meaning.find_first_of("()/,;") != std::string_view::npos) return {};
    const std::size_t blank = verb ? meaning.find(' ') : meaning.rfind(' ');
    const std::size_t end = verb && blank != std::string_view::npos ? blank : meaning.size();
    const std::size_t from = !verb && blank != std::string_view::npos ? blank + 1 : 0;
    const std::string_view word = meaning.substr(from, end - from);
    if (word.size() < 2 || !isplainword(word)) return {};
    std::string out(meaning.substr(0, from));
    if (verb && (word == "be" || word == "have")) {
        out += word == "be" ? "is" : "has";
        out += meaning.substr(end);
        return out;
    }
    const char last = word.back();
    const char before = word[word.size() - 2];
    if (last == 'y' && !isvowel(before))
        out += std::string(word.substr(0, word.size() - 1)) + "ies";
    else if (last == 's' || last == 'x' || last == 'z' || word.ends_with("ch") ||
             word.ends_with("sh") || (verb && last == 'o' && !isvowel(before)))
        out += std::string(word) + "es";
    else
        out += std::string(word) + "s";
    out += meaning.substr(end);
    return out;
}

// The regular past of an English verb: saved of save, worked of work.
bool pastof(std::string_view past, std::string_view verb) {
    return past.size() > verb.size() && past.starts_with(verb) &&
           (past.substr(verb.size()) == "d" || past.substr(verb.size()) == "ed");
}

// The base of a regular English participle in -ed where it is plain from the letters:
// contained -> contain, copied -> copy, stopped -> stop; empty where it is not (saved, opened).
std::string englishbase(std::string_view participle) {
    if (!isplainword(participle) || participle.size() < 5 || !participle.ends_with("ed")) return {};
    const std::string_view s = participle.substr(0, participle.size() - 2);
    if (participle.ends_with("ied")) return std::string(s.substr(0, s.size() - 1)) + "y";
    const std::size_t n = s.size();
    const char last = s[n - 1], before = s[n - 2];
    if (last == before && std::string_view("bgmnprt").find(last) != std::string_view::npos)
        return std::string(s.substr(0, n - 1));  // stopped, planned
    if (isvowel(last)) return {};
    // Two vowels or two consonants before the end: no e was dropped (contain, start, print).
    if (isvowel(before) && n >= 3 && isvowel(s[n - 3])) return std::string(s);
    if (!isvowel(before) && std::string_view("cgsvz").find(last) == std::string_view::npos)
        return std::string(s);
    return {};
}

// An English past participle (contained, held, forgotten), as the dictionary gives first for a
// German form that is both infinitive and participle (enthalten, vergessen).
bool looksparticiple(std::string_view english) {
    static constexpr std::string_view irregular[] = {
        "held", "kept",    "left",       "got",     "gone",   "done",  "made",   "said",   "found",
        "told", "sent",    "brought",    "thought", "bought", "felt",  "meant",  "built",  "lost",
        "paid", "put",     "set",        "let",     "read",   "run",   "come",   "become", "hit",
        "met",  "held up", "understood", "stood",   "sold",   "spent", "taught", "caught", "won"};
    for (std::string_view w : irregular)
        if (english == w) return true;
    return english.ends_with("ed") || english.ends_with("en") || english.ends_with("wn");
}

bool looksComparative(std::string_view english) {
    return english.starts_with("more ") || english.starts_with("less ") ||
           (english.size() > 4 && english.ends_with("er")) || english == "more" ||
           english == "less" || english == "worse" || english == "fewer";
}

// The adverb of an English adjective where its letters say it is one: vertical -> vertically,
// automatic -> automatically, simple -> simply, easy -> easily, full -> fully, true -> truly;
// empty for a word that does not look like an adjective (a noun, a verb, an adverb already).
std::string englishadverb(std::string_view adjective) {
    if (!isplainword(adjective) || adjective.size() < 4 || adjective.ends_with("ly")) return {};
    // Plain adjectives of everyday use whose letters do not say so.
    static constexpr std::string_view plain[] = {
        "quick",  "slow",  "easy",    "simple", "clear",    "direct",  "correct", "exact",
        "new",    "quiet", "safe",    "brief",  "strict",   "similar", "regular", "particular",
        "proper", "wide",  "precise", "secure", "complete", "rapid",   "sudden",  "close"};
    // Not -able and -ible: those stand mostly as predicates (verfügbar machen, wenn möglich).
    static constexpr std::string_view endings[] = {"al",   "ic",  "ous", "ive", "ful",
                                                   "less", "ent", "ant", "ary", "ate"};
    const bool adjectiveshape =
        std::find(std::begin(plain), std::end(plain), adjective) != std::end(plain) ||
        std::any_of(std::begin(endings), std::end(endings),
                    [&](std::string_view e) { return adjective.ends_with(e); });
    if (!adjectiveshape) return {};
    const std::string a(adjective);
    const std::size_t n = a.size();
    if (a == "public") return "publicly";
    if (a.ends_with("ic")) return a + "ally";
    if (a.ends_with("le") && !isvowel(a[n - 3])) return a.substr(0, n - 1) + "y";
    if (a.ends_with("y") && !isvowel(a[n - 2])) return a.substr(0, n - 1) + "ily";
    if (a.ends_with("ll")) return a + "y";
    if (a.ends_with("ue")) return a.substr(0, n - 1) + "ly";
    return a + "ly";
}

// An English noun that names a person (the last word of a meaning, singular or plural).
bool personnoun(std::string_view meaning) {
    static constexpr std::string_view persons[] = {
        "adult",   "aunt",     "author",    "baby",      "boss",      "boy",          "brother",
        "child",   "children", "client",    "colleague", "cousin",    "customer",     "daughter",
        "doctor",  "employee", "father",    "friend",    "gentleman", "girl",         "guest",
        "husband", "king",     "lady",      "man",       "manager",   "member",       "men",
        "mother",  "neighbor", "neighbour", "nurse",     "owner",     "parent",       "partner",
        "people",  "person",   "player",    "president", "professor", "pupil",        "queen",
        "sister",  "son",      "student",   "teacher",   "uncle",     "user",         "visitor",
        "wife",    "woman",    "women",     "worker",    "writer",    "administrator"};
    std::string_view word = meaning;
    if (const std::size_t blank = word.rfind(' '); blank != std::string_view::npos)
        word = word.substr(blank + 1);
    const auto listed = [](std::string_view w) {
        return std::find(std::begin(persons), std::end(persons), w) != std::end(persons);
    };
    return listed(word) ||
           (word.size() > 3 && word.ends_with('s') && listed(word.substr(0, word.size() - 1)));
}

// The endings of an attributive adjective: -e, -en, -er, -es, -em.
bool inflected(std::string_view w) {
    return w.size() > 3 && (w.ends_with("e") || w.ends_with("en") || w.ends_with("er") ||
                            w.ends_with("es") || w.ends_with("em"));
}

// The form of an attributive adjective less its ending (gewählte: gewählt, gespeicherten:
// gespeichert), empty where it has none.
std::string_view uninflected(std::string_view w) {
    for (const std::string_view e : {"en", "em", "er", "es", "e"})
        if (w.size() > e.size() + 2 && w.ends_with(e)) return w.substr(0, w.size() - e.size());
    return {};
}

// ---------------------------------------------------------------------------------------------
// The sentence as units and segments

// A word of the sentence with the words that "-" or "/" join to it (E-Mail, ein/aus).
struct Unit {
    int first = 0;  // token range
    int last = 0;
    std::string_view word;  // the first word as written (a phrase: its first word)
    std::uint32_t closed = 0;
    std::uint8_t verb = 0;
    bool noun = false;  // a capitalised word of no closed class: a noun or a name
    bool capital = false;
    bool sentencestart = false;
    bool phrase = false;
    bool lastcapital = false;       // a phrase's last word begins with a capital
    bool phrasesubject = false;     // a phrase of a verb and its subject ("Möchten Sie")
    bool phraseinfinitive = false;  // a phrase that ends in an infinitive ("bitte warten")
    bool found = false;             // the look-up found a meaning
    bool deleted = false;
};

// Units joined by single blanks, between punctuation.
struct Segment {
    int firstunit = 0;
    int endunit = 0;           // exclusive
    char before = 0;           // what precedes: 0 the sentence's start, ',' ':' '(' ...
    char after = 0;            // what follows: 0 the sentence's end, ',' '.' '(' ...
    std::size_t firstgap = 0;  // the blank after its k-th unit is token gaps_[firstgap + k]
};

class Transfer {
  public:
    /// Orders one sentence; the object keeps its buffers for the next one.
    void run(std::vector<TransferToken>& tokens, std::vector<int>& order, bool englishorder,
             bool contextmeanings);
    /// A translation run begins: the other readings kept from the last one are not used again.
    void beginrun() {
        ++run_;
        before_ = Referent::None;
    }

  private:
    void buildunits();
    void classify(Unit& x);
    void clauses(const Segment& s, std::size_t segmentindex);
    bool subordinate(const Segment& s, int a, int b);
    bool antecedent(int a, int b);
    bool zuinfinitive(const Segment& s, int a, int b);
    void bygerund(int conjunction, int subject, int verb);
    bool coordinatedverbs(int a, int k, int b);
    bool menucommand(const Segment& s, int a, int b);
    void mainclause(int a, int b, bool afterfrontedclause, bool firstclause, bool coordinated);
    void phraseparticle(int a, int b);
    void localrules(const Segment& s);
    bool objectplace(const Segment& s, int i);
    bool singularverb(const Segment& s, int i);
    bool infinitivesein(const Segment& s, int i);
    int gerundnoun(int i, int end);
    bool aftergerund(const Segment& s, int i);
    void ingmeaning(int i);
    void sentencecapitals();
    void choose(const Segment& s);
    const std::string* reading(const TransferToken& token);
    void emit();
    void truncatedwords();
    void quotes();
    void dropcomma(const Segment& s);
    void articles(const Segment& s);
    void adverbs(const Segment& s);
    void clickon(const Segment& s);
    void buttonlabel(int i);
    void finitepresent(const Segment& s);
    void pronouns();
    std::string withto(std::string_view meaning);
    void zuforms();
    void inflections();
    int infinitiveslot(std::string_view thirdperson);

    Unit& u(int i) { return units_[static_cast<std::size_t>(i)]; }
    TransferToken& head(int i) { return (*sentence_)[static_cast<std::size_t>(u(i).first)]; }
    Translation& text(int i) { return head(i).translation; }
    bool finite(int i) {
        const Unit& x = u(i);
        return !x.noun && ((x.verb & FiniteVerb) || (x.closed & FiniteForm));
    }
    bool nonfinite(int i) {
        const Unit& x = u(i);
        return !x.capital && ((x.verb & (Infinitive | Participle | ZuInfinitive)) ||
                              (x.closed & (InfinitiveForm | Worden)));
    }
    bool verbal(int i) { return finite(i) || nonfinite(i); }
    bool auxormodal(int i) {
        const Unit& x = u(i);
        return (x.closed & FiniteForm) && (x.closed & (AuxHaben | AuxSein | AuxWerden | Modal));
    }
    // A finite verb that cannot be read as anything else (kam, ging; not installiert).
    bool onlyfinite(int i, int end) {
        const Unit& x = u(i);
        if (auxormodal(i)) return true;
        if (!(x.verb & FiniteVerb) || (x.verb & (Participle | Infinitive | Comparative)))
            return false;
        return !(i + 1 < end && u(i + 1).noun);  // die installierte Datei: an adjective
    }
    // A participle or infinitive that no auxiliary at the end governs: the clause is more than
    // one verb group (gelöscht und neu erstellt), which the rules leave alone.
    bool loosenonfinite(int i, int end) {
        const Unit& x = u(i);
        if (x.capital || x.phrase || !(x.verb & (Participle | Infinitive))) return false;
        if (x.closed != 0) return false;
        return !(i + 1 < end && (u(i + 1).noun || adjectivelike(i + 1)));
    }
    bool adjectivelike(int i) {
        const Unit& x = u(i);
        return !x.capital && !x.phrase && x.word.size() > 1 &&
               (x.closed & ~(Comparing | Particle)) == 0;
    }
    // An adverb that can take the first place of a main clause: one of the closed list, or a
    // stored phrase (zum Beispiel). Any other word there may as well be the subject.
    bool adverblike(int i) {
        const Unit& x = u(i);
        if (x.phrase) return !verbal(i);
        return (x.closed & Adverb) != 0;
    }
    // A verb form before a noun used as an adjective (einer leeren Änderung).
    bool attributive(int i, int end) {
        const Unit& x = u(i);
        if (x.capital || auxormodal(i) || !(i + 1 < end && u(i + 1).noun)) return false;
        const std::string_view w = x.word;
        return w.ends_with("e") || w.ends_with("en") || w.ends_with("er") || w.ends_with("es") ||
               w.ends_with("em");
    }
    // A participle whose perfect takes "sein" (ist gekommen: has come); one that also takes
    // "haben" reads as a state (ist geschlossen: is closed).
    bool seinperfect(int i) { return (u(i).verb & SeinPerfect) && !(u(i).verb & HabenPerfect); }
    bool subjectpronoun(int i, int end) {
        const Unit& x = u(i);
        if (!(x.closed & SubjectPronoun)) return false;
        // "ihr Haus": a determiner here
        return !((x.closed & NominativeDet) && i + 1 < end &&
                 (u(i + 1).noun || adjectivelike(i + 1)));
    }
    // After a comma, an auxiliary or modal and a pronoun that is its subject ("..., können Sie
    // es öffnen"), or another finite verb and a pronoun that is only a subject ("..., rufe ich
    // an"): the main clause after a fronted clause, whatever the clause before it was.
    bool verbthensubject(int x, int end) {
        if (question_ || x + 1 >= end || u(x).phrase || u(x).capital || !subjectpronoun(x + 1, end))
            return false;
        if (auxormodal(x)) return true;
        const std::string_view p = u(x + 1).word;
        return onlyfinite(x, end) && (p == "ich" || p == "er" || p == "wir" || p == "man");
    }
    // "und" or "oder" between two adjectives or determiners of one noun phrase.
    bool joinsadjectives(int i, int end) {
        if (i + 1 >= end || !(u(i).closed & Coordinator) || u(i).capital || u(i).word == "aber" ||
            u(i).word == "denn")
            return false;
        // adjectives or determiners after it, then the noun ("mehr oder weniger" is none)
        int j = i + 1;
        for (; j < end && j < i + 4; ++j) {
            const Unit& y = u(j);
            if (!adjectivelike(j) && !((y.closed & (NominativeDet | ObliqueDet)) && !y.capital &&
                                       !(y.closed & (SubjectPronoun | ObjectPronoun | Relative))))
                break;
        }
        return j > i + 1 && j < end && u(j).noun;
    }
    // The clause of finite verb f ends in a passive: werden's form and a participle at the end,
    // or a participle and "werden" after a modal.
    bool passive(int f, int end) {
        if (end - 2 <= f || !auxormodal(f) || u(end - 1).capital || u(end - 2).capital)
            return false;
        const Unit& last = u(end - 1);
        if (u(f).closed & AuxWerden) return (last.verb & Participle) && !(last.closed & ~Particle);
        return (last.closed & AuxWerden) && (last.closed & InfinitiveForm) &&
               (u(end - 2).verb & Participle) && u(end - 2).closed == 0;
    }
    // What an auxiliary or modal governs in the cluster whose verb is at unit v: a participle
    // after haben, sein or werden, else an infinitive.
    std::uint8_t clusterkind(int aux, int v) {
        return !(u(aux).closed & Modal) && (u(v).verb & Participle) ? Participle : Infinitive;
    }
    // "prüfen und ändern", "verloren oder gelöscht": a lone verb of that kind at c - 2 joined by
    // "und" or "oder" to the one at c, after unit `from`.
    bool joinedverb(int c, int from, std::uint8_t kind) {
        if (c - 2 <= from) return false;
        const Unit& j = u(c - 1);
        const Unit& v = u(c - 2);
        return (j.closed & Coordinator) && !j.capital && j.word != "aber" && j.word != "denn" &&
               (v.verb & kind) && v.closed == 0 && !v.capital && !v.phrase;
    }
    // "und" or "oder" inside a phrase, not between two verbs or clauses.
    bool joinsphrase(int i, int end) { return joinsnouns(i, end) || joinsadjectives(i, end); }
    // A word at a clause's end that may be a separable verb's first part: a prefix (an, aus),
    // or an adjective or adverb that some verbs take so (sicher, fest, zurück).
    bool particlelike(int i) {
        const Unit& x = u(i);
        if (x.capital || x.phrase) return false;
        if (x.closed & Particle) return true;
        return x.found && x.first == x.last && (x.closed & ~Adverb) == 0 && !verbal(i);
    }
    // An attributive adjective that is a participle with its ending (gewählte, erstellten).
    bool participlestem(int i) { return (wordclassesof(uninflected(u(i).word)) & Participle) != 0; }
    // The infinitive "sein" as a copula, with its predicate before it.
    bool copulasein(int i) {
        return (u(i).closed & InfinitiveForm) && (u(i).closed & AuxSein) && !u(i).capital;
    }
    // "Installieren Sie": the polite imperative's verb, with "Sie" after it.
    bool politeimperative(int i, int end) {
        return i + 1 < end && u(i + 1).word == "Sie" && !u(i + 1).sentencestart &&
               ((u(i).verb & Infinitive) || u(i).phraseinfinitive) && !u(i).noun && !auxormodal(i);
    }
    // A verb's infinitive used as a noun (das Speichern): a capital whose small form is an
    // infinitive, or whose meaning reads in -ing.
    bool verbnoun(int i) {
        const Unit& x = u(i);
        if (!x.noun || x.phrase) return false;
        if (firstmeaning(text(i).text).ends_with("ing")) return true;
        return (wordclassesof(lowerfirst(x.word)) & Infinitive) != 0;
    }
    // "und" or "oder" at unit i joins two noun phrases, not two verbs or clauses: a noun (or a
    // pronoun) before it and a noun phrase after it ("Lautsprecher oder Kopfhörer").
    bool joinsnouns(int i, int end) {
        if (i == 0 || !(u(i).closed & Coordinator) || u(i).capital) return false;
        const Unit& before = u(i - 1);
        if (!(before.noun || (before.phrase && before.lastcapital) ||
              (before.closed & (ObjectPronoun | StandalonePronoun))) ||
            verbal(i - 1))
            return false;
        return joinedpart(i + 1, end) > i + 1;
    }
    // What "und"/"oder" after a noun joins to it: a noun phrase, or a preposition with one ("per
    // Kabel oder über ein Netzwerk"). Its end, or -1.
    int joinedpart(int i, int end) {
        if (i + 1 < end && (u(i).closed & (Preposition | Contracted)) && !u(i).capital &&
            !u(i).phrase)
            return nounphrase(i + 1, end, false);
        return nounphrase(i, end, false);
    }
    // A noun phrase that ends at e goes on over "und"/"oder" and the noun phrases they join:
    // "die Datei oder der Ordner". Its end.
    int joinednouns(int e, int end) {
        while (e > 0 && e < end && joinsnouns(e, end)) e = joinedpart(e + 1, end);
        return e;
    }
    int nounphrase(int i, int end, bool subject);
    int extendedattribute(int i, int end);
    void attributes(const Segment& s);
    int genitive(int j, int end);
    void place(int a, int b, const std::vector<int>& english);
    void verbforms(int finiteunit, const std::vector<int>& nonfinites);
    bool joinparticle(int finiteunit, int particle);
    void relookup(int i, std::string_view form);
    void infinitivemeaning(int i);
    std::string_view lowerfirst(std::string_view word);

    std::vector<TransferToken>* sentence_ = nullptr;  // the sentence of the current run
    std::vector<int>* output_ = nullptr;
    std::vector<Unit> units_;
    std::vector<Segment> segments_;
    std::vector<int> gaps_;                   // the blanks between the units of the segments
    std::vector<std::pair<int, int>> parts_;  // the clauses of a segment
    std::vector<int> english_;                // a clause's units in English order
    std::vector<int> neworder_;               // per place: the unit written there
    bool question_ = false;
    // The sentence began with a clause of its own and a comma: the next clause's verb comes
    // first (after a subordinate clause, as the second place of the sentence).
    enum class Fronted { None, Subordinate, ZuInfinitive };
    Fronted frontedclause_ = Fronted::None;
    // No main clause yet: every clause so far is fronted or goes on from the fronted one.
    bool frontchain_ = true;
    // The clause being ordered ends its segment before a comma.
    bool conditionfollows_ = false;
    std::string lower_;
    MeaningCandidates scratch_;
    std::vector<MeaningWord> words_;
    // The other readings of the words of this run's text: the same words recur (the articles,
    // the pronouns), and each costs a look-up of its shortened form. Kept per run, as the
    // dictionary may change between runs.
    struct Reading {
        std::uint64_t run = 0;
        std::string word;
        std::string meaning;
        bool sentencestart = false;
        bool added = false;
        std::string text;
    };
    std::vector<Reading> readingcache_ = std::vector<Reading>(4096);
    std::uint64_t run_ = 0;
    // What the nouns of the last sentence name (pronouns()).
    enum class Referent : std::uint8_t { None, Thing, Person };
    Referent before_ = Referent::None;
    std::vector<std::string> readings_;  // a word's meanings with its other reading
    std::vector<bool> added_;            // the word's meanings are in readings_
    std::vector<std::size_t> chosen_;
    std::vector<std::array<MeaningEnds, maxweighed>> ends_;  // each word's meanings' ends
    std::vector<int> chosenunits_;
    // The words cut short by a hyphen that took a compound's meaning: token and the compound's
    // verb classes.
    std::vector<std::pair<int, std::uint8_t>> truncated_;
    // Separators with English quotation marks, which the tokens of the sentence point into until
    // the next one is ordered.
    std::deque<std::string> quoted_;
};

std::string_view Transfer::lowerfirst(std::string_view word) {
    lower_.assign(word);
    if (!lower_.empty()) lower_[0] = lowerbyte(lower_[0]);
    return lower_;
}

// A preposition, prefix, adverb, pronoun or conjunction is no verb form, whatever a line of the
// list writes after an auxiliary or a pronoun ("er/sie hat/hatte vor").
constexpr std::uint32_t noverb = Preposition | Particle | MiddleAdverb | Adverb | Coordinator |
                                 Subordinator | SubjectPronoun | ObjectPronoun | Relative | Zu |
                                 Als | Es | Bitte | Comparing;

void Transfer::classify(Unit& x) {
    const TransferToken& t = (*sentence_)[static_cast<std::size_t>(x.first)];
    std::string_view word = t.source;
    if (t.phrase) word = word.substr(0, word.find_first_of(" \r\n"));
    x.word = word;
    x.phrase = t.phrase;
    x.found = t.translation.found;
    if (t.phrase) {
        const std::size_t second = t.source.find(' ');
        if (second != std::string_view::npos) {
            const std::string_view rest = t.source.substr(second + 1);
            x.phrasesubject = (germanclasses(rest.substr(0, rest.find(' '))) & SubjectPronoun) != 0;
        }
        const std::size_t blank = t.source.find_last_of(" \r\n");
        if (blank != std::string_view::npos)
            x.phraseinfinitive = (wordclassesof(t.source.substr(blank + 1)) & Infinitive) != 0;
        x.lastcapital = blank != std::string_view::npos && blank + 1 < t.source.size() &&
                        isupperbyte(t.source[blank + 1]);
    }
    x.sentencestart = t.sentencestart;
    x.capital = !word.empty() && isupperbyte(word[0]);
    if (x.capital && !x.sentencestart) {
        // A capital inside a sentence: a noun or a name; of the closed words only the polite
        // pronouns and "Bitte" are written so, and no verb form the list gives.
        const char c = word[0];
        x.closed = c == 'S' || c == 'I' || c == 'B' ? germanclasses(word) : 0;
        x.verb = 0;
    } else {
        x.closed = germanclasses(word);
        if (x.capital) x.closed |= germanclasses(lowerfirst(word));
        // A closed word that is no verb needs no look-up in the verb forms (see below).
        if (!(x.closed & noverb) || (x.closed & (AuxHaben | AuxSein | AuxWerden | Modal)) ||
            word == "kennen") {
            x.verb = wordclassesof(word);
            if (x.capital) x.verb |= wordclassesof(lowerfirst(word));
        }
    }
    if ((x.closed & noverb) && !(x.closed & (AuxHaben | AuxSein | AuxWerden | Modal)) &&
        x.word != "kennen")
        x.verb = 0;
    for (const auto& [token, classes] : truncated_)
        if (token == x.first) {
            // "ein- und ausschalten": the compound's classes, no closed word ("ein").
            x.closed = 0;
            x.verb = classes;
            x.noun = x.capital && !x.sentencestart;
            return;
        }
    if (x.phrase) {
        // A phrase stands for all its words: only a finite verb at its front counts.
        if (!(x.closed & FiniteForm) && !(x.verb & FiniteVerb)) x.closed = x.verb = 0;
        return;
    }
    if (x.capital && x.closed == 0) {
        // A capitalised word is a noun or a name; at a sentence's start only when it is no verb
        // form (Installieren) and the dictionary holds it with its capital or has no small
        // form of it (Maske, Socket; not schnelle).
        x.noun = !x.sentencestart ||
                 (x.verb == 0 && (findslot(word) > 0 || findslot(lowerfirst(word)) == 0));
    }
}

void Transfer::buildunits() {
    units_.clear();
    segments_.clear();
    gaps_.clear();
    const int n = static_cast<int>((*sentence_).size());
    Segment current;
    bool open = false;
    char boundary = 0;  // the strongest separator since the last unit; 0 none
    int separators = 0;
    int lastseparator = -1;
    auto close = [&](char after) {
        if (!open) return;
        current.endunit = static_cast<int>(units_.size());
        current.after = after;
        segments_.push_back(std::move(current));
        current = Segment{};
        open = false;
    };
    for (int i = 0; i < n; ++i) {
        const TransferToken& t = (*sentence_)[static_cast<std::size_t>(i)];
        if (t.separator) {
            separators += static_cast<int>(t.source.size());
            lastseparator = i;
            for (const char c : t.source) {
                if (c == '.' || c == '!' || c == '?')
                    boundary = c;
                else if (c == ',' && boundary != '.' && boundary != '!' && boundary != '?')
                    boundary = c;
                else if (c != ' ' && boundary == 0)
                    boundary = c;
            }
            continue;
        }
        const std::string_view w = t.source;
        const auto b0 = w.empty() ? 0u : static_cast<unsigned char>(w[0]);
        const bool punctuation = w.size() == 1 && !isasciiupper(w[0]) && !isasciilower(w[0]) &&
                                 !(w[0] >= '0' && w[0] <= '9') && b0 < 0xC0;
        if (punctuation || w.empty() || t.translation.text.empty()) {
            close(punctuation ? w[0] : ' ');
            boundary = punctuation ? w[0] : ' ';
            separators = 0;
            continue;
        }
        const char joiner =
            separators == 1 ? (*sentence_)[static_cast<std::size_t>(lastseparator)].source[0] : 0;
        if (open && separators == 1 && (joiner == '-' || joiner == '/')) {
            units_.back().last = i;
            separators = 0;
            boundary = 0;
            continue;
        }
        if (open && separators == 1 && joiner == ' ') {
            gaps_.push_back(lastseparator);
        } else {
            close(boundary == 0 ? ' ' : boundary);
            current.firstunit = static_cast<int>(units_.size());
            current.firstgap = gaps_.size();
            current.before = units_.empty() && segments_.empty() && boundary == 0
                                 ? 0
                                 : (boundary == 0 ? ' ' : boundary);
            open = true;
        }
        Unit x;
        x.first = x.last = i;
        classify(x);
        units_.push_back(x);
        separators = 0;
        boundary = 0;
    }
    close(boundary == 0 ? 0 : boundary);
}

// ---------------------------------------------------------------------------------------------
// Noun phrases

// A possessive or demonstrative of the genitive: 1 for the -es forms, whose noun ends in -s
// ("Ihres Rechners"), 2 for the -er forms ("seiner Datei", "dieser Dateien"), else 0.
int genitivedeterminer(std::string_view w) {
    static constexpr std::string_view es[] = {"meines",  "deines", "seines", "ihres", "Ihres",
                                              "unseres", "eures",  "dieses", "jenes", "jedes"};
    static constexpr std::string_view er[] = {"meiner",  "deiner", "seiner", "ihrer", "Ihrer",
                                              "unserer", "eurer",  "dieser", "jener", "jeder"};
    for (std::string_view x : es)
        if (w == x) return 1;
    for (std::string_view x : er)
        if (w == x) return 2;
    return 0;
}

// After a noun: "des", "der", "eines" or "einer" with a noun phrase, the genitive, or a
// possessive or demonstrative of the genitive ("Ihres Rechners"). Its end, or j.
int Transfer::genitive(int j, int end) {
    if (j >= end) return j;
    const std::string_view w = u(j).word;
    const int determiner = genitivedeterminer(w);
    if (w != "des" && w != "der" && w != "eines" && w != "einer" && determiner == 0) return j;
    const int e = nounphrase(j, end, false);
    if (e <= j + 1) return j;
    if (determiner == 1) {
        // "Ihres" before a noun of the genitive: the first noun ends in -s.
        int n = j + 1;
        while (n < e && !u(n).noun) ++n;
        if (n >= e || !u(n).word.ends_with("s")) return j;
    }
    return e;
}

// The end (exclusive) of the noun phrase that begins at unit i, or -1. A subject begins with a
// pronoun of the nominative, a determiner that can be nominative, or a noun.
int Transfer::nounphrase(int i, int end, bool subject) {
    if (i >= end) return -1;
    const Unit& x = u(i);
    if (x.phrase) return -1;
    if (subjectpronoun(i, end)) return i + 1;
    if (!subject && (x.closed & ObjectPronoun)) return i + 1;
    const bool number = !x.word.empty() && x.word[0] >= '0' && x.word[0] <= '9';
    // The adjectives from j on, before a noun: their end.
    const auto adjectives = [&](int j) {
        for (int count = 0; j < end && count < 3; ++count) {
            const Unit& y = u(j);
            if (y.closed & Zu) {
                // der zu aktualisierenden Pakete: a gerundive
                if (j + 1 < end && u(j + 1).word.find("nde") != std::string_view::npos) {
                    j += 2;
                    continue;
                }
                break;
            }
            const bool determiner = (y.closed & (NominativeDet | ObliqueDet)) && !y.capital &&
                                    !(y.closed & (SubjectPronoun | ObjectPronoun | Relative));
            if (count > 0 && joinsadjectives(j, end)) {
                // "weiße oder schwarze Ränder"
                ++j;
                continue;
            }
            if (!(adjectivelike(j) || determiner) || (y.closed & MiddleAdverb)) break;
            if ((y.verb & FiniteVerb) && !(y.verb & (Participle | Comparative)) &&
                !y.word.ends_with("e") && !y.word.ends_with("en"))
                break;
            ++j;
        }
        return j;
    };
    if ((x.closed & NominativeDet) || (!subject && (x.closed & ObliqueDet)) || number) {
        // "eine oder mehrere Dateien": two determiners joined
        int j = adjectives(joinsadjectives(i + 1, end) ? i + 2 : i + 1);
        if (j == i + 1 && !number) {
            // "die von Ihnen gewählte Einstellung": an extended attribute
            const int k = extendedattribute(i + 1, end);
            if (k > 0) j = adjectives(k);
        }
        if (j < end && u(j).noun) return genitive(j + 1, end);
        if (j == i + 1 && (x.closed & StandalonePronoun)) return i + 1;
        return -1;
    }
    if (x.closed & StandalonePronoun) return i + 1;
    if (x.noun) return genitive(i + 1, end);
    // A noun with adjectives and no article: "temporäre Datei", "leere Patches".
    const std::string_view w = x.word;
    if (!x.phrase && !x.noun && x.closed == 0 && (!x.capital || x.sentencestart) &&
        (w.ends_with("e") || w.ends_with("er") || w.ends_with("es") || w.ends_with("en") ||
         w.ends_with("em")) &&
        !((x.verb & Infinitive) && !(x.verb & (Participle | Comparative)))) {
        const int j = adjectives(i + 1);
        if (j < end && u(j).noun) return genitive(j + 1, end);
    }
    return -1;
}

// An extended attribute after a determiner: a prepositional phrase (and adverbs) before the
// adjective or participle it qualifies, "die [von Ihnen] gewählte Einstellung", "der [im
// Dateisystem] gespeicherten Daten". Unit i is the preposition; the adjective's unit, or -1.
int Transfer::extendedattribute(int i, int end) {
    const Unit& p = u(i);
    if (p.capital || p.phrase || !(p.closed & (Preposition | Contracted))) return -1;
    int k = nounphrase(i + 1, end, false);
    if (k < 0) return -1;
    while (k < end && (u(k).closed & (Adverb | MiddleAdverb)) && !u(k).capital && !u(k).phrase) ++k;
    if (k + 1 >= end || !adjectivelike(k) || !inflected(u(k).word)) return -1;
    const std::uint8_t verb = u(k).verb;
    if (!(verb & (Infinitive | FiniteVerb)) || (verb & (Participle | Comparative))) return k;
    // A past plural that is also a participle's inflected form (erstellten) is the latter here.
    if (verb & Infinitive) return -1;
    return participlestem(k) ? k : -1;
}

// Extended attributes in English order: the noun (with its genitive) first, then the adjective
// or participle with what qualified it: "die von Ihnen gewählte Einstellung" reads "the setting
// chosen by you". "von" before a participle names who did it: "by". Only where the clause rules
// left the phrase's words together and in their order.
void Transfer::attributes(const Segment& s) {
    for (int i = s.firstunit; i + 3 < s.endunit; ++i) {
        const Unit& d = u(i);
        if (d.phrase || !(d.closed & (NominativeDet | ObliqueDet)) ||
            (d.capital && !d.sentencestart))
            continue;
        const int k = extendedattribute(i + 1, s.endunit);
        if (k < 0) continue;
        int n = k + 1;
        while (n < s.endunit && n - k < 4 && !u(n).noun && adjectivelike(n)) ++n;
        if (n >= s.endunit || !u(n).noun || u(n).phrase) continue;
        const int g = genitive(n + 1, s.endunit);
        const int object = nounphrase(i + 2, s.endunit, false);  // the preposition's
        int p = s.firstunit;
        while (p < s.endunit && neworder_[static_cast<std::size_t>(p)] != i) ++p;
        if (p + (g - i) > s.endunit) continue;
        bool together = true;
        for (int t = 0; t < g - i && together; ++t)
            together = neworder_[static_cast<std::size_t>(p + t)] == i + t;
        if (!together) continue;
        std::vector<int>& english = english_;
        english.clear();
        english.push_back(i);
        for (int t = k + 1; t < g; ++t) english.push_back(t);
        for (int t = k; t >= object; --t) english.push_back(t);  // adjective, then adverbs
        for (int t = i + 1; t < object; ++t) english.push_back(t);
        for (int t = 0; t < g - i; ++t)
            neworder_[static_cast<std::size_t>(p + t)] = english[static_cast<std::size_t>(t)];
        // A participle or an adjective in -bar: who did it or can ("vom Auge erfassbaren").
        const std::string_view by = u(i + 1).word;
        if ((by == "von" || by == "vom") &&
            (participlestem(k) || uninflected(u(k).word).ends_with("bar")))
            choosetext(text(i + 1), by == "vom" ? "by the" : "by");
        i = g - 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Verbs

// The meaning of another form of the word (the infinitive of "Installieren", a joined verb).
// A form that is both infinitive and participle (enthalten) used as the infinitive: the first
// meaning that is no English participle ("contained (held, hold)" reads "hold").
void Transfer::infinitivemeaning(int i) {
    if (!(u(i).verb & Participle) || !(u(i).verb & Infinitive) || u(i).phrase) return;
    Translation& t = text(i);
    splitmeanings(t.text, scratch_);
    if (!looksparticiple(scratch_[0])) return;
    // The first meaning's own base ("contained": contain), listed or plain from its letters.
    for (std::size_t k = 1; k < scratch_.size(); ++k)
        if (pastof(scratch_[0], scratch_[k])) {
            t.text = withchosenfirst(t.text, k, t.raised);
            return;
        }
    if (const std::string base = englishbase(scratch_[0]); !base.empty()) {
        choosetext(t, base);
        return;
    }
    for (std::size_t k = 1; k < scratch_.size(); ++k)
        if (!looksparticiple(scratch_[k]) && scratch_[k].find(' ') == std::string_view::npos) {
            t.text = withchosenfirst(t.text, k, t.raised);
            return;
        }
}

void Transfer::relookup(int i, std::string_view form) {
    const int slot = findslot(form);
    if (slot <= 0) return;
    Translation& t = text(i);
    std::string meaning = getmeaning(slot);
    const bool raise = (t.raised || (u(i).sentencestart && u(i).capital && i == 0)) &&
                       !meaning.empty() && isasciilower(meaning[0]);
    if (raise) firstupper(meaning);
    t = Translation{std::move(meaning), true, raise};
}

// A verb form in -t that is both finite and a participle (installiert, erstellt, gehört) is the
// finite verb where its segment has no auxiliary or modal and a subject stands before it: the
// English third person of its infinitive ("Das Programm installiert das Paket": "installs";
// "zu dem das Gerät gehört": "belongs"), not the participle that the entry gives first. A label
// ("Datei gespeichert", "Installiert") has no determiner or pronoun before it and stays.
void Transfer::finitepresent(const Segment& s) {
    for (int k = s.firstunit; k < s.endunit; ++k)
        if (u(k).closed & (AuxHaben | AuxSein | AuxWerden | Modal)) return;
    bool subject = false;
    for (int k = s.firstunit; k < s.endunit; ++k) {
        const Unit& x = u(k);
        if ((x.closed & (SubjectPronoun | StandalonePronoun)) ||
            (x.noun && k > s.firstunit && (u(k - 1).closed & NominativeDet)))
            subject = true;
        if ((x.verb & (FiniteVerb | Participle)) != (FiniteVerb | Participle)) continue;
        if (!subject || k == s.firstunit || x.capital || x.phrase || x.deleted ||
            x.first != x.last || x.word.size() < 5 || !x.word.ends_with('t'))
            return;
        // Of the infinitive's meanings, the one whose past the entry gives first keeps the
        // entry's sense (funktioniert: "worked", so "works" of "function (work)"); a first
        // meaning that is no participle stays ("besteht": "consists").
        Translation& t = text(k);
        const std::string own(firstmeaning(t.text));
        if (!looksparticiple(own)) return;
        const int slot = infinitiveslot(x.word);
        if (slot <= 0) return;
        const std::string meaning = getmeaning(slot);  // scratch_ holds views into it
        splitmeanings(meaning, scratch_);
        if (scratch_.empty()) return;
        std::string_view base = scratch_[0];
        for (std::string_view m : scratch_)
            if (pastof(own, m)) {
                base = m;
                break;
            }
        if (const std::string third = englishs(base, true); !third.empty()) choosetext(t, third);
        return;
    }
}

// A prefix at the end of the clause joins its verb where the dictionary has the joined form.
bool Transfer::joinparticle(int finiteunit, int particle) {
    if (u(finiteunit).phrase) return false;
    std::string joined(u(particle).word);
    joined += lowerfirst(u(finiteunit).word);
    if (findslot(joined) <= 0) return false;
    // A word of another class joins only where the joined form is a verb's ("stellt ...
    // sicher": sicherstellen, ensure).
    if (!(u(particle).closed & Particle) && !(wordclassesof(joined) & (FiniteVerb | Infinitive)))
        return false;
    relookup(finiteunit, joined);
    u(particle).deleted = true;
    return true;
}

// The English forms of a verb cluster: the finite auxiliary for the passive, the future and the
// perfect with "sein", a modal that takes "to", and the infinitives and "worden" after it.
// `nf`: the non-finite units in English order.
void Transfer::verbforms(int f, const std::vector<int>& nf) {
    if (nf.empty() || u(f).phrase) return;
    const Unit& fin = u(f);
    const std::string key(fin.capital && fin.sentencestart ? lowerfirst(fin.word) : fin.word);
    const Unit& next = u(nf[0]);
    if (fin.closed & AuxWerden) {
        if ((next.verb & Participle) && !(next.closed & InfinitiveForm)) {
            if (const auto e = passiveform(key); !e.empty()) choosetext(text(f), e);
        } else if (const auto e = futureform(key); !e.empty()) {
            choosetext(text(f), e);
            infinitivemeaning(nf[0]);
        }
    } else if (fin.closed & AuxSein) {
        if ((next.closed & Worden) || seinperfect(nf[0])) {
            if (const auto e = perfectform(key); !e.empty()) choosetext(text(f), e);
        }
    } else if (fin.closed & Modal) {
        infinitivemeaning(nf[0]);
    }
    if (fin.closed & ModalTo) {
        const std::string first(firstmeaning(text(f).text));
        if (!first.empty() && !first.ends_with(" to")) choosetext(text(f), first + " to");
    }
    if (nf.size() == 1 && (next.closed & InfinitiveForm)) {
        // An auxiliary's infinitive alone after a modal or werden: "soll ... sein".
        if (next.closed & AuxSein)
            choosetext(text(nf[0]), "be");
        else if (next.closed & AuxHaben)
            choosetext(text(nf[0]), "have");
        else if (next.closed & AuxWerden)
            choosetext(text(nf[0]), "become");
    }
    for (std::size_t k = 0; k + 1 < nf.size(); ++k) {
        const Unit& x = u(nf[k]);
        if (x.closed & Worden)
            choosetext(text(nf[k]), "been");
        else if ((x.closed & AuxWerden) && (x.closed & InfinitiveForm))
            choosetext(text(nf[k]), "be");
        else if ((x.closed & AuxSein) && (x.closed & InfinitiveForm))
            choosetext(text(nf[k]),
                       seinperfect(nf[k + 1]) || (u(nf[k + 1]).closed & Worden) ? "have" : "be");
        else if ((x.closed & AuxHaben) && (x.closed & InfinitiveForm))
            choosetext(text(nf[k]), "have");
    }
}

// Whether the non-finite units (English order) fit the finite verb: a participle after haben,
// sein or werden, an infinitive after a modal or werden, and a participle with an auxiliary's
// infinitive or "worden".
bool fits(std::uint32_t finiteclosed, const std::vector<int>& nf, const std::vector<Unit>& units) {
    auto at = [&](std::size_t k) -> const Unit& { return units[static_cast<std::size_t>(nf[k])]; };
    const bool infinitive0 = (at(0).verb & Infinitive) || (at(0).closed & InfinitiveForm);
    if (nf.size() == 3)  // sein, worden and the participle after a modal or werden
        return (at(0).closed & InfinitiveForm) && (at(0).closed & AuxSein) &&
               (at(1).closed & Worden) && (at(2).verb & Participle) &&
               (finiteclosed & (Modal | AuxWerden));
    if (nf.size() == 2) {
        const std::uint32_t governs =
            Modal | AuxWerden | ((at(0).closed & Worden) ? std::uint32_t{AuxSein} : 0u);
        return (at(0).closed & (InfinitiveForm | Worden)) && (at(1).verb & Participle) &&
               (finiteclosed & governs);
    }
    if (nf.size() != 1) return false;
    if (finiteclosed & (AuxHaben | AuxSein)) return (at(0).verb & Participle) != 0;
    if (finiteclosed & AuxWerden) return (at(0).verb & Participle) || infinitive0;
    if (finiteclosed & Modal) return infinitive0;
    return false;
}

void Transfer::place(int a, int b, const std::vector<int>& english) {
    if (static_cast<int>(english.size()) != b - a) return;
    for (int k = a; k < b; ++k)
        neworder_[static_cast<std::size_t>(k)] = english[static_cast<std::size_t>(k - a)];
}

// ---------------------------------------------------------------------------------------------
// Clauses

// Whether der/die/das at unit `a`, after a comma, can begin a relative clause. "Hallo, der Hund
// schläft" begins a main clause: after a word alone at the sentence's start, an article with its
// noun is taken for the subject, not a relative pronoun.
bool Transfer::antecedent(int a, int b) {
    return !(a == 1 && u(0).sentencestart && a + 1 < b && u(a + 1).noun);
}

// A clause that a subordinating conjunction or (after a comma) a relative pronoun begins: the
// final verb cluster goes behind the subject. True when the clause is one, moved or not.
bool Transfer::subordinate(const Segment& s, int a, int b) {
    // "auch wenn", "nur weil": an adverb before the conjunction stays with it.
    const bool adverb = a + 1 < b && (u(a).closed & MiddleAdverb) &&
                        !(u(a).closed & Subordinator) && (u(a + 1).closed & Subordinator) &&
                        !u(a + 1).capital;
    const Unit& first = u(adverb ? a + 1 : a);
    int k = adverb ? a + 2 : a + 1;  // the first unit after the conjunction or relative pronoun
    bool relative = false;
    if (adverb) {
    } else if ((first.closed & Subordinator) && (!first.capital || first.sentencestart)) {
    } else if (s.before == ',' && (first.closed & Relative) && !first.capital &&
               (first.word[0] != 'd' || antecedent(a, b))) {
        relative = true;
    } else if (s.before == ',' && (first.closed & (Preposition | Contracted)) && !first.capital &&
               a + 1 < b && (u(a + 1).closed & Relative) && !u(a + 1).capital) {
        relative = true;
        k = a + 2;
    } else {
        return false;
    }
    if (relative && (u(k - 1).closed & RelativeOwner) && k < b && u(k).noun) ++k;  // dessen Datei
    // "welche Programme", "welche Art von Verbindung": the question word with its noun phrase,
    // the subject or the object of the clause as the pronoun is.
    const bool which = relative && u(k - 1).word.starts_with("welch") && k < b && u(k).noun;
    if (which) {
        k = std::max(k + 1, nounphrase(k - 1, b, false));
        if (k + 1 < b && u(k).word == "von" && nounphrase(k + 1, b, false) > k + 1)
            k = nounphrase(k + 1, b, false);
    }
    // "die veränderten Dateien": an article with its adjective and noun, not a relative pronoun.
    if (relative && !which && !(u(k - 1).closed & RelativeOwner) && k < b && adjectivelike(k) &&
        nounphrase(k - 1, b, false) > k + 1)
        return false;
    // "wie lange", "wie schnell", "wie viele Dateien": the word that "wie" asks about goes with it.
    const std::string_view conjunction = adverb ? std::string_view() : first.word;
    if (!relative && (conjunction == "wie" || (conjunction == "Wie" && first.sentencestart)) &&
        k + 1 < b && !u(k).capital && !u(k).phrase && u(k).found && !verbal(k)) {
        const std::string_view w = u(k).word;
        const bool many = w == "viel" || w == "viele" || w == "wenig" || w == "wenige";
        if (many || (u(k).closed & ~(Comparing | MiddleAdverb | Adverb)) == 0) {
            const int e = many ? nounphrase(k, b, false) : -1;
            k = e > k + 1 ? e : k + 1;
        }
    }
    const int relativeend = k;
    const int last = b - 1;
    if (last < k || !verbal(last)) return false;
    if (!finite(last) && !(u(last).verb & Infinitive)) return false;
    if (!relative && coordinatedverbs(a, k, b)) return true;
    // Up to two infinitives or participles before the finite verb.
    int c = last;
    while (c > k && last - c < 2 && nonfinite(c - 1) && !(u(c - 1).closed & Zu) && !u(c - 1).phrase)
        --c;
    if (last - c == 2 && !(u(last - 1).closed & (InfinitiveForm | Worden))) ++c;
    // "wenn Sie Dateien verloren oder gelöscht haben": two verbs joined before the auxiliary or
    // modal move together; `front` is where the cluster begins.
    const bool joined = last - c == 1 && auxormodal(last) && !(u(c).closed & InfinitiveForm) &&
                        joinedverb(c, k, clusterkind(last, c));
    const int front = joined ? c - 2 : c;
    for (int i = k; i < front; ++i) {
        if (onlyfinite(i, b)) return false;
        if (loosenonfinite(i, front) && i != front - 1) return true;
        if ((u(i).closed & Coordinator) && !u(i).capital && u(i).word != "aber" &&
            !joinsphrase(i, front))
            return true;
    }
    if (relative) {
        // The relative pronoun's English: "die Datei, die ..." is "the file that ...", "die
        // Datei, in der ..." "the file in which ...".
        const int r = (first.closed & Relative) ? a : a + 1;
        const bool welche = u(r).word.starts_with("welch") || u(r).word.starts_with("Welch");
        choosetext(text(r), (u(r).closed & RelativeOwner) ? "whose"
                            : r == a && !welche           ? "that"
                                                          : "which");
    }
    std::vector<int> nf;  // English order
    for (int i = last - 1; i >= c; --i) nf.push_back(i);
    if (!nf.empty() && !(auxormodal(last) && fits(u(last).closed, nf, units_))) return true;
    // The subject.
    int subjectend = k;
    if (front > k) {
        int e = nounphrase(k, front, true);
        if (e > k) e = joinednouns(e, front);
        if (relative) {
            // The relative pronoun is the subject unless a pronoun of the nominative or a
            // phrase that only the nominative begins (der, ein, mein) follows it:
            // "das die Menüleiste aktiviert" is "which activates the menu bar".
            const std::string_view rel = u(relativeend - 1).word;
            const bool relativesubject =
                !(first.closed & (Preposition | Contracted) && relativeend > a + 1 &&
                  !(first.closed & Relative)) &&
                ((u(relativeend - 1).closed & NominativeDet) || rel == "welcher" ||
                 rel == "welche" || rel == "welches" || u(relativeend - 1).noun);
            const std::string_view det = u(k).word;
            const bool nominative = subjectpronoun(k, front) || det == "der" || det == "ein" ||
                                    det == "kein" || det == "mein" || det == "dein" ||
                                    det == "sein" || det == "unser" || det == "dieser" ||
                                    det == "jeder";
            if (e > k && (nominative || !relativesubject))
                subjectend = e;
            else if (relativesubject)
                subjectend = relativeend;
            else
                return true;  // "den", "dem" and no subject found
        } else if (conjunction == "wer" || (conjunction == "Wer" && first.sentencestart) ||
                   (e < 0 &&
                    (conjunction == "was" || (conjunction == "Was" && first.sentencestart)))) {
            // "wer" is the subject itself, and so is "was" with no other subject after it.
            subjectend = k;
        } else {
            // "wenn nicht alle Verknüpfungen ...": adverbs before the subject stay before it, and
            // so does a reflexive pronoun ("wie schnell sich der Zeiger bewegt").
            int p = k;
            while (e < 0 && p < front &&
                   (((u(p).closed & MiddleAdverb) && !u(p).capital) || u(p).word == "sich")) {
                ++p;
                e = nounphrase(p, front, true);
                if (e > p) e = joinednouns(e, front);
            }
            if (e < 0) return true;
            subjectend = e;
        }
    }
    // Middle adverbs just before the cluster ("nicht") go with it.
    int m = front;
    while (m > subjectend && (u(m - 1).closed & MiddleAdverb) && !u(m - 1).capital) --m;
    if (!relative && !adverb && nf.empty() && subjectend == k + 1) bygerund(a, k, last);
    std::vector<int>& english = english_;
    english.clear();
    for (int i = a; i < subjectend; ++i) english.push_back(i);
    if (nf.empty() && !auxormodal(last)) {
        for (int i = m; i < c; ++i) english.push_back(i);  // "nicht kam": not came
        english.push_back(last);
    } else {
        english.push_back(last);
        for (int i = m; i < front; ++i) english.push_back(i);
        if (joined) {
            english.push_back(c - 2);
            english.push_back(c - 1);
        }
        for (int i : nf) english.push_back(i);
    }
    for (int i = subjectend; i < m; ++i) english.push_back(i);
    verbforms(last, nf);
    if (joined && clusterkind(last, c) == Infinitive) infinitivemeaning(c - 2);
    place(a, b, english);
    return true;
}

// A subordinate clause of two verb-final parts that share its conjunction and subject: "wenn Sie
// die Datei öffnen und den Ordner löschen" reads "if you open the file and delete the folder".
// `k` is the first unit after the conjunction. Both verbs one finite word of the same ending,
// neither an auxiliary or modal, and no subject of its own after "und".
bool Transfer::coordinatedverbs(int a, int k, int b) {
    const int last = b - 1;
    int j = -1;
    for (int i = k + 1; i < last; ++i)
        if ((u(i).closed & Coordinator) && !u(i).capital && u(i).word != "aber" &&
            !joinsphrase(i, last)) {
            if (j >= 0) return false;
            j = i;
        }
    if (j < 0) return false;
    const int v1 = j - 1;
    const auto verb = [&](int v) {
        const Unit& x = u(v);
        return !x.capital && !x.phrase && x.first == x.last && !auxormodal(v) &&
               (x.closed & ~(Particle)) == 0 && (x.verb & (FiniteVerb | Infinitive)) &&
               !(x.verb & Participle);
    };
    if (v1 <= k || !verb(v1) || !verb(last)) return false;
    const std::string_view w1 = u(v1).word, w2 = u(last).word;
    if (!((w1.ends_with("en") && w2.ends_with("en")) || (w1.ends_with("t") && w2.ends_with("t"))))
        return false;
    if (j + 1 < last && (subjectpronoun(j + 1, last) || (u(j + 1).closed & NominativeDet)))
        return false;
    for (int i = k; i < v1; ++i)
        if (verbal(i) && !attributive(i, v1)) return false;
    for (int i = j + 1; i < last; ++i)
        if (verbal(i) && !attributive(i, last)) return false;
    int subjectend = nounphrase(k, v1, true);
    if (subjectend < 0) return false;
    subjectend = joinednouns(subjectend, v1);
    if (subjectend >= v1) return false;
    // Middle adverbs just before each verb ("nicht") go with it.
    int m1 = v1;
    while (m1 > subjectend && (u(m1 - 1).closed & MiddleAdverb) && !u(m1 - 1).capital) --m1;
    // An adverb right after "und" stays with it: "und dann X wählen" is "and then select X".
    const int second =
        j + 1 < last && (u(j + 1).closed & Adverb) && !u(j + 1).capital ? j + 2 : j + 1;
    int m2 = last;
    while (m2 > second && (u(m2 - 1).closed & MiddleAdverb) && !u(m2 - 1).capital) --m2;
    std::vector<int>& english = english_;
    english.clear();
    for (int i = a; i < subjectend; ++i) english.push_back(i);
    for (int i = m1; i <= v1; ++i) english.push_back(i);
    for (int i = subjectend; i < m1; ++i) english.push_back(i);
    for (int i = j; i < second; ++i) english.push_back(i);
    for (int i = m2; i <= last; ++i) english.push_back(i);
    for (int i = second; i < m2; ++i) english.push_back(i);
    if (subjectend == k + 1) {
        bygerund(a, k, v1);
        if (u(k).deleted) bygerund(a, k, last);
    }
    place(a, b, english);
    return true;
}

// "indem Sie auf OK klicken" reads "by clicking on OK": a pronoun subject and one verb whose
// form is the infinitive's (the English is the plain verb), which takes its -ing form.
void Transfer::bygerund(int conjunction, int subject, int verb) {
    if (u(conjunction).word != "indem" || !subjectpronoun(subject, verb) || auxormodal(verb) ||
        u(verb).phrase || u(verb).capital || u(verb).last != u(verb).first)
        return;
    const std::string_view w = u(verb).word;
    if (!w.ends_with("en") && !w.ends_with("ern") && !w.ends_with("eln")) return;
    // Every meaning in its -ing form, so that the chooser still picks among them.
    Translation& t = text(verb);
    splitmeanings(t.text, scratch_);
    std::string first, others;
    for (const std::string_view m : scratch_) {
        const std::size_t blank = m.find(' ');
        std::string ing = englishing(m.substr(0, blank));
        if (ing.empty()) {
            if (first.empty()) return;
            continue;
        }
        if (blank != std::string_view::npos) ing += m.substr(blank);
        if (first.empty()) {
            first = std::move(ing);
        } else {
            if (!others.empty()) others += ", ";
            others += ing;
        }
    }
    choosetext(text(conjunction), "by");
    t.text = others.empty() ? first : first + " (" + others + ")";
    u(subject).deleted = true;
}

// um/ohne/statt ... zu + infinitive, and a zu-infinitive clause after a comma.
bool Transfer::zuinfinitive(const Segment& s, int a, int b) {
    if (b - a < 2) return false;
    const int last = b - 1;
    const bool zuform = (u(last).verb & ZuInfinitive) && !u(last).capital;
    const bool zuplus = !zuform && (u(last - 1).closed & Zu) && (u(last).verb & Infinitive) &&
                        !u(last).capital && !u(last - 1).capital;
    if (!zuform && !zuplus) return false;
    int verbstart = zuplus ? last - 1 : last;
    // "ein- oder auszuschalten", "einzuschalten oder auszuschalten": two zu-infinitives joined
    // move together.
    const bool coordinated = zuform && verbstart - 2 > a &&
                             (u(verbstart - 1).closed & Coordinator) && !u(verbstart - 1).capital &&
                             (u(verbstart - 2).verb & ZuInfinitive) && !u(verbstart - 2).capital &&
                             !u(verbstart - 2).phrase;
    if (coordinated) verbstart -= 2;
    const bool intro =
        (u(a).closed & InfinitiveIntro) && (!u(a).capital || u(a).sentencestart) && verbstart > a;
    if (!intro && s.before != ',') return false;
    const int from = intro ? a + 1 : a;
    // "um Text lesen zu können": "to be able to read text"; "um es blinken zu lassen": "to let
    // it blink". The verb before "zu" with its own infinitive.
    std::string_view helper;
    if (zuplus && verbstart - 1 > from && (u(verbstart - 1).verb & Infinitive) &&
        u(verbstart - 1).closed == 0 && !u(verbstart - 1).capital && !u(verbstart - 1).phrase) {
        const std::string_view w = u(last).word;
        helper = w == "k\xF6nnen"   ? "be able to"
                 : w == "m\xFCssen" ? "have to"
                 : w == "d\xFCrfen" ? "be allowed to"
                 : w == "lassen"    ? "let"
                                    : "";
    }
    const int inner = helper.empty() ? verbstart : verbstart - 1;
    for (int i = from; i < inner; ++i)
        if (onlyfinite(i, b) || loosenonfinite(i, inner)) return false;
    const std::string introword(intro ? lowerfirst(u(a).word) : std::string_view());
    if (!helper.empty() && (intro && introword != "um")) return false;
    std::vector<int>& english = english_;
    english.clear();
    if (introword == "ohne" || introword == "statt" || introword == "anstatt") {
        if (coordinated) return false;
        // The English -ing form, from the infinitive used as a noun (das Öffnen: opening).
        std::string noun(u(last).word);
        if (zuform) {
            const std::size_t zu = noun.find("zu", 1);
            if (zu == std::string::npos) return false;
            noun.erase(zu, 2);
        }
        if (isasciilower(noun[0]))
            noun[0] = asciiupper(noun[0]);
        else if (static_cast<unsigned char>(noun[0]) >= 0xE0 &&
                 static_cast<unsigned char>(noun[0]) <= 0xFE)
            noun[0] = static_cast<char>(static_cast<unsigned char>(noun[0]) - 32);
        const int slot = findslot(noun);
        if (slot <= 0) return false;
        const std::string meaning = getmeaning(slot);
        splitmeanings(meaning, scratch_);
        std::string ing;
        for (std::string_view m : scratch_)
            if (m.ends_with("ing") && m.find(' ') == std::string_view::npos) {
                ing = std::string(m);
                break;
            }
        if (ing.empty()) return false;
        text(last) = Translation{ing, true, false};
        if (zuplus) u(last - 1).deleted = true;
        english.push_back(a);
        for (int i = verbstart; i <= last; ++i) english.push_back(i);
        for (int i = from; i < verbstart; ++i) english.push_back(i);
        place(a, b, english);
        return true;
    }
    if (intro && introword != "um") return false;
    if (intro) {
        u(a).deleted = true;
        english.push_back(a);
    }
    if (!helper.empty()) {
        choosetext(text(verbstart), "to");
        choosetext(text(last), helper);
        infinitivemeaning(inner);
        english.push_back(verbstart);
        english.push_back(last);
        if (helper != "let") english.push_back(inner);
        for (int i = from; i < inner; ++i) english.push_back(i);
        if (helper == "let") english.push_back(inner);
        place(a, b, english);
        return true;
    }
    if (zuplus) {
        choosetext(text(last - 1), "to");
        infinitivemeaning(last);
    }
    for (int i = verbstart; i <= last; ++i) english.push_back(i);
    for (int i = from; i < verbstart; ++i) english.push_back(i);
    place(a, b, english);
    return true;
}

// A command as menus and buttons write it: an object and a final infinitive, no finite verb
// ("Datei öffnen": "Open file"). Only a sentence of its own, not a question.
bool Transfer::menucommand(const Segment& s, int a, int b) {
    if (question_ || a != 0 || s.before != 0) return false;
    if (s.after != 0 && s.after != '.' && s.after != '!' && s.after != '(' && s.after != ':' &&
        s.after != '\n' && s.after != ',')
        return false;
    // After a comma only a subordinate clause may follow: not a list of further verbs
    // ("initialisieren, aktualisieren oder inspizieren").
    if (s.after == ',') {
        if (segments_.size() < 2) return false;
        const Unit& next = u(segments_[1].firstunit);
        const Unit& then = u(std::min(segments_[1].firstunit + 1, segments_[1].endunit - 1));
        if (!(next.closed & (Subordinator | Relative)) &&
            !((next.closed & MiddleAdverb) && (then.closed & Subordinator)))
            return false;
    }
    if (b - a < 2 || b - a > 12) return false;
    const int last = b - 1;
    const Unit& v = u(last);
    if (!(v.verb & Infinitive) || v.capital || v.closed != 0 || v.phrase) return false;
    // "anzeigen und ändern": two verbs joined, both infinitives the classes know, move together
    // ("Settings display and change" reads "Display and change settings"); where the first
    // may be something else ("ausgeben oder ändern"), nothing moves.
    int verbs = last;
    if (u(last - 1).closed & Coordinator) {
        const Unit& other = u(last - 2);
        if (last - 2 <= a || u(last - 1).capital || u(last - 1).word == "aber" ||
            u(last - 1).word == "denn" || !(other.verb & Infinitive) || other.capital ||
            other.closed != 0 || other.phrase || !other.found)
            return false;
        verbs = last - 2;
    }
    if (u(a).closed & (SubjectPronoun | Subordinator | Coordinator)) return false;
    if (u(a).closed & (NominativeDet | StandalonePronoun)) {
        // An article with its noun is the object ("Das Fenstermenü aktivieren"), not the
        // subject: the clause has no finite verb, and a plural noun with a verb right after it
        // may be one ("Die Preise steigen"); a pronoun alone is the subject.
        const int e = nounphrase(a, verbs, false);
        if (e <= a + 1) return false;
        if (e == verbs && u(e - 1).noun) {
            const std::string_view m = firstmeaning(text(e - 1).text);
            if (m.size() > 3 && m.ends_with("s") && !m.ends_with("ss")) return false;
            // A determiner that can be plural, its noun with a German plural ending and the
            // verb alone ("Die Kinder spielen") may be subject and verb whatever the English.
            const std::string_view det = u(a).word;
            const std::string_view noun = u(e - 1).word;
            const bool pluraldet =
                det.ends_with("e") || det.ends_with("E") || det == "alle" || det == "Alle";
            if (e == a + 2 && pluraldet &&
                (noun.ends_with("er") || noun.ends_with("en") || noun.ends_with("e") ||
                 noun.ends_with("n") || noun.ends_with("s")))
                return false;
        }
    }
    for (int i = a; i < verbs; ++i) {
        if (verbal(i) && !(u(i).verb & Participle) && !attributive(i, verbs)) return false;
        if (u(i).closed & (SubjectPronoun | Zu | InfinitiveIntro)) return false;
        // An unknown word in small letters may be the verb or a name ("nofollow ...").
        if (!u(i).found && !u(i).capital) return false;
    }
    // Adverbs just before the verb go with it: "nicht folgen" is "do not follow".
    int n = verbs;
    while (n > a && (u(n - 1).closed & MiddleAdverb) && (!u(n - 1).capital || n - 1 == a)) --n;
    if (n == a) return false;  // "Nur erstellen": nothing before the verb to move
    for (int i = n; i < verbs; ++i)
        if (u(i).word == "nicht") choosetext(text(i), "do not");
    if (verbs < last) infinitivemeaning(verbs);
    infinitivemeaning(last);
    std::vector<int>& english = english_;
    english.clear();
    for (int i = n; i <= last; ++i) english.push_back(i);
    for (int i = a; i < n; ++i) english.push_back(i);
    place(a, b, english);
    return true;
}

// A main clause: the verb second (or first), the subject, the cluster at the end.
// `coordinated`: the clause follows "und", "oder" or "aber", where a verb first has its subject
// in the clause before ("und haben ein Stück gesehen").
void Transfer::mainclause(int a, int b, bool afterfrontedclause, bool firstclause,
                          bool coordinated) {
    if (b - a < 2) return;
    int start = a;
    if ((u(a).closed & Bitte) && a + 1 < b && (finite(a + 1) || (u(a + 1).verb & Infinitive)))
        start = a + 1;
    int f = -1;
    bool subjectfirst = false;
    bool inversion = false;
    bool objectfirst = false;
    const bool polite = politeimperative(start, b);
    if ((finite(start) || polite) && !(u(start).closed & (NominativeDet | SubjectPronoun)) &&
        !(u(start).closed & Subordinator)) {
        // The verb first: an imperative, a question, or after a fronted clause; a clause that
        // goes on after an inserted one ("Die Datei, die ..., ist weg") is left alone.
        if (!firstclause) return;
        f = start;
        if (!question_ && polite && !afterfrontedclause) {
            // The polite imperative: "Installieren Sie das Paket" reads "Install the package".
            u(f + 1).deleted = true;
            if (u(f).capital && !u(f).phrase) relookup(f, lowerfirst(u(f).word));
            if (b - 1 > f + 1 && particlelike(b - 1)) joinparticle(f, b - 1);
            return;
        }
        inversion = afterfrontedclause;
    } else if (start == a) {
        int e = -1;
        const Unit& x = u(a);
        if (subjectpronoun(a, b)) {
            e = a + 1;
            subjectfirst = true;
        } else if (x.closed & (Preposition | Contracted)) {
            e = nounphrase(a + 1, b, false);
            if (e < 0 && a + 2 < b && adverblike(a + 1)) e = a + 2;  // bis heute
        } else if ((x.closed & (NominativeDet | ObliqueDet | StandalonePronoun)) || x.noun) {
            e = nounphrase(a, b, false);
            subjectfirst = e > a && !(x.closed & ObliqueDet) && !(x.closed & ObjectPronoun);
        } else if (adverblike(a)) {
            e = a + 1;
        } else {
            e = nounphrase(a, b, true);  // adjectives and a noun: "temporäre Datei"
            subjectfirst = e > a;
        }
        // A pronoun that is only a subject right after the verb: what stands before the verb is
        // not the subject but a fronted word ("So können Sie", "Plötzlich hörte er").
        const auto nominativeafter = [&](int v) {
            if (v + 1 >= b || u(v).phrase) return false;
            const std::string_view p = u(v + 1).word;
            // The list gives a verb's plural as its infinitive: "finden Sie", "finden wir".
            const bool plural = (p == "Sie" || p == "wir") && (u(v).verb & Infinitive) &&
                                !u(v).capital && !(u(v).verb & Participle);
            if (!finite(v) && !plural) return false;
            // "Sie" is the subject only after a plural verb ("finden Sie", not "informiert Sie").
            const std::string_view verb = u(v).word;
            return p == "ich" || p == "du" || p == "er" || p == "wir" || p == "man" ||
                   (p == "Sie" && !u(v + 1).sentencestart &&
                    (verb.ends_with("n") || verb == "sind"));
        };
        if (e < 0 && !x.phrase && x.found && !verbal(a) && nominativeafter(a + 1)) {
            e = a + 1;
        } else if (subjectfirst && e == a + 1 && x.noun && nominativeafter(e)) {
            subjectfirst = false;
        }
        // The first place holds one phrase, with its prepositional phrases and what "und" or
        // "oder" joins to it: "Die Optionen zum Anzeigen und Setzen der Zeit können ...".
        while (e > a && e < b && !finite(e)) {
            int next = -1;
            if ((u(e).closed & (Preposition | Contracted)) && !u(e).capital)
                next = nounphrase(e + 1, b, false);
            else if ((u(e).closed & Coordinator) && !u(e).capital && u(e).word != "aber")
                next = nounphrase(e + 1, b, false);
            if (next <= e + 1) break;
            e = next;
        }
        if (e <= a || e >= b) return;
        const bool object = (x.closed & ObliqueDet) && !(x.closed & (Preposition | Contracted));
        if ((subjectfirst || object) && !question_ && !(x.closed & SubjectPronoun) &&
            nominativeafter(e)) {
            // The object first and the subject after the verb: "Das Menü finden Sie oben" is
            // "You find the menu at the top". A plural noun may be the subject of a plural verb
            // with "Sie" its object; it stays.
            bool plural = false;
            for (int i = a; i < e && !plural; ++i) {
                if (!u(i).noun) continue;
                const std::string_view m = firstmeaning(text(i).text);
                plural = m.size() > 3 && m.ends_with("s") && !m.ends_with("ss");
                break;
            }
            if (!plural || u(e + 1).word != "Sie") {
                subjectfirst = false;
                objectfirst = true;
            }
        }
        if (!subjectfirst && !objectfirst && !question_ && politeimperative(e, b)) {
            // "Dann klicken Sie auf OK": an instruction, "Then click on OK".
            u(e + 1).deleted = true;
            // "So starten Sie Orca:" is how a manual says "To start Orca:".
            if (e == a + 1 && a == 0 && u(a).sentencestart && u(a).word == "So" && !u(a).phrase)
                choosetext(text(a), "to");
            if (b - 1 > e + 1 && particlelike(b - 1)) joinparticle(e, b - 1);
            return;
        }
        // With the object first, a verb's plural that the list reads as the infinitive is the
        // verb here.
        if (!finite(e) && !objectfirst) return;
        f = e;
        inversion = !subjectfirst && !question_;
    } else {
        return;
    }
    // The subject after the verb, where the first place holds something else.
    int subjectend = f + 1;
    if (subjectfirst && f == a + 1 && (u(a).closed & Es) && !(u(f).closed & GibtForm) &&
        !u(f).phrase) {
        // "es" that only keeps the first place for a subject after the verb: "Es kann kein
        // Editor gefunden werden" is "No editor can be found". Not with "sein" alone, where
        // the phrase after it is what "es" is ("Es ist ein Fehler": "It is an error").
        int p = f + 1;
        while (p < b && (u(p).closed & MiddleAdverb) && !u(p).capital) ++p;
        const bool copula = (u(f).closed & AuxSein) && !(u(b - 1).verb & Participle);
        if (p < b && !copula && !subjectpronoun(p, b) &&
            ((u(p).closed & NominativeDet) || u(p).noun)) {
            const int e = nounphrase(p, b, true);
            if (e > p && e < b) {
                u(a).deleted = true;
                subjectfirst = false;
                inversion = true;
                subjectend = e;
            }
        }
    }
    // A message that begins with its auxiliary or modal and ends in its verb has no subject;
    // what follows is the object: "Kann die Datei nicht öffnen" is "Can not open the file". Not
    // a question, nor a condition that a comma ends ("Sollte die Datei fehlen, ...").
    const bool message = f == start && start == a && u(a).sentencestart && !question_ &&
                         !inversion && !conditionfollows_ && auxormodal(f) && !u(f).phrase &&
                         nonfinite(b - 1);
    const bool elided = (coordinated && f == start && !inversion) || u(f).phrasesubject || message;
    if (!subjectfirst && subjectend == f + 1 && !elided) {
        int e = -1;
        if (f + 1 < b && subjectpronoun(f + 1, b))
            e = f + 2;
        else if (f + 1 < b && (u(f + 1).closed & NominativeDet))
            e = nounphrase(f + 1, b, true);
        if (e < 0 && (inversion || (question_ && f == start)) && auxormodal(f) && !u(f).phrase) {
            // After a fronted word, or first in a question, the subject may follow adverbs
            // ("können auch andere Zeichen angezeigt werden") or be a noun without an article
            // ("müssen Benutzer ...", "Sollen verborgene Dateien ...?"): after an auxiliary or
            // modal, which no other word can be.
            int p = f + 1;
            while (p < b && (u(p).closed & MiddleAdverb) && !u(p).capital) ++p;
            if (p < b && ((u(p).closed & NominativeDet) || (u(p).noun && !u(p).phrase) ||
                          (adjectivelike(p) && question_)))
                e = nounphrase(p, b, true);
        }
        if (e > f + 1) e = joinednouns(e, b);
        if (e < 0) {
            // No subject found where one must be; a passive may have none ("In das Register kann
            // nicht geschrieben werden": "In the register can not be written").
            if (question_ || (inversion && !passive(f, b))) return;
        } else {
            subjectend = e;
        }
    }
    // A prefix at the end joins its verb.
    int end = b;
    if (end - 1 >= subjectend && particlelike(end - 1) && !auxormodal(f) &&
        joinparticle(f, end - 1))
        --end;
    // The cluster at the end that the auxiliary or modal governs.
    std::vector<int> nf;  // English order
    int joined = -1;      // an infinitive and "und" before the last one
    int split = -1;       // "und" or "oder" between two parts that each end in an infinitive
    if (auxormodal(f)) {
        int c = end;
        // Three with "worden sein" (kann erkannt worden sein: can have been recognized).
        const int most = end - 2 > subjectend && (u(end - 2).closed & Worden) ? 3 : 2;
        while (c > subjectend && end - c < most && nonfinite(c - 1) && !u(c - 1).phrase &&
               !(u(c - 1).closed & Zu))
            --c;
        if (c > subjectend && (u(c - 1).closed & Zu)) c = end;  // "hat ... zu tun"
        for (int i = end - 1; i >= c; --i) nf.push_back(i);
        // "beschädigt angekommen": the last participle alone, the one before it an adverb.
        if (nf.size() == 2 && !fits(u(f).closed, nf, units_)) {
            nf.pop_back();
            ++c;
        }
        if (!nf.empty() && !fits(u(f).closed, nf, units_)) nf.clear();
        // "kann deaktiviert oder gesperrt sein": "sein" alone is the cluster, the words it
        // joins its predicate ("can be disabled or locked").
        if (nf.size() == 2 && copulasein(nf[0]) && !seinperfect(nf[1]) && c - 1 > subjectend &&
            (u(c - 1).closed & Coordinator) && !u(c - 1).capital) {
            nf.pop_back();
            ++c;
        }
        const bool predicate = nf.size() == 1 && copulasein(nf[0]);
        // Two infinitives joined by "und" or "oder" at the end move together: "kann ... prüfen
        // und ändern" reads "can check and change ...".
        if (nf.size() == 1 && !(u(nf[0]).closed & InfinitiveForm) &&
            joinedverb(c, subjectend, clusterkind(f, nf[0]))) {
            joined = c - 2;
            c = joined;
        }
        // "kann X anpassen und Y ausschalten": two parts joined by "und" or "oder", each ending
        // in its infinitive; each infinitive goes to the front of its part ("can adapt X and
        // switch off Y").
        if (nf.size() == 1 && joined < 0 && !objectfirst && (u(nf[0]).verb & Infinitive) &&
            !(u(nf[0]).closed & InfinitiveForm)) {
            for (int i = subjectend; i < c; ++i) {
                if (!(u(i).closed & Coordinator) || u(i).capital) continue;
                if (split >= 0 || u(i).word == "aber" || u(i).word == "denn") {
                    split = -2;
                    break;
                }
                split = i;
            }
            const auto loneinfinitive = [&](int i) {
                return (u(i).verb & Infinitive) && u(i).closed == 0 && !u(i).capital &&
                       !u(i).phrase;
            };
            if (split <= subjectend + 1 || split + 1 >= c || !loneinfinitive(split - 1)) split = -1;
            for (int i = subjectend; i < c && split >= 0; ++i)
                if (i != split - 1 && (verbal(i) || u(i).phrase)) split = -1;
        }
        for (int i = subjectend; i < c && !nf.empty(); ++i)
            if (((loosenonfinite(i, c) && i != c - 1 && !predicate) || onlyfinite(i, c)) &&
                i != split - 1)
                nf.clear();
    }
    if (nf.empty()) joined = -1;
    if (nf.empty() && !inversion) return;
    verbforms(f, nf);
    if (joined >= 0 && clusterkind(f, nf[0]) == Infinitive) infinitivemeaning(joined);
    int c = nf.empty() ? end : (joined >= 0 ? joined : nf.back());
    // Middle adverbs after the verb and subject stay; those just before the cluster go with it.
    int m = subjectend;
    while (m < c && ((u(m).closed & MiddleAdverb) || u(m).word == "aber") && !u(m).capital) ++m;
    // Adverbs just before the cluster ("nicht", "korrekt") go with it; not the adjective that
    // "sein" or "werden" alone joins ("muss ... lang sein": must be ... long).
    const bool copula = nf.size() == 1 && (u(nf[0]).closed & InfinitiveForm) &&
                        (u(nf[0]).closed & (AuxSein | AuxWerden));
    int n = c;
    while (!nf.empty() && n > m && !u(n - 1).capital && !u(n - 1).phrase &&
           ((u(n - 1).closed & MiddleAdverb) ||
            (!copula && u(n - 1).closed == 0 && u(n - 1).found && !verbal(n - 1) &&
             !(u(n - 2).closed & (Preposition | Contracted | NominativeDet | ObliqueDet)))))
        --n;
    // What comes before the cluster in English: the words before the finite verb (unless an
    // object leads), the subject and the finite verb in English order, the middle of the clause.
    const auto front = [&](bool leading) {
        if (leading)
            for (int i = a; i < f; ++i) english_.push_back(i);
        if (inversion) {
            for (int i = f + 1; i < subjectend; ++i) english_.push_back(i);
            english_.push_back(f);
        } else {
            for (int i = f; i < subjectend; ++i) english_.push_back(i);
        }
        for (int i = subjectend; i < m; ++i) english_.push_back(i);
    };
    // "kann X anpassen und Y ausschalten": two parts joined by "und" or "oder", each ending in
    // its infinitive; each infinitive goes to the front of its part ("can adapt X and switch off
    // Y").
    if (split > m + 1 && split + 1 < c && !nf.empty()) {
        infinitivemeaning(split - 1);
        std::vector<int>& english = english_;
        english.clear();
        front(true);
        english.push_back(split - 1);
        for (int i = m; i < split - 1; ++i) english.push_back(i);
        english.push_back(split);
        english.push_back(nf[0]);
        for (int i = split + 1; i < c; ++i) english.push_back(i);
        for (int i = end; i < b; ++i) english.push_back(i);
        place(a, b, english);
        return;
    }
    // Words joined by "und" or "oder" before the cluster may be what it joins: left alone
    // (the predicate of "sein" goes after it whole).
    for (int i = f + 1; i < c && !nf.empty() && !(nf.size() == 1 && copulasein(nf[0])); ++i)
        if ((u(i).closed & Coordinator) && !u(i).capital && u(i).word != "aber" &&
            u(i).word != "denn" && !joinsphrase(i, c)) {
            if (!inversion) return;
            nf.clear();
            n = m = c = end;
        }
    std::vector<int>& english = english_;
    english.clear();
    front(!objectfirst);
    // The adverbs of the cluster: "nicht" before it, the others before its participle
    // ("nicht vollständig geladen werden": not be fully loaded).
    for (int i = n; i < c; ++i)
        if ((u(i).closed & MiddleAdverb) || nf.size() < 2) english.push_back(i);
    for (std::size_t k = 0; k < nf.size(); ++k) {
        if (k + 1 == nf.size() && k > 0)
            for (int i = n; i < c; ++i)
                if (!(u(i).closed & MiddleAdverb)) english.push_back(i);
        if (joined >= 0 && k + 1 == nf.size()) {
            english.push_back(joined);
            english.push_back(joined + 1);
        }
        english.push_back(nf[k]);
    }
    if (objectfirst)
        for (int i = a; i < f; ++i) english.push_back(i);
    for (int i = m; i < n; ++i) english.push_back(i);
    for (int i = end; i < b; ++i) english.push_back(i);
    place(a, b, english);
}

// A stored phrase of a verb and "Sie" ("Geben Sie": Enter) with a separable prefix at the
// clause's end, where the dictionary holds the joined form as an infinitive: the prefix belongs
// to the phrase's verb and writes nothing of its own. Where the joined verb still means what the
// verb alone means (eingeben, angeben: give among their meanings), the phrase's meaning stands
// ("Geben Sie den Namen ein": "Enter the name"); else the joined verb's (zurückgeben: return).
void Transfer::phraseparticle(int a, int b) {
    const int last = b - 1;
    if (last <= a || !(u(last).closed & Particle) || u(last).capital || u(last).phrase) return;
    int v = a;
    while (v < last && !(u(v).phrase && u(v).phrasesubject)) ++v;
    if (v >= last || v > a + 1) return;
    std::string joined(u(last).word);
    joined += lowerfirst(u(v).word);
    const int slot = findslot(joined);
    if (!(wordclassesof(joined) & Infinitive) || slot <= 0) return;
    u(last).deleted = true;
    const int simple = findslot(lowerfirst(u(v).word));
    const std::string verb = simple > 0 ? getmeaning(simple) : std::string();
    const std::string meanings = getmeaning(slot);
    splitmeanings(meanings, scratch_);
    for (const std::string_view m : scratch_)
        if (!verb.empty() && samewords(m, firstmeaning(verb))) return;
    relookup(v, joined);
}

// Splits a segment into clauses and orders each.
void Transfer::clauses(const Segment& s, std::size_t segmentindex) {
    int a = s.firstunit;
    const int b = s.endunit;
    // A clause-initial coordinator stays in front: ", aber es wird regnen".
    if (a < b && (u(a).closed & Coordinator) && !u(a).capital) ++a;
    // Split at "und", "oder", "aber" between two parts that each have a finite verb, and before
    // um/ohne/statt ... zu + infinitive at the end.
    std::vector<std::pair<int, int>>& parts = parts_;
    parts.clear();
    int from = a;
    for (int i = a + 1; i < b; ++i) {
        if ((u(i).closed & Coordinator) && !u(i).capital) {
            bool left = false, right = false;
            for (int k = from; k < i; ++k) left = left || onlyfinite(k, i);
            for (int k = i + 1; k < b; ++k) right = right || onlyfinite(k, b);
            left = left || politeimperative(from, i);
            right = right || politeimperative(i + 1, b);
            if (left && right) {
                parts.emplace_back(from, i);
                from = i + 1;
            }
        } else if ((u(i).closed & InfinitiveIntro) && !u(i).capital && i > from && b - 1 > i &&
                   (((u(b - 1).verb & ZuInfinitive) && !u(b - 1).capital) ||
                    (b - 2 > i && (u(b - 2).closed & Zu) && (u(b - 1).verb & Infinitive)))) {
            bool finiteafter = false;
            for (int k = i + 1; k < b - 1; ++k) finiteafter = finiteafter || auxormodal(k);
            if (!finiteafter) {
                parts.emplace_back(from, i);
                from = i;
                break;
            }
        }
    }
    parts.emplace_back(from, b);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const auto [x, y] = parts[p];
        if (y - x < 2) continue;
        Segment part = s;
        if (p > 0) part.before = ' ';
        const bool opening = segmentindex == 0 && p == 0 && x == s.firstunit && s.after == ',';
        if (zuinfinitive(part, x, y)) {
            if (opening) frontedclause_ = Fronted::ZuInfinitive;
            if (p == 0 && x == s.firstunit) dropcomma(s);
            continue;
        }
        if (subordinate(part, x, y)) {
            if (opening) frontedclause_ = Fronted::Subordinate;
            if (p == 0 && x == s.firstunit) dropcomma(s);
            continue;
        }
        if (p == 0 && parts.size() == 1 && menucommand(part, x, y)) {
            frontchain_ = false;
            continue;
        }
        if (p == 0 && segmentindex == 0 && frontedclause_ == Fronted::None) frontchain_ = false;
        // The main clause after the fronted clause, and after the zu-infinitives and
        // subordinate clauses that go on from it ("Wenn es schwer ist, X zu erkennen, können
        // Sie ..."), or after any clause where its verb and subject say so.
        const bool aftercomma = segmentindex >= 1 && p == 0 && s.before == ',' && x == s.firstunit;
        const bool afterfronted = aftercomma && (frontchain_ || verbthensubject(x, y));
        if (p == 0 && segmentindex >= 1) frontchain_ = false;
        // A verb first: at the start of the sentence, after a fronted clause, after a
        // semicolon or colon, or after "und", "aber" with the subject of the clause before.
        const bool coordinated = p > 0 || x > s.firstunit;
        // After a fronted clause the polite imperative stays one, as manuals mean it ("Wenn
        // ..., klicken Sie auf OK": "click on OK"); any other verb is inverted ("..., müssen
        // Sie ...": "you must").
        const bool inverted =
            !politeimperative(x, y) && (frontedclause_ != Fronted::None || verbthensubject(x, y));
        phraseparticle(x, y);
        conditionfollows_ = p + 1 == parts.size() && s.after == ',';
        mainclause(x, y, afterfronted && inverted,
                   segmentindex == 0 ||
                       (afterfronted && (inverted || frontedclause_ != Fronted::None)) ||
                       (aftercomma && !question_ && politeimperative(x, y)) || s.before == ';' ||
                       s.before == ':' || coordinated,
                   coordinated);
    }
}

// Whether an English word begins with a vowel's sound: "an application", "an hour", but "a user",
// "a one".
bool vowelsound(std::string_view w) {
    if (w.empty()) return false;
    const char c = asciilower(w[0]);
    const auto starts = [&](std::string_view p) {
        return w.size() >= p.size() && sameasciiignoringcase(w.substr(0, p.size()), p);
    };
    if (c == 'h') return starts("hour") || starts("honest") || starts("honour") || starts("heir");
    if (c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u') return false;
    if (!isasciilower(w[0])) return false;  // an acronym or a name: as it is spoken
    return !(starts("uni") || starts("use") || starts("usu") || starts("uti") || starts("uri") ||
             starts("eu") || starts("one") || starts("once") || starts("ubiq") || starts("ura"));
}

// English writes "an" before a vowel's sound: "an application", not "a application". The article
// takes the form that the word written after it wants.
void Transfer::articles(const Segment& s) {
    int article = -1;
    for (int p = s.firstunit; p < s.endunit; ++p) {
        const int k = neworder_[static_cast<std::size_t>(p)];
        if (u(k).deleted) continue;
        if (article >= 0) {
            const Translation& next = text(k);
            if (next.found && vowelsound(firstmeaning(next.text))) choosetext(text(article), "an");
            article = -1;
        }
        const Translation& t = text(k);
        const std::string& m = t.text;
        if (t.found && !m.empty() && (m[0] == 'a' || m[0] == 'A') &&
            (m.size() == 1 || (m.size() > 2 && m[1] == ' ' && m[2] == '(')) &&
            u(k).first == u(k).last)
            article = k;
    }
}

// "auf" after click, double-click or tap writes nothing in English, as instructions say it:
// "Klicken Sie auf Speichern" reads "Click Save", "indem Sie auf das Symbol klicken" "by
// clicking the icon". Only with words after it in the segment.
void Transfer::clickon(const Segment& s) {
    int click = -1;
    for (int p = s.firstunit; p < s.endunit; ++p) {
        const int k = neworder_[static_cast<std::size_t>(p)];
        if (u(k).deleted) continue;
        if (click >= 0 && u(k).word == "auf" && !u(k).phrase && p + 1 < s.endunit) {
            u(k).deleted = true;
            if (p + 2 == s.endunit) buttonlabel(neworder_[static_cast<std::size_t>(p + 1)]);
        }
        click = -1;
        if (u(k).phrase || !u(k).found) continue;
        static constexpr std::string_view clicks[] = {
            "click",        "clicks",        "clicking",
            "double-click", "double-clicks", "double-clicking",
            "right-click",  "right-clicks",  "right-clicking",
            "tap",          "taps",          "tapping"};
        // The first letter in either case: the word may begin the sentence.
        const std::string_view m = firstmeaning(text(k).text);
        if (!m.empty() &&
            std::any_of(std::begin(clicks), std::end(clicks), [&](std::string_view c) {
                return m.size() == c.size() && asciilower(m[0]) == c[0] &&
                       m.substr(1) == c.substr(1);
            }))
            click = k;
    }
}

// A button's caption that is a verb used as a noun, alone after the click: English captions are
// the verb ("Klicken Sie auf Anwenden": "Click Apply", not "Click use").
void Transfer::buttonlabel(int i) {
    const Unit& x = u(i);
    if (!x.capital || x.sentencestart || x.phrase || x.first != x.last || x.deleted) return;
    const std::string verb(lowerfirst(x.word));
    if (!(wordclassesof(verb) & Infinitive)) return;
    const int slot = findslot(verb);
    if (slot <= 0) return;
    std::string caption(firstmeaning(getmeaning(slot)));
    if (!isplainword(caption)) return;
    firstupper(caption);
    choosetext(text(i), caption);
}

// "er", "ihn" and "ihm" read "it" and "sein" "its" where the nouns before them, in this sentence
// and the one before, name things only ("Wenn Sie den Zeiger bewegen, ändert er seine Farbe":
// "it changes its colour"); "sein" reads "his" where they name a person ("Der Benutzer hat
// seine Datei": "his file"). A noun the dictionary does not know (a name) decides nothing.
void Transfer::pronouns() {
    Referent seen = before_;
    bool person = before_ == Referent::Person;
    for (int k = 0; k < static_cast<int>(units_.size()); ++k) {
        const Unit& x = u(k);
        if (x.noun && x.found && !x.phrase && !(x.sentencestart && x.first == x.last)) {
            person = person || personnoun(firstmeaning(text(k).text));
            seen = person ? Referent::Person : Referent::Thing;
            continue;
        }
        if (x.phrase || !x.found || x.first != x.last) continue;
        const std::string_view w = x.capital && x.sentencestart ? lowerfirst(x.word) : x.word;
        if (seen == Referent::Thing && (w == "er" || w == "ihn" || w == "ihm"))
            choosetext(text(k), "it");
        else if (seen == Referent::Person && w.starts_with("sein") && w.size() <= 7 &&
                 w != "sein" && (x.closed & ~(NominativeDet | ObliqueDet)) == 0)
            choosetext(text(k), "his");
    }
    // The nouns of this sentence, or the last sentence's where it has none.
    before_ = seen;
}

// An adjective that German uses unchanged beside a verb is an adverb in English: "Fenster
// vertikal maximieren" reads "maximize window vertically", "wird automatisch gestartet" "is
// automatically started". Not where it is a predicate (a form of sein or werden without a
// participle or infinitive: "ist aktuell", "is current"), before a noun, or in a segment without
// a verb; and only a word whose English says it is an adjective.
void Transfer::adverbs(const Segment& s) {
    bool verb = false;
    bool copula = false;
    bool cluster = false;
    for (int k = s.firstunit; k < s.endunit; ++k) {
        const Unit& x = u(k);
        if (x.closed & (AuxSein | AuxWerden)) copula = true;
        if ((x.verb & (Participle | Infinitive | ZuInfinitive)) &&
            !(x.closed & (AuxSein | AuxWerden)))
            cluster = true;
        verb = verb || (x.verb & (FiniteVerb | Infinitive | Participle | ZuInfinitive)) ||
               (x.closed & (AuxHaben | AuxSein | AuxWerden | Modal));
    }
    if (!verb || (copula && !cluster)) return;
    for (int k = s.firstunit; k < s.endunit; ++k) {
        const Unit& x = u(k);
        if (x.deleted || x.phrase || !x.found || x.capital || (x.closed & ~MiddleAdverb) ||
            x.verb != 0 || x.first != x.last || x.word.size() < 4)
            continue;
        if (k + 1 < s.endunit && (u(k + 1).noun || u(k + 1).capital)) continue;
        // An attributive ending (temporäre oder automatische Dateien): -e, -em, -es, and -en
        // where the dictionary knows the word without it; not -er, on which many adjectives end
        // (sicher, sauber), nor an -en of the word's own (verschieden).
        const std::string_view w = x.word;
        if (w.ends_with("e") || w.ends_with("em") || w.ends_with("es")) continue;
        if (w.ends_with("en") && findslot(uninflected(w)) > 0) continue;
        // "so schnell wie möglich", "wenn möglich", "schnell genug": the adjective's own use.
        if (k > s.firstunit && (u(k - 1).closed & (Subordinator | Als) || u(k - 1).word == "wie" ||
                                u(k - 1).word == "so"))
            continue;
        if (k + 1 < s.endunit && u(k + 1).word == "genug") continue;
        Translation& t = text(k);
        // A word now first in the sentence has its capital raised already.
        std::string first(firstmeaning(t.text));
        if (t.raised && !first.empty()) first[0] = asciilower(first[0]);
        std::string adverb = englishadverb(first);
        if (adverb.empty()) continue;
        if (t.raised) firstupper(adverb);
        t.text = adverb + t.text.substr(first.size());
    }
}

// The comma that German writes before every dependent clause goes where English writes none:
// before a subordinate, relative or zu-infinitive clause that follows the clause it belongs to
// ("Klicken Sie auf OK, um das Fenster zu schließen": "Click on OK to close the window"). The
// comma after a clause that comes first stays ("Wenn ..., klicken Sie").
void Transfer::dropcomma(const Segment& s) {
    if (s.before != ',' || s.firstunit == 0) return;
    const int t = u(s.firstunit).first - 1;
    if (t < 1) return;
    TransferToken& comma = (*sentence_)[static_cast<std::size_t>(t)];
    if (!comma.separator || comma.source.size() < 2 || comma.source[0] != ',' ||
        comma.source.find_first_not_of(' ', 1) != std::string_view::npos)
        return;
    comma.source.remove_prefix(1);
    ++comma.selpos;
}

// Unit i stands where only an object can: in a zu-infinitive, right after a finite verb whose
// subject stands before it (a pronoun, or a noun phrase that begins the segment: "Ich sehe sie",
// "Der Mann sieht sie"), or right after a subject pronoun that follows its finite verb or a
// subordinating conjunction ("Dann sehe ich sie", "Sie können sie löschen", "weil er sie sieht").
bool Transfer::objectplace(const Segment& s, int i) {
    const int a = s.firstunit;
    // A zu-infinitive has no subject of its own: "um sie zu installieren", "sie zu öffnen".
    if (i + 1 < s.endunit && !u(i + 1).capital &&
        ((u(i + 1).closed & Zu) || (u(i + 1).verb & ZuInfinitive)))
        return true;
    if (i - 1 >= a && (u(i - 1).closed & InfinitiveIntro) && !u(i - 1).capital) return true;
    if (i - 2 < a) return false;
    const Unit& before = u(i - 1);
    if (before.phrase || u(i - 2).phrase) return false;
    const auto pronoun = [&](int k, bool sie) {
        const std::string_view w = u(k).word;
        return w == "ich" || w == "du" || w == "er" || w == "wir" || w == "man" || w == "Sie" ||
               (sie && w == "sie") ||
               (u(k).sentencestart &&
                (w == "Ich" || w == "Du" || w == "Er" || w == "Wir" || w == "Man"));
    };
    if (finite(i - 1) && !(before.closed & (SubjectPronoun | Preposition | Coordinator))) {
        if (pronoun(i - 2, false)) return i - 2 == a || (u(i - 3).closed & Coordinator);
        const int e = (u(a).closed & NominativeDet) ? nounphrase(a, i - 1, true) : -1;
        return e == i - 1;
    }
    if (!pronoun(i - 1, u(i - 2).closed & Subordinator)) return false;
    return (finite(i - 2) && !(u(i - 2).closed & (SubjectPronoun | Preposition))) ||
           ((u(i - 2).closed & Subordinator) && (!u(i - 2).capital || u(i - 2).sentencestart));
}

// The finite verb right after unit i (or right before it, not at the segment's start) is a
// form of the third person singular: a finite form that does not end in "n" (kommt, kam, hat,
// kann), where the plural's do (kommen, kamen, haben, können, sind).
bool Transfer::singularverb(const Segment& s, int i) {
    const auto singular = [&](int k) {
        if (k < s.firstunit || k >= s.endunit || u(k).phrase || !finite(k)) return false;
        const std::string_view w = u(k).word;
        return !w.ends_with("n") && w != "sind" && !(u(k).closed & SubjectPronoun);
    };
    if (singular(i + 1) || (i - 1 > s.firstunit && singular(i - 1))) return true;
    // "weil sie gelöscht wurde": after a conjunction the verb at the end.
    return i - 1 >= s.firstunit && (u(i - 1).closed & Subordinator) && s.endunit - 1 > i + 1 &&
           singular(s.endunit - 1);
}

// "sein" with no noun phrase after it is the verb, not the possessive: at the segment's end,
// before the finite auxiliary or modal that ends a cluster ("aktiv sein muss"), after "zu".
bool Transfer::infinitivesein(const Segment& s, int i) {
    const Unit& x = u(i);
    if (x.phrase || x.word != "sein") return false;
    if (i + 1 >= s.endunit) return true;
    if (i > s.firstunit && (u(i - 1).closed & Zu) && !u(i - 1).capital) return true;
    return auxormodal(i + 1) && !u(i + 1).capital && !u(i + 1).phrase;
}

// A verb used as a noun after a preposition that English follows with the -ing form: its
// unit, or -1. After beim, zum (or another contraction) right after it; after durch also with
// das or dem between; after nach and vor with dem between ("nach dem Einschalten").
int Transfer::gerundnoun(int i, int end) {
    const Unit& x = u(i);
    if (x.phrase || i + 1 >= end) return -1;
    if (x.closed & Contracted) return verbnoun(i + 1) ? i + 1 : -1;
    // (lowerfirst's text lasts only to its next call: verbnoun makes one)
    const std::string_view w = x.capital ? lowerfirst(x.word) : x.word;
    const bool durch = w == "durch";
    if (!durch && w != "nach" && w != "vor") return -1;
    if (durch && verbnoun(i + 1)) return i + 1;
    const std::string_view article = u(i + 1).word;
    if (i + 2 < end && (article == "dem" || (durch && article == "das")) && verbnoun(i + 2))
        return i + 2;
    return -1;
}

// Unit i follows a verb used as a noun that reads as its -ing form (beim Speichern der Datei):
// "der" is "the" there, not "of the".
bool Transfer::aftergerund(const Segment& s, int i) {
    return (i - 2 >= s.firstunit && gerundnoun(i - 2, s.endunit) == i - 1) ||
           (i - 3 >= s.firstunit && gerundnoun(i - 3, s.endunit) == i - 1);
}

// The -ing form as the meaning of a verb used as a noun: one of its meanings in -ing, else the
// -ing of the verb's own meaning ("zum Anzeigen" is "for displaying").
void Transfer::ingmeaning(int i) {
    Translation& t = text(i);
    splitmeanings(t.text, scratch_);
    if (scratch_[0].ends_with("ing")) return;
    for (std::size_t k = 1; k < scratch_.size(); ++k)
        if (scratch_[k].ends_with("ing") && scratch_[k].find(' ') == std::string_view::npos) {
            t.text = withchosenfirst(t.text, k, t.raised);
            return;
        }
    const int slot = findslot(lowerfirst(u(i).word));
    if (slot <= 0) return;
    const std::string ing = englishing(firstmeaning(getmeaning(slot)));
    if (!ing.empty()) choosetext(t, ing);
}

// Rules that read two or three neighbours: the genitive, beim/zum with a verb used as a noun,
// am with a superlative, es gibt, and als after a comparative.
void Transfer::localrules(const Segment& s) {
    // The first noun after unit i reads as an English plural (es gibt ... Dateien: are).
    const auto pluralafter = [&](int i) {
        for (int k = i + 1; k < s.endunit; ++k) {
            if (!u(k).noun) continue;
            const std::string_view m = firstmeaning(text(k).text);
            return m.size() > 3 && m.ends_with("s") && !m.ends_with("ss") && !m.ends_with("us") &&
                   !m.ends_with("is");
        }
        return false;
    };
    for (int i = s.firstunit; i < s.endunit; ++i) {
        Unit& x = u(i);
        const bool sie = x.word.size() == 3 && (x.word[0] == 's' || x.word[0] == 'S') &&
                         x.word[1] == 'i' && x.word[2] == 'e' && !x.phrase;
        if (sie && x.word[0] == 's' && objectplace(s, i)) {
            // "Ich sehe sie morgen": the object, "them" (or "it", "her", as the context says).
            Translation& t = text(i);
            t.text = "them (it, her)";
            t.raised = false;
            continue;
        }
        if (sie && (x.word[0] == 's' || (x.sentencestart && i == s.firstunit)) &&
            singularverb(s, i)) {
            // "sie kommt", "kommt sie": the subject of a verb in the singular; in the prose of
            // manuals mostly a thing (die Datei), "it", else "she".
            Translation& t = text(i);
            t.text = x.capital ? "It (She)" : "it (she)";
            t.raised = x.capital;
            continue;
        }
        if (infinitivesein(s, i)) {
            // "kann nicht aktiv sein": the verb "be", not the possessive "its".
            choosetext(text(i), "be");
            continue;
        }
        if (x.found && !x.phrase && x.word.size() >= 2 && isasciiupper(x.word[0]) &&
            isasciiupper(x.word[1]) && allcapitals(x.word)) {
            // A word in capitals (OK, a button's label) that one of its meanings spells alike
            // stays as it is written: the look-up gives the small word's meanings in capitals
            // ("ALL RIGHT (OKAY, OK)").
            Translation& t = text(i);
            splitmeanings(t.text, scratch_);
            for (std::size_t k = 1; k < scratch_.size(); ++k)
                if (scratch_[k] == x.word) {
                    t.text = withchosenfirst(t.text, k, false);
                    break;
                }
            continue;
        }
        if (x.phrase && (x.word == "es" || x.word == "Es")) {
            // The stored phrase "es gibt": "there is", or "there are" before a plural.
            std::string& t = text(i).text;
            const std::string_view source = head(i).source;
            if ((source == "es gibt" || source == "Es gibt") &&
                (t == "there is" || t == "There is") && pluralafter(i))
                t.replace(6, 2, "are");
            continue;
        }
        // Every word these rules start from is a closed word (das, der, beim, als, gibt).
        if (x.closed == 0 || x.phrase ||
            (x.capital && !(x.sentencestart && i == 0) && !(x.closed & ObliqueDet)))
            continue;
        const std::string word(x.capital ? lowerfirst(x.word) : x.word);
        const bool hasprev = i > s.firstunit && !u(i - 1).phrase;
        const bool hasnext = i + 1 < s.endunit && !u(i + 1).phrase;
        const bool nounbefore =
            i > s.firstunit && (u(i - 1).noun || (u(i - 1).phrase && u(i - 1).lastcapital));
        if ((word == "die" || word == "den" || word == "der") && hasnext &&
            (u(i + 1).word == "meisten" || u(i + 1).word == "meiste")) {
            // "die meisten Dateien": "most files", without the article.
            x.deleted = true;
            continue;
        }
        if (word == "wie" && !x.capital && nounbefore && hasnext &&
            nounphrase(i + 1, s.endunit, false) > i + 1) {
            // "Geräte wie Drucker": a comparison, "devices like printers", not "how".
            choosetext(text(i), "like");
            continue;
        }
        if (word == "das" && hasnext && (verbal(i + 1) || (u(i + 1).closed & MiddleAdverb)) &&
            !(s.before == ',' && i == s.firstunit)) {
            // "das" standing alone: "Haben Sie das gemeint?" is "that", not "the".
            choosetext(text(i), "that");
        } else if ((word == "der" || word == "einer") && nounbefore && hasnext) {
            // After a verb used as a noun (beim Speichern der Datei), "the" reads best.
            const bool ing = aftergerund(s, i);
            if (!ing && nounphrase(i, s.endunit, false) > i + 1)
                choosetext(text(i), word == "der" ? "of the" : "of a");
        } else if (genitivedeterminer(x.word) != 0 && nounbefore && hasnext &&
                   !(x.sentencestart && i == 0)) {
            // "das Erscheinungsbild Ihres Schreibtisches": "the appearance of your desktop".
            const bool ing = aftergerund(s, i);
            const std::string_view m = firstmeaning(text(i).text);
            if (!ing && genitive(i, s.endunit) > i + 1 && isplainword(m))
                choosetext(text(i), "of " + std::string(m));
        } else if ((word == "beim" || word == "zum") && hasnext && verbnoun(i + 1)) {
            // A verb used as a noun reads as its -ing form: "beim Speichern" is "when saving".
            choosetext(text(i), word == "beim" ? "when" : "for");
            ingmeaning(i + 1);
        } else if (const int g = gerundnoun(i, s.endunit); g > 0 && !(x.closed & Contracted)) {
            // "durch Drücken der Taste": "by pressing the key"; "nach dem Einschalten": "after
            // switching on".
            choosetext(text(i), word == "durch" ? "by" : (word == "nach" ? "after" : "before"));
            if (g == i + 2) u(i + 1).deleted = true;
            ingmeaning(g);
        } else if (word == "am" && hasnext && u(i + 1).word.ends_with("sten") &&
                   !u(i + 1).capital) {
            const std::string_view m = firstmeaning(text(i + 1).text);
            if (m.ends_with("est") || m.starts_with("most ")) x.deleted = true;
        } else if ((x.closed & Als) && hasprev && !u(i - 1).capital &&
                   ((u(i - 1).verb & Comparative) || (u(i - 1).closed & Comparing))) {
            choosetext(text(i), "than");
            if (u(i - 1).closed & Comparing) continue;
            Translation& c = text(i - 1);
            splitmeanings(c.text, scratch_);
            const std::string first(scratch_[0]);
            if (looksComparative(first)) continue;
            std::string wanted = englishcomparative(first);
            if (wanted.empty() || wanted.starts_with("more ")) {
                for (std::size_t k = 1; k < scratch_.size(); ++k)
                    if (looksComparative(scratch_[k])) {
                        wanted = std::string(scratch_[k]);
                        break;
                    }
            }
            if (!wanted.empty()) choosetext(c, wanted);
        } else if (x.closed & GibtForm) {
            // es gibt, gibt es: there is, there are
            const bool before = hasprev && (u(i - 1).closed & Es);
            const bool after = hasnext && (u(i + 1).closed & Es) && !u(i + 1).capital;
            if (!before && !after) continue;
            choosetext(text(before ? i - 1 : i + 1), "there");
            const bool plural = pluralafter(i);
            const bool past = word == "gab";
            choosetext(text(i), past ? (plural ? "were" : "was") : (plural ? "are" : "is"));
        }
    }
}

// A word moved away from the start of the sentence takes back the small letter that the look-up
// raised; the word now first raises its own.
void Transfer::sentencecapitals() {
    if (units_.empty() || segments_.empty() || segments_[0].before != 0) return;
    if (!u(0).sentencestart) return;
    int first = -1;
    for (int p = segments_[0].firstunit; p < segments_[0].endunit && first < 0; ++p)
        if (!u(neworder_[static_cast<std::size_t>(p)]).deleted)
            first = neworder_[static_cast<std::size_t>(p)];
    if (first <= 0) return;
    Translation& old = text(0);
    if (old.raised && !old.text.empty()) {
        old.text[0] = asciilower(old.text[0]);
        old.raised = false;
    }
    Translation& now = text(first);
    if (now.found && !now.text.empty() && isasciilower(now.text[0])) {
        firstupper(now.text);
        now.raised = true;
    }
}

// The meaning chooser over a segment's words, in output order.
void Transfer::choose(const Segment& s) {
    // A word offers a choice when its entry lists more than one meaning, or when the look-up
    // can read it another way (a stored phrase or an abbreviation cannot).
    const auto offers = [](const TransferToken& token) {
        if (token.separator || !token.translation.found || token.translation.text.empty())
            return false;
        if (token.translation.text.back() == ')') return true;
        return !token.phrase && !token.abbreviation &&
               mayhaveotherreading(token.source, allcapitals(token.source), token.sentencestart);
    };
    bool choice = false;
    for (int k = s.firstunit; k < s.endunit && !choice; ++k)
        for (int t = u(k).first; t <= u(k).last && !choice; ++t)
            choice = offers((*sentence_)[static_cast<std::size_t>(t)]);
    if (!choice) return;
    const std::size_t n = (*sentence_).size();
    if (readings_.size() < n) readings_.resize(n);
    if (added_.size() < n) added_.resize(n);
    if (ends_.size() < n) ends_.resize(n);
    std::size_t count = 0;
    chosenunits_.clear();
    for (int p = s.firstunit; p < s.endunit; ++p) {
        const int k = neworder_[static_cast<std::size_t>(p)];
        if (u(k).deleted) continue;
        for (int t = u(k).first; t <= u(k).last; ++t) {
            const auto at = static_cast<std::size_t>(t);
            const TransferToken& token = (*sentence_)[at];
            if (token.separator) continue;
            if (words_.size() <= count) words_.emplace_back();
            MeaningWord& word = words_[count];
            word.readingbeforenoun = false;
            word.ends = {};
            added_[count] = false;
            // The meanings as views into the text, with their ends, from the kept splits.
            const auto split = [&](std::string_view text, bool whole) {
                const MeaningSplit& kept = splitwithends(text, whole);
                word.meanings.clear();
                for (std::size_t m = 0; m < kept.count; ++m)
                    word.meanings.push_back(text.substr(kept.from[m], kept.length[m]));
                ends_[count] = kept.ends;
                word.ends = std::span<const MeaningEnds>(ends_[count].data(), kept.count);
            };
            if (!token.translation.found) {
                word.meanings.clear();
            } else if (!offers(token)) {
                split(token.translation.text, true);
            } else {
                const std::string* other = nullptr;
                if (!token.phrase && !token.abbreviation) other = reading(token);
                if (other) {
                    readings_[count] = *other;
                    added_[count] = true;
                    split(readings_[count], false);
                    // The German word right after it, past blanks only.
                    if (at + 2 < n && (*sentence_)[at + 1].separator &&
                        (*sentence_)[at + 1].source.find_first_not_of(' ') ==
                            std::string_view::npos &&
                        !(*sentence_)[at + 2].separator)
                        word.readingbeforenoun =
                            nounphrasefollows(token.source, (*sentence_)[at + 2].source);
                } else {
                    split(token.translation.text, false);
                }
            }
            chosenunits_.push_back(t);
            ++count;
        }
    }
    if (count == 0) return;
    chosen_.assign(count, 0);
    choosemeanings(std::span<const MeaningWord>(words_.data(), count), chosen_);
    for (std::size_t w = 0; w < count; ++w) {
        const std::size_t c = chosen_[w];
        if (c == 0 || c >= words_[w].meanings.size()) continue;
        Translation& t = (*sentence_)[static_cast<std::size_t>(chosenunits_[w])].translation;
        t.text = withchosenfirst(added_[w] ? std::string_view(readings_[w]) : t.text, c, t.raised);
    }
}

// The word's meanings with its other reading (withotherreading), or nothing when it has none.
const std::string* Transfer::reading(const TransferToken& token) {
    const std::string_view word = token.source;
    const std::string& meaning = token.translation.text;
    const std::uint64_t key = quickhash(word) * 31 + quickhash(meaning);
    Reading& r = readingcache_[(key + (token.sentencestart ? 1 : 0)) & (readingcache_.size() - 1)];
    if (r.run != run_ || r.sentencestart != token.sentencestart || r.word != word ||
        r.meaning != meaning) {
        r.run = run_;
        r.word.assign(word);
        r.meaning.assign(meaning);
        r.sentencestart = token.sentencestart;
        std::optional<std::string> other =
            otherreading(word, meaning, allcapitals(word), token.sentencestart);
        r.added = other.has_value();
        if (other) r.text = std::move(*other);
    }
    return r.added ? &r.text : nullptr;
}

// A form that the dictionary does not list but whose ending the look-up does not take off, read
// through the form it comes from: a plural in -en or a dative in -n of a noun (Distributionen,
// Lautsprechern: the English plural), a genitive in -es (Hintergrundes), an adjective's ending
// -en, -er, -es, -em (kabelgebundenen), and a verb's third person in -t or -et (lautet, hinzufügt:
// the English third person). The reading must be unique: a form that is itself a verb's (gelang
// in gelangen) is not an adjective's. And first, inside a sentence, a capital that the dictionary
// holds only in small letters, as labels write adjectives and verbs.
void Transfer::inflections() {
    for (Unit& x : units_) {
        if (x.found || x.phrase || x.first != x.last || x.word.size() < 2) continue;
        const std::string_view w = x.word;
        TransferToken& token = (*sentence_)[static_cast<std::size_t>(x.first)];
        const auto found = [&](std::string text) {
            if (token.sentencestart && !text.empty() && isasciilower(text[0])) {
                firstupper(text);
                token.translation = Translation{std::move(text), true, true};
            } else {
                token.translation = Translation{std::move(text), true, false};
            }
            x.found = true;
        };
        // Every meaning of the entry changed alike; empty when the first cannot be.
        const auto changed = [&](int slot, bool verb) {
            const std::string meaning = getmeaning(slot);
            splitmeanings(meaning, scratch_);
            std::string out;
            std::size_t kept = 0;
            for (std::string_view m : scratch_) {
                const std::string e = englishs(m, verb);
                if (e.empty()) {
                    if (kept == 0) return std::string();
                    continue;
                }
                out += kept == 0 ? "" : (kept == 1 ? " (" : ", ");
                out += e;
                ++kept;
            }
            if (kept > 1) out += ')';
            return out;
        };
        const std::size_t n = w.size();
        if (x.capital && !x.sentencestart) {
            // A word that the dictionary holds in small letters, written with a capital as the
            // labels of programs write it ("Automatische Anmeldung", "Weiter", "Online").
            const std::string small(lowerfirst(w));
            std::string meaning;
            if (const int slot = findslot(small); slot > 0)
                meaning = getmeaning(slot);
            else
                meaning = shortversionfound(small, false, false);
            if (!meaning.empty()) {
                found(std::move(meaning));
                continue;
            }
        }
        if (n < 5) continue;
        if (x.capital) {
            // A noun (at a sentence's start also an adjective or verb, below).
            int slot = 0;
            bool plural = true;
            if (w.ends_with("en")) slot = findslot(w.substr(0, n - 2));
            if (slot == 0 && w.ends_with("n") && (w[n - 2] == 'r' || w[n - 2] == 'l'))
                slot = findslot(w.substr(0, n - 1));
            if (slot == 0 && w.ends_with("es") && !x.sentencestart) {
                slot = findslot(w.substr(0, n - 2));
                plural = false;
            }
            if (slot > 0) {
                if (!plural) {
                    found(getmeaning(slot));
                    continue;
                }
                if (std::string english = changed(slot, false); !english.empty()) {
                    found(std::move(english));
                    continue;
                }
            }
        }
        const std::string_view form = x.capital ? lowerfirst(w) : w;
        const std::string small(form);
        // An adjective's ending.
        if (small.ends_with("en") || small.ends_with("er") || small.ends_with("es") ||
            small.ends_with("em")) {
            const std::string base = small.substr(0, n - 2);
            const std::uint8_t classes = wordclassesof(base);
            if (!(classes & (FiniteVerb | Infinitive))) {
                if (const int slot = findslot(base); slot > 0) {
                    found(getmeaning(slot));
                    x.noun = false;
                    continue;
                }
            }
        }
        // A verb's third person: lautet (lauten), hinzufügt (hinzufügen).
        if (const int slot = infinitiveslot(small); slot > 0) {
            if (std::string english = changed(slot, true); !english.empty()) {
                found(std::move(english));
                x.verb = FiniteVerb;
                x.noun = false;
                continue;
            }
        }
    }
}

// The dictionary's slot of the infinitive of a third person in -t or -et (lautet: lauten,
// hinzufügt: hinzufügen, gehört: gehören), where the word classes know it; 0 for none.
int Transfer::infinitiveslot(std::string_view thirdperson) {
    if (!thirdperson.ends_with("t")) return 0;
    const std::size_t n = thirdperson.size();
    for (const std::size_t cut : {std::size_t{2}, std::size_t{1}}) {
        if (cut == 2 && !thirdperson.ends_with("et")) continue;
        std::string infinitive(thirdperson.substr(0, n - cut));
        infinitive += "en";
        if (!(wordclassesof(infinitive) & Infinitive)) continue;
        if (const int slot = findslot(infinitive); slot > 0) return slot;
    }
    return 0;
}

// An infinitive's meanings, each with "to": "to open (to undo)".
std::string Transfer::withto(std::string_view meaning) {
    splitmeanings(meaning, scratch_);
    std::string english;
    for (std::size_t k = 0; k < scratch_.size(); ++k) {
        english += k == 0 ? "to " : (k == 1 ? " (to " : ", to ");
        english += scratch_[k];
    }
    if (scratch_.size() > 1) english += ')';
    return english;
}

// A separable verb's zu-infinitive that the dictionary does not list ("einzugeben",
// "wiederherzustellen") reads as its infinitive's meanings with "to", where the word less its
// "zu" is an infinitive of the list.
void Transfer::zuforms() {
    for (Unit& x : units_) {
        if (x.found || x.capital || x.phrase || x.first != x.last || x.word.size() < 7) continue;
        const std::string_view w = x.word;
        for (std::size_t p = 2; p + 5 <= w.size(); ++p) {
            if (w[p] != 'z' || w[p + 1] != 'u') continue;
            std::string joined(w.substr(0, p));
            joined += w.substr(p + 2);
            if (!(wordclassesof(joined) & Infinitive)) continue;
            const int slot = findslot(joined);
            if (slot <= 0) continue;
            std::string english = withto(getmeaning(slot));
            TransferToken& token = (*sentence_)[static_cast<std::size_t>(x.first)];
            token.translation = Translation{std::move(english), true, false};
            x.found = true;
            x.verb = ZuInfinitive;
            break;
        }
    }
}

// "ein- und ausschalten", "System- und Anwendungseinstellungen": a word that a hyphen cuts short
// before "und" or "oder" stands for the compound it makes with the end of the last word. It takes
// that compound's meaning where the dictionary knows it ("einschalten"), and the hyphen goes,
// which English does not write there ("system and application settings").
void Transfer::truncatedwords() {
    truncated_.clear();
    std::vector<TransferToken>& t = *sentence_;
    const std::size_t n = t.size();
    for (std::size_t i = 0; i + 4 < n; ++i) {
        // The hyphen first: most words have none.
        const std::string_view hyphen = t[i + 1].source;
        if (hyphen.size() != 2 || hyphen[0] != '-' || hyphen[1] != ' ' || !t[i + 1].separator)
            continue;
        if (t[i].separator || t[i].phrase || t[i].abbreviation || t[i + 2].separator ||
            (t[i + 2].source != "und" && t[i + 2].source != "oder") || !t[i + 3].separator ||
            t[i + 3].source != " " || t[i + 4].separator || t[i + 4].phrase)
            continue;
        const std::string_view w = t[i].source;
        const std::string_view v = t[i + 4].source;
        const char end = w.back();
        if (w.size() < 2 ||
            !(isasciilower(end) || isasciiupper(end) || static_cast<unsigned char>(end) >= 0xC0))
            continue;
        // Not before a bare prefix ("ein- oder aus"), which joins the clause's verb.
        if (germanclasses(v) & Particle) continue;
        t[i + 1].source.remove_prefix(1);
        ++t[i + 1].selpos;
        // The longest end of the last word that makes a known word with this one; the last
        // word's own start (aus, Anwendungs) at least two letters.
        for (std::size_t k = 2; k + 4 <= v.size() && w.size() >= 2; ++k) {
            std::string form(w);
            form += v.substr(k);
            std::string meaning;
            std::uint8_t classes = 0;
            if (const int found = findslot(form); found > 0) {
                meaning = getmeaning(found);
            } else if (v.substr(k, 2) == "zu" && k + 6 <= v.size()) {
                // "ein- oder auszuschalten": the infinitive's meanings with "to".
                form.erase(w.size(), 2);
                if (!(wordclassesof(form) & Infinitive)) continue;
                if (const int infinitive = findslot(form); infinitive > 0)
                    meaning = withto(getmeaning(infinitive));
                classes = ZuInfinitive;
            } else {
                meaning = shortversionfound(form, false, false);
            }
            if (meaning.empty()) continue;
            Translation& tr = t[i].translation;
            if (t[i].sentencestart && !meaning.empty() && isasciilower(meaning[0])) {
                firstupper(meaning);
                tr = Translation{std::move(meaning), true, true};
            } else {
                tr = Translation{std::move(meaning), true, false};
            }
            truncated_.push_back({static_cast<int>(i), classes ? classes : wordclassesof(form)});
            break;
        }
        i += 3;
    }
}

// German quotation marks (»...«, „...“, ‚...‘) as English program messages write them: '...'.
void Transfer::quotes() {
    quoted_.clear();
    for (TransferToken& t : *sentence_) {
        if (!t.separator) continue;
        const auto german = [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b == 0xBB || b == 0xAB || b == 0x84 || b == 0x93 || b == 0x82 || b == 0x91;
        };
        if (std::none_of(t.source.begin(), t.source.end(), german)) continue;
        std::string& english = quoted_.emplace_back(t.source);
        for (char& c : english)
            if (german(c)) c = '\'';
        t.source = english;
    }
}

void Transfer::emit() {
    int next = 0;  // the next token not yet written
    const int n = static_cast<int>((*sentence_).size());
    for (const Segment& s : segments_) {
        const int segmentstart = u(s.firstunit).first;
        for (; next < segmentstart; ++next) (*output_).push_back(next);
        std::size_t gap = 0;
        bool any = false;
        for (int p = s.firstunit; p < s.endunit; ++p) {
            const Unit& x = u(neworder_[static_cast<std::size_t>(p)]);
            if (x.deleted) continue;
            if (any && gap + 1 < static_cast<std::size_t>(s.endunit - s.firstunit))
                (*output_).push_back(gaps_[s.firstgap + gap++]);
            for (int t = x.first; t <= x.last; ++t) (*output_).push_back(t);
            any = true;
        }
        next = u(s.endunit - 1).last + 1;
    }
    for (; next < n; ++next) (*output_).push_back(next);
}

void Transfer::run(std::vector<TransferToken>& tokens, std::vector<int>& order, bool englishorder,
                   bool contextmeanings) {
    sentence_ = &tokens;
    output_ = &order;
    question_ = false;
    frontedclause_ = Fronted::None;
    frontchain_ = true;
    (*output_).clear();
    if (!englishorder && !contextmeanings) {
        for (int i = 0; i < static_cast<int>((*sentence_).size()); ++i) (*output_).push_back(i);
        return;
    }
    // A question keeps its verb first.
    for (auto it = (*sentence_).rbegin(); it != (*sentence_).rend() && !question_; ++it) {
        const std::string_view t = it->source;
        const std::size_t last = t.find_last_not_of(" \r\n\"");
        if (last == std::string_view::npos) continue;
        question_ = t[last] == '?';
        break;
    }
    if (englishorder) {
        truncatedwords();
        quotes();
    } else {
        truncated_.clear();
    }
    buildunits();
    neworder_.resize(units_.size());
    for (std::size_t k = 0; k < units_.size(); ++k) neworder_[k] = static_cast<int>(k);
    if (englishorder) {
        zuforms();
        inflections();
        for (std::size_t k = 0; k < segments_.size(); ++k) {
            finitepresent(segments_[k]);
            localrules(segments_[k]);
            clauses(segments_[k], k);
            attributes(segments_[k]);
        }
        sentencecapitals();
    }
    if (contextmeanings) {
        for (const Segment& s : segments_) choose(s);
        pronouns();
    }
    if (englishorder)
        for (const Segment& s : segments_) {
            adverbs(s);
            clickon(s);
            articles(s);
        }
    emit();
}

Transfer& thetransfer() {
    static Transfer transfer;  // UI thread only; its buffers serve every sentence
    return transfer;
}

}  // namespace

void transfersentence(std::vector<TransferToken>& tokens, std::vector<int>& order,
                      bool englishorder, bool contextmeanings) {
    thetransfer().run(tokens, order, englishorder, contextmeanings);
}

void transferbeginrun() {
    thetransfer().beginrun();
}

}  // namespace quendrel
