#include "engine/driver.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/enginestate.h"
#include "engine/english.h"
#include "engine/guess.h"
#include "engine/lookup.h"
#include "engine/transfer.h"
#include "platform/bytetext.h"
#include "settings/settings.h"

namespace quendrel {

bool RunControls::exactmatchchecked() const {
    return settings.ExactMatch;
}

namespace {

// Copied between words.
constexpr ByteSet separators =
    ByteSet{9, 10, 13, 32, 33, 34, 40, 44, 45, 46, 47, 58, 63, 91, 123, 132, 147, 171, 187};
// A word stops before any of these.
constexpr ByteSet wordends =
    ByteSet{10, 13, 32, 33, 34, 39, 41, 44, 45, 46, 47, 58, 59, 63, 93, 125, 132, 147, 148, 171};
constexpr ByteSet sentenceends = ByteSet{33, 46, 63};

// Optional sign, digits, optional fraction, optional exponent: the whole word reads as a number.
bool isnumber(std::string_view word) {
    std::size_t i = 0;
    const std::size_t n = word.size();
    auto digits = [&] {
        const std::size_t from = i;
        while (i < n && word[i] >= '0' && word[i] <= '9') ++i;
        return i - from;
    };
    if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < n && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < n && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == n;
}

bool closing(char c) {
    return c == ' ' || c == ',' || c == '.';
}

// "d.h." (also "d. h.", "d.i.") and "z.B." (also "z. B.") at the 1-based position p: the
// position just after the abbreviation's last letter, or 0.
int abbreviationend(std::string_view text, int p, char first) {
    if (static_cast<int>(text.size()) <= p + 3) return 0;
    auto t = [&](int i) {
        return i <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i) - 1] : '\0';
    };
    auto second = [&](char c) { return first == 'd' ? (c == 'h' || c == 'i') : c == 'B'; };
    if (t(p + 1) != '.') return 0;
    if (second(t(p + 2)) && closing(t(p + 3))) return p + 3;
    if (t(p + 2) == ' ' && second(t(p + 3)) && closing(t(p + 4))) return p + 4;
    return 0;
}

// One run of the word walk over a private copy of the text.
class WordWalk {
  public:
    WordWalk(const TranslationContext& context, std::string text, std::uint64_t starttick)
        : c_(context),
          text_(std::move(text)),
          length_(static_cast<int>(text_.size())),
          starttick_(starttick) {}
    /// False when the run was stopped.
    bool run();

  private:
    void apply();
    void insert(std::string_view piece) { c_.RichOutput.insert(piece); }
    void sourceattributes(int position, bool colour);
    void outputword(const Translation& translation, std::string_view word);
    void separator(int position);
    void separator(int position, char c);
    void word(const Translation& translation, std::string_view word, int selpos);
    void keep(TransferToken token);
    void keepseparator(int position);
    void writeseparators(const TransferToken& token);
    void flushsentence(bool transform);
    void progress();
    void stop();
    void endtoolong();

    const TranslationContext& c_;
    std::string text_;
    int length_;
    CharAttributes outputfont_;  // the output window's font
    CharAttributes current_;     // the insertion attributes the run wants
    CharAttributes applied_;     // the insertion attributes last given to the output
    int sourceposition_ = 0;     // with PreserveStyle: where the word in hand is read in the source
    bool appliedvalid_ = false;
    int wordcount_ = 0;
    std::uint64_t starttick_;
    // The transfer step: the sentence looked up so far, waiting to be ordered and written. Off in
    // spell mode and with both of its settings off, where every token is written at once.
    bool transfer_ = false;
    std::vector<TransferToken> sentence_;
    std::vector<int> order_;
    int sentencewords_ = 0;
    // A "sentence" longer than this is written as it stands, so that a text without full stops
    // (a 50 MB line) never waits whole in memory; the next sentence is buffered again.
    static constexpr int longestsentence = 300;
    bool passthrough_ = false;
};

void WordWalk::apply() {
    if (appliedvalid_ && applied_ == current_) return;
    c_.RichOutput.setselattributes(current_);
    applied_ = current_;
    appliedvalid_ = true;
}

// The insertion attributes that the source has for a caret at `position` (just after the
// character in hand): font name, size and style, and the colour when asked. Read without moving
// the source's caret, which stays where the user puts it while the run goes on.
void WordWalk::sourceattributes(int position, bool colour) {
    const CharAttributes source = c_.InputMemo.caretattributesat(position);
    current_.name = source.name;
    current_.size = source.size;
    current_.style = source.style;
    if (colour) current_.colour = source.colour;
}

