// Where the time of opening an RTF file in a window goes: reading the file into the model,
// building the window's document from it, the first paint, and the layout of the whole document.
//   open_profile FILE.rtf [--full]
// --full also lays the whole document out (what a scroll to the end costs). Prints milliseconds.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/memorydocument.h"
#include "document/sourcefile.h"
#include "platform/qt/qtdocumentmodel.h"
#include "platform/qt/qtrichdocument.h"
#include "platform/qt/richedit.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const bool full = argc > 2 && std::strcmp(argv[2], "--full") == 0;
    quendrel::RichEdit edit;
    edit.resize(700, 500);
    edit.show();
    QApplication::processEvents();
    quendrel::QtRichDocument document(&edit);

    QElapsedTimer clock;
    clock.start();
    const quendrel::SourceBytes file =
        quendrel::readsourcefile(argv[1], quendrel::FileFormat::RichText);
    const qint64 read = clock.restart();
    quendrel::MemoryDocument model;
    model.loadbytes(file.bytes, quendrel::FileFormat::RichText);
    const qint64 parse = clock.restart();
    if (std::getenv("DETACHED") != nullptr) {
        QTextDocument detached;
        quendrel::modeltoqt(model, detached, edit.logicalDpiX() / 72.0 / 20);
        std::printf("detached build %lld ms\n", (long long)clock.restart());
        detached.setPageSize(QSizeF(680, 0));
        detached.documentLayout()->documentSize();
        std::printf("detached layout %lld ms\n", (long long)clock.restart());
    }
    document.loadbytes(file.bytes, quendrel::FileFormat::RichText);
    const qint64 build = clock.restart();
    edit.viewport()->repaint();
    QApplication::processEvents();
    const qint64 paint = clock.restart();
    qint64 layout = 0;
    if (full) {
        edit.document()->documentLayout()->documentSize();
        layout = clock.restart();
    }
    std::printf(
        "%s: %d characters, %zu runs, %zu paragraphs; read %lld ms, parse %lld ms, build %lld ms, "
        "first paint %lld ms, whole layout %lld ms\n",
        argv[1], model.length(), model.runs().size(), model.paragraphs().size(), (long long)read,
        (long long)parse, (long long)build, (long long)paint, (long long)layout);
    return 0;
}
