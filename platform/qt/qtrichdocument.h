// RichDocument over a QTextEdit: the source and output windows as the engine and the window
// commands see them. Positions and lengths are the core's (CP1252 characters, see qtext.h).
//
// Between beginupdate() and endupdate() the document works on a cursor of its own inside one edit
// block, with repainting of the control suspended and no undo kept, and gathers pieces of the
// same format before they go in (a PendingRun): a translation run inserts hundreds of thousands
// of pieces, which is many times faster that way than through the live widget. The control gets
// the selection back at the end. Whatever is asked of the document meanwhile sees every piece.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>
#include <utility>
#include <vector>

#include "document/richdocument.h"
#include "platform/cp1252.h"
#include "platform/qt/documentcaches.h"
#include "platform/qt/qtext.h"

class QTextEdit;

namespace quendrel {

class QtRichDocument final : public QObject, public RichDocument {
    Q_OBJECT
  public:
    explicit QtRichDocument(QTextEdit* edit);
    QtRichDocument(const QtRichDocument&) = delete;
    QtRichDocument& operator=(const QtRichDocument&) = delete;

    QTextEdit* control() const { return edit_; }

    std::string text() const override;
    void settext(std::string_view text) override;
    void clear() override;
    int length() const override;
    bool overflowed() const override { return overflowed_; }
    /// The characters the last settext() or loadfromfile() brought, before any cut to the
    /// control's limit.
    qsizetype offeredlength() const { return offered_; }

    int linecount() const override;
    std::string line(int n) const override;
    void setline(int n, std::string_view text) override;
    void appendline(std::string_view text) override;
    void clearlines() override { clear(); }

    void beginupdate() override;
    void endupdate() override;
    bool updating() const { return updates_ > 0; }

    int selstart() const override;
    int sellength() const override;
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
    CharAttributes defaultattributes() const override;
    void setdefaultattributes(const CharAttributes& attributes) override;

    ParaAttributes paraattributes() const override;
    void setparaattributes(const ParaAttributes& attributes) override;

    bool canundo() const override;
    void undo() override;
    void cut() override;
    void copy() override;
    void paste() override;

    int positionfrompoint(int x, int y) const override;
    void setformattingrect(const Rect& rect) override;

    bool loadfromfile(const std::string& path, FileFormat format) override;
    /// Plain text is saved as UTF-8.
    bool savetofile(const std::string& path, FileFormat format) const override;
    /// Saves the text as a text file in `encoding`: how many characters became "?", or nothing
    /// when the file could not be written.
    std::optional<std::size_t> savetext(const std::string& path, TextEncoding encoding) const;
    /// Replaces the contents by a file's bytes in `format`, cut to what the control holds; false
    /// (and the document as it was) when they are not RTF where RTF was asked for.
    bool loadbytes(std::string_view bytes, FileFormat format);

  private:
    /// The caret and selection: the run's own cursor while updating, else the control's. Puts
    /// the pending pieces in first.
    QTextCursor cursor() const;
    void setcursor(const QTextCursor& cursor);
    void mergeformat(const QTextCharFormat& format);
    const PositionMap& positions() const;
    /// Text cut to the room the control has left.
    QString fitted(std::string_view text, int replaced) const;
    double pixelsperpoint() const;
    /// The attributes of a character format as the document shows them.
    CharAttributes attributesof(const QTextCharFormat& format) const;
    /// The Qt position of a core position, within the text.
    int qtposition(int position) const;
    void applymargins();
    /// Puts the gathered pieces of a run into the document.
    void flush() const;

    QTextEdit* edit_;
    mutable QTextCursor work_;  ///< the selection while updating
    // Every question flushes the pending run first, so both caches change under const methods.
    mutable PendingRun pending_;  ///< while updating: pieces not yet in the document
    mutable PositionCache positions_;
    std::vector<std::pair<CharAttributes, QTextCharFormat>> formats_;  ///< recently set attributes
    // The last format read and its attributes: a run reads the same few formats word by word.
    mutable QTextCharFormat readformat_;
    mutable CharAttributes readattributes_;
    mutable QFont readbase_;
    mutable QColor readtext_;
    mutable bool hasread_ = false;
    int updates_ = 0;
    Rect rect_;
    bool hasrect_ = false;
    bool undowasenabled_ = true;
    mutable bool overflowed_ = false;  ///< text was cut to the control's limit
    qsizetype offered_ = 0;            ///< see offeredlength()
};

}  // namespace quendrel