void WordWalk::outputword(const Translation& translation, std::string_view word) {
    const bool preserve = settings.PreserveStyle;
    const std::string& text = translation.text;
    if (word.size() == 1 && word[0] == '\n') {
        apply();
        insert(word);
        return;
    }
    if (translation.found || text.empty()) {
        current_.colour = outputfont_.colour;
        if (preserve) sourceattributes(sourceposition_, true);
        current_.role = TextRole::Normal;
        apply();
        const std::size_t open = text.find('(');
        if (open == std::string::npos) {
            insert(text);
            return;
        }
        std::string meaning = text;
        std::size_t close = meaning.find(')');
        if (close == std::string::npos) {
            meaning += ')';
            close = meaning.size() - 1;
        }
        if (close < open) {
            // ")" before "(": not a list of alternates; shown as it is.
            insert(meaning);
            return;
        }
        if (settings.Brackets) {
            insert(std::string_view(meaning).substr(0, open));
            if (settings.ColMeanings) current_.colour = settings.ColofMeanings;
            current_.role = TextRole::Alternate;
            apply();
            insert(std::string_view(meaning).substr(open));
        } else if (open >= 1) {
            // Without the blank before "(" in the entry format.
            insert(std::string_view(meaning).substr(0, open - 1));
        }
        current_.colour = outputfont_.colour;
        current_.role = TextRole::Normal;
        return;
    }

    engine.boldfrom = 0;  // the guess of a word written later than it was looked up
    const std::string guess = guessedword(text);
    std::uint8_t sourcestyle = current_.style;
    if (preserve) {
        sourceattributes(sourceposition_, false);
        sourcestyle = current_.style;
    }
    current_.colour = settings.UntranslatedColor;
    current_.role = TextRole::Untranslated;
    apply();
    insert(text);
    if (!guess.empty()) {
        current_.colour = settings.GuessColor;
        current_.role = TextRole::Guess;
        apply();
        const std::string_view g(guess);
        if (engine.boldfrom < 1) {
            insert(g);
        } else {
            const auto from = static_cast<std::size_t>(engine.boldfrom) - 1;
            const auto length = static_cast<std::size_t>(engine.boldlength);
            insert(g.substr(0, from));
            current_.style = static_cast<std::uint8_t>(sourcestyle | StyleBold);
            apply();
            insert(g.substr(from, length));
            current_.style = preserve ? static_cast<std::uint8_t>(sourcestyle & ~StyleBold)
                                      : c_.InputMemo.defaultattributes().style;
            apply();
            if (from + length < g.size()) insert(g.substr(from + length));
        }
    }
    current_.colour = outputfont_.colour;
    current_.role = TextRole::Normal;
}

// A character copied between words, in the formatting of its source.
void WordWalk::separator(int position) {
    separator(position, text_[static_cast<std::size_t>(position) - 1]);
}

// A character written between words (the transfer step may write English quotation marks for
// German ones), in the formatting of the source's character at `position`.
void WordWalk::separator(int position, char c) {
    if (settings.PreserveStyle) sourceattributes(position, true);
    apply();
    insert(std::string_view(&c, 1));
}

// A word's translation, with the source's paragraph layout and formatting at `selpos` when the
// style is kept (-1: the word in hand, whose place the walk has noted).
void WordWalk::word(const Translation& translation, std::string_view word, int selpos) {
    if (selpos >= 0) sourceposition_ = selpos;
    if (settings.PreserveStyle && sourceposition_ < length_) {
        const ParaAttributes para = c_.InputMemo.paraattributesat(sourceposition_);
        if (c_.RichOutput.paraattributes() != para) c_.RichOutput.setparaattributes(para);
    }
    outputword(translation, word);
}

// The characters of a separator token, each in the formatting of its source.
void WordWalk::writeseparators(const TransferToken& token) {
    for (int k = 0; k < static_cast<int>(token.source.size()); ++k)
        separator(token.selpos + k, token.source[static_cast<std::size_t>(k)]);
}

// Keeps the separator at `position`: one token for the characters between two words.
void WordWalk::keepseparator(int position) {
    if (passthrough_) {
        separator(position);
        return;
    }
    const char* at = text_.data() + position - 1;
    if (!sentence_.empty() && sentence_.back().separator &&
        sentence_.back().source.data() + sentence_.back().source.size() == at) {
        TransferToken& run = sentence_.back();
        run.source = std::string_view(run.source.data(), run.source.size() + 1);
        return;
    }
    TransferToken token;
    token.separator = true;
    token.source = std::string_view(at, 1);
    token.selpos = position;
    sentence_.push_back(std::move(token));
}

