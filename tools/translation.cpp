// translate, english, spell, similar and lookup: the engine from the shell. Text comes in as
// UTF-8 and goes through the engine as CP1252 with the escapes of cp1252.h, so characters that
// CP1252 cannot hold come out unchanged.
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "dictionary/tables.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "engine/similar.h"
#include "engine/wordpick.h"
#include "platform/cp1252.h"
#include "platform/memory/memorydocument.h"
#include "platform/rtf/rtf.h"
#include "platform/sourcefile.h"
#include "settings/settings.h"
#include "tools/cli.h"
#include "tools/documentformats.h"

namespace quendrel::cli {

namespace {

// Nothing is queued in a shell: messages never run; the clock is the steady clock.
class ShellPump final : public EventPump {
  public:
    void processmessages() override {}
    std::uint64_t tickcount() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

// The English word of the second tab, given on the command line.
class ShellControls final : public RunControls {
  public:
    std::string query;
    std::string englishquery() const override { return query; }
};

// The source and output windows of a shell session.
struct Session {
    MemoryDocument source;
    MemoryDocument output;
    ShellPump pump;
    ShellControls controls;
    TranslationContext context{source, output, pump, controls};
};

enum class Format { Plain, Ansi, Html, Json, Rtf };

int usageerror(Env& env, const std::string& what) {
    env.err << "quendrel-cli: " << what << '\n';
    return exitusage;
}

// Text from standard input: UTF-8 to CP1252, with the line breaks of a window (one LF each).
std::string sourcetext(std::string_view utf8) {
    std::string text = utf8tocp1252(utf8);
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        joined += text[i];
    }
    return joined;
}

const char* rolename(TextRole role) {
    switch (role) {
        case TextRole::Normal:
            return "normal";
        case TextRole::Alternate:
            return "alternate";
        case TextRole::Untranslated:
            return "untranslated";
        case TextRole::Guess:
            return "guess";
    }
    return "normal";
}

// Calls `piece` for each run of the document: its UTF-8 text and attributes.
template <typename Piece>
void eachrun(const MemoryDocument& document, Piece piece) {
    const std::string text = document.text();
    const auto& runs = document.runs();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto start = static_cast<std::size_t>(runs[i].start);
        const std::size_t end =
            i + 1 < runs.size() ? static_cast<std::size_t>(runs[i + 1].start) : text.size();
        if (end > start)
            piece(cp1252toutf8(std::string_view(text).substr(start, end - start)),
                  runs[i].attributes);
    }
}

void jsonstring(std::ostream& out, std::string_view text) {
    out << '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out << escape;
                } else {
                    out << ch;
                }
        }
    }
    out << '"';
}

void writejson(std::ostream& out, const MemoryDocument& document) {
    out << '[';
    bool first = true;
    eachrun(document, [&](const std::string& text, const CharAttributes& a) {
        out << (first ? "" : ",") << "{\"text\":";
        jsonstring(out, text);
        out << ",\"role\":\"" << rolename(a.role)
            << "\",\"bold\":" << ((a.style & StyleBold) ? "true" : "false") << '}';
        first = false;
    });
    out << ']';
}

int red(Colour c) {
    return static_cast<int>(c & 0xFF);
}
int green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int blue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Runs in the output font's colour keep the terminal's own colour; the others get theirs.
void writeansi(std::ostream& out, const MemoryDocument& document) {
    const Colour normal = document.defaultattributes().colour;
    eachrun(document, [&](const std::string& text, const CharAttributes& a) {
        std::string on;
        if (a.colour != normal || a.role != TextRole::Normal)
            on += "\x1b[38;2;" + std::to_string(red(a.colour)) + ";" +
                  std::to_string(green(a.colour)) + ";" + std::to_string(blue(a.colour)) + "m";
        if (a.style & StyleBold) on += "\x1b[1m";
        if (on.empty()) {
            out << text;
            return;
        }
        // Each line on its own, so that a pager or a terminal line never keeps the colour.
        std::size_t from = 0;
        while (from <= text.size()) {
            const std::size_t lf = text.find('\n', from);
            const std::string_view line = std::string_view(text).substr(
                from, lf == std::string::npos ? std::string::npos : lf - from);
            if (!line.empty()) out << on << line << "\x1b[0m";
            if (lf == std::string::npos) break;
            out << '\n';
            from = lf + 1;
        }
    });
}

