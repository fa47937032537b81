// The marks of the list: {m} {pl} {vt} for the word class, [comp.] [ugs.] [Ös.] for a field, a
// register or a region, (explanations) and <search keys>; and the placeholders etw., jdn., sth.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendrel::ding {

/// A text with its bracketed marks taken out.
struct Marked {
    std::string text;
    std::vector<std::string> tags;  ///< {..} parts and [..] contents
    bool qualified = false;         ///< had an explanation in (..)
    std::string oldspelling;        ///< the old spelling in (..): "(mußt [alt])" gives mußt
};

/// Takes the marks out of one synonym; abbreviations written /Abk./ go too.
Marked takemarks(std::string_view s);

bool isgermanplaceholder(std::string_view token);
bool isenglishplaceholder(std::string_view token);

bool hastag(const std::vector<std::string>& tags, std::string_view tag);
bool isverbtag(std::string_view t);
bool isnountag(std::string_view t);

/// How far a German mark narrows a sense: a field, a region or a register lowers a meaning's
/// weight (0.8 for a mark the table does not know).
double tagfactor(std::string_view tag);
/// A field of knowledge ([comp.], [med.]): it applies to the whole line, whereas a region or a
/// register mark belongs to the synonym it follows.
bool isfieldtag(std::string_view tag);
/// How far a mark of the English side narrows a meaning ([archaic], [slang]).
double englishtagfactor(std::string_view tag);

}  // namespace quendrel::ding