// Keeps a word of the sentence; a sentence that grows too long is written as it stands.
void WordWalk::keep(TransferToken token) {
    if (passthrough_) {
        word(token.translation, token.source, token.selpos);
        return;
    }
    if (++sentencewords_ > longestsentence) {
        sentence_.push_back(std::move(token));
        flushsentence(false);
        passthrough_ = true;
        return;
    }
    sentence_.push_back(std::move(token));
}

// A separator of blanks only.
bool blanks(const TransferToken& token) {
    return token.separator && !token.source.empty() &&
           token.source.find_first_not_of(' ') == std::string_view::npos;
}

// A word found whose output is empty: no meaning, or only alternates that are not shown.
bool writesnothing(const TransferToken& token) {
    if (token.separator || !token.translation.found) return false;
    const std::string& text = token.translation.text;
    if (text.empty()) return true;
    if (settings.Brackets) return false;
    const std::size_t open = text.find_first_not_of(' ');
    return open != std::string::npos && text[open] == '(' &&
           text.find(')', open) != std::string::npos;
}

// Punctuation or a line's end, which no blank precedes.
bool closes(const TransferToken& token) {
    const std::string_view s = token.source;
    if (s.empty() || (!token.separator && s.size() > 1)) return false;
    return s[0] == '\n' || s[0] == '\r' || s[0] == ',' || s[0] == '.' || s[0] == ';' ||
           s[0] == ':' || s[0] == '!' || s[0] == '?' || s[0] == ')';
}

// Writes the sentence kept so far: ordered by the transfer step, or as it stands.
void WordWalk::flushsentence(bool transform) {
    if (passthrough_) {
        passthrough_ = !transform;  // a sentence's end buffers the next one again
        return;
    }
    if (sentence_.empty()) return;
    if (transform) {
        transfersentence(sentence_, order_, settings.EnglishOrder, settings.ContextMeanings);
    } else {
        order_.clear();
        for (std::size_t i = 0; i < sentence_.size(); ++i) order_.push_back(static_cast<int>(i));
    }
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const TransferToken& token = sentence_[static_cast<std::size_t>(order_[k])];
        if (token.separator) {
            // A word that writes nothing ("sich" without its alternates) takes a blank before it
            // along, or at the start the blank after it, so that no two stand where it was and
            // none before a comma.
            const auto at = [&](std::size_t j) -> const TransferToken& {
                return sentence_[static_cast<std::size_t>(order_[j])];
            };
            if (settings.EnglishOrder && blanks(token) &&
                ((k + 2 < order_.size() && writesnothing(at(k + 1)) &&
                  (blanks(at(k + 2)) || closes(at(k + 2)))) ||
                 (k == 1 && writesnothing(at(0)))))
                continue;
            writeseparators(token);
        } else {
            word(token.translation, token.source, token.selpos);
        }
    }
    sentence_.clear();
    sentencewords_ = 0;
}

void WordWalk::progress() {
    std::string label;
    if (engine.wordpos >= length_) {
        label = "Progress: 100%";
    } else {
        const double fraction = static_cast<double>(engine.wordpos) / length_;
        const double elapsed =
            std::round(static_cast<double>(c_.pump.tickcount() - starttick_) / 1000.0);
        if (elapsed <= 0) return;
        const auto remaining =
            static_cast<long long>(std::round((1 - fraction) / fraction * elapsed));
        label = "Progress: " + std::to_string(static_cast<int>(fraction * 100)) + "%";
        const std::string time = remainingtime(remaining);
        if (!time.empty()) label += "  (" + time + " remaining)";
    }
    c_.controls.setprogress(label);
}

// The output is full and the last piece was cut: back to the end of the last whole word
// that leaves room for the note, and the note in the output's own font.
void WordWalk::endtoolong() {
    RichDocument& output = c_.RichOutput;
    const std::string text = output.text();
    std::size_t end =
        text.size() > outputtoolongnote.size() ? text.size() - outputtoolongnote.size() : 0;
    // Only a word that the blank after it shows whole stays (a blank at `end` is fine).
    const std::size_t blank = text.find_last_of(" \t\n", end);
    if (blank != std::string::npos) end = blank;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    output.setselection(static_cast<int>(end), static_cast<int>(text.size() - end));
    output.insert("");
    current_ = outputfont_;
    current_.role = TextRole::Normal;
    appliedvalid_ = false;
    apply();
    insert(outputtoolongnote);
}

