/*
 * Keeps a rich text document in memory. text_ holds the bytes, with '\n' between lines; breaks_
 * holds the positions of those bytes in order; paragraphs_ holds one ParaAttributes per paragraph,
 * which is always breaks_.size() + 1 entries; and runs_ holds spans sorted by start, each naming
 * its CharAttributes by their place in styles_. Every edit goes through replace() or
 * applyattributes(): they split runs at the edges of the range, shift the runs, breaks and
 * paragraphs after it, and then call mergeruns() to set the run ends again and join equal
 * neighbours. The selection and the insertion attributes follow the window's control, and the
 * clipboard is one static string shared by every document.
 */
#include "document/memorydocument.h"

#include <algorithm>

#include "document/rtf/rtf.h"
#include "document/sourcefile.h"
#include "platform/bytetext.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace quendrel {

namespace {

// The fields are combined by multiplying by 31. The final shift folds the high bits into the low
// ones, which are the only bits the slot mask keeps.
std::size_t stylehash(const CharAttributes& a) {
    std::size_t h = quickhash(a.name);
    h = h * 31 + a.colour;
    h = h * 31 + static_cast<std::size_t>(a.size);
    h = h * 31 + a.style;
    h = h * 31 + static_cast<std::size_t>(a.role);
    h = h * 31 + (a.halfpoint ? 1 : 0);
    return h ^ (h >> 17);
}

}  // namespace

// An empty document still has one paragraph.
MemoryDocument::MemoryDocument() : paragraphs_(1) {
    insertion_ = default_;
    clearstyles();
}

// The place of the attributes in styles_, added when they are new. Runs name their attributes
// by this place, so equal places mean equal attributes.
std::uint32_t MemoryDocument::intern(const CharAttributes& attributes) {
    // Text is written in a few attributes by turns (a meaning, its alternates, a guess): the
    // places asked for lately are tried first, the latest at the front.
    for (std::size_t k = 0; k < laststyles_.size(); ++k) {
        const std::uint32_t place = laststyles_[k];
        // The bound check keeps a place left over from before clearstyles() from indexing past
        // styles_.
        if (place < styles_.size() && styles_[place] == attributes) {
            // Move to front: the entries before k shift back by one place and the hit takes place
            // 0. For example, [5, 2, 9] with a hit on 9 becomes [9, 5, 2].
            std::copy_backward(laststyles_.begin(), laststyles_.begin() + k,
                               laststyles_.begin() + k + 1);
            return laststyles_[0] = place;
        }
    }
    const std::uint32_t place = internnew(attributes);
    // On a miss, every entry shifts back, the last one falls off, and the new place goes to the
    // front.
    std::copy_backward(laststyles_.begin(), laststyles_.end() - 1, laststyles_.end());
    return laststyles_[0] = place;
}

std::uint32_t MemoryDocument::internnew(const CharAttributes& attributes) {
    // Open addressing with linear probing. A slot holds the place plus one, so 0 means empty. The
    // slot count starts at 16 and only doubles, so it stays a power of two and the mask works. For
    // example, the 8th style added with 16 slots grows the table to 32 slots.
    if (styles_.size() * 2 >= styleslots_.size()) {
        // At most half full, so that a probe ends soon.
        styleslots_.assign(styleslots_.size() * 2, 0);
        const std::size_t mask = styleslots_.size() - 1;
        for (std::size_t k = 0; k < styles_.size(); ++k) {
            std::size_t i = stylehash(styles_[k]) & mask;
            while (styleslots_[i] != 0) i = (i + 1) & mask;
            styleslots_[i] = static_cast<std::uint32_t>(k + 1);
        }
    }
    const std::size_t mask = styleslots_.size() - 1;
    // The table is at most half full, so the probe always reaches an empty slot.
    for (std::size_t i = stylehash(attributes) & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = styleslots_[i];
        if (slot == 0) {
            styles_.push_back(attributes);
            styleslots_[i] = static_cast<std::uint32_t>(styles_.size());
            return static_cast<std::uint32_t>(styles_.size() - 1);
        }
        // Equal attributes return their existing place, so each distinct value is stored only once
        // in styles_.
        if (styles_[slot - 1] == attributes) return slot - 1;
    }
}

void MemoryDocument::clearstyles() {
    styles_.clear();
    styleslots_.assign(16, 0);
    laststyles_.fill(nostyle);
}

std::string& MemoryDocument::clipboard() {
    // Built on first use and shared by every MemoryDocument, so text copied in one document can be
    // pasted into another.
    static std::string board;
    return board;
}

