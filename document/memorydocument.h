// An in-memory RichDocument: the text with runs of character attributes and one set of paragraph
// attributes per paragraph. The model that RTF is read into and written from, the documents of the
// command-line front end, and the tests'. Appending at the end (what a translation run does) costs
// amortised constant time.
#pragma once

#include <vector>

#include "document/richdocument.h"

namespace quendrel {

class MemoryDocument final : public RichDocument {
  public:
    struct Run {
        int start = 0;  ///< first character of the run
        int end = 0;    ///< just after its last character: where the next run starts, or the end
        CharAttributes attributes;
    };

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
    const std::vector<Run>& runs() const { return runs_; }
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
    std::size_t runindex(int position) const;
    void splitat(int position);
    void mergeruns();
    void applyattributes(int start, int length, const auto& change);
    void replace(int start, int length, std::string_view text, const CharAttributes& attributes);
    int paragraphof(int position) const;

    std::string text_;
    std::vector<Run> runs_;
    std::vector<int> breaks_;                 ///< positions of the line feeds, ascending
    std::vector<ParaAttributes> paragraphs_;  ///< breaks_.size() + 1 entries
    CharAttributes default_;
    CharAttributes insertion_;
    int selstart_ = 0;
    int sellength_ = 0;
    int updates_ = 0;
    Rect rect_;
};

}  // namespace quendrel
