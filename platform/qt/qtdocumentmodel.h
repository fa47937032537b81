// The one home of the conversions between the core's document model and Qt's formats: a run's
// attributes as a character format or a font and back, a paragraph's as a block format and back,
// and the whole model (the RTF reader's and writer's) to and from a QTextDocument, one block per
// paragraph with its alignment, indents and bullet, and the runs in their formats.
#pragma once

#include <cstdint>

#include "document/memorydocument.h"

class QFont;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

namespace quendrel {

/// The Qt character format of a run's attributes.
QTextCharFormat charformat(const CharAttributes& a);

/// The style bits as a character format's weight, italic, underline and strike-out.
void setstyle(QTextCharFormat& format, std::uint8_t style);

/// The style bits of a font.
std::uint8_t stylebits(const QFont& font);

/// A font of the attributes' name, size (at least a point) and style bits.
QFont fontof(const CharAttributes& a);

/// A paragraph's attributes as a block format, and back; `pixelspertwip` converts the indents.
QTextBlockFormat blockformat(const ParaAttributes& p, double pixelspertwip);
ParaAttributes paraattributes(const QTextBlockFormat& format, bool bullet, double pixelspertwip);

/// Replaces the contents of `document` by the model.
void modeltoqt(const MemoryDocument& model, QTextDocument& document, double pixelspertwip);

/// The model of `document`; `defaults` gives what a format leaves unset (font, size, colour).
void qttomodel(const QTextDocument& document, MemoryDocument& model, double pixelspertwip,
               const CharAttributes& defaults);

}  // namespace quendrel