std::size_t MemoryDocument::runindex(int position) const {
    // The last run starting at or before the position.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                               [](int p, const Span& r) { return p < r.start; });
    // Runs are sorted by start. When no run starts at or before the position, run 0 is returned;
    // callers check for an empty list first.
    return it == runs_.begin() ? 0 : static_cast<std::size_t>(it - runs_.begin() - 1);
}

CharAttributes MemoryDocument::attributesat(int position) const {
    if (runs_.empty()) return insertion_;
    return styles_[runs_[runindex(position)].style];
}

void MemoryDocument::droplines(int count) {
    count = std::min(count, static_cast<int>(breaks_.size()));
    if (count <= 0) return;
    // The lines go together with the breaks that end them. The last line has no break and is never
    // dropped. For example, "ab\ncd\nef" with breaks [2, 5] and a count of 1 gives cut 3, leaving
    // "cd\nef" with breaks [2].
    const int cut = breaks_[static_cast<std::size_t>(count) - 1] + 1;
    text_.erase(0, static_cast<std::size_t>(cut));
    breaks_.erase(breaks_.begin(), breaks_.begin() + count);
    for (int& b : breaks_) b -= cut;
    paragraphs_.erase(paragraphs_.begin(), paragraphs_.begin() + count);
    // The runs that end within the dropped text go; the one that goes on past it starts at 0.
    const auto kept =
        std::find_if(runs_.begin(), runs_.end(), [&](const Span& r) { return r.end > cut; });
    runs_.erase(runs_.begin(), kept);
    for (Span& r : runs_) {
        r.start = std::max(r.start - cut, 0);
        r.end -= cut;
    }
    // A selection that lay inside the dropped text collapses to 0; one that crossed the cut keeps
    // its part after it.
    const int end = std::max(selstart_ + sellength_ - cut, 0);
    selstart_ = std::max(selstart_ - cut, 0);
    sellength_ = end - selstart_;
}

void MemoryDocument::splitat(int position) {
    // This makes a run start at the position, so that the edges of a range fall on run boundaries.
    // It does nothing at 0, at the end of the text, or where a run already starts.
    if (runs_.empty() || position <= 0 || position >= length()) return;
    std::size_t i = runindex(position);
    if (runs_[i].start == position) return;
    // The new run copies the style; its end is set by the mergeruns() that every caller runs
    // afterwards.
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 Span{.start = position, .style = runs_[i].style});
}

// Drops empty runs, joins neighbours of equal attributes, and sets every run's end. Changes
// to the runs keep their starts right and end here. In place: a second list of the runs of a
// long document would double their memory.
void MemoryDocument::mergeruns() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // runs_[i + 1] is not yet overwritten: `kept` never passes i.
        const int end = i + 1 < runs_.size() ? runs_[i + 1].start : length();
        // The next run starts at the same place, so this one covers nothing.
        if (runs_[i].start >= end) continue;  // empty run
        // The kept run before absorbs this one, because ends are worked out later from the starts
        // that remain.
        if (kept > 0 && runs_[kept - 1].style == runs_[i].style) continue;
        runs_[kept] = runs_[i];
        ++kept;
    }
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(kept), runs_.end());
    // After the leading runs are dropped, this makes every position from 0 on belong to a run.
    if (!runs_.empty()) runs_.front().start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i)
        runs_[i].end = i + 1 < runs_.size() ? runs_[i + 1].start : length();
}

int MemoryDocument::paragraphof(int position) const {
    // This counts the breaks before the position, and a '\n' belongs to the paragraph it ends. For
    // example, with breaks [2, 5], position 2 is in paragraph 0 and position 3 is in paragraph 1.
    return static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), position) -
                            breaks_.begin());
}

