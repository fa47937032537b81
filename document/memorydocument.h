// An in-memory RichDocument: the text with runs of character attributes and one set of paragraph
// attributes per paragraph. The model that RTF is read into and written from, the documents of the
// command-line front end, and the tests'. Appending at the end (what a translation run does) costs
// amortised constant time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/richdocument.h"

namespace quendrel {

class MemoryDocument final : public RichDocument {
  public:
    /// A run as the document's readers see it. Its attributes are the document's own copy,
    /// kept once for all the runs that have them (a long document has many runs but few
    /// distinct attributes); valid until the document changes.
    struct Run {
        int start = 0;  ///< first character of the run
        int end = 0;    ///< just after its last character: where the next run starts, or the end
        const CharAttributes& attributes;
    };
    class RunList;

    MemoryDocument();

    std::string text() const override { return text_; }
    /// The text without a copy; valid until the document changes.
    std::string_view textview() const { return text_; }
    void settext(std::string_view text) override;
    void clear() override;
    int length() const override { return static_cast<int>(text_.size()); }

    int linecount() const override;
    std::string line(int n) const override;
    void setline(int n, std::string_view text) override;
    void appendline(std::string_view text) override;
    void clearlines() override { clear(); }

    void beginupdate() override { ++updates_; }
    void endupdate() override {
        if (updates_ > 0) --updates_;
    }
    int updatedepth() const { return updates_; }

    int selstart() const override { return selstart_; }
    int sellength() const override { return sellength_; }
    void setselection(int start, int length) override;
    std::string seltext() const override;
    void insert(std::string_view text) override;

    CharAttributes selattributes() const override;
    void setselattributes(const CharAttributes& attributes) override;
    void setselcolour(Colour colour) override;
    void setselstyle(std::uint8_t style) override;
    void setselsize(int size) override;
    void setselname(std::string_view name) override;
    CharAttributes caretattributesat(int position) const override;
    ParaAttributes paraattributesat(int position) const override;
    CharAttributes defaultattributes() const override { return default_; }
    void setdefaultattributes(const CharAttributes& attributes) override { default_ = attributes; }

    ParaAttributes paraattributes() const override;
    void setparaattributes(const ParaAttributes& attributes) override;

    // No undo history is kept in memory.
    bool canundo() const override { return false; }
    void undo() override {}
    void cut() override;
    void copy() override;
    void paste() override;

    int positionfrompoint(int, int) const override { return -1; }
    void setformattingrect(const Rect& rect) override { rect_ = rect; }
    Rect formattingrect() const { return rect_; }

    bool loadfromfile(const std::string& path, FileFormat format) override;
    bool savetofile(const std::string& path, FileFormat format) const override;
    /// Replaces the contents by a file's bytes in `format`; false (and the document as it was)
    /// when they are not RTF where RTF was asked for.
    bool loadbytes(std::string_view bytes, FileFormat format);

    /// The runs, adjacent equal runs merged; for renderers and tests.
    RunList runs() const;
    const std::vector<ParaAttributes>& paragraphs() const { return paragraphs_; }
    /// The attributes of the character at a position.
    CharAttributes attributesat(int position) const;
    /// Removes the first `count` lines with their line feeds (those a writer has written out),
    /// keeping the attributes of the rest, the insertion attributes, and the selection where it
    /// was in the rest; a line that has no line feed yet stays whatever `count` asks.
    void droplines(int count);

    /// The clipboard that cut, copy and paste of memory documents share.
    static std::string& clipboard();

  private:
    /// A run as it is kept: its attributes by their place in styles_.
    struct Span {
        int start = 0;
        int end = 0;
        std::uint32_t style = 0;
    };

    std::uint32_t intern(const CharAttributes& attributes);
    std::uint32_t internnew(const CharAttributes& attributes);
    void clearstyles();
    std::size_t runindex(int position) const;
    void splitat(int position);
    void mergeruns();
    void applyattributes(int start, int length, const auto& change);
    void replace(int start, int length, std::string_view text, const CharAttributes& attributes);
    int paragraphof(int position) const;

    std::string text_;
    std::vector<Span> runs_;
    std::vector<CharAttributes> styles_;     ///< each distinct attributes of the runs, once
    std::vector<std::uint32_t> styleslots_;  ///< hash table of styles_: place + 1, 0 when free
    static constexpr std::uint32_t nostyle = 0xFFFFFFFFu;
    std::array<std::uint32_t, 4> laststyles_{nostyle, nostyle, nostyle, nostyle};  ///< lately asked
    std::vector<int> breaks_;                 ///< positions of the line feeds, ascending
    std::vector<ParaAttributes> paragraphs_;  ///< breaks_.size() + 1 entries
    CharAttributes default_;
    CharAttributes insertion_;
    int selstart_ = 0;
    int sellength_ = 0;
    int updates_ = 0;
    Rect rect_;
};

/// The runs of a document in order: a view, valid until the document changes.
class MemoryDocument::RunList {
  public:
    class iterator {
      public:
        using value_type = Run;
        using difference_type = std::ptrdiff_t;
        iterator(const MemoryDocument* document, std::size_t i) : document_(document), i_(i) {}
        Run operator*() const { return RunList(*document_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const iterator& other) const { return i_ == other.i_; }

      private:
        const MemoryDocument* document_;
        std::size_t i_;
    };

    explicit RunList(const MemoryDocument& document) : document_(&document) {}
    std::size_t size() const { return document_->runs_.size(); }
    bool empty() const { return document_->runs_.empty(); }
    Run operator[](std::size_t i) const {
        const Span& span = document_->runs_[i];
        return {span.start, span.end, document_->styles_[span.style]};
    }
    Run front() const { return (*this)[0]; }
    Run back() const { return (*this)[size() - 1]; }
    iterator begin() const { return {document_, 0}; }
    iterator end() const { return {document_, size()}; }

  private:
    const MemoryDocument* document_;
};

inline MemoryDocument::RunList MemoryDocument::runs() const {
    return RunList(*this);
}

}  // namespace quendrel
