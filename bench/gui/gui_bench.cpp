// The speed goal of the desktop window: a source of 2,000,000 characters translated into the
// output window and laid out within 2.5 s, the program staying under 150 MB. Prints the time of
// the run, of the layout after it, and the process's peak memory; asserts nothing.
//   gui_bench [CHARACTERS [COMPARISON [word-by-word]]]
// COMPARISON (default 50,000) is the size of a second source, translated once as the window does
// it and once with every piece going straight into the live widget, for the ratio between them.
// "word-by-word" turns the transfer step off (English order and meanings by context), for the
// time it takes beside the defaults.
// Runs on the offscreen platform unless another is chosen; needs words.dat in the program
// directory of the build.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchwindow.h"
#include "engine/driver.h"
#include "platform/memory/memorysettingsstore.h"
#include "platform/memory/recordingmessages.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/mainform.h"

namespace {

/// Processor time of the process so far (user and system), in milliseconds: the figure to compare
/// when other programs share the machine.
long long cpumilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<long long>(t.tv_sec) * 1000 + t.tv_usec / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Ordinary German prose, repeated to the length asked for, in lines of one paragraph each.
QString germantext(int characters) {
    const QString paragraph = QStringLiteral(
        "Der alte Mann ging am Morgen mit seinem Hund durch den Wald, weil die Sonne schien und "
        "die "
        "Vögel sangen. Am Nachmittag kaufte er im Dorf Brot, Käse und einige Äpfel für seine "
        "Enkel, "
        "die am Wochenende zu Besuch kommen wollten. Seine Tochter arbeitet seit drei Jahren als "
        "Ärztin in einem großen Krankenhaus in der Stadt; sie hat wenig Zeit, aber sie ruft ihn "
        "jeden Abend an. Die Haustürschlüssel lagen wieder einmal auf dem Küchentisch, z.B. neben "
        "der Zeitung von gestern. Obwohl es draußen kalt war, öffnete er das Fenster und hörte dem "
        "Regen zu, der leise auf das Dach fiel.\n");
    QString text;
    text.reserve(characters + paragraph.size());
    while (text.size() < characters) text += paragraph;
    text.truncate(characters);
    return text;
}

/// The output window as a document without bulk updates: every piece goes into the live widget.
class LiveDocument final : public quendrel::RichDocument {
  public:
    explicit LiveDocument(quendrel::RichDocument& d) : d_(d) {}
    std::string text() const override { return d_.text(); }
    void settext(std::string_view t) override { d_.settext(t); }
    void clear() override { d_.clear(); }
    int length() const override { return d_.length(); }
    int linecount() const override { return d_.linecount(); }
    std::string line(int n) const override { return d_.line(n); }
    void setline(int n, std::string_view t) override { d_.setline(n, t); }
    void appendline(std::string_view t) override { d_.appendline(t); }
    void clearlines() override { d_.clearlines(); }
    void beginupdate() override {}
    void endupdate() override {}
    int selstart() const override { return d_.selstart(); }
    int sellength() const override { return d_.sellength(); }
    void setselection(int start, int length) override { d_.setselection(start, length); }
    std::string seltext() const override { return d_.seltext(); }
    void insert(std::string_view t) override { d_.insert(t); }
    quendrel::CharAttributes selattributes() const override { return d_.selattributes(); }
    void setselattributes(const quendrel::CharAttributes& a) override { d_.setselattributes(a); }
    void setselcolour(quendrel::Colour c) override { d_.setselcolour(c); }
    void setselstyle(std::uint8_t s) override { d_.setselstyle(s); }
    void setselsize(int s) override { d_.setselsize(s); }
    void setselname(std::string_view n) override { d_.setselname(n); }
    quendrel::CharAttributes caretattributesat(int p) const override {
        return d_.caretattributesat(p);
    }
    quendrel::ParaAttributes paraattributesat(int p) const override {
        return d_.paraattributesat(p);
    }
    quendrel::CharAttributes defaultattributes() const override { return d_.defaultattributes(); }
    void setdefaultattributes(const quendrel::CharAttributes& a) override {
        d_.setdefaultattributes(a);
    }
    quendrel::ParaAttributes paraattributes() const override { return d_.paraattributes(); }
    void setparaattributes(const quendrel::ParaAttributes& p) override { d_.setparaattributes(p); }
    bool canundo() const override { return d_.canundo(); }
    void undo() override { d_.undo(); }
    void cut() override { d_.cut(); }
    void copy() override { d_.copy(); }
    void paste() override { d_.paste(); }
    int positionfrompoint(int x, int y) const override { return d_.positionfrompoint(x, y); }
    void setformattingrect(const quendrel::Rect& r) override { d_.setformattingrect(r); }
    bool loadfromfile(const std::string& p, quendrel::FileFormat f) override {
        return d_.loadfromfile(p, f);
    }
    bool savetofile(const std::string& p, quendrel::FileFormat f) const override {
        return d_.savetofile(p, f);
    }

