// The RTF reader's interpretation of the tokens (rtftokens.h): a stack of group states, the
// document's font and colour tables, and the text on its way into the document in runs of equal
// attributes; a paragraph's attributes are set when its break arrives. What the model cannot
// show (pictures, objects, headers, the style sheet, \* destinations) is read as skipped
// content. The work is spread over three files: the tokens and groups (rtfreader.cpp), the
// control words by kind (rtfwords.cpp) and the text (rtftext.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/memorydocument.h"
#include "document/rtf/rtfkeywords.h"
#include "document/rtf/rtftokens.h"
#include "platform/codepage.h"

namespace quendrel::rtf {

/// Indents beyond this many twips (about 22 inches, as word processors allow) are cut.
inline constexpr long long maxindent = 31680;

/// What a group sets; a group's end puts back what was set before it began.
struct State {
    Dest dest = Dest::Body;
    bool hidden = false;
    int font = -1;  ///< -1: the default font
    int halfpoints = 24;
    int colour = 0;
    std::uint8_t style = 0;
    int uc = 1;
    int list = 0;  ///< \ls: the paragraph belongs to a list
    ParaAttributes para;
};

struct Font {
    std::string name;
    int codepage = 0;
    bool full = false;  ///< the name reached rtfmaxfontname: the rest is dropped
};

class Reader {
  public:
    Reader(std::string_view input, MemoryDocument& document);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// Reads the whole input into the document.
    void run();

  private:
    // Tokens and groups (rtfreader.cpp)
    void opengroup();
    bool closegroup();  ///< false when the outermost group closed
    void destination(Dest dest);
    void controlsymbol(char c);
    void hex(int value);
    void text(const Token& token);
    void finish();
    /// Nothing of the current group is read: a destination to skip, at any depth.
    bool skipping() const { return skipfrom_ > 0 || st_.dest == Dest::Skip; }

    // Control words, one handler per kind (rtfwords.cpp)
    void word(const Token& token);
    void everywhere(const Keyword& key, const Token& token);
    void unicode(long long param);
    void symbol(const Keyword& key);
    void toggle(const Keyword& key, bool on);
    void value(const Keyword& key, const Token& token);
    void tablevalue(const Keyword& key, long long param);
    void flag(const Keyword& key);
    bool groupsetting(const Keyword& key) const;

    // Text into the document (rtftext.cpp)
    void character(char32_t ch);
    void emit(std::string_view cp1252);
    void label(std::string_view cp1252);
    void body(std::string_view cp1252);
    void textbyte(unsigned char byte);
    void hexbyte(unsigned char byte);
    void flushhex();
    void flush();
    void decode(std::string_view bytes, int cp, std::string& out);
    bool skipfallback();
    void endparagraph(bool soft);
    ParaAttributes paragraph() const;
    void closelabel();
    void storefont();
    CharAttributes resolve() const;
    int codepage() const;

    Tokenizer tokens_;
    MemoryDocument& doc_;
    std::string defaultname_;

    State st_;
    std::vector<State> stack_;
    /// Groups open beyond rtfmaxdepth. They keep no state of their own: their text is read in the
    /// state of the deepest group kept, what they would set is ignored, and a destination among
    /// them is skipped from the group it starts (`skipfrom_`, counted in these groups) to its end.
    int overflow_ = 0;
    int skipfrom_ = 0;
    bool groupstart_ = false;  ///< nothing read yet in the current group
    bool ignorable_ = false;   ///< \* came before the current word

    // Document tables
    int ansicp_ = 1252;
    int deff_ = 0;
    std::unordered_map<int, Font> fonts_;
    std::vector<Colour> colours_;
    std::unordered_map<int, std::unique_ptr<CodePageDecoder>> decoders_;

    // Table being read
    int fontnumber_ = 0;
    Font font_;
    bool fontpending_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;

    // Text on its way into the document
    std::string pending_;
    CharAttributes pendingattributes_;
    bool dirty_ = true;  ///< the state's character attributes may differ from pending_'s
    std::string hex_;    ///< \'hh bytes not yet decoded (a double-byte character may span two)
    int hexcp_ = 0;
    int skip_ = 0;  ///< fallback characters of a \u still to skip
    char32_t highsurrogate_ = 0;

    // The paragraph being read
    bool content_ = false;       ///< the paragraph has text
    bool continuation_ = false;  ///< it follows a \line: no bullet of its own
    bool labelseen_ = false;
    bool labelbullet_ = false;
    bool pnbullet_ = false;
    bool leadingbullet_ = false;  ///< \bullet opened the paragraph: a label if a tab follows
    std::string label_;
    /// The label is being read. A tab after its text ends it early, as does a paragraph break:
    /// some writers put the item's whole paragraph into the label's group, and the rest of the
    /// group is then the paragraph's text.
    bool labelopen_ = false;
};

}  // namespace quendrel::rtf
