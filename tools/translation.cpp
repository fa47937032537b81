// translate, english, spell, similar and lookup: the engine from the shell. Text comes in as
// UTF-8 and goes through the engine as CP1252 with the escapes of cp1252.h, so characters that
// CP1252 cannot hold come out unchanged.
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "dictionary/tables.h"
#include "document/memorydocument.h"
#include "document/rtf/rtf.h"
#include "document/sourcefile.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "engine/similar.h"
#include "engine/wordpick.h"
#include "platform/cp1252.h"
#include "platform/memory/memoryeventpump.h"
#include "settings/settings.h"
#include "tools/cli.h"
#include "tools/documentformats.h"
#include "tools/outputwriter.h"

namespace quendrel::cli {

namespace {

// The English word of the second tab, given on the command line. With a writer, the
// translation goes to it while the walk runs; a run into an output that fails stops early.
class ShellControls final : public RunControls {
  public:
    explicit ShellControls(MemoryDocument& output) : output_(output) {}
    std::string query;
    /// Writes what the output holds (or what of it is complete) and drops it from the output.
    std::function<void(MemoryDocument&)> writer;
    std::ostream* out = nullptr;
    std::string englishquery() const override { return query; }
    void outputready() override {
        if (!writer) return;
        writer(output_);
        if (out != nullptr && !*out) engine.stoprequest = true;
    }