  private:
    quendrel::RichDocument& d_;
};

/// Milliseconds to translate the window's source and lay the output out.
qint64 timedrun(quendrel::ui::TTranslate& window, const quendrel::TranslationContext& context) {
    QElapsedTimer clock;
    clock.start();
    quendrel::TranslateButtonClick(context);
    window.RichOutput->document()->documentLayout()->documentSize();
    QApplication::processEvents();
    return clock.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int characters = argc > 1 ? std::atoi(argv[1]) : 2000000;
    const int comparison = argc > 2 ? std::atoi(argv[2]) : 50000;
    QApplication application(argc, argv);

    quendrel::MemorySettingsStore key;
    quendrel::RecordingMessages messages;
    messages.onmessage = [](std::string_view text) {
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    };
    const double startmb = quendrel::bench::peakmegabytes();
    quendrel::ui::TTranslate window(quendrel::ui::WindowServices{
        .key = key, .messages = messages, .programdir = QUENDREL_PROGRAM_DIR});
    if (window.terminaterequested()) return 1;
    quendrel::bench::showwindow(window);
    const double loadedmb = quendrel::bench::peakmegabytes();

    quendrel::settings.Autotranslate = false;
    if (argc > 3 && std::string(argv[3]) == "word-by-word")
        quendrel::settings.EnglishOrder = quendrel::settings.ContextMeanings = false;
    window.InputMemo->setPlainText(germantext(characters));
    QApplication::processEvents();
    const double sourcemb = quendrel::bench::peakmegabytes();

    const long long cpu = cpumilliseconds();
    QElapsedTimer clock;
    clock.start();
    window.TranslateButtonClick();
    const qint64 run = clock.elapsed();
    QTextDocument* output = window.RichOutput->document();
    const QSizeF size = output->documentLayout()->documentSize();  // lays the whole output out
    QApplication::processEvents();
    const qint64 total = clock.elapsed();
    const long long cputotal = cpumilliseconds() - cpu;

    std::printf("source: %d characters; output: %d characters, %.0f pixels high\n", characters,
                output->characterCount() - 1, size.height());
    std::printf(
        "translation run: %lld ms; with the layout of the output: %lld ms (goal 2500 ms); "
        "processor time %lld ms\n",
        static_cast<long long>(run), static_cast<long long>(total), cputotal);
    std::printf(
        "peak memory: %.1f MB (goal 150 MB); at start %.1f MB, dictionary and window %.1f MB, "
        "with the source %.1f MB\n",
        quendrel::bench::peakmegabytes(), startmb, loadedmb, sourcemb);

    if (comparison > 0) {
        window.InputMemo->setPlainText(germantext(comparison));
        const qint64 blocked = timedrun(window, window.context());
        LiveDocument live(window.outputdocument());
        const quendrel::TranslationContext direct{window.context().InputMemo, live,
                                                  window.context().pump, window.context().controls};
        const qint64 unblocked = timedrun(window, direct);
        std::printf(
            "%d characters: %lld ms as the window runs it, %lld ms into the live widget (%.1f "
            "times)\n",
            comparison, static_cast<long long>(blocked), static_cast<long long>(unblocked),
            blocked > 0 ? static_cast<double>(unblocked) / static_cast<double>(blocked) : 0.0);
    }
    return 0;
}
