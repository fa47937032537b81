// Reading RTF into the document model against unrtf turning the same file into text, side by
// side in one run (unrtf is the Unix world's RTF reader; Debian package unrtf).
//   rtf_bench [MEGABYTES]      default 10
// Prints the best of five runs of each and their ratio; asserts nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bench/rtfsample.h"
#include "document/rtf/rtf.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string rtf =
        quendrel::bench::rtfsample(static_cast<std::size_t>(megabytes * 1024 * 1024));
    const auto path = std::filesystem::temp_directory_path() /
                      ("quendrel-rtf-bench-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(path, std::ios::binary) << rtf;

    double ours = 1e9, theirs = 1e9;
    std::size_t characters = 0;
    for (int run = 0; run < 5; ++run) {
        // Ours from the file, as the window and quendrel-cli read it.
        auto start = Clock::now();
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        quendrel::MemoryDocument document;
        quendrel::readrtf(bytes, document);
        ours = std::min(ours, seconds(Clock::now() - start));
        characters = static_cast<std::size_t>(document.length());

        start = Clock::now();
        const std::string command = "unrtf --text '" + path.string() + "' > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "unrtf failed (is the package unrtf installed?)\n");
            std::filesystem::remove(path);
            return 1;
        }
        theirs = std::min(theirs, seconds(Clock::now() - start));
    }
    std::filesystem::remove(path);
    std::printf("RTF file: %.1f MB, %zu characters of text\n", rtf.size() / 1048576.0, characters);
    std::printf("readrtf into the model: %8.3f s (%.0f MB/s)\n", ours,
                rtf.size() / 1048576.0 / ours);
    std::printf("unrtf --text:           %8.3f s\n", theirs);
    std::printf("unrtf takes %.1f times as long as readrtf\n", theirs / ours);
    return 0;
}