void MemoryDocument::replace(int start, int len, std::string_view text,
                             const CharAttributes& attributes) {
    const int size = length();
    start = std::clamp(start, 0, size);
    len = std::clamp(len, 0, size - start);
    const int added = static_cast<int>(text.size());

    // The fast path skips splitat() and mergeruns(): it extends the last run when the style
    // matches and sets the end directly. New paragraphs copy the attributes of the last one.
    if (start == size && len == 0) {  // appending: the common case
        if (added == 0) return;
        const std::uint32_t style = intern(attributes);
        if (runs_.empty() || runs_.back().style != style)
            runs_.push_back(Span{.start = start, .style = style});
        runs_.back().end = start + added;
        for (std::size_t i = text.find('\n'); i != std::string_view::npos;
             i = text.find('\n', i + 1)) {
            breaks_.push_back(start + static_cast<int>(i));
            paragraphs_.push_back(paragraphs_.back());
        }
        text_.append(text);
        return;
    }

    const int p = paragraphof(start);
    // Remove the old range.
    if (len > 0) {
        // After splitting at both edges, runs inside the range move to its start and become empty,
        // and runs behind it shift back by len.
        splitat(start);
        splitat(start + len);
        for (auto& run : runs_) {
            if (run.start >= start + len)
                run.start -= len;
            else if (run.start > start)
                run.start = start;  // now empty, dropped by mergeruns
        }
        auto first = std::lower_bound(breaks_.begin(), breaks_.end(), start);
        auto last = std::lower_bound(breaks_.begin(), breaks_.end(), start + len);
        const auto removed = last - first;
        // The paragraphs ended by the removed breaks go, so paragraph p, which holds the start,
        // keeps its attributes. For example, with breaks [2, 5], replace(1, 3, ...) removes break
        // 2 and paragraph 1.
        paragraphs_.erase(paragraphs_.begin() + p + 1, paragraphs_.begin() + p + 1 + removed);
        first = breaks_.erase(first, last);
        for (auto it = first; it != breaks_.end(); ++it) *it -= len;
        text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
    }
    // Insert the new text.
    if (added > 0) {
        splitat(start);
        auto it = std::lower_bound(runs_.begin(), runs_.end(), start,
                                   [](const Span& r, int pos) { return r.start < pos; });
        // Runs at or after the start shift forward, and the new run goes before them, so the
        // inserted text takes the given attributes.
        for (auto k = it; k != runs_.end(); ++k) k->start += added;
        runs_.insert(it, Span{.start = start, .style = intern(attributes)});
        auto at = std::lower_bound(breaks_.begin(), breaks_.end(), start);
        for (auto b = at; b != breaks_.end(); ++b) *b += added;
        std::vector<int> fresh;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') fresh.push_back(start + static_cast<int>(i));
        breaks_.insert(at, fresh.begin(), fresh.end());
        // The paragraphs that the new line breaks create take the attributes of paragraph p.
        paragraphs_.insert(paragraphs_.begin() + p + 1, fresh.size(),
                           paragraphs_[static_cast<std::size_t>(p)]);
        text_.insert(static_cast<std::size_t>(start), text);
    }
    mergeruns();
}

void MemoryDocument::settext(std::string_view text) {
    clear();
    replace(0, 0, text, insertion_);
}

void MemoryDocument::clear() {
    // The attributes of the last paragraph outlive the clearing, and the empty document's single
    // paragraph takes them.
    ParaAttributes last = paragraphs_.back();
    text_.clear();
    runs_.clear();
    clearstyles();
    breaks_.clear();
    paragraphs_.assign(1, last);
    selstart_ = sellength_ = 0;
    insertion_ = default_;
}

int MemoryDocument::linecount() const {
    // An empty text has no lines; otherwise there is one more line than there are breaks.
    return text_.empty() ? 0 : static_cast<int>(breaks_.size()) + 1;
}

