// The two things QtRichDocument keeps beside its QTextDocument so that a translation run stays
// fast: the pieces of the run not yet put in, and the map between the core's and Qt's positions.
// Each says when what it holds is valid.
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

#include "platform/qt/qtext.h"

namespace quendrel {

/// Pieces of a run gathered while they share one format, to go into the document together: one
/// insertion instead of hundreds of thousands. Also holds that format, the insertion attributes
/// of the run, once known.
class PendingRun {
  public:
    bool empty() const { return text_.isEmpty(); }
    /// Code units gathered.
    qsizetype size() const { return text_.size(); }
    /// No gathered piece holds a character outside CP1252.
    bool plain() const { return plain_; }

    void add(const QString& piece, bool plain) {
        text_ += piece;
        plain_ = plain_ && plain;
    }
    /// Puts the gathered pieces in at `cursor`, in the run's format.
    void putinto(QTextCursor& cursor) {
        cursor.insertText(text_, format_);
        discard();
    }
    void discard() {
        text_.clear();
        plain_ = true;
    }

    /// Whether the run's format is known; it is forgotten whenever the caret or the document
    /// changes in any other way.
    bool hasformat() const { return hasformat_; }
    const QTextCharFormat& format() const { return format_; }
    void setformat(QTextCharFormat format) {
        format_ = std::move(format);
        hasformat_ = true;
    }
    void forgetformat() { hasformat_ = false; }

  private:
    QString text_;
    bool plain_ = true;
    QTextCharFormat format_;  ///< kept as one object, so that its hash is computed once
    bool hasformat_ = false;
};

/// The PositionMap of a document's text, made again only when the text changed. Adding plain
/// CP1252 text to a document whose map is the identity keeps it the identity without a scan.
class PositionCache {
  public:
    /// The map of `document` as it is now.
    const PositionMap& of(const QTextDocument& document) {
        const int characters = document.characterCount();
        if (!valid_ || characters != characters_) {
            map_ = PositionMap(document.toRawText());
            valid_ = true;
            characters_ = characters;
        }
        return map_;
    }
    /// The text changed in a way not known here.
    void invalidate() { valid_ = false; }
    /// The document was emptied: the map is the identity.
    void empty(const QTextDocument& document) {
        map_ = PositionMap();
        valid_ = true;
        characters_ = document.characterCount();
    }
    /// Makes `change`, which adds text to `document` (`plain`: no character outside CP1252),
    /// and keeps the map when it stays the identity.
    template <typename Change>
    void add(const QTextDocument& document, bool plain, Change change) {
        const bool keep =
            plain && valid_ && characters_ == document.characterCount() && map_.identity();
        change();
        if (keep)
            characters_ = document.characterCount();
        else
            valid_ = false;
    }

  private:
    PositionMap map_;
    bool valid_ = false;
    int characters_ = -1;  ///< the document's character count when the map was made
};

}  // namespace quendrel