void WordWalk::stop() {
    c_.RichOutput.endupdate();
    if (settings.PreserveStyle) Delay(c_.pump, 5);
    c_.controls.setprogress("");
    engine.stoprequest = false;
    c_.controls.setbusycursor(false);
    c_.controls.setquitcaption("&Quit");
    engine.wordpos = 0;
    text_.clear();
    c_.pump.processmessages();
}

bool WordWalk::run() {
    RichDocument& output = c_.RichOutput;
    const bool preserve = settings.PreserveStyle;

    bool sentencestart = true;
    engine.wordpos = 1;
    engine.wordendpos = 1;
    if (!engine.spellmode) output.clear();
    c_.pump.processmessages();

    transfer_ = !engine.spellmode && (settings.EnglishOrder || settings.ContextMeanings);
    if (transfer_) transferbeginrun();
    const KeptGuesses keptguesses;
    outputfont_ = output.defaultattributes();
    current_ = outputfont_;
    current_.role = TextRole::Normal;
    apply();
    c_.controls.setquitcaption("Stop");
    c_.controls.setbusycursor(true);

    const std::string_view text(text_);
    for (;;) {
        while (engine.wordpos < length_ &&
               separators.contains(text[static_cast<std::size_t>(engine.wordpos) - 1])) {
            const char c = text[static_cast<std::size_t>(engine.wordpos) - 1];
            if (transfer_) {
                keepseparator(engine.wordpos);
                if (c == '\n' || sentenceends.contains(c)) flushsentence(true);
            } else {
                if (preserve) {
                    sourceattributes(engine.wordpos, true);
                    apply();
                }
                if (!engine.spellmode) {
                    apply();
                    insert(
                        std::string_view(&text[static_cast<std::size_t>(engine.wordpos) - 1], 1));
                }
            }
            ++engine.wordpos;
            if (sentenceends.contains(c)) sentencestart = true;
        }
        if (!engine.spellmode && output.overflowed()) {
            // The rest would not show: the walk ends here.
            sentence_.clear();
            endtoolong();
            break;
        }
        if (engine.wordpos > length_) break;

        // Cut the word.
        std::string_view word;
        const char first = text[static_cast<std::size_t>(engine.wordpos) - 1];
        int abbreviation = 0;
        if (first == 'd' || first == 'z')
            abbreviation = abbreviationend(text, engine.wordpos, first);
        if (abbreviation > 0) {
            engine.wordendpos = abbreviation;
            word = first == 'd' ? "i.e" : "e.g";
        } else {
            engine.wordendpos = engine.wordpos + 1;
            while (engine.wordendpos <= length_ &&
                   !wordends.contains(text[static_cast<std::size_t>(engine.wordendpos) - 1]))
                ++engine.wordendpos;
            word = text.substr(static_cast<std::size_t>(engine.wordpos) - 1,
                               static_cast<std::size_t>(engine.wordendpos - engine.wordpos));
        }
        const int wordlength =
            abbreviation > 0 ? abbreviation - engine.wordpos : static_cast<int>(word.size());
        engine.wordpos = engine.wordendpos;
        engine.boldfrom = 0;
        ++wordcount_;
        if (wordcount_ % 30 == 0) {
            progress();
            c_.pump.processmessages();
            if (!engine.spellmode) c_.controls.outputready();
            appliedvalid_ = false;  // a handler may have moved the output's caret meanwhile
        }
        if (engine.stoprequest) {
            flushsentence(false);
            stop();
            return false;
        }
        const int selpos = engine.wordpos - wordlength;
        sourceposition_ = selpos;

        Translation translation;
        const int wordend = engine.wordpos;
        if (abbreviation > 0) {
            translation = {std::string(word), true};
        } else {
            translation = gettrans(word, sentencestart, text);
            if (!translation.found && (word.size() == 1 || isnumber(word)))
                translation.found = true;
        }

        if (engine.spellmode) {
            if (!translation.found && !word.empty()) output.appendline(word);
            continue;
        }
        if (transfer_) {
            TransferToken token;
            const auto from = static_cast<std::size_t>(selpos) - 1;
            // A phrase covers the source up to where the look-up moved the position.
            token.phrase = engine.wordpos != wordend;
            token.source =
                token.phrase
                    ? text.substr(from, static_cast<std::size_t>(engine.wordpos - selpos))
                    : (abbreviation > 0 ? text.substr(from, static_cast<std::size_t>(wordlength))
                                        : word);
            token.translation = std::move(translation);
            token.selpos = selpos;
            token.sentencestart = sentencestart;
            token.abbreviation = abbreviation > 0;
            keep(std::move(token));
        } else {
            this->word(translation, word, -1);
        }
        sentencestart =
            engine.wordendpos <= length_ &&
            sentenceends.contains(text[static_cast<std::size_t>(engine.wordendpos) - 1]);
    }

    if (!sentence_.empty()) {
        flushsentence(true);
        if (output.overflowed()) endtoolong();
    }
    c_.controls.setbusycursor(false);
    output.endupdate();
    c_.controls.setprogress("");
    return true;
}

