// The translation commands of quendrel-cli, run in-process on a small dictionary directory.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "dictionary/wordsfile.h"
#include "document/rtf/rtf.h"
#include "enginetest.h"
#include "filefixture.h"
#include "platform/cp1252.h"
#include "tools/cli.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary directory with a words.dat of six entries, one of them "Tür"
// converted to CP1252, and a phrases.txt with one phrase. run feeds the given text as standard
// input and captures both output streams.
class CliTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the name keeps the directories of test processes running at once
        // apart. Tests within one process reuse the name, and TearDown removes the directory each
        // time.
        dir_ = fs::temp_directory_path() / ("quendrel-engine-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::vector<wordrectype> entries;
        for (const auto& [g, m] : test::sorted({{"Haus", "house (building)"},
                                                {"Hund", "dog"},
                                                {"der", "the"},
                                                {"ist", "is"},
                                                {"Turm", "tower"},
                                                {test::cp("Tür"), "door"}}))
            entries.push_back({g, m});
        // Entries are passed through test::sorted before encodewordsdb turns them into the
        // words.dat bytes.
        write("words.dat", encodewordsdb(entries));
        write("phrases.txt", "zum Beispiel : for example\r\n");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line runs. Binary mode keeps CR LF and CP1252 bytes unchanged.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    struct Result {
        int status;
        std::string out, err;
    };
    Result run(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), {"quendrel-cli", "--dir", dir_.string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }
    fs::path dir_;
};

// Standard output on a full disk: every write fails.
class FullDisk final : public std::streambuf {
  protected:
    // A single character can never be put, so the first write that needs the buffer fails.
    int overflow(int) override { return traits_type::eof(); }
    // Reporting 0 characters written makes every bulk write fail too, so the ostream built on this
    // buffer marks itself bad.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Each command that writes to standard output must end with status 4 and say that its output could
// not be written completely, instead of reporting success.
TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure) {
    write("newwords.txt", "Zug : train\r\n");
    const std::vector<std::vector<std::string>> commands = {
        {"translate"},
        {"translate", "--format", "json"},
        {"spell"},
        {"english", "house"},
        {"similar", "Haus"},
        {"lookup", "Haus"},
        {"info"},
        {"help"},
        {"dump-dictionary", (dir_ / "words.dat").string()},
    };
    // args is taken by value, so inserting the program name and --dir does not change the table of
    // commands.
    for (auto args : commands) {
        SCOPED_TRACE(args[0]);
        args.insert(args.begin(), {"quendrel-cli", "--dir", dir_.string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::istringstream in("der Hund ist im Haus\n");
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err), 4);
        EXPECT_NE(err.str().find("the output could not be written completely"), std::string::npos)
            << err.str();
    }
}

