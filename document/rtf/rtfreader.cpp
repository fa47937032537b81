// The RTF reader: one pass over the bytes with a stack of group states. Text goes into the
// document in runs of equal attributes as they change; a paragraph's attributes are set when its
// break arrives. What the model cannot show (pictures, objects, headers, the style sheet, \*
// destinations) is scanned over as skipped content.
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "document/rtf/rtf.h"
#include "platform/cp1252.h"

namespace quendrel {
namespace {

enum class Dest : std::uint8_t {
    Body,
    Skip,
    FontTable,
    ColourTable,
    Label,      ///< \listtext, \pntext: a list paragraph's bullet or number
    Numbering,  ///< \pn: the paragraph's numbering of older writers
};

enum class Word : std::uint8_t {
    Unknown,
    SkipDestination,
    FontTable,
    ColourTable,
    Label,
    Numbering,
    Symbol,   ///< a word that stands for one character (\emdash, \tab ...)
    Nothing,  ///< a word that stands for no character (\zwj, \chftn ...)
    Plain,
    Font,
    FontSize,
    Colour,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Uc,
    Unicode,
    Pard,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify,
    FirstIndent,
    LeftIndent,
    RightIndent,
    ListNumber,
    Par,
    Line,
    Cell,
    Row,
    Section,  ///< \page, \sect, \column: a paragraph break unless the paragraph is empty
    AnsiCodePage,
    DefaultFont,
    Charset,
    CodePage,
    Mac,
    Pc,
    Pca,
    Red,
    Green,
    Blue,
    Binary,
    BulletLevel,
    NumberLevel,
};

struct Keyword {
    Word word;
    char32_t ch = 0;
};

const std::unordered_map<std::string_view, Keyword>& keywords() {
    static const std::unordered_map<std::string_view, Keyword> table = [] {
        std::unordered_map<std::string_view, Keyword> t;
        for (std::string_view w : {"info",
                                   "stylesheet",
                                   "pict",
                                   "object",
                                   "header",
                                   "headerl",
                                   "headerr",
                                   "headerf",
                                   "footer",
                                   "footerl",
                                   "footerr",
                                   "footerf",
                                   "footnote",
                                   "annotation",
                                   "fldinst",
                                   "listtable",
                                   "listoverridetable",
                                   "revtbl",
                                   "rsidtbl",
                                   "xe",
                                   "tc",
                                   "txe",
                                   "shp",
                                   "shppict",
                                   "nonshppict",
                                   "themedata",
                                   "colorschememapping",
                                   "latentstyles",
                                   "datastore",
                                   "generator",
                                   "xmlnstbl",
                                   "filetbl",
                                   "private",
                                   "template",
                                   "author",
                                   "operator",
                                   "title",
                                   "subject",
                                   "keywords",
                                   "comment",
                                   "doccomm",
                                   "bkmkstart",
                                   "bkmkend",
                                   "atnid",
                                   "atnauthor",
                                   "atrfstart",
                                   "atrfend",
                                   "atntime",
                                   "atnref",
                                   "pntxta",
                                   "pntxtb",
                                   "do",
                                   "userprops",
                                   "docvar",
                                   "fchars",
                                   "lchars",
                                   "pgdsctbl",
                                   "upr",
                                   "ftnsep",
                                   "ftnsepc",
                                   "aftnsep",
                                   "aftnsepc",
                                   "objdata",
                                   "result",
                                   "blipuid",
                                   "picprop",
                                   "sp",
                                   "sn",
                                   "sv",
                                   "mmathPr",
                                   "listpicture",
                                   "falt",
                                   "panose",
                                   "fname"})
            t[w] = {Word::SkipDestination};
        t["fonttbl"] = {Word::FontTable};
        t["colortbl"] = {Word::ColourTable};
        t["listtext"] = {Word::Label};
        t["pntext"] = {Word::Label};
        t["pn"] = {Word::Numbering};
        const std::pair<std::string_view, char32_t> symbols[] = {
            {"tab", U'\t'},     {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", U' '},
            {"enspace", U' '},  {"qmspace", U' '},     {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"nbsp", 0xA0},
        };
        for (const auto& [w, ch] : symbols) t[w] = {Word::Symbol, ch};
        for (std::string_view w : {"zwj", "zwnj", "ltrmark", "rtlmark", "chftn", "chdate", "chpgn",
                                   "chtime", "sectnum", "zwbo", "zwnbo"})
            t[w] = {Word::Nothing};
        for (std::string_view w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                   "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                                   "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t[w] = {Word::Underline};
        const std::pair<std::string_view, Word> words[] = {
            {"plain", Word::Plain},
            {"f", Word::Font},
            {"fs", Word::FontSize},
            {"cf", Word::Colour},
            {"b", Word::Bold},
            {"i", Word::Italic},
            {"ulnone", Word::UnderlineNone},
            {"strike", Word::Strike},
            {"striked", Word::Strike},
            {"v", Word::Hidden},
            {"uc", Word::Uc},
            {"u", Word::Unicode},
            {"pard", Word::Pard},
            {"ql", Word::AlignLeft},
            {"qr", Word::AlignRight},
            {"qc", Word::AlignCentre},
            {"qj", Word::AlignJustify},
            {"qd", Word::AlignJustify},
            {"fi", Word::FirstIndent},
            {"li", Word::LeftIndent},
            {"ri", Word::RightIndent},
            {"ls", Word::ListNumber},
            {"par", Word::Par},
            {"line", Word::Line},
            {"cell", Word::Cell},
            {"nestcell", Word::Cell},
            {"row", Word::Row},
            {"nestrow", Word::Row},
            {"page", Word::Section},
            {"sect", Word::Section},
            {"column", Word::Section},
            {"ansicpg", Word::AnsiCodePage},
            {"deff", Word::DefaultFont},
            {"fcharset", Word::Charset},
            {"cpg", Word::CodePage},
            {"mac", Word::Mac},
            {"pc", Word::Pc},
            {"pca", Word::Pca},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"bin", Word::Binary},
            {"pnlvlblt", Word::BulletLevel},
            {"pnlvlbody", Word::NumberLevel},
            {"pnlvlcont", Word::NumberLevel},
        };
        for (const auto& [w, word] : words) t[w] = {word};
        return t;
    }();
    return table;
}

/// The Windows code page of a font's character set (0: the document's own).
int charsetcodepage(long long charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 255:
            return 437;
        default:
            return 0;
    }
}

int clampint(long long v, long long lo, long long hi) {
    return static_cast<int>(std::clamp(v, lo, hi));
}

/// Indents beyond this many twips (about 22 inches, as word processors allow) are cut.
constexpr long long maxindent = 31680;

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

// Appends whole characters (an escape of cp1252.h is one) while they fit in `limit` bytes; after
// the first that does not fit, nothing more.
void appendlimited(std::string& s, std::string_view text, std::size_t limit, bool& full) {
    for (std::size_t i = 0; i < text.size() && !full; ++i) {
        std::size_t length = 1;
        if (text[i] == foreignmark)
            if (auto e = readescape(text, i)) length = e->close - i + 1;
        if (s.size() + length > limit) {
            full = true;
            return;
        }
        s.append(text.substr(i, length));
        i += length - 1;
    }
}

class Reader {
  public:
    Reader(std::string_view input, MemoryDocument& document)
        : in_(input), doc_(document), defaultname_(document.defaultattributes().name) {}
    ~Reader() {
        for (auto& [cp, handle] : converters_) iconv_close(handle);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void run();

  private:
    void opengroup();
    bool closegroup();  ///< false when the outermost group closed
    void controlword();
    void controlsymbol(char c);
    void dispatch(std::string_view word, bool hasparam, long long param);
    void destination(Dest dest);
    void character(char32_t ch);
    void emit(std::string_view cp1252);
    void textbyte(unsigned char byte);
    void hexbyte(unsigned char byte);
    void flushhex();
    void flush();
    void endparagraph(bool soft);
    ParaAttributes paragraph() const;
    void closelabel();
    void storefont();
    CharAttributes resolve() const;
    int codepage() const;
    void decode(std::string_view bytes, int cp, std::string& out);
    bool skipfallback();
    void skipbinary(long long count);

    std::string_view in_;
    std::size_t pos_ = 0;
    MemoryDocument& doc_;
    std::string defaultname_;

    State st_;
    std::vector<State> stack_;
    int overflow_ = 0;         ///< groups opened beyond rtfmaxdepth, read as skipped
    bool groupstart_ = false;  ///< nothing read yet in the current group
    bool ignorable_ = false;   ///< \* came before the current word

    // Document tables
    int ansicp_ = 1252;
    int deff_ = 0;
    std::unordered_map<int, Font> fonts_;
    std::vector<Colour> colours_;
    std::unordered_map<int, iconv_t> converters_;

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
};

int Reader::codepage() const {
    auto it = fonts_.find(st_.font < 0 ? deff_ : st_.font);
    if (it != fonts_.end() && it->second.codepage != 0) return it->second.codepage;
    return ansicp_;
}

CharAttributes Reader::resolve() const {
    CharAttributes a;
    auto it = fonts_.find(st_.font < 0 ? deff_ : st_.font);
    if (it == fonts_.end() || it->second.name.empty()) it = fonts_.find(deff_);
    a.name = it != fonts_.end() && !it->second.name.empty() ? it->second.name : defaultname_;
    a.size = st_.halfpoints / 2;
    a.halfpoint = st_.halfpoints % 2 != 0;
    a.style = st_.style;
    if (st_.colour >= 0 && static_cast<std::size_t>(st_.colour) < colours_.size())
        a.colour = colours_[static_cast<std::size_t>(st_.colour)];
    return a;
}

void Reader::decode(std::string_view bytes, int cp, std::string& out) {
    if (cp == 1252 || cp <= 0) {
        for (char c : bytes) appendcp1252(out, cp1252tounicode(static_cast<unsigned char>(c)));
        return;
    }
    auto it = converters_.find(cp);
    if (it == converters_.end()) {
        const std::string name = cp == 10000 ? "MACINTOSH" : "CP" + std::to_string(cp);
        it = converters_.emplace(cp, iconv_open("UTF-32LE", name.c_str())).first;
    }
    if (it->second == reinterpret_cast<iconv_t>(-1)) {
        for (char c : bytes) appendcp1252(out, cp1252tounicode(static_cast<unsigned char>(c)));
        return;
    }
    iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    std::string source(bytes);
    char* from = source.data();
    std::size_t left = source.size();
    while (left > 0) {
        char32_t buffer[64];
        char* to = reinterpret_cast<char*>(buffer);
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(it->second, &from, &left, &to, &room);
        const std::size_t count = (sizeof buffer - room) / sizeof(char32_t);
        for (std::size_t k = 0; k < count; ++k)
            if (buffer[k] >= 0x20 || buffer[k] == U'\t') appendcp1252(out, buffer[k]);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the code page does not have, or half a character at the end: skip it.
            ++from;
            --left;
        }
    }
}

void Reader::flush() {
    if (pending_.empty()) return;
    doc_.setselattributes(pendingattributes_);
    doc_.insert(pending_);
    pending_.clear();
}

void Reader::emit(std::string_view text) {
    if (text.empty()) return;
    switch (st_.dest) {
        case Dest::Body:
            if (st_.hidden) return;
            if (leadingbullet_) {
                // Converters such as pandoc write a list item as \bullet\tab and its text.
                leadingbullet_ = false;
                if (text.front() == '\t') {
                    labelseen_ = labelbullet_ = true;
                    if (text.size() > 1) emit(text.substr(1));
                    return;
                }
                emit("\x95");
            }
            if (dirty_) {
                CharAttributes a = resolve();
                if (!(a == pendingattributes_)) {
                    flush();
                    pendingattributes_ = std::move(a);
                }
                dirty_ = false;
            }
            pending_.append(text);
            content_ = true;
            return;
        case Dest::Label:
            if (label_.size() < 64) label_.append(text);
            return;
        case Dest::FontTable:
            appendlimited(font_.name, text, rtfmaxfontname, font_.full);
            fontpending_ = true;
            return;
        default:
            return;
    }
}

void Reader::character(char32_t ch) {
    if (ch < 0x20 && ch != U'\t') return;
    std::string bytes;
    appendcp1252(bytes, ch);
    emit(bytes);
}

bool Reader::skipfallback() {
    if (skip_ == 0) return false;
    --skip_;
    return true;
}

void Reader::flushhex() {
    if (hex_.empty()) return;
    std::string text;
    decode(hex_, hexcp_, text);
    hex_.clear();
    if (!text.empty()) emit(text);
}

void Reader::hexbyte(unsigned char byte) {
    if (st_.dest != Dest::Body && st_.dest != Dest::Label && st_.dest != Dest::FontTable) return;
    const int cp = st_.dest == Dest::FontTable && font_.codepage != 0 ? font_.codepage : codepage();
    if (!hex_.empty() && cp != hexcp_) flushhex();
    hexcp_ = cp;
    hex_ += static_cast<char>(byte);
    // A single-byte code page needs no look-ahead; a double-byte one decodes the run at its end.
    if (cp != 932 && cp != 936 && cp != 949 && cp != 950 && cp != 1361) flushhex();
}

void Reader::textbyte(unsigned char byte) {
    switch (st_.dest) {
        case Dest::FontTable:
            if (byte == ';') {
                storefont();
                return;
            }
            break;
        case Dest::ColourTable:
            if (byte == ';') {
                colours_.push_back(static_cast<Colour>(red_ | (green_ << 8) | (blue_ << 16)));
                red_ = green_ = blue_ = 0;
            }
            return;
        case Dest::Body:
        case Dest::Label:
            break;
        default:
            return;
    }
    if (byte == '\r' || byte == '\n') return;
    if (skipfallback()) return;
    if (byte >= 0x80) {
        hexbyte(byte);
        return;
    }
    flushhex();
    if (byte < 0x20 && byte != '\t') return;
    const char c = static_cast<char>(byte);
    emit(std::string_view(&c, 1));
}

void Reader::storefont() {
    flushhex();
    std::string& name = font_.name;
    const auto first = name.find_first_not_of(' ');
    name.erase(0, first == std::string::npos ? name.size() : first);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    fonts_[fontnumber_] = font_;
    font_ = Font{};
    fontpending_ = false;
    dirty_ = true;
}

ParaAttributes Reader::paragraph() const {
    ParaAttributes p = st_.para;
    bool bullet = false;
    if (labelseen_)
        bullet = labelbullet_;
    else
        bullet = st_.list > 0 || pnbullet_;
    p.numbering = bullet && !continuation_ ? Numbering::Bullet : Numbering::None;
    return p;
}

void Reader::endparagraph(bool soft) {
    flushhex();
    if (leadingbullet_) {
        leadingbullet_ = false;
        emit("\x95");
    }
    const ParaAttributes p = paragraph();
    flush();
    doc_.setparaattributes(p);
    const bool hidden = st_.hidden;
    st_.hidden = false;
    const Dest dest = st_.dest;
    st_.dest = Dest::Body;
    emit("\n");
    st_.dest = dest;
    st_.hidden = hidden;
    content_ = false;
    continuation_ = soft;
    if (!soft) labelseen_ = labelbullet_ = false;
}

// A label of one character that is not a digit, or of no letters and digits at all, is a
// bullet; anything else numbers the paragraph and stays in the text, as the model has no numbers.
void Reader::closelabel() {
    labelseen_ = true;
    std::size_t chars = 0;
    bool digit = false, alnum = false;
    for (std::size_t i = 0; i < label_.size(); ++i) {
        const auto c = static_cast<unsigned char>(label_[i]);
        if (c == ' ' || c == '\t' || c == 0xA0) continue;
        if (label_[i] == foreignmark) {
            if (auto e = readescape(label_, i)) i = e->close;
        } else if (std::isdigit(c)) {
            digit = alnum = true;
        } else if (std::isalpha(c)) {
            alnum = true;
        }
        ++chars;
    }
    labelbullet_ = !digit && (chars <= 1 || !alnum);
    if (!labelbullet_) {
        std::string text;
        text.swap(label_);
        emit(text);
    }
    label_.clear();
}

void Reader::opengroup() {
    flushhex();
    skip_ = 0;
    if (overflow_ > 0 || static_cast<int>(stack_.size()) >= rtfmaxdepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(st_);
    groupstart_ = true;
    ignorable_ = false;
}

bool Reader::closegroup() {
    flushhex();
    skip_ = 0;
    if (overflow_ > 0) {
        --overflow_;
        return true;
    }
    if (stack_.empty()) return false;
    if (stack_.size() == 1) return false;  // the outermost group: the state stays for the end
    const Dest closing = st_.dest;
    if (closing == Dest::FontTable && fontpending_) storefont();
    st_ = stack_.back();
    stack_.pop_back();
    dirty_ = true;
    if (closing == Dest::Label && st_.dest != Dest::Label) closelabel();
    if (closing == Dest::FontTable && st_.dest != Dest::FontTable) fontnumber_ = 0;
    return true;
}

void Reader::destination(Dest dest) {
    if (st_.dest == Dest::Skip) return;
    if (dest == Dest::Label) label_.clear();
    if (dest == Dest::FontTable) font_ = Font{};
    st_.dest = dest;
}

void Reader::skipbinary(long long count) {
    const auto left = static_cast<long long>(in_.size() - pos_);
    pos_ += static_cast<std::size_t>(std::clamp(count, 0LL, left));
}

void Reader::controlword() {
    // The word's letters (any number; only the first 32 can name a known word) and its number.
    const std::size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    std::string_view word = in_.substr(start, pos_ - start);
    if (word.size() > 32) word = {};
    bool negative = false, hasparam = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
        negative = true;
        ++pos_;
    }
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
        hasparam = true;
        if (param < 1'000'000'000'000LL) param = param * 10 + (in_[pos_] - '0');
        ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    dispatch(word, hasparam, param);
}

void Reader::dispatch(std::string_view name, bool hasparam, long long param) {
    const bool first = groupstart_;
    const bool ignorable = ignorable_;
    groupstart_ = ignorable_ = false;
    const auto& table = keywords();
    auto found = table.find(name);
    const Keyword key = found != table.end() ? found->second : Keyword{Word::Unknown};

    if (key.word == Word::Binary) {
        flushhex();
        skipbinary(hasparam ? param : 0);
        return;
    }
    if (key.word != Word::Unicode) flushhex();
    if (overflow_ > 0 || st_.dest == Dest::Skip) return;

    if (first) {
        switch (key.word) {
            case Word::SkipDestination:
                destination(Dest::Skip);
                return;
            case Word::FontTable:
                destination(Dest::FontTable);
                return;
            case Word::ColourTable:
                destination(Dest::ColourTable);
                return;
            case Word::Label:
                destination(Dest::Label);
                return;
            case Word::Numbering:
                destination(Dest::Numbering);
                return;
            default:
                if (ignorable) {
                    destination(Dest::Skip);
                    return;
                }
        }
    }
    const bool on = !hasparam || param != 0;
    const auto setbit = [&](std::uint8_t bit) {
        st_.style = static_cast<std::uint8_t>(on ? st_.style | bit : st_.style & ~bit);
        dirty_ = true;
    };

    // Words that mean the same wherever they stand.
    switch (key.word) {
        case Word::Uc:
            st_.uc = clampint(param, 0, 1000);
            return;
        case Word::Unicode: {
            long long v = param;
            if (v < 0) v += 65536;
            skip_ = st_.uc;
            if (v < 0 || v > 0xFFFF) return;
            const auto ch = static_cast<char32_t>(v);
            if (ch >= 0xD800 && ch <= 0xDBFF) {
                highsurrogate_ = ch;
                return;
            }
            if (ch >= 0xDC00 && ch <= 0xDFFF) {
                if (highsurrogate_ != 0)
                    character(0x10000 + ((highsurrogate_ - 0xD800) << 10) + (ch - 0xDC00));
                highsurrogate_ = 0;
                return;
            }
            highsurrogate_ = 0;
            character(ch);
            return;
        }
        case Word::AnsiCodePage:
            if (hasparam && param > 0) ansicp_ = clampint(param, 1, 65535);
            return;
        case Word::Mac:
            ansicp_ = 10000;
            return;
        case Word::Pc:
            ansicp_ = 437;
            return;
        case Word::Pca:
            ansicp_ = 850;
            return;
        case Word::DefaultFont:
            deff_ = clampint(param, -1, INT32_MAX);
            dirty_ = true;
            return;
        default:
            break;
    }
    highsurrogate_ = 0;
    if (skipfallback()) return;

    switch (st_.dest) {
        case Dest::FontTable:
            if (key.word == Word::Font) {
                if (fontpending_) storefont();
                fontnumber_ = clampint(param, 0, INT32_MAX);
            } else if (key.word == Word::Charset) {
                font_.codepage = charsetcodepage(param);
            } else if (key.word == Word::CodePage) {
                font_.codepage = clampint(param, 0, 65535);
            } else if (key.word == Word::Symbol) {
                character(key.ch);
            }
            return;
        case Dest::ColourTable:
            if (key.word == Word::Red) red_ = clampint(param, 0, 255);
            if (key.word == Word::Green) green_ = clampint(param, 0, 255);
            if (key.word == Word::Blue) blue_ = clampint(param, 0, 255);
            return;
        case Dest::Numbering:
            if (key.word == Word::BulletLevel) pnbullet_ = true;
            if (key.word == Word::NumberLevel) pnbullet_ = false;
            return;
        case Dest::Label:
            if (key.word == Word::Symbol) character(key.ch);
            return;
        case Dest::Body:
            break;
        default:
            return;
    }

    switch (key.word) {
        case Word::Symbol:
            if (key.ch == 0x2022 && !content_ && !labelseen_ && !st_.hidden) {
                leadingbullet_ = true;
                return;
            }
            character(key.ch);
            return;
        case Word::Plain:
            st_.font = -1;
            st_.halfpoints = 24;
            st_.colour = 0;
            st_.style = 0;
            st_.hidden = false;
            dirty_ = true;
            return;
        case Word::Font:
            st_.font = clampint(param, 0, INT32_MAX);
            dirty_ = true;
            return;
        case Word::FontSize:
            st_.halfpoints = hasparam && param > 0 ? clampint(param, 2, 3276) : 24;
            dirty_ = true;
            return;
        case Word::Colour:
            st_.colour = clampint(param, 0, INT32_MAX);
            dirty_ = true;
            return;
        case Word::Bold:
            setbit(StyleBold);
            return;
        case Word::Italic:
            setbit(StyleItalic);
            return;
        case Word::Underline:
            setbit(StyleUnderline);
            return;
        case Word::UnderlineNone:
            st_.style = static_cast<std::uint8_t>(st_.style & ~StyleUnderline);
            dirty_ = true;
            return;
        case Word::Strike:
            setbit(StyleStrikeOut);
            return;
        case Word::Hidden:
            st_.hidden = on;
            return;
        case Word::Pard:
            st_.para = ParaAttributes{};
            st_.list = 0;
            pnbullet_ = false;
            return;
        case Word::AlignLeft:
            st_.para.alignment = Alignment::Left;
            return;
        case Word::AlignRight:
            st_.para.alignment = Alignment::Right;
            return;
        case Word::AlignCentre:
            st_.para.alignment = Alignment::Centre;
            return;
        case Word::AlignJustify:
            st_.para.alignment = Alignment::Justify;
            return;
        case Word::FirstIndent:
            st_.para.firstindent = clampint(param, -maxindent, maxindent);
            return;
        case Word::LeftIndent:
            st_.para.leftindent = clampint(param, -maxindent, maxindent);
            return;
        case Word::RightIndent:
            st_.para.rightindent = clampint(param, -maxindent, maxindent);
            return;
        case Word::ListNumber:
            st_.list = clampint(param, 0, INT32_MAX);
            return;
        case Word::Par:
        case Word::Row:
            endparagraph(false);
            return;
        case Word::Line:
            endparagraph(true);
            return;
        case Word::Cell:
            emit("\t");
            return;
        case Word::Section:
            if (content_) endparagraph(false);
            return;
        default:
            return;
    }
}

void Reader::controlsymbol(char c) {
    switch (c) {
        case '\'': {
            const auto hexvalue = [](char h) {
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                return -1;
            };
            int value = -1;
            if (pos_ + 1 < in_.size()) {
                const int hi = hexvalue(in_[pos_]), lo = hexvalue(in_[pos_ + 1]);
                if (hi >= 0 && lo >= 0) value = hi * 16 + lo;
            }
            pos_ = std::min(pos_ + 2, in_.size());
            groupstart_ = ignorable_ = false;
            if (value < 0 || overflow_ > 0 || skipfallback()) return;
            if (st_.dest == Dest::FontTable && value == ';') {
                flushhex();
                const char semicolon = ';';
                emit(std::string_view(&semicolon, 1));
                return;
            }
            if (value < 0x80 && st_.dest != Dest::FontTable) {
                flushhex();
                character(static_cast<char32_t>(value));
                return;
            }
            hexbyte(static_cast<unsigned char>(value));
            return;
        }
        case '*':
            ignorable_ = true;
            return;
        default:
            break;
    }
    const bool first = groupstart_;
    groupstart_ = false;
    ignorable_ = false;
    flushhex();
    if (overflow_ > 0 || st_.dest == Dest::Skip) return;
    (void)first;
    if (skipfallback()) return;
    switch (c) {
        case '\\':
        case '{':
        case '}':
            if (st_.dest == Dest::FontTable || st_.dest == Dest::Body || st_.dest == Dest::Label)
                emit(std::string_view(&c, 1));
            return;
        case '~':
            character(0xA0);
            return;
        case '_':
            character(U'-');
            return;
        case '\r':
        case '\n':
            if (st_.dest == Dest::Body) endparagraph(false);
            return;
        default:
            return;  // \- (optional hyphen), \| \: and unknown symbols show nothing
    }
}

void Reader::run() {
    doc_.clear();
    pendingattributes_ = resolve();
    pos_ = in_.find('{');
    bool closed = false;
    while (pos_ < in_.size() && !closed) {
        const char c = in_[pos_++];
        switch (c) {
            case '{':
                opengroup();
                break;
            case '}':
                closed = !closegroup();
                break;
            case '\\':
                if (pos_ >= in_.size()) break;
                if (std::isalpha(static_cast<unsigned char>(in_[pos_])))
                    controlword();
                else
                    controlsymbol(in_[pos_++]);
                break;
            default: {
                groupstart_ = false;
                if (overflow_ > 0 || st_.dest == Dest::Skip) {
                    // Skipped content: on to the next brace or backslash at once.
                    while (pos_ < in_.size() && in_[pos_] != '{' && in_[pos_] != '}' &&
                           in_[pos_] != '\\')
                        ++pos_;
                    break;
                }
                if (st_.dest == Dest::Body && skip_ == 0 && !st_.hidden && c >= 0x20 &&
                    static_cast<unsigned char>(c) < 0x80) {
                    // Plain text: take the whole stretch of it at once.
                    const std::size_t from = pos_ - 1;
                    while (pos_ < in_.size()) {
                        const auto d = static_cast<unsigned char>(in_[pos_]);
                        if (d < 0x20 || d >= 0x80 || d == '{' || d == '}' || d == '\\') break;
                        ++pos_;
                    }
                    flushhex();
                    emit(in_.substr(from, pos_ - from));
                    break;
                }
                textbyte(static_cast<unsigned char>(c));
            }
        }
    }
    flushhex();
    const ParaAttributes last = paragraph();
    flush();
    doc_.setparaattributes(last);
    // A final paragraph mark ends the last paragraph; it does not open an empty one.
    const std::string text = doc_.text();
    if (!text.empty() && text.back() == '\n') {
        doc_.setselection(static_cast<int>(text.size()) - 1, 1);
        doc_.insert("");
    }
    doc_.setselection(0, 0);
}

}  // namespace

bool isrtf(std::string_view bytes) {
    const auto start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

bool readrtf(std::string_view bytes, MemoryDocument& document) {
    if (!isrtf(bytes)) return false;
    Reader reader(bytes, document);
    reader.run();
    return true;
}

}  // namespace quendrel
