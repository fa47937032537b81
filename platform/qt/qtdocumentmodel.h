// The core's document model (the RTF reader's and writer's) to and from a QTextDocument: one
// block per paragraph with its alignment, indents and bullet, and the runs in their formats.
#pragma once

#include "document/memorydocument.h"

class QTextCharFormat;
class QTextDocument;

namespace quendrel {

/// The Qt character format of a run's attributes.
QTextCharFormat charformat(const CharAttributes& a);

/// Replaces the contents of `document` by the model. `pixelspertwip` converts the indents.
void modeltoqt(const MemoryDocument& model, QTextDocument& document, double pixelspertwip);

/// The model of `document`; `defaults` gives what a format leaves unset (font, size, colour).
void qttomodel(const QTextDocument& document, MemoryDocument& model, double pixelspertwip,
               const CharAttributes& defaults);

}  // namespace quendrel
