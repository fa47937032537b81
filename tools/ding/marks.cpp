/*
 * Recognizes the marks of the list's entries and turns them into tags and weights. takemarks
 * strips every outermost bracketed group from a form, sorting "{...}" and "[...]" into tags, "(...
 * [alt])" into an old spelling and a "(...)" after the word into the qualified flag, and drops
 * words in slashes. tagfactor and isfieldtag look German tags up in the fixed markkinds table
 * through a map built on first use; englishtagfactor has its own short list. The placeholder tests
 * tell object placeholders from real words.
 */
#include "tools/ding/marks.h"

#include <algorithm>
#include <unordered_map>

#include "tools/ding/text.h"

namespace quendrel::ding {
namespace {

/// A mark of the German side: how far it narrows a sense, and whether it is a field of
/// knowledge, which holds for the whole line.
struct MarkKind {
    std::string_view name;
    double factor;
    bool field;
};

// Register and region marks weigh the sense they are written on, field marks hold for the whole
// line; a factor below 1 weakens a sense, and "comp." at 1.3 is the only one that strengthens it.
constexpr MarkKind markkinds[] = {
    // register
    {"ugs.", 0.6, false},
    {"geh.", 0.7, false},
    {"übtr.", 0.6, false},
    {"veraltet", 0.2, false},
    {"selten", 0.3, false},
    {"alt", 0.2, false},
    {"altertümlich", 0.2, false},
    {"veraltend", 0.4, false},
    {"poet.", 0.3, false},
    {"pej.", 0.5, false},
    {"humor.", 0.4, false},
    {"vulg.", 0.15, false},
    {"slang", 0.3, false},
    {"Sprw.", 0.3, false},
    {"euphem.", 0.4, false},
    {"obs.", 0.2, false},
    {"tm", 0.3, false},
    {"iron.", 0.4, false},
    {"Jargon", 0.5, false},
    {"fig.", 0.6, false},
    // region
    {"Ös.", 0.3, false},
    {"Schw.", 0.3, false},
    {"Süddt.", 0.3, false},
    {"Norddt.", 0.3, false},
    {"Bayr.", 0.3, false},
    {"Mitteldt.", 0.3, false},
    {"Westdt.", 0.3, false},
    {"Mittelwestdt.", 0.3, false},
    {"BW", 0.3, false},
    {"Dt.", 0.9, false},
    {"Lux.", 0.3, false},
    {"Ostdt.", 0.3, false},
    {"Südtirol", 0.3, false},
    {"Tirol", 0.3, false},
    {"DDR", 0.3, false},
    // fields of knowledge
    {"comp.", 1.3, true},
    {"techn.", 0.7, true},
    {"telco.", 0.7, true},
    {"adm.", 0.7, true},
    {"econ.", 0.6, true},
    {"math.", 0.6, true},
    {"statist.", 0.6, true},
    {"sci.", 0.6, true},
    {"soc.", 0.7, true},
    {"pol.", 0.6, true},
    {"fin.", 0.5, true},
    {"jur.", 0.5, true},
    {"electr.", 0.5, true},
    {"print", 0.5, true},
    {"phys.", 0.5, true},
    {"ling.", 0.5, true},
    {"school", 0.6, true},
    {"stud.", 0.6, true},
    {"transp.", 0.5, true},
    {"envir.", 0.5, true},
    {"psych.", 0.5, true},
    {"auto", 0.5, true},
    {"photo.", 0.5, true},
    {"phil.", 0.4, true},
    {"art", 0.5, true},
    {"mach.", 0.4, true},
    {"constr.", 0.4, true},
    {"aviat.", 0.4, true},
    {"sport", 0.4, true},
    {"cook.", 0.4, true},
    {"lit.", 0.4, true},
    {"mil.", 0.4, true},
    {"hist.", 0.4, true},
    {"relig.", 0.4, true},
    {"mus.", 0.4, true},
    {"naut.", 0.35, true},
    {"agr.", 0.35, true},
    {"textil.", 0.35, true},
    {"arch.", 0.4, true},
    {"min.", 0.3, true},
    {"geol.", 0.3, true},
    {"geogr.", 0.4, true},
    {"meteo.", 0.4, true},
    {"astron.", 0.35, true},
    {"med.", 0.35, true},
    {"anat.", 0.35, true},
    {"pharm.", 0.35, true},
    {"biol.", 0.35, true},
    {"biochem.", 0.3, true},
    {"chem.", 0.35, true},
    {"bot.", 0.25, true},
    {"zool.", 0.25, true},
    {"ornith.", 0.2, true},
    {"myc.", 0.25, true},
    {"Jägersprache", 0.3, true},
};

const MarkKind* markkind(std::string_view tag) {
    // Built on the first call, which C++ runs once even across threads; the pointers aim into
    // markkinds, which has static storage. Lookup is exact and case-sensitive, so "Ugs." is not
    // "ugs.".
    static const std::unordered_map<std::string_view, const MarkKind*> index = [] {
        std::unordered_map<std::string_view, const MarkKind*> m;
        for (const auto& k : markkinds) m.emplace(k.name, &k);
        return m;
    }();
    auto it = index.find(tag);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace

bool isgermanplaceholder(std::string_view token) {
    // Every part between slashes must be a placeholder, so "jdn./jdm." is one and "jdn./Hund" is
    // not.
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
    // Only the outermost group counts: brackets of all kinds nest together, so in "{a (b)}" the
    // parentheses are part of the tag text, and no character inside a group reaches text.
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
                    // "{vt; vi}" and "{vt, vi}" both give the tags "vt" and "vi"; a "[...]" group
                    // is always one tag, so "[ugs.]" gives "ugs.".
                    for (auto part : splitoutside(inner, ';'))
                        for (auto tag : splitoutside(part, ',')) m.tags.emplace_back(trim(tag));
                } else if (opener == '[') {
                    m.tags.emplace_back(inner);
                } else if (opener == '(' && endswith(inner, "[alt]")) {
                    // The old spelling of the form before it: "du musst (mußt [alt])".
                    m.oldspelling = trim(inner.substr(0, inner.size() - 5));
                } else if (opener == '(') {
                    // An explanation after the word narrows its sense; one in front of it
                    // ("(einmaliger) Fehler") only hints at the usual context.
                    const bool after = text.find_first_not_of(' ') != std::string::npos;
                    if (after && !isgermanplaceholder(inner) && !isenglishplaceholder(inner))
                        m.qualified = true;
                }
                // A blank stands in for each group so that the words on either side of it stay
                // apart.
                text += ' ';
            }
        } else if (depth == 0) {
            text += c;
        }
    }
    // Abbreviations written /Abk./ go too.
    std::vector<std::string_view> words;
    // Only a word of at least three characters with a slash at each end goes, so "/x/" is dropped
    // and "//" stays.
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

// Any tag the table lacks gets 0.8, whereas englishtagfactor leaves an unknown English tag at 1.0.
double tagfactor(std::string_view tag) {
    const MarkKind* k = markkind(tag);
    return k ? k->factor : 0.8;
}

bool isfieldtag(std::string_view tag) {
    const MarkKind* k = markkind(tag);
    return k && k->field;
}

double englishtagfactor(std::string_view tag) {
    if (tag == "archaic" || tag == "obs." || tag == "rare" || tag == "dated" || tag == "old use")
        return 0.3;
    if (tag == "slang" || tag == "vulg." || tag == "pej." || tag == "humor.") return 0.4;
    if (tag == "coll." || tag == "fig." || tag == "formal" || tag == "dialect") return 0.8;
    return 1.0;
}

}  // namespace quendrel::ding