std::string htmlescaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void writehtmlruns(std::ostream& out, const MemoryDocument& document) {
    eachrun(document, [&](const std::string& text, const CharAttributes& a) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", red(a.colour), green(a.colour),
                      blue(a.colour));
        out << "<span class=\"" << rolename(a.role) << "\" style=\"color:" << colour;
        if (a.style & StyleBold) out << ";font-weight:bold";
        if (a.style & StyleItalic) out << ";font-style:italic";
        if (a.style & StyleUnderline) out << ";text-decoration:underline";
        out << "\">" << htmlescaped(text) << "</span>";
    });
}

void htmlhead(std::ostream& out, const MemoryDocument& document) {
    const CharAttributes font = document.defaultattributes();
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Quendrel "
           "translation</title>\n"
        << "<style>pre { white-space: pre-wrap; font-family: \""
        << htmlescaped(cp1252toutf8(font.name)) << "\", sans-serif; font-size: " << font.size
        << "pt; }</style>\n</head>\n<body>\n<pre>";
}

void htmltail(std::ostream& out) {
    out << "</pre>\n</body>\n</html>\n";
}

// An RTF document from standard input, translated with each piece keeping its source's style.
int translatedocument(Env& env, Session& session, Format format, Messages& messages) {
    if (!readdocument(env, "-", FileFormat::RichText, session.source)) {
        messages.showmessage(openfailuremessage(".RTF"));
        return exitunreadable;
    }
    settings.PreserveStyle = true;
    TranslateButtonClick(session.context);
    switch (format) {
        case Format::Plain:
            env.out << cp1252toutf8(session.output.text());
            break;
        case Format::Ansi:
            writeansi(env.out, session.output);
            break;
        case Format::Html:
            writemodelhtml(env.out, session.output);
            break;
        case Format::Json:
            writemodeljson(env.out, session.output);
            break;
        case Format::Rtf:
            env.out << writertf(session.output);
            break;
    }
    env.out.flush();
    return exitok;
}

}  // namespace

int translate(Env& env) {
    bool lines = false;
    bool fromrtf = false;
    Format format = Format::Plain;
    resetsettings();
    for (std::size_t i = 0; i < env.args.size(); ++i) {
        const std::string& a = env.args[i];
        if (a == "--lines")
            lines = true;
        else if (a == "--phrases")
            settings.TranslatePhrases = true;
        else if (a == "--no-guess")
            settings.DoGuess = false;
        else if (a == "--no-brackets")
            settings.Brackets = false;
        else if (a == "--format" || a.rfind("--format=", 0) == 0) {
            std::string name;
            if (a == "--format") {
                if (i + 1 >= env.args.size())
                    return usageerror(env, "--format needs plain, ansi, html, json or rtf");
                name = env.args[++i];
            } else {
                name = a.substr(9);
            }
            if (name == "plain")
                format = Format::Plain;
            else if (name == "ansi")
                format = Format::Ansi;
            else if (name == "html")
                format = Format::Html;
            else if (name == "json")
                format = Format::Json;
            else if (name == "rtf")
                format = Format::Rtf;
            else
                return usageerror(env, "unknown format \"" + name + "\"");
        } else if (a == "--from") {
            if (i + 1 >= env.args.size() || (env.args[i + 1] != "txt" && env.args[i + 1] != "rtf"))
                return usageerror(env, "--from needs txt or rtf");
            fromrtf = env.args[++i] == "rtf";
        } else {
            return usageerror(env, "translate: unknown option \"" + a + "\"");
        }
    }
    if ((fromrtf || format == Format::Rtf) && lines)
        return usageerror(env, "--lines does not go with --from rtf or --format rtf");
    StreamMessages messages(env.err, false);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    resetengine();
    settings.ToEnglish = true;

    Session session;
    if (fromrtf) return translatedocument(env, session, format, messages);
    auto translateone = [&](std::string_view text) {
        session.source.settext(text);
        TranslateButtonClick(session.context);
    };
    auto render = [&] {
        switch (format) {
            case Format::Plain:
                env.out << cp1252toutf8(session.output.text());
                break;
            case Format::Ansi:
                writeansi(env.out, session.output);
                break;
            case Format::Html:
                writehtmlruns(env.out, session.output);
                break;
            case Format::Json:
                writejson(env.out, session.output);
                break;
            case Format::Rtf:
                env.out << writertf(session.output);
                break;
        }
    };

    const std::string input = sourcetext(readall(env.in));
    if (format == Format::Html) htmlhead(env.out, session.output);
    if (!lines) {
        translateone(input);
        render();
        if (format == Format::Json) env.out << '\n';  // plain stays exactly the window's text
    } else {
        // Each line is a text of its own and gives exactly one line.
        std::size_t from = 0;
        while (from < input.size()) {
            std::size_t lf = input.find('\n', from);
            if (lf == std::string::npos) lf = input.size();
            translateone(std::string_view(input).substr(from, lf - from));
            render();
            env.out << '\n';
            from = lf + 1;
        }
    }
    if (format == Format::Html) htmltail(env.out);
    env.out.flush();
    return exitok;
}