  private:
    MemoryDocument& output_;
};

// The source and output windows of a shell session.
struct Session {
    MemoryDocument source;
    MemoryDocument output;
    MemoryEventPump pump;  // nothing is queued in a shell; the clock is the steady clock
    ShellControls controls{output};
    TranslationContext context{source, output, pump, controls};
};

enum class Format { Plain, Ansi, Html, Json, Rtf };

OutputFormat outputformat(Format format) {
    switch (format) {
        case Format::Ansi:
            return OutputFormat::Ansi;
        case Format::Html:
            return OutputFormat::Html;
        case Format::Json:
            return OutputFormat::Json;
        case Format::Plain:
        case Format::Rtf:
            break;
    }
    return OutputFormat::Plain;
}

int usageerror(Env& env, const std::string& what) {
    env.err << "quendrel-cli: " << what << '\n';
    return exitusage;
}

// Where a UTF-8 sequence that the end of `bytes` cuts short begins; the size when none is.
std::size_t completeprefix(std::string_view bytes) {
    const std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(bytes[n - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
        const std::size_t length = b >= 0xF0 && b < 0xF8   ? 4
                                   : b >= 0xE0 && b < 0xF0 ? 3
                                   : b >= 0xC2 && b < 0xE0 ? 2
                                                           : 1;
        return length > back ? n - back : n;
    }
    return n;
}

// Text from standard input: UTF-8 to CP1252 (a byte that is no part of valid UTF-8 read as CP1252),
// or CP1252 throughout, with the line breaks of a window (one LF each). Converted a block at a
// time, so that the input is never held whole beside its conversion.
std::string sourcetext(std::istream& in, TextEncoding encoding = TextEncoding::Utf8) {
    std::string text;
    std::string block;
    std::size_t held = 0;  // the start of a character that the last block cut, kept for the next
    constexpr std::size_t blocksize = 1 << 16;
    while (in) {
        block.resize(held + blocksize);
        in.read(block.data() + held, static_cast<std::streamsize>(blocksize));
        block.resize(held + static_cast<std::size_t>(in.gcount()));
        if (encoding == TextEncoding::Cp1252) {
            for (char c : block) appendcp1252(text, cp1252tounicode(static_cast<unsigned char>(c)));
            block.clear();
            continue;
        }
        const std::size_t complete = in ? completeprefix(block) : block.size();
        text += utf8tocp1252(std::string_view(block).substr(0, complete));
        block.erase(0, complete);
        held = block.size();
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

void htmlhead(std::ostream& out, const MemoryDocument& document) {
    const CharAttributes font = document.defaultattributes();
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Quendrel "
           "translation</title>\n"
        << "<style>pre { white-space: pre-wrap; font-family: \"";
    writehtmlescaped(out, cp1252toutf8(font.name));
    out << "\", sans-serif; font-size: " << font.size << "pt; }</style>\n</head>\n<body>\n<pre>";
}

void htmltail(std::ostream& out) {
    out << "</pre>\n</body>\n</html>\n";
}

// Tells how many characters a Windows-1252 output could not hold.
void reportloss(std::size_t replaced, Messages& messages) {
    if (replaced > 0) messages.showmessage(cp1252lossmessage("standard output", replaced));
}

// An RTF document from standard input, translated with each piece keeping its source's style.
// Every format but RTF, whose header lists the fonts and colours of the whole document, is
// written while the walk goes on, as for text; the model's formats a paragraph at a time.
int translatedocument(Env& env, Session& session, Format format, TextEncoding encoding,
                      Messages& messages) {
    if (readdocument(env, "-", FileFormat::RichText, session.source) != SourceFailure::None) {
        messages.showmessage(openfailuremessage(".RTF"));
        return exitunreadable;
    }
    settings.PreserveStyle = true;
    session.controls.out = &env.out;
    switch (format) {
        case Format::Plain:
        case Format::Ansi: {
            OutputWriter writer(env.out, outputformat(format),
                                session.output.defaultattributes().colour);
            writer.setencoding(encoding);
            session.controls.writer = [&](MemoryDocument& output) { writer.take(output); };
            TranslateButtonClick(session.context);
            writer.take(session.output);
            writer.finish();
            reportloss(writer.replaced(), messages);
            break;
        }
        case Format::Html:
        case Format::Json: {
            ModelWriter writer(env.out,
                               format == Format::Json ? ModelFormat::Json : ModelFormat::Html);
            session.controls.writer = [&](MemoryDocument& output) { writer.take(output); };
            TranslateButtonClick(session.context);
            writer.finish(session.output);
            break;
        }
        case Format::Rtf:
            TranslateButtonClick(session.context);
            env.out << writertf(session.output);
            break;
    }
    session.controls.writer = nullptr;
    env.out.flush();
    return exitok;
}

}  // namespace

int translate(Env& env) {
    bool lines = false;
    bool fromrtf = false;
    Format format = Format::Plain;
    TextEncoding encoding = TextEncoding::Utf8;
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
        else if (a == "--word-by-word")
            settings.EnglishOrder = false;
        else if (a == "--no-context")
            settings.ContextMeanings = false;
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
        } else if (a == "--encoding") {
            const auto chosen =
                i + 1 < env.args.size() ? encodingnamed(env.args[i + 1]) : std::nullopt;
            if (!chosen) return usageerror(env, "--encoding needs utf-8 or cp1252");
            encoding = *chosen;
            ++i;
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
    if (fromrtf) return translatedocument(env, session, format, encoding, messages);
    // Every format but RTF, whose header lists the fonts and colours of the whole document, is
    // written while the walk goes on, so that the translation is never held whole. The walk
    // keeps the text: the source window stays empty rather than hold it a second time.
    std::size_t replaced = 0;
    auto translatetext = [&](std::string text) {
        if (format == Format::Rtf) {
            quendrel::translatetext(session.context, std::move(text));
            env.out << writertf(session.output);
            return;
        }
        OutputWriter writer(env.out, outputformat(format),
                            session.output.defaultattributes().colour);
        writer.setencoding(encoding);
        session.controls.writer = [&](MemoryDocument& output) { writer.take(output); };
        session.controls.out = &env.out;
        quendrel::translatetext(session.context, std::move(text));
        session.controls.writer = nullptr;
        writer.take(session.output);
        writer.finish();
        replaced += writer.replaced();
    };

    std::string input = sourcetext(env.in, encoding);
    if (format == Format::Html) htmlhead(env.out, session.output);
    if (!lines) {
        translatetext(std::move(input));
        if (format == Format::Json) env.out << '\n';  // plain stays exactly the window's text
    } else {
        // Each line is a text of its own and gives exactly one line.
        std::size_t from = 0;
        while (from < input.size()) {
            std::size_t lf = input.find('\n', from);
            if (lf == std::string::npos) lf = input.size();
            translatetext(input.substr(from, lf - from));
            env.out << '\n';
            from = lf + 1;
        }
    }
    if (format == Format::Html) htmltail(env.out);
    env.out.flush();
    reportloss(replaced, messages);
    return exitok;
}

int spell(Env& env) {
    if (!env.args.empty()) return usageerror(env, "spell takes no arguments");
    StreamMessages messages(env.err, false);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    resetsettings();
    resetengine();
    Session session;
    session.source.settext(sourcetext(env.in));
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
