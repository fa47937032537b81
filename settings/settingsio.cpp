#include "settings/settingsio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace quendrel {
namespace {

// One stored string value: its name and the setting it fills. Integers and colours are decimal
// text; the window's placement is optional because nothing stored means "keep the place".
using Member = std::variant<std::optional<int> Settings::*, int Settings::*, Colour Settings::*,
                            bool Settings::*>;

struct Field {
    std::string_view name;
    Member member;
};

// The reading order. fontinfo, the binary value, is read after them.
const std::array<Field, 23> fields = {{
    {"left", &Settings::left},
    {"top", &Settings::top},
    {"width", &Settings::width},
    {"height", &Settings::height},
    {"Splitter", &Settings::Splitter},
    {"ColofMeanings", &Settings::ColofMeanings},
    {"GuessColor", &Settings::GuessColor},
    {"Autotranslate", &Settings::Autotranslate},
    {"ASave", &Settings::ASave},
    {"HotKey", &Settings::HotKey},
    {"Toolbar", &Settings::Toolbar},
    {"PreserveStyle", &Settings::PreserveStyle},
    {"TranslatePhrases", &Settings::TranslatePhrases},
    {"ExactMatch", &Settings::ExactMatch},
    {"DoGuess", &Settings::DoGuess},
    {"ToEnglish", &Settings::ToEnglish},
    {"Sounds", &Settings::Sounds},
    {"Autosave", &Settings::Autosave},
    {"Brackets", &Settings::Brackets},
    {"ColMeanings", &Settings::ColMeanings},
    {"PopUps", &Settings::PopUps},
    {"EnglishOrder", &Settings::EnglishOrder},
    {"ContextMeanings", &Settings::ContextMeanings},
}};

// The writing order, which is not the reading order.
constexpr std::array<std::string_view, 23> writeorder = {
    "left",       "top",           "width",           "height",
    "GuessColor", "Splitter",      "ColofMeanings",   "Autotranslate",
    "DoGuess",    "HotKey",        "Sounds",          "Toolbar",
    "Autosave",   "PreserveStyle", "ExactMatch",      "TranslatePhrases",
    "Brackets",   "ToEnglish",     "ColMeanings",     "PopUps",
    "ASave",      "EnglishOrder",  "ContextMeanings",
};

constexpr std::string_view fontinfoname = "fontinfo";

// Loads one string value into its setting; false when an integer is not a valid number.
bool load(const Field& field, const std::string& text) {
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                settings.*member = text == "1";
                return true;
            } else {
                const std::optional<int> value = parsestoredint(text);
                if (!value) return false;
                if constexpr (std::is_same_v<T, Colour>)
                    settings.*member = static_cast<Colour>(*value);
                else
                    settings.*member = *value;
                return true;
            }
        },
        field.member);
}

std::string storedtext(const Field& field) {
    return std::visit(
        [](auto member) -> std::string {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                return std::string(onofftext(settings.*member));
            } else if constexpr (std::is_same_v<T, Colour>) {
                // Signed, so that every colour reads back as a valid integer.
                return std::to_string(static_cast<std::int32_t>(settings.*member));
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(settings.*member);
            } else {
                return {};  // the placement: the window supplies it
            }
        },
        field.member);
}

const Field& fieldnamed(std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name) return f;
    return fields.front();  // not reached: every written name is in the table
}

// The font used when the stored fontinfo cannot be used, and at start-up when none was stored;
// they differ only in Arial's size.
FontInfo defaultfont(const FontEnvironment& fonts, int arialsize) {
    FontInfo f;
    if (fonts.calibriinstalled) {
        f.setname("Calibri");
        f.setsize(fonts.mainfontsize + 3);
    } else {
        f.setname("Arial");
        f.setsize(arialsize);
    }
    return f;
}

void loadfontinfo(const StoredValue& value, const FontEnvironment& fonts) {
    settings.fontinfo.clearname();
    if (value.kind == ValueKind::Missing) return;
    if (value.kind == ValueKind::Binary && value.bytes.size() <= FontInfo::recordsize) {
        settings.fontinfo.assignbytes(value.bytes.data(), value.bytes.size());
        return;
    }
    settings.fontinfo = defaultfont(fonts, 10);
}

}  // namespace

std::string_view onofftext(bool on) {
    return on ? "1" : "0";
}

std::optional<int> parsestoredint(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    if (i == text.size()) return std::nullopt;
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

void readregistry(SettingsStore& key, const FontEnvironment& fonts) {
    settings.fontinfo.clearname();
    if (!key.openkey(false)) return;
    for (const Field& field : fields) {
        const StoredValue value = key.readvalue(field.name);
        // A string setting stored as another kind counts as missing.
        if (value.kind != ValueKind::String || value.text.empty()) continue;
        if (!load(field, value.text)) {
            key.closekey();
            return;
        }
    }
    loadfontinfo(key.readvalue(fontinfoname), fonts);
    key.closekey();
}

void applystartupfont(const FontEnvironment& fonts) {
    if (settings.fontinfo.empty()) settings.fontinfo = defaultfont(fonts, 11);
}

Placement checkplacement(Placement window, int screenwidth, int screenheight) {
    if (window.left > screenwidth - 40 || window.left + window.width < 40) window.left = 0;
    if (window.top > screenheight || window.top + window.height < 40) window.top = 0;
    return window;
}

std::optional<int> storedsize(std::optional<int> stored, int available) {
    if (!stored || *stored <= 0 || *stored > largestwindowsize) return std::nullopt;
    return available > 0 ? std::min(*stored, available) : *stored;
}

void writeregistry(SettingsStore& key, const WindowState& window) {
    if (!key.openkey(true)) return;
    // The window supplies its placement and the check box that mirrors ExactMatch.
    const auto windowtext = [&](std::string_view name) -> std::optional<std::string> {
        if (name == "left") return std::to_string(window.placement.left);
        if (name == "top") return std::to_string(window.placement.top);
        if (name == "width") return std::to_string(window.placement.width);
        if (name == "height") return std::to_string(window.placement.height);
        if (name == "ExactMatch") return std::string(onofftext(window.exactmatch));
        return std::nullopt;
    };
    for (std::string_view name : writeorder) {
        const std::string text = windowtext(name).value_or(storedtext(fieldnamed(name)));
        key.writestring(name, text);  // one failed value does not stop the others
    }
    FontInfo& font = settings.fontinfo;
    font.setname(window.sourcefont.name);
    font.setsize(window.sourcefont.size);
    font.setstyle(window.sourcefont.style &
                  (StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut));
    font.setcolour(window.sourcefont.colour);
    key.writebinary(fontinfoname,
                    std::vector<unsigned char>(font.bytes().begin(), font.bytes().end()));
    key.closekey();
}

}  // namespace quendrel