int spell(Env& env) {
    if (!env.args.empty()) return usageerror(env, "spell takes no arguments");
    StreamMessages messages(env.err, false);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    resetsettings();
    resetengine();
    Session session;
    session.source.settext(sourcetext(readall(env.in)));
    // The driver's spell mode without the window's heading lines.
    engine.spellmode = true;
    TranslateButtonClick(session.context);
    engine.spellmode = false;
    for (int n = 0; n < session.output.linecount(); ++n)
        env.out << cp1252toutf8(session.output.line(n)) << '\n';
    env.out.flush();
    return exitok;
}

int english(Env& env) {
    resetsettings();
    std::string query;
    for (const std::string& a : env.args) {
        if (a == "--any") {
            settings.ExactMatch = false;
        } else {
            if (!query.empty()) query += ' ';
            query += a;
        }
    }
    if (query.empty()) return usageerror(env, "english needs a word");
    StreamMessages messages(env.err, false);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    resetengine();
    settings.ToEnglish = false;
    Session session;
    session.controls.query = utf8tocp1252(query);
    TranslateButtonClick(session.context);
    for (int n = 0; n < session.output.linecount(); ++n)
        env.out << cp1252toutf8(session.output.line(n)) << '\n';
    env.out.flush();
    return exitok;
}

int similar(Env& env) {
    if (env.args.size() != 1) return usageerror(env, "similar needs one word");
    StreamMessages messages(env.err, false);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    for (const std::string& line : similarwords(utf8tocp1252(env.args[0])))
        env.out << cp1252toutf8(line) << '\n';
    env.out.flush();
    return exitok;
}

int lookup(Env& env) {
    if (env.args.size() != 1) return usageerror(env, "lookup needs one word");
    StreamMessages messages(env.err, false);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    resetsettings();
    // The word as the pointer would pick it up at its first character: the first word of a text.
    const PickedWord picked = pickword(utf8tocp1252(env.args[0]), 0, PickVariant::PopUp);
    if (picked.word.empty()) return exitok;  // a stop character: no box
    const WordMeaning meaning = wordmeaning(picked.word, picked.sentencestart);
    if (meaning.meaning.empty()) {
        if (!meaning.foundintable) env.out << "?\n";  // the box shows "?" when nothing is found
    } else {
        env.out << cp1252toutf8(meaning.meaning) << '\n';
    }
    env.out.flush();
    return exitok;
}

}  // namespace quendrel::cli