// Characters outside CP1252 (an emoji, Polish and Greek letters) pass through translate unchanged,
// while "Tür" still becomes "door".
TEST_F(CliTest, TranslatePlainKeepsCharactersOutsideCp1252) {
    const Result r = run({"translate", "--no-guess"}, "der Hund 😀 ist łódź, λόγος Tür\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "The dog 😀 is łódź, λόγος door\n");
    EXPECT_EQ(r.err, "");
}

// Worked examples: "der Haus" gives "The house (building)", and --no-brackets drops the bracketed
// part. "zum Beispiel" becomes "for example" only with --phrases. With --lines, each input line
// gives one output line ending in "\n": CR LF and the blank line are kept, and each line's first
// word is capitalised, as in "Dog is.".
TEST_F(CliTest, TranslateOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string input, output;
    };
    const Case cases[] = {
        {{"translate"}, "der Haus", "The house (building)"},
        {{"translate", "--no-brackets"}, "der Haus", "The house"},
        // a scrap of one letter at the end is no piece: the stretch without a meaning is "türx"
        {{"translate"}, "der Haustürx", "The Haustürx [house (building) - türx]"},
        {{"translate", "--no-guess"}, "der Haustürx", "The Haustürx"},
        {{"translate", "--phrases"}, "zum Beispiel ist", "for example is"},
        {{"translate"}, "zum Beispiel ist", "zum Beispiel is"},
        // one line out for every line in, blank lines and CR LF included
        {{"translate", "--lines"}, "der Hund\r\n\nHund ist.\nTür", "The dog\n\nDog is.\nDoor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.output);
    }
}

// JSON gives one object per run, with its role and bold flag. The unknown "Zwurbelturm" is
// followed by a bracketed guess in which the unknown piece "Zwurbel" is bold and "Turm" gives
// "tower".
TEST_F(CliTest, TranslateFormats) {
    Result r = run({"translate", "--format", "json"}, "der Zwurbelturm");
    EXPECT_EQ(r.out,
              "[{\"text\":\"The \",\"role\":\"normal\",\"bold\":false},"
              "{\"text\":\"Zwurbelturm\",\"role\":\"untranslated\",\"bold\":false},"
              "{\"text\":\" [\",\"role\":\"guess\",\"bold\":false},"
              "{\"text\":\"Zwurbel\",\"role\":\"guess\",\"bold\":true},"
              "{\"text\":\" - tower]\",\"role\":\"guess\",\"bold\":false}]\n");
    // "--format=json" is accepted as well as "--format json". The quotes and the newline of the
    // input are escaped in the JSON text.
    EXPECT_EQ(run({"translate", "--format=json"}, "\"x\"\n").out,
              "[{\"text\":\"\\\"x\\\"\\n\",\"role\":\"normal\",\"bold\":false}]\n");

    // HTML is a whole page: the alternate meaning is green and the input's "<b>" is escaped
    // instead of becoming markup.
    r = run({"translate", "--format", "html"}, "Haus <b>");
    EXPECT_NE(r.out.find("<!DOCTYPE html>"), std::string::npos);
    EXPECT_NE(r.out.find("<span class=\"alternate\" style=\"color:#008000\">(building)</span>"),
              std::string::npos);
    EXPECT_NE(r.out.find("&lt;b&gt;"), std::string::npos);

    r = run({"translate", "--format", "ansi", "--no-guess"}, "Hund Zwurbel");
    // In ANSI output an untranslated word is wrapped in the 24-bit red colour (255, 0, 0) and a
    // reset.
    EXPECT_EQ(r.out, "Dog \x1b[38;2;255;0;0mZwurbel\x1b[0m");

    // An unknown format or an unknown option is a usage error.
    EXPECT_EQ(run({"translate", "--format", "xml"}, "").status, cli::exitusage);
    EXPECT_EQ(run({"translate", "--bogus"}, "").status, cli::exitusage);
}

// A long line is written out while it is translated; the pieces join without a seam.
TEST_F(CliTest, TranslateLongLine) {
    const int cycles = 100;  // seven words each: the output is taken every 30 words
    std::string input;
    // Taking the output every 30 words of a seven-word cycle makes the breaks fall on different
    // words each time. For example, word 30 is the "Hund" of the fifth cycle.
    for (int i = 0; i < cycles; ++i) input += "der Hund ist im Haus 😀 Tür ";
    // Drops the blank after the last cycle, so the expected output has no trailing blank.
    input.pop_back();
    const std::string red = "\x1b[38;2;255;0;0m", green = "\x1b[38;2;0;128;0m", off = "\x1b[0m";
    std::string plain, ansi;
    for (int i = 0; i < cycles; ++i) {
        // Only the first "The" is capitalised. "im" and the emoji have no entry and stay as they
        // are. In ANSI both are red, and "(building)" is green.
        plain += (i == 0 ? "The" : "the") + std::string(" dog is im house (building) 😀 door ");
        ansi += (i == 0 ? "The" : "the") + std::string(" dog is ") + red + "im" + off + " house " +
                green + "(building)" + off + " " + red + "😀" + off + " door ";
    }
    plain.pop_back();
    ansi.pop_back();
    EXPECT_EQ(run({"translate", "--no-guess"}, input).out, plain);
    EXPECT_EQ(run({"translate", "--no-guess", "--format", "ansi"}, input).out, ansi);
    // JSON: the blanks and words between two coloured pieces are one run, across the takes.
    const auto object = [](const std::string& text, const char* role) {
        return "{\"text\":\"" + text + "\",\"role\":\"" + role + "\",\"bold\":false}";
    };
    std::string json = "[" + object("The dog is ", "normal");
    // Each cycle adds six runs. The normal run that closes a cycle, " door the dog is ", crosses
    // into the next cycle, so it has to be joined across takes. The last cycle ends with " door".
    for (int i = 0; i < cycles; ++i)
        json += "," + object("im", "untranslated") + "," + object(" house ", "normal") + "," +
                object("(building)", "alternate") + "," + object(" ", "normal") + "," +
                object("😀", "untranslated") + "," +
                object(i + 1 < cycles ? " door the dog is " : " door", "normal");
    EXPECT_EQ(run({"translate", "--no-guess", "--format", "json"}, input).out, json + "]\n");
}

// spell prints each unknown word once per occurrence ("Quatsh" twice) and skips "12" and "x".
// english looks meanings up in reverse, and "hous" matches only with --any. lookup finds "Hunde"
// through "Hund" and answers "?" when nothing fits.
TEST_F(CliTest, SpellEnglishSimilarLookup) {
    Result r = run({"spell"}, "Der Hund ist Quatsh. 12 x Quatsh\n");
    EXPECT_EQ(r.out, "Quatsh\nQuatsh\n");
    EXPECT_EQ(run({"spell"}, "der Hund").out, "");
    EXPECT_EQ(run({"english", "house"}).out, "Haus : house (building)\n");
    EXPECT_EQ(run({"english", "hous"}).out, "(none found)\n");
    EXPECT_EQ(run({"english", "--any", "hous"}).out, "Haus : house (building)\n");
    EXPECT_EQ(run({"english"}).status, cli::exitusage);
    EXPECT_EQ(run({"similar", "Hund"}).out, "Hund : dog\n");  // "Haus" differs in its second letter
    EXPECT_EQ(run({"similar", "Hu"}).out, "Haus : house (building)\nHund : dog\n");
    EXPECT_EQ(run({"lookup", "Hunde"}).out, "Dog\n");
    EXPECT_EQ(run({"lookup", "Quatsh"}).out, "?\n");
}

// The transfer step reads wordclasses.dat beside words.dat; --word-by-word writes the words in
// the look-up's order, and --no-context keeps every entry's first meaning.
TEST_F(CliTest, WordOrderAndItsOptions) {
    std::vector<wordrectype> entries;
    for (const auto& [g, m] : test::sorted({{"der", "the"},
                                            {"Hund", "dog"},
                                            {"hat", "has"},
                                            {"Haus", "house (building)"},
                                            {"gesehen", "seen"}}))
        entries.push_back({g, m});
    write("words.dat", encodewordsdb(entries));
    // The class table marks "gesehen" with P. With it, translate moves "seen" ahead of "das
    // house". "das" has no entry and stays as it is.
    write("wordclasses.dat", "gesehen\tP\n");
    const std::string german = "der Hund hat das Haus gesehen.\nHaus";
    EXPECT_EQ(run({"translate"}, german).out,
              "The dog has seen das house (building).\nHouse (building)");
    EXPECT_EQ(run({"translate", "--word-by-word"}, german).out,
              "The dog has das house (building) seen.\nHouse (building)");
    EXPECT_EQ(run({"translate", "--word-by-word", "--no-context"}, german).out,
              "The dog has das house (building) seen.\nHouse (building)");
    EXPECT_EQ(run({"translate", "--no-context", "--lines", "--no-brackets"}, german).out,
              "The dog has seen das house.\nHouse\n");
    // Without the table every clause stays as the look-up wrote it.
    fs::remove(dir_ / "wordclasses.dat");
    EXPECT_EQ(run({"translate"}, german).out,
              "The dog has das house (building) seen.\nHouse (building)");
}

// A missing phrases.txt is only a warning and translation still works. A missing words.dat stops
// the run with exitnodictionary and no output.
TEST_F(CliTest, MissingFiles) {
    fs::remove(dir_ / "phrases.txt");
    Result r = run({"translate"}, "Hund");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Dog");
    EXPECT_NE(r.err.find("Can't read phrases database"), std::string::npos);

    fs::remove(dir_ / "words.dat");
    r = run({"translate"}, "Hund");
    EXPECT_EQ(r.status, cli::exitnodictionary);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Cannot read words database (words.dat)"), std::string::npos);
}

// info still prints both directories to standard output when words.dat is missing, and names the
// directory searched on standard error.
TEST_F(CliTest, InfoSaysWhereItLookedForTheDictionary) {
    fs::remove(dir_ / "words.dat");
    const Result r = run({"info"});
    EXPECT_EQ(r.status, cli::exitnodictionary);
    EXPECT_EQ(r.err, "Cannot read words database (words.dat)\nquendrel-cli: no words.dat in " +
                         dir_.string() + "\n");
    EXPECT_EQ(r.out, "Dictionary directory: " + dir_.string() +
                         "\nUser directory: " + dir_.string() + "\n");
    // A words.dat that is there but cannot be read is named as it is.
    fs::create_directory(dir_ / "words.dat");
    // A directory in the place of words.dat exists but cannot be read, and the message names its
    // full path.
    EXPECT_EQ(run({"translate"}, "Hund").err,
              "Cannot read words database (words.dat)\nquendrel-cli: " +
                  (dir_ / "words.dat").string() + " cannot be read\n");
}

// Reads the whole file as raw bytes, so CR LF and non-UTF-8 bytes are compared exactly.
std::string readfile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(CliTest, ConvertPrintsTheModel) {
    const Result r =
        run({"convert", "--from", "rtf", "--to", "json", "-"},
            R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
            R"({\pntext\'95\tab}\qc\li720\fi-360\fs21\b\cf1 Gr\'fc\'dfe\par\pard\i\ulw x}))");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"paragraphs\": [\n"
        "  {\"align\": \"center\", \"bullet\": true, \"first_line_indent_twips\": -360, "
        "\"left_indent_twips\": 720, \"right_indent_twips\": 0, \"runs\": [{\"text\": \"Grüße\", "
        "\"font\": \"Arial\", \"size\": 10.5, \"color\": \"#FF0000\", \"bold\": true, \"italic\": "
        "false, \"underline\": false, \"strike\": false}]},\n"
        "  {\"align\": \"left\", \"bullet\": false, \"first_line_indent_twips\": 0, "
        "\"left_indent_twips\": 0, \"right_indent_twips\": 0, \"runs\": [{\"text\": \"x\", "
        "\"font\": \"Arial\", \"size\": 10.5, \"color\": \"#FF0000\", \"bold\": true, \"italic\": "
        "true, \"underline\": true, \"strike\": false}]}\n"
        "]}\n");
}