// The run's start and end around the word walk or the listing. False when it was stopped.
// `text` is the run's own copy, which the walk keeps (a handler may change the source meanwhile).
bool runtext(const TranslationContext& c, std::string text) {
    engine.stoprequest = false;
    engine.autopending = false;
    if (engine.optionsrestoring) return true;

    c.controls.stoppopuptimer();
    const std::uint64_t starttick = c.pump.tickcount();
    const bool toenglish = settings.ToEnglish;
    if (toenglish) c.RichOutput.beginupdate();
    if (!settings.PreserveStyle) {
        c.RichOutput.setparaattributes(c.InputMemo.paraattributes());
        ParaAttributes para = c.RichOutput.paraattributes();
        para.alignment = Alignment::Left;
        c.RichOutput.setparaattributes(para);
    }
    c.controls.repaintsource();
    c.controls.hidepopup();

    if (toenglish) {
        WordWalk walk(c, std::move(text), starttick);
        if (!walk.run()) return false;
    } else {
        englishlisting(c);
    }

    c.controls.startpopuptimer(1000);
    c.controls.setquitcaption("&Quit");
    engine.autopending = false;
    c.pump.processmessages();
    return true;
}

// Without the guard: the bodies of the two entry points.
bool translatebody(const TranslationContext& c) {
    std::string text = settings.ToEnglish ? c.InputMemo.text() : c.controls.englishquery();
    if (text.empty()) {
        c.RichOutput.clear();
        return true;
    }
    return runtext(c, std::move(text));
}

constexpr std::string_view spellheading =
    "Words which may be spelled incorrectly (ie, not found in database):";
constexpr std::string_view allcorrect = "- All words correctly spelled -";

void spellbody(const TranslationContext& c) {
    if (!settings.ToEnglish) return;
    engine.spellmode = true;
    c.RichOutput.clear();
    c.RichOutput.appendline(spellheading);
    c.RichOutput.appendline("");
    const int lines = c.RichOutput.linecount();
    bool completed = false;
    try {
        completed = translatebody(c);
    } catch (...) {
        engine.spellmode = false;
        throw;
    }
    engine.spellmode = false;
    // A stopped check has not seen every word: it must not claim that all are right.
    if (completed && c.RichOutput.linecount() == lines) c.RichOutput.appendline(allcorrect);
}

// Runs a request, then whatever request arrived meanwhile, until none is left. Only one of
// these is ever on the stack.
template <typename First>
void serve(const TranslationContext& c, First first) {
    engine.running = true;
    engine.queued = RunRequest::None;
    try {
        first();
        while (engine.queued != RunRequest::None) {
            const RunRequest next = engine.queued;
            engine.queued = RunRequest::None;
            if (next == RunRequest::Spell)
                spellbody(c);
            else
                translatebody(c);
        }
    } catch (...) {
        engine.running = false;
        throw;
    }
    engine.running = false;
}

// A request while a run is active: stop that run and remember the request.
bool queueifrunning(RunRequest request) {
    if (!engine.running) return false;
    engine.stoprequest = true;
    engine.queued = request;
    return true;
}

}  // namespace

std::string remainingtime(long long seconds) {
    if (seconds <= 0) return {};
    if (seconds < 60) return std::to_string(seconds) + " secs";
    if (seconds == 60) return "1 minute";
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " secs";
}

void TranslateButtonClick(const TranslationContext& context) {
    if (queueifrunning(RunRequest::Translate)) return;
    serve(context, [&] { translatebody(context); });
}

void translatetext(const TranslationContext& context, std::string text) {
    if (queueifrunning(RunRequest::Translate)) return;
    serve(context, [&] { runtext(context, std::move(text)); });
}

void spellbuttonClick(const TranslationContext& context) {
    if (!settings.ToEnglish) return;
    engine.autopending = false;
    if (queueifrunning(RunRequest::Spell)) return;
    serve(context, [&] { spellbody(context); });
}

}  // namespace quendrel
