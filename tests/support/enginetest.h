// Shared set-up of the engine tests: a clean store, settings and engine state, a dictionary
// from plain entries in any order, and a translation harness over in-memory documents.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/tables.h"
#include "document/memorydocument.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "engine/wordclasses.h"
#include "platform/memory/memoryeventpump.h"
#include "settings/settings.h"
#include "testsupport.h"

namespace quendrel::test {

/// Sorts entries into the tables' ordinal order.
inline Entries sorted(Entries entries) {
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return comparebytes(a.first, b.first) < 0; });
    return entries;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetstore();
        resetsettings();
        resetengine();
        setwordclasses({});  // none unless a test gives some: never the build's own file
    }
    void TearDown() override {
        resetstore();
        resetsettings();
        resetengine();
    }
    static void dictionary(const Entries& entries) { setmaintable(sorted(entries)); }
};

/// A message pump whose messages are a script, and a clock the test moves (it also moves by a
/// millisecond each time it is read, so that Delay ends).
struct ScriptedPump : MemoryEventPump {
    ScriptedPump() {
        now = 100000;
        step = 1;
    }
};

/// Records what a run does to the window's controls.
class RecordingControls final : public RunControls {
  public:
    std::vector<std::string> captions;
    std::vector<std::string> progress;
    std::vector<std::string> timer;  ///< "stop" and "start 1000"
    int busy = 0;                    ///< hourglass calls not yet matched
    int hides = 0;
    int focus = 0;
    std::string query;
    bool exact = true;

    void setquitcaption(std::string_view caption) override { captions.emplace_back(caption); }
    void setprogress(std::string_view text) override { progress.emplace_back(text); }
    void stoppopuptimer() override { timer.emplace_back("stop"); }
    void startpopuptimer(int ms) override { timer.push_back("start " + std::to_string(ms)); }
    void hidepopup() override { ++hides; }
    void setbusycursor(bool on) override { busy += on ? 1 : -1; }
    std::string englishquery() const override { return query; }
    bool exactmatchchecked() const override { return exact; }
    void focusenglishquery() override { ++focus; }
};

struct Harness {
    MemoryDocument source;
    MemoryDocument output;
    ScriptedPump pump;
    RecordingControls controls;
    TranslationContext context{source, output, pump, controls};

    /// Puts a CP1252 text into the source and presses Translate; the output's text.
    std::string translate(std::string_view text) {
        source.settext(text);
        TranslateButtonClick(context);
        return output.text();
    }
    /// The English listing of a query, line by line.
    std::vector<std::string> listing(std::string_view query, bool exact = true) {
        settings.ToEnglish = false;
        controls.query = std::string(query);
        controls.exact = exact;
        TranslateButtonClick(context);
        std::vector<std::string> lines;
        for (int n = 0; n < output.linecount(); ++n) lines.push_back(output.line(n));
        return lines;
    }
    /// The output's runs as (text, role, bold) for comparisons.
    struct Piece {
        std::string text;
        TextRole role;
        bool bold;
        Colour colour;
        bool operator==(const Piece& o) const {
            return text == o.text && role == o.role && bold == o.bold && colour == o.colour;
        }
        friend void PrintTo(const Piece& p, std::ostream* os) {
            *os << '"' << p.text << "\" role " << static_cast<int>(p.role)
                << (p.bold ? " bold" : "") << " colour " << p.colour;
        }
    };
    std::vector<Piece> pieces() const {
        std::vector<Piece> result;
        const std::string text = output.text();
        const auto& runs = output.runs();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto from = static_cast<std::size_t>(runs[i].start);
            const auto to = static_cast<std::size_t>(runs[i].end);
            const CharAttributes& a = runs[i].attributes;
            result.push_back(
                {text.substr(from, to - from), a.role, (a.style & StyleBold) != 0, a.colour});
        }
        return result;
    }
};

}  // namespace quendrel::test