TEST_F(CliTest, ConvertChoosesFormatsByName) {
    const std::string rtf = R"({\rtf1 {\b Hallo} W\'e4lt\par zwei})";
    write("letter.rtf", rtf);
    write("NOTES.RTF.TXT", rtf);  // ".TXT" anywhere wins: read as text
    write("plain.txt", "Zeile \xe4\r\nzwei");
    write("broken.rtf", "Hallo");
    write("empty.rtf", "");
    // A directory named ".rtf" is an input that looks like RTF by its name but cannot be opened as
    // a file.
    std::filesystem::create_directory(dir_ / ".rtf");

    EXPECT_EQ(run({"convert", (dir_ / "letter.rtf").string()}).out, "Hallo Wält\nzwei");
    EXPECT_EQ(run({"convert", (dir_ / "NOTES.RTF.TXT").string()}).out, rtf);
    // To a file: text is UTF-8 with CR LF, RTF by the output's name unless --to says otherwise.
    EXPECT_EQ(run({"convert", (dir_ / "letter.rtf").string(), (dir_ / "out.txt").string()}).status,
              0);
    // RTF converted to a .txt file becomes text with CR LF line ends and UTF-8 characters.
    EXPECT_EQ(readfile(dir_ / "out.txt"), "Hallo Wält\r\nzwei");
    EXPECT_EQ(run({"convert", (dir_ / "plain.txt").string(), (dir_ / "out.rtf").string()}).status,
              0);
    MemoryDocument back;
    ASSERT_TRUE(readrtf(readfile(dir_ / "out.rtf"), back));
    // Read back, the CP1252 "ä" of plain.txt is the byte 0xE4 in the document's text, and its CR
    // LF is a single paragraph break.
    EXPECT_EQ(back.text(), "Zeile \xe4\nzwei");
    EXPECT_EQ(run({"convert", "--to", "rtf", (dir_ / "letter.rtf").string(),
                   (dir_ / "rtf-in.txt").string()})
                  .status,
              0);
    ASSERT_TRUE(readrtf(readfile(dir_ / "rtf-in.txt"), back));
    // --to rtf overrides the ".txt" output name: the file is RTF, and the bold at the start
    // survives.
    EXPECT_EQ(back.attributesat(0).style, StyleBold);
    // Standard input is UTF-8 text unless --from says otherwise.
    EXPECT_EQ(run({"convert", "-"}, "Grüße").out, "Grüße");
    EXPECT_NE(run({"convert", "--to", "html", "-"}, "a<b").out.find("a&lt;b</span>"),
              std::string::npos);

    struct Failure {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Input that is not RTF gets the "too new" message. Missing, empty and directory inputs get
    // "Cannot open", and an output in a missing directory gets "Cannot write", all with status 1.
    // Bad arguments give status 2 with a usage message.
    const Failure failures[] = {
        {{"convert", (dir_ / "broken.rtf").string()},
         1,
         "RTF format of this file may be too\nnew. Either convert it to .TXT or\ntransfer it via "
         "the clipboard.\n"},
        {{"convert", (dir_ / "missing.doc").string()},
         1,
         "Cannot open " + (dir_ / "missing.doc").string() + "\n"},
        // An RTF file that cannot be read at all is not one of a newer format.
        {{"convert", (dir_ / "missing.rtf").string()},
         1,
         "Cannot open " + (dir_ / "missing.rtf").string() + "\n"},
        {{"convert", (dir_ / "empty.rtf").string()},
         1,
         "Cannot open " + (dir_ / "empty.rtf").string() + "\n"},
        {{"convert", dir_.string() + "/.rtf"}, 1, "Cannot open " + dir_.string() + "/.rtf\n"},
        {{"convert", (dir_ / "letter.rtf").string(), (dir_ / "no" / "such" / "dir.rtf").string()},
         1,
         "Cannot write " + (dir_ / "no" / "such" / "dir.rtf").string() + "\n"},
        {{"convert"}, 2, "quendrel-cli: convert needs INPUT and at most one OUTPUT\n"},
        {{"convert", "--to", "pdf", "x"}, 2, "quendrel-cli: --to takes txt, rtf, html or json\n"},
        {{"convert", "--encoding", "latin1", "x"},
         2,
         "quendrel-cli: --encoding needs utf-8 or cp1252\n"},
        {{"convert", "x", "--encoding"}, 2, "quendrel-cli: --encoding needs utf-8 or cp1252\n"},
    };
    for (const auto& f : failures) {
        // The last argument is the most telling one in each case, so it labels the failure.
        SCOPED_TRACE(f.args.back());
        const Result r = run(f.args);
        EXPECT_EQ(r.status, f.status);
        EXPECT_EQ(r.err, f.message);
    }
}

// Text files and standard input are UTF-8 when valid UTF-8, else Windows-1252; text is written as
// UTF-8 unless --encoding cp1252 asks otherwise, which writes "?" for what it cannot hold and says
// so. No escape of the engine reaches a file or the output.
TEST_F(CliTest, TextEncodings) {
    // utf8.txt starts with a byte order mark, which the expected output no longer contains.
    // cp1252.txt holds "ö" and the low and high quotation marks as single CP1252 bytes.
    write("utf8.txt",
          "\xEF\xBB\xBFK\xC3\xB6ln \xC5\x81\xC3\xB3"
          "d\xC5\xBA\r\n");
    write("cp1252.txt", "K\xF6ln \x84gut\x93\r\n");
    const std::string out = (dir_ / "out.txt").string();
    struct Case {
        std::vector<std::string> args;
        std::string input, out, file, err;
    };
    const std::string loss =
        ": Windows-1252 cannot hold 2 characters of the text; they were "
        "saved as \"?\". Save as \"Text, UTF-8\" to keep them.\n";
    // With --encoding cp1252, "Łódź" keeps "ó" as 0xF3, while "Ł" and "ź" have no CP1252 byte and
    // become "?". That is 2 characters lost, reported with the file's name or "standard output".
    const Case cases[] = {
        {{"convert", (dir_ / "utf8.txt").string()}, "", "Köln Łódź\n", "", ""},
        {{"convert", (dir_ / "cp1252.txt").string()}, "", "Köln „gut“\n", "", ""},
        {{"convert", "-"}, "K\xF6ln", "Köln", "", ""},
        {{"convert", (dir_ / "utf8.txt").string(), out}, "", "", "Köln Łódź\r\n", ""},
        {{"convert", "--encoding", "cp1252", (dir_ / "utf8.txt").string(), out},
         "",
         "",
         "K\xF6ln ?\xF3"
         "d?\r\n",
         out + loss},
        {{"convert", "--encoding", "cp1252", (dir_ / "cp1252.txt").string(), out},
         "",
         "",
         "K\xF6ln \x84gut\x93\r\n",
         ""},
        {{"convert", "--encoding", "cp1252", "-"},
         "Łódź",
         "?\xF3"
         "d?",
         "",
         "standard output" + loss},
        // Standard input of translate: a byte that is no part of UTF-8 is Windows-1252.
        {{"translate"}, "der Hund T\xFCr\n", "The dog door\n", "", ""},
        {{"translate", "--encoding", "cp1252"}, "der Hund T\xFCr\n", "The dog door\n", "", ""},
        // (word by word: English order writes English quotation marks for these)
        {{"translate", "--encoding", "cp1252", "--no-guess", "--word-by-word"},
         "der Hund \x84T\xFCr\x93\n",
         "The dog \x84"
         "door\x93\n",
         "",
         ""},
        {{"translate", "--encoding", "utf-8", "--no-guess"}, "Tür ł\n", "Door ł\n", "", ""},
        {{"translate", "--encoding", "cp1252", "--no-guess", "--lines"},
         "Hund\nT\xFCr\n",
         "Dog\nDoor\n",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back() + " " + c.input);
        // The output file is removed before each case, so a file check sees only that case's
        // writing.
        std::filesystem::remove(out);
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        if (!c.file.empty()) EXPECT_EQ(readfile(out), c.file);
    }
    // Only Windows-1252 comes in, so nothing is lost; its unassigned bytes go back as they came.
    const Result lost = run({"translate", "--encoding", "utf-8", "--no-guess"}, "Hund łódź 😀\n");
    EXPECT_EQ(lost.out, "Dog łódź 😀\n");
    // 0x9D has no CP1252 character, yet it comes back as the same byte with no warning.
    const Result held = run({"translate", "--encoding", "cp1252", "--no-guess"}, "Hund \x9D\n");
    EXPECT_EQ(held.out, "Dog \x9D\n");
    EXPECT_EQ(held.err, "");
    // --encoding without a value is a usage error.
    EXPECT_EQ(run({"translate", "--encoding"}).status, 2);
}

TEST_F(CliTest, ConvertWritesIntoPipesAndThroughLinksAndRefusesTheRest) {
    // An OUTPUT that is not a plain file is not replaced by one: a pipe is written into, a link
    // keeps leading to the file it names (which gets the new contents), and what is neither is
    // refused with a message and a failure.
    write("letter.rtf", R"({\rtf1 {\b Hallo} W\'e4lt\par zwei})");
    const std::string in = (dir_ / "letter.rtf").string();
    const std::string text = "Hallo Wält\r\nzwei";  // text files are UTF-8

    {
        // The test goes on only if the reader of the named pipe is ready before the command writes
        // into it.
        test::FifoReader pipe((dir_ / "pipe.txt").string());
        ASSERT_TRUE(pipe.ready());
        const Result r = run({"convert", in, (dir_ / "pipe.txt").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(pipe.received(), text);
        EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.txt"));
    }

    fs::create_directory(dir_ / "documents");
    write("documents/real.txt", "old");
    fs::create_symlink(dir_ / "documents" / "real.txt", dir_ / "link.txt");
    Result r = run({"convert", in, (dir_ / "link.txt").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_EQ(readfile(dir_ / "documents" / "real.txt"), text);

    // /dev/full accepts no data. The write fails with exitunreadable, and the device file is left
    // as it was.
    r = run({"convert", in, "/dev/full"});
    EXPECT_EQ(r.status, cli::exitunreadable);
    EXPECT_EQ(r.err, "Cannot write /dev/full\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A directory as OUTPUT is refused by name and stays a directory.
    r = run({"convert", in, (dir_ / "documents").string()});
    EXPECT_EQ(r.status, cli::exitunreadable);
    EXPECT_EQ(r.err, "Cannot write " + (dir_ / "documents").string() + ": it is a directory\n");
    EXPECT_TRUE(fs::is_directory(dir_ / "documents"));
}

// Formatting survives translation. Index 4 of "The dog" is the "d" of "dog": Courier New, \fs28
// gives size 14, and it is bold. "house" is Arial at size 10 (\fs20), italic and green (\cf1 is
// 0x008000), and it stays bold because \pard does not reset character formatting.
TEST_F(CliTest, TranslateRtfKeepsTheFormatting) {
    const std::string input = R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}})"
                              R"({\colortbl;\red0\green128\blue0;})"
                              R"(\qc\f1\fs28\b der Hund\par\pard\f0\fs20\i\cf1 ist Haus\par})";
    Result r = run({"translate", "--from", "rtf", "--format", "rtf"}, input);
    ASSERT_EQ(r.status, 0) << r.err;
    MemoryDocument out;
    ASSERT_TRUE(readrtf(r.out, out));
    EXPECT_EQ(out.text(), "The dog\nis house (building)");
    EXPECT_EQ(out.paragraphs()[0].alignment, Alignment::Centre);
    EXPECT_EQ(out.paragraphs()[1].alignment, Alignment::Left);
    const CharAttributes dog = out.attributesat(4);
    EXPECT_EQ(dog.name, "Courier New");
    EXPECT_EQ(dog.size, 14);
    EXPECT_EQ(dog.style, StyleBold);
    const CharAttributes house = out.attributesat(static_cast<int>(out.text().find("house")));
    EXPECT_EQ(house.name, "Arial");
    EXPECT_EQ(house.size, 10);
    EXPECT_EQ(house.style, StyleBold | StyleItalic);  // \pard leaves the character format
    EXPECT_EQ(house.colour, 0x008000u);

    r = run({"translate", "--from", "rtf", "--format", "json"}, input);
    EXPECT_NE(r.out.find("{\"text\": \"The dog\", \"font\": \"Courier New\", \"size\": 14"),
              std::string::npos)
        << r.out;
    r = run({"translate", "--from", "rtf"}, input);
    EXPECT_EQ(r.out, "The dog\nis house (building)");

    // Input that is not RTF fails with status 1 and writes nothing to standard output.
    r = run({"translate", "--from", "rtf"}, "not rtf at all");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "RTF format of this file may be too\nnew. Either convert it to .TXT or\ntransfer it "
              "via the clipboard.\n");
    // --lines cannot be combined with RTF input.
    EXPECT_EQ(run({"translate", "--from", "rtf", "--lines"}, input).status, cli::exitusage);
}

// translate --from rtf writes every format but RTF while it translates, the model's formats a
// paragraph at a time; the bytes are those of the whole translation, which the RTF output (written
// only at the end) shows when it is converted. The document is long enough for the output to be
// taken many times, within paragraphs and across them, with runs and lists that go on over the
// breaks and an empty paragraph.
TEST_F(CliTest, TranslateRtfWrittenWhileItRunsGivesTheWholeDocument) {
    // 40 paragraphs cycle through five paragraph styles and hold 3 to 9 words from an eight-word
    // cycle. Groups, colours and font changes carry across paragraph breaks. When p % 9 == 4 (p =
    // 4, 13, 22, 31) an empty paragraph follows.
    std::string input = R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}})"
                        R"({\colortbl;\red0\green128\blue0;\red200\green0\blue0;}\f0\fs20 )";
    const char* paragraphs[] = {R"(\pard\qc )", R"(\pard{\pntext\'95\tab}\li720\fi-360 )",
                                R"(\pard\qr\ri400 )", R"(\pard\qj )",
                                R"(\pard{\pntext\'95\tab}\li360 )"};
    const char* words[] = {"der ",     R"({\b Hund} )",   "ist ",   R"({\cf1\i Haus} )",
                           "Zwurbel ", R"(\cf2 T\'fcr )", "Turm. ", R"({\f1\fs28 der Turm} )"};
    for (int p = 0; p < 40; ++p) {
        input += paragraphs[p % 5];
        for (int w = 0; w < 3 + p % 7; ++w) input += words[(p + w) % 8];
        input += p % 9 == 4 ? "\\par\\par\n" : "\\par\n";  // an empty paragraph now and then
    }
    input += "}";
    // Without brackets, no two runs differ only in what RTF does not keep (a meaning's role).
    const Result rtf =
        run({"translate", "--no-brackets", "--from", "rtf", "--format", "rtf"}, input);
    ASSERT_EQ(rtf.status, 0) << rtf.err;
    // Maps each streamed format of translate to the name convert uses for it. Plain text is "txt"
    // there.
    const struct {
        const char* format;
        const char* to;
    } formats[] = {{"json", "json"}, {"html", "html"}, {"plain", "txt"}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        const Result whole = run({"convert", "--from", "rtf", "--to", f.to, "-"}, rtf.out);
        ASSERT_EQ(whole.status, 0) << whole.err;
        const Result streamed =
            run({"translate", "--no-brackets", "--from", "rtf", "--format", f.format}, input);
        ASSERT_EQ(streamed.status, 0) << streamed.err;
        // The output written while translating must equal, byte for byte, what convert makes of
        // the finished RTF translation in the same format.
        EXPECT_EQ(streamed.out, whole.out);
    }
}

}  // namespace
}  // namespace quendrel
