// The window's speed and memory with large documents, each row beside a reference measured in the
// same run (the machine is shared: compare the ratios):
//   open an RTF document in the source window, to the first paint  | its plain text put into a
//                                                                      bare QTextEdit
//   translate it with "Preserve text style"                          | translate it without
//   translate 2,000,000 characters of plain text                     | (figure only)
// and the process's peak memory.
//   window_bench HEAVY5.rtf HEAVY2.rtf        (bench/gui/rtffixtures.py heavy 5 / heavy 2)
// Runs on the offscreen platform unless another is chosen; needs words.dat in the program
// directory of the build. Prints milliseconds; asserts nothing.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <string>

#include "benchwindow.h"
#include "document/memorydocument.h"
#include "document/sourcefile.h"
#include "platform/memory/memorysettingsstore.h"
#include "platform/memory/recordingmessages.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/files.h"
#include "ui/mainform.h"

namespace {

// Best of three.
template <typename Run>
qint64 best(Run run) {
    qint64 fastest = -1;
    for (int i = 0; i < 3; ++i) {
        const qint64 t = run();
        if (fastest < 0 || t < fastest) fastest = t;
    }
    return fastest;
}

qint64 openinwindow(quendrel::ui::TTranslate& window, const std::string& path) {
    QElapsedTimer clock;
    clock.start();
    window.files->opensourcefile(path);
    window.InputMemo->viewport()->repaint();
    QApplication::processEvents();
    return clock.elapsed();
}

qint64 plainintobare(const QString& text) {
    QTextEdit bare;
    bare.resize(600, 500);
    bare.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    bare.setPlainText(text);
    bare.viewport()->repaint();
    QApplication::processEvents();
    return clock.elapsed();
}

qint64 translate(quendrel::ui::TTranslate& window) {
    QElapsedTimer clock;
    clock.start();
    window.TranslateButtonClick();
    window.RichOutput->viewport()->repaint();
    QApplication::processEvents();
    return clock.elapsed();
}

void row(const char* what, qint64 ms, const char* reference, qint64 refms) {
    std::printf("%-44s %7lld ms | %-36s %7lld ms | ratio %.2f\n", what, (long long)ms, reference,
                (long long)refms, refms > 0 ? double(ms) / double(refms) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_bench HEAVY5.rtf HEAVY2.rtf\n");
        return 2;
    }
    quendrel::MemorySettingsStore key;
    quendrel::RecordingMessages messages;
    const double startmb = quendrel::bench::peakmegabytes();
    quendrel::ui::TTranslate window(quendrel::ui::WindowServices{
        .key = key, .messages = messages, .programdir = QUENDREL_PROGRAM_DIR});
    if (window.terminaterequested()) return 1;
    quendrel::bench::showwindow(window);
    const double windowmb = quendrel::bench::peakmegabytes();
    quendrel::settings.Autotranslate = false;

    // Memory first, before the references add their own: the first document opened and
    // translated with the source's style, then without.
    QElapsedTimer first;
    first.start();
    openinwindow(window, argv[1]);
    const qint64 firstopen = first.elapsed();
    const double openedmb = quendrel::bench::peakmegabytes();
    quendrel::settings.PreserveStyle = true;
    const qint64 styled = translate(window);
    const double styledmb = quendrel::bench::peakmegabytes();
    quendrel::settings.PreserveStyle = false;
    const qint64 plain = translate(window);
    std::printf("first open of %s: %lld ms\n", argv[1], static_cast<long long>(firstopen));
    row("translate it with Preserve text style", styled, "without", plain);

    for (int i = 1; i <= 2; ++i) {
        const std::string path = argv[i];
        quendrel::MemoryDocument model;
        model.loadbytes(quendrel::readsourcefile(path, quendrel::FileFormat::RichText).bytes,
                        quendrel::FileFormat::RichText);
        const QString plain = quendrel::toqstring(model.text());
        const qint64 open = best([&] { return openinwindow(window, path); });
        const qint64 bare = best([&] { return plainintobare(plain); });
        const std::string what =
            "open " + path.substr(path.find_last_of('/') + 1) + " (" +
            std::to_string(window.InputMemo->document()->characterCount() - 1) + " chars)";
        row(what.c_str(), open, "its text into a bare QTextEdit", bare);
    }
    QString text;
    const QString sentence = QStringLiteral(
        "Der alte Mann ging am Morgen mit seinem Hund durch den Wald, weil die Sonne schien. ");
    while (text.size() < 2000000) text += sentence;
    text.truncate(2000000);
    window.InputMemo->setPlainText(text);
    const qint64 twomillion = translate(window);
    std::printf("translate 2,000,000 characters of plain text: %lld ms\n", (long long)twomillion);
    std::printf(
        "peak memory: %.1f MB; at start %.1f MB, window and dictionary %.1f MB, with the first "
        "document open %.1f MB, translated with style %.1f MB\n",
        quendrel::bench::peakmegabytes(), startmb, windowmb, openedmb, styledmb);
    return 0;
}
