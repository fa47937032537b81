// Opening an RTF document of 2 MB in the source window: reading it through the core's reader,
// building the window's document and laying it out, against the goal of one second.
//   rtf_open_bench [MEGABYTES]     default 2
// Runs on the offscreen platform unless another is chosen; prints the best of three runs.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "bench/rtfsample.h"
#include "platform/qt/qtrichdocument.h"
#include "platform/qt/richedit.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 2.0;
    const std::string rtf =
        quendrel::bench::rtfsample(static_cast<std::size_t>(megabytes * 1024 * 1024));
    const auto path = std::filesystem::temp_directory_path() /
                      ("quendrel-open-bench-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(path, std::ios::binary) << rtf;

    qint64 best = -1, load = 0, layout = 0;
    int characters = 0;
    for (int run = 0; run < 3; ++run) {
        quendrel::RichEdit edit;
        edit.resize(700, 400);
        edit.show();
        quendrel::QtRichDocument document(&edit);
        QElapsedTimer timer;
        timer.start();
        if (!document.loadfromfile(path.string(), quendrel::FileFormat::RichText)) {
            std::fprintf(stderr, "the file did not load\n");
            return 1;
        }
        const qint64 loaded = timer.elapsed();
        edit.document()
            ->documentLayout()
            ->documentSize();  // the whole layout, as for the scroll bar
        QApplication::processEvents();
        const qint64 total = timer.elapsed();
        if (best < 0 || total < best) {
            best = total;
            load = loaded;
            layout = total - loaded;
        }
        characters = document.length();
    }
    std::filesystem::remove(path);
    std::printf("RTF document: %.1f MB, %d characters\n", rtf.size() / 1048576.0, characters);
    std::printf(
        "open in the source window: %lld ms (read and build %lld ms, layout %lld ms); "
        "goal 1000 ms\n",
        static_cast<long long>(best), static_cast<long long>(load), static_cast<long long>(layout));
    return 0;
}