std::string MemoryDocument::line(int n) const {
    if (n < 0 || n >= linecount()) return {};
    const auto i = static_cast<std::size_t>(n);
    int from = n == 0 ? 0 : breaks_[i - 1] + 1;
    int to = i < breaks_.size() ? breaks_[i] : length();
    return text_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

void MemoryDocument::setline(int n, std::string_view text) {
    if (n < 0) return;
    if (n >= linecount()) {
        appendline(text);
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    const int from = n == 0 ? 0 : breaks_[i - 1] + 1;
    const int to = i < breaks_.size() ? breaks_[i] : length();
    replace(from, to - from, text, insertion_);
    // The selection moves with the text as in the window's control: an end within the line or at
    // its start goes after the new text, an end behind it shifts by the change of length.
    const int added = static_cast<int>(text.size());
    // For example, a line from 3 to 5 replaced by 4 bytes maps position 1 to 1, position 4 to 7
    // and position 8 to 10.
    const auto moved = [&](int position) {
        return position < from  ? position
               : position <= to ? from + added
                                : position - to + from + added;
    };
    const int first = moved(selstart_);
    const int last = moved(selstart_ + sellength_);
    selstart_ = first;
    sellength_ = last - first;
}

void MemoryDocument::appendline(std::string_view text) {
    if (text_.empty()) {
        if (text.empty()) {
            // An empty first line still counts as a line: it is a line break with nothing after.
            replace(0, 0, "\n", insertion_);
            return;
        }
        replace(0, 0, text, insertion_);
        return;
    }
    // A document that already has text gets a line break before the new line.
    std::string piece;
    piece.reserve(text.size() + 1);
    piece += '\n';
    piece += text;
    replace(length(), 0, piece, insertion_);
}

void MemoryDocument::setselection(int start, int len) {
    selstart_ = std::clamp(start, 0, length());
    sellength_ = std::clamp(len, 0, length() - selstart_);
    // New text takes the attributes of the character before the caret, or over a selection those
    // of its last character, as in the window's control.
    if (!text_.empty())
        insertion_ = attributesat(selstart_ + sellength_ > 0 ? selstart_ + sellength_ - 1 : 0);
}

std::string MemoryDocument::seltext() const {
    return text_.substr(static_cast<std::size_t>(selstart_), static_cast<std::size_t>(sellength_));
}

void MemoryDocument::insert(std::string_view text) {
    replace(selstart_, sellength_, text, insertion_);
    // The caret ends up after the inserted text, with nothing selected.
    selstart_ = std::min(selstart_ + static_cast<int>(text.size()), length());
    sellength_ = 0;
}

CharAttributes MemoryDocument::selattributes() const {
    // Without a selection this is what typing would use; with a selection it is the attributes of
    // its first character.
    return sellength_ == 0 ? insertion_ : attributesat(selstart_);
}

CharAttributes MemoryDocument::caretattributesat(int position) const {
    // As setselection() sets the insertion attributes for a caret there.
    if (text_.empty()) return insertion_;
    const int p = std::clamp(position, 0, length());
    return attributesat(p > 0 ? p - 1 : 0);
}

ParaAttributes MemoryDocument::paraattributesat(int position) const {
    return paragraphs_[static_cast<std::size_t>(paragraphof(std::clamp(position, 0, length())))];
}

void MemoryDocument::applyattributes(int start, int len, const auto& change) {
    // This happens even with no selection, so a caret's next typing takes the change.
    change(insertion_);  // text typed over the selection takes its new attributes
    if (len == 0) return;
    splitat(start);
    splitat(start + len);
    // splitat() has made the range's edges run boundaries, so exactly the runs starting inside the
    // range are restyled.
    for (Span& run : runs_) {
        if (run.start >= start && run.start < start + len) {
            CharAttributes attributes = styles_[run.style];
            change(attributes);
            run.style = intern(attributes);
        }
    }
    mergeruns();
}

void MemoryDocument::setselattributes(const CharAttributes& a) {
    applyattributes(selstart_, sellength_, [&](CharAttributes& x) { x = a; });
}
void MemoryDocument::setselcolour(Colour colour) {
    applyattributes(selstart_, sellength_, [&](CharAttributes& x) { x.colour = colour; });
}
void MemoryDocument::setselstyle(std::uint8_t style) {
    applyattributes(selstart_, sellength_, [&](CharAttributes& x) { x.style = style; });
}
void MemoryDocument::setselsize(int size) {
    applyattributes(selstart_, sellength_, [&](CharAttributes& x) {
        x.size = size;
        x.halfpoint = false;
    });
}
void MemoryDocument::setselname(std::string_view name) {
    applyattributes(selstart_, sellength_, [&](CharAttributes& x) { x.name = std::string(name); });
}

ParaAttributes MemoryDocument::paraattributes() const {
    return paragraphs_[static_cast<std::size_t>(paragraphof(selstart_))];
}

void MemoryDocument::setparaattributes(const ParaAttributes& a) {
    const int first = paragraphof(selstart_);
    const int last = paragraphof(selstart_ + sellength_);
    // Every paragraph the selection touches is changed, including the one holding its end.
    for (int i = first; i <= last; ++i) paragraphs_[static_cast<std::size_t>(i)] = a;
}

void MemoryDocument::cut() {
    // copy() leaves the clipboard as it was when nothing is selected; insert("") then removes the
    // selection.
    copy();
    insert("");
}
void MemoryDocument::copy() {
    if (sellength_ > 0) clipboard() = seltext();
}
void MemoryDocument::paste() {
    // The pasted text takes the insertion attributes, not the ones it had where it was copied.
    insert(clipboard());
}

bool MemoryDocument::loadfromfile(const std::string& path, FileFormat format) {
    const SourceBytes file = readsourcefile(path, format);
    // False when the file could not be read or its contents could not be loaded.
    return file.failure == SourceFailure::None && loadbytes(file.bytes, format);
}

bool MemoryDocument::loadbytes(std::string_view bytes, FileFormat format) {
    if (format == FileFormat::RichText) return readrtf(bytes, *this);
    // Plain text is decoded and takes the default insertion attributes that settext() sets after
    // clearing.
    settext(decodetextfile(bytes));
    return true;
}

bool MemoryDocument::savetofile(const std::string& path, FileFormat format) const {
    // Plain text is always written as UTF-8, whatever encoding it was read in.
    return replacewholefile(path, format == FileFormat::RichText
                                      ? writertf(*this)
                                      : encodetextfile(text_, TextEncoding::Utf8).bytes);
}

}  // namespace quendrel
